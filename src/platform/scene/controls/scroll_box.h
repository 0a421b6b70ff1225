#pragma once
// A scrolling area: its child controls are laid out at least as large as the area and shown
// through it, clipped, moved by the scroll position. It scrolls with the wheel, with its scroll
// bars, and by dragging: a touch drag (and a mouse drag where enabled) becomes a scroll once it has
// moved more than the dead zone, which sends `scroll_started` and cancels the press of the child
// under the pointer. Children that pass pointer events on (buttons, cards) let the drag reach it.
#include "platform/scene/controls/container.h"
#include "platform/scene/controls/scroll_gesture.h"

#include <QPointF>

class ScrollBar;

class ScrollBox : public Container {
    Q_OBJECT
    Q_PROPERTY(QPointF scroll READ scroll WRITE set_scroll)

public:
    enum class BarMode { Auto, Never, Always };
    static constexpr qreal DEFAULT_DEAD_ZONE = 18.0;

    explicit ScrollBox(Element* parent = nullptr);

    void set_horizontal(bool enabled);
    void set_vertical(bool enabled);
    bool is_horizontal() const { return _horizontal; }
    bool is_vertical() const { return _vertical; }
    void set_bar_mode(Qt::Orientation orientation, BarMode mode);
    void set_dead_zone(qreal pixels) { _gesture.set_dead_zone(pixels); }
    qreal dead_zone() const { return _gesture.dead_zone(); }
    // Mouse drags scroll too (touch drags always do).
    void set_drag_with_mouse(bool enabled) { _drag_with_mouse = enabled; }

    QPointF scroll() const { return _scroll; }
    // Clamped to the range; sends `scrolled` when it moves.
    void set_scroll(const QPointF& scroll);
    void set_scroll_x(qreal x) { set_scroll(QPointF(x, _scroll.y())); }
    void set_scroll_y(qreal y) { set_scroll(QPointF(_scroll.x(), y)); }
    QPointF max_scroll() const;
    // The size of what is shown through the area (the largest child).
    QSizeF content_size() const;
    bool is_drag_scrolling() const { return _gesture.is_scrolling(); }
    ScrollBar* bar(Qt::Orientation orientation) const;

    void pointer_event(PointerEvent& event) override;

signals:
    void scroll_started();
    void scroll_ended();
    void scrolled();
    // The largest scroll position changed (content or area resized): arrows may enable or disable.
    void range_changed();

protected:
    QSizeF own_minimum_size() const override;
    void layout_children() override;

private:
    void place_content();
    void update_bars();
    std::vector<Control*> content_children() const;

    bool _horizontal = false;
    bool _vertical = true;
    BarMode _bar_modes[2] = {BarMode::Auto, BarMode::Auto}; // horizontal, vertical
    bool _drag_with_mouse = false;
    QPointF _scroll{0, 0};
    QPointF _last_max{0, 0};
    ScrollGesture _gesture;
    ScrollBar* _h_bar = nullptr;
    ScrollBar* _v_bar = nullptr;
};
