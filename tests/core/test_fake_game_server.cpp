/*
 * Exercises the scripted HTTP side of FakeGameServer with real requests over the loopback address.
 * A test starts the server, scripts answers by method and path, sends requests through a
 * QNetworkAccessManager and pumps events until the replies finish. It then compares what the
 * client received with what the server recorded. Arrival times come from the shared FrameClock,
 * which is reset before each test.
 */
#include "platform/time/frame_clock.h"
#include "support/fake_game_server.h"
#include "support/network_pump.h"
#include "support/test_registry.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <memory>

using vd::test::pump_until;

class TestFakeGameServer : public QObject {
    Q_OBJECT
    std::unique_ptr<QNetworkReply> send(QNetworkAccessManager& http, const QByteArray& method,
                                        const QString& url, const QByteArray& body = {}) {
        QNetworkRequest request{QUrl(url)};
        // The recording test looks this header up again in lower case, which shows that the
        // server's header lookup ignores case.
        request.setRawHeader("Authorization", "Bearer tok");
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        // In milliseconds of real time, not FrameClock time. It is what ends a request the server
        // leaves unanswered.
        request.setTransferTimeout(300);
        // The caller owns the reply. Declare it after the access manager, so that it is destroyed
        // first: the manager deletes replies it still has as children.
        return std::unique_ptr<QNetworkReply>(http.sendCustomRequest(request, method, body));
    }

private slots:
    void init() { FrameClock::instance().reset(); }

    void http_is_recorded_and_answered_by_script() {
        FakeGameServer server;
        QVERIFY(server.start());
        server.on_http("POST", "/api/auth/login", {200, R"({"token":"t","user":{"id":"1"}})"});
        server.on_http("GET", "/health", {503, R"({"ok":false})"});
        // The last value makes the server take the request and stay silent.
        server.on_http("GET", "/api/auth/me", {200, {}, "application/json", true});
        QNetworkAccessManager http;
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        // Moves the clock off its reset value before anything is sent, so the arrival time
        // compared below is not just a zero.
        FrameClock::instance().advance(2.0);

        auto login = send(http, "POST", base + "/api/auth/login?x=1", R"({"username":"ana"})");
        auto health = send(http, "GET", base + "/health");
        auto unknown = send(http, "DELETE", base + "/api/decks/7");
        auto silent = send(http, "GET", base + "/api/auth/me");
        // Client and server share this thread's event loop, so neither side advances unless events
        // are pumped.
        QVERIFY(pump_until([&] {
            return login->isFinished() && health->isFinished() && unknown->isFinished() &&
                   silent->isFinished();
        }));
        QCOMPARE(login->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(login->readAll(), QByteArray(R"({"token":"t","user":{"id":"1"}})"));
        QCOMPARE(health->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
        // Nothing was scripted for this method and path, and 404 is the server's answer to that.
        QCOMPARE(unknown->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        QCOMPARE(silent->error(), QNetworkReply::OperationCanceledError); // our timeout, no answer

        // Unscripted and unanswered requests are recorded too, which is why all four count.
        QCOMPARE(server.http_requests().size(), 4);
        const FakeGameServer::HttpRequest* first = nullptr;
        // The four requests run at the same time and may arrive in any order, so the login is
        // found by its path and not by its position. The path is stored without "?x=1", which goes
        // to the query field.
        for (const auto& request : server.http_requests()) {
            if (request.path == "/api/auth/login") {
                first = &request;
            }
        }
        QVERIFY(first);
        QCOMPARE(first->method, QByteArray("POST"));
        QCOMPARE(first->query, QString("x=1"));
        QCOMPARE(first->header("authorization"), QByteArray("Bearer tok"));
        QCOMPARE(first->body, QByteArray(R"({"username":"ana"})"));
        QCOMPARE(first->arrival_ms, FrameClock::instance().monotonic_ms());
    }

    void restarts_on_the_same_port() {
        FakeGameServer server;
        QVERIFY(server.start());
        const quint16 port = server.port();
        // The port is read before the stop, because resuming has to bind that same number again
        // for clients that already know the address.
        server.stop_listening();
        QVERIFY(!server.is_listening());
        QVERIFY(server.resume_listening());
        QCOMPARE(server.port(), port);
        QNetworkAccessManager http;
        auto reply = send(http, "GET", QStringLiteral("http://127.0.0.1:%1/health").arg(port));
        QVERIFY(pump_until([&] { return reply->isFinished(); }));
        // A 404 is enough here: with no script for /health, it still proves that the resumed
        // server accepts and answers.
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    }
};

VD_TEST(TestFakeGameServer)
#include "test_fake_game_server.moc"
