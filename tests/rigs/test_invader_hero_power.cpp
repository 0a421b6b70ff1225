/*
 * Checks the invader's hero power figure on the simulated stage: the wreath that follows the red
 * weed on the board, the hover at rest, the aim with its reticle and the harvest that burns a
 * target and sends orbs to the hand. Snapshots go in through bottom() and top(), and the harvest
 * reports through a damage callback and one orb callback for each arrival. Both write to the
 * stage's log with the time, and the tests compare that log with fixed moments. The harvests are
 * also overlapped and cut off by taking the side out of the tree.
 */
#include "support/figure_stage.h"
#include "support/test_registry.h"
#include "ui/rigs/frame/figure_motion.h"
#include "ui/rigs/hero_power_figures.h"
#include "ui/rigs/invader/invader_hero_power.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using I = InvaderHeroPower;

namespace {

// Puts the given number of red weed cards on the player's board. The figure has to work out the
// count from the card ids, for the snapshot holds no total.
QJsonObject invader(int red_weed = 0) {
    QJsonArray board;
    for (int i = 0; i < red_weed; ++i) {
        board.append(QJsonObject{{"card_id", "inv_erva_vermelha"}});
    }
    return QJsonObject{{"hero_class", "INVASOR_MARCIANO"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_name", "Colheita Biológica"},
                       {"hero_power_usable", true},
                       {"board", board}};
}

} // namespace

class TestInvaderHeroPower : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<vd::test::FigureStage> _stage;

    I* bottom(const QJsonObject& player = invader()) { return _stage->feed_as<I>(_stage->bottom, player); }
    I* top(const QJsonObject& player = invader()) { return _stage->feed_as<I>(_stage->top, player); }
    OnceCallback damage() { return _stage->mark("damage"); }
    RepeatCallback arrival() {
        return RepeatCallback(
            [this] { _stage->log << QStringLiteral("orb@%1").arg(_stage->now(), 0, 'f', 2); });
    }
    QList<double> times_of(const QString& what) const {
        QList<double> times;
        for (const QString& entry : _stage->log) {
            // The @ is part of the match, so an entry whose name merely begins with the same
            // letters is not taken.
            if (entry.startsWith(what + "@")) {
                times << entry.section('@', 1).toDouble();
            }
        }
        return times;
    }

private slots:
    void initTestCase() { HeroPowerFigures::register_all(); }
    void init() { _stage = std::make_unique<vd::test::FigureStage>(); }
    void cleanup() { _stage.reset(); }

    // One card gives 0.35 and each further one adds 0.125: two make 0.475 and five make 0.35 + 4 *
    // 0.125 = 0.85. A sixth would lead to 0.975, but the opacity stays at 0.85.
    void the_wreath_fades_to_the_red_weed_table_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("opacity");
        QTest::newRow("none") << 0 << 0.0;
        QTest::newRow("one") << 1 << 0.35;
        QTest::newRow("two") << 2 << 0.475;
        QTest::newRow("five") << 5 << 0.85;
        QTest::newRow("six") << 6 << 0.85;
    }
    void the_wreath_fades_to_the_red_weed_table() {
        QFETCH(int, count);
        QFETCH(double, opacity);
        I* figure = bottom(invader(count));
        QVERIFY(figure);
        QCOMPARE(figure->red_weed_count(), count);
        QCOMPARE(figure->find("RedWeedWreathSprite")->opacity(), 0.0); // always faded in
        _stage->step(1.5);
        QVERIFY(std::abs(figure->find("RedWeedWreathSprite")->opacity() - opacity) < 0.01);
        // A negative count is taken as zero, not stored as it is.
        figure->set_red_weed_intensity(-3);
        QCOMPARE(figure->red_weed_count(), 0);
    }

    void idle_it_hovers_within_its_bounds() {
        I* figure = bottom(invader(3));
        I* opponent = top();
        QCOMPARE(opponent->pivot()->rotation(), M_PI);
        const QTransform base = figure->find("BaseMedallion")->global_transform();
        double previous = figure->find("TripodPivot/ChassisPivot")->rotation();
        for (int i = 0; i < 300; ++i) {
            _stage->frames(1);
            const double dome = figure->find("TripodPivot/ChassisPivot")->rotation();
            QVERIFY(std::abs(dome) <= 0.38 + 1e-9);
            QVERIFY(std::abs(dome - previous) < 0.06);
            previous = dome;
            const double length = figure->find("TripodPivot/TentaclesLayer/LeftTentaclePivot")->scale().y();
            // At rest the tentacles stay shorter than their full length of 1. The aiming test uses
            // this: there both must stretch beyond 1.
            QVERIFY(length > 0.62 - 1e-9 && length < 0.82 + 1e-9);
            // Dividing by RIG_SCALE takes out the figure's base size, leaving the hover alone: at
            // most 5.5 percent up or down.
            QVERIFY(std::abs(figure->pivot()->scale().x() / I::RIG_SCALE - 1) <= 0.055 + 1e-9);
            const double shadow = figure->find("TripodShadow")->opacity();
            QVERIFY(shadow > 0.54 - 1e-9 && shadow < 0.9 + 1e-9);
            QCOMPARE(figure->find("BaseMedallion")->global_transform(), base);
        }
        _stage->shoot("invader_rest");
    }

    void aiming_closes_the_pincer_and_shows_the_reticle_on_the_resolved_target() {
        I* figure = bottom();
        int calls = 0;
        // The counter shows how often the figure asks for its target. Frames are counted from the
        // start of the aim, so 36 frames must give 36 calls, and begin_manual_aim() may add none.
        figure->set_hover_target_resolver([&calls] {
            ++calls;
            return QPointF(620, 260);
        });
        figure->mouse_override = QPointF(700, 200);
        figure->begin_manual_aim();
        QCOMPARE(_stage->plays("hero_power.wav"), 1);
        _stage->frames(36);
        QCOMPARE(calls, 36); // once a frame
        const Element* reticle = figure->find("AimReticleSprite");
        QVERIFY(reticle->is_visible());
        // The reticle stands on the resolver's point, not on the pointer at (700, 200). The body
        // still turns toward the pointer, as the next check shows.
        QCOMPARE(reticle->global_position(), QPointF(620, 260));
        const double goal = figure->aim_angle(figure->mouse_override);
        QVERIFY(std::abs(FigureMotion::wrap_angle(figure->pivot()->rotation() - goal)) < 0.06);
        QVERIFY(std::abs(figure->find("TripodPivot/ChassisPivot")->rotation()) < 0.05);
        const Element* left = figure->find("TripodPivot/TentaclesLayer/LeftTentaclePivot");
        const Element* right = figure->find("TripodPivot/TentaclesLayer/RightTentaclePivot");
        // Opposite signs mean that the two arms turn toward each other, which closes the pincer.
        QVERIFY(left->rotation() > 0.05 && right->rotation() < -0.05);
        QVERIFY(left->scale().y() > 1 && right->scale().y() > 1);
        _stage->shoot("invader_aiming");

        // An infinite point is the resolver's way to say that there is no target. The reticle must
        // go within one frame while the aim itself goes on.
        figure->set_hover_target_resolver([] { return QPointF(qInf(), qInf()); });
        _stage->frames(1);
        QVERIFY(!reticle->is_visible());
        figure->cancel_manual_aim();
        _stage->step(0.8);
        QVERIFY(figure->aim_weight() < 0.02);
        QVERIFY(std::abs(figure->pivot()->rotation()) < 0.06);
    }

    // The orbs land 0.09 s apart from 0.88 s on, and the harvest ends 0.28 s after the last: 0.97
    // + 0.28 = 1.25. Six biomass still send four orbs, the last at 0.88 + 3 * 0.09 = 1.15, so the
    // end is 1.43. Without orbs it is over at 0.66.
    void a_harvest_burns_then_sends_its_orbs_to_the_hand_data() {
        QTest::addColumn<int>("biomass");
        QTest::addColumn<QList<double>>("arrivals");
        QTest::addColumn<double>("end");
        QTest::newRow("no orbs") << 0 << QList<double>{} << 0.66;
        QTest::newRow("two orbs") << 2 << QList<double>{0.88, 0.97} << 1.25;
        QTest::newRow("six clamped to four") << 6 << QList<double>{0.88, 0.97, 1.06, 1.15} << 1.43;
    }
    void a_harvest_burns_then_sends_its_orbs_to_the_hand() {
        QFETCH(int, biomass);
        QFETCH(QList<double>, arrivals);
        QFETCH(double, end);
        I* figure = bottom(invader(2));
        QSignalSpy finished(figure, &I::harvest_finished);
        Task<> harvest = figure->fire_biological_harvest(QPointF(480, 300), QPointF(800, 700), biomass,
                                                         damage(), arrival());
        double ended = -1;
        double pull = 0;
        // Runs frame by frame until the task is done and keeps the highest pull seen on the way.
        // The 2.5 s limit stops a harvest that never ends.
        while (_stage->now() < 2.5 && ended < 0) {
            _stage->frames(1);
            pull = std::max(pull, figure->pull());
            // The narrow window picks out a frame near 0.3 s, shortly after the damage at 0.24 s,
            // when the beam must still exist.
            if (biomass == 2 && std::abs(_stage->now() - 0.3) < 0.009) {
                QVERIFY(figure->find("HeatRayBeam"));
                _stage->shoot("invader_ray");
            }
            ended = harvest.is_done() ? _stage->now() : -1;
        }
        const double slack = 3 * vd::test::FigureStage::FRAME;
        QCOMPARE(times_of("damage").size(), 1);
        QVERIFY(std::abs(times_of("damage").first() - 0.24) < slack);
        const QList<double> orbs = times_of("orb");
        QCOMPARE(orbs.size(), arrivals.size());
        for (int i = 0; i < orbs.size(); ++i) {
            QVERIFY2(orbs[i] >= arrivals[i] - 0.006 && orbs[i] < arrivals[i] + slack,
                     qPrintable(QString::number(orbs[i])));
        }
        QVERIFY2(ended >= end - 0.006 && ended < end + slack, qPrintable(QString::number(ended)));
        QCOMPARE(finished.count(), 1);
        // The pull belongs to the orbs: it must rise above 0.5 if there is biomass and stay at or
        // below that without any.
        QCOMPARE(pull > 0.5, biomass > 0);
        QCOMPARE(_stage->plays("pickup.wav"), int(arrivals.size()));
        QVERIFY(!figure->is_busy());
        QCOMPARE(figure->brace(), 0.0);
        QCOMPARE(figure->heat(), 0.0);
        // Brace and heat are zero as soon as the task ends, but the sprite's colour is checked
        // only after one more frame, which gives it time to take on the cleared heat.
        _stage->frames(1);
        QCOMPARE(figure->find("TripodPivot/ChassisPivot/ChassisSprite")->modulate(), QVector4D(1, 1, 1, 1));
        QCOMPARE(figure->effect_sprites().size(), 0);
    }

    void two_harvests_run_in_call_order() {
        I* figure = bottom();
        Task<> a = figure->fire_biological_harvest(QPointF(480, 300), QPointF(800, 700), 0,
                                                   _stage->mark("first"), {});
        // Called while the first harvest is still running, so it has to wait its turn. By the
        // moments above the two need about 0.66 + 1.16 = 1.82 s, and the 2.5 s step covers that.
        Task<> b = figure->fire_biological_harvest(QPointF(480, 300), QPointF(800, 700), 1,
                                                   _stage->mark("second"), arrival());
        _stage->step(2.5);
        QVERIFY(a.is_done() && b.is_done());
        QCOMPARE(_stage->events(), QStringList({"first", "second", "orb"}));
    }

    // Up to the impact, leaving loses no callback: what has not come yet is still delivered, and
    // damage that has come is not repeated. Once the orbs are flying, their calls are dropped.
    void off_the_screen_data() {
        QTest::addColumn<double>("leave_after");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("before the call") << -1.0 << QStringList{"damage", "orb", "orb"};
        QTest::newRow("in the lock") << 0.1 << QStringList{"damage", "orb", "orb"};
        QTest::newRow("after the impact") << 0.3 << QStringList{"damage", "orb", "orb"};
        QTest::newRow("while the orbs fly") << 0.7 << QStringList{"damage"};
    }
    void off_the_screen() {
        QFETCH(double, leave_after);
        QFETCH(QStringList, calls);
        I* figure = bottom();
        QSignalSpy finished(figure, &I::harvest_finished);
        if (leave_after < 0) {
            _stage->detach(_stage->bottom);
        }
        Task<> harvest =
            figure->fire_biological_harvest(QPointF(480, 300), QPointF(800, 700), 2, damage(), arrival());
        if (leave_after < 0) {
            QVERIFY(harvest.is_done()); // all calls at once
        } else {
            _stage->step(leave_after);
            _stage->detach(_stage->bottom);
        }
        _stage->step(3.0);
        QVERIFY(harvest.is_done());
        QCOMPARE(_stage->events(), calls);
        // Holds for each row: a harvest that was cut off, or never shown, completes its task but
        // does not emit harvest_finished.
        QCOMPARE(finished.count(), 0);
    }
};

VD_TEST(TestInvaderHeroPower)
#include "test_invader_hero_power.moc"
