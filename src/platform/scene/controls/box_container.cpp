/*
 * Measures and places children in a line, with one code path for both directions. Sizes are turned
 * into a length along the axis and one across it, LayoutMath works on those, and the result is
 * turned back into x and y at the end. Both passes use the list from laid_out_children, so the
 * children that count towards the minimum are also the ones that get a place.
 */
#include "platform/scene/controls/box_container.h"

#include <algorithm>

BoxContainer::BoxContainer(Orientation orientation, Element* parent)
    : Container(parent), _orientation(orientation) {}

BoxContainer* BoxContainer::column(Element* parent, qreal separation) {
    auto* box = new BoxContainer(Orientation::Vertical, parent);
    box->set_separation(separation);
    return box;
}

BoxContainer* BoxContainer::row(Element* parent, qreal separation) {
    auto* box = new BoxContainer(Orientation::Horizontal, parent);
    box->set_separation(separation);
    return box;
}

// The gaps are part of the container's own minimum, so that is renewed as well as the layout.
void BoxContainer::set_separation(qreal separation) {
    if (separation != _separation) {
        _separation = separation;
        update_minimum_size();
        queue_sort();
    }
}

// Alignment only moves children within the given length, so the minimum stays valid and a new sort
// is enough.
void BoxContainer::set_alignment(BoxAlignment alignment) {
    if (alignment != _alignment) {
        _alignment = alignment;
        queue_sort();
    }
}

// Every item gets the same flags and ratio, so how a child wants to stretch has no influence on
// the minimum. Across the axis the largest child decides: a row with children 10 and 20 high needs
// 20.
QSizeF BoxContainer::own_minimum_size() const {
    std::vector<LayoutMath::Item> items;
    qreal across = 0.0;
    for (Control* child : laid_out_children()) {
        const QSizeF m = child->minimum_size();
        items.push_back({is_vertical() ? m.height() : m.width(), SIZE_FILL, 1.0});
        across = std::max(across, is_vertical() ? m.width() : m.height());
    }
    const qreal along = LayoutMath::minimum_length(items, _separation);
    return is_vertical() ? QSizeF(across, along) : QSizeF(along, across);
}

void BoxContainer::layout_children() {
    const auto controls = laid_out_children();
    std::vector<LayoutMath::Item> items;
    items.reserve(controls.size());
    for (Control* child : controls) {
        const QSizeF m = child->minimum_size();
        items.push_back({is_vertical() ? m.height() : m.width(),
                         is_vertical() ? child->v_size_flags() : child->h_size_flags(),
                         child->stretch_ratio()});
    }
    const QSizeF own = size();
    const auto spans =
        LayoutMath::distribute(items, is_vertical() ? own.height() : own.width(), _separation, _alignment);
    // Relies on distribute giving one span per item in the order of the items, so that spans[i]
    // belongs to controls[i].
    for (size_t i = 0; i < controls.size(); ++i) {
        Control* child = controls[i];
        const QSizeF m = child->minimum_size();
        // Along the axis the slot is the child's; a child that does not fill it keeps its minimum.
        const int along_flags = is_vertical() ? child->v_size_flags() : child->h_size_flags();
        const auto along = LayoutMath::place(spans[i], is_vertical() ? m.height() : m.width(), along_flags);
        const qreal across_length = is_vertical() ? own.width() : own.height();
        // Across the axis each child has the whole breadth as its slot, starting at 0: in a column
        // 200 wide every child is placed within {0, 200} by its horizontal flags.
        const auto across = LayoutMath::place({0.0, across_length}, is_vertical() ? m.width() : m.height(),
                                              is_vertical() ? child->h_size_flags() : child->v_size_flags());
        child->set_rect(is_vertical() ? QRectF(across.position, along.position, across.length, along.length)
                                      : QRectF(along.position, across.position, along.length, across.length));
    }
}
