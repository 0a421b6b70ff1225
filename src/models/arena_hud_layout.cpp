/*
 * Computes positions and gaps for the arena HUD from the numbers passed in and keeps no state.
 * Rows and stacks first try their normal spacing and tighten only when the room is too small, down
 * to a fixed limit past which they overflow.
 */
#include "models/arena_hud_layout.h"

#include <algorithm>
#include <cmath>

int ArenaHudLayout::enemy_hand_separation(int backs, qreal available) {
    const int n = std::max(0, backs);
    const qreal room = std::max<qreal>(0, available);
    // One back or none leaves here, which also avoids dividing by zero below.
    if (n <= 1 || n * CARD_BACK_WIDTH - (n - 1) * CARD_BACK_OVERLAP <= room) {
        return -CARD_BACK_OVERLAP;
    }
    // Five backs in 150 px give (150 - 230) / 4 = -20. Rounding down keeps the row within the
    // room.
    const qreal separation = std::floor((room - n * CARD_BACK_WIDTH) / (n - 1));
    return int(std::max(-CARD_BACK_WIDTH, separation));
}

qreal ArenaHudLayout::tag_right_edge(qreal right, bool gem_shown, qreal gem_x) {
    return gem_shown ? std::min(right, gem_x - GEM_CLEARANCE) : right;
}

qreal ArenaHudLayout::stack_gap(int tags, qreal height, qreal gap, qreal room) {
    if (tags > 1 && tags * height + (tags - 1) * gap > room) {
        // Three tags of 20 in a room of 70 with gap 10 need 80, so the gap becomes 5.
        return std::max(MIN_TAG_GAP, std::min(gap, (room - tags * height) / (tags - 1)));
    }
    return gap;
}

ArenaHudLayout::TagBlock ArenaHudLayout::own_tag_block(int tags, qreal height, qreal gap, qreal centre,
                                                       qreal top_limit, qreal bottom_limit) {
    const int n = std::max(0, tags);
    TagBlock block{0, stack_gap(n, height, gap, bottom_limit - top_limit)};
    const qreal extent = n * height + std::max(0, n - 1) * block.gap;
    block.top = centre - extent / 2;
    if (block.top < top_limit) {
        block.top = top_limit;
    } else if (block.top + extent > bottom_limit) {
        // A block taller than the room starts at the top limit and runs past the bottom.
        block.top = std::max(top_limit, bottom_limit - extent);
    }
    return block;
}

QList<qreal> ArenaHudLayout::column_from_top(int panels, qreal top, qreal height, qreal gap) {
    QList<qreal> tops;
    for (int i = 0; i < panels; ++i) {
        tops << top + i * (height + gap);
    }
    return tops;
}

QList<qreal> ArenaHudLayout::column_to_bottom(int panels, qreal bottom, qreal height, qreal gap) {
    const int n = std::max(0, panels);
    // Three panels of 50 with gap 10 and bottom 400 start at 230, 290 and 350.
    return column_from_top(n, bottom - n * height - std::max(0, n - 1) * gap, height, gap);
}
