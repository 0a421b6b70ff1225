/*
 * Animates the token by putting it into a starting pose (offset, scale, tint) and handing it to a
 * tween that brings it back to rest: scale 1, offset (0, 0), tint (1, 1, 1). Each token tween sits
 * in a named slot, so a later call can find and kill an earlier run. Off screen nothing is
 * tweened: summon and destruction jump to their end state, while hit and buff do nothing. While
 * is_destroying is set, summon, hit and buff are refused. The burst shapes are separate elements
 * that own their tweens and free themselves when these finish.
 */
#include "ui/board/token/board_minion_choreography.h"

#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/style_box_element.h"
#include "platform/scene/text_element.h"
#include "platform/time/tween.h"
#include "ui/board/pirate_fleet_controller.h"
#include "ui/board/token/board_minion.h"
#include "ui/board/token/board_minion_reading_layers.h"

#include <QPointer>
#include <cmath>
#include <numbers>

namespace {
// Seconds per frame, the inverse of the cannon's frames per second, so that the overlay flashes
// keep pace with it.
constexpr double FLASH_STEP = 1.0 / PirateFleetController::CANNON_FPS;
} // namespace

BoardMinionChoreography::BoardMinionChoreography(BoardMinion& token) : _token(token) {}

void BoardMinionChoreography::stop(QObject* owner, const char* kind) {
    if (Tween* running = Tween::find(owner, kind)) {
        running->kill();
    }
}

void BoardMinionChoreography::play_summon() {
    auto* vfx = _token._part<SpriteElement>("VFXSprite");
    if (_token.is_destroying || !vfx) {
        return;
    }
    // Set before the off-screen exit below, so a summon that is cut short there still counts as
    // played.
    _token.has_played_summon = true;
    // Motion and sheet frames run in two separate tweens, so a replay has to stop both. A leftover
    // frame tween could otherwise hide the sprite in the middle of the new run.
    stop(&_token, "summon");
    stop(&_token, "summon_frames");
    const SummonTheme theme = _token._get_summon_theme();
    const bool legend = theme.is_legend;

    vfx->set_additive(true);
    vfx->set_frame(0);
    vfx->show();
    // A legend tints the effect sheet with its primary colour; white leaves the sheet's own
    // colours as they are.
    vfx->set_modulate(legend
                          ? QVector4D(theme.primary.redF(), theme.primary.greenF(), theme.primary.blueF(), 1)
                          : QVector4D(1, 1, 1, 1));
    // Without a scene no tween is started, so the token goes straight to its rest pose; otherwise
    // it would be left raised and shrunken.
    if (!_token.is_in_scene()) {
        vfx->hide();
        _token.set_scale(1.0);
        _token._apply_visual_offset(QPointF(0, 0));
        return;
    }

    // The starting pose: raised by 34 or 24 pixels (y grows downwards), shrunk to 0.8 and tinted.
    // The tween below names only end values, so the pose has to be in place before it runs.
    _token._apply_visual_offset(QPointF(0, legend ? -34 : -24));
    _token.set_scale(0.8);
    _token.set_animation_tint(theme.flash);

    const double pop = legend ? 1.28 : 1.18;
    const double drop = legend ? 0.12 : 0.095;
    const double settle = legend ? 0.24 : 0.19;
    // A legend pops to 1.28 in 0.065 s, drops from -34 to 4 in 0.12 s while being squashed to 1.1
    // by 0.9, and bursts on landing. It then settles in 0.24 s while the tint takes 0.30 s, so the
    // whole run lasts 0.485 s.
    Tween::create(&_token, "summon")
        ->property(&_token, "scale", QPointF(pop, pop), 0.065)
        .ease(Easing::BackOut)
        .property(&_token, "scale", QPointF(1.1, 0.9), drop)
        .ease(Easing::CubicIn)
        .parallel()
        .property(&_token, "visual_offset", QPointF(0, 4), drop)
        .ease(Easing::CubicIn)
        .callback(&_token,
                  [this, theme] {
                      if (!_token.is_destroying) {
                          _spawn_summon_burst_particles(theme);
                      }
                  })
        .property(&_token, "scale", QPointF(1, 1), settle)
        .ease(Easing::BackOut)
        .parallel()
        .property(&_token, "visual_offset", QPointF(0, 0), settle)
        .ease(Easing::BackOut)
        .parallel()
        .property(&_token, "animation_tint", QVector3D(1, 1, 1), settle + 0.06)
        .ease(Easing::QuadOut);

    // Five frames of 0.055 s: the sprite hides itself after 0.275 s, before the motion above has
    // ended.
    play_frames(vfx, "summon_frames", 0, 4, SUMMON_FRAME_STEP);
}

// Fills the summon layer with rings and sparks around FRAME_REST. The layer is made on the first
// burst and kept for later ones, while its shapes are freed one by one as their tweens end.
void BoardMinionChoreography::_spawn_summon_burst_particles(const SummonTheme& theme) {
    if (!_summon_layer) {
        _summon_layer = new Element();
        _summon_layer->set_size(BoardMinion::BASE_DISPLAY_SIZE);
        _token._add_visual(_summon_layer, QStringLiteral("SummonVfxLayer"), 12);
    }
    const bool legend = theme.is_legend;
    // Makes a disc from a square box by rounding its corners to at least half the side. The offset
    // of minus half the diameter centres it on FRAME_REST: for 96 the radius is 48 and the offset
    // (-48, -48).
    const auto circle_panel = [&](qreal diameter, const QColor& fill, const QColor& border,
                                  int border_width) {
        StyleBoxFlat box;
        box.bg_color = fill;
        box.set_border_width_all(border_width);
        box.border_color = border;
        box.set_corner_radius_all(int(std::ceil(diameter / 2)));
        box.shadow_color = QColor(0, 0, 0, 0);
        auto* panel = new StyleBoxElement(box);
        panel->set_size(diameter, diameter);
        panel->set_offset(QPointF(-diameter / 2, -diameter / 2));
        panel->set_position(FRAME_REST);
        _summon_layer->add_child(panel);
        return panel;
    };

    QColor ring_fill = theme.primary;
    ring_fill.setAlphaF(legend ? 0.20f : 0.14f);
    auto* ring = circle_panel(legend ? 124 : 96, ring_fill, theme.primary, legend ? 4 : 3);
    ring->set_scale(0.35);
    const double ring_time = legend ? 0.34 : 0.26;
    const double ring_scale = legend ? 1.65 : 1.38;
    // The ring grows from about 34 to 132 pixels (96 times 0.35 and 1.38) while it fades. Its
    // tween belongs to the ring and not to the token, so stopping the token's "summon" does not
    // cut it off.
    Tween::create(ring)
        ->property(ring, "scale", QPointF(ring_scale, ring_scale), ring_time)
        .ease(Easing::QuadOut)
        .parallel()
        .property(ring, "opacity", 0.0, ring_time)
        .callback(ring, [ring] { ring->queue_free(); });

    // Legends get a second, wider ring, growing from about 40 to 277 pixels. The delay belongs to
    // the fade, so this ring is freed after 0.48 s and not after 0.42 s.
    if (legend) {
        auto* outer =
            circle_panel(142, QColor::fromRgbF(1.0f, 0.9f, 0.45f, 0.08f), QColor(0xFF, 0xF4, 0xB8), 2);
        outer->set_scale(0.28);
        Tween::create(outer)
            ->property(outer, "scale", QPointF(1.95, 1.95), 0.42)
            .ease(Easing::CubicOut)
            .parallel()
            .property(outer, "opacity", 0.0, 0.42)
            .delay(0.06)
            .callback(outer, [outer] { outer->queue_free(); });
    }

    // A negative count is treated as none. With n at 0 the loop body does not run, so the division
    // by n is not reached.
    const int n = std::max(0, theme.sparks);
    const qreal side = legend ? 9.0 : 6.5;
    const double flight = legend ? 0.32 : 0.24;
    for (int i = 0; i < n; ++i) {
        // Spreads the sparks evenly over the circle, turned by 0.25 rad: with n = 8 they are 45
        // degrees apart and the first points about 14 degrees off the horizontal.
        const double angle = 2.0 * std::numbers::pi * i / n + 0.25;
        auto* spark = new ShapeElement(ShapeElement::Kind::Rect);
        spark->set_size(side, side);
        spark->set_offset(QPointF(-side / 2, -side / 2));
        spark->set_position(FRAME_REST);
        spark->set_rotation(angle);
        spark->set_colour(i % 2 == 0 ? theme.primary : theme.accent);
        _summon_layer->add_child(spark);
        // Odd sparks fly 10 pixels further and carry the accent colour, which gives two staggered
        // rings: at 64 and 74 pixels for a legend, at 44 and 54 otherwise.
        const qreal distance = (legend ? 64.0 : 44.0) + (i % 2 == 1 ? 10.0 : 0.0);
        const QPointF target = FRAME_REST + QPointF(std::cos(angle), std::sin(angle)) * distance;
        Tween::create(spark)
            ->property(spark, "position", target, flight)
            .ease(Easing::QuadOut)
            .parallel()
            .property(spark, "scale", QPointF(0.15, 0.15), flight)
            .parallel()
            .property(spark, "opacity", 0.0, flight)
            .delay(0.06)
            .callback(spark, [spark] { spark->queue_free(); });
    }
}

void BoardMinionChoreography::start_destruction() {
    // Set before everything else, so that summon, hit and buff calls are refused from here on.
    _token.is_destroying = true;
    _token._end_press(true);
    _token.set_pointer_mode(PointerMode::Ignore);
    stop(&_token, "summon");
    stop(&_token, "summon_frames");
    // If destruction is started again, the earlier run is killed first, so its last step cannot
    // finish the token while the new frames still play.
    stop(&_token, "destroy");
    _token._update_processing();

    for (const char* name : {"HighlightRing", "StatsContainer", "SpecialOverlaySprite"}) {
        if (auto* e = _token._part<Element>(name)) {
            e->hide();
        }
    }
    _token._reading_layers->hide_all();
    auto* clip = _token._part<Element>("PortraitClip");
    auto* frame = _token._part<SpriteElement>("BaseFrameSprite");
    auto* vfx = _token._part<SpriteElement>("VFXSprite");
    // A dormant token keeps its portrait hidden; for others the portrait stays until the second
    // step of the tween below.
    if (clip) {
        clip->set_visible(!_token._state.dormant);
    }
    if (frame) {
        frame->show();
        frame->set_frame(4);
    }
    if (vfx) {
        vfx->set_additive(true);
        vfx->set_modulate(QVector4D(1, 1, 1, 1));
        vfx->set_frame(5);
        vfx->show();
    }

    if (!_token.is_in_scene()) {
        // The visuals are hidden first and _finish_destruction comes last, since it removes the
        // token and nothing here may use it afterwards.
        for (Element* e : {static_cast<Element*>(vfx), static_cast<Element*>(frame), clip}) {
            if (e) {
                e->hide();
            }
        }
        _token._finish_destruction();
        return;
    }

    // The callbacks run long after this method has returned. A QPointer turns null when its
    // element is deleted, so a child that has gone in the meantime is skipped.
    QPointer<Element> portrait(clip);
    QPointer<SpriteElement> base(frame);
    QPointer<SpriteElement> effect(vfx);
    // Moves effect and base on by one picture. A base_frame below 0 hides the base; hide_portrait
    // set to false leaves the portrait as it is and does not show it.
    const auto step = [=](int vfx_frame, int base_frame, bool hide_portrait) {
        if (effect) {
            effect->set_frame(vfx_frame);
        }
        if (base) {
            base->set_visible(base_frame >= 0);
            if (base_frame >= 0) {
                base->set_frame(base_frame);
            }
        }
        if (portrait && hide_portrait) {
            portrait->hide();
        }
    };
    // Five steps of 0.07 s make 0.35 s. The portrait goes at 0.14 s and the base at 0.28 s; the
    // effect plays on alone until the token is finished off.
    Tween::create(&_token, "destroy")
        ->interval(DESTROY_STEP)
        .callback(&_token, [=] { step(6, 5, false); })
        .interval(DESTROY_STEP)
        .callback(&_token, [=] { step(7, 6, true); })
        .interval(DESTROY_STEP)
        .callback(&_token, [=] { step(8, 7, true); })
        .interval(DESTROY_STEP)
        .callback(&_token, [=] { step(9, -1, true); })
        .interval(DESTROY_STEP)
        .callback(&_token, [this, effect, base] {
            if (effect) {
                effect->hide();
            }
            if (base) {
                base->hide();
            }
            _token._finish_destruction();
        });
}

void BoardMinionChoreography::play_hit_impact(QPointF direction, bool shield_blocked) {
    if (_token.is_destroying || !_token.is_in_scene()) {
        return;
    }
    stop(&_token, "hit");
    const qreal length = std::hypot(direction.x(), direction.y());
    // A direction too short to normalise becomes straight up, which also avoids dividing by zero.
    // Others are scaled to length 1: (3, 4) becomes (0.6, 0.8) and the push (6.6, 8.8).
    if (length <= 0.01) {
        direction = QPointF(0, -1);
    } else {
        direction /= length;
    }
    const QPointF push = direction * 11.0;
    // A blocked hit flashes towards blue, any other towards red.
    const QVector3D flash = shield_blocked ? QVector3D(0.75f, 1.35f, 1.55f) : QVector3D(1.5f, 0.68f, 0.62f);
    _token._apply_visual_offset(push);
    _token.set_scale(1.16);
    _token.set_animation_tint(flash);
    // The token springs back past its rest place by a quarter of the push, slightly shrunk, before
    // it settles: a push of (6.6, 8.8) swings to (-1.65, -2.2) and then to (0, 0).
    Tween::create(&_token, "hit")
        ->property(&_token, "scale", QPointF(0.94, 0.94), 0.07)
        .ease(Easing::QuadOut)
        .parallel()
        .property(&_token, "visual_offset", -push / 4.0, 0.07)
        .parallel()
        .property(&_token, "animation_tint", QVector3D(1, 1, 1), 0.16)
        .property(&_token, "scale", QPointF(1, 1), 0.1)
        .ease(Easing::BackOut)
        .parallel()
        .property(&_token, "visual_offset", QPointF(0, 0), 0.1);
}

void BoardMinionChoreography::play_stat_buff_pulse() {
    if (_token.is_destroying || !_token.is_in_scene()) {
        return;
    }
    // Starts enlarged and greenish and eases back. The offset is left alone, so the pulse does not
    // move the token from its place.
    _token.set_animation_tint(QVector3D(1.12f, 1.45f, 1.12f));
    _token.set_scale(1.14);
    Tween::create(&_token, "buff")
        ->property(&_token, "scale", QPointF(1, 1), 0.24)
        .ease(Easing::BackOut)
        .parallel()
        .property(&_token, "animation_tint", QVector3D(1, 1, 1), 0.28)
        .ease(Easing::QuadOut);
}

bool BoardMinionChoreography::has_particles() const {
    // The layer outlives its bursts, so its existence proves nothing; what counts is whether it
    // still has children.
    return _summon_layer && !_summon_layer->children().empty();
}

void BoardMinionChoreography::play_frames(SpriteElement* sprite, const QByteArray& kind, int first, int last,
                                          double step) {
    // The sprite is used without a check and must not be null; play_summon and play_sheet_flash
    // test it before they call.
    sprite->set_frame(first);
    sprite->show();
    _token._update_processing(); // drawn part by part while the frames play
    QPointer<SpriteElement> target(sprite);
    Tween& frames = *Tween::create(&_token, kind);
    // Runs one past last, because the extra round hides the sprite. For 4 to 7, frame 4 shows at
    // once, 5, 6 and 7 follow after one, two and three steps, and the sprite hides after four.
    for (int frame = first + 1; frame <= last + 1; ++frame) {
        frames.interval(step).callback(&_token, [target, frame, last] {
            if (!target) {
                return;
            }
            if (frame <= last) {
                target->set_frame(frame);
            } else {
                target->hide(); // one step after the last frame
            }
        });
    }
}

void BoardMinionChoreography::play_sheet_flash(SpriteElement* sprite, const QByteArray& kind) {
    if (sprite && _token.is_in_scene()) {
        play_frames(sprite, kind, 4, 7, FLASH_STEP);
    }
}
