// The class figures' cost. Posing: every figure built so far idle on the buttons of both sides,
// plus one of them acting, advanced one 60 Hz frame (posing, tweens, timers, waits); target at most
// 0.3 ms a frame. Raster: a 1920 × 1080 frame painted with and without two figures, one idle and
// one at its busiest (throwing, lighting gems, changing level); the figures should add at most 2 ms.
#include "platform/scene/picture_drawing.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/frame_clock.h"
#include "support/benchmark_goal.h"
#include "support/busy_figure.h"
#include "support/figure_records.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/rigs/hero_power_figures.h"

#include <QJsonObject>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr double FRAME = 1.0 / 60.0;

HeroPowerRig* host(SceneTree& tree, const QJsonObject& player, const QPointF& at, bool bottom) {
    HeroPowerButton* button = HeroPowerButton::instantiate();
    button->set_size(206, 200);
    button->set_position(at);
    tree.root()->add_child(button);
    button->update_from_player(player, bottom);
    return button->rig(button->shown_rig());
}

using BusyFigure::keep_busy;

struct Stage {
    SceneTree tree;
    std::vector<HeroPowerRig*> idle;
    HeroPowerRig* acting = nullptr;
    int frame = 0;

    Stage(bool with_figures, bool all_kinds) {
        static const bool registered = [] {
            HeroPowerFigures::register_all();
            return true;
        }();
        (void)registered;
        FrameClock::instance().reset();
        tree.set_size(QSizeF(1920, 1080));
        auto* background = new SpriteElement();
        QImage picture(1920, 1080, QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(30, 50, 40));
        background->set_picture(picture, true);
        tree.root()->add_child(background);
        if (!with_figures) {
            return;
        }
        if (all_kinds) {
            double x = 100;
            for (const QJsonObject& record : FigureRecords::all()) {
                idle.push_back(host(tree, record, QPointF(x, 820), true));
                idle.push_back(host(tree, record, QPointF(x, 60), false));
                x += 240;
            }
            acting = host(tree, FigureRecords::all().front(), QPointF(x, 820), true);
        } else {
            idle.push_back(host(tree, FigureRecords::alchemist(), QPointF(860, 60), false));
            acting = host(tree, FigureRecords::alchemist(), QPointF(860, 820), true);
        }
    }

    void advance() {
        if (acting) {
            keep_busy(acting, frame);
        }
        ++frame;
        FrameClock::instance().step(FRAME);
    }
};

void BM_PoseFigures(benchmark::State& state) {
    Stage stage(true, true);
    for (int i = 0; i < 30; ++i) {
        stage.advance();
    }
    for (auto _ : state) {
        stage.advance();
    }
    state.counters["figures"] = double(stage.idle.size() + 1);
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(0.3, benchmark::kMillisecond)});
}
BENCHMARK(BM_PoseFigures)->Unit(benchmark::kMicrosecond);

void raster(benchmark::State& state, bool with_figures) {
    Stage stage(with_figures, false);
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    for (auto _ : state) {
        stage.advance();
        QPainter painter(&target);
        renderer.paint(stage.tree, painter);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["items"] = renderer.last_item_count();
}

void BM_RasterFrameWithoutFigures(benchmark::State& state) {
    raster(state, false);
}
BENCHMARK(BM_RasterFrameWithoutFigures)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RasterFrameWithTwoFigures(benchmark::State& state) {
    raster(state, true);
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most_more_than("BM_RasterFrameWithoutFigures", 2,
                                                                         benchmark::kMillisecond)});
}
BENCHMARK(BM_RasterFrameWithTwoFigures)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
