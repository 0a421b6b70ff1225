#include "platform/scene/raster_scene_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

// A change repaints the whole window: repainting only the changed area left moved elements' old
// pixels on screen after a relayout (the sign-in form switched to registration and back).
RasterSceneWidget::RasterSceneWidget(SceneTree* tree, QWidget* parent) : QWidget(parent), _view(this, tree) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void RasterSceneWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    _view.paint(painter, event->region()); // the whole window, or what the window system lost
}

void RasterSceneWidget::resizeEvent(QResizeEvent* event) {
    _view.resized(event->size());
    QWidget::resizeEvent(event);
}

bool RasterSceneWidget::event(QEvent* event) {
    return _view.handle_event(event) || QWidget::event(event);
}
