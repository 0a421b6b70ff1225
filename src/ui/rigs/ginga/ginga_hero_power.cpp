/*
 * Poses the medallion each frame from the clock and a handful of weights, and plays the cast as a
 * coroutine that animates those same weights. pose() rewrites the rig, arms, shadow and glow on
 * each call, so the cast moves them through _crouch, _land, _air, _shadow_k, _flash and the cast
 * glow pair; the flip layer, which pose() leaves alone, is tweened directly. Each cast stage waits
 * for a time counted from one common start, then stops the earlier tweens and sets the next ones
 * going. Whether the cast is refused, given up or completed, the swap callback is run.
 */
#include "ui/rigs/ginga/ginga_hero_power.h"

#include "platform/scene/picture_drawing.h"
#include "platform/scene/polyline_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/rigs/frame/figure_motion.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;

// A free function, because the base constructor takes these values before this class's own members
// exist. The pivot path has to match the group name the template builds.
HeroPowerFigure::FrameValues ginga_frame_values() {
    HeroPowerFigure::FrameValues v;
    v.pivot = QStringLiteral("CapoeiraPivot");
    v.diameter = GingaHeroPower::MEDALLION_DIAMETER;
    v.manual_rise = 0.18;
    v.held_rise = 0.12;
    v.relax = 0.25;
    v.busy_rate = 18.0;
    v.aim_rate = 15.0;
    v.idle_rate = 4.0;
    v.used_rate = 5.0;
    v.formula = HeroPowerFigure::AimFormula::ByDirection;
    for (const double angle : GingaHeroPower::HEAD_LOOK_ANGLES) {
        v.look_angles << angle;
    }
    v.first_glance_min = v.glance_min = 1.8;
    v.first_glance_max = v.glance_max = 3.4;
    return v;
}

} // namespace

GingaHeroPower::GingaHeroPower(Element* parent) : HeroPowerFigure(ginga_frame_values(), parent) {}

void GingaHeroPower::create_sounds() {
    // These names are the ones the cast and send_wave() pass to play(), so a renamed file has to
    // change in both places.
    sounds().create(this, {{"hero_power.wav", -10.0},
                           {"swing_1.wav", -8.0, 2},
                           {"buff.wav", -8.0, 2},
                           {"place_2.wav", -10.0, 2}});
}

// The paths follow the tree and names built by the template. A part that is not found stays null,
// and its users test for that before touching it. The parts are looked up again on every entering,
// while the effect pictures are kept once the glow picture is loaded.
void GingaHeroPower::look_up_parts() {
    _glow = find_as<SpriteElement>(QStringLiteral("GlowAuraSprite"));
    _shadow = find_as<SpriteElement>(QStringLiteral("CapoeiraShadow"));
    _rig = find(QStringLiteral("CapoeiraPivot/GingaRig"));
    _left_arm = find(QStringLiteral("CapoeiraPivot/GingaRig/LeftArmPivot"));
    _right_arm = find(QStringLiteral("CapoeiraPivot/GingaRig/RightArmPivot"));
    _torso = find(QStringLiteral("CapoeiraPivot/GingaRig/TorsoSprite"));
    _head = find(QStringLiteral("CapoeiraPivot/GingaRig/HeadPivot"));
    _flip = find(QStringLiteral("CapoeiraPivot/BackflipLayer"));
    _trail = find(QStringLiteral("CapoeiraPivot/BackflipLayer/FlipTrailSprite"));
    _arch = find(QStringLiteral("CapoeiraPivot/BackflipLayer/BackflipArchSprite"));
    _tuck = find(QStringLiteral("CapoeiraPivot/BackflipLayer/BackflipTuckSprite"));
    if (_glow_picture.isNull()) {
        _glow_picture = PictureDrawing::load(QString::fromLatin1(GLOW_TEX));
        _ring_picture = PictureDrawing::load(QString::fromLatin1(RING_TEX));
    }
}

void GingaHeroPower::apply_initial_state() {
    look_up_parts();
    if (_flip) {
        _flip->hide();
    }
}

// Positions and scales are computed outright rather than added to, so the step of 0 on entering
// already places the parts. A tween put directly on the rig's scale or an arm would be overwritten
// here on the next frame; animate a weight instead.
void GingaHeroPower::pose(double dt) {
    const double t = clock();
    // One breath takes 2π / 1.7, about 3.7 s; head, rig and arms share this wave so they move
    // together.
    const double b = std::sin(1.7 * t);
    const double aim = aim_weight();
    step_glance(dt, 0.0);
    if (_head) {
        _head->set_rotation(FigureMotion::smooth_angle(_head->rotation(), head_goal(), 4.5, dt));
        _head->set_position(NECK + QPointF(0, -1.5 * b));
    }
    if (_rig) {
        const QPointF breath(1 + 0.016 * b, 1 - 0.01 * b);
        // The crouch replaces the breath instead of adding to it: at _crouch 1 the scale is
        // exactly 1.12 by 0.86. The landing squash is multiplied on top and has no effect at its
        // rest value of (1, 1).
        const QPointF squash = FigureMotion::lerp(breath, QPointF(1.12, 0.86), _crouch);
        _rig->set_position(0, 0);
        _rig->set_scale(QPointF(squash.x() * _land.x(), squash.y() * _land.y()));
    }
    if (_torso) {
        _torso->set_rotation(0);
    }
    if (_left_arm) {
        _left_arm->set_position(SHOULDER_L + QPointF(0, -2 * b));
        _left_arm->set_rotation(-0.035 * b + 0.12 * aim - 0.35 * _crouch);
    }
    if (_right_arm) {
        _right_arm->set_position(SHOULDER_R + QPointF(0, -2 * b));
        _right_arm->set_rotation(0.035 * b - 0.12 * aim + 0.35 * _crouch);
    }
    // Runs before the shadow is placed, which reads the rotation this call has just updated.
    step_pivot(dt);
    if (_shadow && pivot()) {
        const double r = pivot()->rotation();
        // The shadow is a sibling of the pivot and does not turn with it, so the pivot's own
        // downward direction is worked out here. With _air 1, a rotation of 0 puts the shadow at
        // (0, 16) and a quarter turn at (-10, 6).
        const QPointF back(-std::sin(r), std::cos(r));
        _shadow->set_scale(SHADOW_SCALE * _shadow_k);
        _shadow->set_position(QPointF(0, 6) + back * 10 * _air);
        _shadow->set_opacity(1 - 0.35 * _air);
    }
    // The ready glow pulses between 0.18 and 0.32, and drops to a goal of 0 while busy, so that
    // only aiming or the cast can light the aura then.
    const double ready = is_usable() && !is_used() && !is_busy() ? 0.25 + 0.07 * std::sin(2.4 * t) : 0.0;
    _glow_alpha = FigureMotion::smooth(_glow_alpha, std::max(ready, 0.85 * aim), 8.0, dt);
    if (_glow) {
        // The cast's alpha skips the smoothing above: it is compared with the smoothed value, and
        // the larger wins, so the flare keeps the timing of its tween.
        _glow->set_opacity(std::clamp(std::max(_glow_alpha, _cast_glow_a), 0.0, 1.0));
        _glow->set_rotation(std::fmod(_glow->rotation() + dt * (0.6 + 1.8 * aim + 3.0 * _flash), 2 * PI));
        _glow->set_scale(GLOW_SCALE * std::max(1 + 0.15 * aim, _cast_glow_s));
    }
    // Has to come before the tint, which uses the weight updated here.
    step_used(dt);
    if (pivot()) {
        QVector4D tint(1, 1, 1, 1);
        // Each mix works on the result of the one before, so the order matters: a full flash hides
        // the aim tint, and the used dimming is laid over both. It goes at most 0.6 of the way,
        // taking red from 1 to 0.88.
        tint = FigureMotion::mix(tint, QVector4D(1.18f, 1.12f, 1.0f, 1.0f), aim);
        tint = FigureMotion::mix(tint, QVector4D(1.45f, 1.32f, 1.05f, 1.0f), _flash);
        tint = FigureMotion::mix(tint, QVector4D(0.8f, 0.78f, 0.76f, 1.0f), 0.6 * used_weight());
        pivot()->set_modulate(tint);
    }
}

SpriteElement* GingaHeroPower::spawn_swap_ring(const QPointF& at) {
    if (!is_in_scene()) {
        return nullptr;
    }
    const double s = effect_scale();
    SpriteElement* ring = spawn_effect(QStringLiteral("StatSwapRing"), _ring_picture, at, 121, true);
    ring->set_scale(0.25 * s);
    Tween* spin = Tween::create(ring);
    spin->property(ring, "rotation", 2 * PI, 0.36);
    spin->parallel().property(ring, "scale", QPointF(1.3 * s, 1.3 * s), 0.18).ease(Easing::BackOut);
    // Growth and shrinking follow each other on separate tweens: the interval of 0.18 s lets the
    // growth end before this one writes the scale. Both end at 0.36 s, when the spin frees the
    // ring.
    Tween* shrink = Tween::create(ring);
    shrink->interval(0.18);
    shrink->property(ring, "scale", QPointF(0, 0), 0.18).ease(Easing::QuadIn);
    free_after(ring, *spin);
    return ring;
}

void GingaHeroPower::send_wave(const QPointF& from, const QPointF& to, std::function<void()> arrival) {
    const double s = effect_scale();
    SpriteElement* orb = spawn_effect(QStringLiteral("GingaWave"), _glow_picture, from, 120, true);
    orb->set_modulate(1.0, 0.85, 0.4, 1.0);
    orb->set_scale(0.28 * s);
    auto* trail = new PolylineElement();
    // The points are given in screen coordinates, like the orb's, so the line must not inherit the
    // figure's transform.
    trail->set_top_level(true);
    trail->set_z_index(119);
    trail->set_additive(true);
    trail->set_width(22 * s);
    trail->set_round_caps(true);
    trail->set_colours({QColor::fromRgbF(1.0, 0.8, 0.3, 0.0), QColor::fromRgbF(1.0, 0.85, 0.35, 0.75),
                        QColor::fromRgbF(0.35, 1.0, 0.6, 0.9)});
    trail->set_points(QPolygonF{from, from});
    add_child(trail, QStringLiteral("GingaWaveTrail"));
    sounds().play(QStringLiteral("buff.wav"), 1.15);

    // The trail belongs to the figure and not to the orb, so it can outlast the orb for its fade;
    // the guarded pointer covers it going first.
    QPointer<PolylineElement> kept = trail;
    Tween* flight = Tween::create(orb);
    flight->set_parallel();
    flight
        ->method(
            orb,
            [orb, kept, from, to](double u) {
                const QPointF p = FigureMotion::lerp(from, to, u);
                orb->set_position(p);
                if (kept) {
                    // The tail stays at 35% of the distance covered, so the line lengthens in
                    // flight: with the orb 200 pixels out, it runs from 70 to 200.
                    kept->set_points(QPolygonF{FigureMotion::lerp(from, p, 0.35), p});
                }
            },
            0.0, 1.0, 0.14)
        .ease(Easing::SineIn);
    flight->property(orb, "modulate", QVector4D(0.4f, 1.0f, 0.65f, 1.0f), 0.14);
    flight->property(orb, "rotation", 3.0, 0.14);
    // Runs after the three parallel tracks. The ring is spawned before arrival(), so it is already
    // there when the swap shows.
    flight->chain().callback(orb, [this, orb, kept, to, arrival] {
        orb->queue_free();
        if (kept) {
            Tween* fade = Tween::create(kept.data());
            fade->property(kept.data(), "opacity", 0.0, 0.15);
            fade->chain().callback(kept.data(), [kept] { kept->queue_free(); });
        }
        spawn_swap_ring(to);
        arrival();
    });
}

Task<> GingaHeroPower::cast_passo_de_ginga(QPointF target, OnceCallback on_swap) {
    const bool entered = co_await enter_action();
    if (!entered) {
        on_swap(); // given up: the swap still shows, no swap_applied
        co_return;
    }
    // Taken after the gate, so time spent waiting for another action does not shorten the stages.
    const double start = FrameClock::instance().time();
    bool here = true;
    // The landing tween runs to about 0.88 s but the action ends at 0.66 s, so a cast that follows
    // at once can find it still fading the glow and flash this one is about to raise.
    if (_landing) {
        _landing->kill();
    }
    _land = QPointF(1, 1);
    // The wave gets its own copy of the swap closure; the shared flag is what makes all copies
    // count as one. It is set before the callback runs, so a call from inside the callback returns
    // at once.
    auto swapped = std::make_shared<bool>(false);
    QPointer<GingaHeroPower> self = this;
    auto swap = [self, on_swap, swapped]() mutable {
        if (*swapped) {
            return;
        }
        *swapped = true;
        on_swap();
        // The callback may have destroyed the figure, so the signal is sent only if it still
        // exists.
        if (self) {
            emit self->swap_applied();
        }
    };
    const auto give_up = [this, &swap] {
        swap();
        abandon_action();
    };
    set_busy_goal(aim_angle(target));
    // Snaps to the target rather than turning toward it; the busy goal then keeps step_pivot()
    // from pulling the pivot away.
    if (pivot()) {
        pivot()->set_rotation(busy_goal());
    }
    sounds().play(QStringLiteral("hero_power.wav"), 1.1);

    // Crouch and glow.
    QPointer<Tween> crouch = Tween::create(this, "cast");
    crouch->set_parallel();
    track(*crouch, this, &GingaHeroPower::_crouch, 1.0, 0.13).ease(Easing::SineOut);
    track(*crouch, this, &GingaHeroPower::_flash, 1.0, 0.13);
    track(*crouch, this, &GingaHeroPower::_cast_glow_a, 1.0, 0.13);
    track(*crouch, this, &GingaHeroPower::_cast_glow_s, 1.38, 0.13).ease(Easing::BackOut);
    // Goes through the accessors because the weight is private to the base class, out of reach of
    // track().
    crouch->value(this, &HeroPowerFigure::aim_weight, &HeroPowerFigure::set_aim_weight, 0.0, 0.13);
    here = co_await pause_until(start, 0.13);
    if (!here) {
        give_up();
        co_return;
    }
    if (crouch) {
        crouch->kill(); // it started a frame late: its last step must not undo the takeoff
    }
    // The killed tween may have stopped short, so its end values are written out.
    _flash = 1.0;
    _cast_glow_a = 1.0;
    _cast_glow_s = 1.38;
    set_aim_weight(0.0);

    // Takeoff.
    if (_rig) {
        _rig->hide();
    }
    if (_flip) {
        _flip->show();
        _flip->set_scale(1.0);
        _flip->set_position(0, 0);
    }
    if (_arch) {
        _arch->show();
    }
    if (_tuck) {
        _tuck->hide();
        _tuck->set_rotation(0);
        _tuck->set_scale(POSE_SCALE);
    }
    if (_trail) {
        _trail->set_rotation(0);
        _trail->set_opacity(0);
    }
    _crouch = 0.0;
    sounds().play(QStringLiteral("swing_1.wav"), 1.05);
    QPointer<Tween> flip = Tween::create(this, "flip");
    flip->set_parallel().set_easing(Easing::QuadOut);
    if (_flip) {
        flip->property(_flip, "scale", QPointF(1.3, 1.3), 0.13);
        // The layer lies inside the pivot, which is scaled by 0.55, so 12 units on the medallion
        // are about 21.8 here.
        flip->property(_flip, "y", 12.0 / RIG_SCALE, 0.13);
    }
    track(*flip, this, &GingaHeroPower::_shadow_k, 0.62, 0.13);
    track(*flip, this, &GingaHeroPower::_air, 0.8, 0.13).ease(Easing::Linear);
    if (_trail) {
        flip->property(_trail, "opacity", 0.9, 0.13).ease(Easing::Linear);
    }
    here = co_await pause_until(start, 0.26);
    if (!here) {
        give_up();
        co_return;
    }

    // Tuck at the apex.
    if (flip) {
        flip->kill();
    }
    if (_arch) {
        _arch->hide();
    }
    if (_tuck) {
        _tuck->show();
    }
    // Tilts the tuck about 31.5 degrees to either side, with equal chance.
    const double spin = random().randf() < 0.5 ? 0.55 : -0.55;
    QPointer<Tween> apex = Tween::create(this, "flip");
    apex->set_parallel();
    if (_flip) {
        apex->property(_flip, "scale", QPointF(1.42, 1.42), 0.11).ease(Easing::SineOut);
    }
    track(*apex, this, &GingaHeroPower::_air, 1.0, 0.11);
    if (_tuck) {
        apex->property(_tuck, "rotation", spin, 0.22).ease(Easing::SineInOut);
    }
    if (_trail) {
        apex->property(_trail, "rotation", PI, 0.22).ease(Easing::SineOut);
    }
    // Needs a tween of its own: the two squash steps follow each other, while the tracks of apex
    // run together. Together they fill the 0.22 s of the tuck.
    QPointer<Tween> squash = Tween::create(this, "flip_squash");
    if (_tuck) {
        squash->property(_tuck, "scale", QPointF(POSE_SCALE, 0.82 * POSE_SCALE), 0.11).ease(Easing::SineOut);
        squash->property(_tuck, "scale", QPointF(POSE_SCALE, POSE_SCALE), 0.11).ease(Easing::SineIn);
    }
    here = co_await pause_until(start, 0.37);
    if (!here) {
        give_up();
        co_return;
    }
    // Sent at 0.37 s with a flight of 0.14 s, so the swap normally shows at about 0.51 s, during
    // the descent.
    send_wave(pivot() ? pivot()->global_position() : global_position(), target, swap);
    here = co_await pause_until(start, 0.48);
    if (!here) {
        give_up();
        co_return;
    }

    // Descent.
    if (apex) {
        apex->kill();
    }
    if (squash) {
        squash->kill();
    }
    if (_tuck) {
        // Undoes whatever squash was left when its tween was killed.
        _tuck->set_scale(POSE_SCALE);
        _tuck->hide();
    }
    if (_arch) {
        _arch->show();
    }
    QPointer<Tween> descent = Tween::create(this, "flip");
    descent->set_parallel();
    if (_flip) {
        descent->property(_flip, "scale", QPointF(1.05, 1.05), 0.05).ease(Easing::QuadIn);
        descent->property(_flip, "y", 0.0, 0.05);
    }
    track(*descent, this, &GingaHeroPower::_air, 0.2, 0.05);
    if (_trail) {
        descent->property(_trail, "opacity", 0.0, 0.05);
    }
    here = co_await pause_until(start, 0.53);
    if (!here) {
        give_up();
        co_return;
    }

    // Landing.
    if (descent) {
        descent->kill();
    }
    if (_trail) {
        _trail->set_opacity(0);
    }
    if (_flip) {
        _flip->hide();
    }
    if (_rig) {
        _rig->show();
    }
    _crouch = 0.0;
    _land = QPointF(1.14, 0.88);
    // Still busy until the action ends, so the pivot heads back to rest by way of the busy goal.
    set_busy_goal(default_rotation());
    sounds().play(QStringLiteral("place_2.wav"), 1.0);
    Tween* landing = Tween::create(this, "landing");
    landing->set_parallel();
    track(*landing, this, &GingaHeroPower::_land, QPointF(1, 1), 0.13).ease(Easing::BackOut);
    track(*landing, this, &GingaHeroPower::_shadow_k, 1.0, 0.13).ease(Easing::BackOut);
    track(*landing, this, &GingaHeroPower::_air, 0.0, 0.13);
    track(*landing, this, &GingaHeroPower::_flash, 0.0, 0.2);
    track(*landing, this, &GingaHeroPower::_cast_glow_s, 1.0, 0.3);
    track(*landing, this, &GingaHeroPower::_cast_glow_a, 0.0, 0.35).ease(Easing::SineIn);
    _landing = landing;
    co_await pause_until(start, 0.66);

    // Does nothing if the wave has already arrived. Coming before end_action(), it keeps
    // swap_applied ahead of backflip_finished.
    swap();
    end_action([this] { emit backflip_finished(); });
}
