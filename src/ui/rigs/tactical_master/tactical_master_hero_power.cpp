/*
 * Drives a soldier whose shot count picks one of three weapon tiers. Tweens for swaps, reloads and
 * barrages mostly change plain pose fields such as _wpn_tilt or _lh_wpn, and pose() turns those
 * into element transforms. Counts arrive through sync_shots or add_shots; while the figure is busy
 * the server's number is just stored in _server_shots. A barrage holds the figure from
 * enter_action to end_action, sends one tracer per target, runs that target's callback on arrival,
 * and finally settles count and weapon to _server_shots.
 */
#include "ui/rigs/tactical_master/tactical_master_hero_power.h"

#include "platform/scene/controls/label.h"
#include "platform/scene/controls/particle_emitter.h"
#include "platform/scene/picture_drawing.h"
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

HeroPowerFigure::FrameValues soldier_frame_values() {
    HeroPowerFigure::FrameValues v;
    v.pivot = QStringLiteral("SoldierPivot");
    v.diameter = TacticalMasterHeroPower::MEDALLION_DIAMETER;
    v.idle_rate = 3.0;
    v.formula = HeroPowerFigure::AimFormula::ByDirection;
    for (const double angle : TacticalMasterHeroPower::HEAD_LOOK_ANGLES) {
        v.look_angles << angle;
    }
    v.first_glance_min = v.glance_min = 1.5;
    v.first_glance_max = v.glance_max = 2.8;
    return v;
}

} // namespace

TacticalMasterHeroPower::TacticalMasterHeroPower(Element* parent)
    : HeroPowerFigure(soldier_frame_values(), parent) {}

// Five shots or fewer, zero included, give the pistol, 6 to 10 the SMG, and 11 or more the
// minigun.
int TacticalMasterHeroPower::tier_for_shots(int shots) {
    return shots <= 5 ? PISTOL : shots <= 10 ? SMG : MINIGUN;
}

// The barrage waits this long by the clock and then calls pose_reset, which kills the reload
// tween. When step times in add_reload change, RELOAD_TIME must change with them, or the motion is
// cut short or followed by a gap.
double TacticalMasterHeroPower::reload_duration(int tier) {
    return RELOAD_TIME[size_t(std::clamp(tier, 0, 2))];
}

// Finds the rotation and lengthwise stretch that bring the hand to the target. With the hand at
// (0, 100) and a target 110 away the stretch is 1.1; a target 200 away is clamped to 1.2, so the
// hand points at it but stops at 120.
std::pair<double, double> TacticalMasterHeroPower::solve_arm(const QPointF& shoulder,
                                                             const QPointF& hand_local,
                                                             const QPointF& target) {
    const QPointF v = target - shoulder;
    const double stretch =
        std::clamp(FigureMotion::length(v) / std::max(FigureMotion::length(hand_local), 1e-6), 0.5, 1.2);
    // The stretch acts along y alone, which changes the heading of a hand lying off that axis, so
    // the angle is taken from the stretched hand.
    const QPointF h(hand_local.x(), hand_local.y() * stretch);
    return {FigureMotion::heading(v) - FigureMotion::heading(h), stretch};
}

QImage TacticalMasterHeroPower::paint_shell_casing() {
    QImage casing(5, 12, QImage::Format_ARGB32_Premultiplied);
    casing.fill(QColor::fromRgbF(1.0f, 0.86f, 0.45f));
    for (int y = 0; y < 12; ++y) {
        casing.setPixelColor(0, y, QColor::fromRgbF(0.6f, 0.42f, 0.15f));
        casing.setPixelColor(4, y, QColor::fromRgbF(0.6f, 0.42f, 0.15f));
    }
    // Painted after the sides, so the rim colour wins at the two top corner pixels.
    for (int x = 0; x < 5; ++x) {
        casing.setPixelColor(x, 0, QColor::fromRgbF(0.95f, 0.7f, 0.35f));
    }
    return casing;
}

void TacticalMasterHeroPower::create_sounds() {
    sounds().create(this, {{"cannon_fire.wav", -13.0, 8, "assets/sfx/navio_pirata/"},
                           {"click.wav", -6.0},
                           {"place_2.wav", -8.0},
                           {"coin_spin.wav", -12.0},
                           {"shot_hit_1.wav", -9.0, 6}});
}

// The paths must match the element names in the figure's template. Later code tests these pointers
// before use, so a figure lacking a part still poses the rest.
void TacticalMasterHeroPower::look_up_parts() {
    _base = find(QStringLiteral("BaseMedallion"));
    _base_glow = find(QStringLiteral("BaseGlow"));
    _badge = find(QStringLiteral("AmmoCounterBadge"));
    _label = find_as<Label>(QStringLiteral("AmmoCounterBadge/ShotsLabel"));
    _torso_standing = find(QStringLiteral("SoldierPivot/TorsoStanding"));
    _torso_crouched = find(QStringLiteral("SoldierPivot/TorsoCrouched"));
    _left_arm = find(QStringLiteral("SoldierPivot/LeftArmPivot"));
    _right_arm = find(QStringLiteral("SoldierPivot/RightArmPivot"));
    _magazine = find(QStringLiteral("SoldierPivot/LeftArmPivot/MagazineProp"));
    _weapon = find(QStringLiteral("SoldierPivot/WeaponPivot"));
    _weapons = {find(QStringLiteral("SoldierPivot/WeaponPivot/WeaponPistol")),
                find(QStringLiteral("SoldierPivot/WeaponPivot/WeaponSMG")),
                find(QStringLiteral("SoldierPivot/WeaponPivot/WeaponMinigun"))};
    _muzzle = find(QStringLiteral("SoldierPivot/WeaponPivot/MuzzleMarker"));
    _flash = find(QStringLiteral("SoldierPivot/WeaponPivot/MuzzleMarker/MuzzleFlashSprite"));
    _glow = find(QStringLiteral("SoldierPivot/WeaponPivot/MuzzleMarker/MuzzleGlow"));
    _head = find(QStringLiteral("SoldierPivot/HeadPivot"));
    if (_tracer_picture.isNull()) {
        _tracer_picture = PictureDrawing::load(QString::fromLatin1(TRACER_TEX));
    }
}

void TacticalMasterHeroPower::apply_initial_state() {
    look_up_parts();
    auto* first = find_as<ParticleEmitter>(QStringLiteral("SoldierPivot/WeaponPivot/ShellEjectParticles"));
    // The empty test keeps a second call from adding more emitters. The template's own emitter
    // counts as number 1, hence copies start at 2 and the total is SHELL_EMITTERS.
    if (first && _shells.isEmpty() && _weapon) {
        first->set_picture(paint_shell_casing());
        _shells << first;
        for (int i = 2; i <= SHELL_EMITTERS; ++i) {
            ParticleEmitter* copy = first->copy();
            _weapon->add_child(copy, QStringLiteral("ShellEjectParticles%1").arg(i));
            _shells << copy;
        }
    }
    // Runs after the emitters exist, because apply_tier also moves them to the ejection port of
    // the current weapon.
    apply_tier(_tier);
    update_label(false);
}

QString TacticalMasterHeroPower::label_text() const {
    return _label ? _label->text() : QString::number(_shots);
}

bool TacticalMasterHeroPower::is_magazine_shown() const {
    return _magazine && _magazine->is_visible();
}

// ---- counter and tiers

void TacticalMasterHeroPower::apply_tier(int tier) {
    _tier = std::clamp(tier, 0, 2);
    for (int i = 0; i < 3; ++i) {
        if (_weapons[size_t(i)]) {
            _weapons[size_t(i)]->set_visible(i == _tier);
            // Only the weapon in use is tinted while posing, so without this reset a weapon put
            // away in mid-glow would come back with its old tint.
            _weapons[size_t(i)]->set_modulate(1, 1, 1, 1);
        }
    }
    if (_muzzle) {
        _muzzle->set_position(MUZZLE_W[size_t(_tier)]);
    }
    // The support point is in the weapon's own coordinates and differs by tier, so it has to
    // change together with the visible weapon.
    _lh_wpn = LEFT_SUPPORT_W[size_t(_tier)];
    for (ParticleEmitter* shell : _shells) {
        shell->set_position(SHELL_PORT_W[size_t(_tier)]);
    }
}

void TacticalMasterHeroPower::update_label(bool pulse) {
    if (_label) {
        _label->set_text(QString::number(_shots));
    }
    if (pulse) {
        _badge_pulse = 1.0;
    }
}

// Takes the authoritative count; negative input becomes 0. The first call sets count and weapon
// without any motion. Later a rise plays a reload, a drop is deferred, and while busy the number
// is stored for the end of the barrage.
void TacticalMasterHeroPower::sync_shots(int n) {
    n = std::max(0, n);
    _server_shots = n;
    // Raised even when the number is unchanged, so a waiting barrage can tell that a sync arrived,
    // which comparing counts could not show.
    ++_syncs;
    if (!_initialized) {
        _initialized = true;
        _shots = n;
        // pose_reset puts the left hand on the support point of the old tier, so apply_tier has to
        // come after it.
        pose_reset();
        apply_tier(tier_for_shots(n));
        update_label(false);
        return;
    }
    if (is_busy()) {
        return;
    }
    if (n > _shots) {
        add_shots(n - _shots);
    } else if (n < _shots) {
        // The drop may belong to a barrage that is about to start. By the time this runs, a busy
        // figure keeps its count and lets the barrage count down; otherwise the newest server
        // count is used, not the one from this call.
        FrameClock::instance().defer(this, [this] {
            if (!is_busy() && _server_shots >= 0 && _server_shots < _shots) {
                set_count(_server_shots);
            }
        });
    }
}

// Changes the count without a reload. Going from 7 to 4 crosses from SMG to pistol and plays a
// swap, while 4 to 2 just pulses the badge.
void TacticalMasterHeroPower::set_count(int n) {
    _shots = n;
    update_label(true);
    const int tier = tier_for_shots(n);
    if (tier != _tier) {
        pose_reset();
        Tween* swap = Tween::create(this);
        add_swap(*swap, tier);
        _reload_tween = swap;
    }
}

void TacticalMasterHeroPower::add_shots(int amount) {
    if (amount <= 0) {
        return;
    }
    // Counted before the busy test, so the label shows the gain at once even when the reload
    // motion is skipped.
    _shots += amount;
    update_label(true);
    if (is_busy()) {
        return;
    }
    pose_reset();
    const int tier = tier_for_shots(_shots);
    Tween* reload = Tween::create(this);
    // The swap must come first, so that the reload plays on the new weapon: 4 shots plus 3 make 7,
    // which swaps pistol for SMG and then reloads the SMG.
    if (tier != _tier) {
        add_swap(*reload, tier);
    }
    add_reload(*reload, tier);
    _reload_tween = reload;
}

void TacticalMasterHeroPower::pose_reset() {
    // The tween is killed before the fields are reset, since it would otherwise go on writing to
    // them.
    if (_reload_tween) {
        _reload_tween->kill();
    }
    _reload_tween = nullptr;
    _wpn_tilt = 0.0;
    _wpn_back = 0.0;
    _wpn_pop = 1.0;
    _wpn_snap = 1.0;
    _lh_chest_w = 0.0;
    // A swap killed before its callback has not changed _tier yet, so the hand returns to the
    // weapon that is still shown.
    _lh_wpn = LEFT_SUPPORT_W[size_t(_tier)];
    _spin = 0.0;
    _stance = QPointF(1, 1);
    if (_magazine) {
        _magazine->hide();
    }
}

// Shrinks the weapon to 0.55, exchanges it at its smallest and lets it spring back. The 0.07 s and
// 0.11 s add up to the 0.18 s that the barrage allows for a swap.
void TacticalMasterHeroPower::add_swap(Tween& tween, int tier) {
    using T = TacticalMasterHeroPower;
    track(tween, this, &T::_wpn_pop, 0.55, 0.07).ease(Easing::SineIn);
    track(tween.parallel(), this, &T::_wpn_back, 18.0, 0.07);
    tween.callback(this, [this, tier] {
        apply_tier(tier);
        _tier_pulse = 1.0;
        sounds().play(QStringLiteral("click.wav"), 0.8);
    });
    track(tween, this, &T::_wpn_pop, 1.0, 0.11).ease(Easing::BackOut);
    track(tween.parallel(), this, &T::_wpn_back, 0.0, 0.11).ease(Easing::BackOut);
}

// Appends the reload of one tier. The left hand is steered by two fields: _lh_wpn is a point in
// weapon coordinates, so the hand rides along when the weapon tilts, and _lh_chest_w blends from
// that point towards the chest, where the magazine is fetched.
void TacticalMasterHeroPower::add_reload(Tween& tween, int tier) {
    using T = TacticalMasterHeroPower;
    // Taken from the argument, not from _tier: when a swap precedes the reload in the same tween,
    // _tier is still the old one while these steps are being added.
    const size_t k = size_t(tier);
    const auto show_magazine = [this](bool shown) {
        if (_magazine) {
            _magazine->set_visible(shown);
        }
    };
    // The magazine vanishes as the click sounds, as if it had gone into the weapon. The pitch
    // drops with each tier: 1.25, 1.0, 0.75.
    const auto seat = [this, show_magazine](double pitch) {
        show_magazine(false);
        sounds().play(QStringLiteral("click.wav"), pitch);
    };
    if (tier == PISTOL) {
        // The pistol steps last 0.08 + 0.1 + 0.035 + 0.045 + 0.08 = 0.34 s: fetch, insert, reach
        // for the slide, pull it, return to the support point.
        track(tween, this, &T::_wpn_tilt, -0.35, 0.08).ease(Easing::SineOut);
        track(tween.parallel(), this, &T::_lh_chest_w, 1.0, 0.08).ease(Easing::SineOut);
        tween.callback(this, [show_magazine] { show_magazine(true); });
        // The chest weight falls while the weapon-side goal moves to the magazine well, so the
        // hand travels from the chest into the well in one movement.
        track(tween, this, &T::_lh_chest_w, 0.0, 0.1).ease(Easing::CubicIn);
        track(tween.parallel(), this, &T::_lh_wpn, MAGWELL_W[k], 0.1).ease(Easing::CubicIn);
        tween.callback(this, [seat] { seat(1.25); });
        track(tween, this, &T::_lh_wpn, SLIDE_W[k], 0.035);
        tween.callback(this, [this] { sounds().play(QStringLiteral("place_2.wav"), 1.9); });
        track(tween, this, &T::_lh_wpn, SLIDE_W[k] + QPointF(0, SLIDE_PULL[k]), 0.045).ease(Easing::QuadOut);
        track(tween.parallel(), this, &T::_wpn_snap, 1.07, 0.045);
        track(tween, this, &T::_lh_wpn, LEFT_SUPPORT_W[k], 0.08).ease(Easing::SineInOut);
        track(tween.parallel(), this, &T::_wpn_tilt, 0.0, 0.08);
        track(tween.parallel(), this, &T::_wpn_snap, 1.0, 0.08);
    } else if (tier == SMG) {
        track(tween, this, &T::_wpn_tilt, -0.55, 0.1).ease(Easing::SineOut);
        track(tween.parallel(), this, &T::_wpn_back, 10.0, 0.1);
        track(tween.parallel(), this, &T::_lh_chest_w, 1.0, 0.1).ease(Easing::SineOut);
        tween.callback(this, [show_magazine] { show_magazine(true); });
        track(tween, this, &T::_lh_chest_w, 0.0, 0.1).ease(Easing::CubicIn);
        track(tween.parallel(), this, &T::_lh_wpn, MAGWELL_W[k], 0.1).ease(Easing::CubicIn);
        tween.callback(this, [seat] { seat(1.0); });
        // A jolt of 0.06 radians there and back within 0.04 s, felt as the magazine seats.
        track(tween, this, &T::_wpn_tilt, -0.49, 0.02);
        track(tween, this, &T::_wpn_tilt, -0.55, 0.02);
        track(tween, this, &T::_lh_wpn, SLIDE_W[k], 0.03);
        tween.callback(this, [this] { sounds().play(QStringLiteral("place_2.wav"), 1.55); });
        track(tween, this, &T::_lh_wpn, SLIDE_W[k] + QPointF(0, SLIDE_PULL[k]), 0.07).ease(Easing::QuadOut);
        track(tween, this, &T::_wpn_back, -6.0, 0.05).ease(Easing::QuadOut);
        track(tween.parallel(), this, &T::_wpn_tilt, 0.0, 0.1).ease(Easing::SineInOut);
        track(tween.parallel(), this, &T::_lh_wpn, LEFT_SUPPORT_W[k], 0.1).ease(Easing::SineInOut);
        track(tween, this, &T::_wpn_back, 0.0, 0.05);
    } else {
        tween.callback(this, [show_magazine] { show_magazine(true); });
        track(tween, this, &T::_stance, QPointF(1.04, 0.96), 0.18).ease(Easing::SineOut);
        track(tween.parallel(), this, &T::_lh_chest_w, 0.6, 0.08).ease(Easing::SineOut);
        // Two tracks drive the same field without overlapping: it rises to 0.6 during the first
        // 0.08 s, then this one waits 0.08 s and brings it back by 0.18 s, when the stance and
        // hand tracks end too.
        track(tween.parallel(), this, &T::_lh_chest_w, 0.0, 0.1).ease(Easing::SineIn).delay(0.08);
        track(tween.parallel(), this, &T::_lh_wpn, MAGWELL_W[k], 0.18).ease(Easing::CubicInOut);
        tween.callback(this, [this, seat] {
            seat(0.75);
            sounds().play(QStringLiteral("coin_spin.wav"), 1.6);
        });
        // _spin feeds the weapon's shaking, the flutter of the barrel width and the glow, so this
        // short rise and fall shows as the minigun being tested.
        track(tween, this, &T::_spin, 1.0, 0.06).ease(Easing::QuadOut);
        track(tween.parallel(), this, &T::_lh_wpn, LEFT_SUPPORT_W[k], 0.12).ease(Easing::SineInOut);
        tween.interval(0.12);
        track(tween, this, &T::_spin, 0.0, 0.16).ease(Easing::SineOut);
        track(tween.parallel(), this, &T::_stance, QPointF(1, 1), 0.16).ease(Easing::SineInOut);
    }
}

// ---- posing

QPointF TacticalMasterHeroPower::left_hand_position() const {
    // The result is in the coordinates of SoldierPivot, the arm's parent, not in global ones;
    // without an arm it is the origin.
    return _left_arm ? _left_arm->local_transform().map(ARM_L_HAND) : QPointF();
}

QPointF TacticalMasterHeroPower::right_hand_position() const {
    return _right_arm ? _right_arm->local_transform().map(ARM_R_HAND) : QPointF();
}

QPointF TacticalMasterHeroPower::muzzle_global_position() const {
    return _muzzle ? _muzzle->global_position() : global_position();
}

void TacticalMasterHeroPower::pose(double dt) {
    const double t = clock();
    // The breath is slower with the minigun. It is also handed to the weapon pose, so that the SMG
    // and minigun bob in time with the chest.
    const double b = _tier == MINIGUN ? std::sin(1.5 * t) : std::sin(2.1 * t);
    for (Element* torso : {_torso_standing, _torso_crouched}) {
        if (torso) {
            torso->set_scale(QPointF(1 + 0.02 * b, 1 - 0.012 * b));
        }
    }
    // The torso pictures change over halfway through the crouch, while the pivot shrinks gradually
    // to 0.95 of its width and 0.92 of its height.
    const bool crouched = _crouch > 0.5;
    if (_torso_standing) {
        _torso_standing->set_visible(!crouched);
    }
    if (_torso_crouched) {
        _torso_crouched->set_visible(crouched);
    }
    if (pivot()) {
        pivot()->set_scale(QPointF(RIG_SCALE * _stance.x() * (1 + (0.95 - 1) * _crouch),
                                   RIG_SCALE * _stance.y() * (1 + (0.92 - 1) * _crouch)));
    }
    // During an action the barrage turns the pivot with its own tweens; an idle swing here would
    // work against the aim.
    if (!is_busy()) {
        step_pivot(dt, 0.03 * std::sin(0.6 * t) + 0.01 * std::sin(1.7 * t + 1.1));
    }
    step_glance(dt, 0.0);
    if (_head) {
        _head->set_rotation(FigureMotion::smooth_angle(_head->rotation(), head_goal(), 6.0, dt));
    }
    pose_weapon_and_arms(t, b);
    pose_effects(dt);
}

void TacticalMasterHeroPower::pose_weapon_and_arms(double t, double b) {
    // Fades the idle sway: 1 for a free, standing figure and 0 as soon as it is busy or fully
    // crouched, so aiming is not disturbed.
    const double calm = 1 - std::min(1.0, _crouch + (is_busy() ? 1.0 : 0.0));
    QPointF sway;
    double sway_rotation = 0.0;
    if (_tier == PISTOL) {
        sway = QPointF(2.5 * std::sin(1.7 * t), 1.6 * std::sin(2.3 * t)) * calm;
        sway_rotation = 0.035 * std::sin(1.3 * t) * calm;
    } else if (_tier == SMG) {
        sway = QPointF(1.0 * std::sin(1.2 * t), 1.0 * b) * calm;
        sway_rotation = 0.012 * std::sin(0.9 * t) * calm;
    } else {
        sway = QPointF(1.2 * std::sin(0.8 * t), 3.0 + 2.4 * b + 0.4 * std::sin(5.3 * t)) * calm;
        sway_rotation = 0.01 * std::sin(0.7 * t) * calm;
    }
    QPointF jitter;
    if (_spin > 0) {
        jitter.rx() += 1.8 * std::sin(90 * t) * _spin;
    }
    if (_fire_jitter > 0) {
        jitter += QPointF(random().randf_range(-2, 2), random().randf_range(-1, 1)) * _fire_jitter;
    }
    const size_t k = size_t(_tier);
    if (_weapon) {
        _weapon->set_position(WEAPON_PIVOT_POS[k] + sway + jitter + QPointF(0, _recoil + _wpn_back));
        _weapon->set_rotation(WEAPON_PIVOT_ROT[k] + _wpn_tilt + sway_rotation);
        // Swap and slide motion have separate factors, so neither overwrites the other's scale.
        _weapon->set_scale(_wpn_pop * _wpn_snap);
    }
    if (_weapons[MINIGUN]) {
        _weapons[MINIGUN]->set_scale(
            QPointF(MINIGUN_SCALE * (1 + 0.045 * std::sin(80 * t) * _spin), MINIGUN_SCALE));
    }
    // At rest the minigun glow moves between 0 and 0.1. While firing, calm is 0 and full spin
    // gives 0.45, which makes the tint about 0.91, 1.11, 1.20: less red, more blue. The other
    // tiers get 0 and stay untinted.
    const double glow = _tier == MINIGUN ? (0.05 + 0.05 * std::sin(2.6 * t)) * calm + 0.45 * _spin : 0.0;
    if (_weapons[k]) {
        _weapons[k]->set_modulate(1 + (0.8 - 1) * glow, 1 + 0.25 * glow, 1 + 0.45 * glow, 1);
    }
    if (!_weapon) {
        return;
    }
    const bool crouched = _crouch > 0.5;
    // Read after the weapon has been placed for this frame, so both hands follow its sway, recoil
    // and tilt without lagging a frame.
    const QTransform weapon = _weapon->local_transform();
    const QPointF right_goal = weapon.map(RIGHT_HAND_W[k]);
    // With a chest weight of 0.6 the goal lies 60 percent of the way from the point on the weapon
    // to the chest.
    const QPointF left_goal = FigureMotion::lerp(weapon.map(_lh_wpn), CHEST_POINT, _lh_chest_w);
    const QPointF left_shoulder = crouched ? SHOULDER_L_CROUCH : SHOULDER_L;
    const QPointF right_shoulder = crouched ? SHOULDER_R_CROUCH : SHOULDER_R;
    double left_stretch = 1.0;
    if (_left_arm) {
        const auto [angle, stretch] = solve_arm(left_shoulder, ARM_L_HAND, left_goal);
        _left_arm->set_position(left_shoulder);
        _left_arm->set_rotation(angle);
        _left_arm->set_scale(QPointF(1, stretch));
        left_stretch = stretch;
    }
    if (_right_arm) {
        const auto [angle, stretch] = solve_arm(right_shoulder, ARM_R_HAND, right_goal);
        _right_arm->set_position(right_shoulder);
        _right_arm->set_rotation(angle);
        _right_arm->set_scale(QPointF(1, stretch));
    }
    // The magazine hangs on the left arm and inherits its stretch and rotation. Both are cancelled
    // here: at a stretch of 1.2 the local height factor is 0.417, which comes out at 0.5 again,
    // and the magazine ends up at the weapon's angle.
    if (_magazine && _magazine->is_visible() && _left_arm) {
        _magazine->set_scale(QPointF(0.5, 0.5 / std::max(left_stretch, 0.1)));
        _magazine->set_rotation(_weapon->rotation() - _left_arm->rotation());
    }
}

void TacticalMasterHeroPower::pose_effects(double dt) {
    // The used look waits until the action is over, so the barrage itself plays in full colour.
    // Fully dimmed, red and green are at 0.62 and blue at 0.68.
    const double goal = is_used() && !is_busy() ? 1.0 : 0.0;
    _used_w = FigureMotion::step_toward(_used_w, goal, 3 * dt);
    const QVector4D tint(float(1 - 0.38 * _used_w), float(1 - 0.38 * _used_w), float(1 - 0.32 * _used_w), 1);
    if (pivot()) {
        pivot()->set_modulate(tint);
    }
    if (_base) {
        _base->set_modulate(tint);
    }
    // Fades from 1 to 0 in about 0.45 s after a swap; the badge pulse below takes 0.25 s.
    _tier_pulse = std::max(0.0, _tier_pulse - 2.2 * dt);
    // A slow shimmer between 0.01 and 0.13 while the power can be used. A tier change adds up to
    // 0.5 on top, even when it cannot.
    const double ready = is_usable() && !is_used() ? 0.07 + 0.06 * std::sin(3.2 * clock()) : 0.0;
    if (_base_glow) {
        _base_glow->set_opacity(std::clamp(ready + 0.5 * _tier_pulse, 0.0, 1.0));
    }
    _badge_pulse = std::max(0.0, _badge_pulse - 4 * dt);
    if (_badge) {
        _badge->set_scale(1 + 0.22 * _badge_pulse);
    }
    // Counted in frame time: at 60 frames per second the 0.045 s set by fire_one run out on the
    // third frame.
    if (_flash_left > 0) {
        _flash_left -= dt;
        if (_flash_left <= 0) {
            for (Element* part : {_flash, _glow}) {
                if (part) {
                    part->hide();
                }
            }
        }
    }
}

// ---- the barrage

Task<> TacticalMasterHeroPower::fire_shot_barrage(QList<HitTarget> targets, bool consume_shots,
                                                  int start_count, int final_count) {
    // Without targets the counts stay as they are and barrage_finished is not emitted.
    if (targets.isEmpty()) {
        co_return;
    }
    const quint64 syncs_at_request = _syncs;
    const bool entered = co_await enter_action();
    if (!entered) {
        // When the action cannot be entered, the hits are still reported, at once and without
        // tracers, so that whatever depends on the callbacks goes on.
        for (HitTarget& target : targets) {
            target.on_hit();
        }
        co_return;
    }
    // A negative count means not given. With 8 shots held and neither count given, the final count
    // is 0 if shots are consumed and 8 if not.
    const int start = start_count >= 0 ? start_count : _shots;
    const int final = final_count >= 0 ? final_count : (consume_shots ? 0 : start);
    // A count the server sent while this barrage waited its turn is newer than its final count.
    if (_syncs == syncs_at_request) {
        _server_shots = final;
    }
    const double begun = FrameClock::instance().time();
    if (start > _shots) {
        // The reload as on a free figure; the barrage waits for it.
        const int reload_tier = tier_for_shots(start);
        const bool swap = reload_tier != _tier;
        _shots = start;
        update_label(true);
        pose_reset();
        Tween* reload = Tween::create(this);
        if (swap) {
            add_swap(*reload, reload_tier);
        }
        add_reload(*reload, reload_tier);
        _reload_tween = reload;
        co_await pause_until(begun, reload_duration(reload_tier) + (swap ? 0.18 : 0.0));
    }
    // Ends whatever remains of a reload or swap before the barrage moves the same fields.
    pose_reset();
    _shots = start;
    update_label(false);
    // Kept for the whole barrage: the weapon does not change as the count falls, and a lower tier
    // is taken up at the end through set_count.
    const int tier = _tier;
    const size_t k = size_t(tier);
    const double settled = FrameClock::instance().time();
    // The minigun is fired standing, with a spin-up; the two lighter weapons are fired from a
    // crouch.
    if (tier == MINIGUN) {
        sounds().play(QStringLiteral("coin_spin.wav"), 1.8);
        Tween* settle = Tween::create(this, "barrage");
        settle->set_parallel();
        track(*settle, this, &TacticalMasterHeroPower::_spin, 1.0, 0.18).ease(Easing::QuadOut);
        track(*settle, this, &TacticalMasterHeroPower::_stance, QPointF(1.03, 0.97), 0.18);
    } else {
        Tween* settle = Tween::create(this, "barrage");
        settle->set_parallel();
        track(*settle, this, &TacticalMasterHeroPower::_crouch, 1.0, 0.16).ease(Easing::BackOut);
        track(*settle, this, &TacticalMasterHeroPower::_wpn_back, -6.0, 0.16).ease(Easing::SineOut);
    }
    if (!co_await pause_until(settled, tier == MINIGUN ? 0.18 : 0.16)) {
        abandon_action();
        co_return;
    }
    if (tier == MINIGUN) {
        _fire_jitter = 1.0;
    }
    const double interval = SHOT_INTERVAL[k];
    const int total = int(targets.size());
    for (int i = 0; i < total; ++i) {
        const QPointF p = targets[i].pos;
        const double r = pivot() ? pivot()->rotation() : 0.0;
        // The difference is wrapped so the soldier turns the short way: from 3.0 to an aim of -3.0
        // the raw difference is -6.0, wrapped about 0.28, and the tween runs to 3.28.
        const double d = FigureMotion::wrap_angle(aim_angle(p) - r);
        // Turns at 14 radians per second, so 1.4 radians would take 0.1 s, but no longer than 70
        // percent of the shot interval. The 0.05 keeps the upper limit above the lower one for
        // very short intervals.
        const double turn = std::clamp(std::abs(d) / 14.0, 0.02, std::max(0.7 * interval, 0.05));
        const double aimed = FrameClock::instance().time();
        if (pivot()) {
            Tween* rotate = Tween::create(this, "turn");
            rotate->property(pivot(), "rotation", r + d, turn).ease(Easing::CubicOut);
        }
        if (!co_await pause_until(aimed, turn)) {
            abandon_action();
            co_return;
        }
        fire_one(p, targets[i].on_hit, tier);
        if (consume_shots) {
            const int remaining = total - (i + 1);
            const qint64 span = qint64(start) - qint64(final);
            // Spreads the count over the shots, rounding up: from 7 to 0 over three targets the
            // label shows 5, 3, 0. The last shot lands exactly on the final count, and the 64-bit
            // span keeps the product from overflowing.
            _shots = int(final + (span * remaining + total - 1) / total);
            update_label(true);
        }
        emit shot_fired(i);
        // Measured from the start of the turn, so turning is part of the interval and the rhythm
        // stays even; at least 0.02 s still follow each shot.
        if (!co_await pause_until(aimed, turn + std::max(interval - turn, 0.02))) {
            abandon_action();
            co_return;
        }
    }
    const double waiting = FrameClock::instance().time();
    // Lets the last hits land before the figure is released, but for no more than 1.5 s, so a
    // tracer that never reports cannot hold up the barrage.
    while (_tracers_in_flight > 0 && is_in_scene() && FrameClock::instance().time() - waiting < 1.5) {
        co_await wait_next_frame();
    }
    if (!is_in_scene()) {
        abandon_action();
        co_return;
    }
    _fire_jitter = 0.0;
    if (pivot()) {
        const double r = pivot()->rotation();
        Tween* rest = Tween::create(this, "barrage");
        rest->set_parallel().set_easing(Easing::SineInOut);
        rest->property(pivot(), "rotation", r + FigureMotion::wrap_angle(default_rotation() - r), 0.28);
        track(*rest, this, &TacticalMasterHeroPower::_crouch, 0.0, 0.2);
        track(*rest, this, &TacticalMasterHeroPower::_stance, QPointF(1, 1), 0.28);
        track(*rest, this, &TacticalMasterHeroPower::_spin, 0.0, 0.28);
        track(*rest, this, &TacticalMasterHeroPower::_wpn_back, 0.0, 0.28);
    }
    // Slightly longer than the 0.28 s return tweens, so they are done before the action ends.
    co_await wait_seconds(0.29);
    end_action([this] {
        const int after = _server_shots;
        // Equal counts are not enough: after firing 7 shots down to 0 the SMG is still in hand,
        // and the tier test makes set_count swap it for the pistol.
        if (after >= 0 && (after != _shots || tier_for_shots(after) != _tier)) {
            set_count(after);
        }
        emit barrage_finished();
    });
}

void TacticalMasterHeroPower::fire_one(const QPointF& target, OnceCallback on_hit, int tier) {
    const size_t k = size_t(tier);
    // The recoil jumps to its full value and the tween springs it back to zero, faster for the
    // minigun.
    _recoil = RECOIL[k];
    Tween* kick = Tween::create(this, "recoil");
    track(*kick, this, &TacticalMasterHeroPower::_recoil, 0.0, tier == MINIGUN ? 0.07 : 0.16)
        .ease(Easing::ElasticOut);
    if (_flash) {
        _flash->show();
        _flash->set_rotation(random().randf_range(-0.15, 0.15));
        _flash->set_scale(FLASH_SCALE[k] * 0.34 * random().randf_range(0.9, 1.1));
    }
    if (_glow) {
        _glow->show();
        _glow->set_scale(0.7 * FLASH_SCALE[k]);
    }
    _flash_left = 0.045;
    if (!_shells.isEmpty()) {
        // The emitters take turns, so restarting one does not cut off the casings of the shot just
        // before.
        _shells[_shell_next]->restart();
        _shell_next = (_shell_next + 1) % int(_shells.size());
    }
    sounds().play(QStringLiteral("cannon_fire.wav"), GUN_PITCH[k] * random().randf_range(0.95, 1.06));
    launch_tracer(target, std::move(on_hit));
}

// Sends a tracer from the muzzle to the target. The hit callback, sound and signal come when it
// arrives, not when the shot is fired.
void TacticalMasterHeroPower::launch_tracer(const QPointF& target, OnceCallback on_hit) {
    const QPointF from = muzzle_global_position();
    const QPointF dir = target - from;
    const double dist = FigureMotion::length(dir);
    auto* tracer = new SpriteElement();
    tracer->set_picture(_tracer_picture, true);
    tracer->set_centered(false);
    tracer->set_offset(QPointF(-40, -4));
    // The start and target are global points; as a top-level element the tracer is not dragged
    // along when the soldier turns to the next target.
    tracer->set_top_level(true);
    tracer->set_z_index(120);
    tracer->set_z_relative(false);
    tracer->set_additive(true);
    tracer->setProperty("figure_effect", true);
    add_child(tracer, QStringLiteral("TracerBullet"));
    tracer->set_position(from);
    // The quarter turn is needed because the picture points up: a shot straight to the right has
    // angle 0 and needs a rotation of PI / 2. Within one unit of the target the direction means
    // little, so the soldier's own rotation is used.
    tracer->set_rotation(dist > 1 ? std::atan2(dir.y(), dir.x()) + PI / 2
                                  : (pivot() ? pivot()->global_rotation() : 0.0));
    // The absolute value keeps a mirrored figure from flipping its tracers.
    tracer->set_scale(std::abs(pivot() ? pivot()->global_scale().x() : 1.0) * TRACER_SCALE);
    ++_tracers_in_flight;
    // The tween belongs to the tracer, and its callback lowers the counter raised above, which the
    // barrage watches before it ends.
    Tween* flight = Tween::create(tracer);
    flight->property(tracer, "position", target, std::max(dist / TRACER_SPEED, 0.03));
    flight->callback(tracer, [this, tracer, target, on_hit]() mutable {
        tracer->queue_free();
        _tracers_in_flight = std::max(0, _tracers_in_flight - 1);
        sounds().play(QStringLiteral("shot_hit_1.wav"), random().randf_range(1.0, 1.25));
        on_hit();
        emit shot_hit(target);
    });
}
