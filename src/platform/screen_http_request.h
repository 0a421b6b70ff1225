#pragma once
// One HTTP request of a screen: owned by the screen (destroyed with it, and then its callback never
// runs), sent to the game server with the session's header lines, and answered within a time limit
// counted on the frame clock. A redirect is reported as its own status, so headers such as the
// bearer token never follow it to another address. A body over 4 MiB counts as no answer.
#include "platform/time/frame_clock.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class BoundedReplyBody;
class QNetworkRequest;

class ScreenHttpRequest : public QObject {
    Q_OBJECT
public:
    struct Reply {
        // The HTTP status; 0 when no answer came (no connection, or the time limit passed).
        int status = 0;
        QByteArray body;
    };
    using Callback = std::function<void(const Reply& reply)>;

    // Starts the request as a child of owner; null when it cannot be started (no owner, or an
    // address that is not http or https with a host). header_lines are "Name: value" texts. The
    // callback runs once on the main loop, after which the request deletes itself.
    static ScreenHttpRequest* send(QObject* owner, const QByteArray& method, const QString& url,
                                   const QStringList& header_lines, const QByteArray& body,
                                   double timeout_seconds, Callback on_done);
    ~ScreenHttpRequest() override;

    // "Name: value" lines as raw headers of a request; a line without a name is left out.
    static void set_header_lines(QNetworkRequest& request, const QStringList& header_lines);

    bool is_pending() const { return _reply != nullptr; }
    // Drops the request without calling back.
    void cancel();

private:
    ScreenHttpRequest(QObject* owner, Callback on_done);
    void _finish();

    QPointer<QNetworkReply> _reply;
    QPointer<BoundedReplyBody> _body;
    Callback _on_done;
    FrameClock::TimerId _timeout = 0;
};
