/*
 * Buffers the signals of one QWebSocket as events and acts on them once per frame in step(), which
 * settles opening, heartbeat, message delivery, closing and the wait before the next attempt. Two
 * flags hold the state: _was_connecting while an attempt runs and _is_connected once step() has
 * handled its opening; with neither set, step() only counts down to a reconnection. Listeners may
 * close or replace the connection from inside a signal, so step() compares _generation after
 * signalling and stops when it has moved. Commands issued while closed wait in _pending_commands
 * until the next opening flushes them.
 */
#include "core/game_socket.h"

#include "platform/json.h"

#include <QNetworkRequest>
#include <QUrl>
#include <QWebSocket>
#include <algorithm>
#include <memory>

#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#include <QSslSocket>
#endif

GameSocket::GameSocket(Policy policy, QObject* parent) : QObject(parent), _policy(std::move(policy)) {}

// The handlers capture this object, so they are cut off before its members go. The socket is a
// child and is deleted by QObject.
GameSocket::~GameSocket() {
    if (_ws) {
        QObject::disconnect(_ws, nullptr, this, nullptr);
    }
}

// Both checks are needed: the flag lags behind the socket until step() handles the opening, and
// the socket's state already shows a drop whose Closed event is still buffered.
bool GameSocket::is_ws_connected() const {
    return _is_connected && _ws && _ws->state() == QAbstractSocket::ConnectedState;
}

// Attempts 0, 1 and 2 wait 1.5, 3.0 and 5.0 seconds; the clamp keeps a larger count at 5.0.
double GameSocket::_reconnect_delay() const {
    const auto index =
        static_cast<size_t>(std::clamp(_reconnect_attempt, 0, int(RECONNECT_DELAYS.size()) - 1));
    return RECONNECT_DELAYS[index];
}

void GameSocket::allow_reconnection() {
    _manual_disconnect = false;
    _reconnect_attempt = 0;
}

void GameSocket::step(double dt) {
    if (!_is_connected && !_was_connecting) {
        _count_down_to_reconnect(dt);
        return;
    }

    std::vector<Event> events;
    // Swapping empties the shared buffer first, so events that arrive during the handling wait for
    // the next step, and a listener that retires the socket can clear _events without disturbing
    // the loops below.
    events.swap(_events);
    bool did_open = false;
    bool did_close = false;
    for (const Event& event : events) {
        did_open = did_open || event.kind == EventKind::Opened;
        did_close = did_close || event.kind == EventKind::Closed;
    }
    // Frame time is added up only while the attempt has no outcome; reaching the limit is treated
    // like a close, so a hanging attempt leads to the usual reconnection.
    if (_was_connecting && !did_open && !did_close) {
        _connect_timer += dt;
        did_close = _connect_timer >= CONNECT_TIMEOUT_SEC;
    }
    const quint64 generation = _generation;

    // An opening and a close buffered in the same frame are both played out: the opening is
    // reported, messages are handed on, and the close follows at the end.
    if (did_open && !_is_connected) {
        _is_connected = true;
        _was_connecting = false;
        _heartbeat_timer = 0.0;
        emit opening();
        _reconnect_attempt = 0;
        _reconnect_timer = 0.0;
        // Listeners of "Online" go first, so what they send leaves ahead of the queue.
        emit connection_changed(true, STATUS_ONLINE);
        if (generation != _generation) {
            return;
        }
        _flush_pending();
        emit opened();
        if (generation != _generation) {
            return;
        }
    }

    if (_is_connected) {
        // With a close in this frame there is no heartbeat and no open_frame, only the delivery of
        // messages.
        if (!did_close) {
            _heartbeat_timer += dt;
            if (_heartbeat_timer >= HEARTBEAT_INTERVAL_SEC) {
                _heartbeat_timer = 0.0;
                _send_text(HEARTBEAT_TEXT);
            }
            emit open_frame(dt);
            if (generation != _generation) {
                return;
            }
        }
        // Messages that arrived before a close are still handed on; what a listener's own close
        // or reconnection leaves over belongs to a connection that is gone.
        for (const Event& event : events) {
            if (event.kind == EventKind::Message) {
                emit message_received(event.text);
                if (generation != _generation) {
                    return;
                }
            }
        }
    }

    if (did_close) {
        _handle_close();
    }
}

// While reconnection is ruled out the timer stands still instead of running down. The attempt
// count rises before connecting, so if this attempt fails the next wait is longer: after a drop
// 1.5 seconds, then 3.0, then 5.0 from there on. An opening sets it back to 0.
void GameSocket::_count_down_to_reconnect(double dt) {
    if (_manual_disconnect || !_policy.has_display() || !_policy.is_signed_in()) {
        return;
    }
    _reconnect_timer -= dt;
    if (_reconnect_timer <= 0.0) {
        _reconnect_attempt = std::min(_reconnect_attempt + 1, int(RECONNECT_DELAYS.size()) - 1);
        connect_to_server();
    }
}

void GameSocket::_handle_close() {
    if (!_is_connected && !_was_connecting) {
        return;
    }
    // State, socket and timer are settled before the signal, so a listener may call
    // connect_to_server() at once without being turned away by its guard.
    _is_connected = false;
    _was_connecting = false;
    _heartbeat_timer = 0.0;
    ++_generation;
    _retire_socket();
    if (_policy.is_signed_in() && !_manual_disconnect) {
        _reconnect_timer = _reconnect_delay();
        emit connection_changed(false, STATUS_RECONNECTING);
    } else {
        emit connection_changed(false, STATUS_OFFLINE);
    }
}

void GameSocket::connect_to_server() {
    // An attempt under way is left alone. A socket that has dropped before step() noticed does not
    // count as connected and is replaced, along with its buffered events.
    if (is_ws_connected() || _was_connecting) {
        return;
    }
    _manual_disconnect = false;
    _retire_socket();
    ++_generation;
    _is_connected = false;

    const QUrl url(_policy.address(), QUrl::StrictMode);
    const bool secure = url.scheme() == QLatin1String("wss");
    // An address needs a host and the scheme ws or wss, and wss also needs TLS support in this Qt;
    // an https address, for example, is refused.
    bool can_start =
        url.isValid() && !url.host().isEmpty() && (secure || url.scheme() == QLatin1String("ws"));
#if QT_CONFIG(ssl)
    can_start = can_start && (!secure || QSslSocket::supportsSsl());
#else
    can_start = can_start && !secure;
#endif
    if (!can_start) {
        _was_connecting = false;
        // No socket was made, so no Closed event will come; the timer is set here so that the
        // countdown can try again.
        _reconnect_timer = _reconnect_delay();
        emit connection_changed(false, STATUS_RECONNECTING);
        return;
    }

    auto* ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    ws->setMaxAllowedIncomingMessageSize(INBOUND_MESSAGE_LIMIT);
    ws->setMaxAllowedIncomingFrameSize(INBOUND_MESSAGE_LIMIT);
#if QT_CONFIG(ssl)
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    ws->setSslConfiguration(ssl);
#endif
    // One flag per attempt, shared by the connected and error handlers, tells a failed handshake
    // from an error on an open connection.
    auto upgraded = std::make_shared<bool>(false);
    connect(ws, &QWebSocket::connected, this, [this, upgraded] {
        *upgraded = true;
        _events.push_back({EventKind::Opened, {}});
    });
    connect(ws, &QWebSocket::disconnected, this, [this] { _events.push_back({EventKind::Closed, {}}); });
    // Text is turned into UTF-8 bytes so that text and binary messages take the same path.
    connect(ws, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
        _events.push_back({EventKind::Message, text.toUtf8()});
    });
    connect(ws, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& bytes) {
        _events.push_back({EventKind::Message, bytes});
    });
    connect(ws, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this, ws, upgraded](QAbstractSocket::SocketError) {
                // A failed attempt must end as a close, whether or not Qt reports one. An answer
                // other than the upgrade ends the attempt at once, even when the server keeps the
                // connection open.
                if (!*upgraded || ws->state() == QAbstractSocket::UnconnectedState) {
                    // The disconnected signal may add a second Closed for the same failure; step()
                    // folds them into one.
                    _events.push_back({EventKind::Closed, {}});
                }
            });
    _ws = ws;
    _was_connecting = true;
    _connect_timer = 0.0;
    ws->open(QNetworkRequest(url));
    emit connection_changed(false, STATUS_CONNECTING);
}

// The queue and the timer are left as they are. After an opening the timer is 0, so with
// allow_reconnect, a signed-in user and a display, the next step connects again without a wait.
void GameSocket::disconnect_from_server(bool allow_reconnect) {
    _manual_disconnect = !allow_reconnect;
    ++_generation;
    _retire_socket();
    _is_connected = false;
    _was_connecting = false;
    _heartbeat_timer = 0.0;
    emit connection_changed(false, STATUS_DISCONNECTED);
}

void GameSocket::_retire_socket() {
    _events.clear();
    QWebSocket* old = _ws.data();
    _ws = nullptr;
    if (!old) {
        return;
    }
    // Disconnecting comes before close() and abort(), since the old socket's own disconnected
    // signal would otherwise put a Closed event into the buffer of the next attempt.
    QObject::disconnect(old, nullptr, this, nullptr);
    if (old->state() == QAbstractSocket::ConnectedState) {
        // Kept until the closing handshake ends, so the server sees a normal close.
        connect(old, &QWebSocket::disconnected, old, &QObject::deleteLater);
        old->close(QWebSocketProtocol::CloseCodeNormal);
    } else {
        old->abort();
        old->deleteLater();
    }
}

void GameSocket::send_command(const QJsonObject& command) {
    if (is_ws_connected()) {
        _send_text(Json::compact(command));
        return;
    }
    // During an attempt connect_to_server() returns at once, and the command waits for that same
    // opening.
    _pending_commands.append(command);
    connect_to_server();
}

bool GameSocket::send_if_open(const QJsonObject& command) {
    return is_ws_connected() && _send_text(Json::compact(command)) == SendResult::Sent;
}

void GameSocket::_flush_pending() {
    while (!_pending_commands.isEmpty()) {
        // A socket that closed in the same frame keeps the rest for the next opening.
        if (_send_text(Json::compact(_pending_commands.first())) == SendResult::NotOpen) {
            return;
        }
        // A command is removed once sent, and also when it is too large, so that it cannot hold up
        // those behind it.
        _pending_commands.removeFirst();
    }
}

GameSocket::SendResult GameSocket::_send_text(const QByteArray& text) {
    if (!_ws || _ws->state() != QAbstractSocket::ConnectedState) {
        return SendResult::NotOpen;
    }
    // The limit counts UTF-8 bytes, not characters: 262144 bytes still go out, 262145 do not.
    if (text.size() > OUTBOUND_MESSAGE_LIMIT) {
        return SendResult::TooLarge;
    }
    _ws->sendTextMessage(QString::fromUtf8(text));
    return SendResult::Sent;
}
