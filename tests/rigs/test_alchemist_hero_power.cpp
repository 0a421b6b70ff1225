/*
 * Plays the alchemist figure on a test stage and checks its pose, gems, auras, potion and the
 * timing of its actions. Player snapshots go in through the stage: the first one sets the figure
 * up without animation, and later ones start changes that play out as the stage runs. Throw, drink
 * and brew are coroutines that begin at the call and report through marks, which the stage logs
 * with their times. Tests compare that log, the sounds played and the effect sprites left over
 * with the expected sequence. The last tests take the figure off the stage or delete it
 * mid-action.
 */
#include "platform/scene/element_templates.h"
#include "platform/scene/picture_drawing.h"
#include "platform/time/clock_waits.h"
#include "support/figure_stage.h"
#include "support/test_registry.h"
#include "ui/rigs/alchemist/alchemist_hero_power.h"
#include "ui/rigs/frame/figure_motion.h"
#include "ui/rigs/hero_power_figures.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTest>
#include <cmath>
#include <numbers>

using A = AlchemistHeroPower;

namespace {

constexpr double PI = std::numbers::pi;

// Builds a player snapshot. Each set bit of mask is a lit gem, so 9 (binary 1001) lights gems 0
// and 3. The figure's power level is awakening plus one.
QJsonObject alchemist(int elixir = 2, int mask = 0, int awakening = 0, bool stone = false) {
    return QJsonObject{{"hero_class", "O_ALQUIMISTA"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", true},
                       {"active_elixir_index", elixir},
                       {"drunk_elixirs_mask", mask},
                       {"stone_forged", stone},
                       {"counters", QJsonObject{{"AWAKENING_LEVEL", awakening}}}};
}

// A path that finds no element counts as not shown.
bool shows(const A* figure, const QString& path) {
    const Element* e = figure->find(path);
    return e && e->is_visible();
}

// Matches by prefix, so names that carry something after it are counted too.
int count_named(const A* figure, const QString& name) {
    int n = 0;
    for (SpriteElement* effect : figure->effect_sprites()) {
        n += effect->name().startsWith(name) ? 1 : 0;
    }
    return n;
}

} // namespace

class TestAlchemistHeroPower : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<vd::test::FigureStage> _stage;

    // The first call puts the figure on the stage; further calls hand a new snapshot to that same
    // figure, so pointers taken earlier stay in use. The stage keeps the figure, not the caller.
    A* bottom(const QJsonObject& player = alchemist()) { return _stage->feed_as<A>(_stage->bottom, player); }
    A* top(const QJsonObject& player = alchemist()) { return _stage->feed_as<A>(_stage->top, player); }
    QPointF enemy() const { return QPointF(480, 200); }

private slots:
    // The figure types have to be registered before a stage is fed a snapshot, and once for the
    // whole run is enough.
    void initTestCase() { HeroPowerFigures::register_all(); }
    void init() { _stage = std::make_unique<vd::test::FigureStage>(); }
    // Runs after the test function has returned, so its local tasks are gone before the stage is.
    void cleanup() { _stage.reset(); }

    void the_first_intake_shows_everything_at_once() {
        A* figure = bottom(alchemist(3, 9, 1));
        QVERIFY(figure);
        QCOMPARE(figure->name(), QStringLiteral("AlchemistHeroPower"));
        QCOMPARE(figure->medallion_diameter(), 330.0);
        QCOMPARE(figure->active_potion(), 3);
        const auto* flask = figure->find_as<SpriteElement>(
            "AlchemistPivot/AlchemistBody/LeftArmPivot/ActivePotionAnchor/ActivePotionSprite");
        // Equal cache keys mean the two pictures share the same data, which identifies the flask
        // without comparing pixels.
        QCOMPARE(flask->picture().cacheKey(), PictureDrawing::load(POTION_DATA[3].flask).cacheKey());
        QCOMPARE(figure->gems_shown(), 9);
        QCOMPARE(figure->power_level(), 2);
        // The state getters are right straight after the feed; the elements are looked at after
        // one frame.
        _stage->frames(1);
        QVERIFY(shows(figure, "GemSocketsLayer/GemSlot0") && shows(figure, "GemSocketsLayer/GemSlot3"));
        QVERIFY(!shows(figure, "GemSocketsLayer/GemSlot1"));
        QVERIFY(shows(figure, "LevelAurasLayer/AuraLvl2Sprite"));
        QVERIFY(!shows(figure, "LevelAurasLayer/AuraLvl1Sprite") &&
                !shows(figure, "LevelAurasLayer/AuraLvl3Sprite"));
        // Gems lit by the first snapshot are simply there, without the sound of being picked up.
        QCOMPARE(_stage->plays("pickup.wav"), 0);
        // Index 9 gets the colour of entry 4.
        QCOMPARE(A::color_of(9), POTION_DATA[4].colour());
    }

    void at_rest_the_figure_stirs_smoothly_and_holds_its_flask_upright() {
        A* figure = bottom();
        A* opponent = top();
        QCOMPARE(opponent->pivot()->rotation(), PI);
        const auto* flask = figure->find_as<SpriteElement>(
            "AlchemistPivot/AlchemistBody/LeftArmPivot/ActivePotionAnchor/ActivePotionSprite");
        const Element* left = figure->find("AlchemistPivot/AlchemistBody/LeftArmPivot");
        const Element* right = figure->find("AlchemistPivot/AlchemistBody/RightArmPivot");
        const Element* base = figure->find("BaseMedallion");
        // Taken before the loop and compared after it, so that slow drift of the base would show
        // as well as a jump.
        const QTransform base_at = base->global_transform();
        double last_left = left->rotation();
        double last_right = right->rotation();
        for (int i = 0; i < 240; ++i) {
            _stage->frames(1);
            // wrap_angle keeps a crossing of the half-turn from looking like a jump of nearly a
            // full turn. The limit is in radians per frame.
            QVERIFY(std::abs(FigureMotion::wrap_angle(left->rotation() - last_left)) < 0.06);
            QVERIFY(std::abs(FigureMotion::wrap_angle(right->rotation() - last_right)) < 0.06);
            last_left = left->rotation();
            last_right = right->rotation();
            // The stirring hand may wander, but the bowl has to stay within 50 units of the
            // cauldron.
            QVERIFY(QLineF(figure->bowl_point(), A::CAULDRON_IN_BODY).length() < 50);
            // The flask hangs from a swinging arm, so its global rotation stays zero only if the
            // arm's turn is cancelled out in the same frame.
            QVERIFY(std::abs(FigureMotion::wrap_angle(flask->global_rotation())) < 1e-6);
        }
        QCOMPARE(base->global_transform(), base_at);
        QCOMPARE(figure->swirl_colour(), A::color_of(2));
        const auto* swirl = figure->find_as<SpriteElement>("AlchemistPivot/CauldronAnchor/BrewSwirlSprite");
        QVERIFY(std::abs(swirl->self_modulate().w() - A::SWIRL_IDLE_ALPHA) < 0.01);
        _stage->shoot("alchemist_rest");
        // Turning the top figure round takes effect at once, with no frame in between.
        opponent->set_facing(true);
        QCOMPARE(opponent->pivot()->rotation(), 0.0);
    }

    void manual_aim_turns_the_figure_to_the_point() {
        A* figure = bottom();
        // Supplies the pointer position for the aim in place of a real mouse.
        figure->mouse_override = QPointF(700, 300);
        figure->begin_manual_aim();
        _stage->step(0.6);
        // The goal comes from the figure's own aim_angle for the same point, so this checks that
        // the pivot gets there, and the next check fixes the direction.
        const double goal = figure->aim_angle(figure->mouse_override);
        QVERIFY(std::abs(FigureMotion::wrap_angle(figure->pivot()->rotation() - goal)) < 0.06);
        QVERIFY(goal > 0.3); // toward the right, clockwise
        QVERIFY(figure->aim_weight() > 0.9);
        _stage->shoot("alchemist_aiming");
        figure->cancel_manual_aim();
        _stage->step(0.8);
        QVERIFY(figure->aim_weight() < 0.02);
        QVERIFY(std::abs(figure->pivot()->rotation()) < 0.06);
    }

    void gems_light_one_at_a_time_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("forged");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("5") << 5 << false << QList<int>{0, 2};
        // Mask 7 names gems 0 to 2, yet five are expected: forging the stone lights the remaining
        // two as well.
        QTest::newRow("7 with the stone") << 7 << true << QList<int>{0, 1, 2, 3, 4};
    }
    void gems_light_one_at_a_time() {
        QFETCH(int, mask);
        QFETCH(bool, forged);
        QFETCH(QList<int>, order);
        A* figure = bottom();
        // The figure has to exist with no gems first, because a first snapshot would light them
        // without the sequence under test.
        _stage->frames(1);
        bottom(alchemist(2, mask, 0, forged));
        QList<int> lit;
        QList<double> at;
        for (int i = 0; i < 90; ++i) {
            const int before = figure->gems_shown();
            _stage->frames(1);
            const int now = figure->gems_shown();
            if (now != before) {
                // Keeps the bits that are new in this frame and takes the index of the lowest:
                // from 1 to 5 the new bit is 4, which is gem 2. Two gems lit in one frame would
                // record one index, and the order check would fail.
                lit << std::countr_zero(unsigned(now & ~before));
                at << _stage->now();
            }
        }
        QCOMPARE(lit, order);
        for (int i = 1; i < at.size(); ++i) {
            // Gems follow each other by 0.16 s; times are read after whole frames, hence the
            // tolerance.
            QVERIFY(std::abs(at[i] - at[i - 1] - 0.16) < 0.02);
        }
        QCOMPARE(figure->stone_shown(), forged);
        QCOMPARE(_stage->plays("legendary.wav"), forged ? 1 : 0);
        if (forged) {
            _stage->shoot("alchemist_stone");
        }
        // Gives the effects time to run out, and shows that the stone's sound is not repeated
        // meanwhile.
        _stage->step(1.1);
        QCOMPARE(figure->effect_sprites().size(), 0);
        QCOMPARE(_stage->plays("legendary.wav"), forged ? 1 : 0);
        figure->set_gems(0, false, false);
        _stage->frames(1);
        QCOMPARE(figure->gems_shown(), 0);
        QVERIFY(!shows(figure, "GemSocketsLayer/GemSlot0"));
    }

    void levels_change_with_a_flash() {
        A* figure = bottom();
        _stage->shoot("alchemist_level_1");
        figure->set_power_level(2, true);
        // The flash and its sound start inside the call, before a frame has passed.
        QCOMPARE(count_named(figure, "TransmuteFlash"), 1);
        QCOMPARE(_stage->plays("legendary.wav"), 1);
        _stage->step(1.05);
        QVERIFY(!shows(figure, "LevelAurasLayer/AuraLvl1Sprite"));
        QVERIFY(figure->find("LevelAurasLayer/AuraLvl2Sprite")->opacity() > 0.6);
        _stage->shoot("alchemist_level_2");
        figure->set_power_level(3, true);
        _stage->step(1.0);
        // Aura indices count from 0 while levels count from 1, so index 2 is the level 3 aura,
        // back at its normal size by now.
        QCOMPARE(figure->aura_scale_factor(2), 1.0);
        QVERIFY(!shows(figure, "LevelAurasLayer/AuraLvl2Sprite"));
        _stage->shoot("alchemist_level_3");
        QCOMPARE(figure->effect_sprites().size(), 0);
    }

    // Every later snapshot hands the same level again: the change under way plays on.
    void a_level_change_plays_on_through_the_same_level() {
        A* figure = bottom();
        figure->set_power_level(2, true);
        _stage->step(0.1);
        // The alpha of the level 1 aura a tenth of a second into its fade.
        const double fading = figure->aura_alpha(0);
        figure->set_power_level(2, true);
        _stage->frames(1);
        QVERIFY(figure->aura_scale_factor(0) > 1.0); // the old aura still swells as it fades
        // Above zero means the repeated call did not cut the fade short; not above the earlier
        // value means it did not start again from full.
        QVERIFY(figure->aura_alpha(0) > 0.0 && figure->aura_alpha(0) <= fading);
        _stage->step(0.95);
        QVERIFY(!shows(figure, "LevelAurasLayer/AuraLvl1Sprite"));
        QCOMPARE(figure->aura_scale_factor(1), 1.0);
        QCOMPARE(_stage->plays("legendary.wav"), 1);
    }

    // Gems that leave the mask go dark at once, even while a throw is casting and others wait.
    void gems_leaving_the_mask_go_dark_during_a_throw() {
        A* figure = bottom(alchemist(2, 3));
        QCOMPARE(figure->gems_shown(), 3);
        Task<> throwing = figure->throw_active_potion(enemy(), _stage->mark("hit"));
        _stage->step(0.05);
        QVERIFY(figure->is_casting());
        // Goes from mask 3 (gems 0 and 1) to mask 5 (gems 0 and 2). Gem 0 is in both and stays
        // lit.
        figure->set_gems(5, false, true);
        _stage->frames(1);
        QCOMPARE(figure->gems_shown(), 1); // gem 1 dark, gem 2 waits for the cast to end
        QVERIFY(!shows(figure, "GemSocketsLayer/GemSlot1"));
        _stage->step(1.5);
        QCOMPARE(figure->gems_shown(), 5);
    }

    void a_throw_hits_once_at_the_splash() {
        A* figure = bottom(alchemist(2));
        // The throw starts running here, without being awaited; the mark logs the moment the
        // figure reports the hit.
        Task<> throwing = figure->throw_active_potion(enemy(), _stage->mark("hit"));
        _stage->step(0.1);
        QVERIFY(figure->is_busy());
        QVERIFY(figure->weight_windup() > 0.4);
        _stage->step(0.2);
        // At 0.3 s the potion is in the air as an effect sprite and the one in the hand is hidden,
        // so it is not drawn twice.
        QCOMPARE(count_named(figure, "ThrownPotion"), 1);
        QVERIFY(
            !figure->find("AlchemistPivot/AlchemistBody/LeftArmPivot/ActivePotionAnchor/ActivePotionSprite")
                 ->is_visible());
        _stage->shoot("alchemist_mid_throw");
        double returned = -1;
        // Goes frame by frame to catch the first moment the task is done; the 2 s limit ends the
        // loop if it never is.
        while (_stage->now() < 2 && returned < 0) {
            _stage->frames(1);
            returned = throwing.is_done() ? _stage->now() : -1;
        }
        QVERIFY(std::abs(_stage->time_of("hit") - 0.56) < 0.02);
        // The task ends about 0.36 s after the hit, so whoever awaits it goes on later than the
        // damage.
        QVERIFY(std::abs(returned - 0.92) < 0.02);
        QCOMPARE(_stage->events(), QStringList({"hit"}));
        QVERIFY(!figure->is_busy());
        _stage->step(0.5);
        QCOMPARE(figure->effect_sprites().size(), 0);
        QCOMPARE(figure->potion_k(), 0.0); // empty-handed until a brew
    }

    void a_reserved_drink_then_brew_runs_without_a_self_brew() {
        A* figure = top(alchemist(1));
        // Announces that a brew is coming. Without it the figure would start one by itself half a
        // second after the new elixir arrives.
        figure->reserve_brew();
        top(alchemist(0)); // the animated intake: elixir 0 pending
        // The pending elixir does not change the potion in hand before the drink and the brew.
        QCOMPARE(figure->active_potion(), 1);
        // Figure and stage come in as parameters, which live in the coroutine's own frame;
        // captures would live in the lambda object instead.
        auto job = [](A& f, vd::test::FigureStage* stage) -> Task<> {
            co_await f.drink_active_potion(stage->mark("drink"));
            // Written as name@time, the form in which events() reads the name and time_of() the
            // time, just as for marks.
            stage->log << QStringLiteral("brew@%1").arg(stage->now(), 0, 'f', 2);
            co_await f.brew_new_potion(0, true);
            stage->log << QStringLiteral("brewed@%1").arg(stage->now(), 0, 'f', 2);
        };
        Task<> jobs = job(*figure, _stage.get());
        _stage->step(2.5);
        QVERIFY(jobs.is_done());
        QCOMPARE(_stage->events(), QStringList({"drink", "brew", "brewed"}));
        QVERIFY(std::abs(_stage->time_of("drink") - 0.34) < 0.02);
        QVERIFY(std::abs(_stage->time_of("brewed") - _stage->time_of("brew") - 0.86) < 0.02);
        QCOMPARE(_stage->plays("spell.wav"), 1);
        QCOMPARE(figure->active_potion(), 0);
        // The brew used up the reservation, so a later elixir change would not be held back by it.
        QCOMPARE(figure->reserved_brews(), 0);
        QVERIFY(!figure->is_busy());
        QCOMPARE(figure->potion_k(), 1.0);
    }

    void an_unannounced_elixir_is_brewed_after_half_a_second() {
        A* figure = bottom(alchemist(2));
        _stage->frames(1);
        bottom(alchemist(4));
        double began = -1;
        double ended = -1;
        for (int i = 0; i < 120; ++i) {
            const bool was = figure->is_busy();
            _stage->frames(1);
            // Catches the edges of is_busy: a change to busy is the start of the brew, the change
            // back is its end.
            if (!was && figure->is_busy()) {
                began = _stage->now();
            }
            if (was && !figure->is_busy()) {
                ended = _stage->now();
            }
        }
        // Time counts from the start of the stage, so this is the one frame before the new elixir
        // plus the half-second wait.
        QVERIFY(std::abs(began - 0.52) < 0.03);
        QVERIFY(std::abs(ended - began - 0.86) < 0.03);
        QCOMPARE(figure->active_potion(), 4);
        // The swirl is still changing colour when the brew ends, so it is given time to settle.
        _stage->step(0.6);
        QCOMPARE(figure->swirl_colour(), A::color_of(4));
    }

    void out_of_the_screen_actions_end_at_once() {
        A* figure = bottom(alchemist(2));
        _stage->detach(_stage->bottom);
        // Off the screen the three actions end inside their calls, yet the hit and drink marks
        // still fire, so game effects tied to them are not lost.
        Task<> thrown = figure->throw_active_potion(enemy(), _stage->mark("hit"));
        Task<> drunk = figure->drink_active_potion(_stage->mark("drink"));
        Task<> brewed = figure->brew_new_potion(3, false);
        QVERIFY(thrown.is_done() && drunk.is_done() && brewed.is_done());
        QCOMPARE(_stage->events(), QStringList({"hit", "drink"}));
        QCOMPARE(figure->active_potion(), 3);
        figure->sync_active_potion(4, true); // out of the screen: at once
        QCOMPARE(figure->active_potion(), 4);
        QCOMPARE(figure->effect_sprites().size(), 0);
    }

    void leaving_the_screen_mid_throw_still_hits_once() {
        A* figure = bottom(alchemist(2));
        Task<> thrown = figure->throw_active_potion(enemy(), _stage->mark("hit"));
        Task<> brew = figure->brew_new_potion(1, false);
        // The potion is in flight, before the hit due at 0.56 s, and the brew is still waiting for
        // the throw to end.
        _stage->step(0.3);
        _stage->detach(_stage->bottom);
        _stage->step(1.5);
        QVERIFY(thrown.is_done() && brew.is_done());
        QCOMPARE(_stage->events(), QStringList({"hit"}));
        QCOMPARE(figure->active_potion(), 1); // the waiting brew gave up and swapped at once
    }

    void deleted_during_a_wait_data() {
        QTest::addColumn<double>("after");
        // Moments spread over the job. The hit comes at 0.56 s and the throw ends at 0.92, so the
        // first three fall before the hit, 0.6 and 0.8 after it. The drink's mark is due 0.34 s
        // into the drink, at about 1.26, between 1.2 and 1.5.
        for (const double t : {0.05, 0.18, 0.3, 0.6, 0.8, 1.2, 1.5}) {
            QTest::newRow(qPrintable(QString::number(t))) << t;
        }
    }
    void deleted_during_a_wait() {
        QFETCH(double, after);
        A* figure = bottom(alchemist(2));
        // A job list bound to the figure, as the match screen's is bound to the screen.
        auto job = [](A& f, vd::test::FigureStage* stage, QPointF at) -> Task<> {
            co_await f.throw_active_potion(at, stage->mark("hit"));
            co_await f.drink_active_potion(stage->mark("drink"));
            co_await f.brew_new_potion(3, false);
            stage->log << QStringLiteral("done");
        };
        Task<> jobs = job(*figure, _stage.get(), enemy());
        _stage->step(after);
        // Whatever was logged up to the deletion has to be the final log: neither a later mark nor
        // "done" may follow.
        const QStringList before = _stage->events();
        delete _stage->bottom;
        // Cleared at once so that the stage is not left with a pointer to the deleted object.
        _stage->bottom = nullptr;
        // Long enough for waits still pending at the deletion to come due, which is when a
        // coroutine resumed on the dead figure would show.
        _stage->step(2.0);
        QCOMPARE(_stage->events(), before);
    }
};

VD_TEST(TestAlchemistHeroPower)
#include "test_alchemist_hero_power.moc"
