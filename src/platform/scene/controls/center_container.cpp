/*
 * Centres children over each other, each at its own minimum size.
 */
#include "platform/scene/controls/center_container.h"

#include <cmath>

CenterContainer::CenterContainer(Element* parent) : Container(parent) {}

QSizeF CenterContainer::own_minimum_size() const {
    QSizeF result(0, 0);
    // Children overlap, so each axis takes its largest: 100x20 and 40x60 give 100x60.
    for (Control* child : laid_out_children()) {
        result = result.expandedTo(child->minimum_size());
    }
    return result;
}

void CenterContainer::layout_children() {
    for (Control* child : laid_out_children()) {
        // A child larger than the container gets a negative offset and sticks out on both sides.
        const QSizeF m = child->minimum_size();
        // Whole pixels, so that centred text and borders stay sharp.
        const QPointF at(std::floor((size().width() - m.width()) / 2.0),
                         std::floor((size().height() - m.height()) / 2.0));
        child->set_rect(QRectF(at, m));
    }
}
