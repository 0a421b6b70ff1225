#pragma once
// The process-wide session service: the one place screens reach the game server through. It holds
// the account session and the deck selection the screens hand over to each other, and puts
// together the parts that do each job: the endpoint, the remembered session, the game socket, the
// estimate of the server's clock, the command builders, the packet dispatch and the campaign
// progress fetch. It never calls a screen: it reports through its signals.
#include "core/campaign_progress.h"
#include "core/campaign_progress_fetch.h"
#include "core/campaign_unlocks.h"
#include "core/deck_selection.h"
#include "core/game_socket.h"
#include "core/match_commands.h"
#include "core/packet_dispatcher.h"
#include "core/remembered_session.h"
#include "core/server_clock_estimate.h"
#include "core/session_endpoint.h"

#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class CardDatabase;

class GameSession : public QObject {
    Q_OBJECT
    // First, so the selection's field names below refer to a constructed selection.
    DeckSelection _deck_selection;

public:
    static inline const QString SERVICE_NAME = QStringLiteral("GameSession");
    static inline const QString& DEFAULT_SERVER_HOST = SessionEndpoint::DEFAULT_HOST;
    static constexpr int DEFAULT_SERVER_PORT = SessionEndpoint::DEFAULT_PORT;
    static inline const QStringList& LEGACY_SERVER_HOSTS = SessionEndpoint::LEGACY_HOSTS;
    static inline const QString& ACCOUNT_CFG_PATH = RememberedSession::FILE_NAME;
    static inline const QString& TOKEN_CREDENTIAL_KEY = RememberedSession::TOKEN_KEY;
    static inline const QString DEFAULT_PLAYER_NAME = QStringLiteral("Jogador");
    static inline const QStringList& PACKET_TYPES = PacketDispatcher::PACKET_TYPES;
    static inline const QString& UNKNOWN_SERVER_ERROR = PacketDispatcher::UNKNOWN_SERVER_ERROR;
    static inline const QString& DEFAULT_SEARCH_MESSAGE = PacketDispatcher::DEFAULT_SEARCH_MESSAGE;
    static inline const QString& CAMPAIGN_PROGRESS_PATH = CampaignProgressFetch::PATH;
    static constexpr double CAMPAIGN_PROGRESS_TIMEOUT_SEC = CampaignProgressFetch::TIMEOUT_SEC;
    static inline const QStringList& MATCH_START_ACTIONS = MatchCommands::MATCH_START_ACTIONS;
    static inline const QString& START_HERO_CLASS = DeckSelection::START_HERO_CLASS;
    static inline const QString& START_HERO_ID = DeckSelection::START_HERO_ID;
    static inline const QString& START_DECK_NAME = DeckSelection::START_DECK_NAME;
    static inline const QString& STARTER_DECK_ID_PREFIX = DeckSelection::STARTER_DECK_ID_PREFIX;

    // Start-up: equips the starter deck of CHUPACABRA from the catalogue, reads the remembered
    // session, applies the command-line overrides and, with a display and a remembered user, opens
    // the socket at once. The remembered token is read from the credential store without waiting:
    // until it answers the session is loading, and session_loaded tells the end.
    explicit GameSession(QObject* parent = nullptr);
    ~GameSession() override;

    // Endpoint and account.
    QString server_host() const { return _endpoint.host; }
    int server_port() const { return _endpoint.port; }
    bool use_tls() const { return _endpoint.use_tls; }
    const SessionEndpoint& endpoint() const { return _endpoint; }
    QString auth_token() const { return _auth_token; }
    QJsonObject current_user() const { return _current_user; }
    QString player_name() const { return _player_name; }
    void set_player_name(const QString& name) { _player_name = name; }
    QString current_room_code() const { return _packets->room_code(); }
    QJsonObject current_state() const { return _packets->state(); }

    bool is_logged_in() const;
    bool is_loading() const { return _loading; }
    QStringList get_auth_headers(const QStringList& extra_headers = {}) const;
    QString get_http_base_url() const;
    void set_authenticated_session(const QString& token, const QJsonObject& user, bool persist_token = true);
    void logout();
    void save_session_config(bool persist_token = true);
    void load_saved_session();
    QString account_cfg_file() const;

    // The deck selection. The fields below are the selection's own, reachable under their names;
    // a writer that wants the others to hear goes through set_ or update_deck_selection.
    const DeckSelection& deck_selection() const { return _deck_selection; }
    // Replaces the selection; deck_selection_changed when it differs.
    void set_deck_selection(const DeckSelection& selection);
    // Edits the selection in place; deck_selection_changed when the edit changed it.
    void update_deck_selection(const std::function<void(DeckSelection&)>& edit);
    void use_starter_deck(const CardDatabase* catalogue, const QString& hero_class);
    bool holds_full_deck() const { return _deck_selection.holds_full_deck(); }

    QString& selected_hero_id = _deck_selection.selected_hero_id;
    QString& selected_deck_id = _deck_selection.selected_deck_id;
    QString& selected_deck_name = _deck_selection.selected_deck_name;
    QStringList& selected_deck_cards = _deck_selection.selected_deck_cards;
    QString& selected_orixa_id = _deck_selection.selected_orixa_id;
    bool& selected_has_conde_quest = _deck_selection.selected_has_conde_quest;
    bool& selected_deck_dirty = _deck_selection.selected_deck_dirty;
    QString& selected_opponent_hero_id = _deck_selection.selected_opponent_hero_id;
    int& selected_opponent_deck_index = _deck_selection.selected_opponent_deck_index;
    QString& selected_story_stage_id = _deck_selection.selected_story_stage_id;
    QMap<QString, QJsonObject>& story_deck_selection_by_class = _deck_selection.story_deck_selection_by_class;

    // The game socket.
    QString get_ws_url() const;
    bool is_ws_connected() const { return _socket.is_ws_connected(); }
    void connect_to_server() { _socket.connect_to_server(); }
    void disconnect_from_server(bool allow_reconnect = false) {
        _socket.disconnect_from_server(allow_reconnect);
    }
    // Sends at once while open; otherwise queues and connects. A command that starts a match or a
    // search first drops a cancellation still waiting in the queue.
    void send_command(const QJsonObject& command);
    GameSocket& socket() { return _socket; }
    const GameSocket& socket() const { return _socket; }

    // The server's clock.
    void send_clock_ping();
    void bootstrap_clock_offset(double server_utc_ms);
    double get_estimated_server_utc_ms() const;
    double server_clock_offset_ms() const { return _clock.server_clock_offset_ms(); }
    bool has_clock_sync() const { return _clock.has_clock_sync(); }
    double best_rtt_ms() const { return _clock.best_rtt_ms(); }

    // Commands. Each builds its command from the arguments and the shared state and sends it; the
    // server's answer comes later as a notification.
    void start_pve_match();
    void start_story_match(const QString& stage_id);
    void create_pvp_room();
    void join_pvp_room(const QString& room_code);
    void find_online_match();
    void cancel_matchmaking();
    // Leaves at once (room code and snapshot cleared); tells the server only while connected.
    void leave_match();
    void play_card(const QString& card_uid, int insert_index = -1, const QString& target_uid = {},
                   const QString& secondary_target_uid = {}, int entry_player_index = -1);
    void prepare_card(const QString& card_uid, int mana);
    void use_hero_power(const QString& target_uid = {});
    void use_primordial_power(const QString& minion_uid, int power_index = -1);
    void attack_target(const QString& attacker_uid, const QString& target_uid);
    void query_targets(const QString& mode, int insert_index = 0, const QString& card_uid = {});
    void query_attack_targets(const QString& attacker_uid);
    // Answers the choice the player saw, under that choice's key.
    void resolve_choice(int option_index, const QString& choice_key);
    // The seconds are sent only when 0 or more (the client runs the chess clock itself).
    void end_turn(double reported_clock_seconds = -1.0);
    void report_clock_timeout();

    // The match-start command of an action with the session's player and selection.
    QJsonObject _build_match_command(const QString& action, const QJsonObject& extra = {}) const;
    QJsonObject _build_story_match_command(const QString& stage_id) const;

    // Campaign progress: the server's record, replaced whole by a fetch and amended by the rewards
    // of won stages between fetches; the default record while signed out.
    QJsonObject campaign_progress = CampaignProgress::default_record();
    void refresh_campaign_progress();
    bool is_campaign_progress_request_pending() const;
    bool is_campaign_card_unlocked(const QJsonObject& card) const;
    QString campaign_card_lock_message(const QJsonObject& card) const;
    // Folds the story reward a snapshot may carry into campaign_progress, once per match and stage.
    void _sync_campaign_reward(const QJsonObject& snapshot);

    // Set by the match screen for a new search after a match against a person; the lobby clears it.
    bool auto_find_match = false;

    // One received message: parsed and dispatched when it is a known packet, else ignored. Run by
    // the connection step for every message in arrival order.
    void _handle_packet(const QByteArray& text);

    bool _is_headless() const;
    void _apply_cli_server_overrides();
    void _migrate_legacy_server();

signals:
    void connection_changed(bool is_connected, const QString& status_text);
    void room_created(const QString& room_code, const QString& message);
    void match_started(const QJsonObject& state);
    void state_updated(const QJsonObject& state);
    void valid_targets_received(const QString& context_key, const QStringList& target_uids);
    void valid_attack_targets_received(const QString& context_key, const QStringList& target_uids);
    void server_error(const QString& message);
    void auth_state_changed(bool is_logged_in, const QJsonObject& user);
    void matchmaking_searching(int queue_size, const QString& message);
    void matchmaking_cancelled();
    void clock_pong_received(const QJsonObject& pkt);
    void campaign_progress_changed();
    void deck_selection_changed();
    // The start-up read of the remembered session has ended (the token is known, or there is none).
    void session_loaded();

private:
    void _connection_step(double dt);
    void _finish_loading(const QString& token);
    void _force_update_check();
    void _take_player_name_from(const QJsonObject& user);
    void _on_campaign_progress(const QJsonObject& record, const QString& user_id);
    MatchCommands::Player _player() const;
    static const CardDatabase* _catalogue();

    // The campaign reward cards campaign_progress unlocks, read again when it changes.
    mutable CampaignUnlocks _unlocks;
    SessionEndpoint _endpoint;
    QString _auth_token;
    QJsonObject _current_user;
    QString _player_name = DEFAULT_PLAYER_NAME;
    bool _loading = false;
    // A sign-in or sign-out during loading: the remembered token no longer applies.
    bool _token_superseded = false;

    GameSocket _socket;
    ServerClockEstimate _clock;
    PacketDispatcher* _packets = nullptr;
    CampaignProgressFetch* _progress_fetch = nullptr;
    // "match id, stage id" of every story reward already folded in.
    QSet<QString> _folded_rewards;
};
