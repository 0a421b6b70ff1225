#pragma once
// What the window's drawing surface does, whichever kind it is (raster or OpenGL): paints the tree
// at the surface's size and pixel ratio, turns the surface's mouse, touch, wheel and key events into
// scene input (the primary touch point as the primary pointer), and asks for a repaint on a frame
// in which something changed.
#include <QColor>
#include <QPointer>
#include <QSize>

class QEvent;
class QRegion;
class QPainter;
class QWidget;
class SceneTree;
class SceneRenderer;

class SceneView {
public:
    // A surface that repaints in part (raster) is asked to repaint only what changed.
    SceneView(QWidget* surface, SceneTree* tree, bool repaints_in_part = false);
    ~SceneView();

    void paint(QPainter& painter);
    void paint(QPainter& painter, const QRegion& area);
    // Returns true when the event was scene input and has been delivered.
    bool handle_event(QEvent* event);
    void resized(const QSize& size);
    // Once per frame: schedules a repaint when the tree changed.
    void frame();
    int paints() const { return _paints; }

private:
    QWidget* _surface;
    QPointer<SceneTree> _tree;
    SceneRenderer* _renderer;
    int _touch_id = -1;
    int _paints = 0;
    bool _repaints_in_part = false;
};
