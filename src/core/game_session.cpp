#include "core/game_session.h"

#include "core/card_database.h"
#include "core/mobile_patch_updater.h"
#include "platform/bounded_reply_body.h"
#include "platform/credentials/credential_store.h"
#include "platform/json.h"
#include "platform/native_updater/native_updater.h"
#include "platform/platform_identity.h"
#include "platform/services.h"
#include "platform/settings_file.h"
#include "platform/time/frame_clock.h"

#include <QDir>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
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

const QStringList GameSession::MATCH_START_ACTIONS = {
    QStringLiteral("FIND_MATCH"), QStringLiteral("CREATE_PVE"),   QStringLiteral("CREATE_PVP"),
    QStringLiteral("JOIN_PVP"),   QStringLiteral("CREATE_STORY"),
};

namespace {
const QString CATALOGUE_SERVICE_NAME = QStringLiteral("CardDatabase");
const QString CANCEL_MATCHMAKING = QStringLiteral("CANCEL_MATCHMAKING");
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

// A field that the server reads as absent when it is empty.
void insert_if_not_empty(QJsonObject& command, const QString& key, const QString& value) {
    if (!value.isEmpty()) {
        command.insert(key, value);
    }
}

QString port_suffix(int port, int default_port) {
    return port == default_port ? QString() : QStringLiteral(":%1").arg(port);
}
} // namespace

GameSession::GameSession(QObject* parent)
    : QObject(parent), DeckSelection(DeckSelection::at_start_up(_catalogue())),
      _socket(GameSocket::Policy{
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

GameSession::~GameSession() {
    _abandon_campaign_progress_request();
}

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
    file.save(); // a failed write keeps the previous file whole; the session still runs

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
    if (id_text(user.value(u"id")) != id_text(_current_user.value(u"id"))) {
        // Its answer would be another user's progress.
        _abandon_campaign_progress_request();
    }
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
    story_deck_selection_by_class.clear();
    _abandon_campaign_progress_request();
    campaign_progress = CampaignProgress::default_record();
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
    return _clock.estimated_server_utc_ms(clock.monotonic_ms(), clock.unix_time_ms_fractional());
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
    // The state changes before the notification, so listeners read the new state. Listeners get
    // copies: one may leave the match, which clears the fields, before the next one hears.
    if (type == QLatin1String("MATCHMAKING_SEARCHING")) {
        emit matchmaking_searching(Json::get_int(packet, u"queue_size", 1),
                                   Json::get_string(packet, u"message", DEFAULT_SEARCH_MESSAGE));
    } else if (type == QLatin1String("MATCHMAKING_CANCELLED")) {
        emit matchmaking_cancelled();
    } else if (type == QLatin1String("MATCH_LEFT")) {
        _current_room_code.clear();
        _current_state = QJsonObject();
    } else if (type == QLatin1String("ROOM_CREATED")) {
        _current_room_code = Json::get_string(packet, u"room_code");
        const QString room_code = _current_room_code;
        emit room_created(room_code, Json::get_string(packet, u"message"));
    } else if (type == QLatin1String("MATCH_STARTED")) {
        _current_room_code = Json::get_string(packet, u"room_code");
        _current_state = Json::get_object(packet, u"state");
        _sync_campaign_reward(_current_state);
        const QJsonObject state = _current_state;
        emit match_started(state);
    } else if (type == QLatin1String("STATE_UPDATE")) {
        _current_state = Json::get_object(packet, u"state");
        _sync_campaign_reward(_current_state);
        const QJsonObject state = _current_state;
        emit state_updated(state);
    } else if (type == QLatin1String("VALID_TARGETS")) {
        emit valid_targets_received(Json::get_string(packet, u"context_key"),
                                    Json::get_string_list(packet, u"target_uids"));
    } else if (type == QLatin1String("VALID_ATTACK_TARGETS")) {
        emit valid_attack_targets_received(Json::get_string(packet, u"context_key"),
                                           Json::get_string_list(packet, u"target_uids"));
    } else if (type == QLatin1String("CLOCK_PONG")) {
        _clock.take_sample(packet, FrameClock::instance().monotonic_ms());
        emit clock_pong_received(packet);
    } else if (type == QLatin1String("ERROR")) {
        if (Json::get_bool(packet, u"update_required")) {
            _force_update_check();
        }
        QString message = Json::get_string(packet, u"message");
        if (message.trimmed().isEmpty()) {
            message = UNKNOWN_SERVER_ERROR;
        }
        emit server_error(message);
    }
}

void GameSession::_force_update_check() {
    NativeUpdater* native = MobilePatchUpdater::native_updater();
    if (!native) {
        return; // every desktop platform
    }
    MobilePatchUpdater::hand_check_to_plugin(native, true);
}

const CardDatabase* GameSession::_catalogue() {
    return Services::get_as<CardDatabase>(CATALOGUE_SERVICE_NAME);
}

// Commands.

void GameSession::send_command(const QJsonObject& command) {
    if (MATCH_START_ACTIONS.contains(Json::get_string(command, u"action"))) {
        // Sent after this command, a cancellation queued earlier would end the search just asked for.
        _socket.remove_pending_commands([](const QJsonObject& queued) {
            return Json::get_string(queued, u"action") == CANCEL_MATCHMAKING;
        });
    }
    _socket.send_command(command);
}

QJsonObject GameSession::_build_match_command(const QString& action, const QJsonObject& extra) const {
    QStringList deck = selected_deck_cards;
    if (!holds_full_deck()) {
        const CardDatabase* catalogue = _catalogue();
        QString hero_class =
            catalogue ? Json::get_string(catalogue->get_hero(selected_hero_id), u"hero_class") : QString();
        if (hero_class.isEmpty()) {
            hero_class = START_HERO_CLASS;
        }
        deck = catalogue ? catalogue->get_starter_deck_cards(hero_class) : QStringList();
    }
    QJsonObject command{
        {QStringLiteral("action"), action},
        {QStringLiteral("token"), _auth_token},
        {QStringLiteral("player_name"), _player_name},
        {QStringLiteral("hero_id"), selected_hero_id},
        {QStringLiteral("deck_cards"), QJsonArray::fromStringList(deck)},
        // The patron and the Count flag stay the selection's even when the deck fell back.
        {QStringLiteral("orixa_id"), selected_orixa_id},
        {QStringLiteral("has_conde_quest"), selected_has_conde_quest},
    };
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        command.insert(it.key(), it.value());
    }
    return command;
}

QJsonObject GameSession::_build_story_match_command(const QString& stage_id) const {
    const CardDatabase* catalogue = _catalogue();
    const QJsonObject stage = catalogue ? catalogue->get_story_stage(stage_id) : QJsonObject();
    const QString stage_class = stage.isEmpty() ? START_HERO_CLASS : Json::get_string(stage, u"hero_class");
    QString hero_id = catalogue ? Json::get_string(catalogue->get_hero(stage_class), u"id") : QString();
    if (hero_id.isEmpty()) {
        hero_id = selected_hero_id;
    }
    const QString selected_class =
        catalogue ? Json::get_string(catalogue->get_hero(selected_hero_id), u"hero_class") : QString();

    QJsonObject command{
        {QStringLiteral("action"), QStringLiteral("CREATE_STORY")},
        {QStringLiteral("token"), _auth_token},
        {QStringLiteral("stage_id"), stage_id},
        {QStringLiteral("player_name"), _player_name},
        {QStringLiteral("hero_id"), hero_id},
    };
    // A deck of another class's hero, or not of 30 cards, gives way to the stage class's starter
    // deck, and its patron and Count flag with it.
    if (holds_full_deck() && selected_class == stage_class) {
        command.insert(QStringLiteral("deck_cards"), QJsonArray::fromStringList(selected_deck_cards));
        command.insert(QStringLiteral("orixa_id"), selected_orixa_id);
        command.insert(QStringLiteral("has_conde_quest"), selected_has_conde_quest);
    } else {
        command.insert(QStringLiteral("deck_cards"),
                       QJsonArray::fromStringList(catalogue ? catalogue->get_starter_deck_cards(stage_class)
                                                            : QStringList()));
        command.insert(QStringLiteral("orixa_id"),
                       catalogue ? catalogue->get_starter_deck_orixa(stage_class) : QString());
        command.insert(QStringLiteral("has_conde_quest"),
                       catalogue && catalogue->get_starter_deck_has_conde(stage_class));
    }
    return command;
}

void GameSession::start_pve_match() {
    selected_story_stage_id.clear();
    QJsonObject extra{{QStringLiteral("opponent_hero_id"), selected_opponent_hero_id}};
    if (selected_opponent_deck_index >= 0) {
        extra.insert(QStringLiteral("opponent_deck_index"), selected_opponent_deck_index);
    }
    send_command(_build_match_command(QStringLiteral("CREATE_PVE"), extra));
}

void GameSession::start_story_match(const QString& stage_id) {
    selected_story_stage_id = stage_id;
    send_command(_build_story_match_command(stage_id));
}

void GameSession::create_pvp_room() {
    send_command(_build_match_command(QStringLiteral("CREATE_PVP")));
}

void GameSession::join_pvp_room(const QString& room_code) {
    send_command(_build_match_command(QStringLiteral("JOIN_PVP"),
                                      {{QStringLiteral("room_code"), room_code.trimmed().toUpper()}}));
}

void GameSession::find_online_match() {
    selected_story_stage_id.clear();
    send_command(_build_match_command(QStringLiteral("FIND_MATCH")));
}

void GameSession::cancel_matchmaking() {
    send_command({{QStringLiteral("action"), CANCEL_MATCHMAKING}});
}

void GameSession::leave_match() {
    _current_room_code.clear();
    _current_state = QJsonObject();
    // Never queued: a leave sent on a later connection could end the next match.
    _socket.send_if_open({{QStringLiteral("action"), QStringLiteral("LEAVE_MATCH")}});
}

void GameSession::play_card(const QString& card_uid, int insert_index, const QString& target_uid,
                            const QString& secondary_target_uid, int entry_player_index) {
    QJsonObject command{
        {QStringLiteral("action"), QStringLiteral("PLAY_CARD")},
        {QStringLiteral("entry_player_index"), entry_player_index},
        {QStringLiteral("card_uid"), card_uid},
        {QStringLiteral("insert_index"), insert_index},
    };
    insert_if_not_empty(command, QStringLiteral("target_uid"), target_uid);
    insert_if_not_empty(command, QStringLiteral("secondary_target_uid"), secondary_target_uid);
    send_command(command);
}

void GameSession::prepare_card(const QString& card_uid, int mana) {
    send_command({
        {QStringLiteral("action"), QStringLiteral("PREPARE_CARD")},
        {QStringLiteral("card_uid"), card_uid},
        {QStringLiteral("insert_index"), mana},
    });
}

void GameSession::use_hero_power(const QString& target_uid) {
    QJsonObject command{{QStringLiteral("action"), QStringLiteral("USE_HERO_POWER")}};
    insert_if_not_empty(command, QStringLiteral("target_uid"), target_uid);
    send_command(command);
}

void GameSession::use_primordial_power(const QString& minion_uid, int power_index) {
    send_command({
        {QStringLiteral("action"), QStringLiteral("PRIMORDIAL_POWER")},
        {QStringLiteral("card_uid"), minion_uid},
        {QStringLiteral("insert_index"), power_index},
    });
}

void GameSession::attack_target(const QString& attacker_uid, const QString& target_uid) {
    send_command({
        {QStringLiteral("action"), QStringLiteral("ATTACK")},
        {QStringLiteral("attacker_uid"), attacker_uid},
        {QStringLiteral("target_uid"), target_uid},
    });
}

void GameSession::query_targets(const QString& mode, int insert_index, const QString& card_uid) {
    QJsonObject command{
        {QStringLiteral("action"), QStringLiteral("QUERY_TARGETS")},
        {QStringLiteral("mode"), mode},
        {QStringLiteral("insert_index"), insert_index},
    };
    insert_if_not_empty(command, QStringLiteral("card_uid"), card_uid);
    send_command(command);
}

void GameSession::query_attack_targets(const QString& attacker_uid) {
    send_command({
        {QStringLiteral("action"), QStringLiteral("QUERY_ATTACK_TARGETS")},
        {QStringLiteral("attacker_uid"), attacker_uid},
    });
}

void GameSession::resolve_choice(int option_index) {
    send_command({
        {QStringLiteral("action"), QStringLiteral("RESOLVE_CHOICE")},
        {QStringLiteral("choice_key"),
         Json::get_string(Json::get_object(_current_state, u"pending_choice"), u"choice_key")},
        {QStringLiteral("insert_index"), option_index},
    });
}

void GameSession::end_turn(double reported_clock_seconds) {
    QJsonObject command{{QStringLiteral("action"), QStringLiteral("END_TURN")}};
    if (std::isfinite(reported_clock_seconds) && reported_clock_seconds >= 0.0) {
        command.insert(QStringLiteral("reported_clock_seconds"), reported_clock_seconds);
    }
    send_command(command);
}

void GameSession::report_clock_timeout() {
    send_command({{QStringLiteral("action"), QStringLiteral("CLOCK_TIMEOUT")}});
}

// Campaign progress.

void GameSession::refresh_campaign_progress() {
    if (!is_logged_in() || _campaign_progress_reply) {
        return;
    }
    const QUrl url(get_http_base_url() + CAMPAIGN_PROGRESS_PATH);
    if (!url.isValid() || url.host().isEmpty()) {
        return;
    }
    QNetworkRequest request(url);
    for (const QString& line : get_auth_headers()) {
        const qsizetype colon = line.indexOf(u':');
        request.setRawHeader(line.left(colon).trimmed().toUtf8(), line.mid(colon + 1).trimmed().toUtf8());
    }
    // A redirect is not the record, and the bearer token stays with the game server.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!_network) {
        _network = new QNetworkAccessManager(this);
    }
    QNetworkReply* reply = _network->get(request);
    _campaign_progress_reply = reply;
    BoundedReplyBody* body = BoundedReplyBody::watch(reply);
    const QString user_id = id_text(_current_user.value(u"id"));
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, body, user_id] { _on_campaign_progress_reply(reply, body->take(), user_id); });
    FrameClock::instance().start_timer(CAMPAIGN_PROGRESS_TIMEOUT_SEC, reply, [reply] { reply->abort(); });
}

void GameSession::_on_campaign_progress_reply(QNetworkReply* reply, const QByteArray& body,
                                              const QString& user_id) {
    if (_campaign_progress_reply == reply) {
        _campaign_progress_reply = nullptr;
    }
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200 || !is_logged_in() ||
        id_text(_current_user.value(u"id")) != user_id) {
        return;
    }
    if (const std::optional<QJsonObject> record = Json::parse_object(body)) {
        campaign_progress = *record;
        emit campaign_progress_changed();
    }
}

void GameSession::_abandon_campaign_progress_request() {
    QNetworkReply* reply = _campaign_progress_reply.data();
    _campaign_progress_reply = nullptr;
    if (!reply) {
        return;
    }
    QObject::disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

bool GameSession::is_campaign_card_unlocked(const QJsonObject& card) const {
    return CampaignProgress::is_card_unlocked(campaign_progress, card, _catalogue());
}

QString GameSession::campaign_card_lock_message(const QJsonObject& card) const {
    return CampaignProgress::card_lock_message(card, _catalogue());
}

void GameSession::_sync_campaign_reward(const QJsonObject& snapshot) {
    const QJsonObject reward = Json::get_object(snapshot, u"story_reward");
    if (reward.isEmpty()) {
        return;
    }
    // A game-over sent again (after a reconnection) carries the same reward: count it once.
    const QString key =
        Json::get_string(snapshot, u"match_id") + QLatin1Char('\n') + Json::get_string(reward, u"stage_id");
    if (_folded_rewards.contains(key)) {
        return;
    }
    _folded_rewards.insert(key);
    CampaignProgress::fold_reward(campaign_progress, reward, _catalogue());
}
