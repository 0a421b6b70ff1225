// The match history drawer: a history of 200 entries (grouped three to an action, with sources,
// targets and details) rendered into rows and laid out; and the snapshot a closed drawer takes,
// which only stores the history. Targets: at most 6 ms a render, at most 20 µs an update.
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "ui/hud/match_history_panel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <benchmark/benchmark.h>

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

void BM_HistoryRender200(benchmark::State& state) {
    FrameClock::instance().reset();
    SceneTree tree;
    tree.set_size(QSizeF(1920, 1080));
    auto* panel = new MatchHistoryPanel(tree.root());
    panel->update_snapshot({{"match_id", "m"}, {"match_history", history(200)}});
    panel->toggle_history();
    FrameClock::instance().step(1.0 / 60.0);
    for (auto _ : state) {
        panel->_render();
        FrameClock::instance().step(1.0 / 60.0); // the layout pass and the freeing of the old rows
    }
}
BENCHMARK(BM_HistoryRender200)->Unit(benchmark::kMillisecond);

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
}
BENCHMARK(BM_ClosedDrawerUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
