/*
 * Chooses between an OpenGL and a raster widget for the host's tree, once, at construction, and
 * has the chosen widget's view look for changes at the end of each frame. The choice goes from
 * cheap tests to dear ones: environment and platform name, then device nodes, then a real context
 * whose renderer name is read. Both widgets give a SceneView, so the frame callback and the paint
 * count work the same way for either.
 */
#include "platform/scene/scene_window.h"

#include "platform/scene/gl_scene_widget.h"
#include "platform/scene/raster_scene_widget.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_view.h"
#include "platform/scene/screen_host.h"
#include "platform/time/frame_clock.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

// The value "opengl" passes over the device test and the renderer name test, but the offscreen and
// minimal platforms still refuse, and a context must still be made.
bool SceneWindow::opengl_available() {
    if (qEnvironmentVariable("VARANDEL_RENDERER") == u"raster" ||
        QGuiApplication::platformName().contains(u"offscreen") ||
        QGuiApplication::platformName().contains(u"minimal")) {
        return false;
    }
    if (qEnvironmentVariable("VARANDEL_RENDERER") != u"opengl" && !has_graphics_device()) {
        return false; // only a software renderer could answer, and making its context costs dear
    }
    QOpenGLContext context;
    if (!context.create()) {
        return false;
    }
    // A context has to be current before glGetString can answer, and it needs a surface for that.
    // An offscreen one shows no window, and taking the context's own format keeps the two
    // compatible.
    QOffscreenSurface probe;
    probe.setFormat(context.format());
    probe.create();
    if (!probe.isValid() || !context.makeCurrent(&probe)) {
        return false;
    }
    const auto* name = context.functions()->glGetString(GL_RENDERER);
    // Copied while the context is still current, since the string belongs to the OpenGL
    // implementation.
    const QString renderer = name ? QString::fromLatin1(reinterpret_cast<const char*>(name)) : QString();
    context.doneCurrent();
    return qEnvironmentVariable("VARANDEL_RENDERER") == u"opengl" || !is_software_renderer(renderer);
}

bool SceneWindow::has_graphics_device() {
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    // A graphics card's driver works through a device node; without one Mesa renders in software.
    const QDir dri(QStringLiteral("/dev/dri"));
    // Device nodes are neither plain files nor directories, so the System filter is needed to list
    // them.
    return !dri.entryList({QStringLiteral("renderD*"), QStringLiteral("card*")}, QDir::System).isEmpty() ||
           QFileInfo::exists(QStringLiteral("/dev/nvidia0"));
#else
    return true;
#endif
}

bool SceneWindow::is_software_renderer(const QString& renderer) {
    static const char* const SOFTWARE[] = {"llvmpipe",
                                           "softpipe",
                                           "swrast",
                                           "software rasterizer",
                                           "lavapipe",
                                           "swiftshader",
                                           "microsoft basic render"};
    // The table is in lower case, and its names are looked for as parts, because drivers add
    // versions and other details to theirs.
    const QString lower = renderer.toLower();
    for (const char* name : SOFTWARE) {
        if (lower.contains(QLatin1String(name))) {
            return true;
        }
    }
    return false;
}

int SceneWindow::paints() const {
    return _view->paints();
}

int SceneWindow::display_rate() const {
    const QScreen* shown_on = screen();
    const qreal rate = shown_on ? shown_on->refreshRate() : 0.0;
    // 59.94 Hz becomes 60; a rate below 1, including the 0 used when there is no screen, falls
    // back to 60.
    return rate >= 1.0 ? int(std::lround(rate)) : 60;
}

SceneWindow::SceneWindow(ScreenHost& host, QWidget* parent) : QWidget(parent) {
    SceneRenderer::configure_raster_threads();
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
    // Key events go to the widget with the focus, and the surface is the one that feeds the scene.
    _surface->setFocus();
    // What to repaint is taken once the frame's tweens, timers and deferred work have run, so every
    // frame that changed something is painted in that frame.
    FrameClock::instance().add_frame_end_callback(this, [this] { _view->frame(); });
}
