#pragma once
// The hover tips of one screen: after the pointer has rested for Tooltip::HOVER_DELAY on an element
// that gives a tip (a text or a builder), the tip shows near the pointer above everything on the
// screen, until the pointer leaves the element, presses or turns the wheel, the element leaves the
// screen or takes its tip back. One tip shows at a time, whichever screen it belongs to.
#include "platform/time/frame_clock.h"

#include <QObject>
#include <QPointer>

class Element;
class SceneTree;

class TooltipLayer : public QObject {
    Q_OBJECT
public:
    // The overlay layer tips are drawn in, above every other.
    static constexpr int LAYER = 1000;

    explicit TooltipLayer(SceneTree* tree);
    ~TooltipLayer() override;

    // The tip shown now, or null; taking it away.
    static Element* shown();
    static void hide_shown();

    // From the tree's input.
    void hover_changed(Element* hovered);
    void pointer_pressed();

private:
    void owner_tip_changed();
    void start_waiting();
    void stop_waiting();
    void show_tip();
    void hide_own();

    SceneTree* _tree;
    QPointer<Element> _hovered;
    QMetaObject::Connection _tip_connection;
    FrameClock::TimerId _timer = 0;
};
