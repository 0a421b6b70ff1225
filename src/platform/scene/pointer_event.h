#pragma once
// One pointer or key input as the scene delivers it: mouse and the primary touch point look alike
// (a touch is the left button with is_touch set, and names its finger). Positions are in screen
// coordinates; `local` is filled in for the element receiving the event.
#include <QPointF>
#include <QString>
#include <Qt>

struct PointerEvent {
    enum class Type { Press, Release, Move, Wheel, Cancel };

    Type type = Type::Move;
    QPointF position; // screen coordinates
    QPointF local;    // the receiving element's own coordinates
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons = Qt::NoButton;
    QPointF wheel_steps; // wheel: notches (positive y away from the user)
    bool is_touch = false;
    int touch_id = -1;     // a touch's finger (its touch point id); -1 for the mouse
    bool accepted = false; // a receiver that sets it stops the passing on to containing elements

    bool is_primary_press() const { return type == Type::Press && button == Qt::LeftButton; }
    bool is_primary_release() const { return type == Type::Release && button == Qt::LeftButton; }
};

struct KeyEvent {
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;
    bool pressed = true;
    bool accepted = false;

    // Escape on a keyboard and the Android back request both mean "go back".
    bool is_back() const { return key == Qt::Key_Escape || key == Qt::Key_Back; }
};
