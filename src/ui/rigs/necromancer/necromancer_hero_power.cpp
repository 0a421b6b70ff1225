/*
 * Animates a necromancer medallion that sews at a slab, shows a power stage as one of four auras
 * and a death count as up to three lit gems, and plays the cast, hand and soul effects. Each frame
 * pose() sets the parts from shared numbers: aim weight, stitch phase, flashes, aura and gem
 * values. Setters and actions tween those numbers rather than the parts, which pose() would
 * overwrite. Actions run as coroutines from enter_action to finish_action or abandon_action; souls
 * fly outside that pair and raise the count on landing.
 */
#include "ui/rigs/necromancer/necromancer_hero_power.h"

#include "platform/scene/controls/label.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/polyline_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/tooltip_layer.h"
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
const QColor THREAD_COLOR = QColor::fromRgbF(0.45f, 1.0f, 0.78f);
const QVector4D SOUL_COLOR(0.55f, 1.0f, 0.82f, 1.0f);

HeroPowerFigure::FrameValues necromancer_frame_values() {
    HeroPowerFigure::FrameValues v;
    v.pivot = QStringLiteral("NecromancerPivot");
    v.diameter = NecromancerHeroPower::MEDALLION_DIAMETER;
    v.manual_rise = 0.18;
    v.held_rise = 0.12;
    v.relax = 0.3;
    v.busy_rate = 12.0;
    v.aim_rate = 14.0;
    v.idle_rate = 4.0;
    v.used_rate = 5.0;
    v.formula = HeroPowerFigure::AimFormula::InFrame;
    for (const double angle : NecromancerHeroPower::HEAD_LOOK_ANGLES) {
        v.look_angles << angle;
    }
    v.first_glance_min = 1.8;
    v.first_glance_max = 3.2;
    v.glance_min = 1.8;
    v.glance_max = 3.4;
    v.unit_effect_scale_off_screen = true;
    return v;
}

// Wraps round the seam in both directions. In C++ the remainder of a negative number is not
// positive, so the count is added and the remainder taken again: index -1 gives the last point,
// and an index equal to the count gives the first.
QPointF seam_point(int index) {
    const int i = ((index % NecromancerHeroPower::SEAM_POINTS) + NecromancerHeroPower::SEAM_POINTS) %
                  NecromancerHeroPower::SEAM_POINTS;
    return NecromancerHeroPower::SEAM_START + NecromancerHeroPower::SEAM_STEP * i;
}

// The unit normal (dy, -dx) of the way from a to b, for the bend of a flight.
QPointF bend_normal(const QPointF& a, const QPointF& b) {
    const QPointF d = b - a;
    // Two equal points have no direction: the zero vector avoids a division by zero and leaves the
    // flight unbent. From (0, 0) to (10, 0) the result is (0, -1), which is up on the screen.
    const double l = FigureMotion::length(d);
    return l > 0 ? QPointF(d.y(), -d.x()) / l : QPointF(0, 0);
}

} // namespace

NecromancerHeroPower::NecromancerHeroPower(Element* parent)
    : HeroPowerFigure(necromancer_frame_values(), parent) {}

QString NecromancerHeroPower::stage_name(int stage) {
    static const std::array<const char*, 4> names{"Reanimar", "Reconstrução Cadavérica", "Anatomia Profana",
                                                  "Anatomia Soberana"};
    return QString::fromUtf8(names[size_t(std::clamp(stage, 1, 4) - 1)]);
}

// Tests each milestone by itself, so their order in the list does not matter. With the marks 5, 10
// and 15 named in the hover text, 12 deaths give 2 gems.
int NecromancerHeroPower::gems_for_deaths(int deaths) {
    int n = 0;
    for (const int milestone : MILESTONES) {
        n += deaths >= milestone ? 1 : 0;
    }
    return n;
}

void NecromancerHeroPower::create_sounds() {
    sounds().create(this, {{"spell.wav", -10.0},
                           {"draw_2.wav", -14.0, 2},
                           {"debuff.wav", -8.0},
                           {"hit_2.wav", -9.0, 2},
                           {"pickup.wav", -15.0, 3},
                           {"buff.wav", -10.0},
                           {"legendary.wav", -12.0}});
}

// The paths must match the names in the built tree; aura names count from 1 and gem names from 0.
// Code that uses these pointers tests them for null first, so a missing part is passed over.
void NecromancerHeroPower::look_up_parts() {
    for (int i = 0; i < 4; ++i) {
        _auras[i] = find(QStringLiteral("StageAurasLayer/AuraStage%1Sprite").arg(i + 1));
    }
    for (int i = 0; i < 3; ++i) {
        _gems[i] = find_as<SpriteElement>(QStringLiteral("NecropsiaSocketsLayer/NecropsiaGem%1").arg(i));
    }
    _slab_anchor = find(QStringLiteral("NecromancerPivot/SlabAnchor"));
    _slab = find(QStringLiteral("NecromancerPivot/SlabAnchor/OssuarySlabSprite"));
    _slab_glow = find(QStringLiteral("NecromancerPivot/SlabAnchor/SlabGlow"));
    _stitch_glow = find(QStringLiteral("NecromancerPivot/SlabAnchor/StitchGlow"));
    _stitch_anchor = find(QStringLiteral("NecromancerPivot/SlabAnchor/StitchAnchorPoint"));
    _body = find(QStringLiteral("NecromancerPivot/NecroBody"));
    _thread = find_as<PolylineElement>(QStringLiteral("NecromancerPivot/NecroBody/SutureThreadLine"));
    _left_arm = find(QStringLiteral("NecromancerPivot/NecroBody/LeftArmPivot"));
    _left_arm_sprite = find(QStringLiteral("NecromancerPivot/NecroBody/LeftArmPivot/LeftArmSprite"));
    _right_arm = find(QStringLiteral("NecromancerPivot/NecroBody/RightArmPivot"));
    _right_arm_sprite = find(QStringLiteral("NecromancerPivot/NecroBody/RightArmPivot/RightArmSprite"));
    _needle = find(QStringLiteral("NecromancerPivot/NecroBody/RightArmPivot/NeedlePivot"));
    _needle_eye =
        find(QStringLiteral("NecromancerPivot/NecroBody/RightArmPivot/NeedlePivot/NeedleEyeMarker"));
    _torso = find(QStringLiteral("NecromancerPivot/NecroBody/TorsoSprite"));
    _head = find(QStringLiteral("NecromancerPivot/NecroBody/HeadPivot"));
    _label = find_as<Label>(QStringLiteral("HoverLabel"));
    if (_burst_picture.isNull()) {
        _skull_picture = PictureDrawing::load(QString::fromLatin1(SKULL_TEX));
        _rift_picture = PictureDrawing::load(QString::fromLatin1(RIFT_TEX));
        _burst_picture = PictureDrawing::load(QString::fromLatin1(BURST_TEX));
        _beam_picture = PictureDrawing::load(QString::fromLatin1(BEAM_TEX));
    }
}

void NecromancerHeroPower::apply_initial_state() {
    look_up_parts();
    // A stage set before this point was only stored, so it is shown now. The count is applied
    // without animation, so gems already earned do not light one by one on entry.
    _entered = true;
    show_stage_at_once(_power_stage);
    set_deaths(_total_deaths, false);
}

// ---- count and stage

void NecromancerHeroPower::set_deaths(int total, bool animate) {
    _total_deaths = std::max(total, 0);
    // Without animation the gems take their final number at once and return to normal size. With
    // it, _gems_shown stays behind and pose_gems closes the gap gem by gem. The signal goes out
    // either way, even for an unchanged count.
    if (!animate || !is_in_scene()) {
        _gems_shown = gems_for_deaths(_total_deaths);
        _gem_pop = {1, 1, 1};
    }
    emit deaths_changed(_total_deaths);
}

void NecromancerHeroPower::set_power_stage(int stage, bool animate) {
    const int now = std::clamp(stage, 1, 4);
    const int old = _power_stage;
    _power_stage = now;
    // Before the first entry the number is just kept, with no signal; apply_initial_state shows it
    // later.
    if (!_entered) {
        return;
    }
    if (!animate || !is_in_scene() || now == old) {
        show_stage_at_once(now);
        if (now != old) {
            emit stage_changed(now);
        }
        return;
    }
    sounds().play(QStringLiteral("legendary.wav"), 0.9 + 0.08 * now);
    cross_fade(old - 1, now - 1);
    // A rise gets the burst and the flash; a fall has the sound and the cross-fade alone.
    if (now > old) {
        const double gs = effect_scale();
        SpriteElement* burst =
            spawn_effect(QStringLiteral("StageBurst"), _burst_picture, global_position(), 119, true);
        burst->set_scale(0.3 * gs);
        burst->set_modulate(0.7, 1.0, 0.85, 0.9);
        Tween* grow = Tween::create(burst);
        grow->set_parallel();
        grow->property(burst, "scale", QPointF(1.3 * gs, 1.3 * gs), 0.5).ease(Easing::QuadOut);
        grow->property(burst, "rotation", 0.6, 0.5);
        grow->property(burst, "opacity", 0.0, 0.5);
        free_after(burst, *grow);
        Tween* flash = Tween::create(this, "stage_flash");
        track(*flash, this, &NecromancerHeroPower::_flash, 1.0, 0.12);
        track(*flash, this, &NecromancerHeroPower::_flash, 0.0, 0.4);
    }
    emit stage_changed(now);
}

// Expects 1 to 4: stage 2 gives the alphas 0, 1, 0, 0. Any other number would hide all four auras.
void NecromancerHeroPower::show_stage_at_once(int stage) {
    for (size_t i = 0; i < 4; ++i) {
        _aura_alpha[i] = int(i) == stage - 1 ? 1.0 : 0.0;
        _aura_scale_k[i] = 1.0;
        _aura_spin_boost[i] = 1.0;
    }
}

// Both indexes count from 0, one below the stage. The tween writes the shared alpha, scale and
// spin arrays, from which pose_slab_and_auras sets the auras anew each frame. The old aura swells
// to 1.14 and speeds up to 6 times its spin as it fades, while the new one grows from 0.62 and
// slows from 4 times to 1.
void NecromancerHeroPower::cross_fade(int from, int to) {
    const size_t o = size_t(from);
    const size_t n = size_t(to);
    _aura_scale_k[n] = 0.62;
    _aura_spin_boost[n] = 4.0;
    Tween* fade = Tween::create(this);
    fade->set_parallel();
    fade->method(
        this, [this, o](double v) { _aura_spin_boost[o] = v; }, 1.0, 6.0, 0.5);
    fade->method(
            this, [this, o](double v) { _aura_alpha[o] = v; }, _aura_alpha[o], 0.0, 0.5)
        .ease(Easing::QuadIn);
    fade->method(
        this, [this, o](double v) { _aura_scale_k[o] = v; }, 1.0, 1.14, 0.5);
    fade->method(
            this, [this, n](double v) { _aura_alpha[n] = v; }, 0.0, 1.0, 0.5)
        .ease(Easing::QuadOut);
    fade->method(
            this, [this, n](double v) { _aura_scale_k[n] = v; }, 0.62, 1.0, 0.5)
        .ease(Easing::BackOut);
    fade->method(
        this, [this, n](double v) { _aura_spin_boost[n] = v; }, 4.0, 1.0, 0.7);
}

QString NecromancerHeroPower::hover_text() const {
    QString text =
        QStringLiteral("Estágio %1 · %2\n").arg(std::clamp(_power_stage, 1, 4)).arg(stage_name(_power_stage));
    text += QStringLiteral("%1 %2 — marcos 5 / 10 / 15")
                .arg(_total_deaths)
                .arg(_total_deaths == 1 ? QStringLiteral("morto") : QStringLiteral("mortos"));
    if (_total_deaths >= 15) {
        text += QStringLiteral(" · Necropsia Máxima");
    }
    return text;
}

QPointF NecromancerHeroPower::gem_socket_global_position(int i) const {
    const Element* gem = _gems[std::clamp(i, 0, 2)];
    return gem ? gem->global_position() : global_position();
}

QPointF NecromancerHeroPower::slab_global_position() const {
    return _slab ? _slab->global_position() : global_position();
}

// ---- posing

void NecromancerHeroPower::pose(double dt) {
    const double t = clock();
    // One sine drives the breathing, about 3.9 seconds a cycle. At its top the torso scale is
    // 0.874 across and 0.849 in height and the head sits 1.2 higher, so the parts move together.
    const double b = std::sin(1.6 * t);
    if (_torso) {
        _torso->set_scale(QPointF(0.86 + 0.014 * b, 0.86 - 0.011 * b));
    }
    step_pivot(dt);
    if (pivot()) {
        pivot()->set_scale(RIG_SCALE);
    }
    step_glance(dt, 0.0);
    if (_head) {
        _head->set_rotation(FigureMotion::smooth_angle(_head->rotation(), head_goal(), 5.0, dt));
        _head->set_position(NECK + QPointF(0, -1.2 * b));
    }
    // The order matters: pose_stitching moves the stitch anchor whose position pose_slab_and_auras
    // copies for the glow. Swapped, the glow would trail by a frame.
    pose_stitching(dt);
    pose_left_arm();
    pose_slab_and_auras(dt);
    pose_gems(dt);
    pose_hover_label();
    pose_tints(dt);
}

// Runs an endless stitch along the seam. The phase goes from 0 to 1 per stitch: needle down until
// 0.35, drawn up until 0.75, then across to the next point. From that goal the code works out the
// tip, the hand and the arm, and hangs the thread between the anchor and the needle's eye. Phase 1
// ends fully lifted at the next point, just where phase 0 of the next stitch begins, so nothing
// jumps.
void NecromancerHeroPower::pose_stitching(double dt) {
    const double t = clock();
    _stitch_speed =
        FigureMotion::smooth(_stitch_speed, _stitch_goal_speed * (1 - 0.85 * aim_weight()), 6.0, dt);
    _stitch_phase += dt * _stitch_speed / STITCH_PERIOD;
    // A long frame can pass more than one stitch, hence a loop: a phase of 2.2 moves on two points
    // and keeps 0.2.
    while (_stitch_phase >= 1.0) {
        _stitch_phase -= 1.0;
        ++_stitch_index;
    }
    const QPointF p = seam_point(_stitch_index);
    const QPointF q = seam_point(_stitch_index + 1);
    const double u = _stitch_phase;
    QPointF tip_goal = p;
    double lift = 0.0;
    if (u < 0.35) {
        lift = 1 - FigureMotion::smoothstep(0, 0.35, u);
        // Lit as the needle nears the slab. The test for a faded spark keeps it from being relit,
        // and the sound from repeating, on each frame between 0.3 and 0.35. Idle stitching has a
        // goal speed of 1 and stays silent; the actions raise it to 4 or 5.
        if (u > 0.3 && _stitch_spark < 0.05) {
            _stitch_spark = 1.0;
            if (_stitch_goal_speed > 1.5) {
                sounds().play(QStringLiteral("draw_2.wav"), 1.3 + random().randf_range(0.0, 0.2));
            }
        }
    } else if (u < 0.75) {
        lift = FigureMotion::smoothstep(0.35, 0.75, u);
    } else {
        const double k = FigureMotion::smoothstep(0.75, 1, u);
        tip_goal = p + (q - p) * k;
        lift = 1 - 0.18 * std::sin(PI * k);
    }
    const QPointF pull = QPointF(34, 26) * lift;
    const QPointF raw = FigureMotion::rotated(QPointF(0.62, 0.78), -0.25 * lift);
    const QPointF dir = raw / FigureMotion::length(raw);
    // The pull is split: 0.45 of it lifts the tip and the other 0.55 takes the hand further. The
    // hand therefore stands at the goal plus the whole pull plus NEEDLE_TIP along dir.
    const QPointF tip = tip_goal + 0.45 * pull;
    const QPointF hand = tip + NEEDLE_TIP * dir + 0.55 * pull;
    const QPointF d = hand - SHOULDER_R;
    if (_right_arm) {
        _right_arm->set_position(SHOULDER_R);
        _right_arm->set_rotation(FigureMotion::heading(d));
    }
    if (_right_arm_sprite) {
        // Stretches the picture, not the pivot, so the palm meets the hand while the needle, which
        // hangs from the pivot, keeps its shape. A hand at twice PALM_REACH_R gives a length
        // factor of 2.
        _right_arm_sprite->set_scale(QPointF(ARM_WIDTH, FigureMotion::length(d) / PALM_REACH_R));
    }
    if (_needle) {
        // The palm lies straight up the arm's own axis, at the hand's distance. The needle's
        // heading is worked out in body space, so the arm's rotation, which the needle inherits,
        // is taken off again.
        _needle->set_position(0, -FigureMotion::length(d));
        _needle->set_rotation(FigureMotion::heading(tip - hand) -
                              (_right_arm ? _right_arm->rotation() : 0.0));
    }
    if (_stitch_anchor) {
        _stitch_anchor->set_position(p - SLAB_IN_BODY);
    }
    _stitch_spark = std::max(0.0, _stitch_spark - 3.5 * dt);

    if (!_thread || !_body || !_stitch_anchor || !_needle_eye) {
        return;
    }
    // The two ends sit under different parents, so both go through global positions into the
    // body's space, where the line is drawn. This must follow the placing of arm and anchor, or
    // the thread would lag a frame behind.
    const QPointF a = _body->to_local(_stitch_anchor->global_position());
    const QPointF e = _body->to_local(_needle_eye->global_position());
    const QPointF s = e - a;
    // Below half a unit the direction means little and the length may be zero, so a fixed normal
    // is used. The sag below grows with the length and reaches its limit of 18 at 100 units.
    const QPointF n =
        FigureMotion::length(s) > 0.5 ? QPointF(-s.y(), s.x()) / FigureMotion::length(s) : QPointF(1, 0);
    const double sag = std::min(18.0, 0.18 * FigureMotion::length(s));
    QPolygonF points;
    for (int j = 0; j <= 4; ++j) {
        const double f = j / 4.0;
        const double wave = sag + 3 * std::sin(7 * t + 5 * f) * (1 + 0.3 * _stitch_speed);
        // The sine is 0 at both ends, so the ripple bends just the middle points and the thread
        // stays fixed to the anchor and the needle.
        points << a + (e - a) * f + n * std::sin(PI * f) * wave;
    }
    step_line(_thread, points);
    QColor colour = THREAD_COLOR;
    colour.setAlphaF(float(std::clamp(0.7 + 0.2 * std::sin(3 * t) + 0.3 * _flash, 0.0, 1.0)));
    step_line_colour(_thread, colour);
    _thread->set_width(3.2 + 1.6 * _flash);
}

void NecromancerHeroPower::pose_left_arm() {
    const double t = clock();
    QPointF hand = HAND_L_REST + QPointF(2.5 * std::sin(1.2 * t), 2.0 * std::cos(1.5 * t));
    // At full aim the hand rests at the raised point and the sway is gone; at half aim it has half
    // of each.
    hand = FigureMotion::lerp(hand, HAND_L_REST + QPointF(14, -34), aim_weight());
    const QPointF d = hand - SHOULDER_L;
    if (_left_arm) {
        _left_arm->set_position(SHOULDER_L);
        _left_arm->set_rotation(FigureMotion::heading(d));
    }
    if (_left_arm_sprite) {
        _left_arm_sprite->set_scale(QPointF(ARM_WIDTH, FigureMotion::length(d) / PALM_REACH_L));
    }
}

void NecromancerHeroPower::pose_slab_and_auras(double dt) {
    const double t = clock();
    // Stage 1 at rest wavers between 0.04 and 0.20, and each further stage adds 0.06. At stage 4
    // with full flash and aim the sum can reach 1.18, hence the clamp.
    const double g = 0.12 + 0.06 * (_power_stage - 1) + 0.08 * std::sin(2.2 * t) + 0.55 * _slab_flash +
                     0.25 * aim_weight();
    if (_slab_glow) {
        _slab_glow->set_modulate(0.4, 1.0, 0.75, std::clamp(g, 0.0, 1.0));
        _slab_glow->set_scale(QPointF(2.6, 1.6) * (1 + 0.2 * _slab_flash));
    }
    if (_stitch_glow && _stitch_anchor) {
        _stitch_glow->set_position(_stitch_anchor->position());
        _stitch_glow->set_modulate(0.55, 1.0, 0.8, std::clamp(0.25 + 0.75 * _stitch_spark, 0.0, 1.0));
        _stitch_glow->set_scale(0.28 + 0.22 * _stitch_spark);
    }
    for (size_t i = 0; i < 4; ++i) {
        Element* aura = _auras[i];
        if (!aura) {
            continue;
        }
        // A hidden aura is skipped whole, so it keeps its angle until it shows again.
        const bool visible = _aura_alpha[i] > 0.01;
        aura->set_visible(visible);
        if (!visible) {
            continue;
        }
        aura->set_rotation(std::fmod(aura->rotation() + AURA_SPIN[i] * _aura_spin_boost[i] * dt, 2 * PI));
        aura->set_scale(AURA_SCALES[i] * (1 + 0.022 * std::sin(1.5 * t + double(i))) * _aura_scale_k[i]);
        aura->set_modulate(
            1, 1, 1,
            std::clamp(_aura_alpha[i] * (0.84 + 0.16 * std::sin(2 * t + double(i)) + 0.2 * _flash), 0.0,
                       1.0));
        aura->set_position(0, 0);
    }
}

void NecromancerHeroPower::pose_gems(double dt) {
    const double t = clock();
    for (int i = 0; i < 3; ++i) {
        SpriteElement* gem = _gems[i];
        if (!gem) {
            continue;
        }
        gem->set_visible(i < _gems_shown);
        if (i >= _gems_shown) {
            continue;
        }
        const double p = 1 + 0.07 * std::sin(3 * t + 1.3 * i);
        gem->set_scale(GEM_SCALE * p * _gem_pop[size_t(i)]);
        const double h = 0.15 + 0.15 * std::sin(3 * t + 1.3 * i);
        gem->set_modulate(1 + 0.4 * h, 1 + h, 1 + 0.7 * h, 1);
    }
    // Gems light one at a time, about 0.22 seconds apart, and wait until no soul is in flight, so
    // that deaths still on their way land first. Going from 4 deaths to 10 lights gem 0, then gem
    // 1. A lower count puts gems out at once.
    const int target = gems_for_deaths(_total_deaths);
    if (target > _gems_shown && _souls_in_flight == 0) {
        _gem_wait -= dt;
        if (_gem_wait <= 0.0) {
            _gem_wait = 0.22;
            light_gem(_gems_shown);
        }
    } else if (target < _gems_shown) {
        _gems_shown = target;
    }
}

// Takes 0 to 2, the next unlit gem. The pop goes through _gem_pop, which pose_gems multiplies into
// the scale it writes each frame; a tween on the gem's own scale would be overwritten.
void NecromancerHeroPower::light_gem(int i) {
    _gems_shown = i + 1;
    sounds().play(QStringLiteral("buff.wav"), 0.95 + 0.1 * i);
    _gem_pop[size_t(i)] = 0.2;
    Tween* pop = Tween::create(this);
    pop->method(
           this, [this, i](double v) { _gem_pop[size_t(i)] = v; }, 0.2, 1.45, 0.16)
        .ease(Easing::QuadOut);
    pop->method(
           this, [this, i](double v) { _gem_pop[size_t(i)] = v; }, 1.45, 1.0, 0.22)
        .ease(Easing::BackOut);
    const double gs = effect_scale();
    SpriteElement* burst = spawn_effect(QStringLiteral("NecropsiaBurst"), _burst_picture,
                                        gem_socket_global_position(i), 124, true);
    burst->set_scale(0.08 * gs);
    Tween* grow = Tween::create(burst);
    grow->set_parallel();
    grow->property(burst, "scale", QPointF(0.42 * gs, 0.42 * gs), 0.3).ease(Easing::QuadOut);
    grow->property(burst, "opacity", 0.0, 0.32).ease(Easing::QuadIn);
    free_after(burst, *grow);
    if (i == 2) {
        Tween* flash = Tween::create(this, "slab_flash");
        track(*flash, this, &NecromancerHeroPower::_slab_flash, 1.0, 0.12);
        track(*flash, this, &NecromancerHeroPower::_slab_flash, 0.0, 0.5);
    }
}

void NecromancerHeroPower::pose_hover_label() {
    if (!_label) {
        return;
    }
    const double gs = effect_scale();
    const QPointF pointer = aim_point();
    const bool over = FigureMotion::length(pointer - global_position()) <= MEDALLION_DIAMETER / 2 * gs;
    // The button's own tip, once it shows, takes the place of the label.
    const bool shown =
        show_hover_label && is_in_scene() && is_visible_in_tree() && over && !TooltipLayer::shown();
    _label->set_visible(shown);
    if (!shown) {
        return;
    }
    _label->set_text(hover_text());
    // Undoes the figure's scale so that the text keeps its size on screen: at 0.5 the label is
    // scaled by 2 and the gap of 8 becomes 16 local units. The lower bound of 0.01 avoids dividing
    // by zero.
    const double k = 1 / std::max(gs, 0.01);
    _label->set_scale(k);
    _label->set_size(_label->minimum_size());
    const double w = _label->size().width() * k;
    const double h = _label->size().height() * k;
    const double gap = 8 / std::max(gs, 0.01);
    double y = is_local_bottom_player ? -165 - h - gap : 165 + gap;
    // Clear of the host's readout on the rim (the death counter), beyond it away from the medallion.
    if (const Element* host = parent_element(); host && !hover_label_keep_clear.isEmpty()) {
        // The rectangle is given in the host's coordinates. Its corners go through global space
        // into the figure's, and normalized() puts them in order again should that change swap
        // them.
        const QRectF keep = QRectF(to_local(host->to_global(hover_label_keep_clear.topLeft())),
                                   to_local(host->to_global(hover_label_keep_clear.bottomRight())))
                                .normalized();
        if (QRectF(-w / 2, y, w, h).intersects(keep)) {
            y = is_local_bottom_player ? keep.top() - h - gap : keep.bottom() + gap;
        }
    }
    _label->set_position(-w / 2, y);
}

void NecromancerHeroPower::pose_tints(double dt) {
    step_used(dt);
    const QVector4D tint =
        FigureMotion::mix(QVector4D(1, 1, 1, 1), QVector4D(0.8f, 1.15f, 1.0f, 1), 0.5 * _flash);
    if (_body) {
        _body->set_modulate(FigureMotion::mix(tint, QVector4D(0.78f, 0.78f, 0.8f, 1), 0.6 * used_weight()));
    }
    // The slab anchor is not under the body, so it needs its own, weaker greying.
    if (_slab_anchor) {
        _slab_anchor->set_modulate(
            FigureMotion::mix(QVector4D(1, 1, 1, 1), QVector4D(0.8f, 0.8f, 0.82f, 1), 0.5 * used_weight()));
    }
}

// ---- actions

void NecromancerHeroPower::begin_action(double goal) {
    set_busy_goal(goal);
    set_aim_weight(0.0);
}

// The common end of an action that ran through: stitching returns to its idle speed, the figure
// turns back, and action_finished is sent from the function handed to end_action.
void NecromancerHeroPower::finish_action() {
    _stitch_goal_speed = 1.0;
    set_busy_goal(default_rotation());
    end_action([this] { emit action_finished(); });
}

// The callback comes first, so whoever waits for it is told even when the action breaks off. The
// coroutine must return straight after, or it would call it a second time.
void NecromancerHeroPower::abandon(OnceCallback& callback) {
    callback();
    abandon_action();
}

Tween* NecromancerHeroPower::flash_to(double slab, double figure, double seconds) {
    Tween* flash = Tween::create(this, "action_flash");
    flash->set_parallel();
    track(*flash, this, &NecromancerHeroPower::_slab_flash, slab, seconds);
    track(*flash, this, &NecromancerHeroPower::_flash, figure, seconds);
    return flash;
}

// Opens from a fifth of its final size at a random angle and is freed when its tween ends, so the
// returned pointer must not be kept beyond the given seconds.
SpriteElement* NecromancerHeroPower::burst_at(const QPointF& at, double size, double seconds) {
    const double gs = effect_scale();
    SpriteElement* burst = spawn_effect(QStringLiteral("SutureBurst"), _burst_picture, at, 123, true);
    burst->set_scale(0.2 * size * gs);
    const double turn = random().randf_range(0.0, 2 * PI);
    burst->set_rotation(turn);
    Tween* grow = Tween::create(burst);
    grow->set_parallel();
    grow->property(burst, "scale", QPointF(size * gs, size * gs), seconds).ease(Easing::QuadOut);
    grow->property(burst, "rotation", turn + 0.5, seconds);
    grow->property(burst, "opacity", 0.0, seconds).ease(Easing::QuadIn);
    free_after(burst, *grow);
    return burst;
}

SpriteElement* NecromancerHeroPower::spawn_beam(const QPointF& from, const QPointF& to) {
    const double gs = effect_scale();
    SpriteElement* beam = spawn_effect(QStringLiteral("SpectralThreadBeam"), _beam_picture, from, 119, true);
    beam->set_centered(false);
    const QSizeF size = beam->size();
    // Puts the origin at the middle of the picture's lower edge, so the beam turns and grows from
    // its starting point instead of its centre.
    beam->set_offset(QPointF(-size.width() / 2, -size.height()));
    beam->set_rotation(FigureMotion::heading(to - from));
    beam->set_scale(QPointF(0.5 * gs, 0.0));
    Tween* grow = Tween::create(beam);
    // The width follows the effect scale, but the length is a real distance: 300 units with a
    // picture 150 high give a factor of 2. The lower bound of 1 covers a picture with no height.
    grow->property(beam, "scale",
                   QPointF(0.5 * gs, FigureMotion::length(to - from) / std::max(1.0, size.height())), 0.22)
        .ease(Easing::QuadOut);
    return beam;
}

// Timed from one start: skull at 0.36 s, beam and flight at 0.54, rift at 0.76, callback at 0.88,
// end at 1.12. Each wait is measured from that start, so small delays do not add up. A slot that
// is not finite means there is none: the callback then comes at 0.54, with no flight. Each way out
// calls on_summoned once, a refused entry included.
Task<> NecromancerHeroPower::cast_reanimate(QPointF slot, OnceCallback on_summoned) {
    const bool has_slot = FigureMotion::is_finite(slot);
    const double goal = has_slot ? aim_angle(slot) : default_rotation();
    const bool entered = co_await enter_action();
    if (!entered) {
        on_summoned();
        co_return;
    }
    begin_action(goal);
    const double start = FrameClock::instance().time();
    sounds().play(QStringLiteral("spell.wav"), 0.85);
    _stitch_goal_speed = 5.0;
    flash_to(0.8, 0.5, 0.36);
    if (!co_await pause_until(start, 0.36)) {
        abandon(on_summoned);
        co_return;
    }
    const double gs = effect_scale();
    const QPointF slab = slab_global_position();
    // Held in a QPointer because the sprite may be deleted during the waits; the pointer then
    // turns null and the tests below skip it.
    QPointer<SpriteElement> skull =
        spawn_effect(QStringLiteral("ReanimateSkull"), _skull_picture, slab, 121, false);
    skull->set_scale(0.04 * gs);
    Tween* form = Tween::create(skull.data());
    form->property(skull.data(), "scale", QPointF(0.2 * gs, 0.2 * gs), 0.18).ease(Easing::BackOut);
    burst_at(slab, 0.3, 0.26);
    sounds().play(QStringLiteral("hit_2.wav"), 1.1);
    if (!co_await pause_until(start, 0.54)) {
        abandon(on_summoned);
        co_return;
    }
    if (!has_slot) {
        if (skull) {
            skull->queue_free();
        }
        on_summoned();
        flash_to(0.0, 0.0, 0.3);
        co_await pause_until(start, 0.78);
        finish_action();
        co_return;
    }
    QPointer<SpriteElement> beam = spawn_beam(slab, slot);
    if (skull) {
        Tween* fly = Tween::create(skull.data());
        fly->set_parallel();
        // The flight lasts 0.22 s, the gap between the waits at 0.54 and 0.76, so the skull
        // arrives as the rift opens.
        fly->property(skull.data(), "position", slot, 0.22).ease(Easing::QuadIn);
        fly->property(skull.data(), "scale", QPointF(0.12 * gs, 0.12 * gs), 0.22);
    }
    if (!co_await pause_until(start, 0.76)) {
        abandon(on_summoned);
        co_return;
    }
    if (beam) {
        Tween* fade = Tween::create(beam.data(), "fade");
        fade->property(beam.data(), "opacity", 0.0, 0.2);
        free_after(beam.data(), *fade);
    }
    if (skull) {
        skull->queue_free();
    }
    sounds().play(QStringLiteral("debuff.wav"), 0.9);
    SpriteElement* rift = spawn_effect(QStringLiteral("GraveRift"), _rift_picture, slot, 118, false);
    rift->set_scale(QPointF(0.1 * gs, 0.05 * gs));
    Tween* open = Tween::create(rift);
    open->property(rift, "scale", QPointF(0.5 * gs, 0.5 * gs), 0.16).ease(Easing::BackOut);
    open->interval(0.26);
    open->property(rift, "opacity", 0.0, 0.26);
    free_after(rift, *open);
    if (!co_await pause_until(start, 0.88)) {
        abandon(on_summoned);
        co_return;
    }
    burst_at(slot, 0.55, 0.3);
    sounds().play(QStringLiteral("hit_2.wav"), 0.9);
    on_summoned();
    flash_to(0.0, 0.0, 0.3);
    co_await pause_until(start, 1.12);
    finish_action();
}

// Three stitches 0.17 s apart build up the skull, which then flies to the hand from 0.59 to 0.91.
// Each way out calls on_added once.
Task<> NecromancerHeroPower::play_aberration_stitch_to_hand(QPointF hand, OnceCallback on_added) {
    const bool entered = co_await enter_action();
    if (!entered) {
        on_added();
        co_return;
    }
    begin_action(default_rotation());
    const double start = FrameClock::instance().time();
    sounds().play(QStringLiteral("spell.wav"), 1.0);
    _stitch_goal_speed = 4.0;
    const double gs = effect_scale();
    const QPointF slab = slab_global_position();
    QPointer<SpriteElement> skull =
        spawn_effect(QStringLiteral("AberrationSkull"), _skull_picture, slab, 121, false);
    skull->set_opacity(0.0);
    skull->set_scale(0.08 * gs);
    for (int k = 1; k <= 3; ++k) {
        if (skull) {
            Tween* grow = Tween::create(skull.data(), "stitch");
            grow->set_parallel();
            // The scales are 0.13, 0.18 and 0.23 times gs. The flight starts from that last value,
            // so the size does not jump.
            grow->property(skull.data(), "scale", QPointF((0.08 + 0.05 * k) * gs, (0.08 + 0.05 * k) * gs),
                           0.12)
                .ease(Easing::BackOut);
            grow->property(skull.data(), "opacity", 0.35 + 0.3 * k, 0.12);
        }
        burst_at(slab + QPointF(random().randf_range(-12, 12), random().randf_range(-8, 8)) * gs, 0.14, 0.18);
        sounds().play(QStringLiteral("draw_2.wav"), 1.1 + 0.1 * k);
        Tween* flash = Tween::create(this, "action_flash");
        track(*flash, this, &NecromancerHeroPower::_slab_flash, 0.7, 0.05);
        track(*flash, this, &NecromancerHeroPower::_slab_flash, 0.2, 0.12);
        if (!co_await pause_until(start, 0.17 * k)) {
            abandon(on_added);
            co_return;
        }
    }
    burst_at(slab, 0.32, 0.26);
    sounds().play(QStringLiteral("hit_2.wav"), 1.15);
    if (!co_await pause_until(start, 0.59)) {
        abandon(on_added);
        co_return;
    }
    if (skull) {
        const QPointF from = skull->position();
        // The control point lies off the middle of the way by a fifth of the distance, at most
        // 110, times gs: 300 units give 60, and 550 or more give the limit.
        const QPointF bend =
            (from + hand) / 2 +
            bend_normal(from, hand) * std::min(110.0, 0.2 * FigureMotion::length(hand - from)) * gs;
        SpriteElement* sprite = skull.data();
        Tween* fly = Tween::create(sprite, "stitch");
        fly->method(
               sprite,
               [sprite, from, bend, hand, gs](double u) {
                   sprite->set_position(FigureMotion::bezier(from, bend, hand, u));
                   sprite->set_rotation(0.5 * std::sin(PI * u));
                   sprite->set_scale(0.23 * gs * (1 - 0.4 * u));
               },
               0.0, 1.0, 0.32)
            .ease(Easing::QuadIn);
    }
    // The result is kept rather than acted on at once, since the skull must go and on_added must
    // be called either way; the burst alone needs the wait to have succeeded.
    const bool here = co_await pause_until(start, 0.91);
    if (skull) {
        skull->queue_free();
    }
    if (here) {
        burst_at(hand, 0.24, 0.24);
    }
    on_added();
    if (!here) {
        abandon_action();
        co_return;
    }
    Tween* settle = Tween::create(this, "action_flash");
    track(*settle, this, &NecromancerHeroPower::_slab_flash, 0.0, 0.25);
    co_await pause_until(start, 1.03);
    finish_action();
}

void NecromancerHeroPower::record_minion_death_from(QPointF minion, int new_total_deaths) {
    // Does not wait for the flight, so several souls can be under way together.
    fly_soul(minion, new_total_deaths);
}

Task<> NecromancerHeroPower::fly_soul(QPointF minion, int new_total_deaths) {
    if (!is_in_scene()) {
        // The larger count, as on the screen: a late soul never lowers what is shown.
        set_deaths(std::max(new_total_deaths, _total_deaths), false);
        co_return;
    }
    // Counted until it lands; while the number is above 0, pose_gems lights no gem.
    ++_souls_in_flight;
    sounds().play(QStringLiteral("pickup.wav"), 1.2 + random().randf_range(0.0, 0.2));
    const double gs = effect_scale();
    const QPointF from = minion;
    const QPointF to = slab_global_position();
    const QPointF bend =
        (from + to) / 2 + bend_normal(from, to) * std::min(80.0, 0.22 * FigureMotion::length(to - from)) * gs;
    const double s0 = 0.11 * gs;
    QPointer<SpriteElement> kept = spawn_effect(QStringLiteral("DeathSoul"), _burst_picture, from, 122, true);
    SpriteElement* soul = kept.data();
    soul->set_modulate(SOUL_COLOR);
    soul->set_scale(s0);
    Tween* fly = Tween::create(soul);
    fly->method(
           soul,
           [soul, from, bend, to, s0](double u) {
               soul->set_position(FigureMotion::bezier(from, bend, to, u));
               soul->set_rotation(5 * u);
               soul->set_scale(s0 * (1 - 0.45 * u));
           },
           0.0, 1.0, 0.4)
        .ease(Easing::SineIn);
    free_after(soul, *fly);
    co_await wait_seconds(0.4);
    if (kept && !kept->is_queued_for_deletion()) {
        kept->queue_free();
    }
    // Taken off before the scene test, so a figure that left the scene during the flight does not
    // hold its gems back afterwards.
    _souls_in_flight = std::max(0, _souls_in_flight - 1);
    if (!is_in_scene()) {
        set_deaths(std::max(new_total_deaths, _total_deaths), false);
        co_return;
    }
    Tween* flash = Tween::create(this, "soul_flash");
    track(*flash, this, &NecromancerHeroPower::_slab_flash, 0.6, 0.06);
    track(*flash, this, &NecromancerHeroPower::_slab_flash, 0.0, 0.25);
    // The count rises only now, with the soul at the slab. If the soul of death 8 lands before
    // that of death 7, the later call still passes 8.
    set_deaths(std::max(new_total_deaths, _total_deaths), true);
}
