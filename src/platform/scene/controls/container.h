#pragma once
// A control that lays out its child controls. The layout runs at the end of the frame in which
// something changed (its size, its children, their minimum sizes or flags), once however many
// changes there were; fit_children() runs it at once.
#include "platform/scene/controls/control.h"

class Container : public Control {
    Q_OBJECT
public:
    explicit Container(Element* parent = nullptr);

    void queue_sort();
    void fit_children();
    // Places a child in a rectangle as its size flags say (filling it, or at its minimum size at
    // the start, centre or end of each axis).
    static void fit_child_in_rect(Control* child, const QRectF& rect);
    // The child controls that take part in the layout: visible ones.
    std::vector<Control*> laid_out_children() const;

    void _child_destroyed();

signals:
    void sort_children();

protected:
    virtual void layout_children() = 0;

private:
    bool _sort_queued = false;
    bool _minimum_queued = false;
};
