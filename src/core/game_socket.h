#pragma once
// The one WebSocket to the game server: opening and closing, the per-frame connection step, the
// queue of commands issued while it is closed, the heartbeat and automatic reconnection, with the
// status texts of connection_changed. Qt's network events are buffered as they arrive and handled
// only in the step, so every ordering is decided on the frame clock and not by the event loop.
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QWebSocket;

class GameSocket : public QObject {
    Q_OBJECT
public:
    static constexpr double HEARTBEAT_INTERVAL_SEC = 20.0;
    static constexpr std::array<double, 3> RECONNECT_DELAYS{1.5, 3.0, 5.0};
    // A long match's snapshot carries the whole history, so a message may be large.
    static constexpr qint64 INBOUND_MESSAGE_LIMIT = 16 * 1024 * 1024;
    static constexpr qint64 OUTBOUND_MESSAGE_LIMIT = 256 * 1024;
    static inline const QByteArray HEARTBEAT_TEXT = QByteArrayLiteral("{\"action\":\"PING\"}");

    static inline const QString STATUS_CONNECTING = QStringLiteral("Conectando...");
    static inline const QString STATUS_ONLINE = QStringLiteral("Online");
    static inline const QString STATUS_RECONNECTING = QStringLiteral("Reconectando...");
    static inline const QString STATUS_OFFLINE = QStringLiteral("Offline");
    static inline const QString STATUS_DISCONNECTED = QStringLiteral("Desconectado");

    // What the socket asks of its session: the address of the next attempt, and whether it may
    // reconnect by itself.
    struct Policy {
        std::function<QString()> address;
        std::function<bool()> is_signed_in;
        std::function<bool()> has_display;
    };

    explicit GameSocket(Policy policy, QObject* parent = nullptr);
    ~GameSocket() override;

    // The connection step, once per frame.
    void step(double dt);

    bool is_ws_connected() const;
    bool is_connecting() const { return _was_connecting; }
    void connect_to_server();
    void disconnect_from_server(bool allow_reconnect = false);
    // Sends at once while open; otherwise queues the command and starts a connection.
    void send_command(const QJsonObject& command);
    // Sends only while open and never queues (clock probes); false when nothing was sent.
    bool send_if_open(const QJsonObject& command);

    const QList<QJsonObject>& pending_commands() const { return _pending_commands; }
    void clear_pending_commands() { _pending_commands.clear(); }
    // Takes the queued commands that match out of the queue; gives how many went.
    qsizetype remove_pending_commands(const std::function<bool(const QJsonObject&)>& matches) {
        return _pending_commands.removeIf(matches);
    }
    // After a sign-in: reconnection is allowed again and the attempts count from zero.
    void allow_reconnection();

    int reconnect_attempt() const { return _reconnect_attempt; }
    double reconnect_timer() const { return _reconnect_timer; }
    bool is_reconnection_suppressed() const { return _manual_disconnect; }
    // Network events received and not yet handled by a step.
    int buffered_event_count() const { return static_cast<int>(_events.size()); }

signals:
    void connection_changed(bool is_connected, const QString& status_text);
    // In the frame the socket opens: before "Online" is reported, and after the queue is flushed.
    void opening();
    void opened();
    // Every frame while open, after the heartbeat and before the received messages.
    void open_frame(double dt);
    // Each received message, as UTF-8 bytes, in arrival order.
    void message_received(const QByteArray& text);

private:
    enum class EventKind { Opened, Message, Closed };
    struct Event {
        EventKind kind;
        QByteArray text;
    };
    enum class SendResult { Sent, NotOpen, TooLarge };

    void _count_down_to_reconnect(double dt);
    void _handle_close();
    void _flush_pending();
    SendResult _send_text(const QByteArray& text);
    void _retire_socket();
    double _reconnect_delay() const;

    Policy _policy;
    QPointer<QWebSocket> _ws;
    std::vector<Event> _events;
    // Moves on whenever the socket is replaced or closed, so a step can tell that a listener did so.
    quint64 _generation = 0;
    bool _is_connected = false;
    bool _was_connecting = false;
    bool _manual_disconnect = false;
    QList<QJsonObject> _pending_commands;
    double _heartbeat_timer = 0.0;
    double _reconnect_timer = 0.0;
    int _reconnect_attempt = 0;
};
