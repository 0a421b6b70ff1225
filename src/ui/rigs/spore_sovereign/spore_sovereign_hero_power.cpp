/*
 * Animates the spore sovereign and runs its cast as a coroutine on a fixed timetable. The cast and
 * the link pulse do not move the body directly: their tweens change shared values such as
 * _pressure, _flash, _sac_pop and _link_glow, and pose() turns these, together with clock, aim
 * weight and host count, into scales, rotations and tints. Whatever pose() sets is written afresh
 * on each call, so a lasting change must go through those values. Flying and bursting pictures are
 * separate effect sprites with tweens of their own. Every way out of the cast runs its three
 * callbacks, so the game logic behind them is not left waiting.
 */
#include "ui/rigs/spore_sovereign/spore_sovereign_hero_power.h"

#include "platform/scene/picture_drawing.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/rigs/frame/figure_motion.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;

// The pivot name given here is also the prefix of the paths in look_up_parts(), so renaming it
// means changing both.
HeroPowerFigure::FrameValues spore_frame_values() {
    HeroPowerFigure::FrameValues v;
    v.pivot = QStringLiteral("SovereignPivot");
    v.diameter = SporeSovereignHeroPower::MEDALLION_DIAMETER;
    v.manual_rise = 0.18;
    v.held_rise = 0.12;
    v.relax = 0.3;
    v.busy_rate = 15.0;
    v.aim_rate = 15.0;
    v.idle_rate = 4.0;
    v.used_rate = 5.0;
    v.formula = HeroPowerFigure::AimFormula::InFrame;
    for (const double angle : SporeSovereignHeroPower::HEAD_ANGLES) {
        v.look_angles << angle;
    }
    v.first_glance_min = v.glance_min = 1.4;
    v.first_glance_max = v.glance_max = 2.8;
    v.unit_effect_scale_off_screen = true;
    return v;
}

double mixd(double a, double b, double w) {
    return a + (b - a) * w;
}

} // namespace

SporeSovereignHeroPower::SporeSovereignHeroPower(Element* parent)
    : HeroPowerFigure(spore_frame_values(), parent) {}

void SporeSovereignHeroPower::create_sounds() {
    sounds().create(this, {{"hero_power.wav", -10.0},
                           {"draw_2.wav", -9.0},
                           {"debuff.wav", -8.0},
                           {"hit_2.wav", -8.0, 3},
                           {"freeze.wav", -8.0},
                           {"buff.wav", -12.0}});
}

// Parts are found by their path in the tree. The posing code checks each pointer before use, so a
// part that is not found simply stays unposed.
void SporeSovereignHeroPower::look_up_parts() {
    _base = find(QStringLiteral("BaseMedallion"));
    _tendril_l = find(QStringLiteral("SovereignPivot/LeftTendrilPivot"));
    _tendril_r = find(QStringLiteral("SovereignPivot/RightTendrilPivot"));
    _tendril_l_sprite = find(QStringLiteral("SovereignPivot/LeftTendrilPivot/LeftTendrilSprite"));
    _tendril_r_sprite = find(QStringLiteral("SovereignPivot/RightTendrilPivot/RightTendrilSprite"));
    _arm_l = find(QStringLiteral("SovereignPivot/LeftArmPivot"));
    _arm_r = find(QStringLiteral("SovereignPivot/RightArmPivot"));
    _torso = find(QStringLiteral("SovereignPivot/TorsoSprite"));
    _sac = find(QStringLiteral("SovereignPivot/SporeSacPivot"));
    _sac_sprite = find(QStringLiteral("SovereignPivot/SporeSacPivot/SporeSacSprite"));
    _sac_glow = find(QStringLiteral("SovereignPivot/SporeSacPivot/SporeSacGlow"));
    _launch = find(QStringLiteral("SovereignPivot/SporeSacPivot/SporeLaunchMarker"));
    _head = find(QStringLiteral("SovereignPivot/HeadPivot"));
    _head_sprite = find(QStringLiteral("SovereignPivot/HeadPivot/HeadSprite"));
    // The burst picture stands for all five: once it has loaded, a repeated call skips the
    // loading; while it is null, all five are loaded again.
    if (_burst_picture.isNull()) {
        _projectile_picture = PictureDrawing::load(QString::fromLatin1(PROJECTILE_TEX));
        _ring_picture = PictureDrawing::load(QString::fromLatin1(RING_TEX));
        _burst_picture = PictureDrawing::load(QString::fromLatin1(BURST_TEX));
        _link_picture = PictureDrawing::load(QString::fromLatin1(LINK_TEX));
        _cryo_picture = PictureDrawing::load(QString::fromLatin1(CRYO_TEX));
    }
}

void SporeSovereignHeroPower::apply_initial_state() {
    look_up_parts();
    // Jumps straight to the current mode, so a figure that starts in frost mode shows its colours
    // at once instead of fading into them.
    _frost_w = _frost_mode ? 1.0 : 0.0;
}

void SporeSovereignHeroPower::set_fungal_frost_mode(bool enabled) {
    // Only the goal changes here; pose() moves _frost_w towards it, and the tints follow that
    // weight.
    _frost_mode = enabled;
}

void SporeSovereignHeroPower::set_parasitized_count(int count) {
    // Negative counts become 0. Larger counts are kept as given, and only the posing limits them
    // to 5.
    _parasitized = std::max(count, 0);
}

// ---- posing

void SporeSovereignHeroPower::pose(double dt) {
    const double t = clock();
    // Beyond five hosts the sac grows no livelier: at 5 the breathing amplitude is 0.065 * 1.6 =
    // 0.104, and 8 hosts give the same.
    const double n = std::min(_parasitized, 5);
    if (_torso) {
        _torso->set_scale(QPointF(1 + 0.024 * std::sin(1.8 * t), 1 - 0.018 * std::sin(1.8 * t)));
    }
    step_pivot(dt);
    if (pivot()) {
        // RIG_SCALE has to be part of this product, since the call replaces the pivot's whole
        // scale. At full pressure the figure is 8 % wider and 6 % flatter.
        pivot()->set_scale(QPointF((1 + 0.08 * _pressure) * RIG_SCALE, (1 - 0.06 * _pressure) * RIG_SCALE));
    }
    pose_sac(t, n);
    pose_limbs(t);
    step_glance(dt, 0.0);
    if (_head) {
        double head = FigureMotion::smooth_angle(_head->rotation(), head_goal(), 6.0, dt);
        if (_parasitized > 0 && !is_busy() && !is_manual_aim()) {
            head += 0.012 * std::sin(14 * t);
        }
        _head->set_rotation(head);
    }
    _frost_w = FigureMotion::smooth(_frost_w, _frost_mode ? 1.0 : 0.0, 6.0, dt);
    // Has to come before pose_tints(), which reads the used weight.
    step_used(dt);
    pose_tints();
}

void SporeSovereignHeroPower::pose_sac(double t, double n) {
    const double a = aim_weight();
    const double amplitude = 0.065 * (1 + 0.12 * n);
    double s = 1 + amplitude * std::sin(3.1 * t);
    // The order of the blends sets their rank: aiming replaces the breathing, and pressure
    // replaces both. At full aim the sac quivers around 1.24; at full pressure it is exactly 1.34,
    // whatever the aim weight. During the pop, _sac_pop overrides them all.
    s = mixd(s, 1.24 + 0.03 * std::sin(24 * t), a);
    s = mixd(s, 1.34, _pressure);
    if (_popping) {
        s = _sac_pop;
    }
    if (_sac) {
        _sac->set_scale(s);
    }
    // At rest the glow swings between 0.16 and 0.40. The terms can add up to more than 1, as with
    // five hosts at full aim, where the peak is 0.28 + 0.35 + 0.12 + 0.3 = 1.05, hence the clamp
    // below.
    const double g = 0.28 + 0.07 * n + 0.12 * std::sin(3.1 * t) + 0.3 * a + 0.5 * _flash + 0.4 * _link_glow;
    const QVector4D colour =
        FigureMotion::mix(QVector4D(0.75f, 1.0f, 0.35f, 1), QVector4D(0.55f, 0.95f, 1.0f, 1), _frost_w);
    if (_sac_glow) {
        _sac_glow->set_modulate(colour.x(), colour.y(), colour.z(), std::clamp(g, 0.0, 1.0));
    }
}

void SporeSovereignHeroPower::pose_limbs(double t) {
    const double a = aim_weight();
    // The cast lowers the aim weight while it raises the pressure. Taking the larger of the two
    // keeps the tendrils partly drawn in during that handover instead of letting them swing back
    // to rest.
    const double reach = std::max(a, _pressure);
    // The two sides use different frequencies and a phase offset, so they do not move as mirror
    // images.
    const double l = -TENDRIL_REST + 0.18 * std::sin(2.2 * t) + 0.05 * std::sin(4.7 * t);
    const double r = TENDRIL_REST + 0.18 * std::sin(2.0 * t + 1.4) + 0.05 * std::sin(4.3 * t);
    if (_tendril_l) {
        _tendril_l->set_rotation(mixd(l, -0.18 + 0.03 * std::sin(9.0 * t), reach));
        _tendril_l->set_scale(QPointF(1, 1 + 0.18 * reach));
    }
    if (_tendril_r) {
        _tendril_r->set_rotation(mixd(r, 0.18 + 0.03 * std::sin(8.4 * t), reach));
        _tendril_r->set_scale(QPointF(1, 1 + 0.18 * reach));
    }
    const double wl = 0.05 * std::sin(1.15 * t) + 0.008 * std::sin(7.3 * t);
    const double wr = 0.05 * std::sin(1.05 * t + 2.0) + 0.008 * std::sin(6.9 * t);
    if (_arm_l) {
        // Aiming fades out the idle sway and opens the arms. Pressure turns them 0.2 rad the other
        // way and, through the position, lifts the shoulders by up to 14 units. The right arm
        // mirrors the signs.
        _arm_l->set_rotation(ARM_L_REST + wl * (1 - a) - ARM_OPEN * a + 0.2 * _pressure);
        _arm_l->set_position(SHOULDER_L + QPointF(0, -14 * _pressure));
    }
    if (_arm_r) {
        _arm_r->set_rotation(ARM_R_REST + wr * (1 - a) + ARM_OPEN * a - 0.2 * _pressure);
        _arm_r->set_position(SHOULDER_R + QPointF(0, -14 * _pressure));
    }
}

void SporeSovereignHeroPower::pose_tints() {
    const QVector4D base = FigureMotion::mix(FigureMotion::WHITE, FROST_TINT, _frost_w);
    // Frost is mixed in first and the used state greys the result, so both can show together.
    // Without frost, a fully used figure has red at 1 - 0.2 * 0.55 = 0.89. The medallion takes the
    // frost tint only and does not grey.
    const QVector4D used = FigureMotion::mix(base, QVector4D(0.8f, 0.8f, 0.82f, 1), 0.55 * used_weight());
    if (_base) {
        _base->set_modulate(base);
    }
    for (Element* part : {_torso, _head_sprite, _arm_l, _arm_r}) {
        if (part) {
            part->set_modulate(used);
        }
    }
    if (_sac_sprite) {
        _sac_sprite->set_modulate(FigureMotion::mix(used, QVector4D(1.25f, 1.25f, 1.25f, 1), 0.5 * _flash));
    }
    const QVector4D tendril =
        FigureMotion::mix(FigureMotion::mix(FigureMotion::WHITE, QVector4D(0.85f, 1.05f, 1.2f, 1), _frost_w),
                          QVector4D(0.82f, 0.82f, 0.84f, 1), 0.55 * used_weight());
    for (Element* part : {_tendril_l_sprite, _tendril_r_sprite}) {
        if (part) {
            part->set_modulate(tendril);
        }
    }
}

// ---- the cast

QVector4D SporeSovereignHeroPower::burst_colour(bool cryo) const {
    return cryo ? FROST_BURST_TINT : FigureMotion::WHITE;
}

SpriteElement* SporeSovereignHeroPower::burst(const QString& name, const QImage& picture, const QPointF& at,
                                              double from, double to, double grow_seconds,
                                              const QVector4D& colour) {
    SpriteElement* sprite = spawn_effect(name, picture, at, 123, true);
    sprite->set_modulate(colour);
    sprite->set_scale(from);
    // The name decides the turn: a CryogenicBurst starts upright and turns to 0.4 rad, while other
    // bursts start at a random angle, so several at once do not look alike.
    const double turn = name == QLatin1String("CryogenicBurst") ? 0.0 : random().randf_range(0.0, 2 * PI);
    sprite->set_rotation(turn);
    Tween* grow = Tween::create(sprite);
    grow->set_parallel();
    grow->property(sprite, "scale", QPointF(to, to), grow_seconds).ease(Easing::QuadOut);
    grow->property(sprite, "rotation", name == QLatin1String("CryogenicBurst") ? 0.4 : turn + 0.5, 0.3);
    // The fade takes 0.3 s, longer than the growth times passed in by the cast (0.26 and 0.28 s),
    // so the sprite reaches full size before it is gone and freed.
    grow->property(sprite, "opacity", 0.0, 0.3).ease(Easing::QuadIn);
    free_after(sprite, *grow);
    return sprite;
}

Task<> SporeSovereignHeroPower::cast_inoculate_spores(QPointF target, QList<QPointF> hosts,
                                                      OnceCallback on_parasite_applied,
                                                      OnceCallback on_neighbour_burst_damage,
                                                      OnceCallback on_hosts_burst,
                                                      std::optional<bool> cryogenic) {
    // Settled before the gate, so switching the frost mode later does not change the colours or
    // effects of this cast. An explicit argument wins over the mode.
    const bool cryo = cryogenic.value_or(_frost_mode);
    // Runs the callbacks in the same order as a full cast. Late exits come here after some of them
    // have already run, so this depends on OnceCallback ignoring a repeated call.
    const auto flush = [&] {
        on_parasite_applied();
        on_hosts_burst();
        on_neighbour_burst_damage();
    };
    const auto give_up = [&] {
        flush();
        abandon_action();
    };
    const bool entered = co_await enter_action();
    // The action never began in this case, so the callbacks run but there is nothing to abandon.
    if (!entered) {
        flush();
        co_return;
    }
    // Taken after the gate, so time spent waiting there does not count. The pauses below are all
    // offsets from this one moment, which keeps a late wake-up from pushing back every later step.
    // With target and hosts the steps fall at 0.14, 0.36, 0.44, 0.54, 0.72 and 0.96 s.
    const double start = FrameClock::instance().time();
    const bool has_target = FigureMotion::is_finite(target);
    // A target with non-finite coordinates means there is none; the figure then holds its present
    // angle.
    set_busy_goal(has_target ? aim_angle(target) : (pivot() ? pivot()->rotation() : default_rotation()));
    sounds().play(QStringLiteral("hero_power.wav"), 0.9);
    Tween* squeeze = Tween::create(this, "cast");
    squeeze->set_parallel();
    track(*squeeze, this, &SporeSovereignHeroPower::_pressure, 1.0, 0.14).ease(Easing::SineOut);
    squeeze->value(this, &HeroPowerFigure::aim_weight, &HeroPowerFigure::set_aim_weight, 0.0, 0.14);
    track(*squeeze, this, &SporeSovereignHeroPower::_flash, 0.7, 0.14);
    if (!co_await pause_until(start, 0.14)) {
        give_up();
        co_return;
    }

    // Pop and launch.
    _popping = true;
    // Equal to the sac's scale at full pressure, so handing over from the squeeze to the pop
    // causes no jump.
    _sac_pop = 1.34;
    Tween* pop = Tween::create(this, "pop");
    track(*pop, this, &SporeSovereignHeroPower::_sac_pop, 0.85, 0.07).ease(Easing::QuadOut);
    track(*pop, this, &SporeSovereignHeroPower::_sac_pop, 1.0, 0.18).ease(Easing::BackOut);
    Tween* ease_off = Tween::create(this, "cast");
    ease_off->set_parallel();
    track(*ease_off, this, &SporeSovereignHeroPower::_pressure, 0.25, 0.12);
    track(*ease_off, this, &SporeSovereignHeroPower::_flash, 0.2, 0.2);
    const double g = effect_scale();
    // The marker sits under the sac's pivot and moves with its scale. The point is read once, so
    // puff and projectile start from the same place and the flight path stays fixed.
    const QPointF launch = _launch ? _launch->global_position() : global_position();
    SpriteElement* puff = spawn_effect(QStringLiteral("SporePuff"), _burst_picture, launch, 121, true);
    puff->set_modulate(burst_colour(cryo));
    puff->set_scale(0.1 * g);
    Tween* puff_out = Tween::create(puff);
    puff_out->set_parallel();
    puff_out->property(puff, "scale", QPointF(0.32 * g, 0.32 * g), 0.2).ease(Easing::QuadOut);
    puff_out->property(puff, "opacity", 0.0, 0.2);
    free_after(puff, *puff_out);
    // The sprite may be destroyed during the wait below; the QPointer then reads as null and the
    // later queue_free() is skipped.
    QPointer<SpriteElement> projectile;
    if (has_target) {
        sounds().play(QStringLiteral("draw_2.wav"), 1.15);
        projectile = spawn_effect(QStringLiteral("SporeProjectile"), _projectile_picture, launch, 122, false);
        projectile->set_modulate(cryo ? FROST_TINT : FigureMotion::WHITE);
        const double k = 0.36 * g;
        projectile->set_scale(k);
        const double r = pivot() ? pivot()->global_rotation() : 0.0;
        // The pivot's own upward direction: at rotation 0 it is (0, -1), straight up the screen.
        const QPointF up(std::sin(r), -std::cos(r));
        const QPointF d = target - launch;
        // Control point of the flight curve, raised above the midpoint by 18 % of the distance and
        // at most 90, times the effect scale. A distance of 400 gives 72; from 500 on the limit
        // holds. The curve itself rises half as far as this point.
        const QPointF bend = FigureMotion::lerp(launch, target, 0.5) +
                             up * std::min(90.0, 0.18 * std::hypot(d.x(), d.y())) * g;
        SpriteElement* sprite = projectile.data();
        Tween* flight = Tween::create(sprite);
        flight
            ->method(
                sprite,
                [sprite, launch, bend, target, k](double u) {
                    // Quadratic Bezier by repeated interpolation; b - a is then the direction of
                    // flight. If the two points coincide, the straight line to the target replaces
                    // it. The quarter turn is added because the picture points up at rotation 0.
                    const QPointF a = FigureMotion::lerp(launch, bend, u);
                    const QPointF b = FigureMotion::lerp(bend, target, u);
                    sprite->set_position(FigureMotion::lerp(a, b, u));
                    QPointF along = b - a;
                    if (std::hypot(along.x(), along.y()) <= 0.01) {
                        along = target - launch;
                    }
                    sprite->set_rotation(std::atan2(along.y(), along.x()) + PI / 2);
                    sprite->set_scale(QPointF(k * (1 - 0.15 * u), k * (1 + 0.25 * u)));
                },
                0.0, 1.0, 0.22)
            .ease(Easing::QuadIn);
    }
    // Squeeze plus flight, 0.14 + 0.22 s; without a projectile only 0.12 s follow the squeeze.
    const double impact = has_target ? 0.36 : 0.26;
    const bool flown = co_await pause_until(start, impact);
    // The projectile goes and the sac returns to its normal posing before the result is checked,
    // so an interrupted cast leaves neither behind.
    if (projectile) {
        projectile->queue_free();
    }
    _popping = false;
    if (!flown) {
        give_up();
        co_return;
    }

    // Impact.
    if (has_target) {
        sounds().play(QStringLiteral("debuff.wav"), 1.0);
        SpriteElement* ring = spawn_effect(QStringLiteral("InfectRing"), _ring_picture, target, 120, false);
        ring->set_modulate(cryo ? FROST_TINT : FigureMotion::WHITE);
        ring->set_scale(1.45 * RING_FX_SCALE * g);
        // These steps run one after another: the ring shrinks to size in 0.2 s, holds for 0.12 s
        // and fades in 0.18 s.
        Tween* settle = Tween::create(ring);
        settle->property(ring, "scale", QPointF(RING_FX_SCALE * g, RING_FX_SCALE * g), 0.2)
            .ease(Easing::BackOut);
        settle->interval(0.12);
        settle->property(ring, "opacity", 0.0, 0.18);
        free_after(ring, *settle);
        if (cryo) {
            sounds().play(QStringLiteral("freeze.wav"), 1.0);
            burst(QStringLiteral("CryogenicBurst"), _cryo_picture, target, 0.25 * RING_FX_SCALE * g,
                  1.4 * RING_FX_SCALE * g, 0.26, FigureMotion::WHITE);
        }
    }
    // Runs without a target too; only the pictures and sounds above depend on one.
    on_parasite_applied();
    if (!co_await pause_until(start, impact + 0.08)) {
        give_up();
        co_return;
    }

    // Host bursts.
    double settle_at = impact + 0.08;
    if (!hosts.isEmpty()) {
        sounds().play(QStringLiteral("hit_2.wav"), cryo ? 0.95 : 1.05);
        for (const QPointF& host : hosts) {
            burst(QStringLiteral("SporeBurst"), _burst_picture, host, 0.25 * RING_FX_SCALE * g,
                  1.35 * RING_FX_SCALE * g, 0.28, burst_colour(cryo));
        }
        // Called once for the whole group, not once per host.
        on_hosts_burst();
        Tween* flash = Tween::create(this, "flash");
        track(*flash, this, &SporeSovereignHeroPower::_flash, 0.8, 0.08);
        track(*flash, this, &SporeSovereignHeroPower::_flash, 0.0, 0.3);
        if (!co_await pause_until(start, settle_at + 0.1)) {
            give_up();
            co_return;
        }
        on_neighbour_burst_damage();
        // Counted from the burst, not from the damage: the second wait lasts only 0.18 s more.
        if (!co_await pause_until(start, settle_at + 0.28)) {
            give_up();
            co_return;
        }
        settle_at += 0.28;
    } else {
        // With no hosts both callbacks still run, at once, and the 0.28 s for the bursts drop out
        // of the timetable.
        on_hosts_burst();
        on_neighbour_burst_damage();
    }

    // Settle.
    set_busy_goal(default_rotation());
    // Bears the same name as the host flash, which needs 0.38 s and is still fading when this
    // starts 0.28 s after it. Both write _flash, so they must not run side by side.
    Tween* rest = Tween::create(this, "flash");
    rest->set_parallel();
    track(*rest, this, &SporeSovereignHeroPower::_pressure, 0.0, 0.24).ease(Easing::SineInOut);
    track(*rest, this, &SporeSovereignHeroPower::_flash, 0.0, 0.2);
    // The result is not needed: all callbacks have run by now, and the action ends the same way
    // whether or not the wait was cut short.
    co_await pause_until(start, settle_at + 0.24);
    end_action([this] { emit cast_finished(); });
}

// Passes no gate and does not make the figure busy. Its glow has a value and a tween name of its
// own, so it can overlap a cast without disturbing that one's tweens.
void SporeSovereignHeroPower::play_mycelium_buff_propagation(QPointF source, QList<QPointF> others) {
    if (others.isEmpty() || !is_in_scene()) {
        return;
    }
    sounds().play(QStringLiteral("buff.wav"), 1.1);
    Tween* glow = Tween::create(this, "link_glow");
    track(*glow, this, &SporeSovereignHeroPower::_link_glow, 1.0, 0.1);
    track(*glow, this, &SporeSovereignHeroPower::_link_glow, 0.0, 0.3);
    const double g = effect_scale();
    // Uses the fading weight rather than the mode itself, so links sent during a switch get the
    // colour in between.
    const QVector4D colour = FigureMotion::mix(FigureMotion::WHITE, FROST_BURST_TINT, _frost_w);
    for (const QPointF& other : others) {
        const QPointF d = other - source;
        const double length = std::hypot(d.x(), d.y());
        // Points closer than one unit give no usable direction, so they get no link.
        if (length < 1.0) {
            continue;
        }
        SpriteElement* beam = spawn_effect(QStringLiteral("MyceliumLink"), _link_picture, source, 118, true);
        beam->set_centered(false);
        const QSizeF size = beam->size();
        // Puts the bottom centre of the picture on the source, so that rotation and stretching
        // leave that end in place and the top reaches the other point. A picture 200 high and a
        // distance of 300 give a vertical scale of 1.5; the lower bound of 1 prevents a division
        // by zero for an empty picture.
        beam->set_offset(QPointF(-size.width() / 2, -size.height()));
        beam->set_rotation(std::atan2(d.y(), d.x()) + PI / 2);
        beam->set_scale(QPointF(0.55 * g, length / std::max(1.0, size.height())));
        // Starts at zero alpha, because the pulse below first fades the link in and then out.
        beam->set_modulate(colour.x(), colour.y(), colour.z(), 0.0);
        Tween* pulse = Tween::create(beam);
        pulse->property(beam, "opacity", 0.95, 0.1);
        pulse->property(beam, "opacity", 0.0, 0.24);
        free_after(beam, *pulse);
    }
}
