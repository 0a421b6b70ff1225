#pragma once
// The window's drawing surface on the raster engine (where OpenGL is not available).
#include "platform/scene/scene_view.h"

#include <QWidget>

class RasterSceneWidget : public QWidget {
    Q_OBJECT
public:
    RasterSceneWidget(SceneTree* tree, QWidget* parent = nullptr);
    SceneView& view() { return _view; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    SceneView _view;
};
