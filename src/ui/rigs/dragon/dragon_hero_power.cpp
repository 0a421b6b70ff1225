/*
 * Animates the dragon at rest and through its fire breath. pose() turns a few shared values, such
 * as _wing_open, _altitude and _shadow_offset, into the transforms of the parts, with springs for
 * head, tail and wing flex. aim_and_breathe_at() tweens those same values along one timeline of
 * 1.3 seconds, so the two work together: while the figure is busy, pose() leaves the flap and the
 * pivot's rotation to the breath. A flattened copy of the dragon serves as its shadow and is moved
 * only when it lags visibly. apply_initial_state() must run first, as it finds the parts and
 * builds that copy.
 */
#include "ui/rigs/dragon/dragon_hero_power.h"

#include "platform/scene/controls/subtree_copy.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/rigs/frame/figure_motion.h"

#include <QLineF>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;

HeroPowerFigure::FrameValues dragon_frame_values() {
    HeroPowerFigure::FrameValues v;
    v.pivot = QStringLiteral("DragonPivot");
    v.diameter = DragonHeroPower::MEDALLION_DIAMETER;
    v.formula = HeroPowerFigure::AimFormula::ByDirection;
    return v;
}

// The spring of this figure: a quarter of 2π f.
void spring(double& x, double& v, double goal, double f, double damping, double dt) {
    FigureMotion::spring_step(x, v, goal, 2 * PI * f * 0.25, damping, dt);
}

// The two wing beats of the hop: when each starts, and the wings, height and shadow it reaches.
struct Beat {
    // The start counts in seconds from the beginning of the breath. For wing and altitude 1 is the
    // normal open or resting value, so both beats go beyond it.
    double at, wing, altitude;
    QPointF offset;
    double pitch;
};
// Each beat takes 0.11 seconds up and 0.09 down, so the second starts at 0.28 + 0.2 = 0.48, just
// as the first ends.
const std::array<Beat, 2> BEATS{Beat{0.28, 1.25, 1.14, QPointF(10, 14), 0.9},
                                Beat{0.48, 1.4, 1.24, QPointF(18, 24), 1.05}};

// Paths are relative to the pivot, so the same path finds a part in the dragon and in its copy.
const QStringList SHADOW_PARTS{"TailPivot",
                               "LeftWingPivot",
                               "RightWingPivot",
                               "TorsoSprite",
                               "HeadPivot",
                               "HeadPivot/HeadIdleSprite",
                               "HeadPivot/HeadAttackSprite"};

} // namespace

DragonHeroPower::DragonHeroPower(Element* parent) : HeroPowerFigure(dragon_frame_values(), parent) {}

QList<int> DragonHeroPower::pick_dragon_targets(const QJsonArray& enemy_minions, RandomSource* rng,
                                                bool splash_two) {
    // Stands in when the caller passes no generator.
    RandomSource own;
    RandomSource& draw = rng ? *rng : own;
    const int n = int(enemy_minions.size());
    if (n == 0) {
        return {};
    }
    if (n == 1) {
        return {0};
    }
    if (n == 2) {
        // Drawn before splash_two is looked at, so the generator advances equally in both cases.
        const int drawn = draw.randi_range(0, 1);
        return splash_two ? QList<int>{0, 1} : QList<int>{drawn};
    }
    // Odd counts have one middle; even counts draw one of two. Five minions give {1, 2, 3}; four
    // give {0, 1, 2} or {1, 2, 3}. With at least three minions both neighbours exist.
    const int centre = n % 2 == 1 ? n / 2 : n / 2 - 1 + draw.randi_range(0, 1);
    return {centre - 1, centre, centre + 1};
}

// The wing closes during the first 38% of a beat and opens during the rest, being 1 at both ends.
// With depth 0.8 it falls to 0.2, passing 0.6 at phase 0.19.
double DragonHeroPower::flap_curve(double phase, double depth) {
    const double low = 1.0 - depth;
    if (phase < 0.38) {
        return 1.0 + (low - 1.0) * FigureMotion::smoothstep(0.0, 1.0, phase / 0.38);
    }
    return low + (1.0 - low) * FigureMotion::smoothstep(0.0, 1.0, (phase - 0.38) / 0.62);
}

void DragonHeroPower::create_sounds() {
    sounds().create(this, {{"swing_1.wav", -8.0}, {"burn.wav", -3.0}});
}

void DragonHeroPower::look_up_parts() {
    _tail = find(QStringLiteral("DragonPivot/TailPivot"));
    _left_wing = find(QStringLiteral("DragonPivot/LeftWingPivot"));
    _right_wing = find(QStringLiteral("DragonPivot/RightWingPivot"));
    _torso = find(QStringLiteral("DragonPivot/TorsoSprite"));
    _head = find(QStringLiteral("DragonPivot/HeadPivot"));
    _head_idle = find(QStringLiteral("DragonPivot/HeadPivot/HeadIdleSprite"));
    _head_attack = find(QStringLiteral("DragonPivot/HeadPivot/HeadAttackSprite"));
    _mouth = find(QStringLiteral("DragonPivot/HeadPivot/MouthMarker"));
    _jet = find(QStringLiteral("DragonPivot/HeadPivot/MouthMarker/FireJetSprite"));
    _cone = find(QStringLiteral("DragonPivot/HeadPivot/MouthMarker/FireConeSprite"));
}

void DragonHeroPower::build_shadow() {
    Element* group = find(QStringLiteral("DragonShadow"));
    // A shadow that already exists is kept, so a repeated call does not add a second one.
    if (!group || !pivot() || _shadow_rig) {
        return;
    }
    Element* copy = SubtreeCopy::copy(*pivot());
    // The fire hangs under the mouth marker, so removing the marker keeps the flames out of the
    // shadow. It is detached before it is deleted, so the copy holds no pointer to it.
    if (Element* mouth = copy->find(QStringLiteral("HeadPivot/MouthMarker"))) {
        mouth->parent_element()->remove_child(mouth);
        delete mouth;
    }
    // With every z index at 0 the copy stays within the shadow group's layer instead of spreading
    // over the dragon's. The function is held in a std::function because it calls itself.
    std::function<void(Element*)> flatten = [&flatten](Element* e) {
        e->set_z_index(0);
        e->set_z_relative(true);
        for (Element* child : e->children()) {
            flatten(child);
        }
    };
    flatten(copy);
    copy->set_name(QStringLiteral("ShadowRig"));
    group->add_child(copy, QStringLiteral("ShadowRig"));
    _shadow_rig = copy;
    for (const QString& path : SHADOW_PARTS) {
        Element* part = copy->find(path);
        Element* original = pivot()->find(path);
        if (part && original) {
            // The last value marks the two head pictures, which copy only visibility. TorsoSprite
            // is not under HeadPivot, so it copies its transform like the pivots.
            _shadow_nodes.push_back(
                {part, original,
                 path.endsWith(QLatin1String("Sprite")) && path.startsWith(QLatin1String("HeadPivot/"))});
        }
    }
}

void DragonHeroPower::apply_initial_state() {
    // Comes first, since the jet is used just below.
    look_up_parts();
    if (!fire_additive && _jet) {
        _jet->set_additive(false);
    }
    build_shadow();
}

QPointF DragonHeroPower::mouth_global_position() const {
    return _mouth ? _mouth->global_position() : global_position();
}

// ---- per frame

void DragonHeroPower::advance_flap(double dt) {
    _wing_phase += dt * _flap_rate;
    // Depth and speed change only as a beat ends, where flap_curve() is 1 for any depth, so the
    // wings do not jump. About one beat in five is a shallow one.
    if (_wing_phase >= 1.0) {
        _wing_phase -= std::floor(_wing_phase);
        if (random().randf() < 0.2) {
            _flap_amp = random().randf_range(0.12, 0.25);
            _flap_rate = random().randf_range(0.35, 0.45);
        } else {
            _flap_amp = random().randf_range(0.6, 1.0);
            _flap_rate = random().randf_range(0.45, 0.6);
        }
    }
}

// Finds the phase at which the opening part of flap_curve() equals the present wing value, so that
// flapping goes on without a jump. The 0.2 and 0.8 belong to the depth of 0.8 set here. A wing at
// 0.6 gives y = 0.5, inverse 0.5 and phase 0.38 + 0.31 = 0.69, where the curve is again 0.6. The
// clamp keeps asin within its domain.
void DragonHeroPower::resume_flap() {
    _flap_rate = 0.5;
    _flap_amp = 0.8;
    const double y = std::clamp((_wing_open - 0.2) / 0.8, 0.0, 1.0);
    const double inverse = 0.5 - std::sin(std::asin(1 - 2 * y) / 3);
    _wing_phase = 0.38 + 0.62 * inverse;
}

void DragonHeroPower::pose(double dt) {
    const double t = clock();
    const bool resting = !is_busy();
    const double b = std::sin(2.2 * t);
    if (_torso) {
        _torso->set_scale(QPointF(1 + 0.025 * b, 1 - 0.015 * b));
    }
    // The head's angle is kept in the element itself; only its speed is a member. The value from
    // the last frame also feeds the sway.
    const double previous_head = _head ? _head->rotation() : 0.0;
    if (resting) {
        advance_flap(dt);
        _wing_open = FigureMotion::smooth(_wing_open, flap_curve(_wing_phase, _flap_amp), 10.0, dt);
        // Counts down to the next glance, which picks one of three angles and holds it for 1.4 to
        // 2.8 seconds.
        _glance -= dt;
        if (_glance <= 0) {
            _glance = random().randf_range(1.4, 2.8);
            _head_target = 0.9 * HEAD_LOOK_ANGLES[size_t(random().randi_range(0, 2))];
        }
        _sway = FigureMotion::smooth(_sway, 0.025 * std::sin(0.9 * t) + 0.12 * previous_head, 3.0, dt);
        if (pivot()) {
            pivot()->set_rotation(default_rotation() + _sway);
        }
    } else {
        // Fades the sway out during the breath, so that resting starts again close to the default
        // rotation.
        _sway = FigureMotion::smooth(_sway, 0.0, 8.0, dt);
    }
    double head = previous_head;
    const double head_goal = _head_target + (resting ? 0.03 * std::sin(3.1 * t) * std::sin(1.3 * t) : 0.0);
    spring(head, _head_vel, head_goal, 5.0, 0.6, dt);
    head = std::clamp(head, -0.42, 0.42);
    if (_head) {
        _head->set_rotation(head);
    }
    // The tail swings against the head and the sway, on top of its own slow wave.
    spring(_tail_angle, _tail_vel, 0.2 * std::sin(1.7 * t - 0.8) - 0.45 * head - 1.5 * _sway, 4.0, 0.35, dt);
    _tail_angle = std::clamp(_tail_angle, -0.5, 0.5);
    if (_tail) {
        _tail->set_rotation(_tail_angle);
    }
    // The lower limit on dt avoids a division by zero on an empty frame.
    const double wing_speed = (_wing_open - _prev_wing) / std::max(dt, 0.001);
    _prev_wing = _wing_open;
    // The wings bend against their own movement. The limit of 0.14 is reached at a speed of 4 per
    // second, since 4 * 0.035 = 0.14.
    spring(_flex, _flex_vel, std::clamp(wing_speed * -0.035, -0.14, 0.14), 14.0, 0.5, dt);
    spring(_bob, _bob_vel, 1 + 0.018 * (1 - std::clamp(_wing_open, 0.0, 1.0)), 6.0, 0.6, dt);

    // _wing_open may pass 1 during the hop. The wing then stretches beyond its open scale, and the
    // angle below changes sign.
    const double s = WING_CLOSED_SCALE + (WING_OPEN_SCALE - WING_CLOSED_SCALE) * _wing_open;
    const double a = WING_CLOSED_ANGLE * (1 - _wing_open);
    const double lag = 0.012 * _flex_vel;
    if (_left_wing) {
        _left_wing->set_scale(QPointF(s, 1));
        _left_wing->set_rotation(-(a + _flex));
        _left_wing->set_skew(0.6 * _flex);
    }
    if (_right_wing) {
        _right_wing->set_scale(QPointF(s, 1));
        _right_wing->set_rotation(a + _flex + lag);
        _right_wing->set_skew(-0.6 * _flex);
    }
    if (pivot()) {
        pivot()->set_scale(body_scale * _altitude * _bob);
    }

    // The shadow follows the dragon on the ground. Its picture is drawn anew whenever a part of it
    // moves, so it follows only once it would lag a device pixel behind.
    if (_shadow_rig && pivot()) {
        const bool follow = shadow_lag() >= 1.0;
        if (follow) {
            _shadow_rig->set_position(pivot()->position() + _shadow_offset);
            _shadow_rig->set_rotation(pivot()->rotation());
            // Leaves _altitude out, so the shadow keeps its size on the ground while the dragon
            // grows as it rises.
            _shadow_rig->set_scale(body_scale * _bob);
        }
        for (const ShadowNode& node : _shadow_nodes) {
            const Element* original = node.original;
            if (!original) {
                continue;
            }
            if (node.head_sprite) {
                // Done even when the shadow is not following, so that a change of head shows at
                // once.
                node.shadow->set_visible(original->is_visible());
                continue;
            }
            if (follow) {
                node.shadow->set_rotation(original->rotation());
                node.shadow->set_scale(original->scale());
                node.shadow->set_skew(original->skew());
            }
        }
    }
}

// Returns the largest difference between dragon and shadow, in device pixels. With a reach of 100
// pixels, a turn of 0.01 radians counts as 1 pixel, which is just enough for pose() to move the
// shadow.
double DragonHeroPower::shadow_lag() const {
    const SceneTree* t = tree();
    const double device =
        std::abs(global_scale().x()) * (t ? t->content_scale() * t->device_pixel_ratio() : 1.0);
    // A turn, scale or skew moves the farthest point of the figure by about its radius times it.
    const double reach = 0.5 * frame_values().diameter * device;
    const auto apart = [](const QPointF& a, const QPointF& b) { return FigureMotion::length(a - b); };
    double lag = std::max({apart(_shadow_rig->position(), pivot()->position() + _shadow_offset) * device,
                           std::abs(_shadow_rig->rotation() - pivot()->rotation()) * reach,
                           apart(_shadow_rig->scale(), QPointF(body_scale, body_scale) * _bob) * reach});
    for (const ShadowNode& node : _shadow_nodes) {
        if (const Element* original = node.original) {
            lag = std::max({lag, std::abs(node.shadow->rotation() - original->rotation()) * reach,
                            apart(node.shadow->scale(), original->scale()) * reach,
                            std::abs(node.shadow->skew() - original->skew()) * reach});
        }
    }
    return lag;
}

// ---- the breath

Task<> DragonHeroPower::aim_and_breathe_at(QPointF centre, OnceCallback on_centre_hit,
                                           OnceCallback on_splash_hit, QList<QPointF> splash_points) {
    const bool entered = co_await enter_action();
    // A refused breath still runs both callbacks, so the caller's hits take effect without the
    // animation. The signals are not sent.
    if (!entered) {
        on_centre_hit();
        on_splash_hit();
        co_return;
    }
    // Pauses are measured from this one moment, so a late frame does not push back the later
    // steps.
    const double start = FrameClock::instance().time();
    _head_target = 0.0;
    Element* p = pivot();
    if (p) {
        const double from = p->rotation();
        Tween* turn = Tween::create(p, "turn");
        turn->property(p, "rotation", from + FigureMotion::wrap_angle(aim_angle(centre) - from), 0.28)
            .ease(Easing::BackOut);
    }
    co_await pause_until(start, 0.28);

    for (size_t i = 0; i < BEATS.size(); ++i) {
        const Beat& beat = BEATS[i];
        sounds().play(QStringLiteral("swing_1.wav"), beat.pitch);
        Tween* up = Tween::create(this);
        up->set_parallel().set_easing(Easing::SineOut);
        // The tweens change only the members; pose() carries them to the wings, body and shadow on
        // each frame.
        track(*up, this, &DragonHeroPower::_wing_open, beat.wing, 0.11);
        track(*up, this, &DragonHeroPower::_altitude, beat.altitude, 0.11);
        track(*up, this, &DragonHeroPower::_shadow_offset, beat.offset, 0.11);
        co_await pause_until(start, beat.at + 0.11);
        Tween* down = Tween::create(this);
        // Only the wings come down. Altitude and shadow offset hold their height until the
        // landing.
        track(*down, this, &DragonHeroPower::_wing_open, 0.1, 0.09).ease(Easing::QuadIn);
        co_await pause_until(start, beat.at + 0.2);
    }

    // The jet.
    if (_head_idle) {
        _head_idle->hide();
    }
    if (_head_attack) {
        _head_attack->show();
    }
    // Measured in the mouth's own units, because the jet and cone are its children and are scaled
    // in them.
    const double reach = _mouth ? QLineF(QPointF(0, 0), _mouth->to_local(centre)).length() : JET_LENGTH;
    // Width is limited but length is not: a target at twice JET_LENGTH gives a width of 0.85 and a
    // length of 2.
    const double k = std::clamp(reach / JET_LENGTH, 0.45, 0.85);
    if (_jet) {
        _jet->set_modulate(1, 1, 1, 1);
        _jet->set_scale(QPointF(0.6 * k, 0.05));
        _jet->show();
    }
    sounds().play(QStringLiteral("burn.wav"), 1.0);
    emit breath_fired();
    Tween* jet = Tween::create(this);
    jet->set_parallel().set_easing(Easing::ExpoOut);
    track(*jet, this, &DragonHeroPower::_wing_open, 1.3, 0.12);
    if (_jet) {
        jet->property(_jet, "scale", QPointF(k, reach / JET_LENGTH), 0.12);
    }
    // The last beat ends at 0.68 and the jet grows for 0.12, so the hit falls as the flame reaches
    // the target.
    co_await pause_until(start, 0.80);
    if (is_in_scene()) {
        on_centre_hit();
        emit breath_center_hit(centre);
    }

    // The cone over the neighbours.
    const QPointF mouth = mouth_global_position();
    const QPointF to_centre = centre - mouth;
    const double distance = std::hypot(to_centre.x(), to_centre.y());
    // A target exactly at the mouth has no direction, so straight up is taken instead of dividing
    // by zero.
    const QPointF u = distance > 0 ? to_centre / distance : QPointF(0, -1);
    const QPointF across(-u.y(), u.x());
    double spread = 0.0;
    // Finds how far the neighbours lie to the side of the line of fire. With the mouth at (0, 0)
    // and the centre at (0, -200), a point at (90, -200) gives 90. Points that are not finite are
    // skipped, as they would spoil the cone's scale.
    for (const QPointF& point : splash_points) {
        if (std::isfinite(point.x()) && std::isfinite(point.y())) {
            const QPointF d = point - centre;
            spread = std::max(spread, std::abs(d.x() * across.x() + d.y() * across.y()));
        }
    }
    // Converts global lengths to the mouth's units; the lower limit guards against a zero
    // distance.
    const double q = reach / std::max(1.0, distance);
    // Covers both sides with a quarter to spare: a spread of 90 at q = 1 gives 225. With no
    // neighbours the cone keeps 70% of its full width.
    const double width = std::max(2 * spread * q * 1.25, 0.7 * CONE_WIDTH);
    const QPointF cone_scale(width / CONE_WIDTH, 1.06 * reach / CONE_LENGTH);
    if (_cone) {
        _cone->set_opacity(0);
        _cone->set_scale(QPointF(cone_scale.x() * 0.35, cone_scale.y() * 0.6));
        _cone->show();
    }
    Tween* cone = Tween::create(this);
    cone->set_parallel().set_easing(Easing::CubicOut);
    if (_cone) {
        cone->property(_cone, "scale", cone_scale, 0.16);
        cone->property(_cone, "opacity", 1.0, 0.16);
    }
    if (_jet) {
        cone->property(_jet, "opacity", 0.0, 0.16);
    }
    co_await pause_until(start, 0.96);
    if (_jet) {
        _jet->hide();
    }
    if (is_in_scene()) {
        on_splash_hit();
        emit breath_splash_hit();
    }

    // Landing.
    Tween* land = Tween::create(this, "land");
    land->set_parallel().set_easing(Easing::SineInOut);
    if (_cone) {
        land->property(_cone, "opacity", 0.0, 0.22);
    }
    track(*land, this, &DragonHeroPower::_altitude, 1.0, 0.34).ease(Easing::BackOut);
    track(*land, this, &DragonHeroPower::_shadow_offset, QPointF(0, 0), 0.3);
    track(*land, this, &DragonHeroPower::_wing_open, 0.6, 0.3);
    if (p) {
        const double from = p->rotation();
        land->property(p, "rotation", from + FigureMotion::wrap_angle(default_rotation() - from), 0.3);
    }
    if (_head_idle) {
        // The resting head fades in while the attack head fades out, both after a delay of 0.08.
        _head_idle->set_opacity(0);
        _head_idle->show();
        land->property(_head_idle, "opacity", 1.0, 0.2).delay(0.08);
    }
    if (_head_attack) {
        land->property(_head_attack, "opacity", 0.0, 0.2).delay(0.08);
    }
    co_await pause_until(start, 1.30);
    if (_cone) {
        _cone->hide();
    }
    if (_head_attack) {
        _head_attack->hide();
        // Full opacity is restored while the head is hidden, since the next breath only shows it
        // and does not set its opacity.
        _head_attack->set_opacity(1);
    }
    if (_head_idle) {
        _head_idle->set_opacity(1);
    }
    if (p) {
        // Stops the landing before the exact rest values are set, or a last step could change them
        // again.
        if (Tween* turning = Tween::find(this, "land")) {
            turning->kill();
        }
        p->set_rotation(default_rotation());
    }
    _altitude = 1.0;
    _shadow_offset = QPointF(0, 0);
    // Must follow the landing and come before end_action(), so that the flap phase already fits
    // the wings when pose() takes them over again.
    resume_flap();
    _glance = random().randf_range(1.4, 2.8);
    end_action();
}
