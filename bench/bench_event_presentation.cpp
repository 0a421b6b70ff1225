// The event presentation of one busy snapshot on the full board: two attacks with their damage,
// ten hits from one token, two heals, an opponent's spell glyph, two themed bursts and a condition
// halo (20 events). Targets: scheduling it all in at most 1 ms beside the same apply without events
// (BM_ApplyWithoutEvents, measured first), and a 1920 × 1080 raster frame with all of it in flight in at most
// 8 ms.
#include "platform/scene/scene_renderer.h"
#include "support/benchmark_goal.h"
#include "support/match_screen_stage.h"

#include <QJsonArray>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using Stage = MatchScreenStage;

QJsonObject ev(const char* type, const QString& source, const QString& target, int value = 0,
               const QString& message = {}) {
    return {{"type", type},
            {"source_uid", source},
            {"target_uid", target},
            {"value", value},
            {"message", message}};
}

QJsonArray busy_events() {
    QJsonArray events{ev("ATTACK", "m0_0", "m1_0", 2), ev("DAMAGE", "m0_0", "m1_0", 2),
                      ev("ATTACK", "m1_1", "HERO_0", 3), ev("DAMAGE", "m1_1", "HERO_0", 3)};
    for (int i = 0; i < 10; ++i) {
        events.append(ev("DAMAGE", "m0_2", QStringLiteral("m1_%1").arg(i % 7), 1 + i % 6));
    }
    events.append(ev("HEAL", "HERO_0", "HERO_0", 2));
    events.append(ev("HEAL", "m0_3", "m0_4", 3));
    events.append(ev("PLAY_CARD", "spell_1", "", 4, "Oponente jogou Chuva de Brasas"));
    events.append(ev("STONE_FORGED", "m0_5", "m0_5", 0, "Pedra forjada"));
    events.append(ev("RELIC_FOUND", "HERO_1", "m1_3", 0, "Relíquia"));
    events.append(ev("CONDITION_TRIGGERED", "m0_6", "", 0));
    return events;
}

QJsonObject busy_snapshot() {
    QJsonObject snapshot = Stage::full_board(0);
    snapshot.insert("recent_events", busy_events());
    return snapshot;
}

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
