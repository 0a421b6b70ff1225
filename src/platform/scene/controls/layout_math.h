#pragma once
// The arithmetic of the containers, apart from any element: how a row or column shares its length
// among children (minimum sizes, size flags, stretch ratios, separation), where a child sits inside
// the slot it was given, and how a grid sizes its columns and rows. Containers call it; tests check
// it without a scene.
#include <QSizeF>
#include <vector>

// How a child uses the space its container offers along one axis. Without Fill it keeps its
// minimum size and sits at the start, the centre or the end of its slot.
enum SizeFlag : int {
    SIZE_SHRINK_BEGIN = 0,
    SIZE_FILL = 1,
    SIZE_EXPAND = 2,
    SIZE_SHRINK_CENTER = 4,
    SIZE_SHRINK_END = 8,
    SIZE_EXPAND_FILL = SIZE_FILL | SIZE_EXPAND,
};

// Where the children of a row or column go when none of them expands and space is left.
enum class BoxAlignment { Begin, Center, End };

class LayoutMath {
public:
    struct Item {
        qreal minimum = 0.0;
        int flags = SIZE_FILL;
        qreal stretch = 1.0; // share of the extra space among expanding children
    };
    struct Span {
        qreal position = 0.0;
        qreal length = 0.0;
        bool operator==(const Span& other) const = default;
    };

    // The slot of each item along the main axis of a row or column `available` long. Expanding
    // items share what is left over the minimums by their stretch ratios; an item whose share would
    // be below its minimum keeps its minimum and the others share the rest. Nothing is ever sized
    // below its minimum, so children overflow a container that is too small.
    static std::vector<Span> distribute(const std::vector<Item>& items, qreal available, qreal separation,
                                        BoxAlignment alignment = BoxAlignment::Begin);
    // The length a row or column needs: the minimums and the separations between them.
    static qreal minimum_length(const std::vector<Item>& items, qreal separation);

    // Where a child of minimum length `minimum` and these flags sits inside a slot: filling it, or
    // at its minimum at the start, centre or end.
    static Span place(const Span& slot, qreal minimum, int flags);

    // The even scale, at most 1, at which something that needs `need` fits inside `available`: a
    // page shown shrunk as a whole when the window is smaller than its fixed sizes.
    static qreal fit_scale(const QSizeF& need, const QSizeF& available);

    // A grid of `columns` columns (rows follow from the count) filled row by row: each column is as
    // wide as its widest child and each row as high as its highest; columns (rows) holding a child
    // that expands horizontally (vertically) share the extra space equally.
    struct Grid {
        std::vector<Span> columns;
        std::vector<Span> rows;
        QSizeF minimum;
    };
    static Grid grid(const std::vector<QSizeF>& minimums, const std::vector<int>& h_flags,
                     const std::vector<int>& v_flags, int columns, const QSizeF& available,
                     qreal h_separation, qreal v_separation);
};
