/*
 * Checks how the Tactical Master figure turns a shot counter into a weapon tier, a badge number
 * and a barrage. Counts reach the figure through a fed snapshot or sync_shots, while
 * fire_shot_barrage takes its own start and final counts and moves the badge as it fires. Several
 * tests concern which count wins when these sources overlap. Each target carries a hook that the
 * stage logs, so landed shots are counted apart from the figure's signals.
 */
#include "support/figure_stage.h"
#include "support/test_registry.h"
#include "ui/rigs/frame/figure_motion.h"
#include "ui/rigs/hero_power_figures.h"
#include "ui/rigs/tactical_master/tactical_master_hero_power.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

using T = TacticalMasterHeroPower;

namespace {

QJsonObject soldier(int shots) {
    return QJsonObject{{"hero_class", "MESTRE_TATICO"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", true},
                       {"counters", QJsonObject{{"TIROS", shots}}}};
}

// Counts tracer elements in the tree, skipping those already queued for deletion, so it can show
// leftovers independently of the figure's own tracers_in_flight.
int tracers(const T* figure) {
    int n = 0;
    for (Element* child : figure->children()) {
        n += child->name().startsWith("TracerBullet") && !child->is_queued_for_deletion();
    }
    return n;
}

} // namespace

class TestTacticalMasterHeroPower : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<vd::test::FigureStage> _stage;

    T* bottom(int shots) { return _stage->feed_as<T>(_stage->bottom, soldier(shots)); }
    // Targets stand 60 pixels apart in a row, at x = 200, 260, 320 and so on, so a hit reported
    // for the wrong target shows up as a different position.
    QList<HitTarget> targets(int n) {
        QList<HitTarget> list;
        for (int i = 0; i < n; ++i) {
            list.append({QPointF(200 + 60 * i, 150), _stage->mark(QStringLiteral("hit%1").arg(i)), false});
        }
        return list;
    }

private slots:
    void initTestCase() { HeroPowerFigures::register_all(); }
    void init() { _stage = std::make_unique<vd::test::FigureStage>(); }
    void cleanup() { _stage.reset(); }

    // The rows sit on both sides of each border: 5 is still a pistol and 6 an SMG, 10 is still an
    // SMG and 11 a minigun.
    void tiers_by_shots_data() {
        QTest::addColumn<int>("shots");
        QTest::addColumn<int>("tier");
        QTest::newRow("0") << 0 << int(T::PISTOL);
        QTest::newRow("5") << 5 << int(T::PISTOL);
        QTest::newRow("6") << 6 << int(T::SMG);
        QTest::newRow("10") << 10 << int(T::SMG);
        QTest::newRow("11") << 11 << int(T::MINIGUN);
        QTest::newRow("40") << 40 << int(T::MINIGUN);
    }
    void tiers_by_shots() {
        QFETCH(int, shots);
        QFETCH(int, tier);
        QCOMPARE(T::tier_for_shots(shots), tier);
    }

    void the_first_count_shows_at_once_and_a_rise_swaps_and_reloads() {
        T* figure = bottom(7);
        QVERIFY(figure);
        QCOMPARE(figure->current_tier(), int(T::SMG));
        QCOMPARE(figure->label_text(), QStringLiteral("7"));
        // The first count is a starting state, not a change, so it must bring neither a badge
        // pulse nor a reload.
        QCOMPARE(figure->badge_pulse(), 0.0);
        QVERIFY(!figure->is_magazine_shown());
        _stage->shoot("tactical_smg");

        // A second figure is used for the rise, from 5 to 6, which is the smallest step that also
        // crosses a tier border.
        T* other = _stage->feed_as<T>(_stage->top, soldier(5));
        _stage->feed(_stage->top, soldier(6));
        QCOMPARE(other->label_text(), QStringLiteral("6"));
        QVERIFY(other->badge_pulse() > 0.9);
        bool magazine = false;
        for (int i = 0; i < 54; ++i) {
            _stage->frames(1);
            // The swap is given 0.1 s to take place; from then on the new tier must hold on each
            // frame.
            if (_stage->now() > 0.1) {
                QCOMPARE(other->current_tier(), int(T::SMG));
            }
            magazine |= other->is_magazine_shown();
        }
        QVERIFY(magazine);
        QVERIFY(!other->is_magazine_shown());
        // Tilt, chest and spin must come to rest at zero, since a remainder would show as a
        // lasting offset after the reload.
        QCOMPARE(other->weapon_tilt(), 0.0);
        QCOMPARE(other->chest_weight(), 0.0);
        QCOMPARE(other->spin(), 0.0);
    }

    // A lower count is held back until the frame ends, so a higher one sent in the same frame can
    // replace it. A negative count ends up as 0.
    void a_fall_waits_for_the_end_of_the_frame() {
        T* figure = bottom(4);
        figure->sync_shots(0);
        QCOMPARE(figure->shots_count(), 4);
        _stage->frames(1);
        QCOMPARE(figure->shots_count(), 0);
        QCOMPARE(figure->label_text(), QStringLiteral("0"));

        T* top = _stage->feed_as<T>(_stage->top, soldier(5));
        top->sync_shots(3);
        // The fall to 3 is still pending when 8 arrives, so 8 wins and 3 must not be applied
        // afterwards. Eight shots lie in the SMG range of 6 to 10.
        top->sync_shots(8);
        _stage->frames(1);
        QCOMPARE(top->shots_count(), 8);
        _stage->step(0.1);
        QCOMPARE(top->current_tier(), int(T::SMG));
        top->sync_shots(-2);
        _stage->frames(1);
        QCOMPARE(top->shots_count(), 0);
    }

    // "shown" is the count fed before the barrage, "count" the number of targets, and "start" and
    // "final" the counts handed to the barrage. "labels" lists the badge text at the moment each
    // shot is fired.
    void a_barrage_counts_the_badge_down_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("final");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("minigun 13 to 0")
            << 12 << 13 << 13 << 0
            << QStringList{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};
        QTest::newRow("pistol 3 to 0") << 2 << 3 << 3 << 0 << QStringList{"2", "1", "0"};
        // Six targets share three shots, so each takes half a shot off. The remainders 2.5, 2,
        // 1.5, 1, 0.5 and 0, with halves rounded up, give 3, 2, 2, 1, 1, 0.
        QTest::newRow("doubled volley") << 3 << 6 << 3 << 0 << QStringList{"3", "2", "2", "1", "1", "0"};
    }
    void a_barrage_counts_the_badge_down() {
        QFETCH(int, shown);
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(int, final);
        QFETCH(QStringList, labels);
        T* figure = bottom(shown);
        QSignalSpy finished(figure, &T::barrage_finished);
        QSignalSpy hits(figure, &T::shot_hit);
        QStringList seen;
        // Connected before the barrage starts so that the first shot cannot be missed. The label
        // is read inside the signal, which pins the badge to the shot itself rather than to the
        // next frame.
        connect(figure, &T::shot_fired, this, [&] { seen << figure->label_text(); });
        const QList<HitTarget> list = targets(count);
        Task<> barrage = figure->fire_shot_barrage(list, true, start, final);
        // The start count replaces the fed one within the call, before a frame has run: 12 becomes
        // 13 in the first row.
        QCOMPARE(figure->label_text(), QString::number(start));
        const int tier = T::tier_for_shots(start);
        bool crouched = false;
        while (!barrage.is_done() && _stage->now() < 4) {
            _stage->frames(1);
            crouched |= figure->crouch() > 0.5;
            // The weapon keeps the tier of the start count while firing. In the first row the
            // badge falls from 12 to 0, yet the minigun must stay to the last shot.
            if (!seen.isEmpty()) {
                QCOMPARE(figure->current_tier(), tier);
            }
        }
        QVERIFY(barrage.is_done());
        QCOMPARE(seen, labels);
        QCOMPARE(hits.count(), count);
        QCOMPARE(int(_stage->log.size()), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(hits[i][0].toPointF(), list[i].pos);
        }
        // Crouching belongs to the lighter weapons; the minigun row must get through without it.
        QCOMPARE(crouched, tier != T::MINIGUN);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!figure->is_busy());
        QCOMPARE(figure->label_text(), QStringLiteral("0"));
        QVERIFY(std::abs(FigureMotion::wrap_angle(figure->pivot()->rotation())) < 0.1);
        // Only now may the weapon follow the spent count down to a pistol, so the swap and the
        // last tracers get 0.3 s.
        _stage->step(0.3);
        QCOMPARE(figure->current_tier(), int(T::PISTOL));
        QCOMPARE(tracers(figure), 0);
    }

    void a_barrage_not_consuming_keeps_the_count() {
        T* figure = bottom(4);
        Task<> barrage = figure->fire_shot_barrage(targets(4), false, 4, 4);
        _stage->step(2.0);
        QVERIFY(barrage.is_done());
        QCOMPARE(figure->shots_count(), 4);
    }

    // The second barrage waits for the first, and a sync arrives in between. The later count of 7
    // must outlast both final counts, 4 and 2, or the badge would fall back to an older state.
    void a_count_sent_while_a_barrage_waits_is_kept() {
        T* figure = bottom(6);
        Task<> first = figure->fire_shot_barrage(targets(2), true, 6, 4);
        Task<> second = figure->fire_shot_barrage(targets(2), true, 4, 2);
        _stage->frames(2);
        figure->sync_shots(7); // newer than the second barrage's final count
        _stage->step(4.0);
        QVERIFY(first.is_done() && second.is_done());
        QCOMPARE(figure->shots_count(), 7);
    }

    void twenty_far_tracers_fly_together_and_all_land() {
        T* figure = bottom(20);
        QList<HitTarget> far;
        // The distant targets make flights long enough to overlap, so at least ten tracers must be
        // in the air together while none of the twenty hooks is lost.
        for (int i = 0; i < 20; ++i) {
            far.append({QPointF(480 + 20 * i, -2600), _stage->mark("hit"), false});
        }
        Task<> barrage = figure->fire_shot_barrage(far, true, 20, 0);
        int most = 0;
        while (!barrage.is_done() && _stage->now() < 6) {
            _stage->frames(1);
            most = std::max(most, figure->tracers_in_flight());
        }
        _stage->step(1.5);
        QVERIFY(most >= 10);
        QCOMPARE(int(_stage->log.size()), 20);
        QCOMPARE(figure->tracers_in_flight(), 0);
    }

    // Here a negative leave_after removes the figure before the call, in which case the three
    // hooks must still run. Leaving at 0.3 s stops a barrage under way, and at most one hit may
    // have been logged.
    void off_the_screen_data() {
        QTest::addColumn<double>("leave_after");
        QTest::addColumn<int>("hits");
        QTest::newRow("at the gate") << -1.0 << 3;
        QTest::newRow("once begun") << 0.3 << 1;
    }
    void off_the_screen() {
        QFETCH(double, leave_after);
        QFETCH(int, hits);
        T* figure = bottom(3);
        QSignalSpy finished(figure, &T::barrage_finished);
        if (leave_after < 0) {
            _stage->detach(_stage->bottom);
        }
        Task<> barrage = figure->fire_shot_barrage(targets(3), true, 3, 0);
        if (leave_after >= 0) {
            _stage->step(leave_after);
            _stage->detach(_stage->bottom);
        }
        _stage->step(2.0);
        QVERIFY(barrage.is_done());
        QVERIFY(int(_stage->log.size()) <= hits);
        if (leave_after < 0) {
            QCOMPARE(int(_stage->log.size()), 3);
        }
        // A barrage that was skipped or cut short completes its task but must not announce that it
        // finished.
        QCOMPARE(finished.count(), 0);
    }
};

VD_TEST(TestTacticalMasterHeroPower)
#include "test_tactical_master_hero_power.moc"
