/*
 * Checks the Warlock figure's soul slots, its two pact rituals and its aiming pose. The soul count
 * can be set by a fed snapshot, an immediate sync, an orb that lands or a consume, and the tests
 * pin down when each takes effect and which one holds. Rituals are tasks that call a first hook
 * and then a summon hook, logged by the stage with their times. Leaving the stage may cut the
 * animation, but both hooks must still come in order.
 */
#include "support/figure_stage.h"
#include "support/test_registry.h"
#include "ui/rigs/frame/figure_motion.h"
#include "ui/rigs/hero_power_figures.h"
#include "ui/rigs/warlock/warlock_hero_power.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

using W = WarlockHeroPower;

namespace {

QJsonObject warlock(int souls, bool corrupted = false) {
    return QJsonObject{{"hero_class", "CIPRIANO"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", true},
                       {"is_corrupted", corrupted},
                       {"soul_fragments", souls}};
}

// Looks at the orb sprites themselves, so it catches slots that disagree with the figure's soul
// count. A slot must exist for each index below MAX_SOULS, as the found element is used unchecked.
int lit(const W* figure) {
    int n = 0;
    for (int i = 0; i < W::MAX_SOULS; ++i) {
        n += figure->find(QStringLiteral("SoulSlotsLayer/SoulSlot%1/SoulOrbSprite").arg(i))->is_visible();
    }
    return n;
}

// Looks at direct children and no deeper. That matters for "SoulOrb", which is also a prefix of
// the SoulOrbSprite in each slot; those sit further down and must not count as orbs in flight.
int named(const W* figure, const QString& name) {
    int n = 0;
    for (Element* child : figure->children()) {
        n += child->name().startsWith(name) && !child->is_queued_for_deletion();
    }
    return n;
}

} // namespace

class TestWarlockHeroPower : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<vd::test::FigureStage> _stage;

    // Can be called again to feed a newer snapshot to the same place; tests that do so go on
    // reading the figure pointer from the first call.
    W* bottom(const QJsonObject& player) { return _stage->feed_as<W>(_stage->bottom, player); }

private slots:
    void initTestCase() { HeroPowerFigures::register_all(); }
    void init() { _stage = std::make_unique<vd::test::FigureStage>(); }
    void cleanup() { _stage.reset(); }

    // Counts are held between 0 and 5, so 7 shows five orbs and -2 shows none.
    void an_immediate_sync_clamps_the_souls_data() {
        QTest::addColumn<int>("souls");
        QTest::addColumn<int>("shown");
        QTest::newRow("seven") << 7 << 5;
        QTest::newRow("minus two") << -2 << 0;
        QTest::newRow("three") << 3 << 3;
    }
    void an_immediate_sync_clamps_the_souls() {
        QFETCH(int, souls);
        QFETCH(int, shown);
        W* figure = bottom(warlock(0));
        QVERIFY(figure);
        QSignalSpy changed(figure, &W::souls_changed);
        figure->sync_souls(souls, false);
        QCOMPARE(figure->soul_fragments(), shown);
        QCOMPARE(lit(figure), shown);
        // An immediate sync signals once even if the count stays the same: in the "minus two" row
        // the figure starts at 0 and is clamped back to 0.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toInt(), shown);
        _stage->step(1.0);
        // Compares two truth values: the circle must glow with five souls and stay dim with fewer.
        QCOMPARE(figure->circle_alpha() > 0.2, shown == 5);
        if (shown == 5) {
            _stage->shoot("warlock_five_souls");
        }
    }

    void after_a_flight_the_slots_step_up_later() {
        W* figure = bottom(warlock(2));
        // The count waits for the orb. At 0.12 s it is still in the air and the figure shows 2; by
        // 0.37 s it has landed and the figure shows 3.
        figure->harvest_soul_from(QPointF(300, 300), 3);
        _stage->step(0.12);
        QCOMPARE(figure->soul_fragments(), 2);
        QCOMPARE(named(figure, "SoulOrb"), 1);
        _stage->step(0.25);
        QCOMPARE(figure->soul_fragments(), 3); // landed
        QCOMPARE(figure->souls_in_flight(), 0);
        // Read just before the new snapshot is fed, so the waits below run from that feed and not
        // from the exact landing.
        const double landed = _stage->now();
        QSignalSpy changed(figure, &W::souls_changed);
        bottom(warlock(5));
        QList<double> steps;
        connect(figure, &W::souls_changed, this, [&] { steps << _stage->now() - landed; });
        _stage->step(1.0);
        QCOMPARE(figure->soul_fragments(), 5);
        // Going from 3 to 5 must take two single steps, the first about 0.45 s after the feed and
        // the second 0.12 s later, instead of one jump.
        QCOMPARE(steps.size(), 2);
        // Each wait ends on a frame, up to a frame late.
        const double frame = vd::test::FigureStage::FRAME;
        QVERIFY2(steps[0] > 0.45 - 0.001 && steps[0] < 0.45 + 1.5 * frame &&
                     steps[1] - steps[0] > 0.12 - 0.001 && steps[1] - steps[0] < 0.12 + 1.5 * frame,
                 qPrintable(QString("%1 %2").arg(steps[0]).arg(steps[1])));
    }

    void a_consume_spends_the_top_slots() {
        W* figure = bottom(warlock(4));
        figure->consume_souls(2, QPointF(480, 200));
        // The first soul is spent within the call and the second a few frames later, so the count
        // reads 3 and then 2 while both orbs are still flying.
        QCOMPARE(figure->soul_fragments(), 3);
        _stage->frames(5);
        QCOMPARE(figure->soul_fragments(), 2);
        QCOMPARE(figure->souls_in_flight(), 2);
        _stage->step(0.5);
        QCOMPARE(figure->souls_in_flight(), 0);
        // The last snapshot still held four souls, so enough time passes here for a delayed
        // catch-up to put the spent ones back if it were going to.
        _stage->step(0.6);
        QCOMPARE(figure->soul_fragments(), 2); // the reconciliation never undoes the spending
        QCOMPARE(lit(figure), 2);
        QCOMPARE(named(figure, "SoulOrb"), 0);
    }

    void the_lich_palette_tints_the_orbs() {
        W* figure = bottom(warlock(2, true));
        _stage->frames(1);
        // The tint lowers red and lifts green and blue above 1. Feeding an uncorrupted snapshot
        // must bring back plain white, which leaves the sprite's own colours unchanged.
        QCOMPARE(figure->find("SoulSlotsLayer/SoulSlot0/SoulOrbSprite")->modulate(),
                 QVector4D(0.6375f, 1.08f, 1.32f, 1.0f));
        _stage->shoot("warlock_lich");
        bottom(warlock(2, false));
        _stage->frames(1);
        QCOMPARE(figure->find("SoulSlotsLayer/SoulSlot0/SoulOrbSprite")->modulate(), QVector4D(1, 1, 1, 1));
    }

    void a_sacrifice_keeps_its_moments() {
        W* figure = bottom(warlock(0));
        QSignalSpy finished(figure, &W::ritual_finished);
        // Both points are set relative to the figure, so the tendril's path does not depend on
        // where the stage puts it.
        const QPointF rig = figure->global_position();
        Task<> ritual =
            figure->cast_pact_sacrifice_minion(rig + QPointF(-300, -400), rig + QPointF(260, -400),
                                               _stage->mark("sacrifice"), _stage->mark("summon"));
        QVERIFY(figure->is_busy());
        bool tendril = false;
        double ended = -1;
        while (ended < 0 && _stage->now() < 2) {
            _stage->frames(1);
            const double t = _stage->now();
            if (std::abs(t - 0.1) < 0.009) {
                QVERIFY(figure->circle_strength() > 0.4);
            }
            // The tendril must be out at 0.32 s, which is before the sacrifice hook at 0.42 and
            // the summon at 0.50.
            if (std::abs(t - 0.32) < 0.009) {
                tendril = named(figure, "SoulDrainTendril") > 0;
                _stage->shoot("warlock_ritual");
            }
            ended = ritual.is_done() ? t : -1;
        }
        const double slack = 3 * vd::test::FigureStage::FRAME;
        QVERIFY(tendril);
        QCOMPARE(_stage->events(), QStringList({"sacrifice", "summon"}));
        QVERIFY(std::abs(_stage->time_of("sacrifice") - 0.42) < slack);
        QVERIFY(std::abs(_stage->time_of("summon") - 0.50) < slack);
        QVERIFY2(ended > 0.9 - 0.006 && ended < 0.9 + slack, qPrintable(QString::number(ended)));
        QCOMPARE(finished.count(), 1);
        // Effects and pose may outlast the task, so half a second passes before the sprites must
        // be gone, the pivot level and the circle dark.
        _stage->step(0.5);
        QCOMPARE(figure->effect_sprites().size(), 0);
        QVERIFY(std::abs(FigureMotion::wrap_angle(figure->pivot()->rotation())) < 0.08);
        QVERIFY(figure->circle_strength() < 0.02);
    }

    void two_burns_in_one_frame_run_one_after_the_other() {
        W* figure = bottom(warlock(0, true));
        QSignalSpy finished(figure, &W::ritual_finished);
        // Both rituals are requested before a frame runs. The second has to queue, which is why
        // one burning card, not two, is on show at 0.25 s.
        Task<> a = figure->cast_pact_burn_leftmost_card(QPointF(300, 650), QPointF(), _stage->mark("burn1"),
                                                        _stage->mark("summon1"));
        Task<> b = figure->cast_pact_burn_leftmost_card(QPointF(300, 650), QPointF(), _stage->mark("burn2"),
                                                        _stage->mark("summon2"));
        _stage->step(0.25);
        QCOMPARE(named(figure, "BurningCard"), 1);
        _stage->step(2.0);
        QVERIFY(a.is_done() && b.is_done());
        QCOMPARE(_stage->events(), QStringList({"burn1", "summon1", "burn2", "summon2"}));
        QVERIFY(std::abs(_stage->time_of("burn1") - 0.30) < 0.05);
        // The second burn comes its own 0.30 s after the first ritual has run its 0.92 s, so no
        // earlier than 1.22 s, less a small tolerance.
        QVERIFY(_stage->time_of("burn2") > 0.92 + 0.30 - 0.01);
        QCOMPARE(finished.count(), 2);
    }

    // A negative leave_after removes the figure before the call. At 0.25 s neither hook has run
    // yet; at 0.75 s both have and just the closing wait remains, so that row alone still expects
    // the finished signal.
    void off_the_screen_both_callbacks_come_in_order_data() {
        QTest::addColumn<double>("leave_after");
        QTest::addColumn<int>("finishes");
        QTest::newRow("at the call") << -1.0 << 0;
        QTest::newRow("in the drain") << 0.25 << 0;
        QTest::newRow("in the last wait") << 0.75 << 1;
    }
    void off_the_screen_both_callbacks_come_in_order() {
        QFETCH(double, leave_after);
        QFETCH(int, finishes);
        W* figure = bottom(warlock(0));
        QSignalSpy finished(figure, &W::ritual_finished);
        if (leave_after < 0) {
            _stage->detach(_stage->bottom);
        }
        Task<> ritual = figure->cast_pact_sacrifice_minion(QPointF(300, 300), QPointF(600, 300),
                                                           _stage->mark("sacrifice"), _stage->mark("summon"));
        if (leave_after >= 0) {
            _stage->step(leave_after);
            _stage->detach(_stage->bottom);
        }
        _stage->step(1.5);
        QVERIFY(ritual.is_done());
        // Comparing the whole log also rules out a hook that runs twice, once from the animation
        // and once from the early exit.
        QCOMPARE(_stage->events(), QStringList({"sacrifice", "summon"}));
        QCOMPARE(finished.count(), finishes);
    }

    void aiming_lights_the_circle() {
        W* figure = bottom(warlock(1));
        figure->mouse_override = QPointF(700, 200);
        figure->begin_manual_aim();
        _stage->step(0.6);
        const double goal = figure->aim_angle(figure->mouse_override);
        QVERIFY(std::abs(FigureMotion::wrap_angle(figure->pivot()->rotation() - goal)) < 0.06);
        // The pivot carries the turn towards the mouse, so the head must stay almost straight
        // relative to it.
        QVERIFY(std::abs(figure->find("WarlockPivot/HeadPivot")->rotation()) < 0.05);
        QVERIFY(figure->circle_alpha() > 0.7);
        const QVector4D circle = figure->find("BloodPactCircleSprite")->modulate();
        // More red than blue shows the circle in its uncorrupted colour, as this snapshot leaves
        // the corrupted flag off.
        QVERIFY(circle.x() > circle.z());
        QVERIFY(std::abs(figure->find("WarlockPivot/LeftArmPivot")->rotation() - 0.05) < 0.02);
        _stage->shoot("warlock_aiming");
        figure->cancel_manual_aim();
        // The pose has to let go quickly: 0.3 s after the cancel, less than a hundredth of the aim
        // may be left.
        _stage->step(0.3);
        QVERIFY(figure->aim_weight() < 0.01);
    }
};

VD_TEST(TestWarlockHeroPower)
#include "test_warlock_hero_power.moc"
