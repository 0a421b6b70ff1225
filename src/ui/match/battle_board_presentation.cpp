// The turn flash, the game-over presentation and the effect primitives they and the intro use:
// expanding rings, radial sparks and the shake of the main column.
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/shape_element.h"
#include "platform/time/clock_waits.h"
#include "platform/time/tween.h"
#include "ui/board/sound/battle_sfx.h"
#include "ui/match/battle_board.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;

// The ribbon's minimum size, its rectangle and its pivot are all derived from this, so that it
// stays centred while it scales.
const QSizeF RIBBON_SIZE{860, 124};
const QColor OWN_ACCENT{0xE6, 0xB8, 0x4D};
const QColor OPP_ACCENT{0xC8, 0x55, 0x3D};
const QColor VICTORY_ACCENT{0xF2, 0xC9, 0x4C};
const QColor DEFEAT_ACCENT{0xD9, 0x53, 0x4F};
const QColor SPARK_YELLOW{0xFF, 0xF3, 0xA6};

// Shared frame for the turn ribbon and the game-over panel: a border of 3 in the accent colour and
// a shadow of the same colour at half opacity. Callers adjust the returned copy, for instance its
// side borders or margins.
StyleBoxFlat accent_box(const QColor& fill, const QColor& accent, int radius) {
    StyleBoxFlat box;
    box.bg_color = fill;
    box.border_color = accent;
    box.set_border_width_all(3);
    box.set_corner_radius_all(radius);
    QColor glow = accent;
    glow.setAlphaF(0.5);
    box.shadow_color = glow;
    box.shadow_size = 16;
    return box;
}

} // namespace

void BattleBoard::_present_turn_change(const Sides& sides) {
    // Returns before the key is stored, so the turn is still announced by the first snapshot that
    // no longer carries a mulligan object.
    if (_state.value(u"mulligan").isObject()) {
        return;
    }
    // Match, turn number and player index together identify a turn, as in "abc:5:1". Further
    // snapshots within that turn build the same key and stop at the comparison below.
    const QString key = QStringLiteral("%1:%2:%3")
                            .arg(MatchRecords::match_id(_state))
                            .arg(R::get_int(_state, K::Snapshot, u"global_turn_number"))
                            .arg(R::get_int(_state, K::Snapshot, u"current_turn_player_index"));
    if (key == _sfx_turn_key) {
        return;
    }
    // Stored before the intro check, so a turn that begins under the intro is not announced by a
    // later snapshot. The flag set below is then what records that its flash is still owed.
    _sfx_turn_key = key;
    if (_intro_overlay && _intro_overlay->is_visible()) {
        turn_flash_after_intro = true;
        return;
    }
    _show_turn_flash(sides.is_my_turn, R::get_int(_state, K::Snapshot, u"global_turn_number"), sides.viewer);
}

// Runs once, on the first flash. The texts stay empty here because _show_turn_flash sets texts,
// colours and frame on each showing. Both the layer and the ribbon ignore the pointer, so the
// flash does not take input from the board.
void BattleBoard::_build_turn_flash() {
    _turn_flash = new Control(this);
    _turn_flash->set_name(QStringLiteral("TurnFlash"));
    _turn_flash->set_pointer_mode(PointerMode::Ignore);
    _turn_flash->set_z_relative(false);
    _turn_flash->set_z_index(Z_TURN_FLASH);
    _turn_flash->hide();
    _turn_flash_ribbon =
        new PanelContainer(accent_box(QColor::fromRgbF(0.05, 0.04, 0.03, 0.9), OWN_ACCENT, 0), _turn_flash);
    _turn_flash_ribbon->set_name(QStringLiteral("Ribbon"));
    _turn_flash_ribbon->set_pointer_mode(PointerMode::Ignore);
    _turn_flash_ribbon->set_custom_minimum_size(RIBBON_SIZE);
    _turn_flash_ribbon->set_pivot(QPointF(RIBBON_SIZE.width(), RIBBON_SIZE.height()) / 2);
    auto* column = BoxContainer::column(_turn_flash_ribbon, 2);
    column->set_alignment(BoxAlignment::Center);
    _turn_flash_lbl = new Label(QString(), 50, column);
    _turn_flash_lbl->set_alignment(Qt::AlignCenter);
    _turn_flash_lbl->set_outline(8, QColor(0x14, 0x08, 0x02));
    _turn_flash_sub = new Label(QString(), 20, column);
    _turn_flash_sub->set_alignment(Qt::AlignCenter);
    _turn_flash_sub->set_colour(QColor(0xF5, 0xE6, 0xC4));
    _turn_flash_sub->set_outline(4, QColor(0x14, 0x08, 0x02));
    _fit_flow_overlays();
}

void BattleBoard::_show_turn_flash(bool own_turn, int turn, int viewer) {
    if (!_turn_flash) {
        _build_turn_flash();
    }
    const QColor accent = own_turn ? OWN_ACCENT : OPP_ACCENT;
    StyleBoxFlat box = accent_box(QColor::fromRgbF(0.05, 0.04, 0.03, 0.9), accent, 0);
    // Without side borders the ribbon keeps just its top and bottom lines and reads as a band.
    box.border_width_left = box.border_width_right = 0;
    _turn_flash_ribbon->set_style_box(box);
    _turn_flash_lbl->set_text(own_turn ? QStringLiteral("SEU TURNO") : QStringLiteral("TURNO DO OPONENTE"));
    _turn_flash_lbl->set_font_size(own_turn ? 50 : 36, true);
    _turn_flash_lbl->set_colour(own_turn ? QColor(0xFF, 0xE3, 0x8A) : QColor(0xFF, 0xB4, 0xA0));
    // Read from the viewer's record, and shown only when the turn is the viewer's own.
    const int mana = R::get_int(R::player(_state, viewer), K::Player, u"max_mana");
    _turn_flash_sub->set_text(
        own_turn
            ? QStringLiteral("Turno %1 · %2 de Mana").arg(R::shown_number(turn)).arg(R::shown_number(mana))
            : QStringLiteral("Turno %1").arg(R::shown_number(turn)));
    // A flash still running would otherwise go on to fade out and hide the layer in the middle of
    // the new one.
    if (_turn_flash_tween) {
        _turn_flash_tween->kill();
    }
    _fit_flow_overlays();
    const QSizeF screen = size();
    // Centres the ribbon on the current screen size: at 1920 by 1080 its corner lies at (530,
    // 478).
    _turn_flash_ribbon->set_rect(QRectF(
        QPointF((screen.width() - RIBBON_SIZE.width()) / 2, (screen.height() - RIBBON_SIZE.height()) / 2),
        RIBBON_SIZE));
    _turn_flash_ribbon->set_pivot(QPointF(RIBBON_SIZE.width(), RIBBON_SIZE.height()) / 2);
    _turn_flash->set_opacity(0.0);
    _turn_flash->show();
    // Starts narrow and almost flat; with the pivot in the middle it unfolds evenly to both sides.
    _turn_flash_ribbon->set_scale(QPointF(0.55, 0.2));
    Tween& t = *Tween::create(this, "turn_flash");
    _turn_flash_tween = &t;
    // The fade-in runs beside the longer scaling, then come the hold and the fade-out. An own turn
    // takes about 0.32 + 0.85 + 0.3 = 1.47 seconds, the opponent's about 1.17.
    t.property(_turn_flash, "opacity", 1.0, 0.16)
        .parallel()
        .property(_turn_flash_ribbon, "scale", QPointF(1, 1), 0.32)
        .ease(Easing::BackOut)
        .chain()
        .interval(own_turn ? 0.85 : 0.55)
        .property(_turn_flash, "opacity", 0.0, 0.3)
        .callback(_turn_flash, [this] { _turn_flash->hide(); });
    if (own_turn && _sfx) {
        _sfx->play(QStringLiteral("jingle_turn"), 0.05);
    }
}

// Can be called again for the same match: the backdrop is shown and refitted to the screen each
// time, while the styling, sound and animation run once per match id. An empty id is never taken
// as already presented.
void BattleBoard::_present_game_over(const QString& match_id, bool won) {
    if (!_game_over_backdrop) {
        auto* backdrop = new ShapeElement(ShapeElement::Kind::Rect, this);
        backdrop->set_name(QStringLiteral("GameOverBackdrop"));
        backdrop->set_colour(QColor::fromRgbF(0, 0, 0, 0.62));
        // Consumes the pointer, so that clicks beside the panel do not reach the board behind it.
        backdrop->set_pointer_mode(PointerMode::Consume);
        backdrop->set_z_relative(false);
        backdrop->set_z_index(Z_GAME_OVER);
        // Taking the overlay's own index pushes the overlay one place further, so the backdrop is
        // drawn beneath it. Left as the last child, it would darken the panel as well.
        move_child(backdrop, _game_over_overlay->index_in_parent());
        _game_over_backdrop = backdrop;
    }
    _game_over_backdrop->set_position(0, 0);
    _game_over_backdrop->set_size(size());
    _game_over_backdrop->show();
    // Returning here also leaves the opacities alone, so a repeated call does not restart a fade
    // in progress.
    if (!match_id.isEmpty() && match_id == _sfx_game_over_match) {
        return;
    }
    _sfx_game_over_match = match_id;
    if (_turn_flash) {
        _turn_flash->hide();
    }
    const QColor accent = won ? VICTORY_ACCENT : DEFEAT_ACCENT;
    // Only the frame takes the accent of the result; the panel's present background colour is
    // carried over.
    StyleBoxFlat box = accent_box(_game_over_overlay->style_box().bg_color, accent, 18);
    box.content_margin_left = box.content_margin_right = 28;
    box.content_margin_top = box.content_margin_bottom = 28;
    _game_over_overlay->set_style_box(box);
    _game_over_title->set_font_size(56, true);
    _game_over_title->set_outline(10, QColor(0x10, 0x06, 0x02));
    if (_sfx) {
        // Stops the jingle that may still be sounding, such as that of the last turn, before the
        // result's own begins.
        _sfx->stop_jingle();
        _sfx->play(won ? QStringLiteral("jingle_victory") : QStringLiteral("jingle_defeat"), 0.12);
    }
    if (_game_over_tween) {
        _game_over_tween->kill();
    }
    // Both are made transparent now because the animation starts a frame later; otherwise the
    // panel would appear in full for that frame and then vanish.
    _game_over_backdrop->set_opacity(0.0);
    _game_over_overlay->set_opacity(0.0);
    _run_game_over_presentation(won);
}

Task<void> BattleBoard::_run_game_over_presentation(bool won) {
    co_await wait_next_frame(); // the panel has its size then
    // Control went back to the caller during the wait, so the overlay is checked again before use.
    if (!_game_over_overlay) {
        co_return;
    }
    PanelContainer* panel = _game_over_overlay;
    // The pivots are half the laid-out sizes, which is why they are set after the wait. A pivot
    // from an earlier size would make the panel grow off centre.
    panel->set_pivot(QPointF(panel->size().width(), panel->size().height()) / 2);
    _game_over_title->set_pivot(QPointF(_game_over_title->size().width(), _game_over_title->size().height()) /
                                2);
    panel->set_scale(0.7);
    Tween& t = *Tween::create(this, "game_over");
    _game_over_tween = &t;
    // Backdrop, panel opacity and panel scale start together, the longest taking 0.42 seconds. The
    // title then swells by 8 percent and settles back, ending at about 0.78 seconds.
    t.property(_game_over_backdrop, "opacity", 1.0, 0.35)
        .parallel()
        .property(panel, "opacity", 1.0, 0.25)
        .parallel()
        .property(panel, "scale", QPointF(1, 1), 0.42)
        .ease(Easing::BackOut)
        .chain()
        .property(_game_over_title, "scale", QPointF(1.08, 1.08), 0.16)
        .ease(Easing::SineInOut)
        .property(_game_over_title, "scale", QPointF(1, 1), 0.2)
        .ease(Easing::SineInOut);
    if (won && _vfx_layer) {
        // The effect helpers take points in the effect layer's own coordinates, so the panel's
        // centre goes through global space first.
        const QPointF centre = _vfx_layer->to_local(panel->to_global(panel->rect().center()));
        QColor fill = VICTORY_ACCENT;
        fill.setAlphaF(0.16);
        // The ring grows from about 83 to 416 units across (260 times 0.32 and 1.6). The sparks
        // start 70 units higher and use the next z index, so they lie above it.
        _spawn_expanding_ring_vfx(centre, 260, fill, VICTORY_ACCENT, 1.6, 0.6, 3, 130);
        _spawn_radial_sparks_vfx(centre - QPointF(0, 70), 12, 190, VICTORY_ACCENT, SPARK_YELLOW, 0.7, 131);
    }
}

// The centre is in the effect layer's coordinates. Size is the diameter before scaling, so the
// final width is size times end_scale. The ring belongs to the layer and frees itself once its
// tween is through.
void BattleBoard::_spawn_expanding_ring_vfx(const QPointF& centre, qreal size, const QColor& fill,
                                            const QColor& border, qreal end_scale, double duration,
                                            int border_width, int z, double delay) {
    if (!_vfx_layer) {
        return;
    }
    StyleBoxFlat box;
    box.bg_color = fill;
    box.border_color = border;
    box.set_border_width_all(border_width);
    // A corner radius of half the side turns the square panel into a circle.
    box.set_corner_radius_all(int(size / 2));
    auto* ring = new Panel(box, _vfx_layer);
    ring->set_pointer_mode(PointerMode::Ignore);
    ring->set_size(QSizeF(size, size));
    // The position is the top left corner, hence the half size taken off. With the pivot in the
    // middle the ring stays on its centre while it grows.
    ring->set_position(centre - QPointF(size, size) / 2);
    ring->set_pivot(QPointF(size, size) / 2);
    ring->set_scale(0.32);
    ring->set_z_index(z);
    Tween& t = *Tween::create(ring);
    // Keeps a delayed ring invisible while it waits; it would otherwise stand there small and
    // still until its turn came.
    if (delay > 0) {
        ring->set_opacity(0.0);
        t.interval(delay).callback(ring, [ring] { ring->set_opacity(1.0); });
    }
    t.property(ring, "scale", QPointF(end_scale, end_scale), duration)
        .ease(Easing::QuadOut)
        .parallel()
        .property(ring, "opacity", 0.0, duration)
        .from(1.0)
        .chain()
        .callback(ring, [ring] { ring->queue_free(); });
}

// Flings small squares outward from one point, shrinking and fading as they go. Each has a tween
// of its own that frees it at the end, and a count of zero or less creates none.
void BattleBoard::_spawn_radial_sparks_vfx(const QPointF& centre, int count, qreal radius,
                                           const QColor& colour, const QColor& second, double duration, int z,
                                           double delay) {
    if (!_vfx_layer) {
        return;
    }
    for (int k = 0; k < count; ++k) {
        // Spreads the sparks evenly over the circle. With 12 sparks they are 30 degrees apart, and
        // the added 0.25 radians turns the whole star by about 14 degrees, so the first does not
        // fly exactly sideways.
        const double angle = k * 2 * M_PI / std::max(1, count) + 0.25;
        auto* spark = new ShapeElement(ShapeElement::Kind::Rect, _vfx_layer);
        spark->set_pointer_mode(PointerMode::Ignore);
        spark->set_colour(k % 2 == 0 ? colour : second);
        spark->set_size(QSizeF(7, 7));
        spark->set_position(centre - QPointF(3.5, 3.5));
        spark->set_pivot(QPointF(3.5, 3.5));
        spark->set_z_index(z);
        // Start and end are both top left corners, so the spark's centre travels exactly the
        // radius.
        const QPointF to = spark->position() + QPointF(std::cos(angle), std::sin(angle)) * radius;
        Tween& t = *Tween::create(spark);
        if (delay > 0) {
            spark->set_opacity(0.0);
            t.interval(delay).callback(spark, [spark] { spark->set_opacity(1.0); });
        }
        t.property(spark, "position", to, duration)
            .ease(Easing::QuadOut)
            .parallel()
            .property(spark, "scale", QPointF(0.18, 0.18), duration)
            .parallel()
            .property(spark, "opacity", 0.0, duration)
            .from(1.0)
            .chain()
            .callback(spark, [spark] { spark->queue_free(); });
    }
}

void BattleBoard::_shake_arena(qreal intensity) {
    if (!is_in_scene() || !_main_vbox) {
        return;
    }
    // A new shake replaces the running one. The column may then be off its place, so it is put
    // back at (0, 0) below before the new path starts from there.
    if (_shake_tween) {
        _shake_tween->kill();
    }
    // The column jitters on whole device pixels, so that its pictures are drawn unfiltered while
    // it shakes. The phone's hand is drawn outside the arena's column and follows its place by hand.
    const SceneTree* scene = tree();
    const qreal device = SceneTree::device_pixels_per_unit(scene);
    // Rounds in device pixels and converts back: at 1.5 pixels per unit, 4.1 becomes 6.15, then 6,
    // then 4.0 units. The hand slot is synced on every step, or it would stay still while the
    // column moves.
    const auto place = [this, device](QPointF at) {
        _main_vbox->set_position(QPointF(std::round(at.x() * device), std::round(at.y() * device)) / device);
        _sync_mobile_hand_slot();
    };
    place(QPointF(0, 0));
    Tween& t = *Tween::create(_main_vbox, "shake");
    _shake_tween = &t;
    QPointF from(0, 0);
    // Four moves swing left and right with falling strength: 1, 0.75, 0.5 and 0.25. At intensity 8
    // the targets are (8, -4.8), (-6, 3), (4, 2) and (-2, -1.2). Each move starts where the last
    // one ended, so the path has no jumps.
    for (int k = 0; k < 4; ++k) {
        const qreal d = 1.0 - k / 4.0;
        const QPointF to((k % 2 == 0 ? 1 : -1) * intensity * d, (k % 3 == 0 ? -0.6 : 0.5) * intensity * d);
        t.method(_main_vbox, place, from, to, 0.032);
        from = to;
    }
    // The last move leads back to the origin, so no offset is left behind. The whole shake lasts 4
    // times 0.032 plus 0.04 seconds, about 0.17.
    t.method(_main_vbox, place, from, QPointF(0, 0), 0.04);
}
