/*
 * Keeps a press as three flags and a held time: step() can turn it into a long press, move() into
 * a drag or nothing, and release() reads the flags to name the result before clearing them.
 */
#include "platform/scene/press_gesture.h"

#include <QLineF>

void PressGesture::press(QPointF screen_point) {
    _pressed = true;
    _long_press = false;
    _time = 0.0;
    _point = screen_point;
}

PressGesture::Outcome PressGesture::step(double dt) {
    if (!_pressed || _dragging || _long_press) {
        return Outcome::None;
    }
    _time += dt;
    // Frame times summed by hand fall a hair short of the duration.
    if (_time >= LONG_PRESS_DURATION - 1e-9) {
        _long_press = true;
        return Outcome::LongPressStarted;
    }
    return Outcome::None;
}

PressGesture::Outcome PressGesture::move(QPointF screen_point, Beyond beyond) {
    // The distance is taken from the press point, not the last move: (15, 15) away is about 21.2
    // and stays within 22. A long press ignores motion, so it never turns into a drag.
    if (!_pressed || _long_press || QLineF(_point, screen_point).length() <= MOVE_TOLERANCE_PX) {
        return Outcome::None;
    }
    switch (beyond) {
    case Beyond::Abandon:
        _pressed = false;
        _time = 0.0;
        return Outcome::None;
    case Beyond::Drag:
        if (_dragging) {
            return Outcome::None;
        }
        _dragging = true;
        _time = 0.0;
        return Outcome::DragStarted;
    case Beyond::Stay:
        break;
    }
    return Outcome::None;
}

PressGesture::Outcome PressGesture::release() {
    Outcome outcome = Outcome::None;
    // The order matters: the press flag stays set during a drag or long press, so testing it first
    // would report those as clicks.
    if (_dragging) {
        outcome = Outcome::DragEnded;
    } else if (_long_press) {
        outcome = Outcome::LongPressEnded;
    } else if (_pressed) {
        outcome = Outcome::Clicked;
    }
    _dragging = false;
    end_press();
    return outcome;
}

bool PressGesture::end_press() {
    const bool was_long = _long_press;
    _pressed = false;
    _long_press = false;
    _time = 0.0;
    return was_long;
}

bool PressGesture::end_drag() {
    const bool was = _dragging;
    _dragging = false;
    return was;
}
