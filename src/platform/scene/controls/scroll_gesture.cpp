/*
 * Turns the positions of one pointer press into scroll positions: a press leaves Idle for Pending,
 * a long enough drag makes it Scrolling, and the end of the press returns it to Idle.
 */
#include "platform/scene/controls/scroll_gesture.h"

#include <QLineF>

void ScrollGesture::set_axes(bool horizontal, bool vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
}

void ScrollGesture::press(const QPointF& position, const QPointF& scroll_at_press) {
    _state = (_horizontal || _vertical) ? State::Pending : State::Idle;
    _press_position = position;
    _scroll_at_press = scroll_at_press;
}

QPointF ScrollGesture::drag(const QPointF& position) const {
    const QPointF delta = position - _press_position;
    return QPointF(_horizontal ? delta.x() : 0.0, _vertical ? delta.y() : 0.0);
}

ScrollGesture::Step ScrollGesture::move(const QPointF& position) {
    Step step;
    if (_state == State::Idle) {
        return step;
    }
    const QPointF delta = drag(position);
    if (_state == State::Pending) {
        // The distance is measured in a straight line: with a dead zone of 18, a drag of (12, 12)
        // is about 17 long and still waits.
        if (QLineF(QPointF(0, 0), delta).length() <= _dead_zone) {
            return step;
        }
        _state = State::Scrolling;
        step.started = true;
    }
    step.scrolled = true;
    // Counted from the press, not the previous move, and not clamped here.
    step.scroll = _scroll_at_press - delta;
    return step;
}

bool ScrollGesture::release() {
    const bool was_scrolling = _state == State::Scrolling;
    _state = State::Idle;
    return was_scrolling;
}
