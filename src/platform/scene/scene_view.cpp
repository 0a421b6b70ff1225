/*
 * Joins a widget to a SceneTree in both directions. Events come in through handle_event, which
 * converts positions to tree units and hands them to the tree's InputRouter, with each finger
 * sorted by _touch_point. Pictures go out in two steps: frame turns a dirty tree into a widget
 * update, and a paint overload later draws it. The tree is held weakly, so the public methods that
 * use it check for null first, while _touch_point relies on the check in handle_event.
 */
#include "platform/scene/scene_view.h"

#include "platform/scene/element.h"
#include "platform/scene/input_router.h"
#include "platform/scene/raster_paint_thread.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {

Qt::CursorShape qt_cursor(CursorShape shape) {
    switch (shape) {
    case CursorShape::PointingHand:
        return Qt::PointingHandCursor;
    case CursorShape::Help:
        return Qt::WhatsThisCursor;
    case CursorShape::Forbidden:
        return Qt::ForbiddenCursor;
    case CursorShape::Drag:
        return Qt::ClosedHandCursor;
    // Unset has no cursor of its own and shares the plain arrow.
    case CursorShape::Unset:
    case CursorShape::Arrow:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

SceneView::SceneView(QWidget* surface, SceneTree* tree, bool repaints_in_part)
    : _surface(surface), _tree(tree), _renderer(new SceneRenderer()), _repaints_in_part(repaints_in_part) {
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // reach the tree.
    surface->setMouseTracking(true);
    // Without this attribute Qt sends the widget no touch events, only mouse events made from
    // them, which handle_event drops.
    surface->setAttribute(Qt::WA_AcceptTouchEvents, true);
    surface->setFocusPolicy(Qt::StrongFocus);
    tree->set_overlay_parent(surface);
    // The surface is also the connection's context object, so the connection ends together with
    // the widget that the lambda captures.
    QObject::connect(&tree->input(), &InputRouter::cursor_changed, surface,
                     [surface](CursorShape shape) { surface->setCursor(qt_cursor(shape)); });
}

SceneView::~SceneView() {
    delete _renderer;
}

void SceneView::paint(QPainter& painter) {
    // Done even when the tree is gone, so that the surface is still covered.
    painter.fillRect(QRect(QPoint(0, 0), _surface->size()), Qt::black);
    if (_tree) {
        // The painter maps to device pixels itself; the ratio keeps cached pictures sharp.
        _renderer->paint(*_tree, painter, 1.0, _surface->devicePixelRatioF());
        _count_paint();
    }
}

void SceneView::paint(QPainter& painter, const QRegion& area) {
    if (!_tree || area.isEmpty()) {
        return;
    }
    // Whatever the repaint tells or makes is done here first, on this thread.
    Element::_deliver_entering();
    // Read outside the lambda, so that the drawing code itself asks nothing of the widget.
    const qreal ratio = _surface->devicePixelRatioF();
    RasterPaintThread::paint(painter, area, _surface->size(), [&] {
        // Black goes under the rectangles of the area only; what lies outside it is not cleared.
        for (const QRect& r : area) {
            painter.fillRect(r, Qt::black);
        }
        _renderer->paint_area(*_tree, painter, area, ratio);
    });
    _count_paint();
}

void SceneView::_count_paint() {
    ++_paints;
    if (_painted) {
        _painted();
    }
}

void SceneView::resized(const QSize& size) {
    if (_tree) {
        // The ratio goes first, because set_size may emit size_changed and its handlers should
        // already find the new ratio.
        _tree->set_device_pixel_ratio(_surface->devicePixelRatioF());
        _tree->set_size(QSizeF(size));
    }
}

void SceneView::frame() {
    if (!_tree || !_tree->is_dirty()) {
        return;
    }
    if (!_repaints_in_part) {
        // update only schedules a paint, so the dirty flag stays set here. The flag is cleared in
        // this method only when the damage is empty, since no paint is scheduled then.
        _surface->update();
        return;
    }
    const QRegion changed = _renderer->damage(*_tree, _surface->size());
    if (changed.isEmpty()) {
        _tree->clear_dirty(); // nothing that shows
    } else {
        _surface->update(changed);
    }
}

// Sorts one finger by its id. The finger in _touch_id acts as the left button, those in
// _other_touches are passed on as touch points, and an unknown id counts only when it is pressed.
// If finger 3 is the pointer and lifts while finger 5 stays down, 5 remains an other touch, and
// the next new finger becomes the pointer.
void SceneView::_touch_point(const QEventPoint& point, bool cancelled) {
    InputRouter& input = _tree->input();
    const QPointF position = point.position() / _tree->content_scale(); // window to tree units
    const int id = point.id();
    const bool lifted = point.state() == QEventPoint::Released || cancelled;
    if (id == _touch_id) {
        if (lifted) {
            _touch_id = -1;
            input.pointer_release(position, Qt::LeftButton, true, id);
        } else if (point.state() == QEventPoint::Updated) {
            input.pointer_move(position, Qt::LeftButton, true, id);
        }
        return;
    }
    if (point.state() == QEventPoint::Pressed) {
        if (_touch_id < 0) {
            _touch_id = id; // the first finger down is the pointer
            input.pointer_press(position, Qt::LeftButton, true, id);
        } else {
            _other_touches.insert(id, position);
            input.touch_point(PointerEvent::Type::Press, position, id);
        }
        return;
    }
    if (!_other_touches.contains(id)) {
        return;
    }
    if (lifted) {
        _other_touches.remove(id);
        input.touch_point(PointerEvent::Type::Release, position, id);
    } else if (point.state() == QEventPoint::Updated) {
        // Replaces the position stored under this id; the clean-up at the end of a touch releases
        // the finger there.
        _other_touches.insert(id, position);
        input.touch_point(PointerEvent::Type::Move, position, id);
    }
}

bool SceneView::handle_event(QEvent* event) {
    if (!_tree) {
        return false;
    }
    InputRouter& input = _tree->input();
    // Window positions to the tree's units (a screen shown scaled down in a small window).
    const qreal scale = _tree->content_scale();
    // At a content scale of 0.5, a click at window position (100, 50) lands at (200, 100) in the
    // tree.
    const auto at = [scale](const QPointF& window) { return window / scale; };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a double click as this type instead of a press. It is delivered
    // as an ordinary press below, so that the release after it has a press to match.
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->source() == Qt::MouseEventSynthesizedBySystem ||
            e->source() == Qt::MouseEventSynthesizedByQt) {
            return true; // made from a touch, which arrives as a touch itself
        }
        if (event->type() == QEvent::MouseMove) {
            input.pointer_move(at(e->position()), e->buttons());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            input.pointer_release(at(e->position()), e->button());
        } else {
            input.pointer_press(at(e->position()), e->button());
        }
        return true;
    }
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(event);
        // Qt counts eighths of a degree and a usual wheel notch is 15 degrees, or 120, so one
        // notch arrives as 1.0 and a finer step of 30 as 0.25.
        input.wheel(at(e->position()), QPointF(e->angleDelta()) / 120.0);
        return true;
    }
    case QEvent::Leave:
        // The router is told, yet the event is reported as not consumed, which leaves the caller
        // free to go on with it.
        input.pointer_left_window();
        return false;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* e = static_cast<QTouchEvent*>(event);
        const bool cancelled = event->type() == QEvent::TouchCancel;
        for (const QEventPoint& point : e->points()) {
            _touch_point(point, cancelled);
        }
        if (event->type() == QEvent::TouchEnd || cancelled) {
            // Fingers the system forgot to report as lifted are lifted now.
            if (_touch_id >= 0) {
                // There is no fresh point for this finger, so the release goes where the router
                // has the pointer, passed on without scaling.
                input.pointer_release(input.pointer_position(), Qt::LeftButton, true, _touch_id);
            }
            for (auto it = _other_touches.cbegin(); it != _other_touches.cend(); ++it) {
                input.touch_point(PointerEvent::Type::Release, it.value(), it.key());
            }
            _touch_id = -1;
            _other_touches.clear();
        }
        // Qt sends the later updates and the end of a touch only to a widget that accepted its
        // beginning.
        event->accept();
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        KeyEvent key;
        key.key = e->key();
        key.modifiers = e->modifiers();
        key.text = e->text();
        key.pressed = event->type() == QEvent::KeyPress;
        input.key(key);
        // A back key counts as consumed even when nothing accepted it; any other key that was not
        // accepted is left to the caller.
        return key.accepted || key.is_back();
    }
    default:
        return false;
    }
}
