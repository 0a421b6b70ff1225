#pragma once
// The press, long press and drag of one element under the primary pointer: a press held for
// LONG_PRESS_DURATION without moving becomes a long press; a move beyond MOVE_TOLERANCE_PX
// abandons the press, starts a drag or changes nothing, as the element decides at each move; the
// release reports what the press became. The element feeds it pointer events and frame time and
// turns the answers into its own notifications.
#include <QPointF>

class PressGesture {
public:
    static constexpr double LONG_PRESS_DURATION = 0.28;
    static constexpr qreal MOVE_TOLERANCE_PX = 22.0;

    // What a step, a move or a release made of the gesture.
    enum class Outcome { None, LongPressStarted, LongPressEnded, Clicked, DragStarted, DragEnded };
    // What a move beyond the tolerance does to a press without a long press.
    enum class Beyond { Abandon, Drag, Stay };

    // A press at a screen point: pressed, no long press, time 0 (a drag under way stays).
    void press(QPointF screen_point);
    // Frame time while pressed, not dragging and without a long press; LongPressStarted once the
    // press has been held long enough.
    Outcome step(double dt);
    // Pointer motion; DragStarted when this move starts a drag, else None (also when it abandons).
    Outcome move(QPointF screen_point, Beyond beyond);
    // The release: DragEnded, LongPressEnded, Clicked or None (an abandoned press); the gesture is
    // idle afterwards.
    Outcome release();
    // Ends the press (pressed, time, long press) without touching a drag; true when a long press
    // was active, so the element can announce its end.
    bool end_press();
    // Ends a drag; true when one was under way.
    bool end_drag();

    bool is_pressed() const { return _pressed; }
    bool is_long_press_active() const { return _long_press; }
    bool is_dragging() const { return _dragging; }
    double press_time() const { return _time; }
    QPointF press_point() const { return _point; }

private:
    bool _pressed = false;
    bool _long_press = false;
    bool _dragging = false;
    double _time = 0.0;
    QPointF _point;
};
