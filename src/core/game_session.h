#pragma once
// The process-wide session service: the server endpoint, the account session and its remembered
// form ("account.cfg" plus the token in protected credential storage), the game socket, the estimate
// of the server's clock, every command the client sends and the packets the server sends back, the
// deck selection the screens hand over to each other and the player's campaign progress. Screens
// reach the server only through it, and it never calls a screen: it reports through its signals.
#include "core/campaign_progress.h"
#include "core/deck_selection.h"
#include "core/game_socket.h"
#include "core/server_clock_estimate.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class CardDatabase;
class QNetworkAccessManager;
#include <QNetworkReply>

// The DeckSelection fields are the session's own fields (session.selected_hero_id, ...).
class GameSession : public QObject, public DeckSelection {
    Q_OBJECT
public:
    static inline const QString SERVICE_NAME = QStringLiteral("GameSession");
    static inline const QString DEFAULT_SERVER_HOST = QStringLiteral(VARANDEL_DEFAULT_SERVER_HOST);
    static constexpr int DEFAULT_SERVER_PORT = VARANDEL_DEFAULT_SERVER_PORT;
    // Hosts the game server no longer answers on; a remembered one gives way to the default.
    static const QStringList LEGACY_SERVER_HOSTS;
    static inline const QString ACCOUNT_CFG_PATH = QStringLiteral("account.cfg");
    static inline const QString TOKEN_CREDENTIAL_KEY = QStringLiteral("session_token");
    static inline const QString DEFAULT_PLAYER_NAME = QStringLiteral("Jogador");
    // The ten packet types the server sends; any other message is ignored.
    static const QStringList PACKET_TYPES;
    static inline const QString UNKNOWN_SERVER_ERROR = QStringLiteral("Erro desconhecido do servidor");
    static inline const QString DEFAULT_SEARCH_MESSAGE = QStringLiteral("Buscando oponente...");
    static inline const QString CAMPAIGN_PROGRESS_PATH = QStringLiteral("/api/campaign/progress");
    static constexpr double CAMPAIGN_PROGRESS_TIMEOUT_SEC = 15.0;
    // The commands that start a match or a search; a cancel still queued when one is issued is stale.
    static const QStringList MATCH_START_ACTIONS;

    // Start-up: equips the starter deck of CHUPACABRA from the catalogue, reads the remembered
    // session, applies the command-line overrides and, with a display and a remembered user, opens
    // the socket at once.
    explicit GameSession(QObject* parent = nullptr);
    ~GameSession() override;

    // Endpoint and account.
    QString server_host() const { return _server_host; }
    int server_port() const { return _server_port; }
    bool use_tls() const { return _use_tls; }
    QString auth_token() const { return _auth_token; }
    QJsonObject current_user() const { return _current_user; }
    QString player_name() const { return _player_name; }
    void set_player_name(const QString& name) { _player_name = name; }
    QString current_room_code() const { return _current_room_code; }
    QJsonObject current_state() const { return _current_state; }

    bool is_logged_in() const;
    QStringList get_auth_headers(const QStringList& extra_headers = {}) const;
    QString get_http_base_url() const;
    void set_authenticated_session(const QString& token, const QJsonObject& user, bool persist_token = true);
    void logout();
    void save_session_config(bool persist_token = true);
    void load_saved_session();
    QString account_cfg_file() const;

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
    void resolve_choice(int option_index);
    // The seconds are sent only when 0 or more (the client runs the chess clock itself).
    void end_turn(double reported_clock_seconds = -1.0);
    void report_clock_timeout();

    // The match-start fields (token, player, hero, deck, patron, Count flag) with the action and
    // its extra fields; the starter deck of the hero's class stands in for a deck not of 30 cards.
    QJsonObject _build_match_command(const QString& action, const QJsonObject& extra = {}) const;
    // CREATE_STORY for a stage: the hero of the stage's class, and the selected deck only when it
    // holds 30 cards of that class's hero, else the class's starter deck with its patron and flag.
    QJsonObject _build_story_match_command(const QString& stage_id) const;

    // Campaign progress: the server's record, replaced whole by a fetch and amended by the rewards
    // of won stages between fetches; the default record while signed out.
    QJsonObject campaign_progress = CampaignProgress::default_record();
    void refresh_campaign_progress();
    bool is_campaign_progress_request_pending() const { return _campaign_progress_reply != nullptr; }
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

private:
    void _connection_step(double dt);
    void _dispatch_packet(const QString& type, const QJsonObject& packet);
    void _force_update_check();
    void _take_player_name_from(const QJsonObject& user);
    void _on_campaign_progress_reply(QNetworkReply* reply, const QByteArray& body, const QString& user_id);
    void _abandon_campaign_progress_request();
    static const CardDatabase* _catalogue();

    QString _server_host = DEFAULT_SERVER_HOST;
    int _server_port = DEFAULT_SERVER_PORT;
    bool _use_tls = true;
    QString _auth_token;
    QJsonObject _current_user;
    QString _player_name = DEFAULT_PLAYER_NAME;
    QString _current_room_code;
    QJsonObject _current_state;

    GameSocket _socket;
    ServerClockEstimate _clock;

    QNetworkAccessManager* _network = nullptr;
    QPointer<QNetworkReply> _campaign_progress_reply;
    // "match id, stage id" of every story reward already folded in.
    QSet<QString> _folded_rewards;
};
