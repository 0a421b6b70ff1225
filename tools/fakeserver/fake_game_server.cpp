/*
 * Serves WebSocket and HTTP traffic through one QHttpServer and answers both from tables that
 * callers fill. An accepted socket gets an id that ties together its record, its peer entry and
 * its frames. A frame is recorded, signalled, then answered by the script of its action or by the
 * built-in clock reply. HTTP requests arrive through the missing handler and get a canned reply,
 * the general handler's answer or a 404. Delayed clock replies wait in a queue that the frame
 * clock's callback empties.
 */
#include "fakeserver/fake_game_server.h"

#include "platform/json.h"
#include "platform/time/frame_clock.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSslServer>
#include <QTcpServer>
#include <QUrl>
#include <algorithm>

namespace {
QByteArray method_name(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "UNKNOWN";
    }
}

// Monotonic time, used for arrival stamps and due times; the clock reply alone reads Unix time.
qint64 now_ms() {
    return FrameClock::instance().monotonic_ms();
}
} // namespace

QJsonObject FakeGameServer::Frame::json() const {
    // Text that is not a JSON object gives an empty object, so its action is empty too.
    return Json::parse_object(text).value_or(QJsonObject());
}

QString FakeGameServer::Frame::action() const {
    return Json::get_string(json(), u"action");
}

QByteArray FakeGameServer::HttpRequest::header(const QByteArray& name) const {
    // The first header of that name wins, and a missing one looks the same as an empty one.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

FakeGameServer::FakeGameServer(QObject* parent) : QObject(parent) {
    // Canned replies are looked up when a request arrives rather than registered as routes, so
    // they can be added or replaced while the server is listening.
    _http.setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        _on_http(request, std::move(responder));
    });
    // The upgrade to a WebSocket is taken only for a path that has a route; the route itself
    // answers nothing, as the socket then belongs to the WebSocket side.
    _http.route(QStringLiteral("/ws"), [](const QHttpServerRequest&, QHttpServerResponder&&) {});
    connect(&_http, &QHttpServer::newWebSocketConnection, this, &FakeGameServer::_accept_web_sockets);
    // Delayed answers leave on the frame clock, so a test decides their timing exactly.
    FrameClock::instance().add_frame_callback(this, [this](double) { _send_due(now_ms()); });
}

FakeGameServer::~FakeGameServer() {
    for (Peer& peer : _peers) {
        // Disconnecting first keeps abort() from reaching _on_closed(), which would erase from
        // _peers while this loop walks it.
        peer.socket->disconnect(this);
        peer.socket->abort();
    }
}

bool FakeGameServer::start(quint16 port, const QHostAddress& address) {
    _port = port;
    _address = address;
    return _listen();
}

// Builds a new TCP server each time, which is how a changed TLS setting takes effect on the next
// start or resume.
bool FakeGameServer::_listen() {
    QTcpServer* tcp = nullptr;
    if (_tls) {
        auto* ssl = new QSslServer(this);
        ssl->setSslConfiguration(*_tls);
        tcp = ssl;
    } else {
        tcp = new QTcpServer(this);
    }
    if (!tcp->listen(_address, _port)) {
        delete tcp;
        return false;
    }
    // Replaces a requested 0 with the port actually given: if start(0) gets 50123, a later resume
    // asks for 50123 again and clients can reconnect to the same address.
    _port = tcp->serverPort();
    _http.bind(tcp);
    _tcp = tcp;
    return true;
}

void FakeGameServer::stop_listening(bool close_connections) {
    if (_tcp) {
        _tcp->close();
    }
    if (close_connections) {
        close_all_connections();
    }
}

bool FakeGameServer::resume_listening() {
    if (is_listening()) {
        return true;
    }
    // Port 0 means no start has settled on a port yet, so there is nothing to resume.
    return _port != 0 && _listen();
}

bool FakeGameServer::is_listening() const {
    return _tcp && _tcp->isListening();
}

void FakeGameServer::_accept_web_sockets() {
    // Takes every waiting socket, since several may be pending when the signal is handled.
    while (_http.hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = _http.nextPendingWebSocketConnection();
        if (!socket) {
            continue;
        }
        // Ids start at 1 and are not reused, which leaves 0 free for last_connection() to mean
        // none.
        const int id = _next_id++;
        Connection record;
        record.id = id;
        const QUrl url = socket->requestUrl();
        record.path = url.path();
        record.query = url.query(QUrl::FullyEncoded);
        record.opened_ms = now_ms();
        _connections.append(record);

        QWebSocket* raw = socket.get();
        // A message may span several frames, so both sizes are limited; 0 or less keeps Qt's own
        // limits.
        if (_max_message_bytes > 0) {
            raw->setMaxAllowedIncomingMessageSize(quint64(_max_message_bytes));
            raw->setMaxAllowedIncomingFrameSize(quint64(_max_message_bytes));
        }
        connect(raw, &QWebSocket::textMessageReceived, this,
                [this, id](const QString& text) { _on_frame(id, text.toUtf8()); });
        connect(raw, &QWebSocket::binaryMessageReceived, this,
                [this, id](const QByteArray& bytes) { _on_frame(id, bytes); });
        connect(raw, &QWebSocket::disconnected, this, [this, id] { _on_closed(id); });
        // The peer is stored before the signal goes out, so a slot can already push to the new
        // connection.
        _peers.push_back({id, std::move(socket)});
        emit connection_opened(id);
    }
}

void FakeGameServer::_on_frame(int connection, const QByteArray& text) {
    Frame frame{connection, text, now_ms()};
    if (_recording) {
        _frames.append(frame);
    }
    emit frame_received(connection, text);
    // Silence comes after recording and signalling, so tests still see what the client sent.
    if (_silent) {
        return;
    }
    const QJsonObject command = frame.json();
    const QString action = Json::get_string(command, u"action");
    // Scripts are tried before the clock reply, so one registered for CLOCK_PING replaces it, even
    // when it returns no texts.
    if (const auto script = _scripts.constFind(action); script != _scripts.constEnd()) {
        for (const QByteArray& reply : (*script)(command, connection)) {
            push(connection, reply);
        }
        return;
    }
    if (action == QLatin1String("CLOCK_PING") && _clock_reply_enabled) {
        // The server time is fixed here, not at sending. With an offset of 500 and a delay of 200,
        // a probe arriving at Unix time 10000 and frame time 3000 carries 10500 and leaves on the
        // first frame at 3200 or later.
        QJsonObject pong{
            {QStringLiteral("type"), QStringLiteral("CLOCK_PONG")},
            {QStringLiteral("client_send_ms"), command.value(u"client_send_ms")},
            {QStringLiteral("server_utc_ms"), FrameClock::instance().unix_time_ms() + _clock_offset_ms},
        };
        if (_clock_delay_ms > 0) {
            _delayed.push_back({frame.arrival_ms + _clock_delay_ms, connection, Json::compact(pong)});
        } else {
            push(connection, pong);
        }
    }
}

void FakeGameServer::_send_due(qint64 now) {
    // Due entries are moved out before any is sent, so whatever a push sets off cannot disturb the
    // walk over _delayed. They leave in queueing order, not by due time: entries due at 300 and
    // then 250 are sent in that order on a frame at 310.
    std::vector<Delayed> due;
    for (auto it = _delayed.begin(); it != _delayed.end();) {
        if (it->due_ms <= now) {
            due.push_back(std::move(*it));
            it = _delayed.erase(it);
        } else {
            ++it;
        }
    }
    for (const Delayed& entry : due) {
        push(entry.connection, entry.text);
    }
}

void FakeGameServer::_on_closed(int connection) {
    if (Connection* record = _record_of(connection)) {
        record->is_open = false;
        record->closed_ms = now_ms();
        // The close code has to be read while the peer entry still holds the socket.
        if (QWebSocket* socket = _socket_of(connection)) {
            record->close_code = socket->closeCode();
        }
    }
    // Without recording, the record is already gone when connection_closed is emitted, so
    // connection() returns null for that id in its slots.
    if (!_recording) {
        _connections.removeIf([connection](const Connection& c) { return c.id == connection; });
    }
    // The socket is released after its own signal has returned.
    auto peer = std::find_if(_peers.begin(), _peers.end(),
                             [connection](const Peer& p) { return p.id == connection; });
    if (peer != _peers.end()) {
        peer->socket.release()->deleteLater();
        _peers.erase(peer);
    }
    emit connection_closed(connection);
}

void FakeGameServer::push(int connection, const QByteArray& text) {
    // An id that is unknown or already closed is ignored, so a delayed reply may outlive its
    // connection.
    if (QWebSocket* socket = _socket_of(connection)) {
        socket->sendTextMessage(QString::fromUtf8(text));
    }
}

void FakeGameServer::push(int connection, const QJsonObject& packet) {
    push(connection, Json::compact(packet));
}

void FakeGameServer::push_to_all(const QByteArray& text) {
    for (const Peer& peer : _peers) {
        peer.socket->sendTextMessage(QString::fromUtf8(text));
    }
}

void FakeGameServer::close_connection(int connection, QWebSocketProtocol::CloseCode code) {
    if (QWebSocket* socket = _socket_of(connection)) {
        socket->close(code);
    }
}

void FakeGameServer::close_all_connections(QWebSocketProtocol::CloseCode code) {
    for (const Peer& peer : _peers) {
        peer.socket->close(code);
    }
}

void FakeGameServer::on_command(const QString& action, CommandScript script) {
    _scripts.insert(action, std::move(script));
}

// Applies to probes that arrive later; replies already queued keep their text and due time.
void FakeGameServer::set_clock_reply(qint64 server_offset_ms, qint64 delay_ms) {
    _clock_offset_ms = server_offset_ms;
    _clock_delay_ms = delay_ms;
}

void FakeGameServer::on_http(const QByteArray& method, const QString& path, HttpReply reply) {
    // The upper-case method matches what method_name() returns, and the path is the decoded one
    // without its query: a reply set for "get" and "/a" answers GET /a?x=1. Setting the same pair
    // again replaces the reply.
    _http_replies.insert({method.toUpper(), path}, std::move(reply));
}

void FakeGameServer::_on_http(const QHttpServerRequest& request, QHttpServerResponder&& responder) {
    HttpRequest record;
    record.method = method_name(request.method());
    record.path = request.url().path();
    record.query = request.url().query(QUrl::FullyEncoded);
    record.raw_path = request.url().path(QUrl::FullyEncoded);
    record.headers = request.headers();
    record.body = request.body();
    record.arrival_ms = now_ms();
    if (_recording) {
        _http_requests.append(record);
        // Emitted before the reply is looked up, so a directly connected slot can still set the
        // answer to this very request. The index is its place in http_requests().
        emit http_request_received(int(_http_requests.size()) - 1);
    }

    const auto reply = _http_replies.constFind({record.method, record.path});
    if (_silent || (reply != _http_replies.constEnd() && reply->silent)) {
        // Holding the responder keeps the request open without an answer. Held ones stay until
        // this object is destroyed, even if silence is turned off.
        _held_responders.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
        return;
    }
    // A canned reply takes precedence over the handler, which sees just the requests without one.
    if (reply == _http_replies.constEnd() && _http_handler) {
        const HttpReply answer = _http_handler(record);
        responder.write(answer.body, answer.content_type,
                        static_cast<QHttpServerResponder::StatusCode>(answer.status));
        return;
    }
    if (reply == _http_replies.constEnd()) {
        responder.write(QByteArrayLiteral("{\"error\":\"not found\"}"), QByteArrayLiteral("application/json"),
                        QHttpServerResponder::StatusCode::NotFound);
        return;
    }
    responder.write(reply->body, reply->content_type,
                    static_cast<QHttpServerResponder::StatusCode>(reply->status));
}

QWebSocket* FakeGameServer::_socket_of(int connection) const {
    for (const Peer& peer : _peers) {
        if (peer.id == connection) {
            return peer.socket.get();
        }
    }
    return nullptr;
}

// The pointer goes into _connections, so use it before that list is changed.
FakeGameServer::Connection* FakeGameServer::_record_of(int connection) {
    for (Connection& record : _connections) {
        if (record.id == connection) {
            return &record;
        }
    }
    return nullptr;
}

const FakeGameServer::Connection* FakeGameServer::connection(int id) const {
    for (const Connection& record : _connections) {
        if (record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

int FakeGameServer::open_connection_count() const {
    // Closed connections keep their records while recording is on, hence the count by flag rather
    // than by list size.
    return int(std::count_if(_connections.begin(), _connections.end(),
                             [](const Connection& c) { return c.is_open; }));
}

QList<FakeGameServer::Frame> FakeGameServer::frames_of(int connection) const {
    QList<Frame> out;
    for (const Frame& frame : _frames) {
        if (frame.connection == connection) {
            out.append(frame);
        }
    }
    return out;
}

// Connection records, queued clock replies and held requests stay, so ids and last_connection()
// remain valid across a clear.
void FakeGameServer::clear_records() {
    _frames.clear();
    _http_requests.clear();
}
