// A snapshot's worth of board tokens: 14 tokens on screen refreshed from records that change their
// states, and the effect list of one busy minion. Target: refreshing both rows costs at most
// 1 ms, so applying a snapshot never stalls a frame on its tokens. Also one token drawn at 1080p
// holding still (0) and pulsing, a new size every frame (1), for what a pulse costs.
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "support/benchmark_goal.h"
#include "ui/board/token/board_minion.h"

#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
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

void BM_RasterToken(benchmark::State& state) {
    const bool pulsing = state.range(0) != 0;
    SceneTree tree;
    tree.set_size(QSizeF(320, 320));
    BoardMinion* token = BoardMinion::instantiate();
    tree.root()->add_child(token);
    token->setup(busy_record(1, 2), true, false);
    token->set_position(160, 160);
    QImage target(480, 480, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    int frame = 0;
    for (auto _ : state) {
        if (pulsing) {
            const qreal k = 1.0 + 0.08 * std::sin(++frame * 0.37);
            token->set_scale(k);
        }
        target.fill(Qt::black);
        QPainter painter(&target);
        renderer.paint(tree, painter, 1.5);
    }
}
BENCHMARK(BM_RasterToken)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
