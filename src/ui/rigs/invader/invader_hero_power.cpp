/*
 * Keeps a hovering tripod in motion and plays its harvest: a lock on the target, a heat ray, an
 * impact, and orbs that fly to the hand. pose() derives the body, limbs, shadow, wreath and
 * reticle from the clock and from a few weights, which the harvest's tweens raise and lower. The
 * harvest is a coroutine timed from one start moment. It launches an orb coroutine for each unit
 * of biomass and waits on a counter they share. Early exits from its opening stages still make the
 * promised callbacks.
 */
#include "ui/rigs/invader/invader_hero_power.h"

#include "platform/scene/picture_drawing.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/clock_waits.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/rigs/frame/figure_motion.h"

#include <QPointer>
#include <QVector4D>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;
// The longest the harvest waits for its orbs, in seconds, so that a stalled one cannot keep the
// figure busy for good.
constexpr double ARRIVAL_WAIT = 2.0;

HeroPowerFigure::FrameValues invader_frame_values() {
    HeroPowerFigure::FrameValues v;
    v.pivot = QStringLiteral("TripodPivot");
    v.diameter = InvaderHeroPower::MEDALLION_DIAMETER;
    v.manual_rise = 0.16;
    v.held_rise = 0.12;
    v.relax = 0.22;
    v.busy_rate = 18.0;
    v.aim_rate = 15.0;
    v.idle_rate = 4.0;
    v.used_rate = 5.0;
    v.formula = HeroPowerFigure::AimFormula::ByDirection;
    for (const double angle : InvaderHeroPower::SCAN_ANGLES) {
        v.look_angles << angle;
    }
    v.first_glance_min = v.glance_min = 1.6;
    v.first_glance_max = v.glance_max = 3.0;
    return v;
}

} // namespace

InvaderHeroPower::InvaderHeroPower(Element* parent) : HeroPowerFigure(invader_frame_values(), parent) {}

void InvaderHeroPower::create_sounds() {
    sounds().create(
        this,
        {{"hero_power.wav", -10.0}, {"spell.wav", -8.0}, {"shot_hit_2.wav", -8.0}, {"pickup.wav", -11.0, 3}});
}

// The names must match the tree the figure is built with; the parts are null-checked where they
// are posed. The orb picture is loaded last, so its null check stands for all four pictures.
void InvaderHeroPower::look_up_parts() {
    _wreath = find(QStringLiteral("RedWeedWreathSprite"));
    _shadow = find(QStringLiteral("TripodShadow"));
    _legs[0] = find(QStringLiteral("TripodPivot/LegsLayer/FrontLeftLegPivot"));
    _legs[1] = find(QStringLiteral("TripodPivot/LegsLayer/FrontRightLegPivot"));
    _legs[2] = find(QStringLiteral("TripodPivot/LegsLayer/RearLegPivot"));
    _tentacles_layer = find(QStringLiteral("TripodPivot/TentaclesLayer"));
    _tentacle_left = find(QStringLiteral("TripodPivot/TentaclesLayer/LeftTentaclePivot"));
    _tentacle_right = find(QStringLiteral("TripodPivot/TentaclesLayer/RightTentaclePivot"));
    _chassis = find(QStringLiteral("TripodPivot/ChassisPivot"));
    _chassis_sprite = find(QStringLiteral("TripodPivot/ChassisPivot/ChassisSprite"));
    _lens = find(QStringLiteral("TripodPivot/ChassisPivot/EyeLensMarker"));
    _reticle = find(QStringLiteral("AimReticleSprite"));
    if (_orb_picture.isNull()) {
        _reticle_picture = PictureDrawing::load(QString::fromLatin1(RETICLE_TEX));
        _beam_picture = PictureDrawing::load(QString::fromLatin1(BEAM_TEX));
        _impact_picture = PictureDrawing::load(QString::fromLatin1(IMPACT_TEX));
        _orb_picture = PictureDrawing::load(QString::fromLatin1(BIOMASS_TEX));
    }
}

void InvaderHeroPower::apply_initial_state() {
    look_up_parts();
    if (_reticle) {
        _reticle->hide();
    }
}

void InvaderHeroPower::begin_manual_aim() {
    // Returns before the base class is told, so a running harvest is neither disturbed nor
    // accompanied by the aiming sound.
    if (is_busy()) {
        return;
    }
    HeroPowerFigure::begin_manual_aim();
    sounds().play(QStringLiteral("hero_power.wav"), 1.25);
}

// Stores the count alone; pose() eases the wreath towards the matching opacity, so a sudden change
// shows as a fade.
void InvaderHeroPower::set_red_weed_intensity(int count) {
    _red_weed_count = std::max(0, count);
}

// The resolver is asked on each pose during a manual aim. A point with a non-finite coordinate
// means that there is nothing to mark.
void InvaderHeroPower::set_hover_target_resolver(std::function<QPointF()> resolver) {
    _resolver = std::move(resolver);
}

// One unit gives 0.35 and each further one adds 0.125: three give 0.6, and from five on it stays
// at 0.85. Zero hides the wreath.
double InvaderHeroPower::wreath_goal(int count) {
    if (count <= 0) {
        return 0.0;
    }
    return std::clamp(0.35 + 0.125 * (count - 1), 0.35, 0.85);
}

// ---- posing

void InvaderHeroPower::pose(double dt) {
    const double t = clock();
    // Aiming or firing eases _calm to 1, which shrinks the free hovering to 35 percent, so the
    // machine steadies itself without a jerk.
    _calm = FigureMotion::smooth(_calm, is_busy() || is_aiming() ? 1.0 : 0.0, 5.0, dt);
    const double free = 1 - 0.65 * _calm;
    const double hover = std::sin(1.35 * t) * free;
    const double lift = std::sin(1.8 * t);
    // The two axes swing at unrelated rates, so the drift wanders instead of tracing one visible
    // loop.
    const QPointF drift =
        QPointF(HOVER_DRIFT.x() * std::sin(0.83 * t), HOVER_DRIFT.y() * std::sin(1.17 * t + 0.7)) * free;
    if (pivot()) {
        pivot()->set_position(drift);
    }
    if (_chassis) {
        _chassis->set_scale(1 + 0.018 * lift);
        // Two fast sines of different rates shake the chassis by up to 2 units per axis, scaled by
        // the tremor that the ray sets off.
        const QPointF shake = QPointF(std::sin(73 * t), std::cos(61 * t)) * 2.0 * _tremor;
        _chassis->set_position(QPointF(0, 1.5 * lift) + shake);
    }
    step_glance(dt, 0.0);
    if (_chassis) {
        // The head turns lazily while it looks around and more than four times as fast once the
        // aim or fire weight reaches 0.05.
        const double rate = std::max(aim_weight(), _fire) >= 0.05 ? 18.0 : 4.2;
        _chassis->set_rotation(FigureMotion::smooth_angle(_chassis->rotation(), head_goal(), rate, dt));
        // The tentacles sit in a layer beside the chassis, not under it, so its rotation has to be
        // copied for them to turn along.
        if (_tentacles_layer) {
            _tentacles_layer->set_rotation(_chassis->rotation());
        }
    }
    pose_limbs(t, hover, free);
    step_pivot(dt);
    if (pivot()) {
        // set_scale() replaces the whole scale, so the rig's own factor is multiplied in each
        // time. Bracing makes the tripod 6 percent wider and 4 percent flatter.
        const double bob = RIG_SCALE * (1 + HOVER_SCALE * hover);
        pivot()->set_scale(QPointF((1 + 0.06 * _brace) * bob, (1 - 0.04 * _brace) * bob));
    }
    // The shadow lies outside the pivot and follows 35 percent of its drift. As the tripod rises
    // the shadow shrinks and pales, its strength running from 1.0 down to 0.6 of SHADOW_ALPHA at
    // full hover.
    if (_shadow) {
        _shadow->set_scale(QPointF(1.6, 1.75) * (1 - 0.09 * hover));
        _shadow->set_position(QPointF(0, 10) + 0.35 * drift);
        _shadow->set_opacity(SHADOW_ALPHA * (0.8 - 0.2 * hover));
    }
    _weed_alpha = FigureMotion::smooth(_weed_alpha, wreath_goal(_red_weed_count), 4.0, dt);
    if (_wreath) {
        // The larger of the two values wins: an arrival's pulse of 0.65 brightens a wreath resting
        // at 0.35 but does not dim one at 0.85.
        _wreath->set_opacity(std::clamp(std::max(_weed_alpha, _weed_pulse), 0.0, 1.0));
        _wreath->set_scale(WREATH_SCALE * (1 + 0.035 * std::sin(2 * t)));
    }
    pose_reticle(t, dt);
    step_used(dt);
    if (_chassis_sprite) {
        QVector4D tint =
            FigureMotion::mix(QVector4D(1, 1, 1, 1), QVector4D(1.05f, 1.12f, 1.16f, 1), aim_weight());
        // Mixed in after the aim tint, so at full heat the aim tint no longer shows.
        tint = FigureMotion::mix(tint, QVector4D(1.12f, 1.25f, 1.32f, 1), _heat);
        _chassis_sprite->set_modulate(tint);
    }
    if (pivot()) {
        // A spent power goes 60 percent of the way to the grey, which leaves red and green at
        // 0.88.
        pivot()->set_modulate(
            FigureMotion::mix(QVector4D(1, 1, 1, 1), QVector4D(0.8f, 0.8f, 0.82f, 1), 0.6 * used_weight()));
    }
}

// Positions, angles and scales are set outright from the clock and the weights rather than added
// to, so no error builds up over time and limbs fall back into the idle motion once the weights
// return to zero.
void InvaderHeroPower::pose_limbs(double t, double hover, double free) {
    const double swing = 0.07 * free;
    const double tuck = 1 - 0.04 * hover * free;
    if (_legs[0]) {
        _legs[0]->set_position(LEG_FL);
        // The legs swing with phases 0, 2.1 and 4.2, about a third of a turn apart, so they do not
        // move in step. Hovering up shortens them, and bracing spreads the front pair and
        // lengthens all three.
        _legs[0]->set_rotation(-0.03 * hover + swing * std::sin(1.1 * t) - 0.04 * _brace);
        _legs[0]->set_scale(tuck + 0.04 * _brace);
    }
    if (_legs[1]) {
        _legs[1]->set_position(LEG_FR);
        _legs[1]->set_rotation(0.03 * hover + swing * std::sin(1.1 * t + 2.1) + 0.04 * _brace);
        _legs[1]->set_scale(tuck + 0.04 * _brace);
    }
    if (_legs[2]) {
        _legs[2]->set_position(LEG_REAR);
        _legs[2]->set_rotation(0.8 * swing * std::sin(1.1 * t + 4.2));
        _legs[2]->set_scale(QPointF(1, tuck + 0.03 * _brace));
    }
    const double aim = aim_weight();
    const double buzz = 0.03 * aim * std::sin(22 * t);
    // Firing takes over from aiming: as _fire goes to 1 the aim's share drops to 0, even if the
    // aim weight is still on its way down.
    const double aim_w = aim * (1 - _fire);
    struct Side {
        Element* pivot;
        QPointF anchor;
        double sway;
        double rest_length;
        double curl;
        double rest_angle;
        double aim_angle;
        double fire_angle;
    };
    const double sway_l = 0.26 * std::sin(2.3 * t) + 0.09 * std::sin(3.9 * t + 0.6);
    const double sway_r = 0.26 * std::sin(2.3 * t + 1.9) + 0.09 * std::sin(3.7 * t + 2.4);
    // The two sides mirror each other in their rest, aim and fire angles but have their own sway
    // and curl phases, so the tentacles do not move as one.
    const Side sides[2] = {
        {_tentacle_left, TENTACLE_L, sway_l, TENTACLE_REST_LEN + 0.1 * std::sin(1.9 * t),
         0.32 * std::sin(3.1 * t + 0.4), -TENTACLE_REST + sway_l, 0.14 + buzz, -0.08},
        {_tentacle_right, TENTACLE_R, sway_r, TENTACLE_REST_LEN + 0.1 * std::sin(1.9 * t + 1.6),
         0.32 * std::sin(3.1 * t + 2.0), TENTACLE_REST + sway_r, -0.14 - buzz, 0.08},
    };
    const auto lerp = [](double a, double b, double w) { return a + (b - a) * w; };
    for (const Side& side : sides) {
        if (!side.pivot) {
            continue;
        }
        // Each outer blend overrides the inner ones. At _fire 1 the rest and aim angles have no
        // effect, and at _pull 1 the length is TENTACLE_PULL_LEN whatever the other weights are.
        const double rotation = lerp(lerp(side.rest_angle, side.aim_angle, aim_w), side.fire_angle, _fire);
        const double length =
            lerp(lerp(lerp(side.rest_length, TENTACLE_AIM_LEN, aim_w), TENTACLE_FIRE_LEN, _fire),
                 TENTACLE_PULL_LEN, _pull);
        side.pivot->set_position(side.anchor);
        side.pivot->set_rotation(rotation);
        side.pivot->set_scale(QPointF(1, length));
        // The idle curl is a skew, and it straightens out as the tentacle aims or fires.
        side.pivot->set_skew(side.curl * (1 - std::max(aim_w, _fire)));
    }
}

void InvaderHeroPower::pose_reticle(double t, double dt) {
    // Advanced even while the reticle is hidden, and kept below one full turn so that the number
    // does not grow without bound.
    _reticle_spin = std::fmod(_reticle_spin + 2.2 * dt, 2 * PI);
    if (!_reticle) {
        return;
    }
    // Infinity stands for no target. It remains when there is no manual aim, a harvest is running
    // or no resolver is set, and it takes the same hiding path as a non-finite answer from the
    // resolver.
    QPointF at(qInf(), qInf());
    if (is_manual_aim() && !is_busy() && _resolver) {
        at = _resolver();
    }
    if (!std::isfinite(at.x()) || !std::isfinite(at.y())) {
        _reticle->hide();
        return;
    }
    _reticle->show();
    _reticle->set_position(at);
    _reticle->set_rotation(_reticle_spin);
    _reticle->set_scale(RETICLE_SCALE * effect_scale() * (1 + 0.05 * std::sin(6 * t)));
}

// ---- the harvest

Task<> InvaderHeroPower::fire_biological_harvest(QPointF target, QPointF hand, int biomass,
                                                 OnceCallback on_damage_hit,
                                                 RepeatCallback on_biomass_arrived) {
    // Negative amounts become 0 and large ones stop at MAX_ORBS. Both the orbs and the arrival
    // callbacks are counted by n, not by the raw biomass.
    const int n = std::clamp(biomass, 0, MAX_ORBS);
    // Makes up for the show when it cannot go on: the damage and all n arrivals are reported at
    // once. It serves the exits before the first orb is sent.
    const auto flush = [&] {
        on_damage_hit();
        for (int i = 0; i < n; ++i) {
            on_biomass_arrived();
        }
    };
    if (!co_await enter_action()) {
        flush();
        co_return;
    }
    // The stages below wait for fixed moments after this one (0.16, 0.24 and 0.38 s), so a late
    // frame in one stage does not push back the next.
    const double start = FrameClock::instance().time();
    const double gs = effect_scale();
    set_busy_goal(aim_angle(target));
    sounds().play(QStringLiteral("hero_power.wav"), 1.1);

    Tween* lock = Tween::create(this, "harvest");
    lock->set_parallel();
    track(*lock, this, &InvaderHeroPower::_brace, 1.0, 0.16).ease(Easing::BackOut);
    track(*lock, this, &InvaderHeroPower::_fire, 1.0, 0.16).ease(Easing::SineOut);
    track(*lock, this, &InvaderHeroPower::_heat, 1.0, 0.16);
    // Brings the aim weight down over the same 0.16 s in which _fire rises, so the tentacles pass
    // from one pose to the other without a jump.
    lock->value(this, &HeroPowerFigure::aim_weight, &HeroPowerFigure::set_aim_weight, 0.0, 0.16);
    QPointer<SpriteElement> reticle =
        spawn_effect(QStringLiteral("AbductionLock"), _reticle_picture, target, 119, true);
    reticle->set_scale(0.93 * gs);
    Tween* shrink = Tween::create(reticle.data());
    shrink->set_parallel();
    shrink->property(reticle.data(), "scale", QPointF(0.589 * gs, 0.589 * gs), 0.14).ease(Easing::CubicOut);
    shrink->property(reticle.data(), "rotation", 4.0, 0.6);

    if (!co_await pause_until(start, 0.16)) {
        flush();
        abandon_action();
        co_return;
    }
    sounds().play(QStringLiteral("spell.wav"), 1.2);
    const QPointer<SpriteElement> ray = fire_heat_ray(target);
    Tween* tremor = Tween::create(this, "tremor");
    // The two steps follow each other: the shake builds in 0.06 s and dies away in 0.16 s.
    track(*tremor, this, &InvaderHeroPower::_tremor, 1.0, 0.06);
    track(*tremor, this, &InvaderHeroPower::_tremor, 0.0, 0.16);

    if (!co_await pause_until(start, 0.24)) {
        flush();
        abandon_action();
        co_return;
    }
    show_impact(target);
    on_damage_hit();
    fade_and_free(reticle, 0.2);

    if (!co_await pause_until(start, 0.38)) {
        flush();
        abandon_action();
        co_return;
    }
    fade_and_free(ray, 0.16);
    Tween* draw_in = Tween::create(this, "harvest");
    draw_in->set_parallel();
    // The tentacles pull back if there is something to haul in; with no orbs they keep the firing
    // length until the relax.
    track(*draw_in, this, &InvaderHeroPower::_pull, n > 0 ? 1.0 : 0.0, 0.16).ease(Easing::BackOut);
    track(*draw_in, this, &InvaderHeroPower::_heat, 0.35, 0.16);
    // Shared with the orb coroutines, which run on their own and may still hold the counter after
    // this one has returned.
    auto arrived = std::make_shared<int>(0);
    for (int k = 0; k < n; ++k) {
        // Not awaited, so the orbs overlap. With three of them the launches fall at 0.38, 0.47 and
        // 0.56 s and the arrivals 0.5 s after each, the last at 1.06 s.
        send_orb(start, 0.38 + 0.09 * k, target, hand, arrived, on_biomass_arrived);
    }
    const double wait_from = FrameClock::instance().time();
    // Ends when all orbs have arrived, when the figure leaves the scene or after 2 s, whichever
    // comes first. With n at 0 it is skipped.
    while (*arrived < n && is_in_scene() && FrameClock::instance().time() - wait_from < ARRIVAL_WAIT) {
        co_await wait_next_frame();
    }
    if (!is_in_scene()) {
        abandon_action(); // the orbs in flight make no further calls
        co_return;
    }

    set_busy_goal(default_rotation());
    Tween* relax = Tween::create(this, "harvest");
    relax->set_parallel();
    track(*relax, this, &InvaderHeroPower::_heat, 0.0, 0.28);
    track(*relax, this, &InvaderHeroPower::_brace, 0.0, 0.28).ease(Easing::SineInOut);
    track(*relax, this, &InvaderHeroPower::_fire, 0.0, 0.28).ease(Easing::SineInOut);
    track(*relax, this, &InvaderHeroPower::_pull, 0.0, 0.28);
    // As long as the relaxing tweens, so the weights are back at zero when the action ends and the
    // signal goes out.
    co_await wait_seconds(0.28);
    end_action([this] { emit harvest_finished(); });
}

// The picture's bottom centre is made its origin, so the ray can be placed at the lens, turned to
// the target and stretched to reach it. The quarter turn accounts for the picture pointing up at
// rotation 0.
SpriteElement* InvaderHeroPower::fire_heat_ray(const QPointF& target) {
    const double gs = effect_scale();
    QPointer<SpriteElement> ray =
        spawn_effect(QStringLiteral("HeatRayBeam"), _beam_picture, target, 120, true);
    ray->set_centered(false);
    const QSizeF size = ray->size();
    ray->set_offset(QPointF(-size.width() / 2, -size.height()));
    QPointer<Element> lens = _lens;
    const auto place = [ray, lens, target, gs, size](double width) {
        if (!ray || !lens) {
            return;
        }
        // The lens is read anew at each step, because the chassis shakes and turns while the ray
        // burns. A fixed start point would let the ray come away from the eye.
        const QPointF from = lens->global_position();
        const QPointF d = target - from;
        ray->set_position(from);
        ray->set_rotation(std::atan2(d.y(), d.x()) + PI / 2);
        const double height = std::max(1.0, size.height());
        // The length is the distance divided by the picture's height: 300 units with a picture 150
        // high give a scale of 2. The lower bounds avoid a division by zero and a ray of no
        // length.
        ray->set_scale(QPointF(0.55 * gs * width, std::max(std::hypot(d.x(), d.y()), 1.0) / height));
    };
    // Places the ray at once, as it was spawned at the target and would otherwise sit there until
    // the tween's first step.
    place(0.15);
    Tween* widen = Tween::create(ray.data());
    widen->method(ray.data(), place, 0.15, 1.15, 0.08).ease(Easing::QuadOut);
    widen->method(ray.data(), place, 1.15, 0.85, 0.14).ease(Easing::SineInOut);
    // The width does not change here; the step exists to keep the ray fixed to the moving lens.
    // The three steps last 0.72 s, longer than the harvest needs to fade the ray out.
    widen->method(ray.data(), place, 0.85, 0.85, 0.5);
    return ray;
}

void InvaderHeroPower::show_impact(const QPointF& target) {
    const double gs = effect_scale();
    sounds().play(QStringLiteral("shot_hit_2.wav"), 1.0);
    // One z level above the ray, so the burst covers its end. Growth, turn and fade share the same
    // 0.26 s, after which the sprite is freed.
    SpriteElement* impact = spawn_effect(QStringLiteral("HeatImpact"), _impact_picture, target, 121, true);
    impact->set_scale(0.25 * gs);
    Tween* burst = Tween::create(impact);
    burst->set_parallel();
    burst->property(impact, "scale", QPointF(1.25 * gs, 1.25 * gs), 0.26).ease(Easing::QuadOut);
    burst->property(impact, "rotation", 0.4, 0.26);
    burst->property(impact, "opacity", 0.0, 0.26).ease(Easing::QuadIn);
    free_after(impact, *burst);
}

// Everything is taken by value because the coroutine suspends and the caller does not wait for it;
// references could outlive what they refer to.
Task<> InvaderHeroPower::send_orb(double start, double at, QPointF target, QPointF hand,
                                  std::shared_ptr<int> arrived, RepeatCallback on_arrived) {
    co_await pause_until(start, at);
    if (!is_in_scene()) {
        co_return; // not launched: the harvest has ended without its arrivals
    }
    const double gs = effect_scale();
    QPointer<SpriteElement> orb =
        spawn_effect(QStringLiteral("BiomassOrb"), _orb_picture, target, 125, false);
    orb->set_scale(0.12 * gs);
    // The pitch rises by 0.1 for each orb that has already arrived when this one is launched,
    // starting from 0.9.
    sounds().play(QStringLiteral("pickup.wav"), 0.9 + 0.1 * *arrived);
    const QPointF risen = target + QPointF(0, -78 * gs);
    Tween* rise = Tween::create(orb.data());
    rise->set_parallel();
    rise->property(orb.data(), "scale", QPointF(0.51 * gs, 0.51 * gs), 0.12).ease(Easing::BackOut);
    rise->property(orb.data(), "position", risen, 0.12).ease(Easing::SineOut);
    co_await pause_until(start, at + 0.12);
    // An orb that was lost during its rise still counts as arrived, or the harvest would sit out
    // its full waiting time for it.
    if (!orb || orb->is_queued_for_deletion() || !is_in_scene()) {
        if (orb) {
            orb->queue_free();
        }
        ++*arrived;
        on_arrived();
        co_return;
    }
    // Sets the exact end of the rise, so the curve starts there even if the tween has not made its
    // last step.
    orb->set_position(risen);
    // The curve's control point lies 70 percent of the way from the risen orb to the tripod, so
    // the orb swings past the machine on its way to the hand.
    const QPointF bend =
        FigureMotion::lerp(risen, pivot() ? pivot()->global_position() : global_position(), 0.7);
    Tween* flight = Tween::create(orb.data());
    flight->set_parallel();
    SpriteElement* sprite = orb.data();
    flight
        ->method(
            sprite,
            [sprite, risen, bend, hand](double u) {
                sprite->set_position(FigureMotion::bezier(risen, bend, hand, u));
            },
            0.0, 1.0, 0.38)
        .ease(Easing::CubicInOut);
    flight->property(sprite, "rotation", 2.6, 0.38);
    // The 0.5 s are the 0.12 s rise and the 0.38 s flight, so a change to either duration has to
    // be repeated here.
    co_await pause_until(start, at + 0.5);
    if (orb) {
        orb->queue_free();
    }
    // Counted before the scene check, so the waiting harvest sees the arrival in either case.
    ++*arrived;
    if (!is_in_scene()) {
        co_return; // the harvest has ended: its outstanding arrivals drop
    }
    // Each arrival lifts the wreath to at least 0.65 for a moment; pose() takes the larger of
    // pulse and resting opacity, so the 0.2 s fade ends smoothly at the resting value.
    _weed_pulse = 0.65;
    Tween* pulse = Tween::create(this, "weed_pulse");
    track(*pulse, this, &InvaderHeroPower::_weed_pulse, 0.0, 0.2).ease(Easing::SineIn);
    on_arrived();
}
