#pragma once
// One session driven against the fake game server with the frame clock stepped by hand: a clean
// environment, the server, a session pointed at it, and the status texts it reported.
#include "core/card_database.h"
#include "core/game_session.h"
#include "platform/json.h"
#include "platform/services.h"
#include "session_test_env.h"
#include "support/fake_game_server.h"
#include "support/network_pump.h"

#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

namespace vd::test {

// Drives one session against the fake server: records the status texts with their frame-clock
// time, and steps the clock by hand, letting every connection attempt settle before the next frame.
struct Drive {
    GameSession& session;
    FakeGameServer& server;
    QList<QPair<double, QString>> statuses;
    int marks = 0;

    Drive(GameSession& s, FakeGameServer& srv) : session(s), server(srv) {
        QObject::connect(&session, &GameSession::connection_changed, &session,
                         [this](bool, const QString& text) {
                             statuses.append({FrameClock::instance().time(), text});
                         });
    }

    bool settle_events() {
        return pump_until([this] { return session.socket().buffered_event_count() > 0; });
    }
    void step(double dt) {
        FrameClock::instance().step(dt);
        if (session.socket().is_connecting()) {
            QVERIFY(settle_events());
        } else {
            QCoreApplication::processEvents(); // lets traffic through, without waiting for it
        }
    }
    // Steps until the condition holds after a frame, or the time is up; true when it held.
    bool run_until(const std::function<bool()>& condition, double seconds, double dt = 0.05) {
        const double end = FrameClock::instance().time() + seconds;
        while (FrameClock::instance().time() < end - 1e-9) {
            step(dt);
            if (condition && condition()) {
                return true;
            }
        }
        return false;
    }
    void run_for(double seconds, double dt = 0.05) { run_until(nullptr, seconds, dt); }
    // The server drops the newest connection and the session sees it in the next frame.
    void drop() {
        server.close_connection(server.last_connection());
        QVERIFY(settle_events());
        step(0.05);
    }
    bool open(double dt = 0.05) {
        return settle_events() && run_until([this] { return session.is_ws_connected(); }, 1.0, dt);
    }
    // Every frame the client sent before this call has reached the server.
    bool sync() {
        const int mark = ++marks;
        session.send_command({{"action", "TEST_MARK"}, {"n", mark}});
        return pump_until([&] {
            const auto frames = server.frames();
            return std::any_of(frames.begin(), frames.end(), [&](const FakeGameServer::Frame& f) {
                return f.action() == "TEST_MARK" && Json::get_int(f.json(), u"n") == mark;
            });
        });
    }
    QStringList actions(int connection) const {
        QStringList out;
        for (const auto& frame : server.frames_of(connection)) {
            if (frame.action() != "TEST_MARK") {
                out << frame.action();
            }
        }
        return out;
    }
    QStringList texts() const {
        QStringList out;
        for (const auto& status : statuses) {
            out << status.second;
        }
        return out;
    }
    // The waits from each "Reconectando..." to the attempt that follows it.
    QList<double> reconnect_waits() const {
        QList<double> waits;
        for (int i = 0; i + 1 < statuses.size(); ++i) {
            if (statuses[i].second == GameSocket::STATUS_RECONNECTING &&
                statuses[i + 1].second == GameSocket::STATUS_CONNECTING) {
                waits << statuses[i + 1].first - statuses[i].first;
            }
        }
        return waits;
    }
};

// One test's world: a clean environment, the fake server and a session pointed at it.
struct Rig {
    SessionTestEnv env;
    FakeGameServer server;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<Drive> drive;

    explicit Rig(bool display) : env(display) {}
    // Starts the server unless a test already did, then creates the session (which runs its
    // start-up, connecting at once for a remembered user with a display).
    bool launch(const QStringList& extra_args = {}) {
        if (server.port() == 0 && !server.start()) {
            return false;
        }
        env.point_at(server.port());
        env.set_args(PlatformIdentity::instance().user_args() + extra_args);
        session = std::make_unique<GameSession>();
        drive = std::make_unique<Drive>(*session, server);
        return true;
    }
    std::tuple<FakeGameServer&, GameSession&, Drive&> parts() { return {server, *session, *drive}; }
    // Opens the socket and lets the opening clock probe go out.
    bool online() {
        session->connect_to_server();
        return drive->open() && drive->sync();
    }
    // The commands the server received on a connection, leaving out clock probes, heartbeats and
    // the test's own marks.
    QList<QByteArray> commands(int connection) const {
        QList<QByteArray> out;
        for (const auto& frame : server.frames_of(connection)) {
            const QString action = frame.action();
            if (action != "CLOCK_PING" && action != "PING" && action != "TEST_MARK") {
                out << frame.text;
            }
        }
        return out;
    }
};

// The packaged catalogue, offered as the process-wide service while the object lives.
struct CatalogueService {
    CardDatabase catalogue;
    CatalogueService() { Services::add(QStringLiteral("CardDatabase"), &catalogue); }
    ~CatalogueService() { Services::remove(QStringLiteral("CardDatabase")); }
    CatalogueService(const CatalogueService&) = delete;
    CatalogueService& operator=(const CatalogueService&) = delete;
};

} // namespace vd::test
