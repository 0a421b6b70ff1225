/*
 * Checks the ginga figure at rest, while aiming and through its cast, a backflip during which a
 * swap callback runs once. The record made by ginga() decides whether the power looks ready, and
 * bottom() and top() feed it to the stage. A cast is a Task that advances as frames are run; the
 * stage's marks log when the callback ran, while signal spies count swap_applied and
 * backflip_finished. The two are checked separately, because a figure that leaves the scene still
 * runs its callback but may skip the signals.
 */
#include "platform/scene/polyline_element.h"
#include "support/figure_stage.h"
#include "support/test_registry.h"
#include "ui/rigs/frame/figure_motion.h"
#include "ui/rigs/ginga/ginga_hero_power.h"
#include "ui/rigs/hero_power_figures.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

using G = GingaHeroPower;

namespace {

// The defaults describe a power that is ready; ginga(false, true) describes one already used this
// turn.
QJsonObject ginga(bool usable = true, bool used = false) {
    return QJsonObject{{"hero_class", "MESTRE_GINGA"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_name", "Passo de Ginga"},
                       {"hero_power_usable", usable},
                       {"hero_power_used_this_turn", used}};
}

// Counts the wave and ring elements a cast leaves directly under the figure, by name prefix.
// Elements queued for deletion are skipped, since they can still be listed as children until they
// are really freed.
int wave_parts(const G* figure) {
    int n = 0;
    for (Element* child : figure->children()) {
        const QString name = child->name();
        n += !child->is_queued_for_deletion() &&
             (name.startsWith("GingaWave") || name.startsWith("StatSwapRing"));
    }
    return n;
}

} // namespace

class TestGingaHeroPower : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<vd::test::FigureStage> _stage;

    G* bottom(const QJsonObject& player = ginga()) { return _stage->feed_as<G>(_stage->bottom, player); }
    G* top(const QJsonObject& player = ginga()) { return _stage->feed_as<G>(_stage->top, player); }
    double glow(const G* figure) const { return figure->find("GlowAuraSprite")->opacity(); }

private slots:
    void initTestCase() { HeroPowerFigures::register_all(); }
    void init() { _stage = std::make_unique<vd::test::FigureStage>(); }
    void cleanup() { _stage.reset(); }

    void at_rest_it_stands_in_guard_with_a_ready_pulse() {
        G* figure = bottom();
        G* opponent = top();
        QVERIFY(figure && opponent);
        QCOMPARE(opponent->pivot()->rotation(), M_PI);
        _stage->step(1.0);
        double low = 1;
        double high = 0;
        double head = 0;
        // Over these frames only the glow and the head may move; the rig and torso must keep their
        // exact resting values.
        for (int i = 0; i < 240; ++i) {
            _stage->frames(1);
            low = std::min(low, glow(figure));
            high = std::max(high, glow(figure));
            head = std::max(head, std::abs(figure->find("CapoeiraPivot/GingaRig/HeadPivot")->rotation()));
            QCOMPARE(figure->find("CapoeiraPivot/GingaRig")->position(), QPointF(0, 0));
            QCOMPARE(figure->find("CapoeiraPivot/GingaRig/TorsoSprite")->rotation(), 0.0);
            QVERIFY(glow(opponent) < 0.01); // the opponent's power is never ready
        }
        // The glow has to stay inside a band and also swing by more than 0.08 within it, so a
        // steady glow fails.
        QVERIFY(low > 0.17 && high < 0.33 && high - low > 0.08);
        QVERIFY(head <= 0.26 + 1e-9);
        // Feeds the used record to the same place on the stage. The returned pointer is ignored
        // because the checks go on with the figure already held, which must take up the new state.
        bottom(ginga(false, true));
        _stage->step(1.0);
        QVERIFY(glow(figure) < 0.01);
        QVERIFY(figure->used_weight() > 0.9);
    }

    void aiming_raises_the_guard() {
        G* figure = bottom();
        G* opponent = top();
        // Stands in for the mouse pointer, so the aim does not depend on where the real pointer
        // is.
        figure->mouse_override = QPointF(700, 200);
        figure->begin_manual_aim();
        opponent->hold_aim_at(QPointF(300, 600));
        _stage->step(0.5);
        QVERIFY(glow(figure) > 0.75);
        QVERIFY(figure->find("GlowAuraSprite")->scale().x() > 1.1 * G::GLOW_SCALE);
        QVERIFY(figure->find("CapoeiraPivot/GingaRig/LeftArmPivot")->rotation() > 0);
        QVERIFY(figure->find("CapoeiraPivot/GingaRig/RightArmPivot")->rotation() < 0);
        QCOMPARE(figure->head_goal(), 0.0);
        const double goal = figure->aim_angle(figure->mouse_override);
        // The difference is wrapped so that two angles just either side of half a turn count as
        // close.
        QVERIFY(std::abs(FigureMotion::wrap_angle(figure->pivot()->rotation() - goal)) < 0.06);
        _stage->shoot("ginga_aiming");
        figure->cancel_manual_aim();
        _stage->step(1.2);
        QVERIFY(figure->aim_weight() < 0.02);
        QVERIFY(std::abs(figure->pivot()->rotation()) < 0.06);
    }

    void a_cast_flips_and_swaps_once() {
        G* figure = bottom();
        QSignalSpy swaps(figure, &G::swap_applied);
        QSignalSpy finished(figure, &G::backflip_finished);
        const QTransform base = figure->find("BaseMedallion")->global_transform();
        Task<> cast = figure->cast_passo_de_ginga(QPointF(480, 200), _stage->mark("swap"));
        bool flipped = false;
        bool apex = false;
        double ended = -1;
        // The loop stops at the end of the cast or after 1.0 s; an unfinished cast leaves ended at
        // -1, which the lower bound below rejects.
        while (_stage->now() < 1.0 && ended < 0) {
            _stage->frames(1);
            const double t = _stage->now();
            if (t > 0.15 && t < 0.5) {
                // It is enough that one frame in this span shows the flip layer in place of the
                // rig.
                flipped |= figure->find("CapoeiraPivot/BackflipLayer")->is_visible() &&
                           !figure->find("CapoeiraPivot/GingaRig")->is_visible();
            }
            if (std::abs(t - 0.42) < 0.009) {
                // Assigned rather than accumulated, so if two frames fall into the window the
                // later one decides.
                apex = figure->find("CapoeiraPivot/BackflipLayer/BackflipTuckSprite")->is_visible() &&
                       figure->find("CapoeiraPivot/BackflipLayer")->scale().x() > 1.3 &&
                       figure->shadow_k() < 0.7;
                _stage->shoot("ginga_apex");
            }
            QCOMPARE(figure->find("BaseMedallion")->global_transform(), base);
            ended = cast.is_done() ? t : -1;
        }
        QVERIFY(flipped);
        QVERIFY(apex);
        // The cast may not end before 0.66 s but may overrun by up to six frames.
        QVERIFY(ended >= 0.66 - 1e-6 && ended < 0.66 + 6 * vd::test::FigureStage::FRAME);
        QCOMPARE(_stage->events(), QStringList({"swap"}));
        QVERIFY(std::abs(_stage->time_of("swap") - 0.51) < 0.04);
        QCOMPARE(swaps.count(), 1);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!figure->is_busy());
        QVERIFY(figure->find("CapoeiraPivot/GingaRig")->is_visible());
        // Gives the landing and the wave time to die away before the resting values and the
        // leftover parts are checked.
        _stage->step(0.5);
        QCOMPARE(figure->crouch(), 0.0);
        QCOMPARE(figure->land(), QPointF(1, 1));
        QVERIFY(std::abs(figure->shadow_k() - 1) < 1e-6);
        QVERIFY(std::abs(figure->pivot()->rotation()) < 0.06);
        QCOMPARE(wave_parts(figure), 0);
    }

    void two_casts_swap_in_call_order() {
        G* figure = bottom();
        Task<> a = figure->cast_passo_de_ginga(QPointF(300, 200), _stage->mark("first"));
        Task<> b = figure->cast_passo_de_ginga(QPointF(700, 200), _stage->mark("second"));
        _stage->step(2.0);
        QVERIFY(a.is_done() && b.is_done());
        QCOMPARE(_stage->events(), QStringList({"first", "second"}));
        // The second cast waits for the first: 0.66 s for the whole first cast plus most of the
        // 0.51 s to its own swap, so later than 1.11 s. Without the wait both would swap at about
        // 0.51 s.
        QVERIFY(_stage->time_of("second") > 0.66 + 0.45);
    }

    // A negative time means the figure is detached before the cast is requested. The swap normally
    // comes at 0.51 s, so leaving at 0.05 or 0.4 cuts the cast short before it, and leaving at 0.6
    // comes after it.
    void off_the_screen_the_swap_still_shows_once_data() {
        QTest::addColumn<double>("leave_after");
        QTest::addColumn<int>("applied");
        QTest::addColumn<int>("finishes");
        QTest::newRow("before the cast") << -1.0 << 0 << 0;
        QTest::newRow("in the crouch") << 0.05 << 1 << 0;
        QTest::newRow("after the wave left") << 0.4 << 1 << 0;
        // The landing's wait is the last one and checks nothing: the cast ends as usual.
        QTest::newRow("in the landing") << 0.6 << 1 << 1;
    }
    void off_the_screen_the_swap_still_shows_once() {
        QFETCH(double, leave_after);
        QFETCH(int, applied);
        QFETCH(int, finishes);
        G* figure = bottom();
        QSignalSpy swaps(figure, &G::swap_applied);
        QSignalSpy finished(figure, &G::backflip_finished);
        if (leave_after < 0) {
            _stage->detach(_stage->bottom);
        }
        Task<> cast = figure->cast_passo_de_ginga(QPointF(480, 200), _stage->mark("swap"));
        if (leave_after >= 0) {
            _stage->step(leave_after);
            _stage->detach(_stage->bottom);
        }
        // Longer than a full cast, so a callback that ran a second time would show up as a second
        // event.
        _stage->step(1.5);
        QVERIFY(cast.is_done());
        QCOMPARE(_stage->events(), QStringList({"swap"}));
        // Only a cast that had begun in the scene emits swap_applied, although the callback ran in
        // all four cases.
        QCOMPARE(swaps.count(), applied);
        QCOMPARE(finished.count(), finishes);
    }
};

VD_TEST(TestGingaHeroPower)
#include "test_ginga_hero_power.moc"
