#pragma once
// The packets the server sends over the socket: each message is parsed, checked against the ten
// known types and handed on as its notification, after the match state it carries (the room code
// and the newest snapshot) is taken, so listeners read the new state. Anything else is ignored.
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class PacketDispatcher : public QObject {
    Q_OBJECT
public:
    static const QStringList PACKET_TYPES;
    static inline const QString UNKNOWN_SERVER_ERROR = QStringLiteral("Erro desconhecido do servidor");
    static inline const QString DEFAULT_SEARCH_MESSAGE = QStringLiteral("Buscando oponente...");

    // What the session does at a packet before its listeners hear it.
    struct Hooks {
        std::function<void(const QJsonObject& snapshot)> snapshot_taken; // story rewards
        std::function<void(const QJsonObject& pong)> clock_pong;         // the clock estimate
        std::function<void()> update_required;                           // the updater's check
    };

    explicit PacketDispatcher(Hooks hooks, QObject* parent = nullptr);

    // One received message, in arrival order.
    void handle(const QByteArray& text);
    void dispatch(const QString& type, const QJsonObject& packet);

    QString room_code() const { return _room_code; }
    QJsonObject state() const { return _state; }
    // Leaving a match: no room, no snapshot.
    void clear_match();

signals:
    void room_created(const QString& room_code, const QString& message);
    void match_started(const QJsonObject& state);
    void state_updated(const QJsonObject& state);
    void valid_targets_received(const QString& context_key, const QStringList& target_uids);
    void valid_attack_targets_received(const QString& context_key, const QStringList& target_uids);
    void server_error(const QString& message);
    void matchmaking_searching(int queue_size, const QString& message);
    void matchmaking_cancelled();
    void clock_pong_received(const QJsonObject& pkt);

private:
    Hooks _hooks;
    QString _room_code;
    QJsonObject _state;
};
