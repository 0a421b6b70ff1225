#pragma once
// The application's one window: shows the screen host's current screen at the window's size, on
// OpenGL where a context can be made and on the raster engine otherwise.
#include <QWidget>

class ScreenHost;
class SceneView;

class SceneWindow : public QWidget {
    Q_OBJECT
public:
    explicit SceneWindow(ScreenHost& host, QWidget* parent = nullptr);

    bool uses_opengl() const { return _opengl; }
    QWidget* surface() const { return _surface; }
    // Whether an OpenGL context can be made here (VARANDEL_RENDERER=raster turns it off).
    static bool opengl_available();

private:
    QWidget* _surface = nullptr;
    SceneView* _view = nullptr;
    bool _opengl = false;
};
