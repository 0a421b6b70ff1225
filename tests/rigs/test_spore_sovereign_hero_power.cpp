/*
 * Drives the Spore Sovereign's hero power figure on a stage with its own clock and checks what it
 * shows, plays and calls back. A test feeds a player snapshot to get the figure, starts a cast, an
 * aim or a buff on it, then advances frames by hand and reads the result. Casts are tasks that
 * report through three hooks, which the stage logs by name and time, so order and timing can be
 * compared afterwards. A new stage for each test keeps clock, log and sound counts apart.
 */
#include "support/figure_stage.h"
#include "support/test_registry.h"
#include "ui/rigs/frame/figure_motion.h"
#include "ui/rigs/hero_power_figures.h"
#include "ui/rigs/spore_sovereign/spore_sovereign_hero_power.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

using S = SporeSovereignHeroPower;

namespace {

QJsonObject sovereign(bool corrupted = false, int parasitized = 0) {
    return QJsonObject{{"hero_class", "SOBERANO_DOS_ESPOROS"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_name", "Inocular Esporos"},
                       {"hero_power_usable", true},
                       {"is_corrupted", corrupted},
                       {"counters", QJsonObject{{"PARASITADOS_CAMPO", parasitized}}}};
}

// Matches by prefix, so a suffix after the name does not matter. Children queued for deletion stay
// in the tree for a while and are left out, or an effect that has ended would still count.
int named(const S* figure, const QString& name) {
    int n = 0;
    for (Element* child : figure->children()) {
        n += child->name().startsWith(name) && !child->is_queued_for_deletion();
    }
    return n;
}

// Infinity stands for "no target" because a finite point, even (0, 0), could be a real position.
const QPointF NO_TARGET(qInf(), qInf());

} // namespace

class TestSporeSovereignHeroPower : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<vd::test::FigureStage> _stage;

    S* bottom(const QJsonObject& player = sovereign()) { return _stage->feed_as<S>(_stage->bottom, player); }
    // The hooks are passed as applied, neighbours, hosts, but they are expected to fire as
    // applied, hosts, neighbours. An empty cryo leaves the choice to the figure's own frost mode;
    // a value overrides it for this cast.
    Task<> cast(S* figure, const QPointF& target, const QList<QPointF>& hosts,
                std::optional<bool> cryo = {}) {
        return figure->cast_inoculate_spores(target, hosts, _stage->mark("applied"),
                                             _stage->mark("neighbours"), _stage->mark("hosts"), cryo);
    }

private slots:
    void initTestCase() { HeroPowerFigures::register_all(); }
    void init() { _stage = std::make_unique<vd::test::FigureStage>(); }
    void cleanup() { _stage.reset(); }

    void a_cast_with_three_hosts_keeps_its_moments() {
        S* figure = bottom();
        QVERIFY(figure);
        QSignalSpy finished(figure, &S::cast_finished);
        // Taken before the cast and compared on each frame below: the medallion must stay put
        // while the rest of the figure moves.
        const QTransform base = figure->find("BaseMedallion")->global_transform();
        Task<> task =
            cast(figure, QPointF(480, 250), {QPointF(300, 300), QPointF(480, 300), QPointF(660, 300)});
        QVERIFY(figure->is_busy());
        double ended = -1;
        int bursts = 0;
        bool flying = false;
        // A negative end time means "still running"; the two-second limit keeps a cast that hangs
        // from looping forever.
        while (ended < 0 && _stage->now() < 2) {
            _stage->frames(1);
            const double t = _stage->now();
            // The clock moves in whole frames and may miss 0.08 itself, so a window 0.018 s wide
            // is used, which a frame step no longer than that cannot jump over.
            if (std::abs(t - 0.08) < 0.009) {
                QVERIFY(figure->pressure() > 0.3);
            }
            if (t > 0.16 && t < 0.34) {
                flying |= named(figure, "SporeProjectile") == 1;
            }
            if (std::abs(t - 0.25) < 0.009) {
                _stage->shoot("spore_flight");
            }
            // Keeps the peak, as bursts come and go during the cast; three hosts must give three
            // at once.
            bursts = std::max(bursts, named(figure, "SporeBurst"));
            QCOMPARE(figure->find("BaseMedallion")->global_transform(), base);
            ended = task.is_done() ? t : -1;
        }
        // A hook due between two frames is seen on a later one, hence two frames of tolerance. The
        // end is held tighter on the early side, at 0.006 s.
        const double slack = 2 * vd::test::FigureStage::FRAME;
        QVERIFY(flying);
        QCOMPARE(bursts, 3);
        QCOMPARE(_stage->events(), QStringList({"applied", "hosts", "neighbours"}));
        QVERIFY(std::abs(_stage->time_of("applied") - 0.36) < slack);
        QVERIFY(std::abs(_stage->time_of("hosts") - 0.44) < slack);
        QVERIFY(std::abs(_stage->time_of("neighbours") - 0.54) < slack);
        QVERIFY2(ended > 0.96 - 0.006 && ended < 0.96 + slack, qPrintable(QString::number(ended)));
        QCOMPARE(finished.count(), 1);
        QVERIFY(!figure->is_busy());
        QVERIFY(figure->pressure() < 0.02);
        _stage->frames(1);
        QCOMPARE(figure->effect_sprites().size(), 0);
    }

    // A leave_after of -1 keeps the figure on the stage, 0 removes it before the call, and a
    // positive value removes it that many seconds into the cast. An end of -1 means no finished
    // signal is expected. The durations add up: a full cast takes 0.96 s, no target saves 0.10 and
    // no hosts 0.28, so neither gives 0.58.
    void the_hooks_come_in_one_order_data() {
        QTest::addColumn<bool>("target");
        QTest::addColumn<int>("hosts");
        QTest::addColumn<double>("leave_after");
        QTest::addColumn<double>("end");
        QTest::newRow("no target") << false << 2 << -1.0 << 0.86;
        QTest::newRow("no hosts") << true << 0 << -1.0 << 0.68;
        QTest::newRow("neither") << false << 0 << -1.0 << 0.58;
        QTest::newRow("off the screen at the call") << true << 2 << 0.0 << -1.0;
        QTest::newRow("off the screen in the squeeze") << true << 2 << 0.05 << -1.0;
        // With applied due at 0.36, hosts at 0.44 and neighbours at 0.54, leaving at 0.4 cuts in
        // with two hooks outstanding, and leaving at 0.5 with one.
        QTest::newRow("off the screen after the impact") << true << 2 << 0.4 << -1.0;
        QTest::newRow("off the screen among the bursts") << true << 2 << 0.5 << -1.0;
    }
    void the_hooks_come_in_one_order() {
        QFETCH(bool, target);
        QFETCH(int, hosts);
        QFETCH(double, leave_after);
        QFETCH(double, end);
        S* figure = bottom();
        QSignalSpy finished(figure, &S::cast_finished);
        QList<QPointF> points;
        for (int i = 0; i < hosts; ++i) {
            points << QPointF(300 + 100 * i, 300);
        }
        if (leave_after == 0.0) {
            _stage->detach(_stage->bottom);
        }
        Task<> task = cast(figure, target ? QPointF(480, 250) : NO_TARGET, points);
        if (leave_after > 0) {
            _stage->step(leave_after);
            _stage->detach(_stage->bottom);
        }
        double ended = -1;
        while (ended < 0 && _stage->now() < 2) {
            // Tested before the frame runs, so a cast that is over at once records the current
            // time, and one more frame still passes before the log is read.
            ended = task.is_done() ? _stage->now() : -1;
            _stage->frames(1);
        }
        // Holds for the rows that leave the stage too: the hooks still outstanding must run, in
        // the same order, though the animation is cut short.
        QCOMPARE(_stage->events(), QStringList({"applied", "hosts", "neighbours"}));
        if (end > 0) {
            QVERIFY2(std::abs(ended - end) < 0.04, qPrintable(QString::number(ended)));
            QCOMPARE(finished.count(), 1);
            if (hosts == 0) {
                // With nobody to burst on there is no gap between the two hooks, so they share one
                // moment.
                QCOMPARE(_stage->time_of("hosts"), _stage->time_of("neighbours"));
            }
        } else {
            QCOMPARE(finished.count(), 0);
        }
    }

    void the_frost_mode_is_fixed_at_the_call() {
        S* figure = bottom(sovereign(true));
        // The frost look fades in, so a second passes before the tint is read; z is blue and x is
        // red.
        _stage->step(1.0);
        QVERIFY(figure->frost_weight() > 0.99);
        const QVector4D torso = figure->find("SovereignPivot/TorsoSprite")->modulate();
        QVERIFY(torso.z() - torso.x() > 0.3);
        QVERIFY(figure->find("BaseMedallion")->modulate().z() > 1.1);
        Task<> task = cast(figure, QPointF(480, 250), {QPointF(300, 300)});
        figure->set_fungal_frost_mode(false); // after the call: the cast stays cryogenic
        bool cryogenic = false;
        while (!task.is_done() && _stage->now() < 3) {
            _stage->frames(1);
            cryogenic |= named(figure, "CryogenicBurst") > 0;
        }
        QVERIFY(cryogenic);
        // One freeze sound and one hit for a cast with a single host. The count is checked again
        // after the plain cast, where it must still be 1.
        QCOMPARE(_stage->plays("freeze.wav"), 1);
        QCOMPARE(_stage->plays("hit_2.wav"), 1);
        Task<> plain = cast(figure, QPointF(480, 250), {}, false);
        _stage->step(1.0);
        QVERIFY(plain.is_done());
        QCOMPARE(_stage->plays("freeze.wav"), 1);
        _stage->shoot("spore_frost");
    }

    void aiming_swells_the_sac_and_opens_the_arms() {
        S* figure = bottom(sovereign(false, 7));
        figure->mouse_override = QPointF(700, 200);
        figure->begin_manual_aim();
        _stage->step(0.6);
        const double goal = figure->aim_angle(figure->mouse_override);
        // The difference is wrapped so that two angles a full turn apart count as equal; a plain
        // subtraction would give about 6.28.
        QVERIFY(std::abs(FigureMotion::wrap_angle(figure->pivot()->rotation() - goal)) < 0.06);
        QVERIFY(figure->find("SovereignPivot/SporeSacPivot")->scale().x() > 1.19);
        QVERIFY(figure->find("SovereignPivot/LeftTendrilPivot")->scale().y() > 1.16);
        // The arms open in opposite directions, so the left one must fall below its rest angle and
        // the right one rise above its own, by at least 0.2 rad.
        QVERIFY(figure->find("SovereignPivot/LeftArmPivot")->rotation() < S::ARM_L_REST - 0.2);
        QVERIFY(figure->find("SovereignPivot/RightArmPivot")->rotation() > S::ARM_R_REST + 0.2);
        QVERIFY(figure->find("SovereignPivot/LeftTendrilPivot")->rotation() < 0);
        QVERIFY(figure->find("SovereignPivot/RightTendrilPivot")->rotation() > 0);
        _stage->shoot("spore_aiming");
        figure->cancel_manual_aim();
        _stage->step(0.8);
        QVERIFY(figure->aim_weight() < 0.02);
        // The sac was above 1.19 while aiming, so a value under 1.15 shows that it shrank again
        // after the cancel.
        QVERIFY(figure->find("SovereignPivot/SporeSacPivot")->scale().x() < 1.15);
    }

    void mycelium_beams_span_source_to_ally() {
        S* figure = bottom();
        // An empty list of allies must be silent, which makes the next call's single sound count
        // meaningful.
        figure->play_mycelium_buff_propagation(QPointF(300, 300), {});
        QCOMPARE(_stage->plays("buff.wav"), 0);
        const QPointF source(300, 300);
        // Three allies but two links: the one half a pixel from the source is too close for a
        // beam. The other two both lie 200 pixels away, so one length check fits both beams.
        figure->play_mycelium_buff_propagation(source,
                                               {QPointF(500, 300), QPointF(300.5, 300), QPointF(300, 100)});
        QCOMPARE(_stage->plays("buff.wav"), 1);
        QCOMPARE(named(figure, "MyceliumLink"), 2);
        for (SpriteElement* beam : figure->effect_sprites()) {
            const QTransform t = beam->global_transform();
            // A beam grows upwards from its local origin, so its far end is at minus its height;
            // the global transform brings in its scale and rotation.
            const QPointF top = t.map(QPointF(0, -beam->size().height()));
            QVERIFY(std::abs(std::hypot(top.x() - source.x(), top.y() - source.y()) - 200) < 0.5);
        }
        _stage->step(0.4);
        QCOMPARE(named(figure, "MyceliumLink"), 0);
    }
};

VD_TEST(TestSporeSovereignHeroPower)
#include "test_spore_sovereign_hero_power.moc"
