/*
 * Reads and writes the session kept between runs, split over a settings file and the credential
 * storage. read_file() fills gaps with defaults and moves a retired host over; choose_token() then
 * decides between the stored token, which the caller has to fetch, and the one from the file.
 * save() writes both places, so they agree on whether the user is remembered.
 */
#include "core/remembered_session.h"

#include "platform/credentials/credential_store.h"
#include "platform/json.h"
#include "platform/platform_identity.h"
#include "platform/settings_file.h"

#include <QDir>

namespace {
const QString SECTION_SERVER = QStringLiteral("server");
const QString SECTION_AUTH = QStringLiteral("auth");

// The remembered user record: written as JSON text; a record in Qt's own variant form is read too.
std::optional<QJsonObject> user_record_from(const QVariant& value) {
    if (value.typeId() == QMetaType::QVariantMap) {
        return QJsonObject::fromVariantMap(value.toMap());
    }
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        return Json::parse_object(value.toString().toUtf8());
    }
    // An absent value or another type means no user, but does not fail the load: read_file() still
    // returns the endpoint and token.
    return std::nullopt;
}
} // namespace

QString RememberedSession::file_path() {
    return QDir(PlatformIdentity::instance().user_data_dir()).filePath(FILE_NAME);
}

std::optional<RememberedSession::FileContents> RememberedSession::read_file() {
    SettingsFile file(file_path());
    if (!file.load()) {
        return std::nullopt;
    }
    FileContents contents;
    SessionEndpoint& endpoint = contents.endpoint;
    endpoint.host = file.string_value(SECTION_SERVER, QStringLiteral("host"), SessionEndpoint::DEFAULT_HOST);
    bool port_ok = false;
    // An absent port or a text such as "abc" makes the conversion fail, and the default port is
    // used instead.
    const int port = file.value(SECTION_SERVER, QStringLiteral("port")).toInt(&port_ok);
    endpoint.port = port_ok ? port : SessionEndpoint::DEFAULT_PORT;
    const QVariant tls = file.value(SECTION_SERVER, QStringLiteral("use_tls"));
    // Without a use_tls entry, encryption is assumed for the default host and no other.
    endpoint.use_tls = tls.isValid() ? tls.toBool() : endpoint.host == SessionEndpoint::DEFAULT_HOST;
    // Has to follow the reads above: it replaces host, port and use_tls together, and a later read
    // would put the retired host's port or encryption on the default host.
    endpoint.migrate_legacy();
    contents.file_token = file.string_value(SECTION_AUTH, QStringLiteral("token"));
    contents.user = user_record_from(file.value(SECTION_AUTH, QStringLiteral("user")));
    return contents;
}

QString RememberedSession::choose_token(const std::optional<QString>& stored, const QString& file_token) {
    // An empty stored token counts as none, so the file's token still gets its turn.
    return stored && !stored->isEmpty() ? *stored : file_token;
}

void RememberedSession::save(const SessionEndpoint& endpoint, const QString& token, const QJsonObject& user,
                             bool persist) {
    SettingsFile file(file_path());
    file.set_value(SECTION_SERVER, QStringLiteral("host"), endpoint.host);
    file.set_value(SECTION_SERVER, QStringLiteral("port"), endpoint.port);
    file.set_value(SECTION_SERVER, QStringLiteral("use_tls"), endpoint.use_tls);
    // The token itself never goes into a file.
    file.set_value(SECTION_AUTH, QStringLiteral("token"), QString());
    file.set_value(SECTION_AUTH, QStringLiteral("user"),
                   QString::fromUtf8(Json::compact(persist ? user : QJsonObject())));
    file.save(); // a failed write keeps the previous file whole; the session still runs

    CredentialStore& store = CredentialStore::instance();
    // An empty token removes the stored entry even with persist, so a token from an earlier save
    // does not linger.
    if (persist && !token.isEmpty()) {
        store.set(TOKEN_KEY, token);
    } else {
        store.remove(TOKEN_KEY);
    }
}
