/*
 * Drives the hunter's hero power figure on a simulated stage and checks pose, timing and callbacks
 * frame by frame. A test feeds a player snapshot to one side of the stage, receives the figure,
 * starts an aim or a shot and then moves the stage's clock forward by frames or seconds. Callbacks
 * made by the stage's mark() land in its log with their times, while signals are caught by spies
 * or lambdas. The moments asserted are counted on that clock, so a stage is built anew for each
 * test function and data row.
 */
#include "platform/scene/polyline_element.h"
#include "support/figure_stage.h"
#include "support/test_registry.h"
#include "ui/rigs/frame/figure_motion.h"
#include "ui/rigs/hero_power_figures.h"
#include "ui/rigs/hunter/hunter_hero_power.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

using H = HunterHeroPower;

namespace {

// The defaults describe a power that is ready. The test at rest passes (false, true) to reach the
// spent look with its darker tint.
QJsonObject hunter(bool usable = true, bool used = false) {
    return QJsonObject{{"hero_class", "TIBIRICA"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", usable},
                       {"hero_power_used_this_turn", used}};
}

double distance(const QPointF& a, const QPointF& b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Children already queued for deletion still stand in the list until they are really deleted, so
// they are left out. A finished arrow that only waits for its removal counts as gone.
int projectiles(const H* figure) {
    int n = 0;
    for (Element* child : figure->children()) {
        n += child->name() == QLatin1String("ArrowProjectile") && !child->is_queued_for_deletion();
    }
    return n;
}

} // namespace

class TestHunterHeroPower : public QObject {
    Q_OBJECT
private:
    // Built in init() and dropped in cleanup(), which Qt Test runs around each function and each
    // data row. Clock, log and sound counts therefore never carry over. The figure pointers the
    // tests hold come from this stage and must not be kept beyond it.
    std::unique_ptr<vd::test::FigureStage> _stage;

    // A second call with another snapshot updates the side. The test at rest relies on this: it
    // drops the second result and goes on reading the figure it got first.
    H* bottom(const QJsonObject& player = hunter()) { return _stage->feed_as<H>(_stage->bottom, player); }
    H* top(const QJsonObject& player = hunter()) { return _stage->feed_as<H>(_stage->top, player); }

    // The string's ends on the bow's tips (both in the archer's coordinates).
    static double string_off_tips(const H* figure) {
        const auto* string = figure->find_as<PolylineElement>("ArcherPivot/BowstringLine");
        const Element* pivot = figure->pivot();
        const auto in_archer = [pivot](const Element* marker) {
            return pivot->to_local(marker->global_position());
        };
        const QPolygonF points = string->points();
        // The larger of the two gaps is returned, so one bound in the caller covers both ends, and
        // a string that slips off a single tip cannot hide behind a good average.
        return std::max(
            distance(points.first(), in_archer(figure->find("ArcherPivot/LeftArmPivot/BowPivot/BowTipLeft"))),
            distance(points.last(),
                     in_archer(figure->find("ArcherPivot/LeftArmPivot/BowPivot/BowTipRight"))));
    }
    static const Element* arrow(const H* figure) { return figure->find("ArcherPivot/NockedArrowSprite"); }
    // The nocked arrow's nock-to-tip length on the screen.
    static double arrow_length(const H* figure) {
        // Both ends go through the global transform, so the scale of each parent is contained in
        // the result. The nock is the sprite's origin and the tip lies ARROW_LENGTH up its
        // negative y axis.
        const QTransform t = arrow(figure)->global_transform();
        return distance(t.map(QPointF(0, 0)), t.map(QPointF(0, -H::ARROW_LENGTH)));
    }

private slots:
    void initTestCase() { HeroPowerFigures::register_all(); }
    void init() { _stage = std::make_unique<vd::test::FigureStage>(); }
    void cleanup() { _stage.reset(); }

    void the_arm_solver_slides_the_shoulder_within_its_range_data() {
        QTest::addColumn<QPointF>("hand");
        QTest::addColumn<bool>("reached");
        QTest::newRow("straight up") << QPointF(44, -150) << true;
        QTest::newRow("to the left") << QPointF(-40, -120) << true;
        // In the two unreachable rows the shoulder has to stop at the end of its range, and the
        // fingers then miss the hand in height.
        QTest::newRow("too low") << QPointF(-40, -20) << false;
        QTest::newRow("too high") << QPointF(52, -260) << false;
    }
    void the_arm_solver_slides_the_shoulder_within_its_range() {
        QFETCH(QPointF, hand);
        QFETCH(bool, reached);
        const auto [shoulder, rotation] = H::solve_right_arm(hand);
        QCOMPARE(shoulder.x(), H::R_SHOULDER_X);
        QVERIFY(shoulder.y() >= H::R_SHOULDER_Y_MIN && shoulder.y() <= H::R_SHOULDER_Y_MAX);
        // Rebuilds the arm from the solver's answer instead of trusting it. QTransform applies the
        // later call first, so the hand point is turned about the shoulder and then moved to the
        // shoulder's place.
        QTransform arm;
        arm.translate(shoulder.x(), shoulder.y());
        arm.rotateRadians(rotation);
        const QPointF fingers = arm.map(H::R_HAND_LOCAL);
        // The horizontal match is demanded in the unreachable rows too: clamping the shoulder may
        // cost height only. The next check compares against the row's flag, so those rows fail if
        // the height happens to match.
        QVERIFY(std::abs(fingers.x() - hand.x()) < 1e-6);
        QCOMPARE(std::abs(fingers.y() - hand.y()) < 1e-6, reached);
    }

    void at_rest_the_string_stays_on_the_tips_and_the_base_still() {
        H* figure = bottom();
        H* opponent = top();
        QVERIFY(figure && opponent);
        QCOMPARE(opponent->pivot()->rotation(), M_PI);
        QCOMPARE(figure->find("ArcherPivot/LeftArmPivot/BowPivot/ReleaseFlash")->is_visible(), false);
        // Taken once before the loop and compared in each frame: the archer may sway, but the
        // medallion under it must not move with the pivot.
        const QTransform base = figure->find("BaseMedallion")->global_transform();
        double previous = figure->pivot()->rotation();
        double head = 0;
        // Low starts at 1 and high at 0, so the first frame's opacity replaces both and the
        // starting values leave no trace in the range.
        double glow_low = 1;
        double glow_high = 0;
        for (int i = 0; i < 240; ++i) {
            _stage->frames(1);
            QVERIFY(string_off_tips(figure) < 0.05);
            // At most 0.06 rad of turn between two frames. A jump in the idle motion would pass a
            // check on the range alone, but not this one.
            QVERIFY(std::abs(figure->pivot()->rotation() - previous) < 0.06);
            previous = figure->pivot()->rotation();
            head = std::max(head, std::abs(figure->find("ArcherPivot/HeadPivot")->rotation()));
            QVERIFY(!arrow(figure)->is_visible());
            QCOMPARE(figure->find("BaseMedallion")->global_transform(), base);
            const double glow = figure->find("BaseGlow")->opacity();
            glow_low = std::min(glow_low, glow);
            glow_high = std::max(glow_high, glow);
            // The opponent got the same usable snapshot, yet its glow must stay dark. QCOMPARE's
            // tolerance is relative, so against 0.0 only zero itself passes.
            QCOMPARE(opponent->find("BaseGlow")->opacity(), 0.0);
        }
        QVERIFY(head <= 0.32 + 1e-9);
        // The first two bounds keep the glow within its range, and the third makes sure that it
        // really pulses. A constant 0.08 would meet the first two and fail the last.
        QVERIFY(glow_low > 0.005 && glow_high < 0.155 && glow_high - glow_low > 0.1);
        _stage->shoot("hunter_rest");

        figure->pulse_recharge();
        _stage->frames(1);
        // The resting glow stays below 0.155, so a value over 0.8 can only come from the pulse.
        // After another 0.8 s the pulse must be exactly zero, not merely small.
        QVERIFY(figure->find("BaseGlow")->opacity() > 0.8);
        _stage->step(0.8);
        QCOMPARE(figure->recharge_pulse(), 0.0);

        bottom(hunter(false, true));
        // By 0.34 s the tint has to have arrived at its end value, since the tolerance of 1e-4
        // leaves no room for a fade still under way.
        _stage->step(0.34);
        const QVector4D tint = figure->pivot()->modulate();
        QVERIFY(std::abs(tint.x() - 0.62) < 1e-4 && std::abs(tint.z() - 0.68) < 1e-4);
    }

    void aiming_draws_the_bow_and_follows_the_point() {
        H* figure = bottom();
        // The override takes the place of the real pointer and is set before the aim begins, so
        // the aim has its point from the start.
        figure->mouse_override = QPointF(700, 150);
        figure->begin_manual_aim();
        QCOMPARE(_stage->plays("draw_2.wav"), 1);
        double worst = 0;
        // The gap is measured in each frame of the draw, because the tips move while the bow bends
        // and a string that lags would show only on the way.
        for (int i = 0; i < 33; ++i) {
            _stage->frames(1);
            worst = std::max(worst, string_off_tips(figure));
        }
        QVERIFY(worst < 0.05);
        QVERIFY(arrow(figure)->is_visible());
        QVERIFY(figure->string_pull() > 0.98);
        const QPointF bow = figure->find("ArcherPivot/LeftArmPivot/BowPivot/BowSprite")->scale();
        QVERIFY(bow.y() > 1.15 * bow.x());
        // The goal comes from the figure's own aim_angle(), and the difference is wrapped, so two
        // angles a full turn apart count as the same direction.
        const double goal = figure->aim_angle(figure->mouse_override);
        QVERIFY(std::abs(FigureMotion::wrap_angle(figure->pivot()->rotation() - goal)) < 0.06);
        const auto* string = figure->find_as<PolylineElement>("ArcherPivot/BowstringLine");
        // The string's second point is where the hand pulls it, so it must meet the hand within
        // one unit.
        QVERIFY(distance(string->points()[1], figure->hand_position()) < 1.0);
        QVERIFY(std::abs(figure->find("ArcherPivot/HeadPivot")->rotation()) < 0.05);
        _stage->shoot("hunter_aiming");

        // A held aim on a drawn string does not draw again.
        figure->hold_aim_at(QPointF(300, 150));
        QVERIFY(!figure->is_drawing());
        figure->cancel_manual_aim(); // the held aim is not affected
        QVERIFY(figure->is_aiming());
        // The held aim must have run out by itself after 2.55 s. Then the string gets 0.45 s to
        // relax and the body 1.5 s to turn back to 0, where the 0.08 leaves room for the idle
        // sway.
        _stage->step(2.55);
        QVERIFY(!figure->is_aiming());
        _stage->step(0.45);
        QVERIFY(figure->string_pull() < 0.01);
        QVERIFY(!arrow(figure)->is_visible());
        _stage->step(1.5);
        QVERIFY(std::abs(figure->pivot()->rotation()) < 0.08);
    }

    void a_shot_from_a_drawn_bow_releases_flies_and_strikes_once() {
        H* figure = bottom();
        QSignalSpy released(figure, &H::arrow_released);
        QSignalSpy hits(figure, &H::arrow_hit);
        double vibration_at_release = -1;
        // The vibration is read inside the signal because it dies away fast: 10 at the release,
        // but below 1 by the time the shot is done.
        connect(figure, &H::arrow_released, this, [&] { vibration_at_release = figure->string_vibration(); });
        figure->mouse_override = QPointF(480, 150);
        figure->begin_manual_aim();
        _stage->step(0.55);
        const QPointF target(480, 120);
        Task<> shot = figure->fire_arrow_at(target, _stage->mark("hit"));
        // Checked before any frame has run: the call itself must end the aim and mark the figure
        // busy.
        QVERIFY(figure->is_busy() && !figure->is_aiming());
        bool shot_taken = false;
        // The limit of 3 s on the stage's clock ends the loop if the shot never completes, so the
        // test fails instead of hanging.
        while (!shot.is_done() && _stage->now() < 3.0) {
            _stage->frames(1);
            if (!shot_taken && released.count() == 1) {
                _stage->shoot("hunter_release");
                shot_taken = true;
            }
        }
        // Takes off the 0.55 s spent drawing, which leaves the time since the call. The two frames
        // added to the upper bound allow for a finish that is noticed only at a frame's end.
        const double done = _stage->now() - 0.55;
        QCOMPARE(released.count(), 1);
        QCOMPARE(vibration_at_release, 10.0);
        QCOMPARE(_stage->events(), QStringList({"hit"}));
        QCOMPARE(hits.count(), 1);
        QCOMPARE(hits[0][0].toPointF(), target);
        QVERIFY2(done > 0.54 - 1e-6 && done < 0.66 + 2 * vd::test::FigureStage::FRAME,
                 qPrintable(QString::number(done)));
        QVERIFY(!figure->is_busy());
        QVERIFY(figure->string_vibration() < 1);
        QVERIFY(std::abs(FigureMotion::wrap_angle(figure->pivot()->rotation() - figure->default_rotation())) <
                0.1);
        _stage->step(0.4);
        QCOMPARE(projectiles(figure), 0);
    }

    // The middle row gives the speed: 360 units in 0.15 s is 2400 a second. At that speed 120
    // units would take 0.05 s, which is raised to 0.1, and 600 would take 0.25 s, which is cut to
    // 0.22.
    void the_flight_takes_distance_over_speed_data() {
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("flight");
        QTest::newRow("short, clamped") << 120.0 << 0.1;
        QTest::newRow("middle") << 360.0 << 0.15;
        QTest::newRow("long, clamped") << 600.0 << 0.22;
    }
    void the_flight_takes_distance_over_speed() {
        QFETCH(double, gap);
        QFETCH(double, flight);
        H* figure = bottom();
        figure->mouse_override = QPointF(480, 0);
        figure->begin_manual_aim();
        _stage->step(0.6);
        // Aim along the arrow from its current nock; the lock's small turn hardly moves it.
        const QTransform t = arrow(figure)->global_transform();
        const QPointF p0 = t.map(QPointF(0, 0));
        const QPointF dir = (t.map(QPointF(0, -H::ARROW_LENGTH)) - p0) / arrow_length(figure);
        // The gap runs from the arrow's tip to the target, while p0 is the nock, so the arrow's
        // length is added.
        const QPointF target = p0 + dir * (gap + arrow_length(figure));
        double release = -1;
        double gap_at_release = -1;
        connect(figure, &H::arrow_released, this, [&] {
            release = _stage->now();
            // The nocked arrow keeps the launch transform once hidden.
            gap_at_release =
                distance(arrow(figure)->global_transform().map(QPointF(0, 0)), target) - arrow_length(figure);
        });
        Task<> shot = figure->fire_arrow_at(target, _stage->mark("hit"));
        _stage->step(1.0);
        QVERIFY(shot.is_done());
        // The turn before the release may shift the gap by up to 3 units, which at 2400 a second
        // is little more than 0.001 s of flight and so stays within the time bounds below.
        QVERIFY(std::abs(gap_at_release - gap) < 3.0);
        const double flown = _stage->time_of("hit") - release;
        QVERIFY2(flown > flight - 0.006 && flown < flight + 1.2 * vd::test::FigureStage::FRAME,
                 qPrintable(QString::number(flown)));
    }

    void a_shot_while_another_flies_hits_at_once() {
        H* figure = bottom();
        Task<> first = figure->fire_arrow_at(QPointF(480, 100), _stage->mark("first"));
        _stage->step(0.35);
        QVERIFY(figure->find("ArrowProjectile"));
        Task<> second = figure->fire_arrow_at(QPointF(300, 100), _stage->mark("second"));
        // The second shot is over when the call returns, with its callback already made and no
        // time passed. The first arrow flies on, which is why the log reads second, then first.
        QVERIFY(second.is_done());
        QCOMPARE(_stage->events(), QStringList({"second"}));
        _stage->step(1.0);
        QVERIFY(first.is_done());
        QCOMPARE(_stage->events(), QStringList({"second", "first"}));
        // Undrawn: the release at 0.284 s, the hit one flight later.
        QVERIFY(_stage->time_of("first") > 0.284 + 0.1 - 0.02);
    }

    // The hits column counts the callback, not the signal. Leaving before the release drops the
    // hit altogether. Leaving in flight still delivers it.
    void off_the_screen_data() {
        QTest::addColumn<double>("leave_after");
        QTest::addColumn<int>("hits");
        QTest::newRow("before the call") << -1.0 << 1;
        QTest::newRow("before the release") << 0.1 << 0;
        QTest::newRow("in flight") << 0.35 << 1;
    }
    void off_the_screen() {
        QFETCH(double, leave_after);
        QFETCH(int, hits);
        H* figure = bottom();
        QSignalSpy struck(figure, &H::arrow_hit);
        // A negative time means that the side leaves the tree before the shot is called.
        if (leave_after < 0) {
            _stage->detach(_stage->bottom);
        }
        Task<> shot = figure->fire_arrow_at(QPointF(480, 100), _stage->mark("hit"));
        if (leave_after >= 0) {
            _stage->step(leave_after);
            _stage->detach(_stage->bottom);
        }
        _stage->step(1.5);
        QVERIFY(shot.is_done());
        QCOMPARE(int(_stage->log.size()), hits);
        // The release comes at about 0.284 s, so of the three rows only 0.35 has an arrow in the
        // air. A shot called off the screen makes its callback without the arrow_hit signal.
        QCOMPARE(struck.count(), leave_after > 0.2 ? 1 : 0);
    }

    void hidden_mid_shot_it_plays_on() {
        H* figure = bottom();
        Task<> shot = figure->fire_arrow_at(QPointF(480, 100), _stage->mark("hit"));
        _stage->step(0.1);
        // A snapshot of another hero class hides the figure but must not destroy it or break off
        // its shot, since the pointer and the task are both used afterwards.
        QVERIFY(!_stage->feed(_stage->bottom, QJsonObject{{"hero_class", "CHUPACABRA"}}));
        QVERIFY(!figure->is_visible());
        _stage->step(1.0);
        QVERIFY(shot.is_done());
        QCOMPARE(_stage->events(), QStringList({"hit"}));
        QVERIFY(!figure->is_busy());
    }

    void the_top_side_shoots_down_once() {
        H* figure = top();
        Task<> shot = figure->fire_arrow_at(QPointF(480, 600), _stage->mark("hit"));
        _stage->step(1.2);
        QVERIFY(shot.is_done());
        QCOMPARE(_stage->events(), QStringList({"hit"}));
        // The top side rests at half a turn. Wrapping the difference lets the figure come back to
        // either pi or -pi.
        QVERIFY(std::abs(FigureMotion::wrap_angle(figure->pivot()->rotation() - M_PI)) < 0.1);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file. It
// has to come after the class.
VD_TEST(TestHunterHeroPower)
#include "test_hunter_hero_power.moc"
