#pragma once
// What the window's drawing surface does, whichever kind it is (raster or OpenGL): paints the tree
// at the surface's size and pixel ratio, turns the surface's mouse, touch, wheel and key events into
// scene input, and asks for a repaint on a frame in which something changed. The first finger down
// is the pointer; the other fingers reach the input filters only, each by its touch point id. A
// mouse event made from a touch is dropped, since the touch itself is delivered.
#include <QColor>
#include <QHash>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <functional>

class QEvent;
class QEventPoint;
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
    // Called after every paint of the tree.
    void set_painted_callback(std::function<void()> painted) { _painted = std::move(painted); }

private:
    void _count_paint();
    void _touch_point(const QEventPoint& point, bool cancelled);

    QWidget* _surface;
    QPointer<SceneTree> _tree;
    SceneRenderer* _renderer;
    int _touch_id = -1;
    // The other fingers down, by touch point id, where each last was.
    QHash<int, QPointF> _other_touches;
    int _paints = 0;
    std::function<void()> _painted;
    bool _repaints_in_part = false;
};
