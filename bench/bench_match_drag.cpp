// A frame of the match screen while a minion is dragged over the viewer's full row (the card
// follows the pointer, the insert index is worked out and no drop slot opens), beside the same
// frame without a drag, measured first: the drag may add at most 0.1 ms. "elements" counts the elements the
// dragging frames added to the tree (0 expected).
#include "platform/scene/input_router.h"
#include "support/benchmark_goal.h"
#include "support/match_screen_stage.h"
#include "ui/board/card/card_ui.h"

#include <benchmark/benchmark.h>

namespace {

using Stage = MatchScreenStage;

int count_elements(const Element* root) {
    int count = 1;
    for (const Element* child : root->children()) {
        count += count_elements(child);
    }
    return count;
}

void frames(benchmark::State& state, bool dragging) {
    Stage stage;
    InputRouter& input = stage.host.tree().input();
    CardUI* card = stage.board->_hand_card_uis.value(0);
    if (dragging && card) {
        card->is_dragging = true;
        stage.board->_on_hand_card_drag_started(card);
    }
    int frame = 0;
    const auto next_frame = [&] {
        // Along the row, above the hand.
        input.pointer_move(QPointF(600 + (frame++ % 60) * 12, 470), Qt::LeftButton);
        Stage::step(1);
    };
    for (int i = 0; i < 60; ++i) {
        next_frame(); // the hover inspector has shown every token once
    }
    const int before = count_elements(stage.board);
    for (auto _ : state) {
        next_frame();
    }
    state.counters["elements"] = count_elements(stage.board) - before;
    if (dragging && card) {
        stage.board->_on_hand_card_drag_ended(card);
    }
}

void BM_FrameWithoutDrag(benchmark::State& state) {
    frames(state, false);
}
BENCHMARK(BM_FrameWithoutDrag)->Unit(benchmark::kMicrosecond);

void BM_FrameDraggingOverFullRow(benchmark::State& state) {
    frames(state, true);
    BenchmarkGoal::declare(
        state, {BenchmarkGoal::time_at_most_more_than("BM_FrameWithoutDrag", 0.1, benchmark::kMillisecond),
                BenchmarkGoal::at_most("elements", 0)});
}
BENCHMARK(BM_FrameDraggingOverFullRow)->Unit(benchmark::kMicrosecond);

} // namespace
