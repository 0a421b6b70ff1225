/*
 * Runs what the class figures share: their frame callback, the turning of the pivot, glances,
 * aiming, actions and effect sprites. Entering the screen prepares the state and registers the
 * callback, which then calls the subclass's pose with the time passed; the step functions are
 * there to advance shared values from it. A running action outranks a manual aim, which outranks a
 * held one, and the idle pose comes last. An action starts with enter_action, which takes the
 * animation lock, and gives the lock back through end_action or abandon_action.
 */
#include "ui/rigs/frame/hero_power_figure.h"

#include "platform/scene/input_router.h"
#include "platform/scene/polyline_element.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/clock_waits.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/board/hero_power/animation_lock_holder.h"
#include "ui/rigs/frame/figure_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

HeroPowerFigure::HeroPowerFigure(FrameValues values, Element* parent)
    : HeroPowerRig(parent), _values(std::move(values)) {
    // The idle motions are small and slow: drawn in visible steps, a figure at rest repaints a few
    // times a second instead of every frame.
    set_drawn_in_steps(true);
}

HeroPowerFigure::~HeroPowerFigure() {
    // The callback captures this, so it must not outlive the figure; on_leave_screen zeroes the
    // handle, which keeps it from being removed twice.
    if (_frame_callback) {
        FrameClock::instance().remove_frame_callback(_frame_callback);
    }
}

void HeroPowerFigure::on_enter_screen() {
    HeroPowerRig::on_enter_screen();
    // The pivot has to be found before set_facing below, which turns it.
    _pivot = find(_values.pivot);
    // One draw from the global source seeds the figure's own generator, so later glances take
    // nothing from the global sequence. The random clock start keeps figures that enter together
    // from moving in step.
    _random.seed(quint32(RandomSource::global().randi_range(0, std::numeric_limits<int>::max())));
    _clock = _random.randf_range(0.0, 10.0);
    _head_timer = _random.randf_range(_values.first_glance_min, _values.first_glance_max);
    if (!_sounds.is_created()) {
        create_sounds();
    }
    set_facing(is_local_bottom_player);
    apply_initial_state();
    if (!_frame_callback) {
        _frame_callback = FrameClock::instance().add_frame_callback(this, FrameClock::FIGURE_MAX_DT,
                                                                    [this](double dt) { frame(dt); });
    }
    // Poses the figure at once with no time passed, without waiting for the first frame callback.
    pose(0.0);
}

void HeroPowerFigure::on_leave_screen() {
    if (_frame_callback) {
        FrameClock::instance().remove_frame_callback(_frame_callback);
        _frame_callback = 0;
    }
    HeroPowerRig::on_leave_screen();
}

// The clock holds the callback while the figure is not processing (a paused tree).
void HeroPowerFigure::frame(double dt) {
    _clock += dt;
    pose(dt);
}

void HeroPowerFigure::set_facing(bool bottom_player) {
    HeroPowerRig::set_facing(bottom_player);
    _default_rotation = bottom_player ? 0.0 : std::numbers::pi;
    // During an action the pivot belongs to the action, so just the default rotation changes and
    // step_pivot eases to it afterwards. Off screen the turn waits for on_enter_screen, which sets
    // the facing again.
    if (is_in_scene() && !_busy && _pivot) {
        _pivot->set_rotation(_default_rotation);
    }
}

void HeroPowerFigure::set_power_state(bool usable, bool used) {
    _usable = usable;
    _used = used;
}

QPointF HeroPowerFigure::aim_point() const {
    // A coordinate that is not finite means no override. Without a scene tree either, the pivot's
    // own position stands in.
    if (std::isfinite(mouse_override.x()) && std::isfinite(mouse_override.y())) {
        return mouse_override;
    }
    if (SceneTree* t = tree()) {
        return t->input().pointer_position();
    }
    return _pivot ? _pivot->global_position() : global_position();
}

double HeroPowerFigure::aim_angle(const QPointF& target) const {
    if (!_pivot) {
        return _default_rotation;
    }
    return _values.formula == AimFormula::InFrame ? FigureMotion::aim_in_frame(this, _pivot, target)
                                                  : FigureMotion::aim_by_direction(this, _pivot, target);
}

double HeroPowerFigure::effect_scale() const {
    if (!is_in_scene() && _values.unit_effect_scale_off_screen) {
        return 1.0;
    }
    // A mirrored figure has a negative x scale, but effects need a positive size.
    return std::abs(global_scale().x());
}

// ---- per frame

void HeroPowerFigure::step_pivot(double dt, double wobble, double aim_wobble) {
    // The idle goal holds unless a branch below replaces it. An action's goal gets no wobble, so
    // it is approached exactly.
    double goal = _default_rotation + wobble;
    double rate = _values.idle_rate;
    if (_busy) {
        goal = _busy_goal;
        rate = _values.busy_rate;
    } else if (_manual_aim) {
        goal = aim_angle(aim_point()) + aim_wobble;
        rate = _values.aim_rate;
    } else if (_held_aim) {
        goal = aim_angle(_held_target) + aim_wobble;
        rate = _values.aim_rate;
        // The time left runs down only while this branch is the active one. On the frame it ends,
        // the pivot still turns toward the held target, and the idle goal takes over on the next.
        _held_left -= dt;
        if (_held_left <= 0.0) {
            _held_aim = false;
            move_aim(AimMove::Relax);
        }
    }
    if (_pivot) {
        _pivot->set_rotation(FigureMotion::smooth_angle(_pivot->rotation(), goal, rate, dt));
    }
}

void HeroPowerFigure::step_glance(double dt, double busy_goal, bool held_still) {
    // The glance timer stands still during an action or an aim and goes on from where it stopped.
    if (_busy || is_aiming() || held_still) {
        _head_goal = busy_goal;
        return;
    }
    _head_timer -= dt;
    if (_head_timer > 0.0) {
        return;
    }
    _head_timer = _random.randf_range(_values.glance_min, _values.glance_max);
    QList<double> choices;
    for (const double angle : _values.look_angles) {
        // Leaving out the current angle makes each glance a visible turn: with angles -0.42, 0 and
        // 0.42 and a goal of 0, the draw is between the outer two. If nothing else is left, the
        // goal stays.
        if (std::abs(angle - _head_goal) > 0.01) {
            choices << angle;
        }
    }
    if (!choices.isEmpty()) {
        _head_goal = choices[_random.randi_range(0, int(choices.size()) - 1)];
    }
}

void HeroPowerFigure::step_used(double dt) {
    // An action eases the weight back to 0 even when the power is marked used, and it rises again
    // once the action ends.
    _used_weight = FigureMotion::smooth(_used_weight, _used && !_busy ? 1.0 : 0.0, _values.used_rate, dt);
}

void HeroPowerFigure::step_line(PolylineElement* line, const QPolygonF& points) {
    const QPolygonF& shown = line->points();
    // A different number of points is set at once, since the two shapes cannot be compared point
    // by point.
    if (shown.size() == points.size()) {
        const SceneTree* t = line->tree();
        const QPointF scale = line->global_scale();
        const double device = std::max(scale.x(), scale.y()) * SceneTree::device_pixels_per_unit(t);
        double moved = 0.0;
        for (qsizetype i = 0; i < points.size(); ++i) {
            moved = std::max(moved, FigureMotion::length(points[i] - shown[i]));
        }
        // The comparison is with the points last set, not last asked for, so slow drift adds up:
        // at 0.4 device pixels a frame two frames are skipped and the third, at 1.2, is drawn.
        if (moved * device < 1.0) {
            return;
        }
    }
    line->set_points(points);
}

void HeroPowerFigure::step_line_colour(PolylineElement* line, QColor colour) {
    constexpr double LEVELS = 128.0;
    // Rounding to steps of 1/128 before comparing lets a slow fade touch the line only when it
    // crosses a step: 0.500 and 0.503 both give 64/128, while 0.505 gives 65/128.
    colour.setRgbF(float(std::round(colour.redF() * LEVELS) / LEVELS),
                   float(std::round(colour.greenF() * LEVELS) / LEVELS),
                   float(std::round(colour.blueF() * LEVELS) / LEVELS),
                   float(std::round(colour.alphaF() * LEVELS) / LEVELS));
    if (line->colours().size() != 1 || line->colours().front() != colour) {
        line->set_colours({colour});
    }
}

// ---- aim

Tween* HeroPowerFigure::animate_aim(double goal, double seconds) {
    // The old animation is stopped first so that two tweens never write the aim weight at once.
    stop_aim_animation();
    Tween* tween = Tween::create(this, "aim");
    tween->set_parallel();
    tween->value(this, &HeroPowerFigure::aim_weight, &HeroPowerFigure::set_aim_weight, goal, seconds)
        .ease(Easing::SineOut);
    // Tracks added here run alongside the weight, because the tween was made parallel above, and
    // are stopped together with it.
    extend_aim_tween(*tween, goal, seconds);
    _aim_tween = tween;
    return tween;
}

void HeroPowerFigure::stop_aim_animation() {
    if (_aim_tween) {
        _aim_tween->kill();
    }
    _aim_tween = nullptr;
}

void HeroPowerFigure::begin_manual_aim() {
    if (_busy) {
        return;
    }
    _manual_aim = true;
    _held_aim = false;
    move_aim(AimMove::ManualRise);
}

void HeroPowerFigure::cancel_manual_aim() {
    // A held aim is left alone here; it ends by its own timeout or when another aim or an action
    // replaces it.
    if (!_manual_aim || _busy) {
        return;
    }
    _manual_aim = false;
    move_aim(AimMove::Relax);
}

void HeroPowerFigure::hold_aim_at(const QPointF& target_global_pos, double timeout) {
    if (_busy) {
        return;
    }
    _manual_aim = false;
    _held_aim = true;
    _held_target = target_global_pos;
    _held_left = timeout;
    // Once the weight is at 0.5 or more, a repeated call changes just the target and the time left
    // and does not restart the rise.
    if (_aim < 0.5) {
        move_aim(AimMove::HeldRise);
    }
}

void HeroPowerFigure::move_aim(AimMove move) {
    switch (move) {
    case AimMove::ManualRise:
        animate_aim(1.0, _values.manual_rise);
        break;
    case AimMove::HeldRise:
        animate_aim(1.0, _values.held_rise);
        break;
    case AimMove::Relax:
        animate_aim(0.0, _values.relax);
        break;
    }
}

// ---- actions

Task<bool> HeroPowerFigure::enter_action() {
    if (!is_in_scene()) {
        co_return false;
    }
    // Callers queue here while another action runs. The figure may leave the screen during any
    // wait, so that is checked after each one; a false result means no lock was taken.
    while (_busy) {
        co_await wait_next_frame();
        if (!is_in_scene()) {
            co_return false;
        }
    }
    // There is no wait between the loop's end and this line, so two queued callers cannot both get
    // through.
    _busy = true;
    _manual_aim = false;
    _held_aim = false;
    stop_aim_animation();
    push_lock();
    co_return true;
}

void HeroPowerFigure::end_action(const std::function<void()>& notify) {
    // Busy is cleared before the callback, so the callback may start an aim or another action. The
    // lock is released after it, so the callback still runs under the lock.
    _busy = false;
    if (notify) {
        notify();
    }
    pop_lock();
}

Task<bool> HeroPowerFigure::pause_until(double start, double at) {
    // The wait is measured from the action's start, so delays do not add up: with start 10.0, at
    // 0.5 and the time now 10.2, it waits 0.3. A moment already past gives 0. Callers must stop on
    // a false result, as the figure has left the screen.
    const double left = start + at - FrameClock::instance().time();
    co_await wait_seconds(std::max(left, 0.0));
    co_return is_in_scene();
}

void HeroPowerFigure::abandon_action() {
    pop_lock();
}

void HeroPowerFigure::push_lock() {
    // With no clock, or one that holds no locks, the cast gives null and the action runs without a
    // lock.
    if (auto* holder = dynamic_cast<AnimationLockHolder*>(_chess_clock.data())) {
        holder->push_animation_lock();
        _lock_held = true;
        // The generation is kept so that pop_lock can say which one its lock belongs to.
        _lock_generation = holder->animation_lock_generation();
    }
}

void HeroPowerFigure::pop_lock() {
    if (!_lock_held) {
        return;
    }
    // Cleared before the release, so a second call does nothing and one push is never popped
    // twice.
    _lock_held = false;
    if (auto* holder = dynamic_cast<AnimationLockHolder*>(_chess_clock.data())) {
        holder->pop_animation_lock_of(_lock_generation);
    }
}

// ---- effects

SpriteElement* HeroPowerFigure::spawn_effect(const QString& name, const QImage& picture,
                                             const QPointF& global, int z, bool additive) {
    auto* sprite = new SpriteElement();
    sprite->set_picture(picture, true);
    sprite->set_centered(true);
    sprite->set_smooth(true);
    // Being top level, the sprite takes its position as a global point and does not turn with the
    // figure, yet it remains a child and is freed with it.
    sprite->set_top_level(true);
    sprite->set_z_index(z);
    sprite->set_z_relative(true);
    sprite->set_additive(additive);
    sprite->set_position(global);
    // This mark is what effect_sprites looks for.
    sprite->setProperty("figure_effect", true);
    add_child(sprite, name);
    return sprite;
}

void HeroPowerFigure::free_after(SpriteElement* effect, Tween& tween) {
    // Chained behind the tween's other steps, so the sprite is freed once they have finished.
    tween.chain().callback(effect, [effect] { effect->queue_free(); });
}

void HeroPowerFigure::fade_and_free(SpriteElement* effect, double seconds) {
    // An effect already waiting to be freed gets no second fade.
    if (!effect || effect->is_queued_for_deletion()) {
        return;
    }
    Tween* fade = Tween::create(effect, "fade");
    fade->property(effect, "opacity", 0.0, seconds);
    free_after(effect, *fade);
}

QList<SpriteElement*> HeroPowerFigure::effect_sprites() const {
    QList<SpriteElement*> list;
    for (Element* child : children()) {
        if (child->property("figure_effect").toBool() && !child->is_queued_for_deletion()) {
            // The cast relies on the mark, so it must be put on SpriteElement children alone, as
            // spawn_effect does.
            list << static_cast<SpriteElement*>(child);
        }
    }
    return list;
}
