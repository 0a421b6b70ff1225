/*
 * Plays the bishop figure on a test stage and checks its idle motion, its ascension, aiming,
 * Ossain mode, blessing and beam. Snapshots fed through the stage change level and mode, while the
 * two casts are coroutines called on the figure directly. Impacts are reported through marks that
 * the stage logs with their times, and through the figure's own signals. A cast's task can end
 * before the body is back at rest, so several tests run the stage on before checking the pose. The
 * last tests cover a cast that interrupts such a return and a figure taken off the stage.
 */
#include "platform/scene/picture_drawing.h"
#include "support/figure_stage.h"
#include "support/test_registry.h"
#include "ui/rigs/bishop/bishop_hero_power.h"
#include "ui/rigs/frame/figure_motion.h"
#include "ui/rigs/hero_power_figures.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

using B = BishopHeroPower;

namespace {

// Builds a player snapshot; the power level shown is awakening plus one.
QJsonObject bishop(int awakening = 0, const QString& orixa = {}) {
    return QJsonObject{{"hero_class", "O_BISPO"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", true},
                       {"orixa_id", orixa},
                       {"counters", QJsonObject{{"AWAKENING_LEVEL", awakening}}}};
}

// A path that finds no element counts as not shown.
bool shows(const B* figure, const char* path) {
    const Element* e = figure->find(QString::fromLatin1(path));
    return e && e->is_visible();
}

// Each comparison adds 0 or 1, and matching by prefix includes names with something after it.
int effects_named(const B* figure, const QString& name) {
    int n = 0;
    for (SpriteElement* effect : figure->effect_sprites()) {
        n += effect->name().startsWith(name);
    }
    return n;
}

} // namespace

class TestBishopHeroPower : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<vd::test::FigureStage> _stage;

    // The first call creates the figure and later calls feed the same one, so a pointer kept from
    // the first call sees the changes.
    B* bottom(const QJsonObject& player = bishop()) { return _stage->feed_as<B>(_stage->bottom, player); }
    B* top(const QJsonObject& player = bishop()) { return _stage->feed_as<B>(_stage->top, player); }
    QPointF enemy() const { return QPointF(480, 200); }

private slots:
    void initTestCase() { HeroPowerFigures::register_all(); }
    void init() { _stage = std::make_unique<vd::test::FigureStage>(); }
    void cleanup() { _stage.reset(); }

    void at_rest_nothing_jumps() {
        B* figure = bottom();
        QVERIFY(figure);
        QCOMPARE(figure->power_level(), 1);
        const QStringList paths{"BishopPivot", "BishopPivot/LeftArmPivot", "BishopPivot/RightArmPivot",
                                "BishopPivot/RightArmPivot/StaffPivot", "BishopPivot/FloatingTomePivot"};
        const QTransform base = figure->find("BaseLayer")->global_transform();
        // Holds the previous rotation of each part, in the same order as paths, so the check is
        // against the last frame and not the starting pose.
        QList<double> last;
        QPointF tome = figure->find("BishopPivot/FloatingTomePivot")->position();
        double torso = figure->find("BishopPivot/TorsoSprite")->scale().x();
        for (const QString& path : paths) {
            last << figure->find(path)->rotation();
        }
        for (int i = 0; i < 240; ++i) {
            _stage->frames(1);
            for (int k = 0; k < paths.size(); ++k) {
                const double now = figure->find(paths[k])->rotation();
                // Names the part that jumped, since one check serves five of them.
                QVERIFY2(std::abs(FigureMotion::wrap_angle(now - last[k])) < 0.03, qPrintable(paths[k]));
                last[k] = now;
            }
            const QPointF tome_now = figure->find("BishopPivot/FloatingTomePivot")->position();
            QVERIFY(QLineF(tome, tome_now).length() < 0.5);
            tome = tome_now;
            const double torso_now = figure->find("BishopPivot/TorsoSprite")->scale().x();
            QVERIFY(std::abs(torso_now - torso) < 0.03);
            torso = torso_now;
            // The head may turn by at most 0.28 radians either way; the tiny addition takes up
            // rounding.
            QVERIFY(std::abs(figure->find("BishopPivot/HeadPivot")->rotation()) <= 0.28 + 1e-9);
            QVERIFY(!shows(figure, "BishopPivot/WingsPivot"));
            QCOMPARE(figure->find("BaseLayer")->global_transform(), base);
        }
        QVERIFY(shows(figure, "BaseLayer/BaseLvl1") && !shows(figure, "BaseLayer/BaseLvl2"));
        QVERIFY(figure->find("BaseLayer/BaseGlow")->opacity() > 0.05); // ready
        _stage->shoot("bishop_level_1");
    }

    void it_ascends_level_by_level() {
        B* figure = bottom(bishop(0));
        // Connected after the first snapshot, so it counts the later changes and not the starting
        // level.
        QSignalSpy levels(figure, &B::level_changed);
        bottom(bishop(1));
        _stage->step(0.2);
        bottom(bishop(1)); // a snapshot during the ascension does not replay it
        _stage->step(0.7);
        // Three snapshots have come in by now, but just one of them changed the level, so the
        // sound played once.
        QCOMPARE(_stage->plays("legendary.wav"), 1);
        QCOMPARE(figure->power_level(), 2);
        _stage->shoot("bishop_level_2");
        bottom(bishop(2));
        _stage->step(0.9);
        // One signal per level gained, each carrying the new level.
        QCOMPARE(levels.count(), 2);
        QCOMPARE(levels.at(0).at(0).toInt(), 2);
        QCOMPARE(levels.at(1).at(0).toInt(), 3);
        // Compares cache keys to prove that the staff now uses the level 3 picture itself.
        QCOMPARE(figure->find_as<SpriteElement>("BishopPivot/RightArmPivot/StaffPivot/StaffSprite")
                     ->picture()
                     .cacheKey(),
                 PictureDrawing::load("assets/hero_power/bishop/staff_lvl3.png").cacheKey());
        QVERIFY(shows(figure, "BishopPivot/AuraBackPivot/AuraLvl3Seraph"));
        QVERIFY(shows(figure, "BaseLayer/BaseLvl3") && !shows(figure, "BaseLayer/BaseLvl2"));
        // Lift and pop belong to the ascension and have to be back at their resting values when it
        // is over, or the figure would stay raised or enlarged.
        QCOMPARE(figure->lift(), 0.0);
        QCOMPARE(figure->art_pop(), 1.0);
        _stage->shoot("bishop_level_3");
        // The effects outlast the ascension itself and get half a second more to go.
        _stage->step(0.5);
        QCOMPARE(figure->effect_sprites().size(), 0);
    }

    void it_aims_with_its_wings() {
        B* figure = bottom();
        B* opponent = top();
        QCOMPARE(opponent->pivot()->rotation(), M_PI);
        figure->mouse_override = QPointF(700, 250);
        figure->begin_manual_aim();
        // The opponent aims for the picture; the checks below look at the bottom figure.
        opponent->hold_aim_at(QPointF(250, 600));
        _stage->step(0.5);
        const double goal = figure->aim_angle(figure->mouse_override);
        QVERIFY(std::abs(FigureMotion::wrap_angle(figure->pivot()->rotation() - goal)) < 0.06);
        QVERIFY(figure->aim_weight() > 0.98);
        QVERIFY(std::abs(figure->wing_opacity() - 0.55) < 0.01);
        QVERIFY(shows(figure, "BishopPivot/WingsPivot"));
        // While the body aims, the head looks straight ahead instead of turning by itself.
        QCOMPARE(figure->head_goal(), 0.0);
        _stage->shoot("bishop_aiming");
        figure->cancel_manual_aim();
        _stage->step(0.5);
        QVERIFY(figure->aim_weight() < 0.01);
        // The wings are hidden altogether once the aim has faded, not just made transparent.
        QVERIFY(!shows(figure, "BishopPivot/WingsPivot"));
        QVERIFY(!figure->is_aiming());
    }

    void it_evolves_into_the_ossain_mode_once() {
        B* figure = bottom();
        QSignalSpy evolved(figure, &B::ossain_evolved);
        bottom(bishop(0, "orixa_ossain"));
        _stage->frames(2);
        // The mode has not changed yet at this point, so a figure comparing the snapshot with its
        // current mode alone would start a second evolution.
        bottom(bishop(0, "orixa_ossain")); // within the pause: no second evolution
        _stage->step(0.9);
        QCOMPARE(evolved.count(), 1);
        QCOMPARE(_stage->plays("legendary.wav"), 1);
        QCOMPARE(figure->mode(), B::BishopMode::OSSAIN_PASSIVE);
        QVERIFY(shows(figure, "BaseLayer/BaseOssain") && !shows(figure, "BaseLayer/BaseLvl1"));
        // The wings stay out in this mode although the figure is not aiming.
        QVERIFY(std::abs(figure->wing_opacity() - B::OSSAIN_WING_ALPHA) < 1e-9);
        _stage->shoot("bishop_ossain");
        // Asks for animation, yet the mode is back to normal on the next line, with no frame in
        // between.
        figure->set_ossain_mode(false, true); // never animated back
        QCOMPARE(figure->mode(), B::BishopMode::NORMAL_BLESSING);
    }

    void a_blessing_applies_once_and_rests_data() {
        QTest::addColumn<bool>("overheal");
        QTest::addColumn<double>("returns");
        // The second column is the time in seconds at which the task ends; an overheal holds it
        // 0.14 s longer.
        QTest::newRow("heal") << false << 0.80;
        QTest::newRow("overheal") << true << 0.94;
    }
    void a_blessing_applies_once_and_rests() {
        QFETCH(bool, overheal);
        QFETCH(double, returns);
        B* figure = bottom();
        QSignalSpy applied(figure, &B::blessing_applied);
        Task<> blessing = figure->cast_restoring_blessing(enemy(), overheal, _stage->mark("apply"));
        double ended = -1;
        while (_stage->now() < 1.5 && ended < 0) {
            _stage->frames(1);
            // Takes the picture just after the blessing is applied at 0.40 s; the narrow window
            // stands in for an exact time, which frames need not hit.
            if (!overheal && std::abs(_stage->now() - 0.41) < 0.009) {
                _stage->shoot("bishop_blessing");
            }
            // Stays at -1 until the task is done, which also ends the loop; the limit of 1.5 s
            // ends it otherwise.
            ended = blessing.is_done() ? _stage->now() : -1;
        }
        QVERIFY(std::abs(ended - returns) < 0.03);
        QCOMPARE(_stage->events(), QStringList({"apply"}));
        QVERIFY(std::abs(_stage->time_of("apply") - 0.40) < 0.02);
        QCOMPARE(applied.count(), 1);
        QCOMPARE(_stage->plays("shield_2.wav"), overheal ? 1 : 0);
        // The figure is free for the next action as soon as the task ends, while its pivot may
        // still be turning back; that is checked 0.6 s later.
        QVERIFY(!figure->is_busy() && !figure->is_aiming());
        _stage->step(0.6);
        QVERIFY(std::abs(figure->pivot()->rotation()) < 0.1);
        QVERIFY(!shows(figure, "BishopPivot/WingsPivot"));
        // Counts cannot be negative, so a sum of 0 means that none of the three kinds is left.
        QCOMPARE(effects_named(figure, "HealHalo") + effects_named(figure, "BlessingOrb") +
                     effects_named(figure, "LightBeam"),
                 0);
    }

    void the_beam_ricochets_only_from_a_dying_primary_data() {
        QTest::addColumn<bool>("primary_dies");
        QTest::addColumn<QStringList>("expected");
        // The order matters: the primary's death is reported before the beam jumps on, and the
        // adjacent kill after both neighbours are hit.
        QTest::newRow("dies") << true
                              << QStringList{"primary", "primary killed", "first", "second",
                                             "adjacent killed"};
        QTest::newRow("survives") << false << QStringList{"primary"};
    }
    void the_beam_ricochets_only_from_a_dying_primary() {
        QFETCH(bool, primary_dies);
        QFETCH(QStringList, expected);
        B* figure = bottom();
        QSignalSpy hits(figure, &B::beam_hit);
        // One neighbour dies and one survives, so a single death among them is enough for the
        // adjacent kill to be reported, and it is reported once.
        QList<HitTarget> adjacent{{QPointF(380, 220), _stage->mark("first"), true},
                                  {QPointF(580, 220), _stage->mark("second"), false}};
        Task<> beam =
            figure->fire_purifying_beam({enemy(), _stage->mark("primary"), primary_dies}, adjacent,
                                        _stage->mark("primary killed"), _stage->mark("adjacent killed"));
        double ended = -1;
        while (_stage->now() < 1.5 && ended < 0) {
            _stage->frames(1);
            if (primary_dies && std::abs(_stage->now() - 0.29) < 0.009) {
                _stage->shoot("bishop_beam");
            }
            ended = beam.is_done() ? _stage->now() : -1;
        }
        QCOMPARE(_stage->events(), expected);
        QVERIFY(std::abs(_stage->time_of("primary") - 0.28) < 0.02);
        // The ricochet adds 0.32 s; with a surviving primary the neighbours are left alone and the
        // task ends at 0.42.
        QVERIFY(std::abs(ended - (primary_dies ? 0.74 : 0.42)) < 0.03);
        // One signal per target struck: the primary and, if it dies, its two neighbours.
        QCOMPARE(hits.count(), primary_dies ? 3 : 1);
        QVERIFY(!figure->is_busy());
        _stage->step(0.7);
        QVERIFY(!figure->is_busy());
        QVERIFY(std::abs(figure->pivot()->rotation()) < 0.1);
        QCOMPARE(effects_named(figure, "LightBeam") + effects_named(figure, "LightImpact"), 0);
    }

    void a_blessing_right_after_a_beam_takes_over_its_return() {
        B* figure = bottom();
        // Nothing is marked here: the beam matters just for the return that follows it.
        Task<> beam = figure->fire_purifying_beam({enemy(), {}, false}, {}, {}, {});
        _stage->step(0.45);
        QVERIFY(beam.is_done());
        // The task ended at about 0.42 s, so at 0.5 s the figure is still on its way back to rest.
        _stage->step(0.05);
        // Drops the beam's sounds, so the count below belongs to the blessing alone.
        _stage->audio->clear();
        Task<> blessing = figure->cast_restoring_blessing(QPointF(300, 300), false, _stage->mark("apply"));
        QVERIFY(figure->is_busy());
        QCOMPARE(_stage->plays("spell.wav"), 1); // began at once
        _stage->step(0.2);
        // The beam's return would have been over by about now; if it still ran, it would end the
        // busy state in the middle of the blessing.
        QVERIFY(figure->is_busy()); // the beam's return did not take the figure back
        _stage->step(1.0);
        QCOMPARE(_stage->events(), QStringList({"apply"}));
    }

    void off_the_screen_pending_impacts_are_dropped() {
        B* figure = bottom();
        Task<> beam = figure->fire_purifying_beam({enemy(), _stage->mark("primary"), true}, {},
                                                  _stage->mark("killed"), {});
        // Well before the primary impact at 0.28 s, so its mark is still pending when the figure
        // leaves.
        _stage->step(0.1);
        _stage->detach(_stage->bottom);
        _stage->step(1.0);
        // The task still completes, so a caller awaiting it is not left hanging even though the
        // impact was dropped.
        QVERIFY(beam.is_done());
        // A cast begun off the screen ends inside the call and does not apply, so callers cannot
        // rely on the callback having run when the task is done.
        Task<> blessing = figure->cast_restoring_blessing(enemy(), false, _stage->mark("apply"));
        QVERIFY(blessing.is_done());
        QVERIFY(_stage->events().isEmpty());
    }
};

VD_TEST(TestBishopHeroPower)
#include "test_bishop_hero_power.moc"
