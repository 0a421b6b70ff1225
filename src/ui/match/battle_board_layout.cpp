// The arena's layout pass and the board rows' sizes.
#include "models/arena_hud_layout.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/text_drawing.h"
#include "platform/time/frame_clock.h"
#include "ui/board/arena/arena_layout.h"
#include "ui/board/arena/arena_metrics.h"
#include "ui/board/arena/armor_shield.h"
#include "ui/board/arena/counter_tag.h"
#include "ui/board/arena/hero_niche.h"
#include "ui/board/arena/mana_gems.h"
#include "ui/board/arena/objective_panel.h"
#include "ui/board/arena/ribbon.h"
#include "ui/board/arena/stat_gem.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/token/board_minion.h"
#include "ui/match/battle_board.h"
#include "ui/match/legendary_panel_satellite.h"
#include "ui/match/quest_secret_hud_satellite.h"

#include <QFontMetricsF>
#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

void place(Element* element, const QRectF& box) {
    element->set_position(box.topLeft());
    element->set_size(box.size());
}

// Where an element and its shown parts draw, in screen units.
QRectF drawn_box(const Element* element) {
    // The transform's bounding box is taken, so a scaled or rotated element reports the area it
    // really covers. Parts are added recursively, since a child may stick out of its parent's
    // rectangle.
    QRectF box = element->global_transform().mapRect(element->rect());
    for (const Element* part : element->children()) {
        // A hidden or empty part is skipped together with everything below it. The visibility of
        // the element first passed in is not tested, so callers check that themselves.
        if (part->is_visible() && !part->size().isEmpty()) {
            box = box.united(drawn_box(part));
        }
    }
    return box;
}

} // namespace

// Finds how far tokens can grow with a full row of seven, which has six gaps between them. If the
// free width equals 8.4 base widths, the factor is 8.4 / 7 = 1.2, before the cap. Below seven base
// widths it stays at 1.0, so tokens never shrink under their base size.
qreal BattleBoard::board_token_factor_for(qreal viewport_width, bool mobile) {
    const qreal free_width = viewport_width - 2 * BOARD_SIDE_RESERVE - 6 * BOARD_ROW_GAP;
    const qreal factor = free_width / (7 * BoardMinion::BASE_WIDTH);
    return std::clamp(factor, 1.0, mobile ? BOARD_TOKEN_MAX_MOBILE : BOARD_TOKEN_MAX_PC);
}

qreal BattleBoard::board_token_factor() const {
    // Outside a scene tree there is no window to measure, so the fallback width keeps the factor
    // defined.
    const qreal width = tree() ? tree()->size().width() : FALLBACK_SCREEN.width();
    return board_token_factor_for(width, _large_android_cards());
}

void BattleBoard::_apply_board_row_sizes() {
    const qreal factor = board_token_factor();
    for (BoxContainer* row : {_enemy_board_row, _player_board_row}) {
        if (row) {
            // Only the height is reserved, so an empty row stays as tall as one with tokens and
            // the bands around it do not jump. The drop preview uses the same factor to take up
            // exactly a token's room.
            row->set_custom_minimum_size(QSizeF(0, BoardMinion::BASE_HEIGHT * factor));
        }
    }
    if (_drop_preview_slot) {
        _drop_preview_slot->set_custom_minimum_size(BoardMinion::BASE_DISPLAY_SIZE * factor);
    }
}

// Collects layout requests: while one is pending, further calls only refit the screen layers. Many
// changes in a row therefore cost a single pass.
void BattleBoard::_queue_arena_layout() {
    _fit_screen_layers();
    if (_arena_layout_queued) {
        return;
    }
    _arena_layout_queued = true;
    FrameClock& clock = FrameClock::instance();
    // Compares with the frame of the last completed start of a pass. Without this, a pass that
    // triggers a new request would be followed by another in the same frame, and the two could
    // keep each other going.
    if (_arena_layout_frame == clock.frame_count()) {
        // One pass a frame: a request made after this frame's pass (a row re-sorted by it) waits
        // for the next frame.
        clock.start_timer(0.0, this, [this] { _layout_arena(); });
        return;
    }
    clock.defer(this, [this] { _layout_arena(); });
}

// Places the arena's parts from the metrics table. Horizontal values of the hero parts count from
// the middle of the board, and the own side's vertical ones from the top of its band. The order
// matters, as later parts are placed from the positions of earlier ones.
void BattleBoard::_layout_arena() {
    // Cleared before the early return, since a flag left set would block every later request. It
    // also lets a request made during this pass queue the next one.
    _arena_layout_queued = false;
    if (!is_in_scene() || !_arena_m || !_arena_hud) {
        return;
    }
    ++_layout_passes;
    // Recorded only for a pass that really runs, and before anything moves, so requests caused by
    // the moves below are put off to the next frame.
    _arena_layout_frame = FrameClock::instance().frame_count();
    _sync_mobile_hand_slot();
    const ArenaMetrics& m = *_arena_m;
    const auto n = [&m](const char* key) { return m.number(QString::fromLatin1(key)); };
    const qreal width = size().width();
    const qreal height = size().height();
    const qreal cx = width / 2;
    const qreal band4_top = _band4 ? _band4->to_global(QPointF(0, 0)).y() : height - 354;
    const qreal hand_top =
        _player_hand_container ? _player_hand_container->to_global(QPointF(0, 0)).y() : height;
    // The right edge of the objectives column plus a 16 px gap. Counter tags on both sides are cut
    // off here rather than reach into that column.
    const qreal column_end = n("left_x") + n("col_w") + 16;

    const QRectF menu = m.rect(QStringLiteral("menu"));
    _match_menu_btn->set_rect(menu);

    const QFontMetricsF metrics(ArenaLayout::font_at(n("font") + 2));
    // The chip widens for a long text and keeps its right edge. With a turn_w of 200, a text 180
    // px wide gives 180 + 40 = 220, so the left edge moves 20 px further left.
    const qreal turn_w = std::max(n("turn_w"), metrics.horizontalAdvance(_room_lbl->text()) + 40);
    _room_chip->set_rect(QRectF(width - n("turn_right") - turn_w, menu.y(), turn_w, n("turn_h")));

    if (_enemy_hero_btn && _player_hero_btn) {
        // The opponent's side, top down.
        const QRectF enemy_box = m.rect(QStringLiteral("enemy_niche"));
        place(_enemy_hero_btn, enemy_box.translated(cx, 0));
        _enemy_ribbon->center_x = cx;
        _enemy_ribbon->set_position(cx - _enemy_ribbon->size().width() / 2, n("enemy_ribbon_y"));
        const QVector3D armor = m.triple(QStringLiteral("enemy_armor"));
        _enemy_armor_shield->set_position(cx + armor.x(), armor.y());
        // The gems come before the ribbon's limits and the tags, because both read the gems' new
        // positions.
        _place_hp_and_attack_gems(false, 0);
        // The gems lie over the ribbon's ends: the name keeps between them, never below the
        // smallest readable size at this window.
        const qreal scale = tree() ? tree()->content_scale() : 1.0;
        // Text shrinks with the window's content scale, so the least size is divided by it: at a
        // scale of 0.5 it is twice LEAST_TEXT_PX. Rounding up keeps the result from falling below
        // the limit, and the 0.01 floor avoids a division by zero.
        _enemy_ribbon->set_least_font_size(int(std::ceil(LEAST_TEXT_PX / std::max(scale, 0.01))));
        // A hidden gem covers nothing, so its side gets an infinite bound, which means no limit. A
        // shown one is measured as drawn, with 4 px of clearance.
        _enemy_ribbon->set_uncovered(_enemy_atk_gem->is_visible() ? drawn_box(_enemy_atk_gem).right() + 4
                                                                  : -std::numeric_limits<qreal>::infinity(),
                                     _enemy_hp_gem->is_visible() ? drawn_box(_enemy_hp_gem).left() - 4
                                                                 : std::numeric_limits<qreal>::infinity());
        _place_power_and_quest_hud(false, 0);
        const qreal enemy_right = ArenaHudLayout::tag_right_edge(
            cx - n("enemy_tag_right"), _enemy_atk_gem->is_visible(), _enemy_atk_gem->position().x());
        // Room for a tag of minimum width is kept free even when no tag is shown. Further down, a
        // wider first tag pushes the hand's edge further left.
        qreal hand_right = enemy_right - n("enemy_tag_min_w");
        qreal y = n("enemy_tag_y");
        const QList<CounterTag*> enemy_tags = _visible_tags(_enemy_tags, _enemy_weapon_tag);
        // The stack closes up (to 4 px gaps) rather than run into the opponent's board row.
        const qreal row_top = _enemy_board_row ? _enemy_board_row->to_global(QPointF(0, 0)).y() : height;
        const qreal enemy_gap =
            ArenaHudLayout::stack_gap(int(enemy_tags.size()), n("enemy_tag_h"), 10, row_top - 4 - y);
        for (CounterTag* tag : enemy_tags) {
            // Each enemy tag has its own width, aligned at the right edge. With enemy_right at 500
            // and column_end at 300, a tag that needs 240 gets 200.
            const qreal w = std::min<qreal>(std::max<qreal>(n("enemy_tag_min_w"), tag->needed_width()),
                                            enemy_right - column_end);
            place(tag, QRectF(enemy_right - w, y, w, n("enemy_tag_h")));
            y += n("enemy_tag_h") + enemy_gap;
        }
        if (!enemy_tags.isEmpty()) {
            hand_right = std::min(hand_right, enemy_tags.first()->position().x());
        }
        hand_right -= n("hand_gap");
        const qreal hand_left = menu.right() + 16;
        // In a narrow window the two edges can cross. The width then stops at 0 instead of turning
        // negative, and the card backs are spaced for that width.
        const qreal hand_w = std::max<qreal>(0, hand_right - hand_left);
        _fit_enemy_hand(hand_w);
        _enemy_hand_row->set_rect(QRectF(hand_left, n("hand_y"), hand_w, CARD_BACK_SIZE.height()));

        // The own side, from the top of its hero band.
        const QRectF own_box = m.rect(QStringLiteral("player_niche"));
        place(_player_hero_btn, own_box.translated(cx, band4_top));
        _player_hero_btn->input_limit_global_y = hand_top - 14;
        _place_hp_and_attack_gems(true, band4_top);
        // The shield hangs on the health gem just placed: 8 px in from its left, with the shield's
        // bottom edge 4 px below the gem's top, so that the two overlap.
        _player_armor_shield->set_position(_player_hp_gem->position().x() + 8,
                                           _player_hp_gem->position().y() + 4 -
                                               _player_armor_shield->size().height());
        _place_power_and_quest_hud(true, band4_top);
        // Comes last on the own side, as the tags are placed from the hero button and the attack
        // gem.
        _layout_own_tags(cx, hand_top, column_end);
    } else {
        // Without both hero buttons the enemy hand shrinks to zero width. The objectives and the
        // right column below do not depend on the heroes and are laid out in either case.
        _fit_enemy_hand(0);
        _enemy_hand_row->set_rect(QRectF(menu.right() + 16, n("hand_y"), 0, CARD_BACK_SIZE.height()));
    }

    _layout_objectives(height);
    _layout_right_column(width, height);
}

// Places one side's two gems. The caller passes 0 as top for the opponent and the band's top for
// the own side.
void BattleBoard::_place_hp_and_attack_gems(bool is_player, qreal top) {
    const ArenaMetrics& m = *_arena_m;
    const qreal cx = size().width() / 2;
    const QRectF box = m.rect(is_player ? QStringLiteral("player_niche") : QStringLiteral("enemy_niche"));
    const QVector3D hp = m.triple(is_player ? QStringLiteral("player_hp") : QStringLiteral("enemy_hp"));
    StatGem* hp_gem = is_player ? _player_hp_gem : _enemy_hp_gem;
    StatGem* atk_gem = is_player ? _player_atk_gem : _enemy_atk_gem;
    hp_gem->set_position(cx + hp.x(), top + hp.y());
    // The attack gem mirrors the health gem across the niche's middle.
    atk_gem->set_position(cx + box.x() + box.width() - (hp.x() - box.x()) - hp.z(), top + hp.y());
}

void BattleBoard::_place_power_and_quest_hud(bool is_player, qreal top) {
    const ArenaMetrics& m = *_arena_m;
    const qreal cx = size().width() / 2;
    HeroPowerButton* medallion = is_player ? _player_hero_power_btn : _enemy_hero_power_btn;
    // The quest and secret display is placed from the medallion, so without a medallion it keeps
    // its old place too.
    if (!medallion) {
        return;
    }
    const QPointF at = m.pair(is_player ? QStringLiteral("player_power") : QStringLiteral("enemy_power"));
    const QSizeF least = is_player ? (_arena_mobile ? PLAYER_HERO_POWER_SIZE_MOBILE : PLAYER_HERO_POWER_SIZE)
                                   : (_arena_mobile ? ENEMY_HERO_POWER_SIZE_MOBILE : ENEMY_HERO_POWER_SIZE);
    // The metrics fix the top left corner. A medallion whose minimum size exceeds the given size
    // grows to the right and downwards, and the display beside it moves along.
    const QRectF placed(QPointF(cx + at.x(), top + at.y()), least.expandedTo(medallion->minimum_size()));
    place(medallion, placed);
    const int side = is_player ? 0 : 1;
    // Entry 0 is the own side and entry 1 the opponent's. The list is used only when it holds
    // both, and either entry may still be null.
    if (_quest_secret_huds.size() == 2 && _quest_secret_huds[side]) {
        QuestSecretHudSatellite* hud = _quest_secret_huds[side];
        const QSizeF hud_size = hud->minimum_size();
        hud->set_rect(QRectF(placed.right() + m.number(QStringLiteral("hud_gap")),
                             placed.center().y() - hud_size.height() / 2, hud_size.width(),
                             hud_size.height()));
    }
}

void BattleBoard::_layout_own_tags(qreal cx, qreal hand_top, qreal column_end) {
    const ArenaMetrics& m = *_arena_m;
    const auto n = [&m](const char* key) { return m.number(QString::fromLatin1(key)); };
    const QList<CounterTag*> tags = _visible_tags(_player_tags, _player_weapon_tag);
    if (tags.isEmpty()) {
        return;
    }
    // Unlike the opponent's tags, the own ones share one width, that of the widest, so the block
    // has straight edges on both sides.
    qreal tag_w = n("tag_min_w");
    for (CounterTag* tag : tags) {
        tag_w = std::max<qreal>(tag_w, tag->needed_width());
    }
    // The tags must stay below the board row. Without a row, the top of the hero button takes the
    // place of its lower edge.
    const qreal row_bottom = _player_board_row ? _player_board_row->to_global(QPointF(0, 0)).y() +
                                                     _player_board_row->size().height()
                                               : _player_hero_btn->position().y();
    // The helper gets the wanted centre and the limits above and below: 4 px under the row and 14
    // px over the hand. It returns the top and the gap to use, so the loop takes block.gap and not
    // the tag_gap metric.
    const ArenaHudLayout::TagBlock block = ArenaHudLayout::own_tag_block(
        int(tags.size()), n("tag_h"), n("tag_gap"), _player_hero_btn->position().y() + n("tags_center_dy"),
        row_bottom + 4, hand_top - 14);
    const qreal right = ArenaHudLayout::tag_right_edge(cx - n("tag_right"), _player_atk_gem->is_visible(),
                                                       _player_atk_gem->position().x());
    // Cuts the width so the left edge stops at column_end, and gives 0 when there is no room at
    // all.
    tag_w = std::max<qreal>(0, std::min(tag_w, right - column_end));
    for (int i = 0; i < tags.size(); ++i) {
        // With a top of 400, a height of 30 and a gap of 6, the tags start at 400, 436 and 472.
        place(tags[i], QRectF(right - tag_w, block.top + i * (n("tag_h") + block.gap), tag_w, n("tag_h")));
    }
}

void BattleBoard::_layout_right_column(qreal width, qreal height) {
    const ArenaMetrics& m = *_arena_m;
    const auto n = [&m](const char* key) { return m.number(QString::fromLatin1(key)); };
    const qreal right_w = n("right_w");
    // The inset runs from the screen's right edge to the column's left edge, so it includes the
    // column's width. In the same way, the "_dy" metrics below run from the bottom edge up to a
    // panel's top.
    const qreal right_x = width - n("right_inset");
    // Handled before the check for the info panel, so the banner is placed even when that panel
    // does not exist. It sits 14 px under the space set aside for the panel.
    if (_story_rule_banner->is_visible()) {
        const qreal top = n("enemy_info_y") + n("enemy_info_h") + 14;
        // The height its wrapped text needs at the column's width, inside the panel's margins.
        const QMarginsF margins = Control::content_margins(_story_rule_banner->style_box());
        const qreal text_h = TextDrawing::wrapped_height(_story_rule_lbl->text(), _story_rule_lbl->style(),
                                                         right_w - margins.left() - margins.right());
        // The text height is rounded up so the last line is not clipped: 40.2 px of text with
        // margins of 10 and 10 gives 41 + 20 = 61.
        _story_rule_banner->set_rect(
            QRectF(right_x, top, right_w, std::ceil(text_h) + margins.top() + margins.bottom()));
    }
    // This one check stands for the panels, the button and the timer row below, which are used
    // without checks of their own. They must exist whenever the info panel does.
    if (!_enemy_info_panel) {
        return;
    }
    _enemy_info_panel->set_rect(QRectF(right_x, n("enemy_info_y"), right_w, n("enemy_info_h")));
    _mana_panel->set_rect(QRectF(right_x, height - n("mana_dy"), right_w, n("mana_h")));
    _deck_panel->set_rect(QRectF(right_x, height - n("deck_dy"), right_w, n("deck_h")));
    _end_turn_btn->set_rect(QRectF(right_x, height - n("end_dy"), right_w, n("end_h")));
    _timer_row->set_rect(QRectF(right_x, height - n("timer_dy"), right_w, n("timer_h")));
    for (ManaGems* gems : {_mana_gems, _enemy_mana_gems}) {
        if (gems && gems->parent_element()) {
            // The holder's size is read after the panels were given their rectangles. The cast is
            // unchecked, so the gems' parent has to be a Control.
            const QSizeF holder = static_cast<Control*>(gems->parent_element())->size();
            gems->set_size(gems->minimum_size());
            // Left-aligned and centred in height: gems 24 px high in a 40 px holder start at y =
            // 8.
            gems->set_position(0, (holder.height() - gems->minimum_size().height()) / 2);
        }
    }
}

void BattleBoard::_fit_enemy_hand(qreal available) {
    int backs = 0;
    for (Element* back : _enemy_hand_row->children()) {
        // A card back queued for deletion is still a child for a while. Counting it would squeeze
        // the remaining backs as if the hand were larger.
        backs += back->is_queued_for_deletion() ? 0 : 1;
    }
    _enemy_hand_row->set_separation(ArenaHudLayout::enemy_hand_separation(backs, available));
}

// Returns the shown tags in stacking order, with the weapon's first. For the opponent, that first
// tag is also the one that limits the width of the hand.
QList<CounterTag*> BattleBoard::_visible_tags(const QList<CounterTag*>& pool, CounterTag* weapon) const {
    QList<CounterTag*> shown;
    if (weapon && weapon->is_visible()) {
        shown << weapon;
    }
    for (CounterTag* tag : pool) {
        if (tag->is_visible()) {
            shown << tag;
        }
    }
    return shown;
}

Element* BattleBoard::_objective_node(const QString& key) const {
    const bool own = key == u"legendary_p";
    if (own || key == u"legendary_e") {
        for (const QPointer<LegendaryPanelSatellite>& panel : _legendary_quest_panels) {
            // True when the panel belongs to the side asked for: "legendary_p" makes own true,
            // which matches a panel whose enemy flag is false. The QPointer test skips panels that
            // have been destroyed.
            if (panel && panel->enemy != own) {
                return panel;
            }
        }
        return nullptr;
    }
    // An unknown key gives null, which the caller treats like a hidden panel.
    return _objective_panels.value(key);
}

void BattleBoard::_layout_objectives(qreal height) {
    const ArenaMetrics& m = *_arena_m;
    const auto n = [&m](const char* key) { return m.number(QString::fromLatin1(key)); };
    // Keeps the order of the key list and drops missing or hidden panels, so the columns are
    // computed from the shown ones alone and leave no holes.
    const auto shown = [this](const QStringList& keys) {
        QList<Element*> nodes;
        for (const QString& key : keys) {
            Element* node = _objective_node(key);
            if (node && node->is_visible()) {
                nodes << node;
            }
        }
        return nodes;
    };
    const QList<Element*> enemy = shown(OBJECTIVES_ENEMY);
    const QList<Element*> own = shown(OBJECTIVES_PLAYER);
    // The opponent's column starts at a fixed top and runs down. The own one is anchored by its
    // lower end, player_quest_bottom above the screen's bottom edge. The loops index these lists
    // by node, so each must hold one top per shown panel.
    const QList<qreal> enemy_tops =
        ArenaHudLayout::column_from_top(int(enemy.size()), n("enemy_quest_y"), n("quest_h"), n("quest_gap"));
    const QList<qreal> own_tops = ArenaHudLayout::column_to_bottom(
        int(own.size()), height - n("player_quest_bottom"), n("quest_h"), n("quest_gap"));
    for (int i = 0; i < enemy.size(); ++i) {
        place(enemy[i], QRectF(n("left_x"), enemy_tops[i], n("col_w"), n("quest_h")));
    }
    for (int i = 0; i < own.size(); ++i) {
        place(own[i], QRectF(n("left_x"), own_tops[i], n("col_w"), n("quest_h")));
    }
}
