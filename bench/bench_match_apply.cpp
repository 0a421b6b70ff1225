// The match screen applying snapshots of a full board (7 + 7 tokens kept with changed stats, 10
// hand cards, 30 history rows), beside the cost of an apply that has nothing to draw; and a 1080p
// raster frame of that board with a hand card hovering. Idle frames must paint nothing.
#include "platform/scene/input_router.h"
#include "support/match_screen_frames.h"
#include "ui/board/card/card_ui.h"

#include <benchmark/benchmark.h>

namespace {

using Stage = MatchScreenStage;

void BM_ApplyFullBoard(benchmark::State& state) {
    Stage stage;
    const QJsonObject snapshots[2] = {Stage::full_board(1), Stage::full_board(2)};
    int round = 0;
    for (auto _ : state) {
        stage.board->_apply_state(snapshots[round++ % 2]);
        state.PauseTiming();
        Stage::step(1); // the replaced hand faces are freed at the end of the frame
        state.ResumeTiming();
    }
    state.counters["tokens"] = double(stage.board->_board_tokens.size());
}
BENCHMARK(BM_ApplyFullBoard)->Unit(benchmark::kMicrosecond);

void BM_ApplyNothingToDraw(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        stage.board->_apply_state(QJsonObject());
    }
}
BENCHMARK(BM_ApplyNothingToDraw)->Unit(benchmark::kMicrosecond);

void BM_RasterFrameWithHoveredCard(benchmark::State& state) {
    Stage stage;
    CardUI* card = stage.board->_hand_card_uis.value(4);
    if (card) {
        stage.host.tree().input().pointer_move(card->to_global(card->rect().center()), Qt::NoButton);
    }
    Stage::step(30);
    MatchScreenFrames::paint_every_frame(stage, state);
}
BENCHMARK(BM_RasterFrameWithHoveredCard)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Frames of a settled board: "painted" counts those that drew anything (0 expected).
void BM_IdleFrame(benchmark::State& state) {
    Stage stage;
    MatchScreenFrames::paint_idle_frames(stage, state);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
