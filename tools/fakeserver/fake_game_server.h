#pragma once
// A stand-in for the game server, for tests and for trying the client: the WebSocket at "/ws" and
// the HTTP API on one loopback port, as the real server serves both on one endpoint. It records
// every connection, frame and request with its arrival time on the frame clock, answers by script,
// and can push any text, drop connections, stop and resume listening, or stay silent.
// It depends on nothing of QtTest, so a development server can be built on it.
#include <QByteArray>
#include <QHostAddress>
#include <QHttpServer>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QWebSocket>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTcpServer;
class QHttpServerResponder;

class FakeGameServer : public QObject {
    Q_OBJECT
public:
    struct Connection {
        int id = 0;
        QString path;
        QString query; // as sent, percent-encoding kept
        qint64 opened_ms = 0;
        qint64 closed_ms = -1;
        int close_code = -1;
        bool is_open = true;
    };
    struct Frame {
        int connection = 0;
        QByteArray text;
        qint64 arrival_ms = 0;
        QJsonObject json() const;
        QString action() const;
    };
    struct HttpRequest {
        QByteArray method;
        QString path;
        QString query;
        QString raw_path; // as sent, percent-encoding kept
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        qint64 arrival_ms = 0;
        QByteArray header(const QByteArray& name) const;
    };
    struct HttpReply {
        int status = 200;
        QByteArray body;
        QByteArray content_type = QByteArrayLiteral("application/json");
        bool silent = false; // never answered: the request stays open
    };
    // Texts to send back on the same connection for one received command.
    using CommandScript = std::function<QList<QByteArray>(const QJsonObject& command, int connection)>;
    // Answers a request that no canned reply matched.
    using HttpHandler = std::function<HttpReply(const HttpRequest& request)>;

    explicit FakeGameServer(QObject* parent = nullptr);
    ~FakeGameServer() override;

    // Listens on 127.0.0.1 unless told otherwise; port 0 picks a free one. Stopping keeps the port
    // for resuming.
    bool start(quint16 port = 0, const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));
    // Serves TLS (wss and https) from the next start or resume on, with this certificate and key.
    void set_tls(const QSslConfiguration& configuration) { _tls = configuration; }
    quint16 port() const { return _port; }
    void stop_listening(bool close_connections = true);
    bool resume_listening();
    bool is_listening() const;

    void push(int connection, const QByteArray& text);
    void push(int connection, const QJsonObject& packet);
    void push_to_all(const QByteArray& text);
    void close_connection(int connection,
                          QWebSocketProtocol::CloseCode code = QWebSocketProtocol::CloseCodeGoingAway);
    void close_all_connections(QWebSocketProtocol::CloseCode code = QWebSocketProtocol::CloseCodeGoingAway);

    // Silent: nothing is answered, neither commands nor clock probes nor HTTP requests.
    void set_silent(bool silent) { _silent = silent; }
    void on_command(const QString& action, CommandScript script);
    // CLOCK_PING is answered by default with the frame clock's Unix time plus the offset, stamped
    // when the probe arrives and delivered delay_ms later (frame-clock time).
    void set_clock_reply(qint64 server_offset_ms, qint64 delay_ms);
    void set_clock_reply_enabled(bool enabled) { _clock_reply_enabled = enabled; }
    void on_http(const QByteArray& method, const QString& path, HttpReply reply);
    void set_http_handler(HttpHandler handler) { _http_handler = std::move(handler); }
    // A long-running server keeps no frames, requests or records of closed connections.
    void set_recording(bool recording) { _recording = recording; }
    // Incoming WebSocket messages above this size close the connection (from the next connection on).
    void set_max_message_bytes(qint64 bytes) { _max_message_bytes = bytes; }

    const QList<Connection>& connections() const { return _connections; }
    const Connection* connection(int id) const;
    int last_connection() const { return _connections.isEmpty() ? 0 : _connections.last().id; }
    int open_connection_count() const;
    const QList<Frame>& frames() const { return _frames; }
    QList<Frame> frames_of(int connection) const;
    const QList<HttpRequest>& http_requests() const { return _http_requests; }
    // Answers held back for their delay and not sent yet.
    int delayed_count() const { return static_cast<int>(_delayed.size()); }
    void clear_records();

signals:
    void connection_opened(int connection);
    void connection_closed(int connection);
    void frame_received(int connection, const QByteArray& text);
    void http_request_received(int index);

private:
    struct Peer {
        int id;
        std::unique_ptr<QWebSocket> socket;
    };
    struct Delayed {
        qint64 due_ms;
        int connection;
        QByteArray text;
    };

    bool _listen();
    void _accept_web_sockets();
    void _on_frame(int connection, const QByteArray& text);
    void _on_closed(int connection);
    void _send_due(qint64 now_ms);
    void _on_http(const QHttpServerRequest& request, QHttpServerResponder&& responder);
    QWebSocket* _socket_of(int connection) const;
    Connection* _record_of(int connection);

    QHttpServer _http;
    QPointer<QTcpServer> _tcp;
    std::optional<QSslConfiguration> _tls;
    QHostAddress _address{QHostAddress::LocalHost};
    quint16 _port = 0;
    bool _recording = true;
    qint64 _max_message_bytes = 0;
    HttpHandler _http_handler;
    int _next_id = 1;
    bool _silent = false;
    bool _clock_reply_enabled = true;
    qint64 _clock_offset_ms = 0;
    qint64 _clock_delay_ms = 0;
    std::vector<Peer> _peers;
    std::vector<Delayed> _delayed;
    std::vector<std::unique_ptr<QHttpServerResponder>> _held_responders;
    QMap<QString, CommandScript> _scripts;
    QMap<QPair<QByteArray, QString>, HttpReply> _http_replies;
    QList<Connection> _connections;
    QList<Frame> _frames;
    QList<HttpRequest> _http_requests;
};
