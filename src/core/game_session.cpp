/*
 * Keeps the signed-in user, server endpoint, deck choice and campaign record, and drives the game
 * socket. A frame callback steps the socket; its messages go to the packet dispatcher, which hands
 * rewards, clock answers and update requests back to the session and raises signals that the
 * session passes on. In the other direction, command methods build JSON and give it to the socket.
 * Start-up takes the remembered user at once but the stored token later, so a login or logout in
 * between marks that token as superseded.
 */
#include "core/game_session.h"

#include "core/campaign_progress_fetch.h"
#include "core/card_database.h"
#include "core/mobile_patch_updater.h"
#include "core/user_record.h"
#include "platform/credentials/credential_store.h"
#include "platform/json.h"
#include "platform/native_updater/native_updater.h"
#include "platform/platform_identity.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"

namespace {
// The catalogue has to be registered under exactly this name for _catalogue() to find it.
const QString CATALOGUE_SERVICE_NAME = QStringLiteral("CardDatabase");
} // namespace

// The socket gets functions rather than values, so it reads the address, login state and headless
// flag as they are when it asks, after any change of token or endpoint. The starter deck is taken
// from the catalogue right here; without a registered catalogue the selection begins with no
// cards.
GameSession::GameSession(QObject* parent)
    : QObject(parent), _deck_selection(DeckSelection::at_start_up(_catalogue())),
      _socket(GameSocket::Policy{
          [this] { return get_ws_url(); },
          [this] { return is_logged_in(); },
          [this] { return !_is_headless(); },
      }) {
    // These three callbacks cover the packets that change the session's own state or start an
    // update check. The connections below merely repeat the dispatcher's signals under the
    // session's name, so other code can listen to the session alone.
    _packets =
        new PacketDispatcher({
                                 [this](const QJsonObject& snapshot) { _sync_campaign_reward(snapshot); },
                                 [this](const QJsonObject& pong) {
                                     _clock.take_sample(pong, FrameClock::instance().monotonic_ms());
                                 },
                                 [this] { _force_update_check(); },
                             },
                             this);
    connect(_packets, &PacketDispatcher::room_created, this, &GameSession::room_created);
    connect(_packets, &PacketDispatcher::match_started, this, &GameSession::match_started);
    connect(_packets, &PacketDispatcher::state_updated, this, &GameSession::state_updated);
    connect(_packets, &PacketDispatcher::valid_targets_received, this, &GameSession::valid_targets_received);
    connect(_packets, &PacketDispatcher::valid_attack_targets_received, this,
            &GameSession::valid_attack_targets_received);
    connect(_packets, &PacketDispatcher::server_error, this, &GameSession::server_error);
    connect(_packets, &PacketDispatcher::matchmaking_searching, this, &GameSession::matchmaking_searching);
    connect(_packets, &PacketDispatcher::matchmaking_cancelled, this, &GameSession::matchmaking_cancelled);
    connect(_packets, &PacketDispatcher::clock_pong_received, this, &GameSession::clock_pong_received);

    _progress_fetch = new CampaignProgressFetch(this);
    connect(_progress_fetch, &CampaignProgressFetch::record_arrived, this,
            &GameSession::_on_campaign_progress);

    connect(&_socket, &GameSocket::connection_changed, this, &GameSession::connection_changed);
    // Clock samples belong to one connection: opening a new one restarts the measurement, and the
    // first ping goes out once it is open. Later pings follow when the clock's step asks for one,
    // which takes into account whether a room is joined.
    connect(&_socket, &GameSocket::opening, this, [this] { _clock.restart(); });
    connect(&_socket, &GameSocket::opened, this, &GameSession::send_clock_ping);
    connect(&_socket, &GameSocket::open_frame, this, [this](double dt) {
        if (_clock.step(dt, !current_room_code().isEmpty())) {
            send_clock_ping();
        }
    });
    connect(&_socket, &GameSocket::message_received, this, &GameSession::_handle_packet);
    // This callback is what moves the socket forward; without it no frame would reach
    // _socket.step.
    FrameClock::instance().add_frame_callback(this, [this](double dt) { _connection_step(dt); });

    // The endpoint, user and player name are usable as soon as the constructor returns, but
    // is_logged_in() stays false until the token arrives.
    const std::optional<RememberedSession::FileContents> file = RememberedSession::read_file();
    if (file) {
        _endpoint = file->endpoint;
        if (file->user) {
            _current_user = *file->user;
            _take_player_name_from(*file->user);
        }
    }
    // Applied after the file's endpoint has been taken, so that the command line has the last
    // word.
    _apply_cli_server_overrides();
    if (!file) {
        return; // nothing remembered, no token taken: loaded at once
    }
    // Set before the read begins, because _finish_loading ignores an answer that arrives while
    // this is false.
    _loading = true;
    CredentialStore::instance().read_async(
        TOKEN_CREDENTIAL_KEY, this,
        [this, file_token = file->file_token](const std::optional<QString>& stored) {
            _finish_loading(RememberedSession::choose_token(stored, file_token));
        });
}

// Ends the wait for the stored token, at most once. If a login or logout happened meanwhile, the
// token just read is dropped, since it would replace a newer one or undo the logout. The
// session_loaded signal is emitted in either case. When no file was remembered, the constructor
// returns early and this does not run.
void GameSession::_finish_loading(const QString& token) {
    if (!_loading) {
        return;
    }
    _loading = false;
    if (!_token_superseded) {
        _auth_token = token;
    }
    emit session_loaded();
    // The flag is tested again because a listener of session_loaded may itself have logged in or
    // out, and that path has already dealt with the connection.
    if (!_token_superseded && !_is_headless() && is_logged_in()) {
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
    // Both halves are needed: a remembered user whose token is missing, or a token without a user
    // id, counts as logged out.
    return !_auth_token.isEmpty() && !UserRecord::id(_current_user).isEmpty();
}

QStringList GameSession::get_auth_headers(const QStringList& extra_headers) const {
    QStringList headers = extra_headers;
    // With no token the caller's headers come back unchanged, rather than with an empty bearer
    // value.
    if (!_auth_token.isEmpty()) {
        headers << QStringLiteral("Authorization: Bearer ") + _auth_token;
    }
    return headers;
}

QString GameSession::get_http_base_url() const {
    return _endpoint.http_base_url();
}

QString GameSession::get_ws_url() const {
    // The token is part of this address, so the result is as sensitive as the token itself and
    // should stay out of logs.
    return _endpoint.ws_url(_auth_token, MobilePatchUpdater::BUILTIN_VERSION_CODE);
}

QString GameSession::account_cfg_file() const {
    return RememberedSession::file_path();
}

// Reads the remembered session in one blocking call, unlike the constructor's asynchronous read.
// It emits no signal and opens no connection, and when there is no file it leaves the current
// values as they are.
void GameSession::load_saved_session() {
    const std::optional<RememberedSession::FileContents> file = RememberedSession::read_file();
    if (!file) {
        return;
    }
    _endpoint = file->endpoint;
    _auth_token = RememberedSession::choose_token(CredentialStore::instance().get(TOKEN_CREDENTIAL_KEY),
                                                  file->file_token);
    if (file->user) {
        _current_user = *file->user;
        _take_player_name_from(*file->user);
    }
}

void GameSession::_migrate_legacy_server() {
    _endpoint.migrate_legacy();
}

void GameSession::_apply_cli_server_overrides() {
    _endpoint.apply_cli_overrides(PlatformIdentity::instance().user_args());
}

void GameSession::save_session_config(bool persist_token) {
    RememberedSession::save(_endpoint, _auth_token, _current_user, persist_token);
}

void GameSession::_take_player_name_from(const QJsonObject& user) {
    const QString name = UserRecord::player_name(user);
    // A user record without a name keeps the earlier player name, so commands do not lose it.
    if (!name.isEmpty()) {
        _player_name = name;
    }
}

// Installs a new login. The comparisons with the old token and user must come before the
// assignments, or every login would look like the same one. Saving comes before the signal, so
// listeners find the new state both in memory and stored.
void GameSession::set_authenticated_session(const QString& token, const QJsonObject& user,
                                            bool persist_token) {
    const bool token_changed = token != _auth_token;
    // Tells a token read still under way that its result is out of date.
    _token_superseded = true;
    if (UserRecord::id(user) != UserRecord::id(_current_user)) {
        // Its answer would be another user's progress.
        _progress_fetch->abandon();
    }
    _auth_token = token;
    _current_user = user;
    _take_player_name_from(user);
    save_session_config(persist_token);
    _socket.allow_reconnection();
    // A socket that is still connecting counts too, since its address was already built with the
    // old token. Logging in again with the same token leaves the present connection in place.
    if (token_changed && (_socket.is_ws_connected() || _socket.is_connecting())) {
        // The token travels in the address, so the next connection must be a new one.
        disconnect_from_server(true);
    }
    emit auth_state_changed(is_logged_in(), _current_user);
    if (!_is_headless() && is_logged_in()) {
        connect_to_server();
    }
}

// Clears everything tied to the user before announcing it. The token and user go first, so code
// run by later steps already sees a logged-out session, and the save comes after the clearing so
// that it writes the empty state. The selected deck itself stays; just the story choices per class
// are dropped.
void GameSession::logout() {
    _token_superseded = true;
    _auth_token.clear();
    _current_user = QJsonObject();
    // Commands built for this user carry its token: none may go out on a later user's connection.
    _socket.clear_pending_commands();
    update_deck_selection([](DeckSelection& selection) { selection.story_deck_selection_by_class.clear(); });
    // An answer on its way would otherwise bring the old user's progress back over the default
    // record set next.
    _progress_fetch->abandon();
    campaign_progress = CampaignProgress::default_record();
    disconnect_from_server(false);
    save_session_config(false);
    emit auth_state_changed(false, QJsonObject());
}

// Deck selection.

void GameSession::set_deck_selection(const DeckSelection& selection) {
    update_deck_selection([&selection](DeckSelection& held) { held = selection; });
}

// The one place that edits the held selection after construction. It compares the whole value
// before and after, so an edit that touches six fields emits one signal, and equipping the same
// deck a second time emits none. Changing _deck_selection directly would leave listeners with an
// old deck.
void GameSession::update_deck_selection(const std::function<void(DeckSelection&)>& edit) {
    const DeckSelection before = _deck_selection;
    edit(_deck_selection);
    if (!(_deck_selection == before)) {
        emit deck_selection_changed();
    }
}

void GameSession::use_starter_deck(const CardDatabase* catalogue, const QString& hero_class) {
    update_deck_selection([catalogue, &hero_class](DeckSelection& selection) {
        selection.use_starter_deck(catalogue, hero_class);
    });
}

// The server's clock.

void GameSession::send_clock_ping() {
    if (!is_ws_connected()) {
        return;
    }
    // The ping carries its own sending time. Held in a queue until a later connection, it would
    // make the waiting time look like network delay, so it is sent now or not at all.
    _socket.send_if_open(MatchCommands::clock_ping(FrameClock::instance().monotonic_ms()));
}

void GameSession::bootstrap_clock_offset(double server_utc_ms) {
    // The local reading is taken at the moment of the call, so pass the server's time as soon as
    // it is received.
    _clock.bootstrap(server_utc_ms, FrameClock::instance().monotonic_ms());
}

double GameSession::get_estimated_server_utc_ms() const {
    const FrameClock& clock = FrameClock::instance();
    return _clock.estimated_server_utc_ms(clock.monotonic_ms(), clock.unix_time_ms_fractional());
}

// Packets.

void GameSession::_handle_packet(const QByteArray& text) {
    _packets->handle(text);
}

void GameSession::_force_update_check() {
    NativeUpdater* native = MobilePatchUpdater::native_updater();
    if (!native) {
        return; // every desktop platform
    }
    MobilePatchUpdater::hand_check_to_plugin(native, true);
}

// Looked up at each use instead of being kept, so a catalogue registered after the session was
// made is found by later calls.
const CardDatabase* GameSession::_catalogue() {
    return Services::get_as<CardDatabase>(CATALOGUE_SERVICE_NAME);
}

// Commands.

MatchCommands::Player GameSession::_player() const {
    // Gathered anew for each command, so that it reflects the token, name and deck of that moment.
    // Change the selection before calling this, not after.
    return {_auth_token, _player_name, &_deck_selection, _catalogue()};
}

// The common way out for the game commands below, except leave_match, which must not wait in the
// queue. Clock pings also bypass it.
void GameSession::send_command(const QJsonObject& command) {
    if (MATCH_START_ACTIONS.contains(Json::get_string(command, u"action"))) {
        // Sent after this command, a cancellation queued earlier would end the search just asked for.
        _socket.remove_pending_commands([](const QJsonObject& queued) {
            return Json::get_string(queued, u"action") == MatchCommands::CANCEL_MATCHMAKING;
        });
    }
    _socket.send_command(command);
}

QJsonObject GameSession::_build_match_command(const QString& action, const QJsonObject& extra) const {
    // Builds the command without sending it or changing the selection, unlike the start methods.
    return MatchCommands::match_start(_player(), action, extra);
}

QJsonObject GameSession::_build_story_match_command(const QString& stage_id) const {
    return MatchCommands::story_match(_player(), stage_id);
}

void GameSession::start_pve_match() {
    // Cleared before the command is built, because the selection is part of what _player() hands
    // over; a stage left from an earlier story match would otherwise still be in it.
    update_deck_selection([](DeckSelection& selection) { selection.selected_story_stage_id.clear(); });
    send_command(MatchCommands::pve_match(_player()));
}

void GameSession::start_story_match(const QString& stage_id) {
    // The stage is recorded in the selection as well as passed to the builder, so listeners of
    // deck_selection_changed learn of it before the command goes out.
    update_deck_selection(
        [&stage_id](DeckSelection& selection) { selection.selected_story_stage_id = stage_id; });
    send_command(MatchCommands::story_match(_player(), stage_id));
}

void GameSession::create_pvp_room() {
    send_command(MatchCommands::match_start(_player(), QStringLiteral("CREATE_PVP")));
}

void GameSession::join_pvp_room(const QString& room_code) {
    send_command(MatchCommands::join_room(_player(), room_code));
}

void GameSession::find_online_match() {
    update_deck_selection([](DeckSelection& selection) { selection.selected_story_stage_id.clear(); });
    send_command(MatchCommands::match_start(_player(), QStringLiteral("FIND_MATCH")));
}

void GameSession::cancel_matchmaking() {
    send_command(MatchCommands::cancel_matchmaking());
}

void GameSession::leave_match() {
    // The local match is cleared even when no connection is open to carry the message.
    _packets->clear_match();
    // Never queued: a leave sent on a later connection could end the next match.
    _socket.send_if_open(MatchCommands::leave_match());
}

void GameSession::play_card(const QString& card_uid, int insert_index, const QString& target_uid,
                            const QString& secondary_target_uid, int entry_player_index) {
    send_command(MatchCommands::play_card(card_uid, insert_index, target_uid, secondary_target_uid,
                                          entry_player_index));
}

void GameSession::prepare_card(const QString& card_uid, int mana) {
    send_command(MatchCommands::prepare_card(card_uid, mana));
}

void GameSession::use_hero_power(const QString& target_uid) {
    send_command(MatchCommands::use_hero_power(target_uid));
}

void GameSession::use_primordial_power(const QString& minion_uid, int power_index) {
    send_command(MatchCommands::use_primordial_power(minion_uid, power_index));
}

void GameSession::attack_target(const QString& attacker_uid, const QString& target_uid) {
    send_command(MatchCommands::attack_target(attacker_uid, target_uid));
}

void GameSession::query_targets(const QString& mode, int insert_index, const QString& card_uid) {
    send_command(MatchCommands::query_targets(mode, insert_index, card_uid));
}

void GameSession::query_attack_targets(const QString& attacker_uid) {
    send_command(MatchCommands::query_attack_targets(attacker_uid));
}

void GameSession::resolve_choice(int option_index, const QString& choice_key) {
    // The builder takes the key before the index, the reverse of this method's parameters.
    send_command(MatchCommands::resolve_choice(choice_key, option_index));
}

void GameSession::end_turn(double reported_clock_seconds) {
    send_command(MatchCommands::end_turn(reported_clock_seconds));
}

void GameSession::report_clock_timeout() {
    send_command(MatchCommands::report_clock_timeout());
}

// Campaign progress.

void GameSession::refresh_campaign_progress() {
    if (!is_logged_in()) {
        return;
    }
    // The user id goes along with the request and comes back with the answer, where
    // _on_campaign_progress checks it.
    _progress_fetch->start(get_http_base_url(), get_auth_headers(), UserRecord::id(_current_user));
}

bool GameSession::is_campaign_progress_request_pending() const {
    return _progress_fetch->is_pending();
}

// Accepts an answer only for the user now logged in. If user 7 asked and user 9 has since logged
// in, the record is dropped. An accepted record replaces the held one as a whole instead of being
// merged with it.
void GameSession::_on_campaign_progress(const QJsonObject& record, const QString& user_id) {
    if (!is_logged_in() || UserRecord::id(_current_user) != user_id) {
        return;
    }
    campaign_progress = record;
    emit campaign_progress_changed();
}

bool GameSession::is_campaign_card_unlocked(const QJsonObject& card) const {
    // Cards outside the campaign are answered here, without building or checking the unlock data.
    if (!CampaignUnlocks::needs_campaign(card)) {
        return true;
    }
    // Read again only when the record's lists or the catalogue's stages changed.
    if (!_unlocks.reads(campaign_progress, _catalogue())) {
        _unlocks = CampaignUnlocks(campaign_progress, _catalogue());
    }
    return _unlocks.is_card_unlocked(card);
}

QString GameSession::campaign_card_lock_message(const QJsonObject& card) const {
    return CampaignProgress::card_lock_message(card, _catalogue());
}

// Adds the reward of a finished story match to the local campaign record, without waiting for a
// fresh one from the server. Snapshots without a story reward leave at once.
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
