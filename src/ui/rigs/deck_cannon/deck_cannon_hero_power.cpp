/*
 * Runs the deck cannon's turret, from showing its tier to landing a shot. on_enter_screen() finds
 * the parts, gives them pictures and shows the stored tier; refresh_visual_state() may come
 * earlier and then only stores it. aim_and_fire_at() is a coroutine that turns the turret, steps
 * through the firing frames and starts launch_ball(), whose flight runs on its own tween. The
 * turret stays turned to the target until reset_aim_forward() is called. _busy is set for the
 * length of a shot and keeps set_facing() from turning the turret under it.
 */
#include "ui/rigs/deck_cannon/deck_cannon_hero_power.h"

#include "platform/scene/custom_draw_element.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/text_element.h"
#include "platform/time/clock_waits.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"
#include "ui/rigs/frame/figure_motion.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The last point is not a repeat of the first, because drawPolygon closes the outline itself.
QPolygonF circle(double radius) {
    QPolygonF points;
    for (int i = 0; i < 18; ++i) {
        const double a = 2 * std::numbers::pi * i / 18;
        points << QPointF(radius * std::cos(a), radius * std::sin(a));
    }
    return points;
}

} // namespace

DeckCannonHeroPower::DeckCannonHeroPower(Element* parent) : HeroPowerRig(parent) {}

// Damage 3 with two shots reads "3+1"; damage 7 with one shot is clamped and reads "4".
QString DeckCannonHeroPower::badge_text(int damage, int shots) {
    const int d = std::clamp(damage, 1, 4);
    return std::clamp(shots, 1, 2) == 2 ? QStringLiteral("%1+1").arg(d) : QString::number(d);
}

QColor DeckCannonHeroPower::badge_colour(int damage, int shots) {
    // The second shot is tested first, so it decides the colour whatever the damage is.
    if (std::clamp(shots, 1, 2) == 2) {
        return QColor(QStringLiteral("#FFD166"));
    }
    return std::clamp(damage, 1, 4) >= 2 ? QColor(QStringLiteral("#FF9A4D"))
                                         : QColor(QStringLiteral("#F4E6C8"));
}

// The paths must match the names and nesting of the template. The other methods test each pointer
// before use, so a part that is not found is passed over.
void DeckCannonHeroPower::look_up_parts() {
    _base = find_as<SpriteElement>(QStringLiteral("BaseSprite"));
    _pivot = find(QStringLiteral("TurretPivot"));
    _turret = find_as<SpriteElement>(QStringLiteral("TurretPivot/TurretSprite"));
    _fire = find_as<SpriteElement>(QStringLiteral("TurretPivot/FireAnimSprite"));
    _muzzle = find(QStringLiteral("TurretPivot/MuzzleMarker"));
    _badge = find_as<TextElement>(QStringLiteral("TierBadge"));
}

void DeckCannonHeroPower::on_enter_screen() {
    HeroPowerRig::on_enter_screen();
    look_up_parts();
    const QString dir = QString::fromLatin1(TEX_DIR);
    // Kept over later entries; a picture that failed to load is tried again on the next one.
    if (_turret_picture.isNull()) {
        _turret_picture = PictureDrawing::load(dir + TURRET_TEX);
        _supercharged_picture = PictureDrawing::load(dir + SUPERCHARGED_TEX);
    }
    if (_base && _base->picture().isNull()) {
        _base->set_picture_path(dir + BASE_TEX, true);
    }
    if (_turret && _turret->picture().isNull() && !_turret_picture.isNull()) {
        _turret->set_picture(_turret_picture, true);
    }
    if (_fire) {
        if (_fire->picture().isNull()) {
            _fire->set_picture_path(dir + FIRE_SHEET);
        }
        _fire->set_grid(4, 1);
        _fire->set_frame(0);
        // Read after the grid and frame are set, so it is one cell, not the sheet. A 1536 by 704
        // sheet gives 384 by 704, and an offset of (-192, -352) + (0, -188) = (-192, -540).
        const QRectF cell = _fire->source_rect();
        _fire->set_size(cell.size());
        _fire->set_offset(QPointF(-cell.width() / 2, -cell.height() / 2) + FIRE_OFFSET);
        _fire->set_scale(FIRE_FRAME_BASE_MATCH);
        _fire->hide();
    }
    // Needs the parts found above, and show_tier() needs the loaded pictures, so both come after
    // them.
    set_facing(is_local_bottom_player);
    show_tier();
    _sounds.create(this, {{"cannon_fire.wav", -3.0, 1, SFX_DIR}, {"cannon_hit.wav", -5.0, 1, SFX_DIR}});
}

void DeckCannonHeroPower::set_facing(bool bottom_player) {
    HeroPowerRig::set_facing(bottom_player);
    // The top player's turret rests half a turn round. During a shot only this value changes, and
    // reset_aim_forward() turns to it later.
    _default_rotation = bottom_player ? 0.0 : std::numbers::pi;
    if (is_in_scene() && !_busy && _pivot) {
        _pivot->set_rotation(_default_rotation);
    }
}

void DeckCannonHeroPower::refresh_visual_state(int damage, int shots) {
    _damage = std::clamp(damage, 1, 4);
    _shots = std::clamp(shots, 1, 2);
    if (is_in_scene()) {
        show_tier();
    }
}

void DeckCannonHeroPower::show_tier() {
    // If the wanted picture failed to load, the turret keeps the one it has.
    const QImage& picture = is_supercharged() ? _supercharged_picture : _turret_picture;
    if (_turret && !picture.isNull()) {
        _turret->set_picture(picture, true);
    }
    if (_badge) {
        _badge->set_text(badge_text(_damage, _shots));
        _badge->set_colour(badge_colour(_damage, _shots));
    }
}

Task<> DeckCannonHeroPower::aim_and_fire_at(QPointF target, int damage, int shot_index) {
    _busy = true;
    const qint64 began_ms = FrameClock::instance().monotonic_ms();
    if (_pivot) {
        const double from = _pivot->rotation();
        // Adding the wrapped difference takes the short way round: from 3.0 to -3.0 the turn is
        // about 0.28, not -6.0.
        const double goal =
            from + FigureMotion::wrap_angle(FigureMotion::aim_by_direction(this, _pivot, target) - from);
        Tween* turn = Tween::create(_pivot, "aim");
        turn->property(_pivot, "rotation", goal, AIM_SECONDS).ease(Easing::BackOut);
    }
    co_await wait_seconds(AIM_SECONDS);
    // The firing sheet takes the place of the base and turret until its last frame has been shown.
    if (_base) {
        _base->hide();
    }
    if (_turret) {
        _turret->hide();
    }
    if (_fire) {
        _fire->set_frame(0);
        _fire->show();
    }
    const double frame_seconds = 1.0 / FIRE_FPS;
    for (int frame = 1; frame < 4; ++frame) {
        co_await wait_seconds(frame_seconds);
        if (_fire) {
            _fire->set_frame(frame);
        }
        // The ball leaves with the second picture, 0.45 + 0.125 = 0.575 seconds into the shot.
        if (frame == 1) {
            // The extra + 2 keeps a negative index at 0 or 1. Odd shots sound slightly lower, at
            // 0.94.
            const int parity = ((shot_index % 2) + 2) % 2;
            _sounds.play(QStringLiteral("cannon_fire.wav"), 1.0 - 0.06 * parity);
            emit shot_fired(shot_index);
            launch_ball(_muzzle ? _muzzle->global_position() : global_position(), target, damage, shot_index);
        }
    }
    co_await wait_seconds(frame_seconds);
    if (_fire) {
        _fire->hide();
    }
    if (_base) {
        _base->show();
    }
    if (_turret) {
        _turret->show();
    }
    const double elapsed = double(FrameClock::instance().monotonic_ms() - began_ms) / 1000.0;
    // The shot lasts at least MIN_SHOT_SECONDS. On time, elapsed is 0.45 + 4 * 0.125 = 0.95, so
    // the choice is between 0.3 and 0.6 and the total is 1.55. A late shot still rests 0.3.
    const double rest =
        std::max(std::max(0.0, FLIGHT_SECONDS - 2 * frame_seconds) + 0.2, MIN_SHOT_SECONDS - elapsed);
    co_await wait_seconds(rest);
    _busy = false;
}

void DeckCannonHeroPower::launch_ball(const QPointF& from, const QPointF& to, int damage, int shot_index) {
    // A server's negative or huge damage must not give a negative radius or an overflow.
    const int size = std::clamp(damage, 0, 12);
    // Damage 3 gives radii of 17 and 9; the clamp holds them to 35 and 18 at most.
    const QPolygonF glow = circle(11 + 2 * size);
    const QPolygonF core = circle(6 + size);
    // The outlines are captured by value because the ball is drawn long after this method returns.
    auto* ball = new CustomDrawElement(
        [glow, core](QPainter& painter, const DrawState& state, const CustomDrawElement&) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(state.apply(QColor::fromRgbF(1.0f, 0.55f, 0.18f, 0.45f)));
            painter.drawPolygon(glow);
            painter.setBrush(state.apply(QColor(0x1E, 0x1A, 0x17)));
            painter.drawPolygon(core);
        });
    // Both ends of the flight are global positions, so the ball must not be placed relative to the
    // figure.
    ball->set_top_level(true);
    ball->set_z_index(80);
    ball->set_position(from);
    add_child(ball, QStringLiteral("Cannonball"));
    Tween* flight = Tween::create(ball);
    flight->property(ball, "position", to, FLIGHT_SECONDS).ease(Easing::QuadIn);
    flight->callback(ball, [this, ball, to, damage, shot_index] {
        _sounds.play(QStringLiteral("cannon_hit.wav"), 1.08 - 0.06 * std::clamp(damage, 1, 4));
        // The signal carries the damage as it was given; only the ball's size and the sound use
        // clamped values.
        emit shot_impact(shot_index, to, damage);
        ball->queue_free();
    });
}

Task<> DeckCannonHeroPower::reset_aim_forward() {
    if (!_pivot) {
        co_return;
    }
    const double from = _pivot->rotation();
    const double goal = from + FigureMotion::wrap_angle(_default_rotation - from);
    Tween* turn = Tween::create(_pivot, "aim");
    turn->property(_pivot, "rotation", goal, RESET_SECONDS).ease(Easing::SineInOut);
    co_await wait_seconds(RESET_SECONDS);
    if (_pivot) {
        // A turn still running would overwrite the exact angle on its next step, so it is stopped
        // first.
        if (Tween* running = Tween::find(_pivot, "aim")) {
            running->kill();
        }
        _pivot->set_rotation(_default_rotation); // exactly at rest
    }
}
