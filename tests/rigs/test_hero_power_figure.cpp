/*
 * Tests the shared behaviour of HeroPowerFigure through PlainFigure, a minimal subclass with a
 * pivot, a head and a single action. The tests cover angle maths, capped time steps, aiming,
 * glances, effects and sounds, and above all the action queue. PlainFigure::act enters an action,
 * runs two callbacks separated by waits and closes with end_action(), or with abandon_action() if
 * the figure has left the scene. place() puts a figure into the stage's tree, and stepping the
 * stage then drives both its poses and its waits.
 */
#include "platform/audio/audio_player.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/clock_waits.h"
#include "platform/time/tween.h"
#include "support/figure_stage.h"
#include "support/recording_lock_holder.h"
#include "support/test_registry.h"
#include "ui/rigs/frame/figure_motion.h"
#include "ui/rigs/frame/figure_sounds.h"
#include "ui/rigs/frame/hero_power_figure.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;

HeroPowerFigure::FrameValues plain_values() {
    HeroPowerFigure::FrameValues v;
    // Must match the name of the child added in PlainFigure's constructor.
    v.pivot = QStringLiteral("Pivot");
    v.look_angles = {-0.3, 0.0, 0.3};
    return v;
}

// The smallest figure: a pivot with a head, posed by the frame's helpers, and one action with two
// impacts 0.2 s apart that flushes or drops them when it finds itself out of the screen.
class PlainFigure : public HeroPowerFigure {
    Q_OBJECT
public:
    explicit PlainFigure(bool flush = true) : HeroPowerFigure(plain_values()), _flush(flush) {
        auto* pivot = new Element();
        add_child(pivot, QStringLiteral("Pivot"));
        pivot->add_child(new Element(), QStringLiteral("Head"));
    }

    Task<> act(OnceCallback first, OnceCallback second, double hold = 0.3);
    double head() const { return find(QStringLiteral("Pivot/Head"))->rotation(); }
    // These two record how often the figure was posed and the time step it last received, which
    // shows the tests the step after any cap.
    int poses = 0;
    double last_dt = -1;

protected:
    void create_sounds() override {
        // The second name has no sound file behind it, which the sound test uses to check that a
        // missing sample stays silent.
        sounds().create(this, {{"shot_hit_2.wav", -9.0, 4}, {"no_such_sound.wav", -3.0}});
    }
    void pose(double dt) override {
        ++poses;
        last_dt = dt;
        step_pivot(dt);
        step_glance(dt);
        Element* h = find(QStringLiteral("Pivot/Head"));
        h->set_rotation(FigureMotion::smooth_angle(h->rotation(), head_goal(), 5.0, dt));
        step_used(dt);
    }

private:
    // Settles both callbacks before giving the action up: flush() runs one that has not run yet,
    // drop() discards it. A callback that already ran is not run again, so this can be called at
    // any of the early exits.
    void end_early(OnceCallback* first, OnceCallback* second) {
        if (_flush) {
            first->flush();
            second->flush();
        } else {
            first->drop();
            second->drop();
        }
        abandon_action();
    }
    bool _flush;
};

// The callbacks are taken by value so that they live in the coroutine's own frame across the
// waits. The figure can leave the scene during any wait, so is_in_scene() is asked again after
// each one. With the default hold the first callback runs at 0.1 s, the second at 0.3 s and the
// action ends at 0.6 s.
Task<> PlainFigure::act(OnceCallback first, OnceCallback second, double hold) {
    // Waits here while an earlier action is running. False means the action was not started, as
    // for a request made out of the scene.
    const bool entered = co_await enter_action();
    if (!entered) {
        end_early(&first, &second);
        co_return;
    }
    set_busy_goal(1.0);
    co_await wait_seconds(0.1);
    if (!is_in_scene()) {
        end_early(&first, &second);
        co_return;
    }
    first();
    co_await wait_seconds(0.2);
    if (!is_in_scene()) {
        end_early(&first, &second);
        co_return;
    }
    second();
    co_await wait_seconds(hold);
    // Both callbacks have run by now, so only the action itself is left to give up.
    if (!is_in_scene()) {
        abandon_action();
        co_return;
    }
    end_action();
}

} // namespace

class TestHeroPowerFigure : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<vd::test::FigureStage> _stage;

    PlainFigure* place(bool bottom = true, bool flush = true) {
        auto* figure = new PlainFigure(flush);
        // Set before the figure joins the tree, because entering the scene already poses it and a
        // top figure must face its side from that first pose.
        figure->is_local_bottom_player = bottom;
        figure->set_position(480, bottom ? 560 : 140);
        _stage->tree.root()->add_child(figure);
        return figure;
    }

private slots:
    void init() { _stage = std::make_unique<vd::test::FigureStage>(); }
    void cleanup() { _stage.reset(); }

    void motion_rules() {
        // Three half turns wrap to half a turn, whose sign may come out either way, hence the
        // absolute value.
        QCOMPARE(std::abs(FigureMotion::wrap_angle(3 * PI)), PI);
        // -7.0 lies just over one turn below zero, so one turn is added: about -0.717.
        QVERIFY(std::abs(FigureMotion::wrap_angle(-7.0) - (2 * PI - 7.0)) < 1e-12);
        // From 3.0 to -3.0 the short way leads over half a turn, a distance of about 0.283. The
        // rate is large enough to arrive at once, and the result stays unwrapped at about 3.283.
        QVERIFY(std::abs(FigureMotion::smooth_angle(3.0, -3.0, 1000, 1) - (2 * PI - 3.0)) < 1e-9);
        // The share covered is 1 - exp(-rate * dt): with rate 2 and 0.5 s that is about 63 % of
        // the way.
        QVERIFY(std::abs(FigureMotion::smooth(0, 1, 2, 0.5) - (1 - std::exp(-1.0))) < 1e-12);
        QCOMPARE(FigureSounds::player_name("shot_hit_2.wav"), QStringLiteral("ShotHit2"));
        QCOMPARE(FigureSounds::player_name("legendary.wav"), QStringLiteral("Legendary"));
        // Both aim formulas agree on a figure that is moved, turned and scaled uniformly.
        Element figure;
        figure.set_position(300, 200);
        figure.set_rotation(0.4);
        figure.set_scale(0.6);
        Element* pivot = new Element(&figure);
        pivot->set_position(10, -20);
        const QPointF target(520, 90);
        const double a = FigureMotion::aim_by_direction(&figure, pivot, target);
        const double b = FigureMotion::aim_in_frame(&figure, pivot, target);
        QVERIFY(std::abs(FigureMotion::wrap_angle(a - b)) < 1e-9);
    }

    void a_long_frame_moves_the_figure_by_the_capped_step() {
        PlainFigure* figure = place();
        QCOMPARE(figure->poses, 1); // posed on entering
        QCOMPARE(figure->last_dt, 0.0);
        const double clock = figure->clock();
        figure->hold_aim_at(QPointF(900, 560), 10);
        // A frame of 0.2 s reaches the figure as 0.05 s, both in pose() and on its own clock, so a
        // stall does not make it jump.
        FrameClock::instance().step(0.2);
        QCOMPARE(figure->last_dt, FrameClock::FIGURE_MAX_DT);
        QVERIFY(std::abs(figure->clock() - clock - 0.05) < 1e-12);
    }

    void the_top_side_rests_at_pi_from_its_first_frame() {
        PlainFigure* top = place(false);
        QCOMPARE(top->pivot()->rotation(), PI);
        top->set_facing(true);
        // Changing sides turns the pivot at once, with no frame run in between.
        QCOMPARE(top->pivot()->rotation(), 0.0);
    }

    void glances_never_repeat() {
        PlainFigure* figure = place();
        // Starts with the current goal and then gains an entry at each change, so the size check
        // asks for at least 15 changes in 3600 frames.
        QList<double> goals{figure->head_goal()};
        for (int i = 0; i < 60 * 60; ++i) {
            _stage->frames(1);
            if (figure->head_goal() != goals.last()) {
                goals << figure->head_goal();
            }
        }
        QVERIFY(goals.size() > 15);
        figure->begin_manual_aim();
        _stage->frames(2);
        QCOMPARE(figure->head_goal(), 0.0); // looks ahead while aiming
    }

    void manual_aim_follows_the_override() {
        PlainFigure* figure = place();
        figure->mouse_override = QPointF(780, 260);
        figure->begin_manual_aim();
        _stage->step(0.6);
        const double goal = figure->aim_angle(figure->mouse_override);
        QVERIFY(std::abs(FigureMotion::wrap_angle(figure->pivot()->rotation() - goal)) < 0.06);
        QVERIFY(figure->aim_weight() > 0.9);
        // Back to infinity: the pointer.
        figure->mouse_override = QPointF(qInf(), qInf());
        _stage->tree.input().pointer_move(QPointF(200, 560), Qt::NoButton);
        _stage->step(0.8);
        // The pointer is level with the figure and to its left, 200 against 480. Zero points up,
        // so left is minus a quarter turn.
        QVERIFY(std::abs(FigureMotion::wrap_angle(figure->pivot()->rotation() + PI / 2)) < 0.06);
        figure->cancel_manual_aim();
        _stage->step(1.2);
        QVERIFY(figure->aim_weight() < 0.02);
        QVERIFY(std::abs(figure->pivot()->rotation()) < 0.06);
    }

    void a_held_aim_lasts_its_timeout_and_outlives_a_cancel() {
        PlainFigure* figure = place();
        // No timeout is given, so the default applies: the aim is still held after 2.4 s and gone
        // by 2.6 s.
        figure->hold_aim_at(QPointF(880, 560));
        figure->cancel_manual_aim(); // only ends a manual aim
        _stage->step(2.4);
        QVERIFY(figure->is_held_aim());
        QVERIFY(std::abs(figure->pivot()->rotation() - PI / 2) < 0.06);
        _stage->step(0.2);
        QVERIFY(!figure->is_aiming());
        _stage->step(1.5);
        QVERIFY(figure->aim_weight() < 0.02);
        QVERIFY(std::abs(figure->pivot()->rotation()) < 0.06);
    }

    void aim_requests_during_an_action_change_nothing() {
        PlainFigure* figure = place();
        Task<> running = figure->act({}, {});
        // The action is already running, so both requests are ignored; they are not kept for later
        // either.
        figure->begin_manual_aim();
        figure->hold_aim_at(QPointF(0, 0));
        QVERIFY(!figure->is_aiming());
        QCOMPARE(figure->aim_weight(), 0.0);
        _stage->step(1);
        QVERIFY(running.is_done());
    }

    void requests_start_in_call_order() {
        PlainFigure* figure = place();
        vd::test::RecordingLockHolder clock;
        figure->set_chess_clock(&clock);
        Task<> a = figure->act(_stage->mark("a1"), _stage->mark("a2"));
        Task<> b = figure->act(_stage->mark("b1"), _stage->mark("b2"));
        Task<> c = figure->act(_stage->mark("c1"), _stage->mark("c2"));
        // Only the running action holds the clock's lock; the two waiting requests have not pushed
        // theirs yet.
        QCOMPARE(clock.depth, 1);
        _stage->step(2.5);
        QVERIFY(a.is_done() && b.is_done() && c.is_done());
        QCOMPARE(_stage->events(), QStringList({"a1", "a2", "b1", "b2", "c1", "c2"}));
        // a's hold of 0.3 s has to pass after its second callback before b can enter, and b then
        // waits 0.1 s more.
        QVERIFY(_stage->time_of("b1") > _stage->time_of("a2") + 0.3);
        QCOMPARE(clock.depth, 0);
        // One push for each action, and with the depth back at 0 each has been released.
        QCOMPARE(clock.pushes(), 3);
        QVERIFY(!figure->is_busy());
    }

    void a_request_made_as_an_action_returns_goes_first() {
        PlainFigure* figure = place();
        // A job list: the next request is made the instant the first returns.
        auto list = [](PlainFigure& f, vd::test::FigureStage* stage) -> Task<> {
            co_await f.act(stage->mark("list1"), {});
            co_await f.act(stage->mark("list2"), {});
        };
        Task<> jobs = list(*figure, _stage.get());
        // Lets the first job get under way, so that the request below is queued before the job
        // list asks for its second action.
        _stage->frames(1);
        Task<> waiting = figure->act(_stage->mark("waiting"), {});
        _stage->step(2.5);
        // list2 is requested later than "waiting" but goes first, because it is made while the
        // finishing action is still returning to its caller. A list of jobs is thus not split up
        // by others in the queue.
        QCOMPARE(_stage->events(), QStringList({"list1", "list2", "waiting"}));
    }

    // The first callback is due at 0.1 s and the second at 0.3 s, so leaving at 0.05 s comes
    // before both and leaving at 0.2 s falls between them.
    void out_of_the_screen_callbacks_flush_or_drop_data() {
        QTest::addColumn<bool>("flush");
        QTest::addColumn<double>("leave_after");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("flush before the first") << true << 0.05 << QStringList{"first", "second"};
        QTest::newRow("flush after the first") << true << 0.2 << QStringList{"first", "second"};
        QTest::newRow("drop before the first") << false << 0.05 << QStringList{};
        QTest::newRow("drop after the first") << false << 0.2 << QStringList{"first"};
    }
    void out_of_the_screen_callbacks_flush_or_drop() {
        QFETCH(bool, flush);
        QFETCH(double, leave_after);
        QFETCH(QStringList, expected);
        PlainFigure* figure = place(true, flush);
        vd::test::RecordingLockHolder clock;
        figure->set_chess_clock(&clock);
        Task<> running = figure->act(_stage->mark("first"), _stage->mark("second"));
        _stage->step(leave_after);
        _stage->detach(figure);
        _stage->step(1.0);
        QVERIFY(running.is_done());
        QCOMPARE(_stage->events(), expected);
        QCOMPARE(clock.depth, 0); // the lock it pushed is not held forever
        // An abandoned action leaves the figure busy while it stays out of the scene.
        QVERIFY(figure->is_busy());
        // A request out of the screen is given up at once.
        Task<> later = figure->act(_stage->mark("later"), {});
        QVERIFY(later.is_done());
        // The refused request settles its callbacks by the same flag, so "later" is logged only by
        // a flushing figure.
        QCOMPARE(_stage->events().contains("later"), flush);
    }

    void a_figure_deleted_mid_action_calls_nothing_more() {
        QPointer<PlainFigure> figure = place();
        Task<> running = figure->act(_stage->mark("first"), _stage->mark("second"));
        Task<> waiting = figure->act(_stage->mark("third"), {});
        _stage->step(0.15);
        // At 0.15 s the first callback has run, the second is pending and another request is
        // queued. Deletion must end both silently: even a flushing figure runs neither "second"
        // nor "third".
        delete figure.data();
        _stage->step(1.0);
        QCOMPARE(_stage->events(), QStringList({"first"}));
    }

    void a_hidden_figure_plays_on() {
        PlainFigure* figure = place();
        figure->hide();
        Task<> running = figure->act(_stage->mark("first"), _stage->mark("second"));
        // The action takes 0.6 s, and being hidden does not count as leaving the scene.
        _stage->step(0.7);
        QVERIFY(running.is_done());
        QCOMPARE(_stage->events(), QStringList({"first", "second"}));
    }

    void effect_sprites_are_drawn_on_screen_and_free_themselves() {
        PlainFigure* figure = place();
        figure->set_scale(0.5);
        QImage picture(64, 64, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        SpriteElement* effect = figure->spawn_effect("Spark", picture, QPointF(100, 100), 121, true);
        // Top level means the effect is placed in scene coordinates, so the figure's own position
        // and scale do not shift it.
        QVERIFY(effect->is_top_level());
        QVERIFY(effect->is_additive());
        QCOMPARE(effect->global_position(), QPointF(100, 100));
        QCOMPARE(figure->effect_scale(), 0.5);
        Tween* fade = Tween::create(effect);
        fade->property(effect, "opacity", 0.0, 0.3);
        // Ties the sprite's life to the tween: it is counted while the 0.3 s fade runs and gone by
        // 0.4 s.
        HeroPowerFigure::free_after(effect, *fade);
        QCOMPARE(figure->effect_sprites().size(), 1);
        _stage->step(0.4);
        QCOMPARE(figure->effect_sprites().size(), 0);
    }

    void sounds_play_only_with_a_file_and_the_switch_on() {
        PlainFigure* figure = place();
        QVERIFY(figure->findChild<AudioPlayer*>("ShotHit2"));
        AudioPlayer* missing = figure->findChild<AudioPlayer*>("NoSuchSound");
        QVERIFY(missing && !missing->has_sample());
        figure->sounds().play("no_such_sound.wav", 1.0);
        figure->sounds().play("shot_hit_2.wav", 1.1);
        QCOMPARE(_stage->plays("shot_hit_2.wav"), 1);
        QCOMPARE(_stage->audio->plays().back().pitch, 1.1);
        // The volume comes from the entry in create_sounds(), the pitch from the call to play().
        QCOMPARE(_stage->audio->plays().back().volume_db, -9.0);
        BattleSfx::set_enabled(false);
        figure->sounds().play("shot_hit_2.wav", 1.0);
        // The switch is shared by all figures, so it is turned back on before the check: a failing
        // QCOMPARE returns at once and would leave the sounds off for later tests.
        BattleSfx::set_enabled(true);
        QCOMPARE(_stage->plays("shot_hit_2.wav"), 1);
    }
};

VD_TEST(TestHeroPowerFigure)
#include "test_hero_power_figure.moc"
