#pragma once
// The process-wide session service: the server endpoint, the account session and its remembered
// form ("account.cfg" plus the token in protected credential storage), the game socket, the estimate
// of the server's clock and the packets the server sends. Screens reach the server only through it,
// and it never calls a screen: it reports through its signals.
#include "core/game_socket.h"
#include "core/server_clock_estimate.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

class GameSession : public QObject {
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

    // Start-up: reads the remembered session, applies the command-line overrides and, with a
    // display and a remembered user, opens the socket at once.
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
    void send_command(const QJsonObject& command) { _socket.send_command(command); }
    GameSocket& socket() { return _socket; }
    const GameSocket& socket() const { return _socket; }

    // The server's clock.
    void send_clock_ping();
    void bootstrap_clock_offset(double server_utc_ms);
    double get_estimated_server_utc_ms() const;
    double server_clock_offset_ms() const { return _clock.server_clock_offset_ms(); }
    bool has_clock_sync() const { return _clock.has_clock_sync(); }
    double best_rtt_ms() const { return _clock.best_rtt_ms(); }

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
    void _take_player_name_from(const QJsonObject& user);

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
};
