#pragma once
// The drag-to-scroll gesture of a scroll box, apart from any element: a press waits inside a dead
// zone (a tap on a child stays a tap), and once the drag has moved more than the dead zone along
// the axes that scroll, the content follows the pointer from where it was pressed.
#include <QPointF>

class ScrollGesture {
public:
    enum class State { Idle, Pending, Scrolling };
    struct Step {
        bool started = false;  // this move began the scrolling: the box takes the pointer
        bool scrolled = false; // the scroll position below is to be applied
        QPointF scroll;
    };

    void set_axes(bool horizontal, bool vertical);
    // Drags of at most this many pixels (along the scrolling axes) are not scrolls.
    void set_dead_zone(qreal pixels) { _dead_zone = pixels; }
    qreal dead_zone() const { return _dead_zone; }

    State state() const { return _state; }
    bool is_scrolling() const { return _state == State::Scrolling; }
    void press(const QPointF& position, const QPointF& scroll_at_press);
    Step move(const QPointF& position);
    // Ends the press; true when it had become a scroll (its release is then nobody's click).
    bool release();
    void cancel() { _state = State::Idle; }

    // The drag since the press along the scrolling axes only.
    QPointF drag(const QPointF& position) const;

private:
    State _state = State::Idle;
    bool _horizontal = false;
    bool _vertical = true;
    qreal _dead_zone = 0.0;
    QPointF _press_position;
    QPointF _scroll_at_press;
};
