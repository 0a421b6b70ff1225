/*
 * Drives a GameSession's WebSocket against local servers and checks what it sends, which status
 * texts it reports and when it tries again. Time is moved by stepping FrameClock while Qt events
 * are pumped between steps, so waits of many seconds are measured on the frame clock. Most cases
 * launch a Rig, take its server, session and drive, and compare the statuses and frames these
 * recorded. Two cases instead build session and drive by hand to point them at a bare QTcpServer
 * that stays silent or answers with an HTTP error. The order of sends, the growing waits,
 * sign-out, token changes, packet intake, the clock estimate and TLS each have their own case.
 */
#include "core/game_session.h"
#include "platform/json.h"
#include "session_rig.h"
#include "session_test_env.h"
#include "support/fake_game_server.h"
#include "support/network_pump.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <tuple>

using vd::test::pump_for;
using vd::test::pump_until;
using vd::test::Rig;

namespace {
// These are compared word for word with the texts the session reports through connection_changed.
const QString CONNECTING = QStringLiteral("Conectando...");
const QString ONLINE = QStringLiteral("Online");
const QString RECONNECTING = QStringLiteral("Reconectando...");
const QString OFFLINE = QStringLiteral("Offline");
const QString DISCONNECTED = QStringLiteral("Desconectado");

QJsonObject user(const QString& id, const QString& name) {
    return {{"id", id}, {"username", name}};
}

// The n key is there even when it is not given, so a sent frame reads {"action":"FIRST","n":1}.
QJsonObject command(const QString& action, int n = 0) {
    return {{"action", action}, {"n", n}};
}

// An attempt can start only on a frame, so a wait may run over by up to one frame but never fall
// short. With 1.5 expected and frames of 0.05, anything from 1.5 to 1.55 passes; 1e-6 absorbs
// rounding in the summed time.
bool near_wait(double measured, double expected, double dt = 0.05) {
    return measured > expected - 1e-6 && measured < expected + dt + 1e-6;
}
} // namespace

class TestGameSessionSocket : public QObject {
    Q_OBJECT
private slots:
    void opening_sends_listener_then_queue_then_clock_probe() {
        Rig rig(false);
        QVERIFY(rig.launch());
        auto [server, session, drive] = rig.parts();
        bool sent_from_listener = false;
        // A command sent from inside the Online notification goes out before the ones already
        // queued. The flag keeps it to a single send.
        connect(&session, &GameSession::connection_changed, &session, [&](bool, const QString& text) {
            if (text == ONLINE && !sent_from_listener) {
                sent_from_listener = true;
                session.send_command(command("FROM_LISTENER"));
            }
        });

        // Signed out and headless: a command still connects on demand.
        session.send_command(command("FIRST", 1));
        // The attempt started by FIRST is still under way, so these two only join the queue and no
        // second Conectando... is reported.
        session.send_command(command("SECOND", 2));
        session.send_command(command("THIRD", 3));
        QCOMPARE(drive.texts(), QStringList{CONNECTING}); // one attempt only
        QCOMPARE(session.socket().pending_commands().size(), 3);
        QVERIFY(drive.open());
        QCOMPARE(server.connections().size(), 1);
        QCOMPARE(drive.texts(), (QStringList{CONNECTING, ONLINE}));
        // Five frames are due: one from the listener, three from the queue and the clock probe.
        QVERIFY(pump_until([&] { return server.frames().size() >= 5; }));
        const int id = server.last_connection();
        QCOMPARE(drive.actions(id), (QStringList{"FROM_LISTENER", "FIRST", "SECOND", "THIRD", "CLOCK_PING"}));
        QCOMPARE(server.frames_of(id)[1].text, QByteArray(R"({"action":"FIRST","n":1})"));
        // The probe's time cannot be known beforehand, so it is read back from the frame; the
        // comparison then fixes the key order and the compact form.
        const QByteArray ping = server.frames_of(id)[4].text;
        QCOMPARE(ping,
                 QByteArray(R"({"action":"CLOCK_PING","client_send_ms":)") +
                     QByteArray::number(server.frames_of(id)[4].json().value("client_send_ms").toInteger()) +
                     "}");
        QVERIFY(session.socket().pending_commands().isEmpty());
        // Signed out, the address carries cv alone; a token is added only for a signed-in user.
        QCOMPARE(server.connection(id)->query, QString("cv=71"));
        QCOMPARE(server.connection(id)->path, QString("/ws"));
    }

    void heartbeat_every_twenty_seconds() {
        Rig rig(false);
        QVERIFY(rig.launch());
        auto [server, session, drive] = rig.parts();
        session.connect_to_server();
        QVERIFY(drive.open(0.25));
        const int id = server.last_connection();
        // Compares the whole text, so the CLOCK_PING probes sent on the same connection are not
        // counted.
        auto pings = [&] {
            int count = 0;
            for (const auto& frame : server.frames_of(id)) {
                if (frame.text == R"({"action":"PING"})") {
                    ++count;
                }
            }
            return count;
        };
        // The opening frame counts, so with quarter-second frames the beat is due 19.75 s later.
        drive.run_for(19.5, 0.25);
        // Frames travel over a real socket, so the drive syncs with the server before each count.
        QVERIFY(drive.sync());
        QCOMPARE(pings(), 0);
        // 19.5 + 0.25 = 19.75 s, and the opening frame of 0.25 makes up the full 20.
        drive.run_for(0.25, 0.25);
        QVERIFY(drive.sync());
        QCOMPARE(pings(), 1);
        // After the first beat there is no opening frame to count, so 19.75 s is still one frame
        // short and the count stays at 1.
        drive.run_for(19.75, 0.25);
        QVERIFY(drive.sync());
        QCOMPARE(pings(), 1);
        drive.run_for(0.25, 0.25);
        QVERIFY(drive.sync());
        QCOMPARE(pings(), 2);
    }

    void reconnects_through_a_server_restart() {
        // Automatic attempts need a display as well as a signed-in user, so this rig is not
        // headless.
        Rig rig(true);
        QVERIFY(rig.launch());
        auto [server, session, drive] = rig.parts();
        session.set_authenticated_session("tok-1", user("u1", "ana"));
        QVERIFY(drive.open());
        QCOMPARE(drive.texts(), (QStringList{CONNECTING, ONLINE}));
        // The clock has to be measured here, or the later check that a new connection forgets it
        // would prove nothing.
        QVERIFY(drive.run_until([&] { return session.has_clock_sync(); }, 2.0));

        // The server goes away: a drop, then refused attempts after 1.5, 3, 5, 5 and 5 s.
        server.stop_listening();
        QVERIFY(drive.settle_events());
        // The drop is buffered as an event and reaches the session's status only in a frame.
        drive.step(0.05);
        QCOMPARE(drive.statuses.last().second, RECONNECTING);
        // The five waits add up to 19.5 s, plus a frame or so for each attempt. A sixth would
        // start only after another 5 s, so 22 s shows exactly five.
        drive.run_for(22.0);
        // Refused attempts never reach the server, so its list still holds just the first
        // connection.
        QCOMPARE(server.connections().size(), 1);
        const QList<double> waits = drive.reconnect_waits();
        QCOMPARE(waits.size(), 5);
        const QList<double> expected{1.5, 3.0, 5.0, 5.0, 5.0};
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY2(near_wait(waits[i], expected[i]), qPrintable(QString::number(waits[i])));
        }
        // Each attempt is reported, and each failure is reported in the frame after it.
        const QStringList tail = drive.texts().mid(2);
        // The first two statuses, from the opening, are cut off. What is left starts with the
        // drop, so even places are Reconectando... and odd ones Conectando...
        for (int i = 0; i < tail.size(); ++i) {
            QCOMPARE(tail[i], i % 2 == 0 ? RECONNECTING : CONNECTING);
        }

        // Back again: the next attempt opens, with the token, and the clock is measured anew.
        QVERIFY(server.resume_listening());
        // The limit of 6 s covers the longest wait of 5 s.
        QVERIFY(drive.run_until([&] { return session.is_ws_connected(); }, 6.0));
        QCOMPARE(drive.statuses.last().second, ONLINE);
        QCOMPARE(server.connections().size(), 2);
        QCOMPARE(server.connections().last().query, QString("cv=71&token=tok-1"));
        // The new connection must not carry over the estimate of the old one; it holds again once
        // a fresh answer has come.
        QVERIFY(!session.has_clock_sync());
        QVERIFY(drive.run_until([&] { return session.has_clock_sync(); }, 2.0));

        // A successful opening starts the waits over.
        const int before = int(drive.statuses.size());
        // The list is cut at its length before the drop, leaving the three statuses of this one
        // reconnect.
        drive.drop();
        QVERIFY(drive.run_until([&] { return session.is_ws_connected(); }, 3.0));
        const QList<QPair<double, QString>> latest = drive.statuses.mid(before);
        QCOMPARE(latest.size(), 3);
        QCOMPARE(latest[0].second, RECONNECTING);
        QCOMPARE(latest[1].second, CONNECTING);
        // The wait is 1.5 s again and not the 5 s reached before the restart.
        QVERIFY(near_wait(latest[1].first - latest[0].first, 1.5));

        // Sign-out: a normal close, no more attempts and nothing of the token on disk.
        const int last = server.last_connection();
        session.logout();
        QCOMPARE(drive.statuses.last().second, DISCONNECTED);
        QVERIFY(pump_until([&] { return !server.connection(last)->is_open; }));
        QCOMPARE(server.connection(last)->close_code, int(QWebSocketProtocol::CloseCodeNormal));
        // 12 s is more than twice the longest wait, so an attempt still planned would show up. The
        // three connections are the first, the one after the restart and the one after the drop.
        drive.run_for(12.0);
        QCOMPARE(server.connections().size(), 3);
        QVERIFY(!rig.env.cfg_text().contains("tok-1"));
        QVERIFY(!rig.env.remembered_token());
    }

    void refused_first_attempt_waits_one_and_a_half_seconds() {
        Rig rig(true);
        QVERIFY(rig.launch());
        rig.session->set_authenticated_session("tok", user("u1", "ana")); // remembered for the next start
        rig.server.stop_listening();
        QVERIFY(rig.launch()); // the next start connects at once for the remembered user, and is refused
        auto [server, session, drive] = rig.parts();
        // Holds before any sign-in call on the new session, so it was the launch that started this
        // attempt.
        QVERIFY(session.socket().is_connecting());
        QVERIFY(drive.settle_events());
        // The attempt made at launch has no wait before it, so the two waits belong to the second
        // and third attempts.
        QVERIFY(drive.run_until([&] { return drive.reconnect_waits().size() == 2; }, 10.0));
        QVERIFY(near_wait(drive.reconnect_waits()[0], 1.5));
        QVERIFY(near_wait(drive.reconnect_waits()[1], 3.0));
    }

    void an_unanswered_handshake_fails_after_ten_seconds() {
        // A server that takes the connection and never answers the upgrade.
        QTcpServer silent;
        // Port 0 lets the system pick a free one. The system completes the TCP connection by
        // itself, so the client gets as far as sending its upgrade and then hears nothing.
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        Rig rig(true);
        rig.env.point_at(silent.serverPort());
        // The session is built by hand after point_at, so that it connects to the silent server
        // and not to the rig's own.
        rig.session = std::make_unique<GameSession>();
        rig.drive = std::make_unique<vd::test::Drive>(*rig.session, rig.server);
        GameSession& session = *rig.session;
        vd::test::Drive& drive = *rig.drive;
        session.set_authenticated_session("tok", user("u1", "ana"));
        QCOMPARE(drive.statuses.last().second, CONNECTING);
        QVERIFY(pump_until([&] { return silent.hasPendingConnections(); }));
        const double started = FrameClock::instance().time();
        // Steps the clock by 0.05 s and lets Qt handle its events after each step, so ten seconds
        // pass without waiting that long. The 1e-9 stops rounding from adding one step too many.
        auto run_for = [](double seconds) {
            const double end = FrameClock::instance().time() + seconds;
            while (FrameClock::instance().time() < end - 1e-9) {
                FrameClock::instance().step(0.05);
                QCoreApplication::processEvents();
            }
        };
        // 9.9 s is still inside the limit; the next 0.15 s brings the total to 10.05 and past it.
        run_for(9.9);
        QVERIFY(session.socket().is_connecting());
        QCOMPARE(drive.statuses.last().second, CONNECTING);
        run_for(0.15);
        QVERIFY(!session.socket().is_connecting());
        QCOMPARE(drive.statuses.last().second, RECONNECTING);
        QVERIFY(near_wait(drive.statuses.last().first - started, GameSocket::CONNECT_TIMEOUT_SEC));
        // Then the usual waits: the next attempt 1.5 s later.
        run_for(1.6);
        // 1.6 s is the wait of 1.5 plus two frames to spare.
        QCOMPARE(drive.statuses.last().second, CONNECTING);
    }

    void an_http_error_instead_of_the_upgrade_ends_the_attempt_at_once() {
        // A server that answers the upgrade with an error page and keeps the connection open.
        QTcpServer refusing;
        QVERIFY(refusing.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&refusing, &QTcpServer::newConnection, &refusing, [&refusing] {
            QTcpSocket* peer = refusing.nextPendingConnection();
            QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer] {
                peer->readAll();
                // The length of 4 fits "busy" and the socket is left open, so the client has to
                // give up on the status it reads, not on a disconnect.
                peer->write("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4\r\n\r\nbusy");
            });
        });
        Rig rig(true);
        rig.env.point_at(refusing.serverPort());
        rig.session = std::make_unique<GameSession>();
        rig.drive = std::make_unique<vd::test::Drive>(*rig.session, rig.server);
        GameSession& session = *rig.session;
        vd::test::Drive& drive = *rig.drive;
        session.set_authenticated_session("tok", user("u1", "ana"));
        const double started = FrameClock::instance().time();
        QVERIFY(drive.settle_events());
        drive.step(0.05);
        QCOMPARE(drive.statuses.last().second, RECONNECTING);
        // Far below the ten-second handshake limit, so it was the answer that ended the attempt
        // and not the timeout.
        QVERIFY(FrameClock::instance().time() - started < 0.5);
        // The waits between attempts stay 1.5 s and then 3 s.
        QVERIFY(drive.run_until([&] { return drive.reconnect_waits().size() == 2; }, 6.0));
        // One failed attempt moves the wait up by one step only: 1.5 s, then 3 s.
        QVERIFY(near_wait(drive.reconnect_waits()[0], 1.5));
        QVERIFY(near_wait(drive.reconnect_waits()[1], 3.0));
    }

    // An automatic attempt needs both a display and a signed-in user; each row takes one of them
    // away.
    void no_automatic_attempt_data() {
        QTest::addColumn<bool>("display");
        QTest::addColumn<bool>("signed_in");
        QTest::addColumn<QString>("status");
        // The status tells the two apart: Offline when nobody is signed in, Reconectando... for a
        // signed-in user even though headless runs make no attempt.
        QTest::newRow("signed out") << true << false << OFFLINE;
        QTest::newRow("headless") << false << true << RECONNECTING;
    }
    void no_automatic_attempt() {
        QFETCH(bool, display);
        QFETCH(bool, signed_in);
        QFETCH(QString, status);
        Rig rig(display);
        QVERIFY(rig.launch());
        auto [server, session, drive] = rig.parts();
        if (signed_in) {
            session.set_authenticated_session("tok", user("u1", "ana"));
        }
        // The first connection is asked for outright, so that there is one to drop in both rows.
        session.connect_to_server();
        QVERIFY(drive.open());
        drive.drop();
        QCOMPARE(drive.statuses.last().second, status);
        // 30 s is six times the longest wait, so no attempt in that time means none is planned.
        drive.run_for(30.0);
        QCOMPARE(server.connections().size(), 1);
        QCOMPARE(drive.statuses.last().second, status);

        // A command still connects on demand and goes out once the socket opens.
        session.send_command(command("ON_DEMAND"));
        QVERIFY(drive.open());
        QVERIFY(pump_until([&] { return drive.actions(server.last_connection()).contains("ON_DEMAND"); }));
        // The command opened exactly one more connection.
        QCOMPARE(server.connections().size(), 2);
    }

    void sign_out_empties_the_queue() {
        Rig rig(false);
        // The server starts first and then stops listening, so the session is launched towards an
        // address that refuses it.
        QVERIFY(rig.server.start());
        rig.server.stop_listening();
        QVERIFY(rig.launch());
        auto [server, session, drive] = rig.parts();
        session.set_authenticated_session("tok-a", user("a", "ana"));
        session.send_command(command("FOR_ANA"));
        QVERIFY(drive.settle_events());
        drive.step(0.05); // refused: the command stays queued
        // A refused attempt must not lose the command: it waits for the next opening.
        QCOMPARE(session.socket().pending_commands().size(), 1);
        // Signing in again keeps the queue; signing out does not.
        session.set_authenticated_session("tok-a", user("a", "ana"));
        QCOMPARE(session.socket().pending_commands().size(), 1);
        session.logout();
        // Emptied at sign-out because anything left would go out on the next user's connection.
        QVERIFY(session.socket().pending_commands().isEmpty());

        QVERIFY(server.resume_listening());
        session.set_authenticated_session("tok-b", user("b", "bia"));
        session.connect_to_server();
        QVERIFY(drive.open());
        QVERIFY(drive.sync());
        // The probe alone arrives on bia's connection, which shows that FOR_ANA did not cross over
        // to another user.
        QCOMPARE(drive.actions(server.last_connection()), QStringList{"CLOCK_PING"});
        QCOMPARE(server.connections().last().query, QString("cv=71&token=tok-b"));
    }

    void token_change_reopens_with_the_new_token() {
        Rig rig(true);
        QVERIFY(rig.launch());
        auto [server, session, drive] = rig.parts();
        session.set_authenticated_session("tok-1", user("u1", "ana"));
        QVERIFY(drive.open());
        const int first = server.last_connection();

        // The same token again must leave the open connection alone; the half second that follows
        // gives a reopening time to show.
        session.set_authenticated_session("tok-1", user("u1", "ana"));
        drive.run_for(0.5);
        QCOMPARE(server.connections().size(), 1);
        QVERIFY(session.is_ws_connected());
        QCOMPARE(drive.texts(), (QStringList{CONNECTING, ONLINE}));

        // Characters that mean something in a query, or are not ASCII, must be percent-encoded: +
        // becomes %2B, / %2F, = %3D, the space %20, and ç its two UTF-8 bytes %C3%A7.
        const QString token = QString::fromUtf8("a+b/c=d eç");
        session.set_authenticated_session(token, user("u2", "bia"));
        // No frame has been stepped since the call, so the old connection is given up and the new
        // attempt begun within the sign-in itself.
        QCOMPARE(drive.texts(), (QStringList{CONNECTING, ONLINE, DISCONNECTED, CONNECTING}));
        QVERIFY(drive.open());
        QCOMPARE(drive.statuses.last().second, ONLINE);
        QVERIFY(pump_until([&] { return !server.connection(first)->is_open; }));
        // The replaced connection is closed in the normal way and not just dropped.
        QCOMPARE(server.connection(first)->close_code, int(QWebSocketProtocol::CloseCodeNormal));
        QCOMPARE(server.connections().size(), 2);
        QCOMPARE(server.connections().last().query, QString("cv=71&token=a%2Bb%2Fc%3Dd%20e%C3%A7"));
    }

    void packet_intake_keeps_order_and_ignores_the_rest() {
        Rig rig(false);
        QVERIFY(rig.launch());
        auto [server, session, drive] = rig.parts();
        session.connect_to_server();
        QVERIFY(drive.open());
        QSignalSpy pongs(&session, &GameSession::clock_pong_received);
        // The answer to the opening probe may be handled already or still sit in the buffer, so
        // either one ends the wait.
        QVERIFY(pump_until([&] { return pongs.size() == 1 || session.socket().buffered_event_count() > 0; }));
        drive.step(0.01); // the answer to the opening probe
        // Forgetting that answer and switching off further ones leaves only the pongs pushed below
        // to be counted.
        pongs.clear();
        server.set_clock_reply_enabled(false);

        const int id = server.last_connection();
        // Larger than the usual 1 MiB: a long match's snapshot must still arrive.
        const QByteArray big = Json::compact(
            QJsonObject{{"type", "CLOCK_PONG"}, {"n", 2}, {"history", QString(3 * 1024 * 1024, QChar('x'))}});
        // Three whole CLOCK_PONG packets, numbered 1 to 3, lie between texts that must be skipped,
        // so the numbers show both that they arrive and in which order.
        const QList<QByteArray> texts{
            "not json",
            "[1,2]",
            "42",
            R"("CLOCK_PONG")",
            R"({"type":"NOPE"})",
            R"({"no_type":1})",
            R"({"type":"CLOCK_PONG","n":1,"server_utc_ms":0})",
            big,
            R"({"type":7})",
            R"({"type":"CLOCK_PONG","n":3})",
            "{\"type\":\"CLOCK_PONG\",\"n\":4", // cut short
        };
        for (const QByteArray& text : texts) {
            server.push(id, text);
        }
        // Waits until all the texts are buffered, with a higher limit of its own because one of
        // them is over 3 MiB.
        QVERIFY(pump_until([&] { return session.socket().buffered_event_count() >= texts.size(); }, 10000));
        drive.step(0.01);
        // One frame handles everything buffered. The packet with n 4 is cut short and not counted,
        // hence 3.
        QCOMPARE(pongs.size(), 3);
        QCOMPARE(Json::get_int(pongs[0][0].value<QJsonObject>(), u"n"), 1);
        QCOMPARE(Json::get_int(pongs[1][0].value<QJsonObject>(), u"n"), 2);
        QCOMPARE(Json::get_int(pongs[2][0].value<QJsonObject>(), u"n"), 3);
        QVERIFY(session.is_ws_connected());
        QCOMPARE(drive.texts(), (QStringList{CONNECTING, ONLINE}));

        // Outbound, a command over 256 KiB is refused; the connection and later commands go on.
        session.send_command({{"action", "TOO_BIG"}, {"blob", QString(300 * 1024, QChar('y'))}});
        // The blob alone is 300 * 1024 = 307200 bytes against a limit of 262144. That the sync
        // still works shows the connection goes on after the refusal.
        QVERIFY(drive.sync());
        QVERIFY(!drive.actions(id).contains("TOO_BIG"));
        QVERIFY(session.is_ws_connected());
    }

    void clock_estimate_follows_the_server() {
        Rig rig(false);
        // Set before the launch, so that the answer to the very first probe is already shifted and
        // delayed.
        rig.server.set_clock_reply(5000, 100); // five seconds ahead, answers arrive 100 ms late
        QVERIFY(rig.launch());
        auto [server, session, drive] = rig.parts();
        QSignalSpy pongs(&session, &GameSession::clock_pong_received);
        session.connect_to_server();
        // Frames of 10 ms keep the measured round trip close to the delay of 100 ms, which the
        // bound of 125 below relies on.
        QVERIFY(drive.open(0.01));
        QVERIFY(pump_until([&] { return server.delayed_count() == 1; }));
        QVERIFY(!session.has_clock_sync());
        // The held answer is released as the frame clock moves; the limit of 2 s ends the loop if
        // that never happens.
        while (server.delayed_count() > 0 && FrameClock::instance().time() < 2.0) {
            FrameClock::instance().step(0.01);
        }
        QVERIFY(drive.settle_events());
        // Once the answer has arrived, one more frame is needed for the session to take it in.
        FrameClock::instance().step(0.01);
        QCOMPARE(pongs.size(), 1);
        QVERIFY(session.has_clock_sync());
        QVERIFY2(session.best_rtt_ms() >= 100 && session.best_rtt_ms() <= 125,
                 qPrintable(QString::number(session.best_rtt_ms())));
        const double local = double(FrameClock::instance().unix_time_ms());
        // The tolerance of 70 ms is smaller than the 100 ms delay itself.
        QVERIFY(qAbs(session.get_estimated_server_utc_ms() - (local + 5000)) <= 70);
        QCOMPARE(pongs[0][0].value<QJsonObject>().value("type").toString(), QString("CLOCK_PONG"));

        // The fast probes follow the opening one 0.35 s apart, counted from the opening frame.
        drive.run_for(1.2, 0.01);
        QVERIFY(drive.sync());
        QList<qint64> sent;
        for (const auto& frame : server.frames_of(server.last_connection())) {
            if (frame.action() == "CLOCK_PING") {
                sent << Json::get_int64(frame.json(), u"client_send_ms");
            }
        }
        // Probes at 0, 0.35, 0.70 and 1.05 s all fit into the 1.2 s run, so at least four must be
        // there.
        QVERIFY(sent.size() >= 4);
        for (int i = 1; i < 4; ++i) {
            // The probes leave on frames, so each gap may differ from 350 ms by one 10 ms frame
            // either way. Only the first three gaps are checked.
            QVERIFY2(sent[i] - sent[i - 1] >= 340 && sent[i] - sent[i - 1] <= 360,
                     qPrintable(QString::number(sent[i] - sent[i - 1])));
        }
    }

    void tls_refuses_an_unverified_certificate() {
        Rig rig(false);
        QFile cert_file(QFINDTESTDATA("../support/tls/self_signed.crt"));
        QFile key_file(QFINDTESTDATA("../support/tls/self_signed.key"));
        // Both files must open, or the certificate and key would be empty and the case would fail
        // for another reason.
        QVERIFY(cert_file.open(QIODevice::ReadOnly) && key_file.open(QIODevice::ReadOnly));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(cert_file.readAll()));
        tls.setPrivateKey(QSslKey(key_file.readAll(), QSsl::Rsa));
        rig.server.set_tls(tls);
        // The server gets its TLS settings before it is launched, and the --tls argument makes the
        // session use a wss address to match.
        QVERIFY(rig.launch({"--tls"}));
        auto [server, session, drive] = rig.parts();
        QVERIFY(session.get_ws_url().startsWith("wss://127.0.0.1:"));
        session.connect_to_server();
        QVERIFY(drive.settle_events());
        drive.step(0.05);
        // A certificate nobody vouches for ends the attempt: no WebSocket is ever opened.
        QCOMPARE(drive.texts(), (QStringList{CONNECTING, OFFLINE}));
        // The status ended as Offline and not Reconectando... because nobody is signed in here.
        QVERIFY(!session.is_ws_connected());
        QVERIFY(server.connections().isEmpty());
    }
};

VD_TEST(TestGameSessionSocket)
#include "test_game_session_socket.moc"
