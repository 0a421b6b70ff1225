/*
 * Measures a cached group by walking its visible descendants and uniting their rectangles in the
 * group's coordinates.
 */
#include "platform/scene/controls/compositing_group.h"

namespace {

void add_bounds(const Element* e, const QTransform& to_group, QRectF& bounds) {
    for (const Element* child : e->children()) {
        if (!child->is_visible() || child->is_top_level()) {
            continue;
        }
        const QTransform t = child->local_transform() * to_group;
        // An empty rectangle adds nothing, but its children are still walked.
        if (!child->rect().isEmpty()) {
            bounds = bounds.united(t.mapRect(child->rect()));
        }
        add_bounds(child, t, bounds);
    }
}

} // namespace

CompositingGroup::CompositingGroup(Element* parent, qreal margin) : Element(parent) {
    set_cached(true, margin);
}

void CompositingGroup::fit_to_children(qreal margin) {
    QRectF bounds;
    add_bounds(this, QTransform(), bounds);
    // With nothing to cover, only the margin remains: 4 gives an 8x8 rectangle at (-4, -4).
    bounds = bounds.marginsAdded(QMarginsF(margin, margin, margin, margin));
    set_offset(bounds.topLeft());
    set_size(bounds.size());
}
