#include "core/game_session.h"

#include "core/mobile_patch_updater.h"
#include "platform/credentials/credential_store.h"
#include "platform/json.h"
#include "platform/platform_identity.h"
#include "platform/settings_file.h"
#include "platform/time/frame_clock.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>

#ifndef VARANDEL_LEGACY_SERVER_HOSTS
#define VARANDEL_LEGACY_SERVER_HOSTS ""
#endif

const QStringList GameSession::LEGACY_SERVER_HOSTS = [] {
    QStringList hosts;
    for (const QString& host : QStringLiteral(VARANDEL_LEGACY_SERVER_HOSTS).split(u',', Qt::SkipEmptyParts)) {
        hosts << host.trimmed();
    }
    return hosts;
}();

const QStringList GameSession::PACKET_TYPES = {
    QStringLiteral("MATCHMAKING_SEARCHING"),
    QStringLiteral("MATCHMAKING_CANCELLED"),
    QStringLiteral("MATCH_LEFT"),
    QStringLiteral("ROOM_CREATED"),
    QStringLiteral("MATCH_STARTED"),
    QStringLiteral("STATE_UPDATE"),
    QStringLiteral("VALID_TARGETS"),
    QStringLiteral("VALID_ATTACK_TARGETS"),
    QStringLiteral("CLOCK_PONG"),
    QStringLiteral("ERROR"),
};

namespace {
const QString SECTION_SERVER = QStringLiteral("server");
const QString SECTION_AUTH = QStringLiteral("auth");

// A user id as text: the server may send it as a number.
QString id_text(const QJsonValue& id) {
    if (id.isString()) {
        return id.toString();
    }
    if (id.isDouble()) {
        const double number = id.toDouble();
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 9.0e15) {
            return QString::number(static_cast<qint64>(number));
        }
        return QString::number(number);
    }
    return {};
}

// The remembered user record: written as JSON text; a record in Qt's own variant form is read too.
std::optional<QJsonObject> user_record_from(const QVariant& value) {
    if (value.typeId() == QMetaType::QVariantMap) {
        return QJsonObject::fromVariantMap(value.toMap());
    }
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        return Json::parse_object(value.toString().toUtf8());
    }
    return std::nullopt;
}

QString port_suffix(int port, int default_port) {
    return port == default_port ? QString() : QStringLiteral(":%1").arg(port);
}
} // namespace

GameSession::GameSession(QObject* parent)
    : QObject(parent), _socket(GameSocket::Policy{
                           [this] { return get_ws_url(); },
                           [this] { return is_logged_in(); },
                           [this] { return !_is_headless(); },
                       }) {
    connect(&_socket, &GameSocket::connection_changed, this, &GameSession::connection_changed);
    connect(&_socket, &GameSocket::opening, this, [this] { _clock.restart(); });
    connect(&_socket, &GameSocket::opened, this, &GameSession::send_clock_ping);
    connect(&_socket, &GameSocket::open_frame, this, [this](double dt) {
        if (_clock.step(dt, !_current_room_code.isEmpty())) {
            send_clock_ping();
        }
    });
    connect(&_socket, &GameSocket::message_received, this, &GameSession::_handle_packet);
    FrameClock::instance().add_frame_callback(this, [this](double dt) { _connection_step(dt); });

    load_saved_session();
    _apply_cli_server_overrides();
    if (!_is_headless() && is_logged_in()) {
        connect_to_server();
    }
}

GameSession::~GameSession() = default;

void GameSession::_connection_step(double dt) {
    _socket.step(dt);
}

bool GameSession::_is_headless() const {
    return PlatformIdentity::instance().is_headless();
}

bool GameSession::is_logged_in() const {
    return !_auth_token.isEmpty() && !id_text(_current_user.value(u"id")).isEmpty();
}

QStringList GameSession::get_auth_headers(const QStringList& extra_headers) const {
    QStringList headers = extra_headers;
    if (!_auth_token.isEmpty()) {
        headers << QStringLiteral("Authorization: Bearer ") + _auth_token;
    }
    return headers;
}

QString GameSession::get_http_base_url() const {
    return (_use_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + _server_host +
           port_suffix(_server_port, _use_tls ? 443 : 80);
}

QString GameSession::get_ws_url() const {
    QString url = (_use_tls ? QStringLiteral("wss://") : QStringLiteral("ws://")) + _server_host +
                  port_suffix(_server_port, _use_tls ? 443 : 80) +
                  QStringLiteral("/ws?cv=%1").arg(MobilePatchUpdater::BUILTIN_VERSION_CODE);
    if (!_auth_token.isEmpty()) {
        // Everything but the unreserved characters is encoded, byte by byte, in upper-case hex.
        url += QStringLiteral("&token=") + QString::fromLatin1(QUrl::toPercentEncoding(_auth_token));
    }
    return url;
}

QString GameSession::account_cfg_file() const {
    return QDir(PlatformIdentity::instance().user_data_dir()).filePath(ACCOUNT_CFG_PATH);
}

void GameSession::load_saved_session() {
    SettingsFile file(account_cfg_file());
    if (!file.load()) {
        return;
    }
    _server_host = file.string_value(SECTION_SERVER, QStringLiteral("host"), DEFAULT_SERVER_HOST);
    bool port_ok = false;
    const int port = file.value(SECTION_SERVER, QStringLiteral("port")).toInt(&port_ok);
    _server_port = port_ok ? port : DEFAULT_SERVER_PORT;
    const QVariant tls = file.value(SECTION_SERVER, QStringLiteral("use_tls"));
    _use_tls = tls.isValid() ? tls.toBool() : _server_host == DEFAULT_SERVER_HOST;
    _migrate_legacy_server();

    const std::optional<QString> remembered = CredentialStore::instance().get(TOKEN_CREDENTIAL_KEY);
    if (remembered && !remembered->isEmpty()) {
        _auth_token = *remembered;
    } else {
        // An older file may still hold the token; the next save moves it into the credential store.
        _auth_token = file.string_value(SECTION_AUTH, QStringLiteral("token"));
    }

    if (const auto user = user_record_from(file.value(SECTION_AUTH, QStringLiteral("user")))) {
        _current_user = *user;
        _take_player_name_from(*user);
    }
}

void GameSession::_migrate_legacy_server() {
    if (!LEGACY_SERVER_HOSTS.contains(_server_host)) {
        return;
    }
    _server_host = DEFAULT_SERVER_HOST;
    _server_port = DEFAULT_SERVER_PORT;
    _use_tls = true;
}

void GameSession::_apply_cli_server_overrides() {
    static const QString HOST_PREFIX = QStringLiteral("--server-host=");
    static const QString PORT_PREFIX = QStringLiteral("--server-port=");
    static const QString TLS_FLAG = QStringLiteral("--tls");
    static const QRegularExpression WHOLE_NUMBER(QStringLiteral("^[+-]?[0-9]+$"));

    const QStringList args = PlatformIdentity::instance().user_args();
    const bool tls_asked = args.contains(TLS_FLAG);
    for (const QString& arg : args) {
        if (arg.startsWith(HOST_PREFIX)) {
            _server_host = arg.mid(HOST_PREFIX.size()).trimmed();
            _use_tls = tls_asked;
            _server_port = tls_asked ? 443 : 80;
        }
    }
    // A second pass, so an explicit port wins over the one the host implies in any order.
    for (const QString& arg : args) {
        if (arg.startsWith(HOST_PREFIX)) {
            continue;
        }
        if (arg.startsWith(PORT_PREFIX)) {
            const QString value = arg.mid(PORT_PREFIX.size()).trimmed();
            bool ok = false;
            const int port = value.toInt(&ok);
            if (ok && WHOLE_NUMBER.match(value).hasMatch()) {
                _server_port = port;
            }
        } else if (arg == TLS_FLAG) {
            _use_tls = true;
        }
    }
}

void GameSession::save_session_config(bool persist_token) {
    SettingsFile file(account_cfg_file());
    file.set_value(SECTION_SERVER, QStringLiteral("host"), _server_host);
    file.set_value(SECTION_SERVER, QStringLiteral("port"), _server_port);
    file.set_value(SECTION_SERVER, QStringLiteral("use_tls"), _use_tls);
    // The token itself never goes into a file.
    file.set_value(SECTION_AUTH, QStringLiteral("token"), QString());
    file.set_value(SECTION_AUTH, QStringLiteral("user"),
                   QString::fromUtf8(Json::compact(persist_token ? _current_user : QJsonObject())));
    if (!file.save()) {
        qWarning("GameSession: could not write %s", qPrintable(ACCOUNT_CFG_PATH));
    }

    CredentialStore& store = CredentialStore::instance();
    if (persist_token && !_auth_token.isEmpty()) {
        store.set(TOKEN_CREDENTIAL_KEY, _auth_token);
    } else {
        store.remove(TOKEN_CREDENTIAL_KEY);
    }
}

void GameSession::_take_player_name_from(const QJsonObject& user) {
    // An empty display name falls back to the user name, so nobody plays under the previous name.
    QString name = Json::get_string(user, u"display_name");
    if (name.isEmpty()) {
        name = Json::get_string(user, u"username");
    }
    if (!name.isEmpty()) {
        _player_name = name;
    }
}

void GameSession::set_authenticated_session(const QString& token, const QJsonObject& user,
                                            bool persist_token) {
    const bool token_changed = token != _auth_token;
    _auth_token = token;
    _current_user = user;
    _take_player_name_from(user);
    save_session_config(persist_token);
    _socket.allow_reconnection();
    if (token_changed && (_socket.is_ws_connected() || _socket.is_connecting())) {
        // The token travels in the address, so the next connection must be a new one.
        disconnect_from_server(true);
    }
    emit auth_state_changed(is_logged_in(), _current_user);
    if (!_is_headless() && is_logged_in()) {
        connect_to_server();
    }
}

void GameSession::logout() {
    _auth_token.clear();
    _current_user = QJsonObject();
    // Commands built for this user carry its token: none may go out on a later user's connection.
    _socket.clear_pending_commands();
    disconnect_from_server(false);
    save_session_config(false);
    emit auth_state_changed(false, QJsonObject());
}

void GameSession::send_clock_ping() {
    if (!is_ws_connected()) {
        return;
    }
    _socket.send_if_open(QJsonObject{
        {QStringLiteral("action"), QStringLiteral("CLOCK_PING")},
        {QStringLiteral("client_send_ms"), FrameClock::instance().monotonic_ms()},
    });
}

void GameSession::bootstrap_clock_offset(double server_utc_ms) {
    _clock.bootstrap(server_utc_ms, FrameClock::instance().monotonic_ms());
}

double GameSession::get_estimated_server_utc_ms() const {
    const FrameClock& clock = FrameClock::instance();
    return _clock.estimated_server_utc_ms(clock.monotonic_ms(), clock.unix_time_ms());
}

void GameSession::_handle_packet(const QByteArray& text) {
    const std::optional<QJsonObject> packet = Json::parse_object(text);
    if (!packet) {
        return;
    }
    const QString type = Json::get_string(*packet, u"type");
    if (!PACKET_TYPES.contains(type)) {
        return;
    }
    _dispatch_packet(type, *packet);
}

void GameSession::_dispatch_packet(const QString& type, const QJsonObject& packet) {
    if (type == QLatin1String("CLOCK_PONG")) {
        _clock.take_sample(packet, FrameClock::instance().monotonic_ms());
        emit clock_pong_received(packet);
    }
}
