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
    // Whether an OpenGL context can be made here on a graphics card: a software renderer (Mesa's
    // llvmpipe and the like) paints slower than the raster engine and costs a thread per core, so
    // it counts as none. VARANDEL_RENDERER=raster turns OpenGL off, =opengl keeps any renderer.
    static bool opengl_available();
    static bool is_software_renderer(const QString& renderer);
    // Whether the system has a graphics device at all (on desktop Linux, a device node of one).
    static bool has_graphics_device();
    // The size the window opens at on a screen with this available area: the largest 16:9 size
    // within 90 % of it, and never below 1280 × 720.
    static QSize opening_size(const QSize& available);
    // The screen's refresh rate in frames a second (60 where it tells none).
    int display_rate() const;
    // How many times the window has painted the screen.
    int paints() const;

signals:
    // Once, when the window has painted for the first time while its host shows a screen.
    void first_painted();

private:
    QWidget* _surface = nullptr;
    SceneView* _view = nullptr;
    bool _opengl = false;
    bool _painted_a_screen = false;
};
