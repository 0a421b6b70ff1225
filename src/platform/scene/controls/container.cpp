/*
 * Turns many layout requests into one deferred pass: a flag marks the pass as pending, and
 * FrameClock runs it later. Subclasses do the placing in layout_children(), usually over
 * laid_out_children().
 */
#include "platform/scene/controls/container.h"

#include "platform/time/frame_clock.h"

Container::Container(Element* parent) : Control(parent) {
    connect(this, &Element::resized, this, &Container::queue_sort);
    connect(this, &Element::child_order_changed, this, [this] {
        queue_sort();
        update_minimum_size();
    });
}

void Container::queue_sort() {
    if (_sort_queued) {
        return;
    }
    _sort_queued = true;
    FrameClock::instance().defer(this, [this] {
        // A direct fit_children() call in the meantime clears the flag, and this deferred call
        // then has nothing to do.
        if (_sort_queued) {
            fit_children();
        }
    });
}

void Container::fit_children() {
    // Cleared before the layout, so that a change made while children are being placed can queue
    // another pass.
    _sort_queued = false;
    layout_children();
    emit sort_children();
}

void Container::_child_destroyed() {
    queue_sort();
    // The child is still listed while it goes: the minimum size is asked for at the end of the frame.
    if (!_minimum_queued) {
        // Several children destroyed before the deferred call share one minimum size update.
        _minimum_queued = true;
        FrameClock::instance().defer(this, [this] {
            _minimum_queued = false;
            update_minimum_size();
        });
    }
}

std::vector<Control*> Container::laid_out_children() const {
    std::vector<Control*> result;
    for (Element* child : children()) {
        auto* control = qobject_cast<Control*>(child);
        // Hidden and top-level controls take no space.
        if (control && control->is_visible() && !control->is_top_level()) {
            result.push_back(control);
        }
    }
    return result;
}

void Container::fit_child_in_rect(Control* child, const QRectF& rect) {
    const QSizeF minimum = child->minimum_size();
    const auto h = LayoutMath::place({rect.x(), rect.width()}, minimum.width(), child->h_size_flags());
    const auto v = LayoutMath::place({rect.y(), rect.height()}, minimum.height(), child->v_size_flags());
    child->set_rect(QRectF(h.position, v.position, h.length, v.length));
}
