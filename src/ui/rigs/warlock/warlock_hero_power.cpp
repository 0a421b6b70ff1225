/*
 * Animates the warlock medallion: each frame poses the body, grimoire, blood circle and soul
 * slots, and two timed rituals play over that idle motion. Tweens and rituals mostly write weights
 * such as _reach_l, _thrust_r, _circle_a and _flash, and the pose methods turn these into
 * positions, scales and tints. Souls have a shown count, _souls, and a wanted count, _soul_target;
 * flying orbs change the shown count, and pose_slots closes any gap left once no orb is in the
 * air. The rituals are coroutines that run the game's callbacks at fixed moments, and also when
 * they are cut short.
 */
#include "ui/rigs/warlock/warlock_hero_power.h"

#include "platform/scene/picture_drawing.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/clock_waits.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/rigs/frame/figure_motion.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;

HeroPowerFigure::FrameValues warlock_frame_values() {
    HeroPowerFigure::FrameValues v;
    // This is also the first part of the body paths in look_up_parts, so a renamed pivot has to
    // change in both places.
    v.pivot = QStringLiteral("WarlockPivot");
    v.diameter = WarlockHeroPower::MEDALLION_DIAMETER;
    v.manual_rise = 0.18;
    v.held_rise = 0.12;
    v.relax = 0.25;
    v.busy_rate = 16.0;
    v.aim_rate = 15.0;
    v.idle_rate = 4.0;
    v.used_rate = 5.0;
    v.formula = HeroPowerFigure::AimFormula::ByDirection;
    for (const double angle : WarlockHeroPower::HEAD_LOOK_ANGLES) {
        v.look_angles << angle;
    }
    v.first_glance_min = v.glance_min = 1.7;
    v.first_glance_max = v.glance_max = 3.2;
    return v;
}

// The exact origin counts as no position given, as do NaN and infinite coordinates. The summon
// steps then leave out the turn and the burst but still run their callback.
bool has_spot(const QPointF& p) {
    return std::isfinite(p.x()) && std::isfinite(p.y()) && !p.isNull();
}

} // namespace

WarlockHeroPower::WarlockHeroPower(Element* parent) : HeroPowerFigure(warlock_frame_values(), parent) {}

// Lich mode takes out red and adds green and blue, while alpha passes through unchanged: white (1,
// 1, 1, 1) becomes (0.6375, 1.08, 1.32, 1).
QVector4D WarlockHeroPower::effect_tint(const QVector4D& colour) const {
    if (!_lich) {
        return colour;
    }
    return QVector4D(colour.x() * 0.6375f, colour.y() * 1.08f, colour.z() * 1.32f, colour.w());
}

void WarlockHeroPower::create_sounds() {
    sounds().create(this, {{"hero_power.wav", -10.0},
                           {"debuff.wav", -9.0, 2},
                           {"death_2.wav", -8.0, 2},
                           {"burn.wav", -8.0},
                           {"pickup.wav", -13.0, 3},
                           {"summon_2.wav", -9.0}});
}

// A part that isn't found stays null, which is why the pose methods test each pointer before use.
void WarlockHeroPower::look_up_parts() {
    for (int i = 0; i < MAX_SOULS; ++i) {
        Slot& slot = _slots[i];
        slot.slot = find(QStringLiteral("SoulSlotsLayer/SoulSlot%1").arg(i));
        slot.orb = slot.slot ? slot.slot->find(QStringLiteral("SoulOrbSprite")) : nullptr;
        slot.glow = slot.slot ? slot.slot->find(QStringLiteral("SocketGlow")) : nullptr;
    }
    _circle = find(QStringLiteral("BloodPactCircleSprite"));
    _torso = find(QStringLiteral("WarlockPivot/TorsoSprite"));
    _left_arm = find(QStringLiteral("WarlockPivot/LeftArmPivot"));
    _left_arm_sprite = find(QStringLiteral("WarlockPivot/LeftArmPivot/LeftArmSprite"));
    _hand = find(QStringLiteral("WarlockPivot/LeftArmPivot/HandCastMarker"));
    _right_arm = find(QStringLiteral("WarlockPivot/RightArmPivot"));
    _right_arm_sprite = find(QStringLiteral("WarlockPivot/RightArmPivot/RightArmSprite"));
    _staff = find(QStringLiteral("WarlockPivot/RightArmPivot/StaffPivot"));
    _crystal = find(QStringLiteral("WarlockPivot/RightArmPivot/StaffPivot/StaffCrystalMarker"));
    _grimoire = find(QStringLiteral("WarlockPivot/GrimoirePivot"));
    _grimoire_sprite = find(QStringLiteral("WarlockPivot/GrimoirePivot/GrimoireSprite"));
    _head = find(QStringLiteral("WarlockPivot/HeadPivot"));
    // The first picture stands for all five: a second lookup refreshes the element pointers but
    // doesn't load the pictures again.
    if (_orb_picture.isNull()) {
        _orb_picture = PictureDrawing::load(QString::fromLatin1(ORB_TEX));
        _circle_picture = PictureDrawing::load(QString::fromLatin1(CIRCLE_TEX));
        _tendril_picture = PictureDrawing::load(QString::fromLatin1(TENDRIL_TEX));
        _burst_picture = PictureDrawing::load(QString::fromLatin1(BURST_TEX));
        _card_picture = PictureDrawing::load(QString::fromLatin1(BURN_CARD_TEX));
    }
}

void WarlockHeroPower::apply_initial_state() {
    // Has to come first, since show_slots_at_once works on the orb pointers found here.
    look_up_parts();
    set_corrupted_lich_mode(_lich);
    show_slots_at_once();
}

// Only the flag changes here. The pose methods work out their tints anew each frame and so pick it
// up by themselves, while effects already spawned keep the tint they were given.
void WarlockHeroPower::set_corrupted_lich_mode(bool enabled) {
    _lich = enabled;
}

// ---- souls

void WarlockHeroPower::show_slots_at_once() {
    for (int i = 0; i < MAX_SOULS; ++i) {
        // Undoes a half-finished pop or dim, which would otherwise leave the orb at the wrong
        // size.
        _slot_pop[size_t(i)] = 1.0;
        if (_slots[i].orb) {
            _slots[i].orb->set_visible(i < _souls);
        }
    }
}

// With animate set and the figure in the scene, only the target moves, and pose_slots walks the
// shown count towards it one soul at a time. Otherwise the slots jump to the count at once, and
// souls_changed goes out even if the number is the same as before. Counts outside 0 to MAX_SOULS
// are clamped.
void WarlockHeroPower::sync_souls(int count, bool animate) {
    _soul_target = std::clamp(count, 0, MAX_SOULS);
    if (!animate || !is_in_scene()) {
        _souls = _soul_target;
        show_slots_at_once();
        emit souls_changed(_souls);
    }
}

// An index out of range gives the nearest end slot, and a missing slot element gives the figure's
// own position, so a flight has somewhere to go in either case.
QPointF WarlockHeroPower::slot_global_position(int i) const {
    const Element* slot = _slots[std::clamp(i, 0, MAX_SOULS - 1)].slot;
    return slot ? slot->global_position() : global_position();
}

void WarlockHeroPower::light_slot(int i) {
    if (i < 0 || i >= MAX_SOULS || !_slots[i].orb) {
        return;
    }
    _slots[i].orb->show();
    // The pop value multiplies the orb's scale in pose_slots. It starts at 0 so the orb doesn't
    // show at full size for a frame, overshoots to 1.3 and settles at 1.0 after 0.22 seconds.
    _slot_pop[size_t(i)] = 0.0;
    Tween* pop = Tween::create(this, QByteArray("slot") + QByteArray::number(i));
    pop->method(
           this, [this, i](double v) { _slot_pop[size_t(i)] = v; }, 0.0, 1.3, 0.12)
        .ease(Easing::BackOut);
    pop->method(
           this, [this, i](double v) { _slot_pop[size_t(i)] = v; }, 1.3, 1.0, 0.1)
        .ease(Easing::SineInOut);
}

// Callers lower _souls first and then pass it as the index: going from 3 souls to 2 dims slot 2,
// the last one filled.
void WarlockHeroPower::dim_slot(int i) {
    if (i < 0 || i >= MAX_SOULS || !_slots[i].orb) {
        return;
    }
    Tween* dim = Tween::create(this, QByteArray("slot") + QByteArray::number(i));
    dim->method(
           this, [this, i](double v) { _slot_pop[size_t(i)] = v; }, 1.0, 0.0, 0.12)
        .ease(Easing::QuadIn);
    dim->callback(this, [this, i] {
        // A new soul may have taken this slot during the 0.12 seconds, and then the orb has to
        // stay visible. The pop value goes back to 1 either way, so that the orb has its normal
        // size when next shown.
        if (i >= _souls && _slots[i].orb) {
            _slots[i].orb->hide();
        }
        _slot_pop[size_t(i)] = 1.0;
    });
}

void WarlockHeroPower::pulse_grimoire(double to, double up, double down) {
    Tween* pulse = Tween::create(this, "grimoire");
    track(*pulse, this, &WarlockHeroPower::_grim_pulse, to, up).ease(Easing::SineOut);
    track(*pulse, this, &WarlockHeroPower::_grim_pulse, 1.0, down).ease(Easing::SineIn);
}

// Starts the flight without waiting for it; the caller learns of the new soul through
// souls_changed.
void WarlockHeroPower::harvest_soul_from(QPointF dead_minion, int new_soul_count) {
    fly_harvest(dead_minion, new_soul_count);
}

Task<> WarlockHeroPower::fly_harvest(QPointF from, int goal) {
    goal = std::clamp(goal, 0, MAX_SOULS);
    // Raised before any early return, so a soul that gets no flight of its own is still filled in
    // later by pose_slots. The larger value wins because several harvests may overlap and an older
    // one must not lower the target.
    _soul_target = std::max(_soul_target, goal);
    // The next slot not yet promised to an orb in the air: with 2 souls shown and 1 harvest on its
    // way, this orb heads for slot 3.
    const int j = _souls + _soul_flights;
    if (!is_in_scene() || j >= MAX_SOULS) {
        co_return;
    }
    ++_soul_flights;
    const double gs = effect_scale();
    QPointer<SpriteElement> orb = spawn_effect(QStringLiteral("SoulOrb"), _orb_picture, from, 120, false);
    orb->set_scale(ORB_SLOT_SCALE * 1.4 * gs);
    orb->set_modulate(effect_tint(QVector4D(1.1f, 1.0f, 1.2f, 1)));
    const QPointF e0 = slot_global_position(j);
    const QPointF d = e0 - from;
    const double length = std::hypot(d.x(), d.y());
    // A unit vector at right angles to the path; the length test avoids dividing by zero when the
    // orb starts right on its slot.
    const QPointF side = length > 0 ? QPointF(d.y(), -d.x()) / length : QPointF(0, 0);
    // The curve's control point lies beside the middle of the path, by 0.3 of its length but at
    // most 140: a path of 400 bends by 120, one of 600 by 140. Odd and even slots bend to opposite
    // sides, so orbs that fly together spread out.
    const QPointF bend = (from + e0) / 2 + side * std::min(140.0, 0.3 * length) * (j % 2 == 0 ? 1.0 : -1.0);
    SpriteElement* sprite = orb.data();
    const double s0 = ORB_SLOT_SCALE * 1.4 * gs;
    const double s1 = ORB_SLOT_SCALE * gs;
    QPointer<WarlockHeroPower> self = this;
    Tween* flight = Tween::create(sprite);
    flight
        ->method(
            sprite,
            [sprite, self, from, bend, j](double u) {
                // The slot is looked up anew at every step, so the orb still lands on it if the
                // medallion moves in flight. The tween belongs to the orb and can outlast the
                // figure, hence the guarded pointer.
                const QPointF end = self ? self->slot_global_position(j) : sprite->position();
                sprite->set_position(FigureMotion::bezier(from, bend, end, u));
                sprite->set_rotation(2.4 * u);
            },
            0.0, 1.0, 0.32)
        .ease(Easing::CubicIn);
    flight->parallel().method(
        sprite, [sprite](double v) { sprite->set_scale(v); }, s0, s1, 0.32);
    co_await wait_seconds(0.32);
    // The wait matches the flight time, but the orb may have been deleted meanwhile, which the
    // guarded pointer shows.
    if (orb) {
        orb->queue_free();
    }
    _soul_flights = std::max(0, _soul_flights - 1);
    if (!is_in_scene()) {
        co_return;
    }
    // Lights the slot at the current count and not at j, so the filled slots stay without gaps
    // whatever happened during the flight. If both goals have been reached already, the landing
    // adds no soul.
    if (_souls < goal || _souls < _soul_target) {
        light_slot(_souls);
        _souls = std::min(_souls + 1, MAX_SOULS);
        emit souls_changed(_souls);
    }
    sounds().play(QStringLiteral("pickup.wav"), 1 + 0.06 * _souls);
    pulse_grimoire(1.24, 0.08, 0.14);
}

void WarlockHeroPower::consume_souls(int amount, QPointF target) {
    fly_consume(amount, target);
}

Task<> WarlockHeroPower::fly_consume(int amount, QPointF target) {
    const int m = std::clamp(amount, 0, _souls);
    // The whole amount comes off the target before the first orb leaves, or pose_slots could later
    // light the emptied slots again. With 4 souls and an amount of 2 the target drops to 2; a
    // target that is already lower stays.
    _soul_target = std::min(_soul_target, _souls - m);
    for (int k = 0; k < m; ++k) {
        // Checked on every round, because the short wait at the end of the loop lets other code
        // change the count or take the figure out of the scene.
        if (!is_in_scene() || _souls == 0) {
            co_return;
        }
        --_souls;
        dim_slot(_souls);
        emit souls_changed(_souls);
        ++_soul_flights;
        const double gs = effect_scale();
        SpriteElement* orb =
            spawn_effect(QStringLiteral("SoulOrb"), _orb_picture, slot_global_position(_souls), 120, false);
        orb->set_scale(ORB_SLOT_SCALE * gs);
        orb->set_modulate(effect_tint(QVector4D(1.15f, 1.0f, 1.25f, 1)));
        QPointer<WarlockHeroPower> self = this;
        Tween* fly = Tween::create(orb);
        fly->set_parallel();
        fly->property(orb, "position", target, 0.28).ease(Easing::CubicIn);
        fly->property(orb, "scale", QPointF(ORB_SLOT_SCALE * 1.5 * gs, ORB_SLOT_SCALE * 1.5 * gs), 0.28);
        fly->property(orb, "rotation", -2.0, 0.28);
        fly->chain().property(orb, "opacity", 0.0, 0.1);
        fly->callback(orb, [orb, self] {
            orb->queue_free();
            if (self) {
                // Until this count is back at zero, pose_slots holds off its own corrections.
                self->_soul_flights = std::max(0, self->_soul_flights - 1);
            }
        });
        sounds().play(QStringLiteral("pickup.wav"), 0.8);
        co_await wait_seconds(0.06);
    }
}

// ---- posing

void WarlockHeroPower::pose(double dt) {
    const double t = clock();
    const double b = std::sin(1.9 * t);
    if (_torso) {
        _torso->set_scale(QPointF(1 + 0.02 * b, 1 - 0.015 * b));
    }
    step_glance(dt, 0.0);
    if (_head) {
        _head->set_rotation(FigureMotion::smooth_angle(_head->rotation(), head_goal(), 4.8, dt));
        _head->set_position(NECK + QPointF(0, -1.2 * b));
    }
    // The arms have to be posed before the grimoire, which is placed from the left arm's transform
    // and hand marker.
    pose_arms(b);
    pose_grimoire(dt);
    step_pivot(dt);
    pose_circle(dt);
    pose_slots(dt);
    step_used(dt);
    pose_tint();
}

void WarlockHeroPower::pose_arms(double b) {
    const double s = 0.03 * b;
    const double a = aim_weight();
    const double reach = std::max(_reach_l, a);
    if (_left_arm) {
        _left_arm->set_position(SHOULDER_L + QPointF(0, -1.5 * b));
        const double rest = ARM_L_REST - s;
        // Blends from the resting angle to 0.05 as reach goes from 0 to 1, then adds the pull on
        // top. Reach is the larger of the ritual's and the aim's weight, so a ritual can take over
        // from aiming without the two adding up.
        _left_arm->set_rotation(rest + (0.05 - rest) * reach + 0.35 * _pull_l);
    }
    // Full reach gives 1.16 times the arm length, and a full pull without reach gives 0.78.
    const double left_length = ARM_LEN * (1 + 0.16 * reach - 0.22 * _pull_l);
    if (_left_arm_sprite) {
        _left_arm_sprite->set_scale(QPointF(1, left_length));
    }
    if (_hand) {
        // The marker isn't a child of the stretched picture, so its distance has to be scaled here
        // to stay on the drawn hand. The grimoire and the tendril both start from it.
        _hand->set_position(HAND_TIP.x(), HAND_TIP.y() * left_length);
    }
    if (_right_arm) {
        _right_arm->set_position(SHOULDER_R + QPointF(0, -1.5 * b));
        const double rest = ARM_R_REST + s;
        _right_arm->set_rotation(rest + (-0.04 - rest) * _thrust_r - 0.06 * a);
    }
    const double right_length = ARM_LEN * (1 + 0.14 * _thrust_r);
    if (_right_arm_sprite) {
        _right_arm_sprite->set_scale(QPointF(1, right_length));
    }
    if (_staff && _right_arm) {
        _staff->set_position(STAFF_GRIP.x(), STAFF_GRIP.y() * right_length);
        // Turns against the arm so the staff stays nearly upright: an arm at 0.2 gives the staff
        // -0.17, which leaves a lean of 0.03. The thrust then tips it a little further.
        _staff->set_rotation(-0.85 * _right_arm->rotation() - 0.18 * _thrust_r);
    }
}

void WarlockHeroPower::pose_grimoire(double dt) {
    const double t = clock();
    const double a = aim_weight();
    if (_grimoire && _left_arm && _hand) {
        // The grimoire hangs on the body pivot, not on the arm, so the hand's position is mapped
        // into the pivot's space. That way the book follows the hand without turning with the arm.
        const QPointF hand = _left_arm->local_transform().map(_hand->position());
        _grimoire->set_position(hand + GRIMOIRE_FROM_HAND + QPointF(0, 3.5 * std::sin(1.6 * t + 0.7)) +
                                QPointF(std::sin(41 * t), std::cos(37 * t)) * 1.6 * a + QPointF(0, -14 * a));
        _grimoire->set_rotation(0.09 * std::sin(1.6 * t) + 0.03 * std::sin(29 * t) * a);
        // This also brings back the 1.12 kick from pose_slots, which has no tween of its own.
        _grim_pulse = FigureMotion::smooth(_grim_pulse, 1.0, 10.0, dt);
        _grimoire->set_scale(_grim_pulse);
    }
    if (_grimoire_sprite) {
        // The glow grows with the souls and breathes between 0.75 and 1.0 of its strength: 2 souls
        // mix in 0.3 to 0.4 of the bright tint, 5 souls 0.75 to 1.0.
        QVector4D g = FigureMotion::mix(FigureMotion::WHITE, QVector4D(1.22f, 1.05f, 1.32f, 1),
                                        (_souls / 5.0) * (0.75 + 0.25 * (0.5 + 0.5 * std::sin(2.6 * t))));
        g = FigureMotion::mix(g, effect_tint(QVector4D(1.3f, 1.05f, 1.4f, 1)), 0.6 * a);
        if (_lich) {
            g = g * QVector4D(0.9f, 1.0f, 1.08f, 1);
        }
        _grimoire_sprite->set_modulate(g);
    }
}

void WarlockHeroPower::pose_circle(double dt) {
    const double a = aim_weight();
    const double strength = std::max(a, _circle_a);
    // The strongest reason to show the circle wins: a faint 0.22 when all slots are full, up to
    // 0.85 while aiming, and up to 1 in a ritual.
    const double goal = std::max({_souls == MAX_SOULS ? 0.22 : 0.0, 0.85 * a, _circle_a});
    _circle_alpha = FigureMotion::smooth(_circle_alpha, goal, 9.0, dt);
    // Turns at 0.25 radians a second at rest and 1.8 at full strength. The remainder keeps the
    // angle within one turn, so it doesn't grow without end.
    _circle_spin = std::fmod(_circle_spin - (0.25 + 1.55 * strength) * dt, 2 * PI);
    if (!_circle) {
        return;
    }
    // The colour reaches its red end at a strength of 0.85 and is clamped beyond that.
    const double w = std::clamp(strength / 0.85, 0.0, 1.0);
    QVector4D colour =
        effect_tint(FigureMotion::mix(QVector4D(0.78f, 0.5f, 1.15f, 1), QVector4D(1.0f, 0.55f, 0.62f, 1), w));
    colour.setW(float(_circle_alpha));
    _circle->set_rotation(_circle_spin);
    _circle->set_modulate(colour);
    _circle->set_scale(CIRCLE_SCALE * (1 + 0.05 * std::sin(3 * clock()) * w));
}

void WarlockHeroPower::pose_slots(double dt) {
    const double t = clock();
    for (int i = 0; i < MAX_SOULS; ++i) {
        const Slot& slot = _slots[i];
        if (slot.orb && slot.orb->is_visible()) {
            slot.orb->set_scale(ORB_SLOT_SCALE * (1 + 0.08 * std::sin(3.5 * t + 0.9 * i)) *
                                _slot_pop[size_t(i)]);
            slot.orb->set_modulate(effect_tint(FigureMotion::WHITE));
        }
        if (slot.glow) {
            QVector4D glow = effect_tint(FigureMotion::WHITE);
            // Filled slots glow between 0.35 and 0.75 with a phase shift per slot, so the light
            // runs along the row; empty ones are fully transparent.
            glow.setW(i < _souls ? float(0.55 + 0.2 * std::sin(3.5 * t + 0.9 * i)) : 0.0f);
            slot.glow->set_modulate(glow);
        }
    }
    // Orbs in the air change _souls when they land, so correcting now would count the same soul
    // twice. Each frame with a flight restarts the 0.45 second wait, which leaves a pause after
    // the last one.
    if (_soul_flights > 0) {
        _reconcile_wait = 0.45;
        return;
    }
    if (_souls == _soul_target) {
        return;
    }
    _reconcile_wait -= dt;
    if (_reconcile_wait > 0.0) {
        return;
    }
    // One soul per step, 0.12 seconds apart: going from 1 to 4 lights slots 1, 2 and 3 in turn. A
    // gap in the other direction empties the slots from the top.
    _reconcile_wait = 0.12;
    if (_soul_target > _souls) {
        light_slot(_souls);
        ++_souls;
        sounds().play(QStringLiteral("pickup.wav"), 1 + 0.06 * _souls);
    } else {
        --_souls;
        dim_slot(_souls);
    }
    _grim_pulse = 1.12;
    emit souls_changed(_souls);
}

void WarlockHeroPower::pose_tint() {
    const QVector4D flash = _lich ? QVector4D(1.12f, 1.28f, 1.42f, 1) : QVector4D(1.35f, 1.1f, 1.45f, 1);
    QVector4D tint = FigureMotion::mix(FigureMotion::WHITE, QVector4D(1.12f, 1.0f, 1.2f, 1), aim_weight());
    tint = FigureMotion::mix(tint, flash, _flash);
    // Mixed in last so that a used power dulls the aim tint and the flash too. Even at full weight
    // it takes only 0.6 of the grey, so red goes from 1 to 0.88.
    tint = FigureMotion::mix(tint, QVector4D(0.8f, 0.78f, 0.82f, 1), 0.6 * used_weight());
    if (pivot()) {
        pivot()->set_modulate(tint);
    }
}

// ---- rituals

SpriteElement* WarlockHeroPower::spawn_tendril(Element* marker, const QPointF& to, double grow) {
    const double gs = effect_scale();
    const QPointF from = marker ? marker->global_position() : global_position();
    SpriteElement* tendril =
        spawn_effect(QStringLiteral("SoulDrainTendril"), _tendril_picture, from, 120, true);
    tendril->set_centered(false);
    const QSizeF size = tendril->size();
    // Puts the picture's bottom middle on the element's position, so scaling its height makes it
    // grow out of the marker instead of from its centre.
    tendril->set_offset(QPointF(-size.width() / 2, -size.height()));
    tendril->set_modulate(effect_tint(QVector4D(1, 1, 1, 0.95f)));
    QPointer<Element> kept = marker;
    const auto place = [tendril, kept, to, gs, size](double k) {
        if (!kept) {
            return;
        }
        const QPointF origin = kept->global_position();
        const QPointF d = to - origin;
        tendril->set_position(origin);
        // The picture points up, so a quarter turn is added to the direction: a target straight to
        // the right has angle 0 and needs a rotation of PI / 2.
        tendril->set_rotation(std::atan2(d.y(), d.x()) + PI / 2);
        // The height is stretched to cover the distance: 300 away with a picture 150 high gives 2,
        // times the growth k. The lower limits of 1 avoid a division by zero and a tendril without
        // length.
        tendril->set_scale(QPointF(0.55 * gs * (0.7 + 0.3 * k), std::max(std::hypot(d.x(), d.y()), 1.0) /
                                                                    std::max(1.0, size.height()) * k));
    };
    place(0.05);
    Tween* growth = Tween::create(tendril);
    growth->method(tendril, place, 0.05, 1.0, grow).ease(Easing::QuadOut);
    // Nothing grows in this second step, but it keeps calling place, so the tendril stays attached
    // to a moving hand or staff until it has faded.
    growth->method(tendril, place, 1.0, 1.0, 0.6);
    return tendril;
}

void WarlockHeroPower::abyssal_burst(const QPointF& at, double from, double to) {
    const double gs = effect_scale();
    SpriteElement* burst = spawn_effect(QStringLiteral("AbyssalBurst"), _burst_picture, at, 121, true);
    burst->set_scale(from * gs);
    burst->set_modulate(effect_tint(FigureMotion::WHITE));
    Tween* grow = Tween::create(burst);
    grow->set_parallel();
    grow->property(burst, "scale", QPointF(to * gs, to * gs), 0.26).ease(Easing::QuadOut);
    grow->property(burst, "rotation", 0.5, 0.26);
    grow->property(burst, "opacity", 0.0, 0.26).ease(Easing::QuadIn);
    free_after(burst, *grow);
    sounds().play(QStringLiteral("death_2.wav"), 0.9 + 0.2 * random().randf());
}

void WarlockHeroPower::begin_summon(const QPointF& imp, const QPointF& previous) {
    // Within 4 units of the previous target the direction would hardly change, so the warlock
    // keeps its angle.
    if (has_spot(imp) && FigureMotion::length(imp - previous) > 4) {
        set_busy_goal(aim_angle(imp));
    }
    Tween* ease = Tween::create(this, "summon");
    ease->set_parallel();
    track(*ease, this, &WarlockHeroPower::_pull_l, 0.0, 0.22).ease(Easing::SineOut);
    track(*ease, this, &WarlockHeroPower::_flash, 0.0, 0.22);
}

// The callback comes by reference, so that a later flush in the ritual works on the same object
// that was run here. It runs even when there is no place for the burst.
void WarlockHeroPower::summon(const QPointF& imp, OnceCallback& on_summon) {
    if (has_spot(imp)) {
        abyssal_burst(imp, 0.2, 1.15);
    }
    sounds().play(QStringLiteral("summon_2.wav"), 1.0);
    on_summon();
}

// The slowest of these tweens takes 0.26 seconds, and both rituals wait exactly that long
// afterwards before they end the action.
void WarlockHeroPower::end_ritual_pose() {
    set_busy_goal(default_rotation());
    Tween* rest = Tween::create(this, "ritual");
    rest->set_parallel();
    track(*rest, this, &WarlockHeroPower::_circle_a, 0.0, 0.26).ease(Easing::SineIn);
    track(*rest, this, &WarlockHeroPower::_thrust_r, 0.0, 0.26).ease(Easing::SineInOut);
    track(*rest, this, &WarlockHeroPower::_reach_l, 0.0, 0.26);
    track(*rest, this, &WarlockHeroPower::_pull_l, 0.0, 0.26);
    track(*rest, this, &WarlockHeroPower::_flash, 0.0, 0.2);
}

// The seal opens until 0.18 seconds, the tendril drains the ally until 0.42, the sacrifice happens
// there, the summon at 0.50, and the pose relaxes from 0.64 to 0.90. Every exit has run both
// callbacks, because the game's own progress hangs on them.
Task<> WarlockHeroPower::cast_pact_sacrifice_minion(QPointF ally, QPointF imp, OnceCallback on_sacrifice,
                                                    OnceCallback on_draw_and_summon) {
    // Called on each early exit, even after on_sacrifice has run, so it relies on OnceCallback to
    // ignore a second call.
    const auto flush = [&] {
        on_sacrifice();
        on_draw_and_summon();
    };
    const bool entered = co_await enter_action();
    // No action was entered, so there is none to abandon here, unlike at the later exits.
    if (!entered) {
        flush();
        co_return;
    }
    // All pauses are measured from this moment and not from each other, so one late frame doesn't
    // push back the steps after it.
    const double start = FrameClock::instance().time();
    const double gs = effect_scale();
    set_busy_goal(aim_angle(ally));
    sounds().play(QStringLiteral("hero_power.wav"), 0.85);
    Tween* open = Tween::create(this, "ritual");
    open->set_parallel();
    track(*open, this, &WarlockHeroPower::_circle_a, 1.0, 0.18);
    track(*open, this, &WarlockHeroPower::_reach_l, 1.0, 0.18).ease(Easing::SineOut);
    open->value(this, &HeroPowerFigure::aim_weight, &HeroPowerFigure::set_aim_weight, 0.0, 0.18);
    // Guarded, because the seal is used again after several waits and may be gone by then.
    QPointer<SpriteElement> seal =
        spawn_effect(QStringLiteral("BloodPactSeal"), _circle_picture, ally, 119, true);
    seal->set_scale(0.2 * gs);
    seal->set_modulate(effect_tint(QVector4D(1.0f, 0.6f, 0.65f, 1)));
    Tween* grow = Tween::create(seal.data());
    grow->property(seal.data(), "scale", QPointF(1.15 * gs, 1.15 * gs), 0.18).ease(Easing::BackOut);
    Tween* spin = Tween::create(seal.data(), "spin");
    // One turn every 0.9 seconds for 8 turns, far longer than the ritual, so the seal is still
    // turning while it fades.
    spin->property(seal.data(), "rotation", -2 * PI * 8, 0.9 * 8);
    if (!co_await pause_until(start, 0.18)) {
        flush();
        abandon_action();
        co_return;
    }
    if (Tween* running = Tween::find(this, "ritual")) {
        // The opening tween drives _reach_l towards 1, while the drain below takes it back to 0;
        // both at once would fight over the value.
        running->kill();
    }
    sounds().play(QStringLiteral("debuff.wav"), 0.9);
    Tween* drain = Tween::create(this, "ritual");
    drain->set_parallel();
    track(*drain, this, &WarlockHeroPower::_thrust_r, 1.0, 0.12).ease(Easing::BackOut);
    track(*drain, this, &WarlockHeroPower::_pull_l, 1.0, 0.24).ease(Easing::SineIn);
    track(*drain, this, &WarlockHeroPower::_reach_l, 0.0, 0.24);
    QPointer<SpriteElement> tendril = spawn_tendril(_hand, ally, 0.24);
    if (!co_await pause_until(start, 0.42)) {
        flush();
        abandon_action();
        co_return;
    }
    abyssal_burst(ally, 0.25, 1.35);
    _flash = 1.0;
    on_sacrifice();
    fade_and_free(tendril, 0.16);
    begin_summon(imp, ally);
    if (!co_await pause_until(start, 0.50)) {
        flush();
        abandon_action();
        co_return;
    }
    summon(imp, on_draw_and_summon);
    if (!co_await pause_until(start, 0.64)) {
        flush();
        abandon_action();
        co_return;
    }
    fade_and_free(seal, 0.26);
    end_ritual_pose();
    // Both callbacks have run by now, so a failed pause needs no flush and the action ends in
    // either case.
    co_await pause_until(start, 0.90);
    end_action([this] { emit ritual_finished(); });
}

// Same plan as the minion sacrifice, but the tendril comes from the staff crystal and the card
// burns at 0.30 seconds, with the summon at 0.52 and the end at 0.92. The reach and the thrust are
// held until end_ritual_pose.
Task<> WarlockHeroPower::cast_pact_burn_leftmost_card(QPointF card, QPointF imp, OnceCallback on_burn,
                                                      OnceCallback on_draw_and_summon) {
    const auto flush = [&] {
        on_burn();
        on_draw_and_summon();
    };
    const bool entered = co_await enter_action();
    if (!entered) {
        flush();
        co_return;
    }
    const double start = FrameClock::instance().time();
    const double gs = effect_scale();
    set_busy_goal(aim_angle(card));
    sounds().play(QStringLiteral("hero_power.wav"), 0.85);
    Tween* open = Tween::create(this, "ritual");
    open->set_parallel();
    track(*open, this, &WarlockHeroPower::_circle_a, 1.0, 0.16);
    track(*open, this, &WarlockHeroPower::_reach_l, 1.0, 0.16).ease(Easing::SineOut);
    track(*open, this, &WarlockHeroPower::_thrust_r, 1.0, 0.16).ease(Easing::BackOut);
    open->value(this, &HeroPowerFigure::aim_weight, &HeroPowerFigure::set_aim_weight, 0.0, 0.16);
    if (!co_await pause_until(start, 0.16)) {
        flush();
        abandon_action();
        co_return;
    }
    if (Tween* running = Tween::find(this, "ritual")) {
        running->kill();
    }
    sounds().play(QStringLiteral("debuff.wav"), 1.0);
    QPointer<SpriteElement> tendril = spawn_tendril(_crystal, card, 0.14);
    sounds().play(QStringLiteral("burn.wav"), 1.0);
    SpriteElement* burning = spawn_effect(QStringLiteral("BurningCard"), _card_picture, card, 125, false);
    burning->set_scale(0.9 * gs);
    burning->set_modulate(effect_tint(FigureMotion::WHITE));
    Tween* burn = Tween::create(burning);
    burn->set_parallel();
    burn->method(
        burning,
        [burning, card, gs](double u) {
            // The card rises and grows while its shaking dies out: halfway, at an effect scale of
            // 1, it is 27 units up, shakes by at most 1.25 on each axis and has a scale of 1.025.
            burning->set_position(card + QPointF(0, -54 * gs * u) +
                                  QPointF(std::sin(90 * u), std::cos(77 * u)) * 2.5 * gs * (1 - u));
            burning->set_scale(gs * (0.9 + (1.15 - 0.9) * u));
        },
        0.0, 1.0, 0.28);
    burn->property(burning, "opacity", 0.0, 0.28).ease(Easing::QuadIn);
    free_after(burning, *burn);
    // The result is left unchecked because on_burn is due now in any case; the scene test after it
    // decides whether the ritual goes on.
    co_await pause_until(start, 0.30);
    // Stays at full strength until begin_summon starts to fade it at 0.44 seconds.
    _flash = 1.0;
    on_burn();
    if (!is_in_scene()) {
        flush();
        abandon_action();
        co_return;
    }
    if (!co_await pause_until(start, 0.44)) {
        flush();
        abandon_action();
        co_return;
    }
    fade_and_free(tendril, 0.14);
    begin_summon(imp, card);
    if (!co_await pause_until(start, 0.52)) {
        flush();
        abandon_action();
        co_return;
    }
    summon(imp, on_draw_and_summon);
    if (!co_await pause_until(start, 0.66)) {
        flush();
        abandon_action();
        co_return;
    }
    end_ritual_pose();
    co_await pause_until(start, 0.92);
    end_action([this] { emit ritual_finished(); });
}
