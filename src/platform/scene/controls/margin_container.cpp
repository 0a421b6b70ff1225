/*
 * Insets the children by inner_margins, which a subclass may override, both when measuring and
 * when placing; the children share one inner rectangle, so the largest of them sets the minimum,
 * not their sum.
 */
#include "platform/scene/controls/margin_container.h"

#include <algorithm>

MarginContainer::MarginContainer(const QMarginsF& margins, Element* parent)
    : Container(parent), _margins(margins) {}

void MarginContainer::set_margins(const QMarginsF& margins) {
    if (margins != _margins) {
        _margins = margins;
        update_minimum_size();
        queue_sort();
    }
}

QSizeF MarginContainer::own_minimum_size() const {
    QSizeF inner(0, 0);
    for (Control* child : laid_out_children()) {
        inner = inner.expandedTo(child->minimum_size());
    }
    const QMarginsF m = inner_margins();
    return inner + QSizeF(m.left() + m.right(), m.top() + m.bottom());
}

void MarginContainer::layout_children() {
    const QRectF inner = QRectF(QPointF(0, 0), size()).marginsRemoved(inner_margins());
    for (Control* child : laid_out_children()) {
        // Margins larger than the container leave a negative size, raised here to zero: a width of
        // 10 less 8 on each side is -6, then 0.
        fit_child_in_rect(child, QRectF(inner.topLeft(), inner.size().expandedTo(QSizeF(0, 0))));
    }
}
