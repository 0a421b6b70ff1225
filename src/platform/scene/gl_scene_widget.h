#pragma once
// The window's drawing surface on OpenGL: QPainter's OpenGL engine sends transforms, blending and
// pictures to the graphics card.
#include "platform/scene/scene_view.h"

#include <QOpenGLWidget>

class GlSceneWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    GlSceneWidget(SceneTree* tree, QWidget* parent = nullptr);
    SceneView& view() { return _view; }

protected:
    void paintGL() override;
    void resizeGL(int w, int h) override;
    bool event(QEvent* event) override;

private:
    SceneView _view;
};
