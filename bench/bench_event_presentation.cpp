// The event presentation of one busy snapshot on the full board: two attacks with their damage,
// ten hits from one token, two heals, an opponent's spell glyph, two themed bursts and a condition
// halo (20 events). Targets: scheduling it all in at most 1 ms beside the same apply without events
// (BM_ApplyWithoutEvents, measured first), and a 1920 × 1080 raster frame with all of it in flight in at most
// 8 ms.
#include "platform/scene/scene_renderer.h"
#include "support/benchmark_goal.h"
#include "support/match_scenes.h"
#include "support/match_screen_stage.h"

#include <QJsonArray>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using Stage = MatchScreenStage;

using MatchScenes::busy_events;
using MatchScenes::busy_snapshot;

// Lets every effect of the last apply end and be freed.
void settle() {
    Stage::step(90);
}

void BM_ApplyWithoutEvents(benchmark::State& state) {
    Stage stage;
    const QJsonObject snapshot = Stage::full_board(0);
    for (auto _ : state) {
        stage.board->_apply_state(snapshot);
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ApplyWithoutEvents)->Unit(benchmark::kMicrosecond);

void BM_ApplyBusySnapshot(benchmark::State& state) {
    Stage stage;
    const QJsonObject snapshot = busy_snapshot();
    int spawned = 0;
    for (auto _ : state) {
        stage.board->_apply_state(snapshot);
        state.PauseTiming();
        spawned = int(stage.board->_vfx_layer->children().size());
        settle();
        state.ResumeTiming();
    }
    state.counters["events"] = double(busy_events().size());
    state.counters["effect_elements"] = spawned;
    BenchmarkGoal::declare(
        state, {BenchmarkGoal::time_at_most_more_than("BM_ApplyWithoutEvents", 1, benchmark::kMillisecond)});
}
BENCHMARK(BM_ApplyBusySnapshot)->Unit(benchmark::kMicrosecond);

void BM_RasterFrameWithEffectsInFlight(benchmark::State& state) {
    Stage stage;
    stage.board->_apply_state(busy_snapshot());
    Stage::step(9); // 0.15 s: copies dashing, shots and the glyph flying, bursts and halo spreading
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    for (auto _ : state) {
        stage.host.tree().mark_dirty();
        QPainter painter(&target);
        renderer.paint(stage.host.tree(), painter);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["items"] = renderer.last_item_count();
    state.counters["effect_elements"] = double(stage.board->_vfx_layer->children().size());
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(8, benchmark::kMillisecond)});
}
BENCHMARK(BM_RasterFrameWithEffectsInFlight)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
