/*
 * Drives the shared frame clock by hand with step() and advance() and checks what runs in which
 * frame. Time moves when a test steps it, so the results do not depend on the speed of the
 * machine. Within a frame the phases are frame callbacks, tweens, timers, resumed coroutines,
 * deferred calls and frame-end callbacks. init() resets the clock before each test, so frame
 * counts start at zero.
 */
#include "platform/time/clock_waits.h"
#include "platform/time/frame_clock.h"
#include "platform/time/task.h"
#include "platform/time/tween.h"
#include "support/test_registry.h"

#include <QTest>
#include <memory>

class TestFrameClock : public QObject {
    Q_OBJECT
    FrameClock& clock = FrameClock::instance();

    // log is held by reference across the wait, so it must outlive the coroutine. The caller drops
    // the returned Task, and the coroutine must still resume.
    Task<> resume_after_timer(QObject&, QStringList& log) {
        co_await wait_seconds(0.01);
        log << "resume";
    }

private slots:
    // Frame-end callbacks survive this reset, so a test that adds one has to remove it or let its
    // owner die, or it would run in later tests with dangling references.
    void init() { clock.reset(); }

    void a_timer_fires_on_the_first_frame_whose_end_reaches_it_data() {
        QTest::addColumn<double>("frame_seconds");
        QTest::addColumn<int>("firing_frame");
        QTest::newRow("60 fps") << 1.0 / 60.0 << 17; // 16.8 frames
        QTest::newRow("7 fps") << 1.0 / 7.0 << 2;    // 1.96 frames
        QTest::newRow("exact") << 0.07 << 4;         // 4 × 0.07 is 0.28 up to rounding
    }
    void a_timer_fires_on_the_first_frame_whose_end_reaches_it() {
        QFETCH(double, frame_seconds);
        QFETCH(int, firing_frame);
        quint64 fired_in = 0;
        clock.start_timer(0.28, nullptr, [&] { fired_in = clock.frame_count(); });
        // Runs far past the deadline. A timer that fired twice would overwrite fired_in with a
        // later frame and fail the comparison.
        for (int i = 0; i < 40; ++i) {
            clock.step(frame_seconds);
        }
        QCOMPARE(fired_in, quint64(firing_frame));
    }

    void a_timer_started_in_a_frame_counts_from_its_end() {
        quint64 fired_in = 0;
        clock.add_frame_callback(nullptr, [&](double) {
            if (clock.frame_count() == 1) {
                clock.start_timer(0.0, nullptr, [&] { fired_in = clock.frame_count(); });
            }
        });
        // Two frames of 0.05 s. Timers run after frame callbacks, so a 0 s timer counted from the
        // start of frame 1 could already fire in that frame.
        clock.advance(0.1, 0.05);
        QCOMPARE(fired_in, quint64(2)); // even a 0 s timer waits for the next frame
    }

    void cancelled_timers_and_timers_of_gone_owners_do_not_fire() {
        int fired = 0;
        auto owner = std::make_unique<QObject>();
        const auto cancelled = clock.start_timer(0.1, nullptr, [&] { ++fired; });
        clock.start_timer(0.1, owner.get(), [&] { ++fired; });
        // Timers that run out in the same frame fire in deadline order; one may cancel another.
        FrameClock::TimerId later = 0;
        clock.start_timer(0.15, nullptr, [&] { fired += 10; });
        later = clock.start_timer(0.2, nullptr, [&] { fired += 100; });
        clock.start_timer(0.12, nullptr, [&] { clock.cancel_timer(later); });
        QVERIFY(clock.is_timer_pending(cancelled));
        clock.cancel_timer(cancelled);
        QVERIFY(!clock.is_timer_pending(cancelled));
        owner.reset();
        // One step passes all the deadlines at once. The 0.12 timer cancels the one at 0.2 before
        // its turn, and the 0.15 timer adds 10; the cancelled and ownerless ones at 0.1 would add
        // 1 each.
        clock.step(0.5);
        QCOMPARE(fired, 10);
    }

    void a_frame_runs_callbacks_tweens_timers_resumes_then_deferred_calls() {
        QStringList log;
        QObject owner;
        // Registration starts with the timer and follows another order than the expected log, so
        // the phase decides what runs first. The timer and the coroutine both wait 0.01 s, and the
        // 0.02 s step covers them.
        clock.start_timer(0.01, &owner, [&] {
            log << "timer";
            clock.defer(&owner, [&] { log << "deferred"; });
        });
        resume_after_timer(owner, log);
        Tween::create(&owner)->callback([&] { log << "tween"; });
        clock.add_frame_callback(&owner, [&](double) { log << "frame"; });
        auto end_owner = std::make_unique<QObject>();
        const int end = clock.add_frame_end_callback(end_owner.get(), [&] { log << "end"; });
        clock.step(0.02);
        QCOMPARE(log, (QStringList{"frame", "tween", "timer", "resume", "deferred", "end"}));

        // The frame-end callback stays across a reset, and ends when removed or with its owner.
        clock.reset();
        log.clear();
        clock.step(0.02);
        QCOMPARE(log, QStringList{"end"});
        clock.remove_frame_end_callback(end);
        clock.add_frame_end_callback(end_owner.get(), [&] { log << "again"; });
        end_owner.reset();
        clock.step(0.02);
        QCOMPARE(log, QStringList{"end"});
    }

    void deferred_calls_run_once_in_order_and_skip_gone_owners() {
        QStringList log;
        auto gone = std::make_unique<QObject>();
        clock.defer(nullptr, [&] {
            log << "a";
            clock.defer(nullptr, [&] { log << "c"; }); // still in this frame, after b
        });
        clock.defer(gone.get(), [&] { log << "never"; });
        clock.defer(nullptr, [&] { log << "b"; });
        gone.reset();
        clock.step(0.01);
        // A second frame would show a call that had stayed in the queue.
        clock.step(0.01);
        QCOMPARE(log, (QStringList{"a", "b", "c"}));
    }

    void a_capped_callback_never_sees_more_than_its_limit() {
        QList<double> seen;
        clock.add_frame_callback(nullptr, FrameClock::FIGURE_MAX_DT, [&](double dt) { seen << dt; });
        clock.step(0.2);
        // The 0.15 s cut from the first frame is not handed over later: this frame reports 0.01.
        // The clock itself still moves by the full 0.2 + 0.01.
        clock.step(0.01);
        QCOMPARE(seen, (QList<double>{0.05, 0.01}));
        QCOMPARE(clock.time(), 0.21);
    }

    void a_pausable_owner_holds_its_callbacks_while_it_does_not_process() {
        struct Owner : QObject, Pausable {
            bool processing = true;
            bool is_processing() const override { return processing; }
        };
        QList<double> seen;
        int plain = 0;
        Owner owner;
        QObject other;
        clock.add_frame_callback(&owner, [&](double dt) { seen << dt; });
        // other is not Pausable, so its callback runs in all four frames.
        clock.add_frame_callback(&other, [&](double) { ++plain; });
        clock.step(0.01);
        owner.processing = false; // its tree paused: its frames are skipped, not saved up
        clock.step(0.02);
        clock.step(0.03);
        owner.processing = true;
        // The owner sees 0.04 here, not 0.02 + 0.03 + 0.04 = 0.09.
        clock.step(0.04);
        QCOMPARE(seen, (QList<double>{0.01, 0.04}));
        QCOMPARE(plain, 4);
    }

    void a_frame_end_callback_without_an_owner_runs_until_removed() {
        int ends = 0;
        const int id = clock.add_frame_end_callback(nullptr, [&] { ++ends; });
        clock.step(0.01);
        clock.step(0.01);
        clock.remove_frame_end_callback(id);
        clock.step(0.01);
        QCOMPARE(ends, 2);
    }

    void monotonic_and_unix_time_move_with_the_stepped_clock() {
        clock.set_manual_time_base(5'000, 1'767'225'600'000);
        // Six frames of 0.25 s add 1500 ms to both bases: 5000 becomes 6500.
        clock.advance(1.5, 0.25);
        QCOMPARE(clock.monotonic_ms(), 6'500);
        QCOMPARE(clock.unix_time_ms(), 1'767'225'601'500);
        clock.step(-1.0); // a bad step never moves time back
        QCOMPARE(clock.monotonic_ms(), 6'500);
    }

    void reset_runs_deferred_calls_and_drops_timers() {
        int fired = 0;
        QStringList deferred;
        QObject owner;
        auto gone = std::make_unique<QObject>();
        clock.start_timer(0.1, nullptr, [&] { ++fired; });
        clock.add_frame_callback(&owner, [&](double) { ++fired; });
        clock.defer(&owner, [&] {
            deferred << "a";
            clock.defer(&owner, [&] { deferred << "b"; });
            clock.start_timer(0.0, &owner, [&] { ++fired; }); // started by a deferred call, dropped too
        });
        clock.defer(gone.get(), [&] { deferred << "never"; });
        gone.reset();
        // The queue is drained first, including b, which is deferred while a runs, and timers are
        // dropped after that. In the other order the timer started by a would survive and fire in
        // the next step.
        clock.reset();
        QCOMPARE(deferred, (QStringList{"a", "b"}));
        clock.step(0.5);
        QCOMPARE(fired, 0);
        QCOMPARE(deferred.size(), 2);
        QCOMPARE(clock.frame_count(), quint64(1));
    }
};

VD_TEST(TestFrameClock)
#include "test_frame_clock.moc"
