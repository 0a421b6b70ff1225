// The arena HUD at its most crowded on a 1920 × 1080 screen: seven tokens a row, weapons, armour,
// attack gems and secrets on both sides, the necromancer's counters, ten cards in the opponent's
// hand, the story rule banner and objective panels in both columns. Targets: one layout pass under
// 0.25 ms, one raster frame within 8 ms, and idle frames paint nothing.
#include "support/benchmark_goal.h"
#include "support/match_screen_frames.h"
#include "ui/board/arena/objective_panel.h"

#include <QColor>

namespace {

QJsonObject crowded_hud() {
    QJsonArray players;
    for (int index = 0; index < 2; ++index) {
        QJsonObject side = MatchScreenStage::player(index, 0);
        side.insert("hero_class", "NECROMANTE");
        side.insert("weapon_name", "Peixeira");
        side.insert("weapon_attack", 3);
        side.insert("weapon_durability", 2);
        side.insert("hero_attack", 3);
        side.insert("hero_armor", 4);
        side.insert("secrets_count", 2);
        side.insert("counters", QJsonObject{{"NEC_DEATHS", 7}, {"PRESSAGIO", 2}, {"EMERALD_GOLEM_LEVEL", 3}});
        if (index == 1) {
            side.insert("hand_count", 10);
        }
        players.append(side);
    }
    QJsonObject snapshot = MatchScreenStage::full_board(0);
    snapshot.insert("players", players);
    snapshot.insert("story_stage", QJsonObject{{"stage_id", "capitulo_1_3"},
                                               {"title", "A Mata Escura"},
                                               {"is_boss", true},
                                               {"enemy_name", "Curupira"},
                                               {"modifier_name", "Névoa"},
                                               {"modifier_description",
                                                "Os lacaios inimigos entram com +1 de Vida e Furtividade "
                                                "até o fim do primeiro turno."}});
    return snapshot;
}

// The crowded stage with objective panels shown in both columns (the class trackers that fill
// them are stood in for by fixed contents).
struct CrowdedStage : MatchScreenStage {
    CrowdedStage() {
        board->_apply_state(crowded_hud());
        step(120); // summons and layout settle
        const QStringList keys{"orixa_e", "conde_e", "conde_p", "mycelium_p", "orixa_p"};
        for (const QString& key : keys) {
            if (ObjectivePanel* panel = board->_objective_panels.value(key)) {
                panel->set_content(QStringLiteral("Patrono Oxum"), QStringLiteral("2/3"), 2.0 / 3,
                                   QColor("#7FD6FF"));
                panel->show();
            }
        }
        board->_queue_arena_layout();
        step(30);
    }
};

void BM_CrowdedLayoutPass(benchmark::State& state) {
    CrowdedStage stage;
    for (auto _ : state) {
        stage.board->_layout_arena();
    }
    state.counters["tags"] =
        double(stage.board->_visible_tags(stage.board->_player_tags, stage.board->_player_weapon_tag).size() +
               stage.board->_visible_tags(stage.board->_enemy_tags, stage.board->_enemy_weapon_tag).size());
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(0.25, benchmark::kMillisecond)});
}
BENCHMARK(BM_CrowdedLayoutPass)->Unit(benchmark::kMicrosecond);

void BM_CrowdedHudRasterFrame(benchmark::State& state) {
    CrowdedStage stage;
    MatchScreenFrames::paint_every_frame(stage, state);
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(8, benchmark::kMillisecond)});
}
BENCHMARK(BM_CrowdedHudRasterFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Frames of the settled crowded screen: "painted" counts those that drew anything (0 expected).
void BM_CrowdedHudIdleFrame(benchmark::State& state) {
    CrowdedStage stage;
    MatchScreenFrames::paint_idle_frames(stage, state);
}
BENCHMARK(BM_CrowdedHudIdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
