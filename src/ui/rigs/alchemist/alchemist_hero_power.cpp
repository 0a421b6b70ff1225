/*
 * Animates the alchemist medallion by keeping its state as plain numbers and turning them into a
 * pose on every pose() call. The intake calls and the throw, drink and brew coroutines change
 * targets, bit masks and weights, mostly through tweens; the pose_ methods read those numbers and
 * write positions, rotations, scales and tints to the template's parts. A coroutine first waits
 * for enter_action(), and once that succeeds it leaves through exactly one of end_action() or
 * abandon_action(). Gems still to be lit and elixir changes without a brew are picked up by the
 * frame step itself, when no action holds them back.
 */
#include "ui/rigs/alchemist/alchemist_hero_power.h"

#include "platform/scene/picture_drawing.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/clock_waits.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/rigs/frame/figure_motion.h"

#include <QLineF>
#include <QPointer>
#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;

// Builds the settings in a free function because the base class is constructed before any member
// of AlchemistHeroPower exists, so only literals and static constants can be used here.
HeroPowerFigure::FrameValues alchemist_frame_values() {
    HeroPowerFigure::FrameValues v;
    v.pivot = QStringLiteral("AlchemistPivot");
    v.diameter = AlchemistHeroPower::MEDALLION_DIAMETER;
    v.manual_rise = 0.18;
    v.held_rise = 0.12;
    v.relax = 0.25;
    v.busy_rate = 14.0;
    v.aim_rate = 14.0;
    v.idle_rate = 4.0;
    v.used_rate = 5.0;
    v.formula = HeroPowerFigure::AimFormula::InFrame;
    for (const double angle : AlchemistHeroPower::HEAD_LOOK_ANGLES) {
        v.look_angles << angle;
    }
    v.first_glance_min = 1.8;
    v.first_glance_max = 3.2;
    v.glance_min = 1.8;
    v.glance_max = 3.4;
    v.unit_effect_scale_off_screen = true;
    return v;
}

QColor mix_colour(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

} // namespace

AlchemistHeroPower::AlchemistHeroPower(Element* parent) : HeroPowerFigure(alchemist_frame_values(), parent) {
    // Index 0 matches the initial _active_potion. A default QColor is invalid, so both swirl
    // colours need a real value before the first pose.
    _swirl_colour = color_of(0);
    _swirl_goal_colour = _swirl_colour;
}

// Pulls an index into the table's range, so that POTION_DATA can be indexed with the result: -1
// becomes 0 and POTION_COUNT becomes the last entry.
int AlchemistHeroPower::clamp_potion(int index) {
    return std::clamp(index, 0, POTION_COUNT - 1);
}

QColor AlchemistHeroPower::color_of(int index) {
    return POTION_DATA[size_t(clamp_potion(index))].colour();
}

// ---- entering

void AlchemistHeroPower::create_sounds() {
    // The file names double as keys: the play() calls in this class pass the same strings, so a
    // renamed sound has to change in both places.
    sounds().create(this, {{"hero_power.wav", -10.0},
                           {"spell.wav", -11.0},
                           {"draw_2.wav", -8.0},
                           {"hit_2.wav", -7.0, 2},
                           {"pickup.wav", -12.0, 3},
                           {"legendary.wav", -12.0}});
}

// Resolves the parts by their path in the template. A part may come back null, which is why the
// posing code tests each pointer before use. Auras are numbered from 1 in the template but from 0
// in the array; gem slots start at 0 in both.
void AlchemistHeroPower::look_up_parts() {
    _base = find_as<SpriteElement>(QStringLiteral("BaseMedallion"));
    _auras_layer = find(QStringLiteral("LevelAurasLayer"));
    for (int i = 0; i < 3; ++i) {
        _auras[size_t(i)] =
            find_as<SpriteElement>(QStringLiteral("LevelAurasLayer/AuraLvl%1Sprite").arg(i + 1));
    }
    _gems_layer = find(QStringLiteral("GemSocketsLayer"));
    for (int i = 0; i < 5; ++i) {
        _gems[size_t(i)] = find_as<SpriteElement>(QStringLiteral("GemSocketsLayer/GemSlot%1").arg(i));
    }
    _cauldron = find(QStringLiteral("AlchemistPivot/CauldronAnchor"));
    _swirl = find_as<SpriteElement>(QStringLiteral("AlchemistPivot/CauldronAnchor/BrewSwirlSprite"));
    _body = find(QStringLiteral("AlchemistPivot/AlchemistBody"));
    _torso = find_as<SpriteElement>(QStringLiteral("AlchemistPivot/AlchemistBody/TorsoSprite"));
    _head = find(QStringLiteral("AlchemistPivot/AlchemistBody/HeadPivot"));
    _left_arm = find(QStringLiteral("AlchemistPivot/AlchemistBody/LeftArmPivot"));
    _left_arm_sprite =
        find_as<SpriteElement>(QStringLiteral("AlchemistPivot/AlchemistBody/LeftArmPivot/LeftArmSprite"));
    _potion_anchor = find(QStringLiteral("AlchemistPivot/AlchemistBody/LeftArmPivot/ActivePotionAnchor"));
    _potion_glow =
        _potion_anchor ? _potion_anchor->find_as<SpriteElement>(QStringLiteral("ActivePotionGlow")) : nullptr;
    _potion = _potion_anchor ? _potion_anchor->find_as<SpriteElement>(QStringLiteral("ActivePotionSprite"))
                             : nullptr;
    _right_arm = find(QStringLiteral("AlchemistPivot/AlchemistBody/RightArmPivot"));
    _right_arm_sprite =
        find_as<SpriteElement>(QStringLiteral("AlchemistPivot/AlchemistBody/RightArmPivot/RightArmSprite"));
    _ladle = find(QStringLiteral("AlchemistPivot/AlchemistBody/RightArmPivot/LadlePivot"));
    // The effect pictures are kept once loaded, so entering the scene again does not load them a
    // second time.
    if (_splash_picture.isNull()) {
        _splash_picture = PictureDrawing::load(QString::fromLatin1(SPLASH_PICTURE));
        _gem_picture = PictureDrawing::load(QString::fromLatin1(GEM_PICTURE));
    }
}

void AlchemistHeroPower::apply_initial_state() {
    // Must come first: the calls below replay state that may have been set before entering, and
    // apply_potion_now() can only change the flask's picture once _potion has been found.
    look_up_parts();
    apply_potion_now(_active_potion);
    set_power_level(_power_level, false);
    // Gems already earned appear at once and at full size instead of popping in one by one.
    _gem_shown = _gems_mask;
    _gem_pop.fill(1.0);
}

// ---- intake

void AlchemistHeroPower::apply_potion_now(int index) {
    // Switches flask and swirl without animation and ends a running swirl blend. It leaves
    // _potion_k alone, so a flask that was thrown or drunk stays hidden until the caller restores
    // that value.
    _active_potion = clamp_potion(index);
    if (_potion) {
        _potion->set_picture_path(QString::fromLatin1(POTION_DATA[size_t(_active_potion)].flask), true);
    }
    _swirl_colour = color_of(_active_potion);
    _swirl_goal_colour = _swirl_colour;
    _swirl_blend_time = -1.0;
}

// With animation, only the wanted elixir is recorded here. A brew is expected to show it; if none
// is reserved, check_pending() starts one.
void AlchemistHeroPower::sync_active_potion(int index, bool animate) {
    _potion_target = clamp_potion(index);
    if (!animate || !is_in_scene()) {
        apply_potion_now(_potion_target);
    }
}

void AlchemistHeroPower::set_gems(int mask, bool forged, bool animate) {
    // 31 is binary 11111, one bit for each of the five slots. A forged stone implies all of them
    // whatever the mask says, and higher bits of a mask are dropped.
    _gems_mask = forged ? 31 : (mask & 31);
    _stone_forged = forged;
    // Without animation the shown state jumps to the wanted state. Otherwise only the wanted state
    // changes, and pose_gems() catches up over the next frames.
    if (!animate || !is_in_scene()) {
        _gem_shown = _gems_mask;
        _stone_shown = forged;
        _gem_pop.fill(1.0);
    }
}

// Setting the level it already has also takes the direct path, so a repeated call cuts a running
// change short and settles the auras in their final state.
void AlchemistHeroPower::set_power_level(int level, bool animate) {
    const int old_level = _power_level;
    _power_level = std::clamp(level, 1, 3);
    if (!animate || !is_in_scene() || old_level == _power_level) {
        // The tween has to go first, or it would keep writing to the arrays that
        // apply_levels_now() is about to reset.
        if (Tween* running = Tween::find(this, "level")) {
            running->kill();
        }
        apply_levels_now();
        return;
    }
    play_level_change(old_level, _power_level);
}

// Shows only the aura of the current level, at normal size and spin: level 2 gives alphas 0, 1, 0.
void AlchemistHeroPower::apply_levels_now() {
    for (int i = 0; i < 3; ++i) {
        _aura_alpha[size_t(i)] = i == _power_level - 1 ? 1.0 : 0.0;
        _aura_scale[size_t(i)] = 1.0;
        _aura_spin[size_t(i)] = 1.0;
    }
}

// Spins the old aura up while it grows and fades, then lets the new one spring in. Both levels
// must be within 1 to 3 and differ, which set_power_level() ensures.
void AlchemistHeroPower::play_level_change(int old_level, int new_level) {
    const size_t o = size_t(old_level - 1);
    const size_t n = size_t(new_level - 1);
    // An aura left half faded by an earlier, interrupted change belongs to neither level and would
    // otherwise stay visible.
    for (size_t i = 0; i < 3; ++i) {
        if (i != o && i != n) {
            _aura_alpha[i] = 0.0;
        }
    }
    sounds().play(QStringLiteral("legendary.wav"), 0.9 + 0.1 * new_level);

    // Makes a setter for one element of one of the aura arrays. The member pointer selects the
    // array, so alpha, scale and spin can share the same helper.
    const auto set = [this](std::array<double, 3> AlchemistHeroPower::*field, size_t i) {
        return [this, field, i](double v) { (this->*field)[i] = v; };
    };
    // Starts the new aura fast; the last tween step slows it from this same 4.0 to 1.0.
    _aura_spin[n] = 4.0;
    Tween* tween = Tween::create(this, "level");
    tween->set_parallel();
    // The old aura starts from its present values rather than fixed ones, so a change that
    // interrupts another does not jump.
    tween->method(this, set(&AlchemistHeroPower::_aura_spin, o), _aura_spin[o], 8.0, 0.35);
    tween->method(this, set(&AlchemistHeroPower::_aura_scale, o), _aura_scale[o], 1.25, 0.35);
    tween->method(this, set(&AlchemistHeroPower::_aura_alpha, o), _aura_alpha[o], 0.0, 0.35);
    tween
        ->method(
            this,
            [this, n](double v) {
                // One value drives both size and opacity. At the start 0.6 gives an alpha of 0.96,
                // and from 0.625 upwards the cap holds it at 1 while the size goes on growing.
                _aura_alpha[n] = std::min(1.6 * v, 1.0);
                _aura_scale[n] = v;
            },
            0.6, 1.08, 0.3)
        .delay(0.2)
        .ease(Easing::BackOut);
    // Ends the parallel group, so the new aura settles back from 1.08 only after it has sprung in.
    // The spin below joins that step through parallel().
    tween->chain();
    tween->method(this, set(&AlchemistHeroPower::_aura_scale, n), 1.08, 1.0, 0.15);
    tween->parallel().method(this, set(&AlchemistHeroPower::_aura_spin, n), 4.0, 1.0, 0.6);

    const double s = effect_scale();
    SpriteElement* flash =
        spawn_effect(QStringLiteral("TransmuteFlash"), _splash_picture, global_position(), 121, true);
    flash->set_scale(0.3 * s);
    flash->set_modulate(1.0, 0.85, 0.45, 0.9);
    Tween* grow = Tween::create(flash);
    grow->set_parallel();
    grow->property(flash, "scale", QPointF(1.4 * s, 1.4 * s), 0.4).ease(Easing::QuadOut);
    grow->property(flash, "rotation", 1.2, 0.4);
    grow->property(flash, "opacity", 0.0, 0.4);
    free_after(flash, *grow);
}

// ---- per frame

void AlchemistHeroPower::pose(double dt) {
    const double t = clock();
    if (_torso) {
        // The torso widens while it gets shorter, which reads as breathing. The head's bob below
        // uses the same 1.7 rate, so the two stay in step.
        const double b = std::sin(1.7 * t);
        _torso->set_scale(QPointF(1 + 0.016 * b, 1 - 0.012 * b));
    }
    // The pivot is turned before the arms are posed, because the flask later reads its anchor's
    // global rotation, which includes the pivot's.
    step_pivot(dt);
    if (pivot()) {
        pivot()->set_scale(RIG_SCALE);
    }
    // Once the arm is more than 30 percent into the drinking pose, the glance gets an extra angle
    // of -0.22.
    step_glance(dt, _drink > 0.3 ? -0.22 : 0.0);
    if (_head) {
        _head->set_rotation(FigureMotion::smooth_angle(_head->rotation(), head_goal(), 5.0, dt));
        _head->set_position(NECK + QPointF(0, -std::sin(1.7 * t)));
    }
    pose_arms(dt);
    pose_auras(dt);
    pose_gems(dt);
    check_pending(dt);
    step_used(dt);
    pose_tint();
}

void AlchemistHeroPower::pose_arms(double dt) {
    const double t = clock();
    // Stirring arm, ladle and swirl.
    _stir_speed = FigureMotion::smooth(_stir_speed, _stir_goal_speed * (1.0 - 0.85 * aim_weight()), 6.0, dt);
    // The phase is accumulated rather than computed from the clock, so a change of speed never
    // makes the ladle jump. fmod() keeps the sign of its input, so a negative phase is shifted to
    // stay within 0 to 2 pi.
    _stir_phase = std::fmod(_stir_phase + _stir_speed * dt, 2 * PI);
    if (_stir_phase < 0) {
        _stir_phase += 2 * PI;
    }
    const double phi = _stir_phase;
    // The bowl circles the cauldron; a full boost widens the circle from 26 to 32.5.
    _bowl =
        CAULDRON_IN_BODY + QPointF(std::cos(phi), std::sin(phi)) * STIR_RADIUS * (1 + 0.25 * _swirl_boost);
    // The ladle's handle leans from the cauldron towards the right shoulder and sways a little
    // with the stirring, by up to 0.22 radians either way.
    const QPointF towards = SHOULDER_R - CAULDRON_IN_BODY;
    const double lean_angle = std::atan2(towards.y(), towards.x()) + 0.22 * std::sin(phi);
    const QPointF lean(std::cos(lean_angle), std::sin(lean_angle));
    // Works backwards from the bowl: the fist sits 175 * 0.42 = 73.5 up the handle, and the arm is
    // then stretched to meet it. At phase 0 without boost the bowl is at (66, -205), the fist at
    // about (86.1, -134.3) and the reach about 126.7, so the arm sprite gets a vertical scale of
    // about 0.69.
    const QPointF fist = _bowl + lean * LADLE_REACH * LADLE_SCALE;
    const QPointF d = fist - SHOULDER_R;
    const double reach = FigureMotion::length(d);
    const double arm_rotation = FigureMotion::heading(d);
    if (_right_arm) {
        _right_arm->set_position(SHOULDER_R);
        _right_arm->set_rotation(arm_rotation);
    }
    // Only the sprite is stretched, not the pivot, because the ladle hangs from the pivot and
    // would be distorted with it.
    if (_right_arm_sprite) {
        _right_arm_sprite->set_scale(QPointF(ARM_WIDTH, reach / FIST_REACH));
    }
    if (_ladle) {
        _ladle->set_position(0, -reach);
        // The ladle is a child of the arm, so the arm's own rotation is subtracted to leave the
        // handle pointing from fist to bowl.
        _ladle->set_rotation(FigureMotion::heading(_bowl - fist) - arm_rotation);
    }
    if (_swirl_blend_time >= 0.0) {
        _swirl_blend_time += dt;
        // Each frame blends from the colour already reached, not from the brew's first colour, so
        // the change runs ahead of a linear fade. apply_potion_now() ends it by setting the goal
        // colour and a negative time.
        _swirl_colour = mix_colour(_swirl_colour, _swirl_goal_colour, std::min(_swirl_blend_time / 0.4, 1.0));
    }
    _swirl_alpha = FigureMotion::smooth(_swirl_alpha, SWIRL_IDLE_ALPHA + 0.55 * _swirl_boost, 6.0, dt);
    if (_swirl) {
        _swirl->set_rotation(-phi);
        _swirl->set_scale(SWIRL_SCALE * (1 + 0.05 * std::sin(2.4 * t) + 0.12 * _swirl_boost));
        _swirl->set_self_modulate(FigureMotion::tint(_swirl_colour, std::clamp(_swirl_alpha, 0.0, 1.0)));
    }

    // Left arm, hand and flask.
    QPointF hand = HAND_REST + QPointF(3 * std::sin(1.3 * t), 2.5 * std::cos(1.7 * t));
    // The poses are layered, and a later one wins: with _drink at 1 the hand is at HAND_DRINK
    // whatever the other weights are. Partial weights pull the hand only part of the way.
    hand = FigureMotion::lerp(hand, HAND_AIM, aim_weight());
    hand = FigureMotion::lerp(hand, HAND_DIP, _dip);
    hand = FigureMotion::lerp(hand, HAND_WINDUP, _windup);
    hand = FigureMotion::lerp(hand, HAND_RELEASE, _release);
    hand = FigureMotion::lerp(hand, HAND_DRINK, _drink);
    const QPointF dl = hand - SHOULDER_L;
    const double left_reach = FigureMotion::length(dl);
    if (_left_arm) {
        _left_arm->set_position(SHOULDER_L);
        _left_arm->set_rotation(FigureMotion::heading(dl));
    }
    // Stretches the sprite so that the palm meets the hand. At HAND_DRINK the offset from the
    // shoulder is (74, -66), a reach of about 99.2 and a scale of about 0.57.
    if (_left_arm_sprite) {
        _left_arm_sprite->set_scale(QPointF(ARM_WIDTH, left_reach / PALM_REACH));
    }
    if (_potion_anchor) {
        // The palm's sideways offset stays fixed while its distance follows the reach, so the
        // flask stays in the hand as the arm stretches.
        _potion_anchor->set_position(PALM_IN_ARM.x(), -left_reach);
    }
    const double k = std::max(_potion_k, 0.0);
    // Read after the arm has been rotated, so it holds this frame's angle. Subtracting it below
    // cancels the turn of arm and body: the flask stands upright on screen, apart from its own
    // tilt.
    const double anchor_rotation = _potion_anchor ? _potion_anchor->global_rotation() : 0.0;
    if (_potion) {
        _potion->set_visible(k > 0.01);
        _potion->set_scale(POTION_SCALE * k);
        _potion->set_rotation(FigureMotion::wrap_angle(_potion_tilt - anchor_rotation));
    }
    if (_potion_glow) {
        const double p = 0.5 + 0.5 * std::sin(3 * t);
        // Multiplying by k makes the glow vanish together with the flask. The cap at 1 keeps the
        // overshoot of a freshly brewed flask from brightening it.
        const double opacity =
            std::clamp((0.55 + 0.25 * p + 0.35 * aim_weight() + 0.4 * _flash) * std::min(k, 1.0), 0.0, 1.0);
        _potion_glow->set_rotation(FigureMotion::wrap_angle(-anchor_rotation));
        _potion_glow->set_scale((1.15 + 0.12 * p + 0.35 * aim_weight() + 0.4 * _flash) * std::max(k, 0.2));
        _potion_glow->set_self_modulate(FigureMotion::tint(color_of(_active_potion), opacity));
    }
}

void AlchemistHeroPower::pose_auras(double dt) {
    const double t = clock();
    for (size_t i = 0; i < 3; ++i) {
        SpriteElement* aura = _auras[i];
        if (!aura) {
            continue;
        }
        const bool shown = _aura_alpha[i] > 0.01;
        aura->set_visible(shown);
        if (!shown) {
            continue;
        }
        const double phase = double(i);
        // Rotation is accumulated from the aura's present angle, so a changing _aura_spin alters
        // only the speed. The sign in AURA_SPIN makes the second aura turn against the other two.
        aura->set_rotation(FigureMotion::wrap_angle(aura->rotation() + AURA_SPIN[i] * _aura_spin[i] * dt));
        aura->set_scale(AURA_SCALES[i] * (1 + 0.025 * std::sin(1.6 * t + phase)) * _aura_scale[i]);
        aura->set_opacity(std::clamp(
            _aura_alpha[i] * (0.82 + 0.18 * std::sin(2.1 * t + phase) + 0.25 * aim_weight()), 0.0, 1.0));
    }
}

void AlchemistHeroPower::pose_gems(double dt) {
    const double t = clock();
    // Gems that are wanted but not yet lit. With mask 01011 and only bit 0 shown, this is 01010:
    // slot 1 lights first and slot 3 follows GEM_INTERVAL seconds later.
    const int missing = _gems_mask & ~_gem_shown;
    if (missing && !_casting) {
        _gem_wait -= dt;
        if (_gem_wait <= 0.0) {
            _gem_wait = GEM_INTERVAL;
            light_gem(std::countr_zero(unsigned(missing)));
        }
    } else if (!missing) {
        // Gems no longer wanted go dark without animation, but only once no wanted gem is still
        // waiting to light.
        _gem_shown &= _gems_mask;
    }
    // The celebration waits until all five gems are visibly lit and no cast is running. Setting
    // the flag first makes it happen once.
    if (_gem_shown == 31 && _stone_forged && !_stone_shown && !_casting) {
        _stone_shown = true;
        celebrate_stone();
    }
    // Swings between 0.10 and 0.40 and tints the gems warm once the stone has been shown: at 0.40
    // the factors are 1.4, 1.28 and 1.12.
    const double g = 0.25 + 0.15 * std::sin(4 * t);
    for (size_t i = 0; i < 5; ++i) {
        SpriteElement* gem = _gems[i];
        if (!gem) {
            continue;
        }
        const bool lit = (_gem_shown >> i) & 1;
        gem->set_visible(lit);
        if (!lit) {
            continue;
        }
        gem->set_scale(GEM_SCALE * (1 + 0.06 * std::sin(3.2 * t + 1.1 * double(i))) * _gem_pop[i]);
        gem->set_modulate(_stone_shown ? QVector4D(float(1 + g), float(1 + 0.7 * g), float(1 + 0.3 * g), 1.0f)
                                       : QVector4D(1, 1, 1, 1));
    }
}

void AlchemistHeroPower::light_gem(int i) {
    // Set before the sound, so the count includes the new gem: the pitch climbs from 1.07 for the
    // first to 1.35 for the fifth.
    _gem_shown |= 1 << i;
    sounds().play(QStringLiteral("pickup.wav"), 1.0 + 0.07 * std::popcount(unsigned(_gem_shown)));
    const size_t at = size_t(i);
    Tween* pop = Tween::create(this, QByteArray("gem_pop") + char('0' + i));
    const auto set = [this, at](double v) { _gem_pop[at] = v; };
    pop->method(this, set, 0.0, 1.35, 0.14).ease(Easing::BackOut);
    pop->method(this, set, 1.35, 1.0, 0.1);
    // pose_gems() draws this gem later in the same call, so it must start at zero size or it would
    // flash at full size for a frame.
    _gem_pop[at] = 0.0;

    const double s = effect_scale();
    const QPointF where = _gems[at] ? _gems[at]->global_position() : global_position();
    SpriteElement* burst = spawn_effect(QStringLiteral("GemBurst"), _gem_picture, where, 121, true);
    burst->set_scale(GEM_SCALE * s);
    Tween* grow = Tween::create(burst);
    grow->set_parallel();
    grow->property(burst, "scale", QPointF(GEM_SCALE * s * 2.6, GEM_SCALE * s * 2.6), 0.3)
        .ease(Easing::QuadOut);
    grow->property(burst, "opacity", 0.0, 0.3);
    free_after(burst, *grow);
}

void AlchemistHeroPower::celebrate_stone() {
    sounds().play(QStringLiteral("legendary.wav"), 1.1);
    for (size_t i = 0; i < 5; ++i) {
        Tween* pop = Tween::create(this, QByteArray("gem_pop") + char('0' + int(i)));
        const auto set = [this, i](double v) { _gem_pop[i] = v; };
        // Staggers the pops into a wave across the slots; the last gem starts 0.2 seconds after
        // the first.
        pop->interval(0.05 * double(i));
        pop->method(this, set, 1.0, 1.5, 0.14);
        pop->method(this, set, 1.5, 1.0, 0.2);
    }
    const double s = effect_scale();
    const QPointF centre = global_position();
    SpriteElement* stone = spawn_effect(QStringLiteral("PhilosopherStone"), _gem_picture, centre, 122, true);
    stone->set_scale(0.3 * s);
    stone->set_modulate(1.2, 1.0, 0.8, 0.0);
    Tween* rise = Tween::create(stone);
    rise->set_parallel();
    rise->property(stone, "opacity", 1.0, 0.2);
    rise->property(stone, "scale", QPointF(1.1 * s, 1.1 * s), 0.6).ease(Easing::BackOut);
    rise->property(stone, "position", centre + QPointF(0, -40 * s), 0.6).ease(Easing::QuadOut);
    rise->chain().property(stone, "opacity", 0.0, 0.35);
    free_after(stone, *rise);
}

void AlchemistHeroPower::check_pending(double dt) {
    // Any of these restarts the countdown, so the wait has to pass without interruption. A
    // negative target means no elixir has been requested yet, and a reserved brew means an
    // announced one will make the change.
    if (_potion_target < 0 || _potion_target == _active_potion || is_busy() || _reserved_brews > 0) {
        _pending_wait = SELF_BREW_WAIT;
        return;
    }
    _pending_wait -= dt;
    if (_pending_wait <= 0.0) {
        // Rearmed before the brew starts, so a brew that does not make the figure busy at once is
        // not launched again on the next frame.
        _pending_wait = SELF_BREW_WAIT;
        brew_new_potion(_potion_target, false);
    }
}

void AlchemistHeroPower::pose_tint() {
    const QVector4D white(1, 1, 1, 1);
    const QColor light = mix_colour(color_of(_active_potion), Qt::white, 0.35);
    // The flash tints the figure first and the used state dulls the result, so a used figure still
    // flashes, only more softly. The cauldron takes no part in the flash.
    QVector4D figure = FigureMotion::mix(white, FigureMotion::tint(light), 0.6 * _flash);
    figure = FigureMotion::mix(figure, QVector4D(0.8f, 0.78f, 0.82f, 1.0f), 0.6 * used_weight());
    if (_body) {
        _body->set_modulate(figure);
    }
    if (_cauldron) {
        _cauldron->set_modulate(
            FigureMotion::mix(white, QVector4D(0.82f, 0.8f, 0.84f, 1.0f), 0.5 * used_weight()));
    }
}

// ---- actions

Tween& AlchemistHeroPower::weight(Tween& tween, double AlchemistHeroPower::*member, double to,
                                  double seconds) {
    // Lets the tween read and write one of the weight members through the member pointer. The
    // returned step can be given an easing or a delay by the caller.
    return tween.value(
        this, [member](AlchemistHeroPower* a) { return a->*member; },
        [member](AlchemistHeroPower* a, double v) { a->*member = v; }, to, seconds);
}

// size is the final scale before effect_scale() is applied; the drop starts at 0.25 and fades
// while it grows.
void AlchemistHeroPower::splash(const QPointF& global, const QColor& colour, double size) {
    sounds().play(QStringLiteral("hit_2.wav"), 0.95 + 0.1 * random().randf());
    const double s = effect_scale();
    SpriteElement* drop = spawn_effect(QStringLiteral("PotionSplash"), _splash_picture, global, 121, true);
    drop->set_modulate(float(1.1 * colour.redF()), float(1.1 * colour.greenF()), float(1.1 * colour.blueF()),
                       1.0);
    drop->set_rotation(random().randf_range(0.0, 2 * PI));
    drop->set_scale(0.25 * s);
    Tween* grow = Tween::create(drop);
    grow->set_parallel();
    grow->property(drop, "scale", QPointF(size * s, size * s), 0.32).ease(Easing::QuadOut);
    grow->property(drop, "rotation", drop->rotation() + 0.6, 0.32);
    grow->property(drop, "opacity", 0.0, 0.32).ease(Easing::QuadIn);
    free_after(drop, *grow);
}

// Shared ending of all three actions: it brings the arm poses, flash, tilt and aim back to rest
// together. _potion_k is deliberately absent, because a used flask has to stay gone until the next
// brew.
Task<> AlchemistHeroPower::close_action() {
    const double start = FrameClock::instance().time();
    bool here = true; // still on the screen after a pause
    set_busy_goal(default_rotation());
    _casting = false;
    stop_aim_animation();
    Tween* tween = Tween::create(this, "close");
    tween->set_parallel().set_easing(Easing::SineInOut);
    tween->value(this, &HeroPowerFigure::aim_weight, &HeroPowerFigure::set_aim_weight, 0.0, 0.24);
    weight(*tween, &AlchemistHeroPower::_windup, 0.0, 0.24);
    weight(*tween, &AlchemistHeroPower::_release, 0.0, 0.24);
    weight(*tween, &AlchemistHeroPower::_drink, 0.0, 0.24);
    weight(*tween, &AlchemistHeroPower::_dip, 0.0, 0.24);
    weight(*tween, &AlchemistHeroPower::_flash, 0.0, 0.24);
    weight(*tween, &AlchemistHeroPower::_potion_tilt, 0.0, 0.24).ease(Easing::Linear);
    here = co_await pause_until(start, 0.24);
    if (!here) {
        abandon_action();
        co_return;
    }
    end_action();
}

// Throws the flask along an arc. on_hit runs exactly once on each path, even if the action cannot
// start or is cut short, so a caller waiting for the hit is not left hanging.
Task<> AlchemistHeroPower::throw_active_potion(QPointF target, OnceCallback on_hit) {
    const bool entered = co_await enter_action();
    if (!entered) {
        on_hit();
        co_return;
    }
    // All pauses below count from this one moment, so a late frame does not push the later cues
    // back: 0.14 wind-up done, 0.22 release, 0.56 impact, 0.68 close.
    const double start = FrameClock::instance().time();
    bool here = true; // still on the screen after a pause
    _casting = true;
    set_busy_goal(aim_angle(target));
    sounds().play(QStringLiteral("hero_power.wav"), 1.0);
    // Copied because _active_potion can change during the pauses, for example through
    // sync_active_potion() without animation. The flying flask and its splash keep the thrown
    // elixir.
    const int elixir = _active_potion;
    const QColor colour = color_of(elixir);

    Tween* wind = Tween::create(this);
    wind->set_parallel();
    wind->value(this, &HeroPowerFigure::aim_weight, &HeroPowerFigure::set_aim_weight, 1.0, 0.14);
    weight(*wind, &AlchemistHeroPower::_windup, 1.0, 0.14).ease(Easing::SineOut);
    weight(*wind, &AlchemistHeroPower::_flash, 0.6, 0.14);
    here = co_await pause_until(start, 0.14);
    if (!here) {
        on_hit();
        abandon_action();
        co_return;
    }
    Tween* release = Tween::create(this);
    release->set_parallel().set_easing(Easing::QuadIn);
    weight(*release, &AlchemistHeroPower::_windup, 0.0, 0.09);
    weight(*release, &AlchemistHeroPower::_release, 1.0, 0.09);
    here = co_await pause_until(start, 0.22);
    if (!here) {
        on_hit();
        abandon_action();
        co_return;
    }

    sounds().play(QStringLiteral("draw_2.wav"), 1.1);
    // Hides the held flask in the same step that spawns the flying one, so the two are not seen
    // together.
    _potion_k = 0.0;
    const double s = effect_scale();
    const QPointF from = _potion ? _potion->global_position() : global_position();
    const QImage flask = PictureDrawing::load(QString::fromLatin1(POTION_DATA[size_t(elixir)].flask));
    SpriteElement* flying = spawn_effect(QStringLiteral("ThrownPotion"), flask, from, 122, false);
    // The held flask gets its size from both its own scale and the rig's, so the flying one needs
    // both: 0.5 * 0.55 = 0.275, times the effect scale.
    const double base_scale = POTION_SCALE * RIG_SCALE * s;
    flying->set_scale(base_scale);
    const double facing = pivot() ? pivot()->global_rotation() : global_rotation();
    // The figure's own up direction. Facing 0 gives (0, -1), up the screen; a figure turned by
    // half a circle throws its arc the other way.
    const QPointF up(std::sin(facing), -std::cos(facing));
    const double distance = QLineF(from, target).length();
    // The arc's height grows with the distance up to a limit: 400 gives 140, and from about 457 on
    // it stays at 160, before effect_scale() is applied.
    const QPointF control = (from + target) / 2 + up * std::min(160.0, 0.35 * distance) * s;
    Tween* flight = Tween::create(flying);
    flight
        ->method(
            flying,
            [flying, from, control, target, base_scale](double u) {
                flying->set_position(FigureMotion::bezier(from, control, target, u));
                // The flask makes one and a half turns and looks nearest halfway, where its scale
                // peaks at 1.45 times the base.
                flying->set_rotation(3 * PI * u);
                flying->set_scale(base_scale * (1 + 0.45 * std::sin(PI * u)));
            },
            0.0, 1.0, 0.34)
        .ease(Easing::SineIn);
    here = co_await pause_until(start, 0.56);
    // Released before the check, so the flask is removed whether or not the figure is still on
    // screen.
    flying->queue_free();
    if (!here) {
        on_hit();
        abandon_action();
        co_return;
    }
    splash(target, colour, 1.25);
    on_hit();
    here = co_await pause_until(start, 0.68);
    if (!here) {
        abandon_action();
        co_return;
    }
    co_await close_action();
}

// Lifts the flask, tips it at the mouth and empties it. As with a throw, on_drink runs exactly
// once on each path.
Task<> AlchemistHeroPower::drink_active_potion(OnceCallback on_drink) {
    const bool entered = co_await enter_action();
    if (!entered) {
        on_drink();
        co_return;
    }
    const double start = FrameClock::instance().time();
    bool here = true; // still on the screen after a pause
    _casting = true;
    set_busy_goal(default_rotation());
    sounds().play(QStringLiteral("hero_power.wav"), 1.0);
    const QColor colour = color_of(_active_potion);
    Tween* lift = Tween::create(this);
    weight(*lift, &AlchemistHeroPower::_drink, 1.0, 0.2).ease(Easing::SineInOut);
    here = co_await pause_until(start, 0.2);
    if (!here) {
        on_drink();
        abandon_action();
        co_return;
    }
    Tween* tip = Tween::create(this);
    tip->set_parallel();
    weight(*tip, &AlchemistHeroPower::_potion_tilt, is_local_bottom_player ? -1.1 : 1.1, 0.16);
    weight(*tip, &AlchemistHeroPower::_flash, 1.0, 0.16);
    here = co_await pause_until(start, 0.34);
    if (!here) {
        on_drink();
        abandon_action();
        co_return;
    }
    sounds().play(QStringLiteral("hit_2.wav"), 1.25);
    splash(_head ? _head->global_position() : global_position(), colour, 0.8);
    Tween* empty = Tween::create(this);
    // The flask shrinks away and stays at 0 after the action; the next brew brings it back.
    weight(*empty, &AlchemistHeroPower::_potion_k, 0.0, 0.12);
    on_drink();
    here = co_await pause_until(start, 0.5);
    if (!here) {
        abandon_action();
        co_return;
    }
    co_await close_action();
}

Task<> AlchemistHeroPower::brew_new_potion(int elixir_index, bool reserved) {
    const int elixir = clamp_potion(elixir_index);
    // The reservation is given up before the first wait, so it is released even if the action
    // never starts. The floor at 0 covers a brew marked as reserved without a matching
    // reserve_brew().
    if (reserved) {
        _reserved_brews = std::max(_reserved_brews - 1, 0);
    }
    _potion_target = elixir;
    const bool entered = co_await enter_action();
    // Without an animation the result still has to be right: the new elixir is applied and the
    // flask is made visible again.
    if (!entered) {
        apply_potion_now(elixir);
        _potion_k = 1.0;
        co_return;
    }
    const double start = FrameClock::instance().time();
    bool here = true; // still on the screen after a pause
    // Holds the present angle, so the figure does not turn while it brews.
    set_busy_goal(pivot() ? pivot()->rotation() : default_rotation());
    sounds().play(QStringLiteral("spell.wav"), 1.0);
    _stir_goal_speed = 11.0;
    _swirl_goal_colour = color_of(elixir);
    _swirl_blend_time = 0.0;
    Tween* dip = Tween::create(this);
    dip->set_parallel();
    weight(*dip, &AlchemistHeroPower::_swirl_boost, 1.0, 0.18);
    weight(*dip, &AlchemistHeroPower::_dip, 1.0, 0.3).ease(Easing::SineInOut);
    // The flask is gone after 0.22 seconds, before the picture changes at 0.32, so the swap is not
    // seen.
    weight(*dip, &AlchemistHeroPower::_potion_k, 0.0, 0.22);
    here = co_await pause_until(start, 0.32);
    if (!here) {
        apply_potion_now(elixir);
        _potion_k = 1.0;
        abandon_action();
        co_return;
    }
    splash(_cauldron ? _cauldron->global_position() : global_position(), color_of(elixir), 0.65);
    apply_potion_now(elixir);
    // A guarded pointer, because the tween may no longer exist once the pause below is over.
    QPointer<Tween> pop = Tween::create(this);
    pop->set_parallel();
    weight(*pop, &AlchemistHeroPower::_dip, 0.0, 0.26).ease(Easing::BackOut);
    weight(*pop, &AlchemistHeroPower::_flash, 1.0, 0.12);
    weight(*pop, &AlchemistHeroPower::_potion_k, 1.15, 0.2).ease(Easing::BackOut);
    weight(*pop, &AlchemistHeroPower::_potion_k, 1.0, 0.1).delay(0.26);
    _potion_k = 0.0;
    here = co_await pause_until(start, 0.62);
    if (!here) {
        _potion_k = 1.0;
        abandon_action();
        co_return;
    }
    // The last step of this tween would end at 0.32 + 0.26 + 0.1 = 0.68, after the pause ends at
    // 0.62. It is stopped so that it cannot overwrite the final size set next.
    if (pop) {
        pop->kill();
    }
    _potion_k = 1.0;
    _stir_goal_speed = 2.2;
    // The swirl calms down over 0.4 seconds, longer than the 0.24 of close_action(), so it runs on
    // after the action has ended.
    Tween* settle = Tween::create(this, "swirl");
    weight(*settle, &AlchemistHeroPower::_swirl_boost, 0.0, 0.4);
    co_await close_action();
}
