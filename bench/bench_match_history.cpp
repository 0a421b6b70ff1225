// The match history drawer: histories of 25 to 800 entries (grouped three to an action, with
// sources, targets and details) rendered into rows and laid out; an open drawer taking snapshots
// that add entries; and the snapshot a closed drawer takes, which only stores the history.
// Goals: at most 6 ms for 200 entries and linear in the entries, at most 1 ms a snapshot with the
// drawer open, at most 20 µs an update of a closed one.
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "support/benchmark_goal.h"
#include "ui/hud/match_history_panel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

const QStringList TYPES{"PLAY_CARD", "DAMAGE", "HEAL",       "BUFF",
                        "SUMMON",    "DEATH",  "SECRET_SET", "QUEST_PROGRESS"};

QJsonArray history(int entries, int first_sequence = 1) {
    QJsonArray out;
    for (int i = 0; i < entries; ++i) {
        out.append(QJsonObject{
            {"sequence", first_sequence + i},
            {"action", i / 3},
            {"turn", 1 + i / 12},
            {"player", i / 3 % 2},
            {"type", TYPES[i % TYPES.size()]},
            {"value", 3},
            {"source", QJsonObject{{"owner", i % 2}, {"name", "Saci Pererê"}, {"card_id", "neutro_saci"}}},
            {"target", QJsonObject{{"owner", 1 - i % 2}, {"name", "Boitatá"}, {"is_hero", true}}},
            {"detail", "Ganhou +2/+2 e Provocar até o fim do turno."}});
    }
    return out;
}

// A drawer opened on a history of `entries` (range 25 to 800): rendered and laid out.
void BM_HistoryRender(benchmark::State& state) {
    FrameClock::instance().reset();
    SceneTree tree;
    tree.set_size(QSizeF(1920, 1080));
    const QJsonObject snapshot{{"match_id", "m"}, {"match_history", history(int(state.range(0)))}};
    for (auto _ : state) {
        auto* panel = new MatchHistoryPanel(tree.root());
        panel->update_snapshot(snapshot);
        panel->toggle_history();
        FrameClock::instance().step(1.0 / 60.0); // the layout pass
        state.PauseTiming();
        delete panel;
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    if (state.range(0) == 200) {
        BenchmarkGoal::declare(
            state, {BenchmarkGoal::time_at_most(6, benchmark::kMillisecond), BenchmarkGoal::linear()});
    } else {
        BenchmarkGoal::declare(state, {BenchmarkGoal::linear()});
    }
}
BENCHMARK(BM_HistoryRender)
    ->RangeMultiplier(2)
    ->Range(25, 800)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// An open drawer of `entries` taking snapshots that each add one entry, with the frame that lays
// the list out.
void BM_OpenDrawerUpdate(benchmark::State& state) {
    constexpr int SNAPSHOTS = 200;
    FrameClock::instance().reset();
    SceneTree tree;
    tree.set_size(QSizeF(1920, 1080));
    const int entries = int(state.range(0));
    const QJsonArray all = history(entries + SNAPSHOTS);
    std::vector<QJsonObject> snapshots;
    QJsonArray shown;
    for (int n = 0; n < entries + SNAPSHOTS; ++n) {
        shown.append(all[n]);
        if (n + 1 >= entries) {
            snapshots.push_back({{"match_id", "m"}, {"match_history", shown}});
        }
    }
    auto* panel = new MatchHistoryPanel(tree.root());
    panel->update_snapshot(snapshots.front());
    panel->toggle_history();
    FrameClock::instance().step(1.0 / 60.0);
    size_t next = 1;
    for (auto _ : state) {
        panel->update_snapshot(snapshots[next]);
        FrameClock::instance().step(1.0 / 60.0);
        next = next + 1 < snapshots.size() ? next + 1 : 1;
    }
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(1, benchmark::kMillisecond)});
}
BENCHMARK(BM_OpenDrawerUpdate)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ClosedDrawerUpdate(benchmark::State& state) {
    FrameClock::instance().reset();
    SceneTree tree;
    tree.set_size(QSizeF(1920, 1080));
    auto* panel = new MatchHistoryPanel(tree.root());
    const QJsonObject snapshots[2] = {{{"match_id", "m"}, {"match_history", history(200, 1)}},
                                      {{"match_id", "m"}, {"match_history", history(200, 2)}}};
    int i = 0;
    for (auto _ : state) {
        panel->update_snapshot(snapshots[++i % 2]); // a changed history every time
    }
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(20, benchmark::kMicrosecond)});
}
BENCHMARK(BM_ClosedDrawerUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
