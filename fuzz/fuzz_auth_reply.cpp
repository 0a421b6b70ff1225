// Feeds arbitrary bytes to the account screen's reply readers (sign-in, registration and the
// remembered-session check) under a few statuses: they must never crash, a success must carry a
// token and a user with an id, and a failure always has a text to show.
#include "ui/account/auth_flow.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (int status : {0, 200, 401, 500}) {
        const AuthFlow::AuthOutcome outcome = AuthFlow::read_auth_reply(status, body);
        if (outcome.success ? (outcome.token.isEmpty() || !outcome.user.contains(QStringLiteral("id")))
                            : outcome.error.isEmpty()) {
            __builtin_trap();
        }
        const AuthFlow::SessionOutcome session = AuthFlow::read_session_reply(status, body);
        if (session.result == AuthFlow::SessionCheck::Confirmed &&
            (status != 200 || session.user.isEmpty())) {
            __builtin_trap();
        }
    }
    return 0;
}
