// The client's own session and socket against the development server: the token in the address,
// the clock probe and the match traffic, as the client takes them in.
#include "core/game_session.h"
#include "core/session_test_env.h"
#include "dev_server_harness.h"
#include "platform/json.h"
#include "support/network_pump.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using vd::test::pump_until;

class TestDevServerWithClient : public QObject {
    Q_OBJECT

    // Lets the session's per-frame work run while the network delivers.
    static bool run_until(const std::function<bool()>& condition) {
        return pump_until([&] {
            FrameClock::instance().advance(1.0 / 60.0);
            return condition();
        });
    }

private slots:
    void a_signed_in_client_plays_a_scripted_match_to_its_end() {
        SessionTestEnv env(false);
        DevServerHarness harness;
        QVERIFY(harness.start());
        const auto registered =
            harness.post("/api/auth/register",
                         {{"username", "ana"}, {"email", "ana@example.com"}, {"password", "segredo1"}});
        const QString token = Json::get_string(registered.object(), u"token");
        QVERIFY(!token.isEmpty());

        env.point_at(harness.server().port());
        GameSession session;
        session.set_authenticated_session(token, Json::get_object(registered.object(), u"user"), false);
        QVERIFY(session.is_logged_in());
        QList<QJsonObject> received; // what the client's socket takes in, in order
        connect(&session.socket(), &GameSocket::message_received, this, [&](const QByteArray& text) {
            received.append(Json::parse_object(text).value_or(QJsonObject()));
        });
        QSignalSpy pongs(&session, &GameSession::clock_pong_received);
        auto last_of = [&](const QString& type) {
            for (qsizetype i = received.size() - 1; i >= 0; --i) {
                if (Json::get_string(received[i], u"type") == type) {
                    return received[i];
                }
            }
            return QJsonObject();
        };
        auto count_of = [&](const QString& type) {
            return std::count_if(received.begin(), received.end(),
                                 [&](const QJsonObject& p) { return Json::get_string(p, u"type") == type; });
        };

        // The token the client puts in the address is accepted, and its clock probe answered.
        session.send_command(match_command("CREATE_PVE", token));
        QVERIFY(run_until([&] { return count_of("MATCH_STARTED") == 1; }));
        QVERIFY(run_until([&] { return pongs.count() >= 1; }));
        QVERIFY(session.is_ws_connected());
        QCOMPARE(Json::get_array(Json::get_object(last_of("MATCH_STARTED"), u"state"), u"players").size(), 2);

        bool over = false;
        for (int i = 0; i < 30 && !over; ++i) {
            const auto before = count_of("STATE_UPDATE");
            session.send_command({{"action", "END_TURN"}});
            QVERIFY(run_until([&] { return count_of("STATE_UPDATE") > before; }));
            over = Json::get_bool(Json::get_object(last_of("STATE_UPDATE"), u"state"), u"is_game_over");
        }
        QVERIFY(over);
        QCOMPARE(count_of("ERROR"), 0);
        QVERIFY(session.is_ws_connected());
    }
};

VD_TEST(TestDevServerWithClient)
#include "test_dev_server_with_client.moc"
