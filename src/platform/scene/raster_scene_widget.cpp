/*
 * Passes the widget's paints, resizes and events on to the scene view it holds.
 */
#include "platform/scene/raster_scene_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

RasterSceneWidget::RasterSceneWidget(SceneTree* tree, QWidget* parent)
    : QWidget(parent), _view(this, tree, true) {
    // Qt no longer clears the background before a paint, so the view has to cover the whole region
    // it is given.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void RasterSceneWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    _view.paint(painter, event->region()); // only what changed, or what the window system lost
}

void RasterSceneWidget::resizeEvent(QResizeEvent* event) {
    _view.resized(event->size());
    QWidget::resizeEvent(event);
}

bool RasterSceneWidget::event(QEvent* event) {
    // The view sees each event first; one it reports as handled never reaches QWidget.
    return _view.handle_event(event) || QWidget::event(event);
}
