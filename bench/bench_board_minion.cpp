// A snapshot's worth of board tokens: 14 tokens on screen refreshed from records that change their
// states, and the effect list of one busy minion. Target: refreshing both rows costs at most
// 1 ms, so applying a snapshot never stalls a frame on its tokens.
#include "platform/scene/scene_tree.h"
#include "support/benchmark_goal.h"
#include "ui/board/token/board_minion.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

QJsonObject busy_record(int i, int variant) {
    QJsonObject record{{"uid", QString("m%1").arg(i)},
                       {"attack", 2 + variant},
                       {"base_attack", 2},
                       {"health", 3},
                       {"max_health", 5},
                       {"rarity", "EPICA"},
                       {"tribe", "PIRATA"},
                       {"can_attack", variant % 2 == 0},
                       {"countdown_turns", variant}};
    QJsonArray keywords{"GUARDIAO", "PECONHA", "AMALDICOADO"};
    QJsonArray statuses{"PARASITADO", variant % 2 ? "PRESA_MARCADA" : "CORROIDO"};
    record["keywords"] = keywords;
    record["statuses"] = statuses;
    return record;
}

void BM_RefreshTwoRows(benchmark::State& state) {
    SceneTree tree;
    tree.set_size(QSizeF(1280, 720));
    std::vector<BoardMinion*> tokens;
    for (int i = 0; i < 14; ++i) {
        BoardMinion* token = BoardMinion::instantiate();
        token->set_position(20 + (i % 7) * 130, 100 + (i / 7) * 300);
        tree.root()->add_child(token);
        tokens.push_back(token);
    }
    int variant = 0;
    for (auto _ : state) {
        ++variant;
        for (int i = 0; i < 14; ++i) {
            tokens[i]->setup(busy_record(i, variant % 4), i == 3, false);
        }
    }
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(1, benchmark::kMillisecond)});
}
BENCHMARK(BM_RefreshTwoRows)->Unit(benchmark::kMicrosecond);

void BM_EffectList(benchmark::State& state) {
    const QJsonObject record = busy_record(1, 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BoardMinion::get_active_effects(record));
    }
}
BENCHMARK(BM_EffectList)->Unit(benchmark::kMicrosecond);

} // namespace
