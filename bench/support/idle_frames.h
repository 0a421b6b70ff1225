#pragma once
// Frames of a settled screen, each painted only when something changed, as the window paints
// them: a screen at rest paints none. The counter "painted" counts those that drew anything.
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "support/benchmark_goal.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace IdleFrames {

// Paints the screen once in full, then runs `next_frame` and a paint of what changed per iteration.
template <typename NextFrame>
void count_paints(benchmark::State& state, SceneTree& tree, const QSize& size, NextFrame&& next_frame) {
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    {
        QPainter painter(&target);
        renderer.paint(tree, painter);
    }
    int painted = 0;
    for (auto _ : state) {
        next_frame();
        QPainter painter(&target);
        painted += renderer.paint_if_changed(tree, painter) ? 1 : 0;
    }
    state.counters["painted"] = painted;
    BenchmarkGoal::declare(state, {BenchmarkGoal::at_most("painted", 0)});
}

} // namespace IdleFrames
