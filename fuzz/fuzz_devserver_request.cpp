// Feeds arbitrary requests to the development server's HTTP API: the first byte picks the method
// and whether the bearer is sent, the bytes up to the first newline are the path, the rest the body.
// Every answer must be one of the API's statuses with a JSON body, and a refused request must
// leave the account's decks as they were.
#include "devserver/dev_http_api.h"
#include "platform/json.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct Setup {
    DevStore store{QString(), 1};
    DevHttpApi api{store, {QStringLiteral("a"), QStringLiteral("b")}};
    QString token;
    QString user;
    Setup() {
        const DevStore::Outcome signed_in = store.register_account(
            QStringLiteral("ana"), QStringLiteral("ana@example.com"), QString(), QStringLiteral("segredo1"));
        token = Json::get_string(signed_in.body, u"token");
        user = store.user_for_token(token).value_or(QString());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size == 0) {
        return 0;
    }
    static const QByteArray METHODS[] = {"GET", "POST", "DELETE", "PUT"};
    const QByteArray rest = QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const qsizetype newline = rest.indexOf('\n');
    FakeGameServer::HttpRequest request;
    request.method = METHODS[data[0] & 3];
    request.raw_path = QString::fromUtf8(newline < 0 ? rest : rest.left(newline));
    request.path = request.raw_path;
    request.body = newline < 0 ? QByteArray() : rest.mid(newline + 1);
    if (data[0] & 4) {
        request.headers.append({"Authorization", "Bearer " + setup.token.toUtf8()});
    }

    const QJsonArray before = setup.store.decks_of(setup.user);
    const FakeGameServer::HttpReply reply = setup.api.handle(request);
    const QJsonArray after = setup.store.decks_of(setup.user);
    static const int STATUSES[] = {200, 400, 401, 404, 405, 409};
    if (std::find(std::begin(STATUSES), std::end(STATUSES), reply.status) == std::end(STATUSES)) {
        std::abort();
    }
    if (!Json::parse_object(reply.body) && !Json::parse_array(reply.body)) {
        std::abort();
    }
    if ((reply.status != 200 && before != after) || after.size() > DevStore::MAX_DECKS) {
        std::abort();
    }
    return 0;
}
