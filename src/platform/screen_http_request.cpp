/*
 * Sends one HTTP request and turns its outcome into a status and a body. send() checks the
 * address, then starts the transfer and a frame-clock timer; the end of the reply, also when the
 * timer aborts it, leads to _finish(), which calls back. _reply marks a request still open:
 * _finish() and cancel() clear it before they go on, so a later end finds nothing to report.
 */
#include "platform/screen_http_request.h"

#include "platform/bounded_reply_body.h"
#include "platform/network_access.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {
// Errors below 200 and the protocol failures are transfers that broke; the others carry a status.
bool transfer_failed(const QNetworkReply* reply) {
    // Qt reports an abort as error 5, so a timeout counts as broken, while a 404 is error 203 and
    // keeps its status and body.
    const int error = reply->error();
    return (error > 0 && error < 200) || error == QNetworkReply::ProtocolUnknownError ||
           error == QNetworkReply::ProtocolFailure;
}
} // namespace

ScreenHttpRequest::ScreenHttpRequest(QObject* owner, Callback on_done)
    : QObject(owner), _on_done(std::move(on_done)) {}

ScreenHttpRequest::~ScreenHttpRequest() {
    cancel();
}

ScreenHttpRequest* ScreenHttpRequest::send(QObject* owner, const QByteArray& method, const QString& url,
                                           const QStringList& header_lines, const QByteArray& body,
                                           double timeout_seconds, Callback on_done) {
    const QUrl address(url);
    const QString scheme = address.scheme();
    // Refused before anything is created; on_done is then dropped without being called.
    if (!owner || !address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return nullptr;
    }
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    set_header_lines(request, header_lines);
    auto* self = new ScreenHttpRequest(owner, std::move(on_done));
    QNetworkReply* reply = NetworkAccess::manager()->sendCustomRequest(request, method, body);
    if (!reply) {
        delete self;
        return nullptr;
    }
    self->_reply = reply;
    self->_body = BoundedReplyBody::watch(reply);
    connect(reply, &QNetworkReply::finished, self, &ScreenHttpRequest::_finish);
    self->_timeout = FrameClock::instance().start_timer(timeout_seconds, self, [self] {
        if (self->_reply) {
            self->_reply->abort(); // reported as no answer
        }
        if (self->_reply) {
            self->_finish(); // a reply that had ended without telling still answers once
        }
    });
    return self;
}

void ScreenHttpRequest::set_header_lines(QNetworkRequest& request, const QStringList& header_lines) {
    for (const QString& line : header_lines) {
        // Split at the first colon only, so "X-Time: 10:30" gives the value 10:30. A name given
        // twice keeps its last value.
        const qsizetype colon = line.indexOf(u':');
        if (colon <= 0) {
            continue;
        }
        request.setRawHeader(line.left(colon).trimmed().toUtf8(), line.mid(colon + 1).trimmed().toUtf8());
    }
}

void ScreenHttpRequest::cancel() {
    FrameClock::instance().cancel_timer(_timeout);
    if (QNetworkReply* reply = _reply) {
        // Cleared and disconnected before the abort, because abort() emits finished and a
        // cancelled request must not report anything.
        _reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater(); // the shared manager would otherwise keep it
    }
    _on_done = nullptr;
}

void ScreenHttpRequest::_finish() {
    QNetworkReply* reply = _reply;
    if (!reply) {
        return;
    }
    _reply = nullptr;
    FrameClock::instance().cancel_timer(_timeout);
    Reply answer;
    const QByteArray body = _body ? _body->take() : QByteArray();
    // A body over the limit was cut off: no answer, like a broken transfer.
    if (!transfer_failed(reply) && _body && !_body->exceeded()) {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = body;
    }
    // Deferred, since this may be running inside the reply's own finished signal.
    reply->deleteLater();
    // Moved to a local, so the function outlives this object when the callback destroys the owner.
    Callback on_done = std::move(_on_done);
    _on_done = nullptr;
    deleteLater();
    // Last: the callback may destroy the owner, and this request with it.
    if (on_done) {
        on_done(answer);
    }
}
