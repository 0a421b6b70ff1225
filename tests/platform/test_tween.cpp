/*
 * Drives tweens by hand through the shared FrameClock and checks what they leave on a Figure after
 * a known amount of time. A test creates a tween on an owner, chains steps onto it, lets the clock
 * run, then reads the figure, a log or a signal spy. Nothing moves between clock steps, so
 * expected values follow from elapsed time and easing alone. The clock is one instance shared by
 * the tests and is reset before each of them. It also deletes ended tweens, which is why tests
 * that look at a tween after its end hold it in a QPointer.
 */
#include "platform/time/clock_waits.h"
#include "platform/time/frame_clock.h"
#include "platform/time/pausable.h"
#include "platform/time/tween.h"
#include "support/test_registry.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// A property type the tween cannot blend by itself: until register_variant_lerp is given a
// function for it, a step on it jumps to the target when its time is up.
struct Skew {
    double angle = 0.0;
    bool operator==(const Skew&) const = default;
};
// The macro specialises a template in the global namespace, so it has to stand outside the unnamed
// namespace below. It lets a Skew travel inside a QVariant.
Q_DECLARE_METATYPE(Skew)

namespace {

// The thing being animated. The MEMBER properties let a tween read and write these fields by name,
// while scale has no property and is reached through its getter and setter.
class Figure : public QObject, public Pausable {
    Q_OBJECT
    Q_PROPERTY(double weight MEMBER weight)
    Q_PROPERTY(QPointF position MEMBER position)
    Q_PROPERTY(QColor tint MEMBER tint)
    Q_PROPERTY(Skew skew MEMBER skew)
public:
    // Stands in for being on screen: while it returns false, a tween owned by this figure holds
    // still.
    bool is_processing() const override { return on_screen; }
    double scale() const { return _scale; }
    void set_scale(double s) { _scale = s; }

    double weight = 0.0;
    QPointF position;
    QColor tint = Qt::white;
    Skew skew;
    bool on_screen = true;

private:
    double _scale = 1.0;
};

} // namespace

class TestTween : public QObject {
    Q_OBJECT
    FrameClock& clock = FrameClock::instance();
    static constexpr double FRAME = 1.0 / 60.0;

private slots:
    // QtTest calls this before each test function. Time has to start from zero here, because one
    // test compares clock.time() with a fixed text.
    void init() { clock.reset(); }

    void a_back_ease_out_overshoots_and_lands_exactly_on_its_target() {
        Figure figure;
        figure.weight = 0.1;
        // BackOut runs past its target and comes back, so weight goes above 0.3 before it settles
        // there.
        Tween::create(&figure)->property(&figure, "weight", 0.3, 0.11).ease(Easing::BackOut);
        double peak = 0.0;
        int frames = 0;
        // Leaves on exact equality, and the cap of 20 frames keeps a tween that misses its target
        // from hanging the test.
        while (figure.weight != 0.3 && frames < 20) {
            clock.step(FRAME);
            peak = std::max(peak, figure.weight);
            ++frames;
        }
        // Six frames make 0.1 s, still short of 0.11; the seventh, at about 0.117 s, is the first
        // past the end.
        QCOMPARE(frames, 7); // 0.11 s at 60 frames a second
        QVERIFY(peak > 0.3);
        // QCOMPARE allows a small relative error between doubles, so it is the loop's plain !=
        // together with the frame count that proves the value is exact.
        QCOMPARE(figure.weight, 0.3); // exactly, not 0.30000000000000004
    }

    void a_parallel_pair_ends_together_then_the_sequence_goes_on() {
        Figure figure;
        QStringList log;
        auto* tween = Tween::create(&figure);
        // parallel() makes the scale step start together with the weight step, and ease() shapes
        // the step added just before it. The callback waits for the longer of the two, so it is
        // due at 0.2 s and not at 0.1 s, when scale is done.
        tween->property(&figure, "weight", 1.0, 0.2)
            .parallel()
            .value(&figure, &Figure::scale, &Figure::set_scale, 2, 0.1)
            .ease(Easing::QuadOut)
            .callback([&] { log << QString::number(clock.time(), 'f', 3); });
        // Attached before the clock runs. The spy keeps its own count, so it can still be read
        // once the tween has ended.
        QSignalSpy finished(tween, &Tween::finished);
        // A tenth of a second in all: the end of the 0.1 s scale step and the middle of the linear
        // 0.2 s weight step.
        clock.advance(0.1, 0.05);
        QCOMPARE(figure.scale(), 2.0);
        QCOMPARE(figure.weight, 0.5);
        QVERIFY(log.isEmpty());
        clock.advance(0.1, 0.05);
        QCOMPARE(figure.weight, 1.0);
        QCOMPARE(log, QStringList{"0.200"});
        QCOMPARE(finished.count(), 1);
    }

    void set_parallel_runs_every_following_step_together_until_chain() {
        Figure figure;
        double last = 0.0;
        // set_easing applies to the steps added after it, so the pair is quadratic and the step
        // after chain() is linear again. Without chain() the method step would run alongside the
        // pair.
        Tween::create(&figure)
            ->set_parallel()
            .set_easing(Easing::QuadIn)
            .property(&figure, "weight", 1.0, 0.2)
            .property(&figure, "position", QPointF(4, 0), 0.2)
            .chain()
            .set_easing(Easing::Linear)
            .method([&](double v) { last = v; }, 0.0, 1.0, 0.2);
        clock.step(0.1);
        QCOMPARE(figure.weight, 0.25); // quadratic ease-in at half time
        // The same quarter as weight: 4 * 0.5 * 0.5 = 1.
        QCOMPARE(figure.position, QPointF(1, 0));
        QCOMPARE(last, 0.0);
        // The first 0.1 s finishes the pair and the other 0.1 s goes into the method step, which
        // is half of its 0.2 s. Dropping the remainder at the step boundary would leave last at 0.
        clock.step(0.2);
        QCOMPARE(last, 0.5);
    }

    void a_sequence_with_an_interval_starts_its_second_step_on_time() {
        // At 7 frames a second the first step ends mid-frame: the time left over carries on.
        Figure figure;
        // The steps before the position step take 0.1 + 0.2 = 0.3 s, which no whole number of
        // frames of 1/7 s meets.
        Tween::create(&figure)
            ->method([&](double v) { figure.weight = v; }, 0.0, 1.0, 0.1)
            .interval(0.2)
            .property(&figure, "position", QPointF(10, 0), 1.0);
        clock.step(1.0 / 7.0);
        QCOMPARE(figure.weight, 1.0);
        clock.step(1.0 / 7.0);
        // Two frames make about 0.286 s, so the interval still has a little to run.
        QCOMPARE(figure.position, QPointF(0, 0));
        clock.step(1.0 / 7.0); // 3/7 s: 0.3 s of steps before, 0.1286 s into the last one
        // About 10 * 0.1286 = 1.286.
        QVERIFY(std::abs(figure.position.x() - 10.0 * (3.0 / 7.0 - 0.3)) < 1e-9);
    }

    void a_value_step_starts_from_where_the_previous_one_left_or_from_a_given_start() {
        Figure figure;
        // Tint goes from white up to 1.5 and back to white; the second step reads its start when
        // it begins, not when it is added. from(0.5) gives the weight step a start of its own,
        // although weight is 0 until then.
        Tween::create(&figure)
            ->property(&figure, "tint", QColor::fromRgbF(1.5f, 1.5f, 1.5f), 0.1)
            .property(&figure, "tint", QColor(Qt::white), 0.1)
            .property(&figure, "weight", 1.0, 0.1)
            .from(0.5);
        clock.advance(0.05, 0.05);
        // QColor stores components beyond 1 in half precision, hence the loose tolerance.
        QVERIFY(std::abs(figure.tint.redF() - 1.25) < 1e-2); // colours brighten past 1
        clock.advance(0.1, 0.05);
        QVERIFY(std::abs(figure.tint.redF() - 1.25) < 1e-2); // back down from 1.5
        clock.step(0.05);
        QCOMPARE(figure.tint, QColor(Qt::white));
        // At 0.2 s the weight step has just begun, and the given start is already written to the
        // property.
        QCOMPARE(figure.weight, 0.5);
        clock.step(0.05);
        // Half of the way from 0.5 to 1.0.
        QCOMPARE(figure.weight, 0.75);
    }

    void a_property_of_another_type_blends_once_taught_and_snaps_at_the_end_before() {
        Figure figure;
        // This tween has to run before the registration below, since it shows the behaviour of a
        // type with no blend function: still 0 at half time, then 1 at the end.
        Tween::create(&figure)->property(&figure, "skew", QVariant::fromValue(Skew{1.0}), 0.2);
        clock.step(0.1);
        QCOMPARE(figure.skew.angle, 0.0);
        clock.step(0.1);
        QCOMPARE(figure.skew.angle, 1.0);
        // The function gets the start, the target and the eased weight. Halfway from 1 to 2 it
        // gives the 1.5 checked below.
        register_variant_lerp(
            QMetaType::fromType<Skew>(), [](const QVariant& a, const QVariant& b, double w) {
                return QVariant::fromValue(Skew{lerp_value(a.value<Skew>().angle, b.value<Skew>().angle, w)});
            });
        Tween::create(&figure)->property(&figure, "skew", QVariant::fromValue(Skew{2.0}), 0.2);
        clock.step(0.1);
        QCOMPARE(figure.skew.angle, 1.5);
    }

    void a_delay_holds_a_step_and_a_tween_waits_for_the_next_frame() {
        Figure figure;
        Tween* tween = nullptr;
        // Creates the tween from inside a clock frame; the null check keeps later frames from
        // creating more.
        clock.add_frame_callback(&figure, [&](double) {
            if (!tween) {
                tween = Tween::create(&figure);
                tween->property(&figure, "weight", 1.0, 0.1).delay(0.1);
            }
        });
        clock.step(0.05); // created in this frame: not advanced in it
        clock.step(0.05);
        QCOMPARE(figure.weight, 0.0);
        // The tween has now had 0.05 + 0.1 = 0.15 s: 0.1 s of delay and half of the 0.1 s step.
        // Had it also advanced in the frame that created it, weight would already be 1.
        clock.step(0.1);
        QCOMPARE(figure.weight, 0.5);
    }

    void kill_stops_without_finishing_and_a_new_tween_of_a_kind_replaces_the_running_one() {
        Figure figure;
        QPointer<Tween> first = Tween::create(&figure, "aim");
        first->property(&figure, "weight", 1.0, 1.0);
        QSignalSpy first_finished(first.data(), &Tween::finished);
        clock.step(0.5);
        QCOMPARE(Tween::find(&figure, "aim"), first.data());
        // A different kind on the same owner, so it neither replaces "aim" nor is replaced by it.
        Tween::create(&figure, "other")->property(&figure, "position", QPointF(1, 1), 0.1);
        // Creating a second "aim" on the same owner stops the first one within this call.
        auto* second = Tween::create(&figure, "aim");
        second->property(&figure, "weight", 0.0, 0.5);
        // The first tween has stopped but the object still exists here, because deletion waits for
        // the clock.
        QVERIFY(!first->is_running());
        QCOMPARE(Tween::find(&figure, "aim"), second);
        clock.step(0.25);
        // The new step runs from 0.5 to 0 in 0.5 s, so halfway gives 0.25.
        QCOMPARE(figure.weight, 0.25); // from 0.5, where the first one stopped
        QCOMPARE(figure.position, QPointF(1, 1));
        QCOMPARE(first_finished.count(), 0);
        QVERIFY(first.isNull()); // deleted by the clock once it ended
        second->kill();
        // Without the kill, this step would have brought weight down to 0.
        clock.step(0.25);
        QCOMPARE(figure.weight, 0.25);
    }

    void a_tween_dies_with_its_owner_and_calls_nothing_after() {
        // Owner and target are separate objects, so the target is still alive when the owner goes
        // and cannot be what stops the calls.
        auto owner = std::make_unique<QObject>();
        Figure target;
        int calls = 0;
        QPointer<Tween> tween = Tween::create(owner.get());
        tween
            ->method(
                &target, [&](double) { ++calls; }, 0.0, 1.0, 1.0)
            .callback([&] { calls += 100; });
        clock.step(0.1);
        QCOMPARE(calls, 1);
        owner.reset();
        // The tween outlives its owner as a stopped object until the clock next runs, so
        // dereferencing it here is still valid.
        QVERIFY(!tween->is_running());
        clock.advance(2.0, 0.1);
        QCOMPARE(calls, 1);
        QVERIFY(tween.isNull());
    }

    void a_step_whose_target_is_gone_does_nothing_and_the_tween_goes_on() {
        auto target = std::make_unique<Figure>();
        QObject owner;
        bool called = false;
        Tween::create(&owner)->property(target.get(), "weight", 1.0, 0.1).callback([&] { called = true; });
        target.reset();
        // Twice the length of the step, so the callback is due whether or not a step without a
        // target still takes its time.
        clock.advance(0.2, 0.05);
        QVERIFY(called);
    }

    void a_tween_of_an_owner_off_screen_does_not_advance() {
        Figure figure;
        Tween::create(&figure)->property(&figure, "weight", 1.0, 1.0);
        clock.step(0.25);
        figure.on_screen = false;
        // A whole second passes that would have finished the tween; it is not made up for later,
        // as the last check shows 0.25 + 0.25.
        clock.advance(1.0, 0.25);
        QCOMPARE(figure.weight, 0.25);
        figure.on_screen = true;
        clock.step(0.25);
        QCOMPARE(figure.weight, 0.5);
    }

    void a_step_may_end_its_own_tween_or_its_owner() {
        auto figure = std::make_unique<Figure>();
        Tween* self = Tween::create(figure.get());
        int calls = 0;
        // Callbacks take no time, so the second one would run in the same frame and make two calls
        // if the kill did not take effect at once.
        self->callback([&] {
                ++calls;
                self->kill();
            })
            .callback([&] { ++calls; });
        clock.step(0.1);
        QCOMPARE(calls, 1);

        Figure* raw = figure.get();
        // The property step has zero length and would be due in the same frame, right after the
        // callback has destroyed both its target and the tween's owner. raw dangles from then on
        // and must not be used.
        Tween::create(raw)->callback([&] { figure.reset(); }).property(raw, "weight", 1.0, 0.0);
        clock.step(0.1); // no use of the destroyed owner: the sanitizer build checks this
        QVERIFY(!figure);
    }

    void a_step_may_add_steps_to_its_own_tween() {
        Figure figure;
        Tween* self = Tween::create(&figure);
        QStringList log;
        // The callback appends to the tween that is running it. The new steps queue behind it in
        // the order added, so the digits follow "first" and weight moves last.
        self->callback([&] {
            log << QStringLiteral("first");
            // Enough new steps that the tween's own list of steps has to grow.
            for (int i = 0; i < 8; ++i) {
                // i is captured by value because the callbacks run after the loop has ended; log
                // outlives them and is captured by reference.
                self->callback([&log, i] { log << QString::number(i); });
            }
            self->property(&figure, "weight", 1.0, 0.1);
        });
        clock.advance(0.5); // the sanitizer build checks that nothing reads a moved step list
        QCOMPARE(log.join(u' '), QStringLiteral("first 0 1 2 3 4 5 6 7"));
        QCOMPARE(figure.weight, 1.0);
    }

    void an_empty_tween_finishes_on_its_first_frame() {
        QObject owner;
        auto* tween = Tween::create(&owner);
        // An empty tween does not finish inside create(), so there is still time to attach the
        // spy.
        QSignalSpy finished(tween, &Tween::finished);
        clock.step(0.01);
        QCOMPARE(finished.count(), 1);
    }

    void a_loop_runs_its_steps_again_as_often_as_asked_data() {
        QTest::addColumn<int>("loops");
        QTest::addColumn<int>("runs_before_finished"); // -1: never finishes
        QTest::newRow("three runs") << 3 << 3;
        QTest::newRow("one run is an ordinary tween") << 1 << 1;
        // A loop count of 0 means endless.
        QTest::newRow("forever") << 0 << -1;
    }

    void a_loop_runs_its_steps_again_as_often_as_asked() {
        QFETCH(int, loops);
        QFETCH(int, runs_before_finished);
        Figure figure;
        int calls = 0;
        QPointer<Tween> tween = Tween::create(&figure);
        // The loop covers the whole chain: one run lasts 0.5 + 0.5 = 1 s and ends with the
        // callback, so calls counts completed runs.
        tween->set_loops(loops)
            .property(&figure, "weight", 1.0, 0.5)
            .property(&figure, "weight", 0.0, 0.5)
            .callback([&] { ++calls; });
        QSignalSpy finished(tween.data(), &Tween::finished);
        clock.advance(1.25, 0.05); // a quarter into the second run: the start is read again
        QCOMPARE(calls, 1);
        // After 1.25 s a looping tween is 0.25 s into the rise from 0 to 1, at 0.5. With a single
        // run it ended at 1 s and weight stays at 0. The tolerance takes up the rounding of many
        // added frames.
        QVERIFY(std::abs(figure.weight - (loops == 1 ? 0.0 : 0.5)) < 1e-6);
        clock.advance(9.0, 0.05);
        if (runs_before_finished < 0) {
            QCOMPARE(calls, 10); // time carries over from run to run: ten whole seconds, ten runs
            QVERIFY(tween && tween->is_running());
            QCOMPARE(finished.count(), 0);
        } else {
            QCOMPARE(calls, runs_before_finished);
            QCOMPARE(finished.count(), 1);
            QVERIFY(tween.isNull());
        }
    }

    void a_loop_stops_with_its_owner_or_kill_and_a_timeless_loop_runs_once_a_frame() {
        int calls = 0;
        auto owner = std::make_unique<QObject>();
        QPointer<Tween> tween = Tween::create(owner.get());
        // No step here takes time, so the loop has to give way after one run per frame; otherwise
        // it would spin inside a single clock step. set_loops() without a count keeps repeating.
        tween->set_loops().callback([&] { ++calls; });
        clock.step(FRAME);
        clock.step(FRAME);
        QCOMPARE(calls, 2);
        owner.reset();
        clock.step(FRAME);
        QCOMPARE(calls, 2);
        QVERIFY(tween.isNull());

        Figure figure;
        QPointer<Tween> breathing = Tween::create(&figure);
        breathing->set_loops().property(&figure, "weight", 1.0, 0.2);
        clock.advance(1.0);
        breathing->kill();
        clock.step(FRAME);
        QVERIFY(breathing.isNull());
    }
};

// Classes with Q_OBJECT defined in a .cpp need moc's output included in that same file, after
// their definitions.
VD_TEST(TestTween)
#include "test_tween.moc"
