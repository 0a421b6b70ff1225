#include "platform/scene/scene_window.h"

#include "platform/scene/gl_scene_widget.h"
#include "platform/scene/raster_scene_widget.h"
#include "platform/scene/screen_host.h"
#include "platform/time/frame_clock.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QVBoxLayout>

bool SceneWindow::opengl_available() {
    if (qEnvironmentVariable("VARANDEL_RENDERER") == u"raster" ||
        QGuiApplication::platformName().contains(u"offscreen") ||
        QGuiApplication::platformName().contains(u"minimal")) {
        return false;
    }
    QOpenGLContext context;
    if (!context.create()) {
        return false;
    }
    QOffscreenSurface probe;
    probe.setFormat(context.format());
    probe.create();
    return probe.isValid() && context.makeCurrent(&probe);
}

SceneWindow::SceneWindow(ScreenHost& host, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _opengl = opengl_available();
    if (_opengl) {
        auto* gl = new GlSceneWidget(&host.tree(), this);
        _surface = gl;
        _view = &gl->view();
    } else {
        auto* raster = new RasterSceneWidget(&host.tree(), this);
        _surface = raster;
        _view = &raster->view();
    }
    layout->addWidget(_surface);
    _surface->setFocus();
    FrameClock::instance().add_frame_callback(this, [this](double) { _view->frame(); });
}
