#include "core/server_clock_estimate.h"
#include "support/test_registry.h"

#include <QTest>
#include <limits>

namespace {
QJsonObject pong(qint64 send_ms, double server_ms) {
    return {{"type", "CLOCK_PONG"}, {"client_send_ms", send_ms}, {"server_utc_ms", server_ms}};
}
} // namespace

class TestServerClockEstimate : public QObject {
    Q_OBJECT
private slots:
    void filter_follows_round_trips() {
        ServerClockEstimate clock;
        clock.restart();
        // First answer: 400 ms round trip; the sample is taken whole.
        clock.take_sample(pong(10'000, 5'000'000.0), 10'400);
        QVERIFY(clock.has_clock_sync());
        QCOMPARE(clock.best_rtt_ms(), 400.0);
        QCOMPARE(clock.server_clock_offset_ms(), 5'000'000.0 + 200.0 - 10'400.0);

        // 405 ms is within the tolerance: 60 % of the way, best round trip kept.
        double offset = clock.server_clock_offset_ms();
        double sample = 5'002'000.0 + 202.5 - 12'405.0;
        clock.take_sample(pong(12'000, 5'002'000.0), 12'405);
        QCOMPARE(clock.server_clock_offset_ms(), offset + 0.6 * (sample - offset));
        QCOMPARE(clock.best_rtt_ms(), 400.0);

        // 500 ms is not: 15 % of the way, and the bar rises by 1 ms for each such answer.
        offset = clock.server_clock_offset_ms();
        sample = 5'004'000.0 + 250.0 - 14'500.0;
        clock.take_sample(pong(14'000, 5'004'000.0), 14'500);
        QCOMPARE(clock.server_clock_offset_ms(), offset + 0.15 * (sample - offset));
        QCOMPARE(clock.best_rtt_ms(), 401.0);
        clock.take_sample(pong(16'000, 5'006'000.0), 16'500);
        QCOMPARE(clock.best_rtt_ms(), 402.0);
        // 412 ms is trusted again under the raised bar; it stays the best round trip seen but one.
        clock.take_sample(pong(18'000, 5'008'000.0), 18'412);
        QCOMPARE(clock.best_rtt_ms(), 402.0);
    }

    void odd_answers() {
        ServerClockEstimate clock;
        clock.restart();
        // No usable server time: nothing changes.
        clock.take_sample({{"type", "CLOCK_PONG"}, {"client_send_ms", 1000}}, 1200);
        clock.take_sample(pong(1000, 0.0), 1200);
        clock.take_sample({{"type", "CLOCK_PONG"}, {"client_send_ms", 1000}, {"server_utc_ms", "9"}}, 1200);
        QVERIFY(!clock.has_clock_sync());
        QCOMPARE(clock.server_clock_offset_ms(), 0.0);
        // An echo later than the receive time counts as a round trip of 0; a missing echo too.
        clock.take_sample(pong(5000, 70'000.0), 4000);
        QCOMPARE(clock.best_rtt_ms(), 0.0);
        QCOMPARE(clock.server_clock_offset_ms(), 66'000.0);
        clock.restart();
        clock.take_sample({{"type", "CLOCK_PONG"}, {"server_utc_ms", 90'000.0}}, 4000);
        QCOMPARE(clock.best_rtt_ms(), 0.0);
        QCOMPARE(clock.server_clock_offset_ms(), 86'000.0);
        // An echo at the edge of the integers is taken as a long round trip, not an overflow.
        clock.restart();
        clock.take_sample(pong(std::numeric_limits<qint64>::min(), 90'000.0), 4000);
        QVERIFY(clock.has_clock_sync());
        QVERIFY(clock.server_clock_offset_ms() > 4.0e18);
    }

    void estimate_and_bootstrap() {
        ServerClockEstimate clock;
        // Nothing known: the local Unix time.
        QCOMPARE(clock.estimated_server_utc_ms(1000, 1'767'225'600'000), 1'767'225'600'000.0);
        clock.bootstrap(0.0, 1000);
        clock.bootstrap(-5.0, 1000);
        QCOMPARE(clock.estimated_server_utc_ms(1000, 77), 77.0);
        // The local time keeps its fraction of a millisecond.
        QCOMPARE(clock.estimated_server_utc_ms(1000, 1'767'225'600'000.25), 1'767'225'600'000.25);
        // A seed makes the estimate follow the server from then on.
        clock.bootstrap(1'767'225'700'000.0, 1000);
        QCOMPARE(clock.estimated_server_utc_ms(1500, 0), 1'767'225'700'500.0);
        // Once an answer is taken the seed has no effect, until the next opening.
        clock.restart();
        clock.take_sample(pong(2000, 9'000'000.0), 2000);
        clock.bootstrap(1.0e12, 2000);
        QCOMPARE(clock.server_clock_offset_ms(), 9'000'000.0 - 2000.0);
        clock.restart();
        QVERIFY(!clock.has_clock_sync());
        QCOMPARE(clock.server_clock_offset_ms(), 9'000'000.0 - 2000.0); // kept across an opening
        clock.bootstrap(1.0e12, 2000);
        QCOMPARE(clock.server_clock_offset_ms(), 1.0e12 - 2000.0);
    }

    void probe_schedule() {
        ServerClockEstimate clock;
        clock.restart();
        const double dt = 0.05;
        const double room_from = 20.0; // a room code appears 20 s after the opening
        QList<double> due;
        for (int frame = 1; frame <= 540; ++frame) {
            const double t = frame * dt;
            if (clock.step(dt, t > room_from)) {
                due << t;
            }
        }
        // Three fast probes, then every 12 s; a room cuts the running wait short (the next frame
        // probes, as more than 2 s have passed), then every 2 s.
        QCOMPARE(due.size(), 8);
        const QList<double> gaps{0.35, 0.35, 0.35, 12.0};
        double previous = 0.0;
        for (int i = 0; i < gaps.size(); ++i) {
            const double gap = due[i] - previous;
            QVERIFY2(gap > gaps[i] - 1e-9 && gap < gaps[i] + dt + 1e-9, qPrintable(QString::number(gap)));
            previous = due[i];
        }
        QVERIFY(qAbs(due[4] - (room_from + dt)) < 1e-6);
        for (int i = 5; i < due.size(); ++i) {
            QVERIFY(due[i] - due[i - 1] > 2.0 - 1e-9 && due[i] - due[i - 1] < 2.0 + dt + 1e-9);
        }
    }
};

VD_TEST(TestServerClockEstimate)
#include "test_server_clock_estimate.moc"
