/*
 * Shows content children through a clipped area by placing them at the negative scroll offset. The
 * wheel, the drag gesture and the bars all end in a clamped change of that offset, after which the
 * content is moved, the bars are updated and scrolled() is emitted. layout_children() sizes the
 * content first and then pulls the offset into the new range. The bars are children too, but are
 * kept out of measuring and placing; they receive the position from update_bars() and ask for
 * changes by signal.
 */
#include "platform/scene/controls/scroll_box.h"

#include "platform/scene/controls/scroll_bar.h"
#include "platform/scene/controls/scroll_range.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"

#include <algorithm>

ScrollBox::ScrollBox(Element* parent) : Container(parent) {
    set_clip(ClipShape::Rect);
    // Pointer events go on to containing scroll boxes until this one scrolls.
    set_pointer_mode(PointerMode::ConsumeAndPass);
    _gesture.set_axes(_horizontal, _vertical);
    _gesture.set_dead_zone(DEFAULT_DEAD_ZONE);
    _h_bar = new ScrollBar(Qt::Horizontal, this);
    _v_bar = new ScrollBar(Qt::Vertical, this);
    for (ScrollBar* bar : {_h_bar, _v_bar}) {
        bar->set_z_index(1); // above the content
        bar->hide();
        connect(bar, &ScrollBar::value_requested, this, [this, bar](qreal value) {
            if (bar->orientation() == Qt::Vertical) {
                set_scroll_y(value);
            } else {
                set_scroll_x(value);
            }
        });
    }
    _h_bar->set_name(QStringLiteral("HScrollBar"));
    _v_bar->set_name(QStringLiteral("VScrollBar"));
}

void ScrollBox::set_horizontal(bool enabled) {
    _horizontal = enabled;
    _gesture.set_axes(_horizontal, _vertical);
    update_minimum_size();
    queue_sort();
}

void ScrollBox::set_vertical(bool enabled) {
    _vertical = enabled;
    _gesture.set_axes(_horizontal, _vertical);
    update_minimum_size();
    queue_sort();
}

void ScrollBox::set_bar_mode(Qt::Orientation orientation, BarMode mode) {
    // Slot 0 is the horizontal axis and slot 1 the vertical; update_bars() reads them by the same
    // index.
    _bar_modes[orientation == Qt::Vertical ? 1 : 0] = mode;
    update_bars();
}

ScrollBar* ScrollBox::bar(Qt::Orientation orientation) const {
    return orientation == Qt::Vertical ? _v_bar : _h_bar;
}

std::vector<Control*> ScrollBox::content_children() const {
    std::vector<Control*> result;
    for (Control* c : laid_out_children()) {
        // Counted as content, the bars would move with the scroll offset and add to the size being
        // scrolled.
        if (c != _h_bar && c != _v_bar) {
            result.push_back(c);
        }
    }
    return result;
}

QSizeF ScrollBox::own_minimum_size() const {
    // Along a scrolling axis the content may be larger than the area; across, it must fit.
    QSizeF result(0, 0);
    for (Control* c : content_children()) {
        const QSizeF m = c->minimum_size();
        result = result.expandedTo(QSizeF(_horizontal ? 0.0 : m.width(), _vertical ? 0.0 : m.height()));
    }
    return result;
}

QSizeF ScrollBox::content_size() const {
    QSizeF result(0, 0);
    for (Control* c : content_children()) {
        // Content children share one position instead of being stacked, so the extent is the
        // largest width and the largest height: 300 x 100 and 200 x 400 give 300 x 400.
        result = result.expandedTo(c->size());
    }
    return result;
}

QPointF ScrollBox::max_scroll() const {
    // Uses the sizes the children have now, so after a change of their minimum sizes the limit is
    // current only once layout_children() has run.
    const QSizeF content = content_size();
    return QPointF(_horizontal ? ScrollRange::max_value(content.width(), size().width()) : 0.0,
                   _vertical ? ScrollRange::max_value(content.height(), size().height()) : 0.0);
}

void ScrollBox::set_scroll(const QPointF& scroll) {
    const QPointF top = max_scroll();
    const QPointF clamped(std::clamp(scroll.x(), 0.0, top.x()), std::clamp(scroll.y(), 0.0, top.y()));
    // A request that changes nothing after clamping is silent. The wheel code relies on this
    // offset staying put to tell that the box is at its end.
    if (clamped != _scroll) {
        _scroll = clamped;
        place_content();
        update_bars();
        emit scrolled();
    }
}

void ScrollBox::layout_children() {
    const QSizeF area = size();
    for (Control* c : content_children()) {
        const QSizeF m = c->minimum_size();
        // Across a fixed axis the child takes the area; along a scrolling one at least its minimum.
        const qreal w =
            _horizontal ? ((c->h_size_flags() & SIZE_FILL) ? std::max(m.width(), area.width()) : m.width())
                        : area.width();
        // In an area 300 high, a child with minimum height 500 gets 500 and can scroll; one with
        // minimum 200 gets 300 with SIZE_FILL and 200 without it.
        const qreal h =
            _vertical ? ((c->v_size_flags() & SIZE_FILL) ? std::max(m.height(), area.height()) : m.height())
                      : area.height();
        c->set_size(QSizeF(w, h));
    }
    // The content may have shrunk: keep the position in range.
    const QPointF top = max_scroll();
    const QPointF clamped(std::min(_scroll.x(), top.x()), std::min(_scroll.y(), top.y()));
    // Not done through set_scroll(), which returns early for an unchanged offset: after a layout
    // the content must be placed and the bars updated in either case.
    if (clamped != _scroll) {
        _scroll = clamped;
        emit scrolled();
    }
    place_content();
    update_bars();
    // Comes last, when content and bars already match the new range, so a listener can scroll to
    // the new end at once. The limit is stored before the signal, so a layout run from a listener
    // does not repeat it for the same limit.
    if (top != _last_max) {
        _last_max = top;
        emit range_changed();
    }
}

void ScrollBox::place_content() {
    for (Control* c : content_children()) {
        // A scroll of 120 down puts the content at y = -120; all content children get the same
        // offset.
        c->set_position(-_scroll);
    }
}

void ScrollBox::update_bars() {
    const QSizeF content = content_size();
    const QSizeF area = size();
    // Auto compares the content with the full area, not the area less the other bar. Bars lie over
    // the content and take no room from it, so showing one cannot make the other necessary.
    auto shown = [&](int axis, bool enabled, qreal content_length, qreal page) {
        switch (_bar_modes[axis]) {
        case BarMode::Never:
            return false;
        case BarMode::Always:
            return enabled;
        case BarMode::Auto:
            return enabled && content_length > page;
        }
        return false;
    };
    const bool h = shown(0, _horizontal, content.width(), area.width());
    const bool v = shown(1, _vertical, content.height(), area.height());
    const qreal t = ScrollBar::THICKNESS;
    _h_bar->set_visible(h);
    _v_bar->set_visible(v);
    // When both bars show, each stops one thickness short and leaves the corner free: in a box 200
    // wide the horizontal bar is 190 long.
    _h_bar->set_rect(QRectF(0, area.height() - t, area.width() - (v ? t : 0), t));
    _v_bar->set_rect(QRectF(area.width() - t, 0, t, area.height() - (h ? t : 0)));
    _h_bar->set_range(content.width(), area.width());
    _v_bar->set_range(content.height(), area.height());
    _h_bar->set_value(_scroll.x());
    _v_bar->set_value(_scroll.y());
}

void ScrollBox::pointer_event(PointerEvent& event) {
    Element::pointer_event(event);
    switch (event.type) {
    case PointerEvent::Type::Wheel: {
        // A box that scrolls only sideways takes the ordinary wheel sideways.
        QPointF steps = event.wheel_steps;
        if (!_vertical && _horizontal && steps.x() == 0.0) {
            steps = QPointF(steps.y(), 0.0);
        }
        const QPointF before = _scroll;
        // Steps are subtracted, so a positive step moves towards the start. set_scroll() clamps
        // the result, which makes the comparison below show whether the box moved.
        set_scroll(_scroll - QPointF(steps.x() * ScrollRange::wheel_step(size().width()),
                                     steps.y() * ScrollRange::wheel_step(size().height())));
        // A box at its end lets the wheel go on to a containing one.
        event.accepted = _scroll != before;
        break;
    }
    case PointerEvent::Type::Press:
        if (event.button == Qt::LeftButton && (event.is_touch || _drag_with_mouse)) {
            // Nothing scrolls yet: the gesture gets the press position and the offset at that
            // moment, and later moves report the offset to scroll to.
            _gesture.press(event.position, _scroll);
        }
        break;
    case PointerEvent::Type::Move: {
        const ScrollGesture::Step step = _gesture.move(event.position);
        if (step.started) {
            // A box outside a tree has no input router to take the capture from, but still scrolls
            // and signals.
            if (tree()) {
                tree()->input().take_capture(this); // the child under the pointer is no longer pressed
            }
            emit scroll_started();
        }
        if (step.scrolled) {
            set_scroll(step.scroll);
            event.accepted = true;
        }
        break;
    }
    case PointerEvent::Type::Release:
        // The button is tested first, so letting go of another button leaves the gesture running.
        // If release() returns false, the event is left as it was and no scroll_ended() follows.
        if (event.button == Qt::LeftButton && _gesture.release()) {
            event.accepted = true;
            emit scroll_ended();
        }
        break;
    case PointerEvent::Type::Cancel:
        // A cancelled pointer ends the gesture whatever the button, so listeners that saw
        // scroll_started() are not left waiting for the end.
        if (_gesture.release()) {
            emit scroll_ended();
        }
        break;
    }
}
