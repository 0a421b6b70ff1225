/*
 * Checks the pixel arithmetic of the arena HUD: the overlap of card backs, the place and spacing
 * of tag blocks, and the columns of objective panels. Each call takes sizes and limits as plain
 * numbers and returns its result at once, so there is no window, shared state or order of calls to
 * respect. Larger cases come from tables and the short ones are compared in place.
 */
#include "models/arena_hud_layout.h"
#include "support/test_registry.h"

#include <QTest>

class TestArenaHudLayout : public QObject {
    Q_OBJECT

private slots:
    void card_back_separation_data() {
        QTest::addColumn<int>("backs");
        QTest::addColumn<double>("available");
        QTest::addColumn<int>("separation");
        // The rows fit a back 46 px wide. Ten take 460, so nine separations must save 112, or
        // 12.44 each. Rounding down to -13 keeps the row inside 348, where -12 would overrun it.
        QTest::newRow("ten in 348") << 10 << 348.0 << -13;
        QTest::newRow("ten with room") << 10 << 900.0 << -12;
        // With one back or none there is no gap to share the shortage, so the usual -12 is
        // returned whatever the room.
        QTest::newRow("one in no room") << 1 << 0.0 << -12;
        QTest::newRow("none") << 0 << 10.0 << -12;
        QTest::newRow("two exactly fitting") << 2 << 80.0 << -12;
        QTest::newRow("two one px short") << 2 << 79.0 << -13;
        // A row with no room stacks the backs on each other rather than turning them back to front.
        QTest::newRow("no room") << 10 << 0.0 << -46;
        QTest::newRow("negative room") << 10 << -500.0 << -46;
    }
    void card_back_separation() {
        QFETCH(int, backs);
        QFETCH(double, available);
        QFETCH(int, separation);
        QCOMPARE(ArenaHudLayout::enemy_hand_separation(backs, available), separation);
    }

    void tag_edge_keeps_off_a_shown_gem() {
        // The edge stays 8 px left of a shown gem: 860 - 8 = 852. With the gem at 900 the limit
        // would be 892, so the tag keeps its own 862, since the edge only ever moves left.
        QCOMPARE(ArenaHudLayout::tag_right_edge(862, true, 860), 852.0);
        QCOMPARE(ArenaHudLayout::tag_right_edge(862, false, 860), 862.0);
        QCOMPARE(ArenaHudLayout::tag_right_edge(862, true, 900), 862.0);
    }

    void own_tag_block_data() {
        QTest::addColumn<int>("tags");
        QTest::addColumn<double>("centre");
        QTest::addColumn<double>("top_limit");
        QTest::addColumn<double>("bottom_limit");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("gap");
        // Height 54, gap 10.
        QTest::newRow("centred with room") << 2 << 500.0 << 300.0 << 800.0 << 441.0 << 10.0;
        // Two tags and a gap are 118 high. Centred on 320 they would start at 261, above the
        // limit, so the top moves to 300.
        QTest::newRow("pushed below the row") << 2 << 320.0 << 300.0 << 800.0 << 300.0 << 10.0;
        // Centring gives 721, but the block must end at 800, so it starts at 800 - 118 = 682.
        QTest::newRow("pulled above the hand") << 2 << 780.0 << 300.0 << 800.0 << 682.0 << 10.0;
        // Three tags take 162 of the 172 available, which leaves 10 for two gaps.
        QTest::newRow("gap shrinks to fit") << 3 << 400.0 << 300.0 << 472.0 << 300.0 << 5.0;
        // At the smallest gap the block is 170 high and the room is 50. The limits cannot both
        // hold, and the top one is kept.
        QTest::newRow("gap floor, top wins") << 3 << 400.0 << 300.0 << 350.0 << 300.0 << 4.0;
        QTest::newRow("one tag no room") << 1 << 400.0 << 300.0 << 310.0 << 300.0 << 10.0;
    }
    void own_tag_block() {
        QFETCH(int, tags);
        QFETCH(double, centre);
        QFETCH(double, top_limit);
        QFETCH(double, bottom_limit);
        QFETCH(double, top);
        QFETCH(double, gap);
        const auto block = ArenaHudLayout::own_tag_block(tags, 54, 10, centre, top_limit, bottom_limit);
        QCOMPARE(block.top, top);
        QCOMPARE(block.gap, gap);
    }

    void the_opponents_tags_close_up_above_the_board() {
        // Three tags 64 high under 10 px gaps need 212 px; with 206 the gaps shrink, with less
        // than 200 they stop at 4 px.
        QCOMPARE(ArenaHudLayout::stack_gap(3, 64, 10, 212), 10.0);
        QCOMPARE(ArenaHudLayout::stack_gap(3, 64, 10, 206), 7.0);
        QCOMPARE(ArenaHudLayout::stack_gap(3, 64, 10, 150), 4.0);
        // A single tag has no gap to shrink, so the wanted 10 comes back even with no room.
        QCOMPARE(ArenaHudLayout::stack_gap(1, 64, 10, 0), 10.0);
    }

    // Neighbouring panels are 96 + 12 = 108 apart. Counting up from 864, the last starts at 768
    // and the one before it at 660.
    void objective_columns() {
        QCOMPARE(ArenaHudLayout::column_from_top(3, 190, 96, 12), (QList<qreal>{190, 298, 406}));
        // The last panel ends at the bottom; the first key stands on top.
        QCOMPARE(ArenaHudLayout::column_to_bottom(2, 864, 96, 12), (QList<qreal>{660, 768}));
        QVERIFY(ArenaHudLayout::column_to_bottom(0, 864, 96, 12).isEmpty());
    }
};

VD_TEST(TestArenaHudLayout)
#include "test_arena_hud_layout.moc"
