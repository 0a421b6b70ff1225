// The real lobby (its showcase with the equipped deck's hero breathing, the saved decks, the menu
// column) on the raster engine at 1280 × 720 and 1920 × 1080: a full frame, the whole window
// repainted; a frame as the window paints it, only the part that changed (goal: at most 2 ms of CPU,
// the `cpu_ms` counter, every thread of the process); and a frame of the lobby with its animations
// stopped, which paints nothing.
#include "support/benchmark_goal.h"
#include "support/lobby_stage.h"
#include "support/window_frames.h"

#include <benchmark/benchmark.h>

namespace {

enum class Frame { Full, Changed, Stopped };

void run(benchmark::State& state, Frame kind) {
    LobbyStage stage(QSizeF(double(state.range(0)), double(state.range(1))));
    WindowFrames window(stage.host.tree());
    window.second(); // settled: entering work, layouts and the first whole paint are done
    stage.host.tree().set_paused(kind == Frame::Stopped);
    window.frame(); // what stopping changes is painted
    window.reset_counts();
    double cpu = 0.0;
    for (auto _ : state) {
        const double start = WindowFrames::process_cpu_seconds();
        window.frame(kind == Frame::Full);
        cpu += WindowFrames::process_cpu_seconds() - start;
    }
    state.counters["cpu_ms"] = 1000.0 * cpu / double(state.iterations());
    state.counters["painted"] = double(window.paints()) / double(state.iterations());
    state.counters["painted_%"] = 100.0 * window.painted_share();
    if (kind == Frame::Changed) {
        BenchmarkGoal::declare(state, {BenchmarkGoal::at_most("cpu_ms", 2)});
    } else if (kind == Frame::Stopped) {
        BenchmarkGoal::declare(state, {BenchmarkGoal::at_most("painted", 0)});
    }
    FrameClock::instance().reset();
}

void BM_LobbyFullFrame(benchmark::State& state) {
    run(state, Frame::Full);
}
void BM_LobbyChangedFrame(benchmark::State& state) {
    run(state, Frame::Changed);
}
void BM_LobbyStoppedFrame(benchmark::State& state) {
    run(state, Frame::Stopped);
}
BENCHMARK(BM_LobbyFullFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_LobbyChangedFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_LobbyStoppedFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

} // namespace
