// The arena's layout pass and the board rows' sizes.
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "ui/board/arena/arena_layout.h"
#include "ui/board/arena/arena_metrics.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/token/board_minion.h"
#include "ui/match/battle_board.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

qreal BattleBoard::board_token_factor_for(qreal viewport_width, bool mobile) {
    const qreal free_width = viewport_width - 2 * BOARD_SIDE_RESERVE - 6 * BOARD_ROW_GAP;
    const qreal factor = free_width / (7 * BoardMinion::BASE_WIDTH);
    return std::clamp(factor, 1.0, mobile ? BOARD_TOKEN_MAX_MOBILE : BOARD_TOKEN_MAX_PC);
}

qreal BattleBoard::board_token_factor() const {
    const qreal width = tree() ? tree()->size().width() : FALLBACK_SCREEN.width();
    return board_token_factor_for(width, _large_android_cards());
}

void BattleBoard::_apply_board_row_sizes() {
    const qreal factor = board_token_factor();
    for (BoxContainer* row : {_enemy_board_row, _player_board_row}) {
        if (row) {
            row->set_custom_minimum_size(QSizeF(0, BoardMinion::BASE_HEIGHT * factor));
        }
    }
    if (_drop_preview_slot) {
        _drop_preview_slot->set_custom_minimum_size(BoardMinion::BASE_DISPLAY_SIZE * factor);
    }
}

void BattleBoard::_queue_arena_layout() {
    _fit_screen_layers();
    if (_arena_layout_queued) {
        return;
    }
    _arena_layout_queued = true;
    FrameClock& clock = FrameClock::instance();
    if (_arena_layout_frame == clock.frame_count()) {
        // One pass a frame: a request made after this frame's pass (a row re-sorted by it) waits
        // for the next frame.
        clock.start_timer(0.0, this, [this] { _layout_arena(); });
        return;
    }
    clock.defer(this, [this] { _layout_arena(); });
}

// Until the HUD's own pass exists, the HUD elements stand at their metrics' rectangles.
void BattleBoard::_layout_arena() {
    _arena_layout_queued = false;
    if (!is_in_scene() || !_arena_m || !_arena_hud) {
        return;
    }
    ++_layout_passes;
    _arena_layout_frame = FrameClock::instance().frame_count();
    _sync_mobile_hand_slot();
    const ArenaMetrics& m = *_arena_m;
    const qreal width = size().width();
    const qreal height = size().height();
    const qreal cx = width / 2;
    const qreal band4_top = _band4 ? _band4->to_global(QPointF(0, 0)).y() : height - 354;

    const QRectF menu = m.rect(QStringLiteral("menu"));
    _match_menu_btn->set_rect(menu);

    const QFontMetricsF metrics(ArenaLayout::font_at(m.number(QStringLiteral("font")) + 2));
    const qreal turn_w =
        std::max(m.number(QStringLiteral("turn_w")), metrics.horizontalAdvance(_room_lbl->text()) + 40);
    _room_chip->set_rect(QRectF(width - m.number(QStringLiteral("turn_right")) - turn_w, menu.y(), turn_w,
                                m.number(QStringLiteral("turn_h"))));

    const qreal hand_left = menu.right() + 16;
    const qreal hand_right = cx - m.number(QStringLiteral("enemy_tag_right")) -
                             m.number(QStringLiteral("enemy_tag_min_w")) -
                             m.number(QStringLiteral("hand_gap"));
    _enemy_hand_row->set_rect(
        QRectF(hand_left, m.number(QStringLiteral("hand_y")), std::max(0.0, hand_right - hand_left), 64));

    if (_enemy_hero_power_btn) {
        const QPointF at = m.pair(QStringLiteral("enemy_power"));
        _enemy_hero_power_btn->set_position(cx + at.x(), at.y());
    }
    if (_player_hero_power_btn) {
        const QPointF at = m.pair(QStringLiteral("player_power"));
        _player_hero_power_btn->set_position(cx + at.x(), band4_top + at.y());
    }
    if (_story_rule_banner->is_visible()) {
        const qreal right_w = m.number(QStringLiteral("right_w"));
        const qreal top =
            m.number(QStringLiteral("enemy_info_y")) + m.number(QStringLiteral("enemy_info_h")) + 14;
        // The height its wrapped text needs at the column's width, inside the panel's margins.
        const QMarginsF margins = Control::content_margins(_story_rule_banner->style_box());
        const QFontMetricsF text(_story_rule_lbl->style().font);
        const qreal text_h =
            text.boundingRect(QRectF(0, 0, right_w - margins.left() - margins.right(), 1e6),
                              Qt::TextWordWrap | Qt::TextWrapAnywhere, _story_rule_lbl->text())
                .height();
        _story_rule_banner->set_rect(QRectF(width - m.number(QStringLiteral("right_inset")), top, right_w,
                                            std::ceil(text_h) + margins.top() + margins.bottom()));
    }
    _place_hero_displays();
}
