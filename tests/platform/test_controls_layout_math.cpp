/*
 * Checks the arithmetic that splits a length or an area among items, using bare numbers and no
 * controls. The larger cases are tables: Qt Test calls the slot ending in _data first, then runs
 * the slot of the same name once per row, which fetches its columns by name. Small helpers build
 * the items, so a row shows just minimums, stretches and expected spans. No state passes from one
 * check to the next.
 */
#include "platform/scene/controls/layout_math.h"
#include "support/test_registry.h"

#include <QTest>

using Span = LayoutMath::Span;
using Item = LayoutMath::Item;

// Table columns hold their values through Qt's meta-type system, so both vector types are declared
// to it. The macro must stand at global scope and cannot move into the unnamed namespace below.
Q_DECLARE_METATYPE(std::vector<Item>)
Q_DECLARE_METATYPE(std::vector<Span>)

namespace {

// Fills its slot but claims no leftover. The stretch of 1.0 has no effect without the expand flag:
// in the first row below, three such items keep 10, 20 and 30 although 30 units stay free.
Item fixed(qreal minimum) {
    return Item{minimum, SIZE_FILL, 1.0};
}
Item expanding(qreal minimum, qreal stretch = 1.0) {
    return Item{minimum, SIZE_EXPAND_FILL, stretch};
}

} // namespace

class TestControlsLayoutMath : public QObject {
    Q_OBJECT

private slots:
    // The alignment travels as int and is cast back in the test, so the enum needs no meta-type.
    // Row values must match the column types exactly, hence 100.0 and not 100 for a qreal.
    void distribute_data() {
        QTest::addColumn<std::vector<Item>>("items");
        QTest::addColumn<qreal>("available");
        QTest::addColumn<qreal>("separation");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<std::vector<Span>>("expected");

        // Each start adds the previous length and the separation: 0, then 10 + 5 = 15, then 15 +
        // 20 + 5 = 40.
        QTest::newRow("minimums and separation")
            << std::vector<Item>{fixed(10), fixed(20), fixed(30)} << 100.0 << 5.0 << int(BoxAlignment::Begin)
            << std::vector<Span>{{0, 10}, {15, 20}, {40, 30}};
        // 10 + 10 + 10 = 30 is used, so 20 is left and half of it goes in front.
        QTest::newRow("centred leftover")
            << std::vector<Item>{fixed(10), fixed(10)} << 50.0 << 10.0 << int(BoxAlignment::Center)
            << std::vector<Span>{{10, 10}, {30, 10}};
        QTest::newRow("end leftover") << std::vector<Item>{fixed(10)} << 50.0 << 0.0 << int(BoxAlignment::End)
                                      << std::vector<Span>{{40, 10}};
        // The middle item absorbs 100 - 20 = 80, leaving nothing to align, so Center shifts
        // nothing.
        QTest::newRow("one expands") << std::vector<Item>{fixed(10), expanding(0), fixed(10)} << 100.0 << 0.0
                                     << int(BoxAlignment::Center)
                                     << std::vector<Span>{{0, 10}, {10, 80}, {90, 10}};
        QTest::newRow("stretch ratio 1:3")
            << std::vector<Item>{expanding(0, 1), expanding(0, 3)} << 100.0 << 0.0 << int(BoxAlignment::Begin)
            << std::vector<Span>{{0, 25}, {25, 75}};
        // Shares include the minimums: a share below an item's minimum leaves it at its minimum.
        QTest::newRow("share below minimum")
            << std::vector<Item>{expanding(60), expanding(0)} << 100.0 << 0.0 << int(BoxAlignment::Begin)
            << std::vector<Span>{{0, 60}, {60, 40}};
        // The whole length is shared, 100 / 2 = 50 each. Sharing only the 70 above the minimums
        // would give 55 and 45.
        QTest::newRow("equal shares of minimums")
            << std::vector<Item>{expanding(20), expanding(10)} << 100.0 << 0.0 << int(BoxAlignment::Begin)
            << std::vector<Span>{{0, 50}, {50, 50}};
        // 40 + 10 + 40 = 90 does not fit in 50: minimums and separation are kept and the last span
        // ends at 90.
        QTest::newRow("too small overflows")
            << std::vector<Item>{fixed(40), expanding(40)} << 50.0 << 10.0 << int(BoxAlignment::Begin)
            << std::vector<Span>{{0, 40}, {50, 40}};
        QTest::newRow("zero stretch does not expand")
            << std::vector<Item>{expanding(10, 0), fixed(10)} << 100.0 << 0.0 << int(BoxAlignment::Begin)
            << std::vector<Span>{{0, 10}, {10, 10}};
        QTest::newRow("empty") << std::vector<Item>{} << 100.0 << 8.0 << int(BoxAlignment::Begin)
                               << std::vector<Span>{};
    }
    void distribute() {
        QFETCH(std::vector<Item>, items);
        QFETCH(qreal, available);
        QFETCH(qreal, separation);
        QFETCH(int, alignment);
        QFETCH(std::vector<Span>, expected);
        const auto spans = LayoutMath::distribute(items, available, separation, BoxAlignment(alignment));
        // A failed QCOMPARE returns from the slot, so the loop cannot index past the end of
        // expected.
        QCOMPARE(spans.size(), expected.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            QCOMPARE(spans[i].position, expected[i].position);
            QCOMPARE(spans[i].length, expected[i].length);
        }
    }

    void minimum_length_adds_separations() {
        // The negative minimum counts as 0 but still gets its separation: 10 + 20 + 0 + 2 * 4 =
        // 38.
        QCOMPARE(LayoutMath::minimum_length({fixed(10), fixed(20), fixed(-5)}, 4.0), 38.0);
        QCOMPARE(LayoutMath::minimum_length({fixed(10)}, 4.0), 10.0);
        QCOMPARE(LayoutMath::minimum_length({}, 4.0), 0.0);
    }

    void place_in_slot_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<qreal>("position");
        QTest::addColumn<qreal>("length");
        QTest::newRow("fill") << int(SIZE_FILL) << 10.0 << 100.0;
        QTest::newRow("expand fill") << int(SIZE_EXPAND_FILL) << 10.0 << 100.0;
        QTest::newRow("shrink begin") << int(SIZE_SHRINK_BEGIN) << 10.0 << 20.0;
        // The slot runs from 10 to 110 and the child needs 20, so the centre leaves (100 - 20) / 2
        // = 40 in front, giving 50; the end leaves 80, giving 90.
        QTest::newRow("shrink centre") << int(SIZE_SHRINK_CENTER) << 50.0 << 20.0;
        QTest::newRow("shrink end") << int(SIZE_SHRINK_END) << 90.0 << 20.0;
    }
    void place_in_slot() {
        QFETCH(int, flags);
        QFETCH(qreal, position);
        QFETCH(qreal, length);
        const Span placed = LayoutMath::place(Span{10, 100}, 20, flags);
        QCOMPARE(placed.position, position);
        QCOMPARE(placed.length, length);
        // A slot smaller than the minimum never shrinks the child.
        QCOMPARE(LayoutMath::place(Span{0, 5}, 20, flags).length, 20.0);
    }

    void grid_sizes_columns_and_rows() {
        // 2 columns, 5 children: 3 rows, the last one half full.
        const std::vector<QSizeF> minimums{{10, 5}, {30, 8}, {20, 10}, {5, 4}, {15, 6}};
        const auto grid =
            LayoutMath::grid(minimums, {SIZE_FILL, SIZE_EXPAND_FILL, 0, 0, 0}, {}, 2, QSizeF(100, 60), 4, 2);
        QCOMPARE(grid.columns.size(), size_t(2));
        QCOMPARE(grid.rows.size(), size_t(3));
        // Each track takes its largest child: widths max(10, 20, 15) and max(30, 5), heights
        // max(5, 8), max(10, 4) and 6. Separations count between tracks only, one across and two
        // down.
        QCOMPARE(grid.minimum, QSizeF(20 + 4 + 30, 8 + 10 + 6 + 2 * 2));
        // Column 1 holds an expanding child: it takes all the extra width.
        QCOMPARE(grid.columns[0].length, 20.0);
        QCOMPARE(grid.columns[1].position, 24.0);
        QCOMPARE(grid.columns[1].length, 76.0);
        QCOMPARE(grid.rows[1].position, 10.0);
        // No row expands, so the last keeps 6 although 60 - 28 = 32 of the height is unused.
        QCOMPARE(grid.rows[2].length, 6.0);
    }

    void grid_with_fewer_children_than_columns() {
        const auto grid = LayoutMath::grid({{10, 10}}, {}, {}, 4, QSizeF(0, 0), 5, 5);
        // Columns without a child are not created and add no separation, so the minimum stays 10
        // wide.
        QCOMPARE(grid.columns.size(), size_t(1));
        QCOMPARE(grid.minimum, QSizeF(10, 10));
        QVERIFY(LayoutMath::grid({}, {}, {}, 0, QSizeF(), 5, 5).rows.empty());
    }

    void fit_scale_data() {
        QTest::addColumn<QSizeF>("need");
        QTest::addColumn<QSizeF>("available");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("fits: never enlarged") << QSizeF(800, 600) << QSizeF(1920, 1080) << 1.0;
        // The height decides: 636 / 848 = 0.75, while the width alone would allow 1.
        QTest::newRow("too tall") << QSizeF(1280, 848) << QSizeF(1280, 636) << 0.75;
        QTest::newRow("too wide, the narrower axis decides")
            << QSizeF(2000, 1000) << QSizeF(1000, 900) << 0.5;
        QTest::newRow("nothing needed") << QSizeF(0, 0) << QSizeF(1280, 720) << 1.0;
        QTest::newRow("no window: the least scale") << QSizeF(800, 600) << QSizeF(0, 0) << 0.05;
    }
    void fit_scale() {
        QFETCH(QSizeF, need);
        QFETCH(QSizeF, available);
        QFETCH(qreal, scale);
        QCOMPARE(LayoutMath::fit_scale(need, available), scale);
    }
};

VD_TEST(TestControlsLayoutMath)
#include "test_controls_layout_math.moc"
