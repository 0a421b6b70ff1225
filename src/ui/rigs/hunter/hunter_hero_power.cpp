/*
 * Poses an archer from a handful of weights (pull, nock, quiver, follow, recoil) and plays its
 * shot. Tweens started by the aim moves and by the shot change these weights over time, and pose()
 * turns them into positions, angles and tints. Within a pose the bow comes first, because the
 * arms, string and arrow are then computed from its fresh transforms. The shot is a coroutine that
 * finishes the draw, poses once at full draw to read the launch transform, releases, and poses
 * again. The flying arrow is a separate sprite that frees itself, while the coroutine waits out
 * its flight and reports the hit.
 */
#include "ui/rigs/hunter/hunter_hero_power.h"

#include "platform/scene/picture_drawing.h"
#include "platform/scene/polyline_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/clock_waits.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/rigs/frame/figure_motion.h"

#include <QVector4D>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;
// 11 oscillations per second, about 69 rad/s. The damping below 1 lets the bow overshoot and
// quiver after a release, and such a stiff spring needs the short step below to stay stable on
// long frames.
constexpr double SPRING_OMEGA = 2.0 * PI * 11.0;
constexpr double SPRING_DAMPING = 0.32;
constexpr double SPRING_STEP = 0.008;

HeroPowerFigure::FrameValues hunter_frame_values() {
    HeroPowerFigure::FrameValues v;
    v.pivot = QStringLiteral("ArcherPivot");
    v.diameter = HunterHeroPower::MEDALLION_DIAMETER;
    v.idle_rate = 3.0;
    v.aim_rate = 18.0;
    v.formula = HeroPowerFigure::AimFormula::ByDirection;
    for (const double angle : HunterHeroPower::HEAD_LOOK_ANGLES) {
        v.look_angles << angle;
    }
    v.first_glance_min = v.glance_min = 1.6;
    v.first_glance_max = v.glance_max = 3.2;
    return v;
}

// A zero vector stays zero instead of being divided by its length; fly_arrow() relies on that to
// notice a target lying on the arrow's tail.
QPointF unit(const QPointF& d) {
    const double length = std::hypot(d.x(), d.y());
    return length > 0 ? d / length : QPointF(0, 0);
}

} // namespace

HunterHeroPower::HunterHeroPower(Element* parent) : HeroPowerFigure(hunter_frame_values(), parent) {}

void HunterHeroPower::create_sounds() {
    sounds().create(this, {{"draw_2.wav", -10.0}, {"swing_2.wav", -5.0}, {"shot_hit_1.wav", -6.0}});
}

// The paths must match the names given in the template's build(). The pointers are used behind
// null checks while posing, so a missing part drops out of the animation. The glow picture is
// loaded while it is still null, so a repeated look-up does not load it again.
void HunterHeroPower::look_up_parts() {
    _base = find_as<SpriteElement>(QStringLiteral("BaseMedallion"));
    _base_glow = find_as<SpriteElement>(QStringLiteral("BaseGlow"));
    _left_arm = find(QStringLiteral("ArcherPivot/LeftArmPivot"));
    _bow_pivot = find(QStringLiteral("ArcherPivot/LeftArmPivot/BowPivot"));
    _bow = find(QStringLiteral("ArcherPivot/LeftArmPivot/BowPivot/BowSprite"));
    _tip_left = find(QStringLiteral("ArcherPivot/LeftArmPivot/BowPivot/BowTipLeft"));
    _tip_right = find(QStringLiteral("ArcherPivot/LeftArmPivot/BowPivot/BowTipRight"));
    _flash = find_as<SpriteElement>(QStringLiteral("ArcherPivot/LeftArmPivot/BowPivot/ReleaseFlash"));
    _string = find_as<PolylineElement>(QStringLiteral("ArcherPivot/BowstringLine"));
    _arrow = find_as<SpriteElement>(QStringLiteral("ArcherPivot/NockedArrowSprite"));
    _right_arm = find(QStringLiteral("ArcherPivot/RightArmPivot"));
    _grip_marker = find(QStringLiteral("ArcherPivot/RightArmPivot/HandGripMarker"));
    _torso = find(QStringLiteral("ArcherPivot/TorsoSprite"));
    _head = find(QStringLiteral("ArcherPivot/HeadPivot"));
    if (_glow_picture.isNull()) {
        _glow_picture = PictureDrawing::load(QString::fromLatin1(PROJECTILE_GLOW));
    }
}

void HunterHeroPower::apply_initial_state() {
    look_up_parts();
}

// ---- posing

void HunterHeroPower::pose(double dt) {
    const double t = clock();
    const double breath = std::sin(2.2 * t);
    if (_torso) {
        _torso->set_scale(QPointF(1 + 0.02 * breath, 1 - 0.014 * breath));
    }
    // While a shot is running the pivot's rotation belongs to the "shot" tween, so it is not
    // stepped here. Otherwise two slow sines of unequal rate sway the archer, and a fast tremble
    // grows with the pull, up to 0.008 at full draw.
    if (!is_busy()) {
        const double rest = 0.035 * std::sin(0.7 * t) + 0.01 * std::sin(1.9 * t + 1.3);
        step_pivot(dt, rest, 0.008 * _string_pull * std::sin(18 * t));
    }
    step_glance(dt, 0.0, _nock_w > 0.5);
    if (_head) {
        _head->set_rotation(FigureMotion::smooth_angle(_head->rotation(), head_goal(), 5.5, dt));
    }
    pose_bow(dt, breath);
    pose_arms_and_string(dt, breath);
    pose_glows(dt);
}

// The bow pivot turns back by the arm's angle, so the bow keeps its orientation while the arm
// breathes. The breathing fades out as the string is pulled, and the recoil shifts the whole
// shoulder along y.
void HunterHeroPower::pose_bow(double dt, double breath) {
    if (_left_arm) {
        const double arm = LEFT_ARM_REST + 0.012 * breath * (1 - _string_pull);
        _left_arm->set_rotation(arm);
        _left_arm->set_position(LEFT_SHOULDER + QPointF(0, _recoil));
        if (_bow_pivot) {
            _bow_pivot->set_rotation(-arm);
        }
    }
    // The frame is cut into equal steps of at most 0.008 s: at 60 frames per second 0.0167 s gives
    // 3 steps of about 0.0056 s. The lower bound of 1 keeps dt / n defined when pose(0.0) is
    // called.
    const int n = std::max(1, int(std::ceil(dt / SPRING_STEP)));
    for (int i = 0; i < n; ++i) {
        FigureMotion::spring_step(_bow_flex, _bow_flex_vel, _string_pull, SPRING_OMEGA, SPRING_DAMPING,
                                  dt / n);
    }
    // At full flex the bow gets narrower and deeper: x goes from 0.84 to 0.773 and y from 0.84 to
    // 0.958. The spring may carry the flex past 0 or 1 for a moment.
    const QPointF flex(BOW_SCALE * (1 + (0.92 - 1) * _bow_flex), BOW_SCALE * (1 + (1.14 - 1) * _bow_flex));
    if (_bow) {
        _bow->set_scale(flex);
    }
    // The tip markers are siblings of the bow sprite and do not inherit its scale, so they are
    // moved by the same factors. Otherwise the string would come off the bow's ends as it bends.
    if (_tip_left) {
        _tip_left->set_position(BOW_TIP_LEFT.x() * flex.x(), BOW_TIP_LEFT.y() * flex.y());
    }
    if (_tip_right) {
        _tip_right->set_position(BOW_TIP_RIGHT.x() * flex.x(), BOW_TIP_RIGHT.y() * flex.y());
    }
}

// The fingers lie at distance r and angle phi from the shoulder, so their x offset after a turn is
// r * cos(rotation - phi). Solving that for the wanted x gives the rotation, on the branch that
// keeps the fingers at or above the shoulder; the rest of the y distance is made up by sliding the
// shoulder. For hand (52, -150) the offset is 0, the rotation about 0.043 and the shoulder y about
// 35.2. A hand out of range is clamped, and the fingers then miss it.
std::pair<QPointF, double> HunterHeroPower::solve_right_arm(const QPointF& hand) {
    const double a = R_HAND_LOCAL.x();
    const double b = -R_HAND_LOCAL.y();
    const double r = std::hypot(a, b);
    const double phi = std::atan2(b, a);
    const double c = std::clamp((hand.x() - R_SHOULDER_X) / r, -1.0, 1.0);
    const double rotation = phi - std::acos(c);
    const double cs = std::cos(rotation);
    const double sn = std::sin(rotation);
    const QPointF reach(R_HAND_LOCAL.x() * cs - R_HAND_LOCAL.y() * sn,
                        R_HAND_LOCAL.x() * sn + R_HAND_LOCAL.y() * cs);
    const double y = std::clamp(hand.y() - reach.y(), R_SHOULDER_Y_MIN, R_SHOULDER_Y_MAX);
    return {QPointF(R_SHOULDER_X, y), rotation};
}

// Maps the fingers through the arm's current transform, so the result is where the hand really is
// after clamping and quiver blending, not where it was meant to go. Without a right arm it is the
// origin.
QPointF HunterHeroPower::hand_position() const {
    if (!_right_arm) {
        return QPointF();
    }
    const QPointF fingers = _grip_marker ? _grip_marker->position() : R_HAND_LOCAL;
    return _right_arm->local_transform().map(fingers);
}

QPointF HunterHeroPower::bow_global_position() const {
    return _bow_pivot ? _bow_pivot->global_position() : global_position();
}

void HunterHeroPower::pose_arms_and_string(double dt, double breath) {
    if (!_left_arm || !_bow_pivot) {
        return;
    }
    const QTransform arm = _left_arm->local_transform();
    // QTransform products apply the left factor first: a point goes from the bow's coordinates to
    // the arm's and then to the archer's. All points below are in the archer's coordinates.
    const QTransform bow = _bow_pivot->local_transform() * arm;
    const QPointF left = bow.map(_tip_left ? _tip_left->position() : QPointF());
    const QPointF right = bow.map(_tip_right ? _tip_right->position() : QPointF());
    const QPointF grip = arm.map(_bow_pivot->position());
    const QPointF m = (left + right) / 2;
    // Points from the middle of the resting string to the grip, the way the arrow will leave. The
    // hand draws against it, 62 units at full pull.
    const QPointF f = unit(grip - m);

    const QPointF idle = m + QPointF(36, 14 + 2.5 * breath);
    const QPointF drawn = m - f * DRAW_LENGTH * _string_pull;
    const QPointF follow = m + QPointF(46, 66);
    // The nock weight moves the hand from its idle place to the string, and the follow weight then
    // overrides both: at _follow 1 the hand is at the follow-through point whatever the other
    // weights are.
    const QPointF goal = FigureMotion::lerp(FigureMotion::lerp(idle, drawn, _nock_w), follow, _follow);
    auto [shoulder, rotation] = solve_right_arm(goal);
    double sy = 1.0;
    // The quiver pose is given as a shoulder, an angle and a shortening rather than a hand
    // position, so it is blended over the solved arm. At full weight the arm is 0.62 of its
    // length.
    if (_quiver_w > 0) {
        shoulder = FigureMotion::lerp(shoulder, QUIVER_SHOULDER, _quiver_w);
        rotation = rotation + (QUIVER_ROT - rotation) * _quiver_w;
        sy = 1 + (QUIVER_SY - 1) * _quiver_w;
    }
    if (_right_arm) {
        _right_arm->set_position(shoulder);
        _right_arm->set_rotation(rotation);
        _right_arm->set_scale(QPointF(1, sy));
    }

    // Read back after the arm is placed, so that the string meets the actual fingers. Between a
    // pull of 0.01 and 0.1 the string's middle glides from its straight line to the hand, which
    // avoids a jump.
    const QPointF h = hand_position();
    QPointF s = m;
    if (_string_pull > 0.01) {
        s = FigureMotion::lerp(m, h, FigureMotion::smoothstep(0.01, 0.1, _string_pull));
    }
    // The string swings along the shooting direction with a decaying amplitude. From 10 at the
    // release it falls below 0.02 after about 0.96 s and is then cut to zero.
    s += f * std::sin(55 * clock()) * _string_vibration;
    _string_vibration *= std::exp(-6.5 * dt);
    if (_string_vibration < 0.02) {
        _string_vibration = 0.0;
    }
    if (_string) {
        _string->set_points(QPolygonF{left, s, right});
    }
    if (_arrow && _arrow->is_visible()) {
        // The arrow's tail stays in the hand up to a nock weight of 0.7 and reaches the string at
        // 1; at 0.85 it is halfway.
        const QPointF tail = FigureMotion::lerp(h, s, std::clamp((_nock_w - 0.7) / 0.3, 0.0, 1.0));
        _arrow->set_position(tail);
        const QPointF to_grip = grip - tail;
        // Close to the grip the direction would jump about, so the arrow keeps its last angle
        // there. The quarter turn is needed because the arrow points along negative y at rotation
        // 0.
        if (std::hypot(to_grip.x(), to_grip.y()) > 4) {
            _arrow->set_rotation(FigureMotion::direction(to_grip) + PI / 2);
        }
        const double g = 1 + 0.55 * _arrow_glow;
        // The current opacity is passed through as alpha, so that tinting does not undo the fade
        // that relax() runs.
        _arrow->set_modulate(0.95 * g, g, 0.95 * g, _arrow->opacity());
    }
}

void HunterHeroPower::pose_glows(double dt) {
    // The medallion greys when the power is spent, but not during a shot or a held aim. The same
    // tint goes to archer and base, which are separate branches of the figure.
    const double goal = is_used() && !is_busy() && !is_held_aim() ? 1.0 : 0.0;
    _used_w = FigureMotion::step_toward(_used_w, goal, 3 * dt);
    const double grey = _used_w;
    const QVector4D tint(float(1 + (0.62 - 1) * grey), float(1 + (0.62 - 1) * grey),
                         float(1 + (0.68 - 1) * grey), 1.0f);
    if (pivot()) {
        pivot()->set_modulate(tint);
    }
    if (_base) {
        _base->set_modulate(tint);
    }
    // The pulse runs from 1 to 0 in about 0.77 s. The ready glow breathes between 0.01 and 0.15,
    // so together with a fresh pulse at 0.85 it peaks at 1.
    _recharge_pulse = std::max(0.0, _recharge_pulse - 1.3 * dt);
    const double ready = is_usable() && !is_used() ? 0.08 + 0.07 * std::sin(3.4 * clock()) : 0.0;
    if (_base_glow) {
        _base_glow->set_opacity(std::clamp(ready + 0.85 * _recharge_pulse, 0.0, 1.0));
    }
    if (_flash && _flash->is_visible()) {
        // fire_arrow_at() sets _flash_t to 0 and shows the flash; from there it grows and fades
        // for 0.2 s and hides itself.
        _flash_t += dt / 0.2;
        if (_flash_t >= 1.0) {
            _flash->hide();
        } else {
            _flash->set_scale(0.35 + (1.5 - 0.35) * _flash_t);
            _flash->set_opacity(1 - _flash_t);
        }
    }
}

void HunterHeroPower::pulse_recharge() {
    _recharge_pulse = 1.0;
}

// ---- the draw

void HunterHeroPower::move_aim(AimMove move) {
    switch (move) {
    case AimMove::ManualRise:
        start_draw(1.0);
        break;
    // A held aim leaves a string that is half drawn or being drawn alone, so repeated calls do not
    // restart the reach into the quiver. A manual aim does start afresh.
    case AimMove::HeldRise:
        if (_string_pull < 0.5 && !is_drawing()) {
            start_draw(0.7);
        }
        break;
    case AimMove::Relax:
        relax();
        break;
    }
}

// Both tweens write the same weights, so one must be stopped before the other begins. The pointers
// can be null already, when a tween has been destroyed.
void HunterHeroPower::stop_draw_and_relax() {
    for (QPointer<Tween>* running : {&_draw_tween, &_relax_tween}) {
        if (*running) {
            (*running)->kill();
        }
        *running = nullptr;
    }
}

// k scales the durations: a full draw takes (0.12 + 0.11 + 0.16) * k, so 0.39 s at 1 and 0.273 s
// at 0.7. Steps joined by parallel() run with the one before them.
void HunterHeroPower::start_draw(double k) {
    stop_draw_and_relax();
    Tween* draw = Tween::create(this);
    // With an arrow already on the string the trip to the quiver is skipped and the pull goes on
    // from its present value.
    if (_arrow && _arrow->is_visible() && _nock_w > 0.95) {
        track(*draw, this, &HunterHeroPower::_string_pull, 1.0, 0.16 * k).ease(Easing::QuadOut);
        track(draw->parallel(), this, &HunterHeroPower::_arrow_glow, 1.0, 0.16 * k);
        _draw_tween = draw;
        return;
    }
    // A relax that was cut short may have left the arrow half faded, so its opacity is restored
    // while it is hidden.
    if (_arrow) {
        _arrow->hide();
        _arrow->set_opacity(1.0);
    }
    _string_pull = 0.0;
    _arrow_glow = 0.0;
    sounds().play(QStringLiteral("draw_2.wav"), 1.15);
    // Into the quiver.
    track(*draw, this, &HunterHeroPower::_quiver_w, 1.0, 0.12 * k).ease(Easing::SineOut);
    track(draw->parallel(), this, &HunterHeroPower::_nock_w, 0.0, 0.12 * k);
    track(draw->parallel(), this, &HunterHeroPower::_follow, 0.0, 0.12 * k);
    // Runs between the two movements, when the hand is in the quiver, so the arrow appears there
    // and not in mid-air.
    draw->callback(this, [this] {
        if (_arrow) {
            _arrow->show();
        }
    });
    // The arrow forward, its nock onto the string.
    track(*draw, this, &HunterHeroPower::_quiver_w, 0.0, 0.11 * k).ease(Easing::CubicInOut);
    track(draw->parallel(), this, &HunterHeroPower::_nock_w, 1.0, 0.11 * k).ease(Easing::CubicInOut);
    // The draw.
    track(*draw, this, &HunterHeroPower::_string_pull, 1.0, 0.16 * k).ease(Easing::QuadOut);
    track(draw->parallel(), this, &HunterHeroPower::_arrow_glow, 1.0, 0.16 * k);
    _draw_tween = draw;
}

// The string goes slack first, in 0.16 s, and the hand leaves it afterwards, in 0.24 s, while the
// arrow fades. The final callback hides the arrow before restoring its opacity, so it does not
// flash up again.
void HunterHeroPower::relax() {
    stop_draw_and_relax();
    Tween* tween = Tween::create(this);
    tween->set_easing(Easing::SineInOut);
    track(*tween, this, &HunterHeroPower::_string_pull, 0.0, 0.16);
    track(tween->parallel(), this, &HunterHeroPower::_arrow_glow, 0.0, 0.16);
    track(tween->parallel(), this, &HunterHeroPower::_quiver_w, 0.0, 0.16);
    track(*tween, this, &HunterHeroPower::_nock_w, 0.0, 0.24);
    if (_arrow) {
        tween->parallel().property(_arrow, "opacity", 0.0, 0.1);
    }
    tween->callback(this, [this] {
        if (_arrow) {
            _arrow->hide();
            _arrow->set_opacity(1.0);
        }
    });
    _relax_tween = tween;
}

// ---- the shot

Task<> HunterHeroPower::fire_arrow_at(QPointF target, OnceCallback on_hit) {
    // No shot is played here, yet the hit is still reported, so the caller's effect does not
    // depend on the animation.
    if (is_busy() || !is_in_scene()) {
        on_hit();
        co_return;
    }
    co_await enter_action(); // free and on the screen: begins at once
    const double start = FrameClock::instance().time();
    // Taken before start_draw() changes the pull. An undrawn bow gets a quick draw, and the lock
    // of 0.234 s repeats that draw's total length, so these numbers must change together with
    // start_draw().
    const bool drawn = _arrow && _arrow->is_visible() && _string_pull > 0.9;
    double lock = 0.12;
    if (!drawn) {
        start_draw(0.6);
        lock = (0.12 + 0.11 + 0.16) * 0.6;
    }
    if (pivot()) {
        const double r0 = pivot()->rotation();
        Tween* turn = Tween::create(this, "shot");
        // Adding the wrapped difference to the current angle turns the archer the short way round
        // instead of through nearly a full circle.
        turn->property(pivot(), "rotation", r0 + FigureMotion::wrap_angle(aim_angle(target) - r0), lock)
            .ease(Easing::CubicOut);
    }
    if (!co_await pause_until(start, lock + 0.05)) {
        abandon_action(); // before the release: no arrow, no hit
        co_return;
    }

    // Full draw at once, then the release.
    if (_draw_tween) {
        _draw_tween->kill();
    }
    _quiver_w = 0.0;
    _nock_w = 1.0;
    _string_pull = 1.0;
    _arrow_glow = 1.0;
    if (_arrow) {
        _arrow->show();
    }
    // Applies the full draw without letting time pass, so that the launch transform read next is
    // the arrow's place on the drawn string and not that of the previous frame.
    pose(0.0);
    const QTransform launch = _arrow ? _arrow->global_transform() : global_transform();
    _string_pull = 0.0;
    _string_vibration = 10.0;
    _arrow_glow = 0.0;
    if (_arrow) {
        _arrow->hide();
    }
    _flash_t = 0.0;
    if (_flash) {
        _flash->show();
    }
    sounds().play(QStringLiteral("swing_2.wav"), random().randf_range(1.25, 1.4));
    Tween* recoil = Tween::create(this, "recoil");
    recoil->set_easing(Easing::QuadOut);
    track(*recoil, this, &HunterHeroPower::_recoil, 10.0, 0.04);
    track(recoil->parallel(), this, &HunterHeroPower::_follow, 1.0, 0.1);
    track(*recoil, this, &HunterHeroPower::_recoil, 0.0, 0.22).ease(Easing::SineOut);
    // Puts the slack string, the hidden arrow and the flash's first size on the figure before
    // listeners hear of the release.
    pose(0.0);
    emit arrow_released();

    const double flight = fly_arrow(launch, target);
    co_await wait_seconds(flight);
    sounds().play(QStringLiteral("shot_hit_1.wav"), random().randf_range(0.95, 1.1));
    on_hit();
    emit arrow_hit(target);
    // Checked after the hit has been reported: leaving the screen during the flight cancels the
    // way back to rest, not the hit.
    if (!is_in_scene()) {
        abandon_action();
        co_return;
    }

    // Back to rest.
    if (pivot()) {
        const double r = pivot()->rotation();
        Tween* back = Tween::create(this, "shot");
        back->set_parallel().set_easing(Easing::SineInOut);
        back->property(pivot(), "rotation", r + FigureMotion::wrap_angle(default_rotation() - r), 0.26);
        track(*back, this, &HunterHeroPower::_follow, 0.0, 0.26);
        track(*back, this, &HunterHeroPower::_nock_w, 0.0, 0.26);
    }
    // Slightly longer than the 0.26 s tweens, so they are done before the action ends and pose()
    // steers the pivot again.
    co_await wait_seconds(0.27);
    end_action();
}

// The arrow is a child of the figure but top level with its own z order, so the archer's turning
// does not carry it along. It takes over the nocked arrow's picture and offset, which makes the
// swap invisible.
double HunterHeroPower::fly_arrow(const QTransform& launch, const QPointF& target) {
    auto* arrow = new SpriteElement();
    if (_arrow) {
        arrow->set_picture(_arrow->picture(), true);
        arrow->set_offset(_arrow->offset());
    }
    arrow->set_centered(false);
    arrow->set_top_level(true);
    arrow->set_z_index(120);
    arrow->set_z_relative(false);
    arrow->setProperty("figure_effect", true);
    add_child(arrow, QStringLiteral("ArrowProjectile"));
    auto* glow = new SpriteElement();
    glow->set_picture(_glow_picture, true);
    glow->set_centered(true);
    glow->set_additive(true);
    glow->set_z_index(-1);
    glow->set_scale(0.5);
    glow->set_position(0, -92.5);
    glow->set_opacity(0.0);
    arrow->add_child(glow, QStringLiteral("ArrowGlow"));
    arrow->set_global_transform(launch);

    const QPointF p0 = launch.map(QPointF(0, 0));
    const QPointF tip = launch.map(QPointF(0, -ARROW_LENGTH));
    // Measured after the transform, so it includes the scales of the rig: 252 * 0.85 * 0.66 is
    // about 141, times any scale of the figure itself.
    const double length = std::hypot(tip.x() - p0.x(), tip.y() - p0.y());
    QPointF d = unit(target - p0);
    // With the target exactly on the tail there is no direction to it, so the arrow flies the way
    // it points, or straight up if its transform has collapsed to a point.
    if (d.isNull()) {
        d = unit(tip - p0);
        if (d.isNull()) {
            d = QPointF(0, -1);
        }
    }
    // The sprite's position is its tail, so the tail stops one arrow length short and the tip
    // lands on the target. At 2400 units per second 360 units take 0.15 s; below 240 and above 528
    // units the limits apply.
    const QPointF end = target - d * length;
    const double flight = std::clamp(std::hypot(end.x() - p0.x(), end.y() - p0.y()) / ARROW_SPEED, 0.1, 0.22);
    arrow->set_rotation(FigureMotion::direction(d) + PI / 2);

    Tween* fly = Tween::create(arrow);
    fly->property(arrow, "position", end, flight).ease(Easing::QuadIn);
    fly->parallel().property(glow, "opacity", 1.0, flight / 2);
    // Stuck in the target, then fading.
    fly->property(glow, "opacity", 0.0, 0.08);
    fly->parallel().property(arrow, "position", end + d * 6, 0.05);
    fly->interval(0.1);
    fly->property(arrow, "opacity", 0.0, 0.16);
    // The sprite outlives the returned flight time by about 0.34 s and then frees itself, glow
    // included, so the caller has nothing to clean up.
    fly->callback(arrow, [arrow] { arrow->queue_free(); });
    return flight;
}
