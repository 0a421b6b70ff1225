// Reads arbitrary bytes as "account.cfg": whatever it holds, what is read writes back and reads
// again as the same endpoint and user, and the token never lands in the file.
#include "core/remembered_session.h"
#include "platform/credentials/credential_store.h"
#include "platform/credentials/memory_credential_store.h"
#include "platform/platform_identity.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process, before the file path is first asked for. The process id in the folder
    // name keeps parallel fuzzing processes from overwriting each other's file, and the in-memory
    // store keeps the token out of the system's credentials.
    static const QString dir = [] {
        const QString path = QDir::temp().filePath(
            QStringLiteral("fuzz_remembered_session_%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(path);
        PlatformIdentity::instance().set_user_data_dir(path);
        CredentialStore::set_instance(std::make_unique<MemoryCredentialStore>());
        return path;
    }();
    {
        // The inner scope closes the file, so all bytes are written out before read_file opens it.
        // Truncating matters because every run reuses the same path.
        QFile file(RememberedSession::file_path());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const auto read = RememberedSession::read_file();
    if (!read) {
        return 0;
    }
    // A missing user and an empty one count as equal, here and in the comparison below.
    const QJsonObject user = read->user.value_or(QJsonObject());
    const QString token = QStringLiteral("fuzz-token-7f3a");
    RememberedSession::save(read->endpoint, token, user, true);
    const auto again = RememberedSession::read_file();
    if (!again || again->endpoint.host != read->endpoint.host ||
        again->endpoint.port != read->endpoint.port || again->endpoint.use_tls != read->endpoint.use_tls ||
        again->user.value_or(QJsonObject()) != user || !again->file_token.isEmpty()) {
        std::abort();
    }
    // Searches the raw bytes, so the token is found under whatever key it might stand.
    QFile file(RememberedSession::file_path());
    if (file.open(QIODevice::ReadOnly) && file.readAll().contains(token.toUtf8())) {
        std::abort();
    }
    (void)dir;
    return 0;
}
