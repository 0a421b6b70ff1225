#pragma once
// The arithmetic of the arena HUD's layout pass: how far the opponent's card backs overlap, where
// a side's tags end, how the own tag block fits between the board row and the hand, and where each
// panel of an objective column stands. Pure numbers; the match screen moves the elements.
#include <QList>
#include <QtGlobal>

class ArenaHudLayout {
public:
    static constexpr qreal CARD_BACK_WIDTH = 46.0;
    static constexpr int CARD_BACK_OVERLAP = 12;
    static constexpr qreal GEM_CLEARANCE = 8.0;
    static constexpr qreal MIN_TAG_GAP = 4.0;

    // The separation of a row of n card backs in the given width: an overlap of 12 px, more when
    // the room demands it, never so much that a back passes the one before it.
    static int enemy_hand_separation(int backs, qreal available);

    // A side's tag edge: the table's right edge, or 8 px left of a shown attack gem when further left.
    static qreal tag_right_edge(qreal right, bool gem_shown, qreal gem_x);

    // The gap of a stack of n tags of the given height in the room: the table's gap, shrunk to
    // fit but never below 4 px.
    static qreal stack_gap(int tags, qreal height, qreal gap, qreal room);

    struct TagBlock {
        qreal top = 0;
        qreal gap = 0;
    };
    // The own tag block of n tags: centred on the given line, kept between the top and bottom
    // limits (the top one winning), its gap shrunk to fit the room but never below 4 px.
    static TagBlock own_tag_block(int tags, qreal height, qreal gap, qreal centre, qreal top_limit,
                                  qreal bottom_limit);

    // The tops of an objective column's shown panels, top to bottom: down from a top, or stacked so
    // that the last one ends at a bottom.
    static QList<qreal> column_from_top(int panels, qreal top, qreal height, qreal gap);
    static QList<qreal> column_to_bottom(int panels, qreal bottom, qreal height, qreal gap);
};
