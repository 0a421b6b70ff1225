/*
 * Steps a dragon figure frame by frame on a test stage and checks its target choice, resting
 * motion, shadow copy and the timing of its breath attack. bottom() and top() feed the stage a
 * dragon record and hand back the figure that shows it. A breath is a Task started with
 * aim_and_breathe_at; it advances while the test runs frames, and the stage's marks, passed in as
 * callbacks, log their names and times. Order is then read from events() and moments from
 * time_of(), so the times count from the start of a new stage.
 */
#include "support/figure_stage.h"
#include "support/test_registry.h"
#include "ui/rigs/dragon/dragon_hero_power.h"
#include "ui/rigs/frame/figure_motion.h"
#include "ui/rigs/hero_power_figures.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <functional>

using D = DragonHeroPower;
// Makes QList<int>, the element type of the "allowed" column below, known to Qt's metatype system,
// through which QTest carries column values.
Q_DECLARE_METATYPE(QList<int>)

namespace {

QJsonObject dragon() {
    return QJsonObject{{"hero_class", "GUERREIRO_IMORTAL"},
                       {"hero_power_type", "PASSIVE"},
                       {"counters", QJsonObject{{"AP_SOPRO", 1}}}};
}

// Builds n minions whose uid is their index as text, so row(3) holds "0", "1" and "2"; row(0) is
// an empty array.
QJsonArray row(int n) {
    QJsonArray minions;
    for (int i = 0; i < n; ++i) {
        minions.append(QJsonObject{{"uid", QString::number(i)}});
    }
    return minions;
}

} // namespace

class TestDragonHeroPower : public QObject {
    Q_OBJECT
private:
    // Rebuilt by init() before each test and each data row, so no events or elapsed time carry
    // over from one case to the next.
    std::unique_ptr<vd::test::FigureStage> _stage;

    D* bottom() { return _stage->feed_as<D>(_stage->bottom, dragon()); }
    D* top() { return _stage->feed_as<D>(_stage->top, dragon()); }

private slots:
    void initTestCase() { HeroPowerFigures::register_all(); }
    void init() { _stage = std::make_unique<vd::test::FigureStage>(); }
    void cleanup() { _stage.reset(); }

    // An odd row has one middle minion and needs no random draw: with 5 the centre is 2 and the
    // result is 1, 2, 3. An even row has two candidates and takes one draw: with 4 the centre is 1
    // or 2, giving 0, 1, 2 or 1, 2, 3. Two minions are special: one alone is hit unless splash_two
    // is set, and the draw is used up in both cases.
    void the_row_rule_picks_the_centre_and_its_neighbours_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("splash_two");
        QTest::addColumn<QList<QList<int>>>("allowed");
        QTest::addColumn<int>("draws");
        // The inner braces are one allowed answer, the empty list. An empty outer list would allow
        // no answer at all.
        QTest::newRow("0") << 0 << false << QList<QList<int>>{{}} << 0;
        QTest::newRow("1") << 1 << false << QList<QList<int>>{{0}} << 0;
        QTest::newRow("2") << 2 << false << QList<QList<int>>{{0}, {1}} << 1;
        QTest::newRow("2 splash") << 2 << true << QList<QList<int>>{{0, 1}} << 1;
        QTest::newRow("3") << 3 << false << QList<QList<int>>{{0, 1, 2}} << 0;
        QTest::newRow("4") << 4 << false << QList<QList<int>>{{0, 1, 2}, {1, 2, 3}} << 1;
        QTest::newRow("5") << 5 << false << QList<QList<int>>{{1, 2, 3}} << 0;
        QTest::newRow("6") << 6 << false << QList<QList<int>>{{1, 2, 3}, {2, 3, 4}} << 1;
        QTest::newRow("7") << 7 << false << QList<QList<int>>{{2, 3, 4}} << 0;
    }
    void the_row_rule_picks_the_centre_and_its_neighbours() {
        QFETCH(int, n);
        QFETCH(bool, splash_two);
        QFETCH(QList<QList<int>>, allowed);
        QFETCH(int, draws);
        RandomSource seeded;
        seeded.seed(11);
        // The seed fixes which side an even row picks, but the test accepts either, so it depends
        // on the rule and not on the generator's numbers.
        const QList<int> picked = D::pick_dragon_targets(row(n), &seeded, splash_two);
        QVERIFY2(allowed.contains(picked), qPrintable(QString::number(picked.size())));
        // The same seed, advanced by the expected number of draws, gives the same next number.
        RandomSource reference;
        reference.seed(11);
        for (int i = 0; i < draws; ++i) {
            reference.randi_range(0, 1);
        }
        QCOMPARE(seeded.randf(), reference.randf());
    }

    void at_rest_it_flaps_and_glances_within_bounds() {
        D* figure = bottom();
        QVERIFY(figure);
        D* opponent = top();
        QCOMPARE(opponent->default_rotation(), M_PI);
        QVERIFY(std::abs(opponent->pivot()->rotation() - M_PI) < 0.05); // its rest plus the sway
        const Element* base = figure->find("BaseMedallion");
        const QTransform base_at = base->global_transform();
        // Both start outside the reachable side of the range, so the first frame replaces them.
        double low = 2;
        double high = 0;
        for (int i = 0; i < 60 * 8; ++i) {
            _stage->frames(1);
            const Element* left = figure->find("DragonPivot/LeftWingPivot");
            const Element* right = figure->find("DragonPivot/RightWingPivot");
            QVERIFY(std::abs(left->scale().x() - right->scale().x()) < 1e-9);
            // The wings turn in opposite directions, so their rotations should nearly cancel out.
            QVERIFY(std::abs(left->rotation() + right->rotation()) < 0.02); // mirrored, up to the lag
            QVERIFY(left->scale().x() >= D::WING_CLOSED_SCALE - 0.01 && left->scale().x() <= 1.0 + 1e-9);
            QVERIFY(std::abs(figure->find("DragonPivot/HeadPivot")->rotation()) <= 0.42 + 1e-9);
            low = std::min(low, left->scale().x());
            high = std::max(high, left->scale().x());
            // The medallion must stay exactly in place while the parts under DragonPivot move.
            QCOMPARE(base->global_transform(), base_at);
        }
        // Without this a motionless dragon would pass the bounds checked in the loop.
        QVERIFY(high - low > 0.2);
        _stage->shoot("dragon_rest");
    }

    void the_shadow_is_a_flat_copy_without_fire() {
        D* figure = bottom();
        Element* shadow = figure->shadow_rig();
        QVERIFY(shadow);
        QCOMPARE(shadow->parent_element(), figure->find("DragonShadow"));
        QVERIFY(!shadow->find("HeadPivot/MouthMarker"));
        // The head sprite must be there, so that the missing mouth marker is not just the sign of
        // an empty copy.
        QVERIFY(shadow->find("HeadPivot/HeadIdleSprite"));
        // A std::function because the lambda calls itself by name, which it does through the
        // captured reference. A failing check returns from the current call only; the test is
        // still marked as failed.
        std::function<void(const Element*)> check = [&check](const Element* e) {
            QCOMPARE(e->z_index(), 0);
            QVERIFY(!e->name().startsWith("Fire"));
            for (const Element* child : e->children()) {
                check(child);
            }
        };
        check(shadow);
    }

    void a_breath_hits_the_centre_then_the_splash_data() {
        QTest::addColumn<QList<QPointF>>("splash");
        QTest::newRow("neighbours") << QList<QPointF>{QPointF(360, 200), QPointF(600, 200)};
        QTest::newRow("none") << QList<QPointF>{};
    }
    // The expected course is the centre hit at 0.80 s, the splash hit at 0.96 s and the end of the
    // task at 1.30 s, each within 0.03 s. It is the same with no splash points.
    void a_breath_hits_the_centre_then_the_splash() {
        QFETCH(QList<QPointF>, splash);
        D* figure = bottom();
        QSignalSpy fired(figure, &D::breath_fired);
        Task<> breath = figure->aim_and_breathe_at(QPointF(480, 200), _stage->mark("centre"),
                                                   _stage->mark("splash"), splash);
        const QTransform base_at = figure->find("BaseMedallion")->global_transform();
        double ended = -1;
        // The time limit keeps a breath that never finishes from looping forever; ended then stays
        // at -1 and the check against 1.30 fails.
        while (ended < 0 && _stage->now() < 2.5) {
            _stage->frames(1);
            const double t = _stage->now();
            // Half a frame at 60 frames a second is about 0.0083 s, so a window of 0.009 s on each
            // side catches at least one frame.
            if (!splash.isEmpty() && std::abs(t - 0.75) < 0.009) {
                _stage->shoot("dragon_jet");
            }
            if (!splash.isEmpty() && std::abs(t - 0.98) < 0.009) {
                _stage->shoot("dragon_cone");
                QVERIFY(figure->find("DragonPivot/HeadPivot/MouthMarker/FireConeSprite")->scale().x() >=
                        0.7 - 1e-6);
            }
            QCOMPARE(figure->find("BaseMedallion")->global_transform(), base_at);
            ended = breath.is_done() ? t : -1;
        }
        // The splash callback is due even when the list of splash points is empty.
        QCOMPARE(_stage->events(), QStringList({"centre", "splash"}));
        QVERIFY(std::abs(_stage->time_of("centre") - 0.80) < 0.03);
        QVERIFY(std::abs(_stage->time_of("splash") - 0.96) < 0.03);
        QVERIFY(std::abs(ended - 1.30) < 0.03);
        QCOMPARE(fired.count(), 1);
        // From here on the figure must be back at its exact resting values, with the head sprite
        // shown and both fire sprites hidden.
        QCOMPARE(figure->pivot()->rotation(), figure->default_rotation());
        QCOMPARE(figure->altitude(), 1.0);
        QCOMPARE(figure->shadow_offset(), QPointF(0, 0));
        QVERIFY(figure->find("DragonPivot/HeadPivot/HeadIdleSprite")->is_visible());
        QVERIFY(!figure->find("DragonPivot/HeadPivot/MouthMarker/FireJetSprite")->is_visible());
        QVERIFY(!figure->find("DragonPivot/HeadPivot/MouthMarker/FireConeSprite")->is_visible());
        QVERIFY(!figure->is_busy());
        const double wing = figure->wing_open();
        _stage->frames(1);
        QVERIFY(std::abs(figure->wing_open() - wing) < 0.05); // the idle goes on without a jump
    }

    // The offsets point straight up from the figure, one very near and one very far, so the width
    // should sit at its lower limit, 0.45, and its upper limit, 0.85.
    void the_jet_width_stays_within_its_limits_data() {
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<double>("width");
        QTest::newRow("close") << QPointF(0, -60) << 0.45;
        QTest::newRow("far") << QPointF(0, -900) << 0.85;
    }
    void the_jet_width_stays_within_its_limits() {
        QFETCH(QPointF, offset);
        QFETCH(double, width);
        D* figure = bottom();
        // Empty callbacks and an empty splash list are accepted; only the jet matters here.
        Task<> breath = figure->aim_and_breathe_at(figure->global_position() + offset, {}, {}, {});
        _stage->step(0.83); // the jet has reached its width
        QVERIFY(std::abs(figure->find("DragonPivot/HeadPivot/MouthMarker/FireJetSprite")->scale().x() -
                         width) < 1e-6);
        // Together with the 0.83 s above this passes the 1.30 s a breath takes.
        _stage->step(1.0);
        QVERIFY(breath.is_done());
    }

    void two_breaths_in_one_frame_run_in_turn() {
        D* figure = bottom();
        Task<> first =
            figure->aim_and_breathe_at(QPointF(300, 200), _stage->mark("c1"), _stage->mark("s1"), {});
        Task<> second =
            figure->aim_and_breathe_at(QPointF(600, 200), _stage->mark("c2"), _stage->mark("s2"), {});
        _stage->step(3.0);
        QVERIFY(first.is_done() && second.is_done());
        QCOMPARE(_stage->events(), QStringList({"c1", "s1", "c2", "s2"}));
        // The second breath starts only after the first has ended, so its centre hit comes after
        // 1.3 s plus nearly its own 0.80 s. Run side by side, both would hit at about 0.80 s.
        QVERIFY(_stage->time_of("c2") > 1.3 + 0.79);
    }

    void off_the_screen_a_breath_shows_its_hits_at_once() {
        D* figure = bottom();
        _stage->detach(_stage->bottom);
        Task<> breath =
            figure->aim_and_breathe_at(QPointF(300, 200), _stage->mark("centre"), _stage->mark("splash"), {});
        // No frame has been run since the call: out of the scene the task finishes within the call
        // itself, and both callbacks still run in order.
        QVERIFY(breath.is_done());
        QCOMPARE(_stage->events(), QStringList({"centre", "splash"}));
    }
};

VD_TEST(TestDragonHeroPower)
#include "test_dragon_hero_power.moc"
