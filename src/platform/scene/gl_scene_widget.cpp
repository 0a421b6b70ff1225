#include "platform/scene/gl_scene_widget.h"

#include <QPainter>

GlSceneWidget::GlSceneWidget(SceneTree* tree, QWidget* parent) : QOpenGLWidget(parent), _view(this, tree) {}

void GlSceneWidget::paintGL() {
    QPainter painter(this);
    _view.paint(painter);
}

void GlSceneWidget::resizeGL(int, int) {
    _view.resized(size()); // logical size: the painter maps to device pixels itself
}

bool GlSceneWidget::event(QEvent* event) {
    return _view.handle_event(event) || QOpenGLWidget::event(event);
}
