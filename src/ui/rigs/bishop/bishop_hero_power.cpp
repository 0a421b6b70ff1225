/*
 * Animates the bishop medallion: its level and mode changes, a healing cast, and a beam that can
 * jump on to neighbours. Tweens and coroutines mainly change weights such as _cast_w, _lift and
 * _wing_open, and pose() turns these into the rotation, scale and opacity of the parts, so a value
 * set elsewhere on a part it drives lasts only until the next pose. The two actions run between
 * enter_action() and end_action() or abandon_action(), with their steps timed from one start.
 * Generation counters let a newer call cancel one that is still waiting.
 */
#include "ui/rigs/bishop/bishop_hero_power.h"

#include "platform/scene/picture_drawing.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/clock_waits.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/rigs/frame/figure_motion.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;

// A free function, because the base class is constructed from these values before any member of
// BishopHeroPower exists. The pivot name has to match the first part of the paths in
// look_up_parts().
HeroPowerFigure::FrameValues bishop_frame_values() {
    HeroPowerFigure::FrameValues v;
    v.pivot = QStringLiteral("BishopPivot");
    v.diameter = BishopHeroPower::MEDALLION_DIAMETER;
    v.manual_rise = 0.2;
    v.held_rise = 0.14;
    v.relax = 0.22;
    v.busy_rate = 18.0;
    v.aim_rate = 15.0;
    v.idle_rate = 3.0;
    v.used_rate = 6.0;
    v.formula = HeroPowerFigure::AimFormula::ByDirection;
    for (const double angle : BishopHeroPower::HEAD_LOOK_ANGLES) {
        v.look_angles << angle;
    }
    v.first_glance_min = v.glance_min = 1.8;
    v.first_glance_max = v.glance_max = 3.4;
    return v;
}

} // namespace

BishopHeroPower::BishopHeroPower(Element* parent) : HeroPowerFigure(bishop_frame_values(), parent) {}

// Gives the turn that points the arm at the target: the direction from shoulder to target less the
// direction the hand has in the unturned arm. With the hand resting at 90 degrees and the target
// at 60, the arm turns by -30. Only the direction is matched; the arm keeps its length, so the
// hand need not reach the target.
double BishopHeroPower::arm_rotation(const QPointF& shoulder, const QPointF& hand, const QPointF& target) {
    return FigureMotion::direction(target - shoulder) - FigureMotion::direction(hand * ARM_SCALE);
}

// The result is in the space of the pivot that holds the arm, not in scene coordinates. Without an
// arm part the hand is placed as if the arm were not turned.
QPointF BishopHeroPower::left_hand_position() const {
    return SHOULDER_L +
           FigureMotion::rotated(ARM_L_HAND * ARM_SCALE, _left_arm ? _left_arm->rotation() : 0.0);
}

QPointF BishopHeroPower::right_hand_position() const {
    return SHOULDER_R +
           FigureMotion::rotated(ARM_R_HAND * ARM_SCALE, _right_arm ? _right_arm->rotation() : 0.0);
}

// Beams and the blessing orb start here. The orb hangs on the staff and the right arm, so the
// answer changes as the arm rises; without an orb marker the figure's own position is used.
QPointF BishopHeroPower::staff_orb_global_position() const {
    return _orb ? _orb->global_position() : global_position();
}

// Taking the larger value keeps the passive wings showing while _wing_alpha goes back to 0 after
// an action, and still lets an action make them brighter.
double BishopHeroPower::wing_opacity() const {
    return std::max(_mode == BishopMode::OSSAIN_PASSIVE ? OSSAIN_WING_ALPHA : 0.0, _wing_alpha);
}

// The play() calls further down use these file names as keys, so a name changed here has to be
// changed there too.
void BishopHeroPower::create_sounds() {
    sounds().create(this, {{"spell.wav", -10.0},
                           {"heal.wav", -8.0, 3},
                           {"shield_2.wav", -8.0},
                           {"buff.wav", -9.0, 3},
                           {"shot_hit_2.wav", -9.0, 4},
                           {"legendary.wav", -12.0}});
}

// The paths have to match the names in the figure's template. Parts are kept as plain pointers
// that can be null, which is why later code tests a part before using it.
void BishopHeroPower::look_up_parts() {
    for (int i = 0; i < 3; ++i) {
        _bases[size_t(i)] = find_as<SpriteElement>(QStringLiteral("BaseLayer/BaseLvl%1").arg(i + 1));
    }
    _base_ossain = find_as<SpriteElement>(QStringLiteral("BaseLayer/BaseOssain"));
    _base_glow = find_as<SpriteElement>(QStringLiteral("BaseLayer/BaseGlow"));
    _ring = find_as<SpriteElement>(QStringLiteral("BishopPivot/AuraBackPivot/AuraLvl1Ring"));
    _aura_wings = find(QStringLiteral("BishopPivot/AuraBackPivot/AuraLvl2Wings"));
    _aura_wing_left = find(QStringLiteral("BishopPivot/AuraBackPivot/AuraLvl2Wings/WingLeft"));
    _aura_wing_right = find(QStringLiteral("BishopPivot/AuraBackPivot/AuraLvl2Wings/WingRight"));
    _seraph = find_as<SpriteElement>(QStringLiteral("BishopPivot/AuraBackPivot/AuraLvl3Seraph"));
    _wings = find(QStringLiteral("BishopPivot/WingsPivot"));
    _wing_left = find(QStringLiteral("BishopPivot/WingsPivot/WingLightLeft"));
    _wing_right = find(QStringLiteral("BishopPivot/WingsPivot/WingLightRight"));
    _left_arm = find(QStringLiteral("BishopPivot/LeftArmPivot"));
    _tome_pivot = find(QStringLiteral("BishopPivot/FloatingTomePivot"));
    _tome = find_as<SpriteElement>(QStringLiteral("BishopPivot/FloatingTomePivot/TomeSprite"));
    _tome_glow = find_as<SpriteElement>(QStringLiteral("BishopPivot/FloatingTomePivot/TomeGlow"));
    _right_arm = find(QStringLiteral("BishopPivot/RightArmPivot"));
    _staff_pivot = find(QStringLiteral("BishopPivot/RightArmPivot/StaffPivot"));
    _staff = find_as<SpriteElement>(QStringLiteral("BishopPivot/RightArmPivot/StaffPivot/StaffSprite"));
    _orb = find(QStringLiteral("BishopPivot/RightArmPivot/StaffPivot/StaffOrbMarker"));
    _orb_glow = _orb ? _orb->find_as<SpriteElement>(QStringLiteral("OrbGlow")) : nullptr;
    _orb_flash = _orb ? _orb->find_as<SpriteElement>(QStringLiteral("OrbFlash")) : nullptr;
    _torso = find_as<SpriteElement>(QStringLiteral("BishopPivot/TorsoSprite"));
    _head = find(QStringLiteral("BishopPivot/HeadPivot"));
    _head_sprite = find_as<SpriteElement>(QStringLiteral("BishopPivot/HeadPivot/HeadSprite"));
    // The effect pictures are loaded on the first lookup. The beam picture stands for the three of
    // them in this test, so they have to be loaded together.
    if (_beam_picture.isNull()) {
        const QString dir = QString::fromLatin1(FOLDER);
        _beam_picture = PictureDrawing::load(dir + "vfx_light_beam.png");
        _impact_picture = PictureDrawing::load(dir + "vfx_light_impact.png");
        _halo_picture = PictureDrawing::load(dir + "vfx_heal_shield_halo.png");
    }
}

void BishopHeroPower::apply_initial_state() {
    look_up_parts();
    // The level minus 1 is used as an array index from here on, so it is brought into 1..3 before
    // any art is applied. The parts are looked up first because the art functions skip parts that
    // are still null.
    _power_level = std::clamp(_power_level, 1, 3);
    apply_level_art();
    apply_mode_art();
}

// ---- levels and modes

void BishopHeroPower::apply_level_art() {
    // Level 3 gives index 2 and the pictures head_lvl3.png and staff_lvl3.png. Each picture has
    // its own offset, and the orb marker its own place on that staff, so picture and positions
    // have to change together. The base scales do not depend on the current level; which base
    // shows is decided in apply_mode_art().
    const size_t i = size_t(_power_level - 1);
    const QString dir = QString::fromLatin1(FOLDER);
    if (_head_sprite) {
        _head_sprite->set_picture_path(dir + QStringLiteral("head_lvl%1.png").arg(i + 1), true);
        _head_sprite->set_position(HEAD_OFFSET[i]);
    }
    if (_staff) {
        _staff->set_picture_path(dir + QStringLiteral("staff_lvl%1.png").arg(i + 1), true);
        _staff->set_position(STAFF_OFFSET[i] * STAFF_SCALE);
    }
    if (_orb) {
        _orb->set_position(STAFF_ORB[i] * STAFF_SCALE);
    }
    for (size_t b = 0; b < 3; ++b) {
        if (_bases[b]) {
            _bases[b]->set_scale(BASE_SCALES[b]);
        }
    }
}

// Shows one base at a time: the passive mode's own base, or else the one for the current level. It
// has to run after a change of either _mode or _power_level.
void BishopHeroPower::apply_mode_art() {
    const bool ossain = _mode == BishopMode::OSSAIN_PASSIVE;
    for (size_t b = 0; b < 3; ++b) {
        if (_bases[b]) {
            _bases[b]->set_visible(!ossain && int(b) == _power_level - 1);
        }
    }
    if (_base_ossain) {
        _base_ossain->set_visible(ossain);
        if (ossain) {
            _base_ossain->set_scale(OSSAIN_BASE_SCALE);
        }
    }
}

SpriteElement* BishopHeroPower::shown_base() const {
    return _mode == BishopMode::OSSAIN_PASSIVE ? _base_ossain : _bases[size_t(_power_level - 1)];
}

// Reads the current mode and level to choose the base and its resting scale, so it has to come
// after both have been switched. The base starts at 0.85 of that scale, overshoots to 1.12 and
// settles at 1 after 0.28 s.
void BishopHeroPower::pop_base() {
    SpriteElement* base = shown_base();
    if (!base) {
        return;
    }
    const double s =
        _mode == BishopMode::OSSAIN_PASSIVE ? OSSAIN_BASE_SCALE : BASE_SCALES[size_t(_power_level - 1)];
    base->set_scale(0.85 * s);
    Tween* pop = Tween::create(base, "pop");
    pop->property(base, "scale", QPointF(1.12 * s, 1.12 * s), 0.12).ease(Easing::QuadOut);
    pop->property(base, "scale", QPointF(s, s), 0.16).ease(Easing::SineInOut);
}

// Levels outside 1..3 are clamped, so 0 becomes 1 and 7 becomes 3. During an ascension
// _power_level still holds the old level until the art is switched, so a match with it is not
// enough to return early.
void BishopHeroPower::set_power_level(int level, bool animate) {
    const int target = std::clamp(level, 1, 3);
    if (target == _power_level && !is_ascending()) {
        return;
    }
    if (!animate || !is_in_scene()) {
        // A running ascension would later set its own level from a callback, over the one set
        // here, so it is stopped first.
        if (_level_tween) {
            _level_tween->kill();
        }
        _power_level = target;
        apply_level_art();
        apply_mode_art();
        return;
    }
    if (is_ascending() && target == _ascension_target) {
        return; // already rising there: a later snapshot does not replay it
    }
    ascend(target);
}

void BishopHeroPower::ascend(int level) {
    if (_level_tween) {
        _level_tween->kill();
    }
    _ascension_target = level;
    sounds().play(QStringLiteral("legendary.wav"), 1.0 + 0.08 * level);
    Tween* tween = Tween::create(this, "ascension");
    track(*tween, this, &BishopHeroPower::_lift, 1.0, 0.18).ease(Easing::SineOut);
    track(tween->parallel(), this, &BishopHeroPower::_base_pulse, 1.0, 0.18);
    track(tween->parallel(), this, &BishopHeroPower::_orb_charge, 1.0, 0.18);
    tween->callback(this, [this] {
        pillar(global_position(), 0.42);
        impact(global_position(), 0.55, 0.3, QVector4D(1, 0.95f, 0.75f, 1));
    });
    track(*tween, this, &BishopHeroPower::_art_pop, 0.82, 0.08).ease(Easing::QuadIn);
    // The level changes here and not at the start, while the head and staff are at their smallest,
    // which covers the change of pictures. pop_base() follows the art functions because they set
    // the base's scale and visibility. Listeners are told once the new level is in place.
    tween->callback(this, [this, level] {
        _power_level = level;
        apply_level_art();
        apply_mode_art();
        pop_base();
        emit level_changed(level);
    });
    track(*tween, this, &BishopHeroPower::_art_pop, 1.0, 0.14).ease(Easing::BackOut);
    tween->callback(this, [this] { halo(global_position(), 0.6, 1.4, 0.3, QVector4D(1, 0.95f, 0.8f, 1)); });
    track(*tween, this, &BishopHeroPower::_lift, 0.0, 0.3).ease(Easing::SineInOut);
    track(tween->parallel(), this, &BishopHeroPower::_orb_charge, 0.0, 0.3);
    // 0 is not a valid level, so it can mean that no ascension is under way.
    tween->callback(this, [this] { _ascension_target = 0; });
    _level_tween = tween;
}

// Switching on can be animated; switching off takes effect at once. Both plain paths raise
// _mode_gen, so an evolution still in its opening wait finds a different number and stops.
void BishopHeroPower::set_ossain_mode(bool enabled, bool animate) {
    const BishopMode wanted = enabled ? BishopMode::OSSAIN_PASSIVE : BishopMode::NORMAL_BLESSING;
    if (enabled && _evolving) {
        return; // one evolution at a time
    }
    if (wanted == _mode) {
        // During the opening wait of an evolution _mode is still NORMAL_BLESSING, so switching off
        // finds nothing to change in the mode, yet it has to cancel the pending switch.
        if (!enabled) {
            ++_mode_gen; // a pending evolution does not switch any more
            _evolving = false;
        }
        return;
    }
    if (enabled && animate && is_in_scene()) {
        evolve_to_ossain_mode();
        return;
    }
    ++_mode_gen;
    _evolving = false;
    _mode = wanted;
    apply_mode_art();
}

// The flash comes first and the mode changes 0.12 s later, so there is a short time in which the
// evolution can still be called off. The wings then open over 0.55 s, the longer of the two
// parallel tweens, before the signal is sent.
Task<> BishopHeroPower::evolve_to_ossain_mode() {
    if (_mode == BishopMode::OSSAIN_PASSIVE || _evolving) {
        co_return;
    }
    _evolving = true;
    const int generation = ++_mode_gen;
    sounds().play(QStringLiteral("legendary.wav"), 0.9);
    impact(global_position(), 0.7, 0.25, QVector4D(1, 0.92f, 0.6f, 1));
    _base_pulse = 1.0;
    co_await wait_seconds(0.12);
    if (!is_in_scene() || generation != _mode_gen) {
        // _evolving is cleared only if this call still holds the latest number; otherwise the flag
        // belongs to whoever raised _mode_gen.
        if (generation == _mode_gen) {
            _evolving = false;
        }
        co_return;
    }
    _mode = BishopMode::OSSAIN_PASSIVE;
    apply_mode_art();
    pop_base();
    _wing_alpha = 0.0;
    _wing_open = 0.0;
    Tween* open = Tween::create(this, "evolution");
    track(*open, this, &BishopHeroPower::_wing_alpha, 0.8, 0.45).ease(Easing::SineOut);
    track(open->parallel(), this, &BishopHeroPower::_wing_open, 1.0, 0.55).ease(Easing::BackOut);
    co_await wait_tween(open);
    if (is_in_scene()) {
        // The extra wing weights can drop to 0 at once: in the passive mode wing_opacity() does
        // not fall below OSSAIN_WING_ALPHA and pose() keeps the wings open.
        _wing_alpha = 0.0;
        _wing_open = 0.0;
    }
    _evolving = false;
    emit ossain_evolved();
}

// ---- per frame

void BishopHeroPower::extend_aim_tween(Tween& tween, double goal, double seconds) {
    // Aiming shows the wings at 0.55 opacity but fully open, since 0.55 / 0.55 is 1. A goal of 0
    // or less fades and folds them together.
    const double wing = goal > 0 ? 0.55 : 0.0;
    track(tween, this, &BishopHeroPower::_wing_alpha, wing, seconds).ease(Easing::Linear);
    track(tween, this, &BishopHeroPower::_wing_open, wing > 0 ? wing / 0.55 : 0.0, seconds)
        .ease(Easing::SineOut);
}

// Works out the parts from the clock and the weights once per frame. Slow sine waves give the idle
// movement, and the weights blend the aiming, casting and rising poses over it. The clock drives
// most waves directly, so dt matters only where a value is carried on from the last frame, as with
// the head, the tome, the ring and the base pulse.
void BishopHeroPower::pose(double dt) {
    const double t = clock();
    const double b = std::sin(1.6 * t);
    const double aim = aim_weight();
    const bool ossain = _mode == BishopMode::OSSAIN_PASSIVE;
    const size_t level = size_t(_power_level - 1);
    if (_torso) {
        _torso->set_scale(QPointF(1 + 0.018 * b, 1 - 0.012 * b));
    }
    if (pivot()) {
        pivot()->set_scale(PIVOT_SCALE * (1 + 0.06 * _lift));
    }
    step_pivot(dt, 0.025 * std::sin(0.55 * t));
    step_glance(dt, 0.0);
    if (_head) {
        _head->set_rotation(FigureMotion::smooth_angle(_head->rotation(), head_goal(), 4.5, dt));
    }
    if (_head_sprite) {
        _head_sprite->set_scale(0.8 * _art_pop);
    }

    // Arms, staff and orb.
    const QPointF sway(0, 3 * b);
    // The larger weight wins, so aiming and casting do not add up. A full cast without aim brings
    // the left arm 0.6 of the way to its blessing pose, while full aim brings it all the way. The
    // right arm answers to casting and to the lift of an ascension. The hands sway in opposite
    // directions, 3 against 1.8 at the peak.
    const QPointF left_goal = FigureMotion::lerp(LEFT_IDLE, LEFT_BLESS, std::max(aim, 0.6 * _cast_w)) + sway;
    const QPointF right_goal =
        FigureMotion::lerp(RIGHT_IDLE, RIGHT_CAST, std::max(_cast_w, _lift)) - 0.6 * sway;
    double right_rotation = 0.0;
    if (_left_arm) {
        _left_arm->set_position(SHOULDER_L);
        _left_arm->set_rotation(arm_rotation(SHOULDER_L, ARM_L_HAND, left_goal));
    }
    if (_right_arm) {
        right_rotation = arm_rotation(SHOULDER_R, ARM_R_HAND, right_goal);
        _right_arm->set_position(SHOULDER_R);
        _right_arm->set_rotation(right_rotation);
    }
    if (_staff_pivot) {
        _staff_pivot->set_position(ARM_R_HAND * ARM_SCALE);
        // The staff hangs on the right arm, so subtracting the arm's rotation keeps it upright
        // however far the arm is raised. The idle sway fades out as _cast_w grows, and a full cast
        // leans the staff by -0.12 rad. The arm is worked out first so that the staff cancels this
        // frame's rotation and not the last one's.
        _staff_pivot->set_rotation(-right_rotation + 0.03 * std::sin(1.1 * t) * (1 - _cast_w) -
                                   0.12 * _cast_w);
        _staff_pivot->set_scale(_staff_scale);
    }
    if (_staff) {
        _staff->set_scale(STAFF_SCALE * _art_pop);
    }
    if (_orb_glow) {
        // Without charge the glow moves between 0.16 and 0.40 opacity; at full charge between 0.76
        // and 1.0, while its scale goes from 0.8 to 1.5.
        _orb_glow->set_opacity(std::clamp(0.28 + 0.12 * std::sin(3 * t) + 0.6 * _orb_charge, 0.0, 1.0));
        _orb_glow->set_scale(0.8 + 0.7 * _orb_charge);
    }
    if (_orb_flash) {
        _orb_flash->set_opacity(std::clamp(0.9 * _orb_charge, 0.0, 1.0));
        _orb_flash->set_scale(0.18 + 0.22 * _orb_charge);
        _orb_flash->set_rotation(std::fmod(2 * t, 2 * PI));
    }

    // Tome.
    _tome_spin = FigureMotion::smooth(_tome_spin, is_aiming() || is_busy() ? 1.0 : 0.0, 8.0, dt);
    if (_tome_pivot) {
        const double a = _power_level == 1 ? 2.5 : 3.0;
        _tome_pivot->set_position(TOME_POS + QPointF(0, a * std::sin(2.2 * t)) + QPointF(14, 8) * aim);
        _tome_pivot->set_rotation(0.08 * std::sin(1.5 * t) + 0.05 * std::sin(7 * t) * _tome_spin);
    }
    if (_tome) {
        const QVector4D page = _power_level == 1 ? FigureMotion::WHITE : QVector4D(1.08f, 1.04f, 0.98f, 1.0f);
        _tome->set_self_modulate(
            FigureMotion::mix(page, QVector4D(1.25f, 1.15f, 0.95f, 1.0f), 0.6 * _tome_spin));
    }
    if (_tome_glow) {
        _tome_glow->set_opacity(std::clamp(0.18 + 0.08 * std::sin(2.2 * t) + 0.45 * _tome_spin, 0.0, 1.0));
        _tome_glow->set_scale(1.4 + 0.4 * _tome_spin);
    }

    // Wings of light.
    const double opacity = wing_opacity();
    // The passive mode holds the wings at least fully open. At o = 0 they are folded by 0.9 rad at
    // scale 0.96 and do not flap, because flap is multiplied by o; at o = 1 the fold is gone and
    // the scale is 1.6 before the passive pulse.
    const double o = std::max(_wing_open, ossain ? 1.0 : 0.0);
    const double flap = o * (ossain ? 0.1 * std::sin(1.3 * t) : 0.04 * b);
    const double fold = 0.9 * (1 - o);
    const double p = ossain ? 1 + 0.04 * std::sin(1.3 * t) : 1.0;
    const double wing_scale = 1.6 * p * (0.6 + 0.4 * o);
    if (_wing_left) {
        // The left and right wings use the same terms with opposite signs, so a change to one has
        // to be mirrored in the other.
        _wing_left->set_rotation(-fold + 0.2 * _wing_spread + flap);
        _wing_left->set_scale(wing_scale);
        _wing_left->set_opacity(std::clamp(opacity, 0.0, 1.0));
    }
    if (_wing_right) {
        _wing_right->set_rotation(fold - 0.2 * _wing_spread - flap);
        _wing_right->set_scale(wing_scale);
        _wing_right->set_opacity(std::clamp(opacity, 0.0, 1.0));
    }
    if (_wings) {
        _wings->set_visible(opacity > 0.005);
    }

    // Back aura by level.
    const double boost = 0.35 * _lift;
    if (_ring) {
        // level is an index here: the ring shows at power levels 1 and 3 and turns the other way,
        // twice as fast, at 3. Level 2 has the aura wings instead, and level 3 adds the seraph to
        // the ring.
        _ring->set_visible(level != 1);
        if (level == 0) {
            _ring->set_rotation(FigureMotion::wrap_angle(_ring->rotation() + 0.35 * dt));
            _ring->set_opacity(std::clamp(0.45 + 0.1 * std::sin(1.8 * t) + boost, 0.0, 1.0));
        } else if (level == 2) {
            _ring->set_rotation(FigureMotion::wrap_angle(_ring->rotation() - 0.7 * dt));
            _ring->set_opacity(std::clamp(0.45 + boost, 0.0, 1.0));
        }
    }
    if (_aura_wings) {
        _aura_wings->set_visible(level == 1);
        if (level == 1) {
            const double w = 0.08 * std::sin(1.4 * t);
            if (_aura_wing_left) {
                _aura_wing_left->set_rotation(w);
            }
            if (_aura_wing_right) {
                _aura_wing_right->set_rotation(-w);
            }
            _aura_wings->set_scale(1 + 0.04 * std::sin(1.4 * t));
            // At full lift the boost is 0.35, which would give 1.03 here, so the sum is clamped to
            // 1.
            _aura_wings->set_opacity(std::clamp(0.68 + boost, 0.0, 1.0));
        }
    }
    if (_seraph) {
        _seraph->set_visible(level == 2);
        if (level == 2) {
            _seraph->set_scale(1.2 * (1 + 0.055 * std::sin(1.7 * t)));
            _seraph->set_rotation(0.05 * std::sin(1.4 * t));
            _seraph->set_opacity(std::clamp(0.72 + boost, 0.0, 1.0));
        }
    }

    // Used tint.
    step_used(dt);
    const QVector4D warm = _power_level == 3 ? QVector4D(1.06f, 1.04f, 1.0f, 1.0f) : FigureMotion::WHITE;
    // A fully used figure goes 0.8 of the way to grey: a red value of 1.0 becomes 1 - 0.8 * 0.38,
    // about 0.70. The pivot below gets a weaker tint of its own.
    const QVector4D body = FigureMotion::mix(warm, QVector4D(0.62f, 0.62f, 0.66f, 1.0f), 0.8 * used_weight());
    if (_torso) {
        _torso->set_self_modulate(body);
    }
    if (_head) {
        _head->set_modulate(body);
    }
    if (pivot()) {
        pivot()->set_modulate(
            FigureMotion::mix(FigureMotion::WHITE, QVector4D(0.85f, 0.85f, 0.9f, 1.0f), 0.5 * used_weight()));
    }

    // Base.
    _base_pulse = std::max(0.0, _base_pulse - 2.5 * dt);
    // A power that can be used and has not been used makes the glow breathe between 0.12 and 0.32.
    // The passive mode takes the larger of that and its own wave, so its base glows even when
    // nothing is ready.
    double ready = is_usable() && !is_used() ? 0.22 + 0.1 * std::sin(2.6 * t) : 0.0;
    if (ossain) {
        ready = std::max(ready, 0.16 + 0.1 * std::sin(1.9 * t));
        if (_base_ossain) {
            _base_ossain->set_self_modulate(FigureMotion::mix(
                FigureMotion::WHITE, QVector4D(1.18f, 1.08f, 0.9f, 1.0f), 0.5 + 0.5 * std::sin(1.9 * t)));
        }
    } else if (_power_level == 3 && _bases[2]) {
        _bases[2]->set_self_modulate(FigureMotion::mix(
            FigureMotion::WHITE, QVector4D(1.12f, 1.07f, 0.95f, 1.0f), 0.5 + 0.5 * std::sin(2.1 * t)));
    }
    if (_base_glow) {
        _base_glow->set_opacity(std::clamp(0.6 * ready + 0.7 * _base_pulse, 0.0, 1.0));
    }
}

// ---- effects

SpriteElement* BishopHeroPower::light_beam(const QPointF& from, const QPointF& to, double width,
                                           double seconds, const QVector4D& tint) {
    // The beam hangs from the middle of its top edge, which the offset puts at the start point.
    // Unturned it points down, at pi/2, so that angle is taken off: a target straight below gives
    // rotation 0.
    const double gs = effect_scale();
    SpriteElement* beam = spawn_effect(QStringLiteral("LightBeam"), _beam_picture, from, 120, true);
    beam->set_centered(false);
    beam->set_offset(QPointF(-beam->size().width() / 2, 0));
    beam->set_modulate(tint);
    beam->set_rotation(FigureMotion::direction(to - from) - PI / 2);
    const double height = std::max(1.0, beam->size().height());
    // Stretches the picture to the distance: 300 units with a picture 150 high give a scale of 2.
    // Both lower limits of 1 keep the division valid and the beam longer than nothing when start
    // and end meet.
    const double sy = std::max(QLineF(from, to).length(), 1.0) / height;
    const double w = 0.55 * gs * width;
    beam->set_scale(QPointF(0.2 * w, sy));
    Tween* grow = Tween::create(beam);
    // The width opens during the first 35% of the time and closes to 0 over the rest; for 0.22 s
    // that is 0.077 s and 0.143 s. The length stays fixed.
    grow->property(beam, "scale", QPointF(1.15 * w, sy), 0.35 * seconds).ease(Easing::QuadOut);
    grow->property(beam, "scale", QPointF(0, sy), 0.65 * seconds).ease(Easing::QuadIn);
    free_after(beam, *grow);
    return beam;
}

void BishopHeroPower::pillar(const QPointF& at, double seconds) {
    light_beam(at, at + QPointF(0, -1.1 * MEDALLION_DIAMETER * effect_scale()), 1.4, seconds,
               QVector4D(1, 0.95f, 0.8f, 0.9f));
}

void BishopHeroPower::impact(const QPointF& at, double size, double fade, const QVector4D& tint) {
    const double m = size * effect_scale();
    SpriteElement* spark = spawn_effect(QStringLiteral("LightImpact"), _impact_picture, at, 121, true);
    spark->set_modulate(tint);
    spark->set_rotation(random().randf_range(0.0, 2 * PI));
    spark->set_scale(0.3 * m);
    // The spark grows for at least 0.12 s however short the fade asked for. Its opacity starts to
    // fall 0.05 s later, so with a fade of 0.24 s it is gone after 0.29 s.
    const double seconds = std::max(fade, 0.12);
    Tween* grow = Tween::create(spark);
    grow->property(spark, "scale", QPointF(1.2 * m, 1.2 * m), seconds).ease(Easing::QuadOut);
    grow->parallel().property(spark, "opacity", 0.0, seconds).delay(0.05);
    free_after(spark, *grow);
}

SpriteElement* BishopHeroPower::halo(const QPointF& at, double from, double to, double fade,
                                     const QVector4D& tint) {
    const double m = 0.55 * effect_scale();
    SpriteElement* ring = spawn_effect(QStringLiteral("HealHalo"), _halo_picture, at, 121, true);
    ring->set_modulate(tint);
    ring->set_scale(from * m);
    Tween* turn = Tween::create(ring, "turn");
    turn->property(ring, "rotation", 2.2, 1.4);
    Tween* grow = Tween::create(ring, "grow");
    grow->property(ring, "scale", QPointF(to * m, to * m), 0.3).ease(Easing::BackOut);
    // With a fade above 0 the ring grows for 0.3 s, fades and is freed. With 0 it stays, and the
    // caller has to fade and free it, as cast_restoring_blessing() does with its halo.
    if (fade > 0) {
        grow->property(ring, "opacity", 0.0, fade);
        free_after(ring, *grow);
    }
    return ring;
}

void BishopHeroPower::flash_halo_at(QPointF at) {
    halo(at, 0.3, 1.0, 0.35, QVector4D(1, 0.97f, 0.85f, 1));
    sounds().play(QStringLiteral("heal.wav"), 1.3);
}

// The hit's effects start before the target's callback runs, and the signal goes out after it.
void BishopHeroPower::hit(HitTarget& target, double scale) {
    impact(target.pos, 0.55 * scale, 0.24, QVector4D(1, 0.96f, 0.8f, 1));
    sounds().play(QStringLiteral("shot_hit_2.wav"), 1.1);
    target.on_hit();
    emit beam_hit(target.pos);
}

// ---- actions

Tween* BishopHeroPower::relax_pose(double seconds) {
    // Takes the pose weights from wherever they are back to rest, so it also works after a raise
    // that was cut short. The staff's scale rests at 1, the other weights at 0, and the figure
    // turns back to its default rotation meanwhile.
    set_busy_goal(default_rotation());
    Tween* tween = Tween::create(this, "pose");
    tween->set_parallel();
    track(*tween, this, &BishopHeroPower::_wing_alpha, 0.0, seconds);
    track(*tween, this, &BishopHeroPower::_wing_open, 0.0, seconds).ease(Easing::SineInOut);
    track(*tween, this, &BishopHeroPower::_wing_spread, 0.0, seconds);
    tween->value(this, &HeroPowerFigure::aim_weight, &HeroPowerFigure::set_aim_weight, 0.0, seconds)
        .ease(Easing::SineInOut);
    track(*tween, this, &BishopHeroPower::_cast_w, 0.0, seconds).ease(Easing::SineInOut);
    track(*tween, this, &BishopHeroPower::_staff_scale, 1.0, seconds);
    track(*tween, this, &BishopHeroPower::_orb_charge, 0.0, seconds);
    return tween;
}

// The staff is raised until 0.18 s, the orb travels until 0.40 s, and then the heal is applied. An
// overheal adds 0.14 s for the shield, then come 0.12 s of hold and 0.28 s of relaxing: 0.80 s in
// all, or 0.94 s with the shield.
Task<> BishopHeroPower::cast_restoring_blessing(QPointF target, bool full_health_overheal,
                                                OnceCallback on_apply) {
    const bool entered = co_await enter_action();
    if (!entered) {
        co_return; // given up: nothing shows
    }
    // Makes a deferred_return() left from an earlier beam give up, which would otherwise relax the
    // pose this cast is about to raise.
    ++_return_gen;
    const double start = FrameClock::instance().time();
    bool here = true;
    set_busy_goal(aim_angle(target));
    sounds().play(QStringLiteral("spell.wav"), 1.15);
    Tween* raise = Tween::create(this, "pose");
    raise->set_parallel();
    track(*raise, this, &BishopHeroPower::_wing_alpha, 0.95, 0.18);
    track(*raise, this, &BishopHeroPower::_wing_open, 1.0, 0.18).ease(Easing::BackOut);
    track(*raise, this, &BishopHeroPower::_wing_spread, 1.0, 0.18);
    raise->value(this, &HeroPowerFigure::aim_weight, &HeroPowerFigure::set_aim_weight, 1.0, 0.18)
        .ease(Easing::SineOut);
    track(*raise, this, &BishopHeroPower::_cast_w, 1.0, 0.18).ease(Easing::SineOut);
    track(*raise, this, &BishopHeroPower::_staff_scale, 1.08, 0.18);
    track(*raise, this, &BishopHeroPower::_orb_charge, 1.0, 0.18);
    // Steps are timed from the common start and not from one another, so a late frame does not
    // push the following steps back.
    here = co_await pause_until(start, 0.18);
    if (!here) {
        abandon_action();
        co_return;
    }

    // The orb's travel.
    const QPointF from = staff_orb_global_position();
    const double gs = effect_scale();
    SpriteElement* orb = spawn_effect(QStringLiteral("BlessingOrb"), _impact_picture, from, 120, true);
    orb->set_modulate(1, 0.95, 0.75, 1);
    orb->set_scale(0.22 * gs);
    light_beam(from, target, 0.45, 0.22 + 0.12, QVector4D(1, 0.95f, 0.8f, 0.55f));
    Tween* travel = Tween::create(orb);
    // 0.22 s is the gap between 0.18 and 0.40, so the orb arrives as the heal is applied. The beam
    // beside it lasts 0.12 s longer.
    travel->property(orb, "position", target, 0.22).ease(Easing::SineIn);
    travel->parallel().property(orb, "rotation", 4.0, 0.22);
    free_after(orb, *travel);
    here = co_await pause_until(start, 0.40);
    if (!here) {
        abandon_action();
        co_return;
    }

    // The impact.
    QPointer<SpriteElement> blessing = halo(target, 0.2, 1.25, 0.0, QVector4D(1, 0.96f, 0.8f, 1));
    sounds().play(QStringLiteral("heal.wav"), 1.0);
    on_apply();
    emit blessing_applied();
    Tween* settle = Tween::create(this, "orb");
    track(*settle, this, &BishopHeroPower::_orb_charge, 0.0, 0.2);
    double at = 0.40;
    if (full_health_overheal) {
        at += 0.14;
        co_await pause_until(start, at);
        if (blessing) {
            sounds().play(QStringLiteral("shield_2.wav"), 1.1);
            // The halo has had 0.14 s of its 0.3 s growth, so the pulse swells from the size
            // reached so far to 1.22 times that and returns to it.
            const QPointF now = blessing->scale();
            Tween* shield = Tween::create(blessing.data(), "shield");
            shield->property(blessing.data(), "modulate", QVector4D(0.85f, 0.95f, 1.35f, 1.0f), 0.08);
            Tween* pulse = Tween::create(blessing.data(), "grow"); // the pulse takes over the growth
            pulse->property(blessing.data(), "scale", now * 1.22, 0.12).ease(Easing::BackOut);
            pulse->property(blessing.data(), "scale", now, 0.14);
            halo(target, 0.9, 1.6, 0.3, QVector4D(0.7f, 0.85f, 1.4f, 1));
        }
    }
    at += 0.12;
    co_await pause_until(start, at);
    if (blessing) {
        Tween* fade = Tween::create(blessing.data(), "fade");
        fade->property(blessing.data(), "opacity", 0.0, 0.3);
        free_after(blessing.data(), *fade);
    }
    relax_pose(0.28);
    co_await pause_until(start, at + 0.28);
    end_action();
}

// The targets and callbacks are taken by value, so they live in the coroutine's frame across the
// waits and next can safely refer into adjacent. The primary is hit at 0.28 s; the beam goes on to
// the neighbours at 0.42 s only if the primary will die.
Task<> BishopHeroPower::fire_purifying_beam(HitTarget primary, QList<HitTarget> adjacent,
                                            OnceCallback on_primary_killed, OnceCallback on_adjacent_killed) {
    const bool entered = co_await enter_action();
    if (!entered) {
        co_return; // given up: nothing shows
    }
    const int generation = ++_return_gen;
    const double start = FrameClock::instance().time();
    bool here = true;
    const QPointF p = primary.pos;
    set_busy_goal(aim_angle(p));
    Tween* raise = Tween::create(this, "pose");
    raise->set_parallel();
    track(*raise, this, &BishopHeroPower::_wing_alpha, 1.0, 0.2);
    track(*raise, this, &BishopHeroPower::_wing_open, 1.0, 0.2);
    track(*raise, this, &BishopHeroPower::_wing_spread, 1.0, 0.2);
    track(*raise, this, &BishopHeroPower::_cast_w, 1.0, 0.2).ease(Easing::SineOut);
    track(*raise, this, &BishopHeroPower::_staff_scale, 1.06, 0.2);
    track(*raise, this, &BishopHeroPower::_orb_charge, 1.0, 0.2).ease(Easing::QuadIn);
    here = co_await pause_until(start, 0.2);
    if (!here) {
        abandon_action();
        co_return;
    }
    sounds().play(QStringLiteral("buff.wav"), 1.25);
    light_beam(staff_orb_global_position(), p, 1.0, 0.22);
    co_await pause_until(start, 0.28);
    hit(primary, 1.2);
    // The raise ended at 0.2 s, so no tween of this action overwrites the lowered charge.
    _orb_charge = 0.4;
    here = co_await pause_until(start, 0.42);
    if (!here) {
        abandon_action();
        co_return;
    }
    if (primary.will_die) {
        on_primary_killed();
        bool any_died = false;
        double at = 0.42;
        for (HitTarget& next : adjacent) {
            sounds().play(QStringLiteral("buff.wav"), 1.5);
            light_beam(p, next.pos, 0.75, 0.16);
            // Each neighbour takes 0.16 s, 0.07 before the hit and 0.09 after it. Two neighbours
            // are hit at 0.49 s and 0.65 s, and the chain ends at 0.74 s. Each beam starts from
            // the primary, not from the neighbour before.
            at += 0.07;
            co_await pause_until(start, at);
            hit(next, 0.9);
            any_died = any_died || next.will_die;
            at += 0.09;
            here = co_await pause_until(start, at);
            if (!here) {
                abandon_action();
                co_return;
            }
        }
        // Called once after the whole chain, however many neighbours died.
        if (any_died) {
            on_adjacent_killed();
        }
    }
    end_action();
    // Not awaited: the action is already over, so another can start at once, and the raised pose
    // is held a little longer in case one does.
    deferred_return(generation);
}

Task<> BishopHeroPower::deferred_return(int generation) {
    co_await wait_seconds(0.12);
    // A new action raises _return_gen or makes the figure busy during the wait. The pose then
    // belongs to that action and is left alone.
    if (_return_gen != generation || is_busy() || !is_in_scene()) {
        co_return;
    }
    // The figure counts as busy while it relaxes and is released when the 0.28 s are over.
    set_busy(true);
    relax_pose(0.28);
    co_await wait_seconds(0.28);
    set_busy(false);
}
