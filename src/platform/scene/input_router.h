#pragma once
// Pointer and key input of one scene tree. Pointer positions are hit-tested through the elements'
// transforms in reverse drawing order; the element hit receives the event and, while its mode is
// "consume and pass", so do the elements that contain it. A press captures the pointer for the
// pressed element until release; hover enter and leave follow the pointer while nothing is captured.
// Screens may see raw input before any element through filters, which may take an event.
#include "platform/scene/element.h"
#include "platform/scene/pointer_event.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <vector>

class SceneTree;

class InputRouter : public QObject {
    Q_OBJECT
public:
    explicit InputRouter(SceneTree* tree);

    // From the window, in screen coordinates. A touch is the primary pointer (left button) and
    // names its finger.
    void pointer_press(const QPointF& position, Qt::MouseButton button, bool touch = false, int touch_id = 0);
    void pointer_move(const QPointF& position, Qt::MouseButtons buttons, bool touch = false,
                      int touch_id = 0);
    void pointer_release(const QPointF& position, Qt::MouseButton button, bool touch = false,
                         int touch_id = 0);
    // A finger other than the pointer's (press, move, release): only the filters see it.
    void touch_point(PointerEvent::Type type, const QPointF& position, int touch_id);
    void wheel(const QPointF& position, const QPointF& steps);
    void pointer_left_window();
    void key(KeyEvent& event);

    // The topmost element at a screen point that takes pointer input, or null.
    Element* element_at(const QPointF& position);
    Element* hovered() const { return _hovered; }
    Element* captured() const { return _captured; }
    QPointF pointer_position() const { return _pointer; }
    Qt::MouseButtons buttons() const { return _buttons; }

    // The pointer's shape now: that of the pointer's holder while a press lasts, else of the
    // topmost element under the pointer naming one (the element hit or one containing it); the
    // arrow where none does. refresh_cursor looks again (an element changed its shape).
    CursorShape cursor() const { return _cursor; }
    void refresh_cursor();

    // Hands the captured pointer to another element (a scroll box that starts scrolling): the
    // previous holder receives a Cancel event and no release.
    void take_capture(Element* element);
    void release_capture();

    // A filter sees every raw pointer and key event before hit-testing and delivery; returning true
    // takes the event, so that no element receives it. Filters run by ascending order, ties in the
    // order they were added, while their owner lives.
    struct Filter {
        std::function<bool(PointerEvent&)> pointer;
        std::function<bool(KeyEvent&)> key;
    };
    int add_filter(QObject* owner, int order, Filter filter);
    void remove_filter(int id);

    void _element_leaving(Element* element);

signals:
    // Escape or the Android back request that no element took.
    void back_requested();
    void cursor_changed(CursorShape shape);

private:
    void deliver(Element* target, PointerEvent& event);
    void update_hover(Element* element);
    bool filtered(PointerEvent& event);
    bool filtered(KeyEvent& event);

    struct FilterEntry {
        int id;
        int order;
        QPointer<QObject> owner;
        Filter filter;
    };
    std::vector<FilterEntry> _filters;
    int _next_filter = 1;

    SceneTree* _tree;
    QPointer<Element> _hovered;
    QPointer<Element> _captured;
    QPointF _pointer{-1e9, -1e9};
    Qt::MouseButtons _buttons = Qt::NoButton;
    CursorShape _cursor = CursorShape::Arrow;
};
