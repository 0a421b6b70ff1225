#pragma once
// A group whose children are drawn into one picture, which is then drawn with the group's own
// transform, tint and opacity: overlapping parts of a half-transparent silhouette do not darken
// where they overlap. The group's rectangle bounds the picture; fit_to_children() sets it from
// what the children cover.
#include "platform/scene/element.h"

class CompositingGroup : public Element {
    Q_OBJECT
public:
    explicit CompositingGroup(Element* parent = nullptr, qreal margin = 0.0);

    // Sets the rectangle to the bounds of the descendants' rectangles, plus a margin.
    void fit_to_children(qreal margin = 0.0);
};
