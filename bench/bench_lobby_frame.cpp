// The lobby at rest at 1920 × 1080 on the raster engine, its hero breathing (a slow looping scale
// of a large picture), as the window repaints it: only the part that changed. Target on this
// machine: at most 2 ms of CPU per breathing frame (the `cpu_ms` counter, every thread of the
// process), against an idle frame
// that paints nothing. The whole-window repaint of every frame is measured beside it.
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/frame_clock.h"
#include "platform/time/tween.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

constexpr int W = 1920;
constexpr int H = 1080;

QImage gradient(int w, int h, const QColor& a, const QColor& b) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(image.rect(), g);
    QRadialGradient glow(w * 0.5, h * 0.4, w * 0.4);
    glow.setColorAt(0, QColor(255, 220, 160, 120));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(image.rect(), glow);
    return image;
}

double process_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Lobby {
    SceneTree tree;
    PictureRect* hero = nullptr;
    QImage target{W, H, QImage::Format_ARGB32_Premultiplied};
    SceneRenderer renderer;

    explicit Lobby(bool breathing) {
        tree.set_size(QSizeF(W, H));
        auto* background = new SpriteElement(tree.root());
        background->set_picture(gradient(W, H, QColor(20, 30, 40), QColor(5, 8, 12)));
        background->set_size(W, H);
        auto* stage = new Element(tree.root());
        stage->set_size(W * 0.64, H);
        stage->set_clip(ClipShape::Rect);
        hero = new PictureRect(stage);
        hero->set_picture(gradient(900, 1300, QColor(160, 90, 60), QColor(40, 20, 60)));
        hero->set_stretch(StretchMode::KeepAspectCovered);
        hero->set_size(stage->size());
        hero->set_pivot(QPointF(stage->size().width() / 2.0, H * 0.35));
        auto* side = new Panel(tree.root());
        side->set_rect(QRectF(W * 0.64, 0, W * 0.36, H));
        for (int i = 0; i < 16; ++i) {
            auto* label = new Label(QStringLiteral("Modo de jogo %1").arg(i), 22, side);
            label->set_rect(QRectF(40, 60 + i * 56, 560, 44));
        }
        if (breathing) {
            Tween::create(hero, "breath")
                ->set_loops()
                .property(hero, "scale", QPointF(1.045, 1.045), 7.0)
                .ease(Easing::SineInOut)
                .property(hero, "scale", QPointF(1.0, 1.0), 7.0)
                .ease(Easing::SineInOut);
        }
        frame(true);
    }

    // One frame as the window runs it; whole: the window repainted in full instead.
    bool frame(bool whole) {
        FrameClock::instance().step(1.0 / 60.0);
        if (!tree.is_dirty()) {
            return false;
        }
        const QRegion changed = whole ? QRegion(0, 0, W, H) : renderer.damage(tree, QSize(W, H));
        if (changed.isEmpty()) {
            tree.clear_dirty();
            return false;
        }
        QPainter p(&target);
        for (const QRect& r : changed) {
            p.fillRect(r, Qt::black);
        }
        renderer.paint_area(tree, p, changed);
        return true;
    }
};

void run(benchmark::State& state, bool breathing, bool whole) {
    FrameClock::instance().reset();
    Lobby lobby(breathing);
    double cpu = 0;
    int painted = 0;
    for (auto _ : state) {
        const double start = process_cpu_seconds();
        painted += lobby.frame(whole) ? 1 : 0;
        cpu += process_cpu_seconds() - start;
    }
    state.counters["cpu_ms"] = 1000.0 * cpu / double(state.iterations());
    state.counters["painted"] = double(painted) / double(state.iterations());
    FrameClock::instance().reset();
}

void BM_LobbyBreathing(benchmark::State& state) {
    run(state, true, false);
}
void BM_LobbyBreathingWholeWindow(benchmark::State& state) {
    run(state, true, true);
}
void BM_LobbyIdle(benchmark::State& state) {
    run(state, false, false);
}
BENCHMARK(BM_LobbyBreathing)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LobbyBreathingWholeWindow)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LobbyIdle)->Unit(benchmark::kMicrosecond);

} // namespace
