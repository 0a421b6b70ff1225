#pragma once
// A development server on loopback over a temporary data folder, with a small HTTP client and
// WebSocket clients for driving it the way the game client does.
#include "devserver/dev_server.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QWebSocket>
#include <functional>
#include <memory>

class DevServerHarness {
public:
    struct Reply {
        int status = 0;
        QByteArray body;
        QJsonObject object() const;
        QJsonArray array() const;
        QString error() const;
    };

    DevServerHarness();
    ~DevServerHarness();

    // Starts (or, after a first start, restarts) a server over the same data folder, with the
    // shipped match scripts unless a folder is given, and one forced script when named.
    bool start(const QString& offer_pack = {}, const QString& matches_dir = {}, const QString& match = {});
    // The campaign record file new accounts start with, from the next start on.
    QString seed_progress;
    DevServer& server() { return *_server; }
    QString data_dir() const { return _data.path(); }
    QString base() const;

    Reply http(const QByteArray& method, const QString& path, const QByteArray& body = {},
               const QString& token = {});
    Reply post(const QString& path, const QJsonObject& body, const QString& token = {});
    // Registers name (e-mail name@example.com, password "segredo1") and returns the token.
    QString register_user(const QString& name);

private:
    QTemporaryDir _data;
    std::unique_ptr<DevServer> _server;
    QNetworkAccessManager _http;
};

// One game client's socket: sends commands and keeps every packet received.
class SocketClient {
public:
    explicit SocketClient(quint16 port, const QString& token = {});
    ~SocketClient();
    bool is_open() const { return _socket->state() == QAbstractSocket::ConnectedState; }
    bool wait_open();
    bool wait_closed();
    void send(const QJsonObject& command);
    // The next packet of this type not taken yet; empty after the wait.
    QJsonObject take(const QString& type, int timeout_ms = 5000);
    int count(const QString& type) const;
    QList<QJsonObject> packets;

private:
    std::unique_ptr<QWebSocket> _socket;
    int _taken = 0;
};

// Runs the client's frames about as fast as real time while the network delivers, so the screens'
// time limits mean what they mean in a run; true once the condition holds after a frame.
bool run_frames_until(const std::function<bool()>& condition, int timeout_ms = 10000);

// A match-start command with a valid 30-card deck.
QJsonObject match_command(const QString& action, const QString& token, const QJsonObject& extra = {});
