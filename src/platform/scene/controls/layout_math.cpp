/*
 * Works out positions and lengths from plain numbers, keeping no state between calls.
 * minimum_length gives the least room a run of items takes; distribute subtracts that from the
 * available length and turns what is left into slots, and place sets one child inside such a slot.
 * grid reduces each column and row to a single item and runs both axes separately through
 * minimum_length and distribute.
 */
#include "platform/scene/controls/layout_math.h"

#include <algorithm>

qreal LayoutMath::minimum_length(const std::vector<Item>& items, qreal separation) {
    qreal total = 0.0;
    for (const Item& item : items) {
        total += std::max<qreal>(0.0, item.minimum);
    }
    // n items have n - 1 gaps. The test also keeps the unsigned size from wrapping round on an
    // empty list.
    if (items.size() > 1) {
        total += separation * qreal(items.size() - 1);
    }
    return total;
}

std::vector<LayoutMath::Span> LayoutMath::distribute(const std::vector<Item>& items, qreal available,
                                                     qreal separation, BoxAlignment alignment) {
    const size_t n = items.size();
    std::vector<qreal> lengths(n);
    std::vector<bool> expanding(n, false);
    qreal stretch_total = 0.0;
    for (size_t i = 0; i < n; ++i) {
        lengths[i] = std::max<qreal>(0.0, items[i].minimum);
        if ((items[i].flags & SIZE_EXPAND) && items[i].stretch > 0.0) {
            expanding[i] = true;
            stretch_total += items[i].stretch;
        }
    }
    const qreal minimum = minimum_length(items, separation);
    qreal extra = std::max<qreal>(0.0, available - minimum);

    if (stretch_total > 0.0) {
        // Space shared among the expanding items, their minimums included: an item whose share is
        // below its minimum drops out with its minimum, and the rest share again.
        qreal pool = extra;
        for (size_t i = 0; i < n; ++i) {
            if (expanding[i]) {
                pool += lengths[i];
            }
        }
        bool settled = false;
        // A smaller pool can push an item that passed earlier below its minimum, hence the
        // repeated passes; each unsettled pass drops at least one item, so the loop ends. With 100
        // available, no separation and two items of stretch 1 with minimums 80 and 10, the pool is
        // 100 and a share is 50. The first drops out at 80, leaving a pool of 20 for the second.
        while (!settled && stretch_total > 0.0) {
            settled = true;
            for (size_t i = 0; i < n; ++i) {
                if (expanding[i] && pool * items[i].stretch / stretch_total < lengths[i]) {
                    expanding[i] = false;
                    stretch_total -= items[i].stretch;
                    pool -= lengths[i];
                    settled = false;
                }
            }
        }
        for (size_t i = 0; i < n; ++i) {
            if (expanding[i]) {
                lengths[i] = pool * items[i].stretch / stretch_total;
            }
        }
        // The expanding items have taken the space, so the alignment below has nothing left to
        // shift.
        extra = 0.0;
    }

    qreal at = 0.0;
    if (alignment == BoxAlignment::Center) {
        at = extra / 2.0;
    } else if (alignment == BoxAlignment::End) {
        at = extra;
    }
    std::vector<Span> spans(n);
    for (size_t i = 0; i < n; ++i) {
        spans[i] = Span{at, lengths[i]};
        at += lengths[i] + separation;
    }
    return spans;
}

// Fill is tested first and wins over the shrink flags. For a slot at 10 with length 100 and a
// minimum of 40, the room is 60: shrinking to the end gives position 70, to the centre 40, and
// with no flag the child stays at 10.
LayoutMath::Span LayoutMath::place(const Span& slot, qreal minimum, int flags) {
    if (flags & SIZE_FILL) {
        return Span{slot.position, std::max(slot.length, minimum)};
    }
    const qreal length = std::max<qreal>(0.0, minimum);
    const qreal room = std::max<qreal>(0.0, slot.length - length);
    if (flags & SIZE_SHRINK_END) {
        return Span{slot.position + room, length};
    }
    if (flags & SIZE_SHRINK_CENTER) {
        return Span{slot.position + room / 2.0, length};
    }
    return Span{slot.position, length};
}

// The tighter axis decides: a need of 1000 by 500 in a space of 500 by 400 gives min(0.5, 0.8) =
// 0.5. Needs below 1 count as 1, which avoids a division by zero. At the floor of 0.05 the content
// may still be larger than the space.
qreal LayoutMath::fit_scale(const QSizeF& need, const QSizeF& available) {
    return std::clamp(std::min(available.width() / std::max(need.width(), 1.0),
                               available.height() / std::max(need.height(), 1.0)),
                      0.05, 1.0);
}

LayoutMath::Grid LayoutMath::grid(const std::vector<QSizeF>& minimums, const std::vector<int>& h_flags,
                                  const std::vector<int>& v_flags, int columns, const QSizeF& available,
                                  qreal h_separation, qreal v_separation) {
    Grid result;
    const int count = int(minimums.size());
    const int column_count = std::max(1, columns);
    // Rounds up so that a partly filled last row counts: 7 children in 3 columns make (7 + 2) / 3
    // = 3 rows.
    const int row_count = count == 0 ? 0 : (count + column_count - 1) / column_count;
    // Columns that no child reaches are left out, so they add no separation and take no share of
    // the space.
    const int used_columns = std::min(column_count, std::max(count, 0));

    std::vector<Item> column_items(size_t(used_columns), Item{0.0, SIZE_FILL, 1.0});
    std::vector<Item> row_items(size_t(row_count), Item{0.0, SIZE_FILL, 1.0});
    for (int i = 0; i < count; ++i) {
        Item& column = column_items[size_t(i % column_count)];
        Item& row = row_items[size_t(i / column_count)];
        column.minimum = std::max(column.minimum, minimums[size_t(i)].width());
        row.minimum = std::max(row.minimum, minimums[size_t(i)].height());
        // One expanding child makes its whole column expand. A child beyond the end of the flag
        // list counts as not expanding.
        if (size_t(i) < h_flags.size() && (h_flags[size_t(i)] & SIZE_EXPAND)) {
            column.flags |= SIZE_EXPAND;
        }
        if (size_t(i) < v_flags.size() && (v_flags[size_t(i)] & SIZE_EXPAND)) {
            row.flags |= SIZE_EXPAND;
        }
    }
    result.minimum =
        QSizeF(minimum_length(column_items, h_separation), minimum_length(row_items, v_separation));
    result.columns = distribute(column_items, available.width(), h_separation);
    result.rows = distribute(row_items, available.height(), v_separation);
    return result;
}
