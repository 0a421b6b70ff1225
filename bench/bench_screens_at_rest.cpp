// The real screens at rest at 1920 × 1080 on the raster engine, painted as the window paints them
// (only what changed, at the end of every frame): the share of one core that a second of frames
// costs the process, beside the same screen with its animations stopped (its tree paused). The
// lobby, and the match screen with each class figure on the opponent's button and with none.
// Goal: at most 10 % of one core (`core_%`); `paints_per_s` and `painted_%` say how much of the
// window each second repaints.
#include "fakeserver/figure_records.h"
#include "support/benchmark_goal.h"
#include "support/lobby_stage.h"
#include "support/match_screen_stage.h"
#include "support/window_frames.h"

#include <benchmark/benchmark.h>

namespace {

// Seconds of the settled screen, then a few with its animations stopped.
void at_rest(benchmark::State& state, SceneTree& tree) {
    WindowFrames window(tree);
    for (int i = 0; i < 3; ++i) {
        window.second(); // settled: entering work, layouts and the first whole paint are done
    }
    window.reset_counts();
    double cpu = 0.0;
    int seconds = 0;
    for (auto _ : state) {
        cpu += window.second();
        ++seconds;
    }
    const double paints = double(window.paints()) / seconds;
    const double share = window.painted_share();
    tree.set_paused(true);
    window.second(); // what stopping them changes is painted
    double stopped = 0.0;
    for (int i = 0; i < 3; ++i) {
        stopped += window.second();
    }
    tree.set_paused(false);
    state.counters["core_%"] = 100.0 * cpu / seconds;
    state.counters["stopped_core_%"] = 100.0 * stopped / 3;
    state.counters["paints_per_s"] = paints;
    state.counters["painted_%"] = 100.0 * share;
    BenchmarkGoal::declare(state, {BenchmarkGoal::at_most("core_%", 10)});
}

void BM_LobbyAtRest(benchmark::State& state) {
    LobbyStage stage;
    at_rest(state, stage.host.tree());
}
BENCHMARK(BM_LobbyAtRest)->Unit(benchmark::kMillisecond)->Iterations(5);

void match_at_rest(benchmark::State& state, const QJsonObject& opponent) {
    MatchScreenStage stage(FigureRecords::none(), opponent);
    at_rest(state, stage.host.tree());
}

const bool registered = [] {
    benchmark::RegisterBenchmark("BM_MatchAtRest/none",
                                 [](benchmark::State& state) { match_at_rest(state, FigureRecords::none()); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    for (const QJsonObject& record : FigureRecords::all()) {
        const std::string name = "BM_MatchAtRest/" + record.value("hero_class").toString().toStdString();
        benchmark::RegisterBenchmark(name.c_str(),
                                     [record](benchmark::State& state) { match_at_rest(state, record); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    return true;
}();

} // namespace
