/*
 * Sends one GET for the progress record and turns a good answer into a single signal. A non-null
 * _reply marks the fetch under way: start sets it, and the finished handler or abandon clears it.
 * A network error, another status, an oversized body or a body that is no JSON object ends without
 * a signal, so callers see a failure only as is_pending turning false.
 */
#include "core/campaign_progress_fetch.h"

#include "platform/bounded_reply_body.h"
#include "platform/json.h"
#include "platform/network_access.h"
#include "platform/screen_http_request.h"
#include "platform/time/frame_clock.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

CampaignProgressFetch::CampaignProgressFetch(QObject* parent) : QObject(parent) {}

CampaignProgressFetch::~CampaignProgressFetch() {
    abandon();
}

bool CampaignProgressFetch::start(const QString& base_url, const QStringList& header_lines,
                                  const QString& user_id) {
    if (_reply) {
        return false;
    }
    const QUrl url(base_url + PATH);
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    QNetworkRequest request(url);
    ScreenHttpRequest::set_header_lines(request, header_lines);
    // A redirect is not the record, and the bearer token stays with the game server.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = NetworkAccess::manager()->get(request);
    _reply = reply;
    BoundedReplyBody* body = BoundedReplyBody::watch(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply, body, user_id] {
        // Freed before the signal goes out, so a receiver of record_arrived can call start again
        // at once.
        if (_reply == reply) {
            _reply = nullptr;
        }
        reply->deleteLater();
        const QByteArray bytes = body->take();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status != 200 || body->exceeded()) {
            return;
        }
        if (const std::optional<QJsonObject> record = Json::parse_object(bytes)) {
            emit record_arrived(*record, user_id);
        }
    });
    // Aborting finishes the reply with an error, so a timeout also ends in the handler above.
    FrameClock::instance().start_timer(TIMEOUT_SEC, reply, [reply] { reply->abort(); });
    return true;
}

void CampaignProgressFetch::abandon() {
    QNetworkReply* reply = _reply.data();
    _reply = nullptr;
    if (!reply) {
        return;
    }
    // Disconnected first, because abort emits finished and would run the handler.
    QObject::disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}
