#pragma once
// Raster frames of a benchmark's match screen: every frame drawn in full (after the frame's own
// work, untimed, when one is given), or the idle frames of a settled screen, which must paint
// nothing.
#include "platform/scene/scene_renderer.h"
#include "support/idle_frames.h"
#include "support/match_screen_stage.h"
#include "ui/match/chess_clock_satellite.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <functional>

namespace MatchScreenFrames {

// One 1920 × 1080 raster frame of the whole screen per iteration, after `warm_frames` untimed
// frames that run the frame's own work as well: the first frames make the pictures that later
// frames reuse, so a frame's work that cycles is warmed over its whole cycle.
inline void paint_every_frame(MatchScreenStage& stage, benchmark::State& state,
                              const std::function<void(int frame)>& each_frame = {}, int warm_frames = 3) {
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    int frame = 0;
    const auto paint = [&] {
        MatchScreenStage::step(1);
        stage.host.tree().mark_dirty();
        QPainter painter(&target);
        renderer.paint(stage.host.tree(), painter);
    };
    for (int i = 0; i < warm_frames; ++i) {
        if (each_frame) {
            each_frame(frame++);
        }
        paint();
    }
    for (auto _ : state) {
        if (each_frame) {
            state.PauseTiming();
            each_frame(frame++);
            state.ResumeTiming();
        }
        paint();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["items"] = renderer.last_item_count();
    state.counters["drawn"] = renderer.last_drawn_count();
}

// Frames of the settled screen with its turn clock stopped (a running clock repaints its seconds,
// which the screens at rest count): "painted" counts those that drew anything (0 expected).
inline void paint_idle_frames(MatchScreenStage& stage, benchmark::State& state) {
    if (stage.board->_chess_clock) {
        stage.board->_chess_clock->stop_clocks();
    }
    IdleFrames::count_paints(state, stage.host.tree(), QSize(1920, 1080), [] { MatchScreenStage::step(1); });
}

} // namespace MatchScreenFrames
