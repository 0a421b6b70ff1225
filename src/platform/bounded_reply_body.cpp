/*
 * Gathers a reply's bytes as they arrive and gives up once either the declared size or the
 * received count passes the limit. Both checks share _exceeded, which stays set, so nothing is
 * read or handed out afterwards.
 */
#include "platform/bounded_reply_body.h"

#include <QNetworkReply>
#include <QNetworkRequest>

BoundedReplyBody* BoundedReplyBody::watch(QNetworkReply* reply, qint64 limit_bytes) {
    return reply ? new BoundedReplyBody(reply, limit_bytes) : nullptr;
}

BoundedReplyBody::BoundedReplyBody(QNetworkReply* reply, qint64 limit_bytes)
    : QObject(reply), _reply(reply), _limit(limit_bytes) {
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReplyBody::_check_declared_size);
    connect(reply, &QIODevice::readyRead, this, &BoundedReplyBody::_read_available);
}

void BoundedReplyBody::_check_declared_size() {
    bool ok = false;
    const qint64 declared = _reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (ok && declared > _limit) {
        // Set before abort(), which can emit signals at once; a read triggered by them then
        // returns early.
        _exceeded = true;
        _body.clear();
        _reply->abort();
    }
}

void BoundedReplyBody::_read_available() {
    if (_exceeded || !_reply->isOpen()) {
        return;
    }
    // Asks for one byte past the limit, so a body of exactly the limit passes and one more byte
    // proves the excess. With a limit of 10 and 8 bytes held, at most 3 are read.
    _body += _reply->read(_limit + 1 - _body.size());
    if (_body.size() > _limit) {
        _exceeded = true;
        _body.clear();
        _reply->abort();
    }
}

QByteArray BoundedReplyBody::take() {
    _read_available();
    return _exceeded ? QByteArray() : std::exchange(_body, QByteArray());
}
