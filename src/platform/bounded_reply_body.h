#pragma once
// The body of a network reply read as it arrives, up to a limit. A reply that declares or sends more
// is aborted and counts as no answer, so a server can never make the client hold an unbounded body
// in memory.
#include <QByteArray>
#include <QObject>

class QNetworkReply;

class BoundedReplyBody : public QObject {
    Q_OBJECT
public:
    // What the client reads into memory from any one HTTP answer.
    static constexpr qint64 DEFAULT_LIMIT_BYTES = 4 * 1024 * 1024;

    // Watches the reply from now on; a child of the reply, so it goes with it.
    static BoundedReplyBody* watch(QNetworkReply* reply, qint64 limit_bytes = DEFAULT_LIMIT_BYTES);

    bool exceeded() const { return _exceeded; }
    // The whole body once the reply has finished (the rest is read now); empty when it exceeded.
    QByteArray take();

private:
    BoundedReplyBody(QNetworkReply* reply, qint64 limit_bytes);
    void _read_available();
    void _check_declared_size();

    QNetworkReply* _reply;
    qint64 _limit;
    QByteArray _body;
    bool _exceeded = false;
};
