/*
 * Measures the children and places them in cells, leaving the arithmetic to LayoutMath::grid. Both
 * the minimum size and the layout go through compute, so they work from the same sizes and flags.
 * A change of columns or separations asks for a new minimum size and a new sort.
 */
#include "platform/scene/controls/grid_container.h"

#include <algorithm>

GridContainer::GridContainer(int columns, Element* parent)
    : Container(parent), _columns(std::max(1, columns)) {}

void GridContainer::set_columns(int columns) {
    columns = std::max(1, columns);
    if (columns != _columns) {
        _columns = columns;
        update_minimum_size();
        queue_sort();
    }
}

void GridContainer::set_separation(qreal horizontal, qreal vertical) {
    _h_separation = horizontal;
    _v_separation = vertical;
    update_minimum_size();
    queue_sort();
}

LayoutMath::Grid GridContainer::compute(const std::vector<Control*>& controls) const {
    std::vector<QSizeF> minimums;
    std::vector<int> h_flags, v_flags;
    for (Control* child : controls) {
        minimums.push_back(child->minimum_size());
        h_flags.push_back(child->h_size_flags());
        v_flags.push_back(child->v_size_flags());
    }
    return LayoutMath::grid(minimums, h_flags, v_flags, _columns, size(), _h_separation, _v_separation);
}

QSizeF GridContainer::own_minimum_size() const {
    return compute(laid_out_children()).minimum;
}

void GridContainer::layout_children() {
    const auto controls = laid_out_children();
    const auto grid = compute(controls);
    for (size_t i = 0; i < controls.size(); ++i) {
        // With three columns, child 4 lands in column 1 of row 1. grid.columns may be shorter than
        // _columns when there are few children, but then i stays below its length too.
        const auto& column = grid.columns[i % size_t(_columns)];
        const auto& row = grid.rows[i / size_t(_columns)];
        fit_child_in_rect(controls[i], QRectF(column.position, row.position, column.length, row.length));
    }
}
