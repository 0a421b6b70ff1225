/*
 * Tests the chess clock controller in its two modes. Local clocks count down by the frame time
 * passed to process and stand still under animation locks; server clocks are projected from a
 * stamped reading to the current wall time and ignore those locks. Snapshots built by the helpers
 * select the mode and supply turn, readings and pauses. Wall time is a manual base reset before
 * each test, so server tests must advance FrameClock as well as call process, whereas local ones
 * need only process.
 */
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"
#include "ui/hud/chess_clock_controller.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// Fixed wall time in milliseconds. Server stamps are written relative to it: NOW_MS - 2000 is a
// reading taken two seconds ago. The value is far below 2^53, so it survives the conversion to a
// JSON double exactly.
constexpr qint64 NOW_MS = 1'800'000'000'000;

QJsonObject player(double seconds, bool bot = false, double increment = 0.0) {
    QJsonObject record{{"chess_clock_seconds", seconds}, {"is_bot", bot}};
    // The key is left out when there is no increment, so such a record has no gain to report.
    if (increment > 0) {
        record.insert("last_emergency_increment", increment);
    }
    return record;
}

QJsonObject snapshot(const QString& match, int turn_player, int global_turn, const QJsonArray& players,
                     bool server = false) {
    return {{"match_id", match},
            {"current_turn_player_index", turn_player},
            {"global_turn_number", global_turn},
            {"players", players},
            {"server_clock_enabled", server}};
}

// The anchor is the moment at which p0 and p1 were true; the side to move loses the time since
// then, except for time before paused_ms. A pause of 0 means none.
QJsonObject server_snapshot(const QString& match, int turn_player, int global_turn, double p0, double p1,
                            double anchor_ms, double paused_ms = 0, bool over = false) {
    QJsonObject s = snapshot(match, turn_player, global_turn, QJsonArray{player(p0), player(p1)}, true);
    s.insert("server_utc_ms", anchor_ms);
    s.insert("clock_paused_until_utc_ms", paused_ms);
    s.insert("is_game_over", over);
    return s;
}

void run(ChessClockController& clock, double seconds, double frame = 0.1) {
    // The small margin stops rounding from adding a frame: ten steps of 0.1 sum to slightly less
    // than 1.0, so a plain t < seconds would run an eleventh.
    for (double t = 0; t < seconds - 1e-9; t += frame) {
        clock.process(frame);
    }
}

} // namespace

class TestChessClockController : public QObject {
    Q_OBJECT

private slots:
    void init() {
        FrameClock::instance().reset();
        FrameClock::instance().set_manual_time_base(1000, NOW_MS);
    }

    void local_countdown_stands_still_while_locked() {
        ChessClockController clock;
        QSignalSpy locks(&clock, &ChessClockController::animation_lock_changed);
        clock.sync_from_snapshot(snapshot("m1", 0, 1, {player(600), player(600)}));
        run(clock, 10.0);
        // Readings are compared in rounded tenths, since a hundred subtractions of 0.1 do not land
        // exactly on 590.
        QCOMPARE(qRound(clock.get_time_remaining(0) * 10), 5900);
        QCOMPARE(clock.get_time_remaining(1), 600.0);
        clock.push_animation_lock();
        clock.push_animation_lock();
        run(clock, 5.0);
        QCOMPARE(qRound(clock.get_time_remaining(0) * 10), 5900);
        clock.pop_animation_lock();
        QVERIFY(clock.is_animation_locked());
        clock.pop_animation_lock();
        clock.pop_animation_lock(); // a pop without a push: nothing
        QCOMPARE(clock.animation_lock_depth(), 0);
        // Locks nest, and only the outer edges are signalled: the first push gives true and the
        // last matching pop gives false. The second push, the inner pop and the surplus pop emit
        // nothing.
        QCOMPARE(locks.size(), 2);
        QCOMPARE(locks.at(0).at(0).toBool(), true);
        QCOMPARE(locks.at(1).at(0).toBool(), false);
        run(clock, 1.0);
        QCOMPARE(qRound(clock.get_time_remaining(0) * 10), 5890);
    }

    // Ending a turn adds 4 s but never lifts a clock above 60: 42 becomes 46, and 58 gains only 2.
    // At 59.995 the clock is updated, but a gain of 0.005 is too small to announce. Clocks at 60
    // or more are left alone, not cut down, and one at 0 is not revived.
    void turn_end_increment_data() {
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("after");
        QTest::addColumn<bool>("updated");
        QTest::addColumn<bool>("gained");
        QTest::newRow("42") << 42.0 << 46.0 << true << true;
        QTest::newRow("58") << 58.0 << 60.0 << true << true;
        QTest::newRow("59.995") << 59.995 << 60.0 << true << false;
        QTest::newRow("60") << 60.0 << 60.0 << false << false;
        QTest::newRow("75") << 75.0 << 75.0 << false << false;
        QTest::newRow("0") << 0.0 << 0.0 << false << false;
    }
    void turn_end_increment() {
        QFETCH(double, before);
        QFETCH(double, after);
        QFETCH(bool, updated);
        QFETCH(bool, gained);
        ChessClockController clock;
        clock.start_match_clocks("m", 0, before, 600);
        QSignalSpy updates(&clock, &ChessClockController::clock_updated);
        QSignalSpy gains(&clock, &ChessClockController::emergency_increment_gained);
        const double added = clock.on_turn_ended(0);
        QCOMPARE(clock.get_time_remaining(0), after);
        // The return value is the time really added after the cap, so 58 yields 2, not 4. The
        // tolerance absorbs the rounding of 60 - 59.995.
        QVERIFY(qAbs(added - (after - before)) < 1e-9);
        QCOMPARE(updates.size(), updated ? 1 : 0);
        QCOMPARE(gains.size(), gained ? 1 : 0);
        // The server owns its clocks: nothing is added there.
        clock.sync_from_snapshot(server_snapshot("s", 0, 1, before, 600, NOW_MS));
        QCOMPARE(clock.on_turn_ended(0), 0.0);
    }

    void local_timeout_flags_once() {
        ChessClockController clock;
        clock.start_match_clocks("m", 1, 600, 0.5);
        QSignalSpy flags(&clock, &ChessClockController::player_flagged_timeout);
        // A single frame longer than the time left: 0.5 - 1.0 must stop at 0 rather than go
        // negative.
        clock.process(1.0);
        QCOMPARE(clock.get_time_remaining(1), 0.0);
        QVERIFY(clock.is_flagged);
        QVERIFY(!clock.is_running);
        QCOMPARE(flags.size(), 1);
        QCOMPARE(flags.at(0).at(0).toInt(), 1);
        QSignalSpy updates(&clock, &ChessClockController::clock_updated);
        run(clock, 1.0);
        // Once flagged the clock is stopped, so later frames send neither updates nor a second
        // flag.
        QCOMPARE(updates.size(), 0);
        QCOMPARE(flags.size(), 1);
    }

    void server_projection_skips_the_pause() {
        ChessClockController clock;
        // The reading is 2 s old, but the pause ended only 1 s ago, so just that last second
        // counts: 600 becomes 599. The idle side keeps its reading.
        clock.sync_from_snapshot(server_snapshot("s1", 0, 1, 600, 600, NOW_MS - 2000, NOW_MS - 1000));
        QVERIFY(clock.is_server_authoritative());
        QCOMPARE(qRound(clock.get_time_remaining(0) * 10), 5990);
        QCOMPARE(clock.get_time_remaining(1), 600.0);
        // Locks change nothing in server mode.
        QSignalSpy locks(&clock, &ChessClockController::animation_lock_changed);
        clock.push_animation_lock();
        QCOMPARE(locks.size(), 0);
        // Wall time and frame time both move by 1 s, yet the clock falls from 599 to 598 only: the
        // projection uses wall time and does not subtract the frame as well.
        FrameClock::instance().advance(1.0);
        clock.process(1.0);
        QCOMPARE(qRound(clock.get_time_remaining(0) * 10), 5980);
    }

    void server_pause_is_indicated() {
        ChessClockController clock;
        QSignalSpy locks(&clock, &ChessClockController::animation_lock_changed);
        // The pause still has 0.5 s to go, and the controller reports it through the same signal
        // as a lock, so listeners need no separate case for it.
        clock.sync_from_snapshot(server_snapshot("s1", 0, 1, 600, 600, NOW_MS, NOW_MS + 500));
        QCOMPARE(locks.size(), 1);
        QVERIFY(clock.is_animation_locked());
        FrameClock::instance().advance(1.0);
        clock.process(1.0);
        QCOMPARE(locks.size(), 2);
        QCOMPARE(locks.at(1).at(0).toBool(), false);
        // Of the second that passed, half was paused: 600 - 0.5 = 599.5.
        QCOMPARE(qRound(clock.get_time_remaining(0) * 100), 59950);
    }

    void server_match_already_over_does_not_run() {
        ChessClockController clock;
        // The anchor is 5 s old and side 1 is to move, which would project to 195. A finished
        // match is not projected, so the reported 200 stands.
        clock.sync_from_snapshot(server_snapshot("s2", 1, 9, 300, 200, NOW_MS - 5000, 0, true));
        QVERIFY(!clock.is_running);
        QCOMPARE(clock.get_time_remaining(1), 200.0);
        clock.process(1.0);
        QCOMPARE(clock.get_time_remaining(1), 200.0);
    }

    void server_increment_reported_once_per_turn() {
        ChessClockController clock;
        QSignalSpy gains(&clock, &ChessClockController::emergency_increment_gained);
        clock.sync_from_snapshot(server_snapshot("s3", 0, 1, 50, 600, NOW_MS));
        QJsonObject next = server_snapshot("s3", 1, 2, 54, 600, NOW_MS);
        // Replaces the players array from the helper, which cannot pass an increment. The gain
        // belongs to player 0, whose turn has just ended, although player 1 is now to move.
        next.insert("players", QJsonArray{player(54, false, 4), player(600)});
        clock.sync_from_snapshot(next);
        // The same snapshot again, as a repeated update would bring it; the turn's increment has
        // already been reported and must not be announced twice.
        clock.sync_from_snapshot(next);
        QCOMPARE(gains.size(), 1);
        QCOMPARE(gains.at(0).at(0).toInt(), 0);
        QCOMPARE(gains.at(0).at(1).toDouble(), 4.0);
    }

    void server_flag_falls_once_per_match() {
        ChessClockController clock;
        QSignalSpy flags(&clock, &ChessClockController::player_flagged_timeout);
        // One second left on a reading two seconds old is already used up, so the flag falls
        // during the sync itself, before a frame is processed.
        clock.sync_from_snapshot(server_snapshot("s4", 0, 3, 1, 600, NOW_MS - 2000));
        QCOMPARE(flags.size(), 1);
        QVERIFY(clock.is_flagged);
        // A slightly stale report of the flagged side above zero neither runs the clock nor flags
        // it a second time, whatever the frames after it.
        clock.sync_from_snapshot(server_snapshot("s4", 0, 3, 30, 600, NOW_MS - 40000));
        FrameClock::instance().advance(1.0);
        clock.process(1.0);
        clock.sync_from_snapshot(server_snapshot("s4", 0, 3, 0, 600, NOW_MS));
        QVERIFY(clock.is_flagged);
        QVERIFY(!clock.is_running);
        QCOMPARE(flags.size(), 1);
        // The next match runs and may flag again.
        clock.sync_from_snapshot(server_snapshot("s5", 0, 1, 1, 600, NOW_MS - 2000));
        QCOMPARE(flags.size(), 2);
    }

    // Stamps that cannot serve as an anchor: absent, not positive, not a number, or implausibly
    // far from the present. The text row holds a plausible time, but as a string it must still be
    // refused.
    void server_stamp_without_time_data() {
        QTest::addColumn<QJsonValue>("stamp");
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("zero") << QJsonValue(0.0);
        QTest::newRow("negative") << QJsonValue(-5000.0);
        QTest::newRow("text") << QJsonValue(QStringLiteral("1800000000000"));
        QTest::newRow("epoch start") << QJsonValue(1.0);
        QTest::newRow("far future") << QJsonValue(double(NOW_MS) + 50.0 * 365 * 24 * 3600 * 1000);
    }
    void server_stamp_without_time() {
        QFETCH(QJsonValue, stamp);
        const auto stamped = [&](int turn_player, double p0, double p1) {
            QJsonObject s = server_snapshot("t1", turn_player, 1, p0, p1, 0);
            s.remove("server_utc_ms");
            // An undefined value stands for a missing key, so the stamp is removed first and put
            // back only if the row has one.
            if (!stamp.isUndefined()) {
                s.insert("server_utc_ms", stamp);
            }
            return s;
        };
        // The first snapshot of a match: its readings count from their arrival.
        ChessClockController fresh;
        QSignalSpy flags(&fresh, &ChessClockController::player_flagged_timeout);
        fresh.sync_from_snapshot(stamped(0, 300, 600));
        QCOMPARE(fresh.get_time_remaining(0), 300.0);
        FrameClock::instance().advance(2.0);
        fresh.process(2.0);
        // Counted from arrival, 300 - 2 = 298. Had a stamp near the epoch been used, the whole 300
        // s would have run out at once, which the flag count rules out.
        QCOMPARE(qRound(fresh.get_time_remaining(0) * 10), 2980);
        QCOMPARE(flags.size(), 0);
        // Later in the turn: the anchor of the last stamped snapshot holds.
        ChessClockController anchored;
        QSignalSpy anchored_flags(&anchored, &ChessClockController::player_flagged_timeout);
        // The wall clock already stands 2 s past NOW_MS after the first half of the test, so this
        // anchor is exactly the present.
        anchored.sync_from_snapshot(server_snapshot("t1", 0, 1, 300, 600, NOW_MS + 2000));
        anchored.sync_from_snapshot(stamped(0, 100, 600));
        FrameClock::instance().advance(1.0);
        anchored.process(1.0);
        // The unstamped reading of 100 is not taken within the same turn: the stamped 300 less one
        // second gives 299.
        QCOMPARE(qRound(anchored.get_time_remaining(0) * 10), 2990);
        // A new turn without a stamp counts the new side from the snapshot's arrival.
        anchored.sync_from_snapshot(stamped(1, 299, 250));
        FrameClock::instance().advance(1.0);
        anchored.process(1.0);
        QCOMPARE(anchored.get_time_remaining(0), 299.0);
        QCOMPARE(qRound(anchored.get_time_remaining(1) * 10), 2490);
        QCOMPARE(anchored_flags.size(), 0);
        // A pong with such a number for its stamp is ignored as well (one without a number takes the
        // anchor's time).
        anchored.sync_from_clock_pong(
            QJsonObject{{"server_utc_ms", stamp.isDouble() ? stamp : QJsonValue(-1.0)},
                        {"p0_clock_seconds", 1.0},
                        {"p1_clock_seconds", 1.0}});
        QCOMPARE(qRound(anchored.get_time_remaining(1) * 10), 2490);
        QCOMPARE(anchored_flags.size(), 0);
    }

    // A missing or null first clock must not be read as zero, which would empty the clock; the 600
    // already known stays. A number replaces it.
    void pong_needs_the_first_clock_data() {
        QTest::addColumn<QJsonValue>("p0");
        QTest::addColumn<double>("shown");
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 600.0;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 600.0;
        QTest::newRow("given") << QJsonValue(420.0) << 420.0;
    }
    void pong_needs_the_first_clock() {
        QFETCH(QJsonValue, p0);
        QFETCH(double, shown);
        ChessClockController clock;
        clock.sync_from_snapshot(server_snapshot("s5", 0, 1, 600, 600, NOW_MS));
        // The stamp equals the current wall time, so no elapsed time is subtracted and the pong's
        // value appears unchanged.
        QJsonObject pong{{"server_utc_ms", double(NOW_MS)}, {"p1_clock_seconds", 500.0}};
        if (!p0.isUndefined()) {
            pong.insert("p0_clock_seconds", p0);
        }
        clock.sync_from_clock_pong(pong);
        QCOMPARE(clock.get_time_remaining(0), shown);
    }

    void bot_clock_drains_to_twelve() {
        ChessClockController clock;
        clock.sync_from_snapshot(snapshot("b1", 0, 1, {player(600), player(600, true)}));
        clock.sync_from_snapshot(snapshot("b1", 0, 1, {player(600), player(600, true)}));
        QCOMPARE(clock.get_time_remaining(1), 600.0); // no drain in the first global turn
        QList<double> shown;
        for (int i = 0; i < 3; ++i) {
            // Each repeated snapshot drains the bot's clock while the other side is to move, about
            // 2.4 s a time: 597.6 after the first and 592.8 after the third. The reported 600 does
            // not restore it.
            clock.sync_from_snapshot(snapshot("b1", 0, 2, {player(600), player(600, true)}));
            shown << clock.get_time_remaining(1);
        }
        QCOMPARE(qRound(shown[0] * 10), 5976);
        QCOMPARE(qRound(shown[2] * 10), 5928);
        // A report below the local time drains nothing; near the floor it stops at 12 and never rises.
        clock.sync_from_snapshot(snapshot("b1", 0, 2, {player(600), player(100, true)}));
        QCOMPARE(qRound(clock.get_time_remaining(1) * 10), 5928);
        ChessClockController low;
        low.start_match_clocks("b2", 0, 600, 13);
        // 13 - 2.4 would be 10.6, so the floor of 12 applies.
        low.sync_from_snapshot(snapshot("b2", 0, 2, {player(600), player(600, true)}));
        QCOMPARE(low.get_time_remaining(1), 12.0);
        ChessClockController below;
        below.start_match_clocks("b3", 0, 600, 5);
        // A clock that starts below the floor is neither drained nor raised to 12, and the higher
        // report of 600 does not lift it.
        below.sync_from_snapshot(snapshot("b3", 0, 2, {player(600), player(600, true)}));
        QCOMPARE(below.get_time_remaining(1), 5.0);
    }

    // A local bot's clock runs out like any other and stops at 0, but no timeout is signalled for
    // it.
    void local_bot_is_never_flagged() {
        ChessClockController clock;
        clock.sync_from_snapshot(snapshot("b4", 1, 2, {player(600), player(1, true)}));
        QSignalSpy flags(&clock, &ChessClockController::player_flagged_timeout);
        run(clock, 3.0);
        QCOMPARE(clock.get_time_remaining(1), 0.0);
        QCOMPARE(flags.size(), 0);
    }

    // Each lock belongs to a generation, and clearing the locks for a new match moves on to
    // another. A holder that remembers its generation can then give its lock back late without
    // releasing one taken by the new match.
    void reset_starts_a_new_lock_generation() {
        ChessClockController clock;
        clock.start_match_clocks("r1", 0);
        const int old_generation = clock.animation_lock_generation();
        clock.push_animation_lock(); // a holder from the old match that never gives its lock back
        clock.push_animation_lock(); // and one that gives it back late
        clock.clear_animation_locks();
        clock.start_match_clocks("r2", 0);
        QCOMPARE(clock.animation_lock_depth(), 0);
        QVERIFY(clock.animation_lock_generation() != old_generation);
        const int generation = clock.animation_lock_generation();
        clock.push_animation_lock(); // the new match's intro
        // The late return from the old match: its generation no longer matches, so the intro's
        // lock stays at depth 1 and the clock remains at 600 during the next second.
        clock.pop_animation_lock_of(old_generation);
        QCOMPARE(clock.animation_lock_depth(), 1);
        run(clock, 1.0);
        QCOMPARE(clock.get_time_remaining(0), 600.0);
        clock.pop_animation_lock_of(generation);
        QCOMPARE(clock.animation_lock_depth(), 0);
        // No debt is left: the clock runs, and the next lock and its pop count as usual.
        run(clock, 1.0);
        QCOMPARE(qRound(clock.get_time_remaining(0)), 599);
        clock.push_animation_lock();
        clock.pop_animation_lock();
        QCOMPARE(clock.animation_lock_depth(), 0);
    }

    void non_finite_times_read_as_missing() {
        ChessClockController clock;
        // Only the infinite value is replaced, by the default of 600; the other side's valid 300
        // in the same snapshot is still used.
        QJsonObject s = snapshot("n1", 0, 1, {QJsonObject{{"chess_clock_seconds", qInf()}}, player(300)});
        clock.sync_from_snapshot(s);
        QCOMPARE(clock.get_time_remaining(0), 600.0);
        QCOMPARE(clock.get_time_remaining(1), 300.0);
    }
};

VD_TEST(TestChessClockController)
#include "test_chess_clock_controller.moc"
