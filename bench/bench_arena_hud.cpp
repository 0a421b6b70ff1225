// The arena HUD at its most crowded on a 1920 × 1080 screen: seven tokens a row, weapons, armour,
// attack gems and secrets on both sides, the necromancer's counters, ten cards in the opponent's
// hand, the story rule banner and objective panels in both columns. Targets: one layout pass under
// 0.25 ms, one raster frame within 8 ms, and idle frames paint nothing.
#include "fakeserver/figure_records.h"
#include "support/benchmark_goal.h"
#include "support/match_scenes.h"
#include "support/match_screen_frames.h"
#include "ui/hud/secret_badge.h"

namespace {

// The crowded stage with objective panels shown in both columns; its sides are necromancers unless
// `power` gives them another hero power.
struct CrowdedStage : MatchScreenStage {
    explicit CrowdedStage(const QJsonObject& power = {}) : MatchScreenStage(power, power) {
        MatchScenes::crowd(*this, power);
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

// Frames of the settled crowded screen where nothing moves (a class without a figure whose hero
// power cannot be used now, the secrets' question marks held still, the turn clock stopped):
// "painted" counts those that drew anything (0 expected).
void BM_CrowdedHudIdleFrame(benchmark::State& state) {
    CrowdedStage stage(FigureRecords::none(false));
    const QList<SecretBadge*> badges = stage.host.tree().root()->findChildren<SecretBadge*>();
    for (SecretBadge* badge : badges) {
        badge->floating = false;
    }
    state.counters["secrets"] = double(badges.size());
    MatchScreenFrames::paint_idle_frames(stage, state);
}
BENCHMARK(BM_CrowdedHudIdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
