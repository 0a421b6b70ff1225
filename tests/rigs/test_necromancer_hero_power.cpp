/*
 * Checks the necromancer's hero power figure on the simulated stage: its death count, power stage
 * and gems, its hover label, and its two actions, reanimation and the aberration stitch. The stage
 * of power follows the player snapshot, while a rising count waits for the souls flown by
 * record_minion_death_from() or for set_deaths(). Actions run one after another and souls fly
 * beside them. Callbacks are read from the stage's log, whose times count from the start of each
 * test, so tests that aim first subtract their own starting moment.
 */
#include "platform/scene/controls/label.h"
#include "platform/scene/input_router.h"
#include "platform/scene/tooltip_layer.h"
#include "support/figure_stage.h"
#include "support/test_registry.h"
#include "ui/rigs/frame/figure_motion.h"
#include "ui/rigs/hero_power_figures.h"
#include "ui/rigs/necromancer/necromancer_hero_power.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

using N = NecromancerHeroPower;

namespace {

// The death total sits in the nested counters object under NEC_DEATHS, and both the stage and the
// shown count are derived from it.
QJsonObject necromancer(int deaths, bool corrupted = false) {
    return QJsonObject{{"hero_class", "NECROMANTE"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", true},
                       {"is_corrupted", corrupted},
                       {"counters", QJsonObject{{"NEC_DEATHS", deaths}}}};
}

int named(const N* figure, const QString& name) {
    int n = 0;
    for (Element* child : figure->children()) {
        // Compares only the beginning of the name, so children whose names continue after it are
        // counted as well. Those queued for deletion are skipped although they are still in the
        // list.
        n += child->name().startsWith(name) && !child->is_queued_for_deletion();
    }
    return n;
}

// Auras are numbered from 1 to 4. During a cross fade more than one may be visible, so the callers
// let the fade run out before they expect exactly one.
int visible_auras(const N* figure) {
    int n = 0;
    for (int i = 1; i <= 4; ++i) {
        n += figure->find(QStringLiteral("StageAurasLayer/AuraStage%1Sprite").arg(i))->is_visible();
    }
    return n;
}

} // namespace

class TestNecromancerHeroPower : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<vd::test::FigureStage> _stage;

    N* bottom(const QJsonObject& player) { return _stage->feed_as<N>(_stage->bottom, player); }
    N* top(const QJsonObject& player) { return _stage->feed_as<N>(_stage->top, player); }

private slots:
    void initTestCase() { HeroPowerFigures::register_all(); }
    void init() { _stage = std::make_unique<vd::test::FigureStage>(); }
    void cleanup() { _stage.reset(); }

    void the_first_snapshot_shows_its_count_and_stage_silently() {
        N* figure = bottom(necromancer(7));
        QVERIFY(figure);
        // Seven deaths lie between the marks 5 and 10, which makes stage 2 and one lit gem. Twelve
        // make stage 3, and fifteen light the third gem.
        QCOMPARE(figure->power_stage(), 2);
        QCOMPARE(figure->total_deaths(), 7);
        QCOMPARE(figure->gems_shown(), 1);
        QCOMPARE(named(figure, "StageBurst") + named(figure, "NecropsiaBurst"), 0);
        QCOMPARE(_stage->plays("legendary.wav") + _stage->plays("buff.wav"), 0);
        // The spies are attached after the first snapshot, so they count only what the later calls
        // emit.
        QSignalSpy deaths(figure, &N::deaths_changed);
        QSignalSpy stages(figure, &N::stage_changed);
        bottom(necromancer(12)); // the host alone never raises the count
        QCOMPARE(figure->total_deaths(), 7);
        // The same snapshot that leaves the count at 7 already moves the stage to 3. The two are
        // allowed to differ until the deaths arrive by their own path.
        QCOMPARE(figure->power_stage(), 3);
        QCOMPARE(stages.count(), 1);
        QCOMPARE(deaths.count(), 0);
        figure->set_deaths(7, true);
        QCOMPARE(deaths.count(), 1); // every call, also without a change
        _stage->step(1.0);
        QCOMPARE(visible_auras(figure), 1);
        QVERIFY(figure->find("StageAurasLayer/AuraStage3Sprite")->is_visible());
        _stage->shoot("necromancer_rest");

        // A fall of the counter puts the surplus gems out at once.
        figure->set_deaths(15, false);
        QCOMPARE(figure->gems_shown(), 3);
        // A lower number is taken from the snapshot, unlike a higher one. Three deaths are below
        // the first mark, so all three gems must be dark after a single frame.
        bottom(necromancer(3));
        QCOMPARE(figure->total_deaths(), 3);
        _stage->frames(1);
        QCOMPARE(figure->gems_shown(), 0);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(
                !figure->find(QStringLiteral("NecropsiaSocketsLayer/NecropsiaGem%1").arg(i))->is_visible());
        }
    }

    void the_stages_cross_fade_with_a_burst_only_on_a_rise() {
        N* figure = bottom(necromancer(0));
        QSignalSpy stages(figure, &N::stage_changed);
        int bursts = 0;
        // Three rises and then a fall from 4 to 1. The fall plays the sound, fades the aura and
        // emits the signal like the others but makes no burst, hence 3 bursts against 4 sounds and
        // 4 signals.
        for (const int stage : {2, 3, 4, 1}) {
            figure->set_power_stage(stage, true);
            // Counted right after the call, because the burst may be gone once the 0.75 s fade
            // below has run.
            bursts += named(figure, "StageBurst") > 0;
            _stage->step(0.75);
            QCOMPARE(visible_auras(figure), 1);
            // aura_alpha() counts from 0 while the stages count from 1.
            QVERIFY(figure->aura_alpha(stage - 1) > 0.99);
            _stage->shoot(QStringLiteral("necromancer_stage_%1").arg(stage));
        }
        QCOMPARE(_stage->plays("legendary.wav"), 4);
        QCOMPARE(bursts, 3);
        QCOMPARE(stages.count(), 4);
        figure->set_power_stage(1, true); // already shown
        QCOMPARE(stages.count(), 4);
        QCOMPARE(_stage->plays("legendary.wav"), 4);
    }

    void the_hover_text_names_stage_and_deaths_data() {
        QTest::addColumn<int>("deaths");
        QTest::addColumn<bool>("corrupted");
        QTest::addColumn<QString>("text");
        // Zero takes the plural, as twelve does. Only the count of one uses the singular.
        QTest::newRow("none") << 0 << false << "Estágio 1 · Reanimar\n0 mortos — marcos 5 / 10 / 15";
        QTest::newRow("one") << 1 << false << "Estágio 1 · Reanimar\n1 morto — marcos 5 / 10 / 15";
        QTest::newRow("twelve") << 12 << false
                                << "Estágio 3 · Anatomia Profana\n12 mortos — marcos 5 / 10 / 15";
        QTest::newRow("fifteen, corrupted")
            << 15 << true
            << "Estágio 4 · Anatomia Soberana\n15 mortos — marcos 5 / 10 / 15 · Necropsia Máxima";
    }
    void the_hover_text_names_stage_and_deaths() {
        QFETCH(int, deaths);
        QFETCH(bool, corrupted);
        QFETCH(QString, text);
        N* figure = bottom(necromancer(deaths, corrupted));
        QCOMPARE(figure->hover_text(), text);
        const auto* label = figure->find_as<Label>("HoverLabel");
        // The pointer is first put far outside the figure, which must hide the label. Then it
        // moves to a point a little off the centre, which must show it.
        figure->mouse_override = QPointF(2000, 2000);
        _stage->frames(1);
        QVERIFY(!label->is_visible());
        figure->mouse_override = figure->global_position() + QPointF(20, 10);
        _stage->frames(1);
        QVERIFY(label->is_visible());
        QCOMPARE(label->text(), text);
        QVERIFY(label->global_position().y() < figure->global_position().y()); // above, on the bottom side
        // The switch has to win over the pointer, which is still on the figure.
        figure->show_hover_label = false;
        _stage->frames(1);
        QVERIFY(!label->is_visible());
    }

    void souls_count_on_landing_and_gems_wait_for_them() {
        N* figure = bottom(necromancer(0));
        for (int n = 1; n <= 4; ++n) {
            // Each call carries the total that holds after that death, not an increment. Four
            // souls with the totals 1 to 4 therefore end at 4, not at 10.
            figure->record_minion_death_from(QPointF(200 + 60 * n, 300), n);
        }
        QCOMPARE(figure->souls_in_flight(), 4);
        QCOMPARE(named(figure, "DeathSoul"), 4);
        _stage->step(0.5);
        QCOMPARE(figure->souls_in_flight(), 0);
        QCOMPARE(figure->total_deaths(), 4);
        // Four deaths stay below the first mark at 5, so no gem may light even though all souls
        // have landed.
        QCOMPARE(figure->gems_shown(), 0);
        figure->record_minion_death_from(QPointF(300, 300), 5);
        _stage->step(0.2);
        // The fifth death is known from the call on, but at 0.2 s its soul is in the air, so count
        // and gem have to wait. By 0.5 s it has landed, the gem is lit and its sound has played
        // once.
        QCOMPARE(figure->gems_shown(), 0); // still flying
        _stage->step(0.3);
        QCOMPARE(figure->total_deaths(), 5);
        QCOMPARE(figure->gems_shown(), 1);
        QCOMPARE(_stage->plays("buff.wav"), 1);
        // A late soul never lowers the count, on the screen or off it.
        figure->record_minion_death_from(QPointF(300, 300), 2);
        _stage->step(0.5);
        QCOMPARE(figure->total_deaths(), 5);
        _stage->detach(_stage->bottom);
        // Read without a step in between: off the screen the count must already be right when the
        // call returns.
        figure->record_minion_death_from(QPointF(300, 300), 3);
        QCOMPARE(figure->total_deaths(), 5);
    }

    // Action 0 reanimates onto a slot, 1 reanimates without one, and 2 stitches an aberration.
    // Having no slot saves 0.34 s (0.88 against 0.54), while the wait from callback to end stays
    // 0.24 s in both. The aberration waits 0.12 s, from 0.91 to 1.03.
    void the_actions_keep_their_moments_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<double>("callback");
        QTest::addColumn<double>("end");
        QTest::newRow("reanimation") << 0 << 0.88 << 1.12;
        QTest::newRow("reanimation without a slot") << 1 << 0.54 << 0.78;
        QTest::newRow("aberration") << 2 << 0.91 << 1.03;
    }
    void the_actions_keep_their_moments() {
        QFETCH(int, action);
        QFETCH(double, callback);
        QFETCH(double, end);
        N* figure = bottom(necromancer(0));
        QSignalSpy finished(figure, &N::action_finished);
        figure->mouse_override = QPointF(300, 150);
        // The action is called in the middle of an aim, to show that it breaks the aim off: the
        // weight must be zero before any frame runs.
        figure->begin_manual_aim();
        _stage->step(0.4);
        const double started = _stage->now();
        Task<> task = action == 0 ? figure->cast_reanimate(QPointF(300, 300), _stage->mark("cb"))
                      : action == 1
                          ? figure->cast_reanimate(QPointF(qInf(), qInf()), _stage->mark("cb"))
                          : figure->play_aberration_stitch_to_hand(QPointF(800, 700), _stage->mark("cb"));
        QVERIFY(figure->is_busy() && !figure->is_aiming());
        QCOMPARE(figure->aim_weight(), 0.0);
        bool beam = false;
        double ended = -1;
        while (ended < 0 && _stage->now() < started + 2) {
            _stage->frames(1);
            // Gathered over all frames because the beam need not last until the end of the action.
            // The rift is looked up only after the loop, so it must outlive the action itself.
            beam |= named(figure, "SpectralThreadBeam") > 0;
            if (action == 0 && std::abs(_stage->now() - started - 0.6) < 0.009) {
                _stage->shoot("necromancer_reanimate");
            }
            ended = task.is_done() ? _stage->now() - started : -1;
        }
        const double slack = 2 * vd::test::FigureStage::FRAME;
        QCOMPARE(_stage->events(), QStringList({"cb"}));
        const double at = _stage->time_of("cb") - started;
        QVERIFY2(at > callback - 0.006 && at < callback + slack, qPrintable(QString::number(at)));
        QVERIFY2(ended > end - 0.006 && ended < end + slack, qPrintable(QString::number(ended)));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(beam, action == 0);
        QCOMPARE(named(figure, "GraveRift") > 0, action == 0);
        QVERIFY(!figure->is_busy());
        // The effects may outlast the task, but 0.7 s later none of them may be left.
        _stage->step(0.7);
        QCOMPARE(figure->effect_sprites().size(), 0);
        if (action == 1) {
            // Without a slot there is nothing to face, so the figure must have turned from the aim
            // at (300, 150) back to its resting angle of 0.
            QVERIFY(std::abs(FigureMotion::wrap_angle(figure->pivot()->rotation())) < 0.1);
        }
    }

    void queued_actions_run_in_call_order_while_souls_fly() {
        N* figure = bottom(necromancer(0));
        Task<> a = figure->cast_reanimate(QPointF(300, 300), _stage->mark("summoned"));
        Task<> b = figure->play_aberration_stitch_to_hand(QPointF(800, 700), _stage->mark("added"));
        // Souls do not wait in the queue of actions: this one lands and is counted within 0.5 s
        // while the first action still keeps the figure busy.
        figure->record_minion_death_from(QPointF(400, 300), 1);
        _stage->step(0.5);
        QCOMPARE(figure->total_deaths(), 1);
        QVERIFY(figure->is_busy());
        _stage->step(2.0);
        QVERIFY(a.is_done() && b.is_done());
        QCOMPARE(_stage->events(), QStringList({"summoned", "added"}));
        // The second action starts when the first has ended at 1.12 s, and its callback comes 0.91
        // s into it, at about 2.03 s. An overlap of the two would bring it earlier.
        QVERIFY(_stage->time_of("added") > 1.12 + 0.91 - 0.01);
    }

    // What decides the last column is whether the callback has already come. Reanimation makes it
    // at 0.88 s, so leaving at 1.0 still gives action_finished, while leaving at 0.6 does not. For
    // the aberration the moment is 0.91 s, with 0.95 and 0.2 on either side of it.
    void off_the_screen_the_callback_still_comes_once_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<double>("leave_after");
        QTest::addColumn<int>("finishes");
        QTest::newRow("reanimation before the call") << 0 << -1.0 << 0;
        QTest::newRow("reanimation mid-flight") << 0 << 0.6 << 0;
        QTest::newRow("reanimation in its last wait") << 0 << 1.0 << 1;
        QTest::newRow("aberration in the stitches") << 2 << 0.2 << 0;
        QTest::newRow("aberration in its last wait") << 2 << 0.95 << 1;
    }
    void off_the_screen_the_callback_still_comes_once() {
        QFETCH(int, action);
        QFETCH(double, leave_after);
        QFETCH(int, finishes);
        N* figure = bottom(necromancer(0));
        QSignalSpy finished(figure, &N::action_finished);
        if (leave_after < 0) {
            _stage->detach(_stage->bottom);
        }
        Task<> task = action == 0
                          ? figure->cast_reanimate(QPointF(300, 300), _stage->mark("cb"))
                          : figure->play_aberration_stitch_to_hand(QPointF(800, 700), _stage->mark("cb"));
        if (leave_after >= 0) {
            _stage->step(leave_after);
            _stage->detach(_stage->bottom);
        }
        _stage->step(2.0);
        QVERIFY(task.is_done());
        // One entry in each row: leaving must neither swallow the callback nor make it a second
        // time.
        QCOMPARE(_stage->events(), QStringList({"cb"}));
        QCOMPARE(finished.count(), finishes);
    }

    void aiming_slows_the_stitching_and_the_top_side_faces_down() {
        N* figure = bottom(necromancer(0));
        N* opponent = top(necromancer(0));
        QCOMPARE(opponent->pivot()->rotation(), M_PI);
        figure->mouse_override = QPointF(700, 200);
        figure->begin_manual_aim();
        _stage->step(1.0);
        // After one second of aiming the stitching has slowed to about 0.15.
        QVERIFY(std::abs(figure->stitch_speed() - 0.15) < 0.02);
        const double goal = figure->aim_angle(figure->mouse_override);
        QVERIFY(std::abs(FigureMotion::wrap_angle(figure->pivot()->rotation() - goal)) < 0.06);
        QCOMPARE(_stage->plays("draw_2.wav"), 0);
        _stage->shoot("necromancer_aiming");
        // Each figure has its own override, so hovering the opponent leaves the aim of the bottom
        // figure alone.
        opponent->mouse_override = opponent->global_position();
        _stage->frames(1);
        const auto* label = opponent->find_as<Label>("HoverLabel");
        QVERIFY(label->is_visible());
        QVERIFY(label->global_position().y() > opponent->global_position().y()); // below, on the top side
    }

    // Hovered on the opponent's side, the label stands below the death counter on the button's rim,
    // and gives way to the button's own tip once that shows.
    void the_hover_label_clears_the_counter_and_gives_way_to_the_tip() {
        N* opponent = top(necromancer(7));
        _stage->frames(1);
        // The counter belongs to the button on the top side and is searched from there, not from
        // the figure. The check on its visibility keeps the comparison of boxes below from passing
        // against a hidden label.
        const Element* counter = _stage->top->find("LockedSealLabel");
        QVERIFY(counter && counter->is_visible_in_tree());
        // The move goes through the tree's input and not through mouse_override, because the
        // button must notice the pointer too if its tip is to show later.
        _stage->tree.input().pointer_move(opponent->global_position() + QPointF(10, 10), Qt::NoButton);
        _stage->frames(1);
        const auto* label = opponent->find_as<Label>("HoverLabel");
        QVERIFY(label->is_visible());
        // Counter and label hang under different parents, so both rectangles are mapped to global
        // coordinates before they are compared.
        const QRectF counter_box = counter->global_transform().mapRect(counter->rect());
        const QRectF label_box = label->global_transform().mapRect(label->rect());
        QVERIFY(!label_box.intersects(counter_box));
        // Boxes that do not overlap could also mean a label above the counter. This check demands
        // that it stands below.
        QVERIFY(label_box.top() >= counter_box.bottom());
        _stage->step(0.6); // the pointer rests: the button's tip shows
        QVERIFY(TooltipLayer::shown());
        QVERIFY(!label->is_visible());
    }
};

VD_TEST(TestNecromancerHeroPower)
#include "test_necromancer_hero_power.moc"
