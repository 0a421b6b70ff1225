// The match screen applying snapshots of a full board (7 + 7 tokens kept with changed stats, 10
// hand cards, 30 history rows), beside the cost of an apply that has nothing to draw and of an
// absurd snapshot that the caps hold to what the screen can show; and 1080p raster frames of that
// board, each drawn in full: with a hand card hovering (also with the crowded HUD, and with a busy
// snapshot's effects in flight) within 8 ms, and with two class figures at their busiest within
// 2 ms of the same frame without figures. Idle frames must paint nothing.
#include "fakeserver/figure_records.h"
#include "platform/scene/input_router.h"
#include "support/benchmark_goal.h"
#include "support/busy_figure.h"
#include "support/match_scenes.h"
#include "support/match_screen_frames.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/hero_power/hero_power_button.h"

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

// Thousands of hand cards, card backs, minions, choice options and hits in one snapshot: the screen
// builds its caps of them (20 hand cards, 7 + 7 tokens, 20 card backs, 32 options, 64 shots).
QJsonObject absurd(int round) {
    QJsonObject snapshot = Stage::full_board(round);
    QJsonArray players = snapshot.value("players").toArray();
    for (int index = 0; index < 2; ++index) {
        QJsonObject player = players.at(index).toObject();
        const QJsonObject minion = player.value("board").toArray().at(0).toObject();
        QJsonArray board;
        for (int i = 0; i < 2000; ++i) {
            QJsonObject record = minion;
            record.insert("uid", QStringLiteral("m%1_%2").arg(index).arg(i));
            board.append(record);
        }
        player.insert("board", board);
        player.insert("hand_count", 3000);
        if (index == 0) {
            const QJsonObject card = player.value("hand").toArray().at(0).toObject();
            QJsonArray hand;
            for (int i = 0; i < 3000; ++i) {
                QJsonObject record = card;
                record.insert("uid", QStringLiteral("h%1").arg(i));
                hand.append(record);
            }
            player.insert("hand", hand);
        }
        players[index] = player;
    }
    snapshot.insert("players", players);
    QJsonArray options;
    for (int i = 0; i < 500; ++i) {
        options.append(QJsonObject{{"option_index", i}, {"name", QStringLiteral("Opção %1").arg(i)}});
    }
    snapshot.insert("pending_choice",
                    QJsonObject{{"choice_key", QStringLiteral("k%1").arg(round)}, {"options", options}});
    QJsonArray events;
    for (int i = 0; i < 5000; ++i) {
        events.append(
            QJsonObject{{"type", "DAMAGE"}, {"source_uid", "m1_0"}, {"target_uid", "m0_1"}, {"value", 1}});
    }
    snapshot.insert("recent_events", events);
    return snapshot;
}

void BM_ApplyAbsurdSnapshot(benchmark::State& state) {
    Stage stage;
    const QJsonObject snapshots[2] = {absurd(1), absurd(2)};
    int round = 0;
    for (auto _ : state) {
        stage.board->_apply_state(snapshots[round++ % 2]);
        state.PauseTiming();
        Stage::step(1);
        state.ResumeTiming();
    }
    state.counters["hand"] = double(stage.board->_hand_card_uis.size());
    state.counters["tokens"] = double(stage.board->_board_tokens.size());
}
BENCHMARK(BM_ApplyAbsurdSnapshot)->Unit(benchmark::kMillisecond);

void BM_ApplyNothingToDraw(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        stage.board->_apply_state(QJsonObject());
    }
}
BENCHMARK(BM_ApplyNothingToDraw)->Unit(benchmark::kMicrosecond);

BenchmarkGoal frame_goal() {
    return BenchmarkGoal::time_at_most(8, benchmark::kMillisecond);
}

void hover_hand_card(Stage& stage) {
    if (CardUI* card = stage.board->_hand_card_uis.value(4)) {
        stage.host.tree().input().pointer_move(card->to_global(card->rect().center()), Qt::NoButton);
    }
    Stage::step(30);
}

void BM_RasterFrameWithHoveredCard(benchmark::State& state) {
    Stage stage;
    hover_hand_card(stage);
    MatchScreenFrames::paint_every_frame(stage, state);
    BenchmarkGoal::declare(state, {frame_goal()});
}
BENCHMARK(BM_RasterFrameWithHoveredCard)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RasterFrameCrowdedHud(benchmark::State& state) {
    Stage stage;
    MatchScenes::crowd(stage);
    hover_hand_card(stage);
    MatchScreenFrames::paint_every_frame(stage, state);
    BenchmarkGoal::declare(state, {frame_goal()});
}
BENCHMARK(BM_RasterFrameCrowdedHud)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The busy snapshot applied again every half second, so that its attacks, hits, glyph, bursts and
// halo are always in flight.
void BM_RasterFrameWithEffectsInFlight(benchmark::State& state) {
    Stage stage;
    hover_hand_card(stage);
    const QJsonObject busy = MatchScenes::busy_snapshot();
    MatchScreenFrames::paint_every_frame(
        stage, state,
        [&](int frame) {
            if (frame % 30 == 0) {
                stage.board->_apply_state(busy);
            }
        },
        30);
    state.counters["effect_elements"] = double(stage.board->_vfx_layer->children().size());
    BenchmarkGoal::declare(state, {frame_goal()});
}
BENCHMARK(BM_RasterFrameWithEffectsInFlight)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Both sides with a class without a figure, and both with the alchemist's figure kept at its
// busiest (throwing, lighting gems, changing level).
QJsonObject without_figure() {
    return QJsonObject{
        {"hero_class", "CHUPACABRA"}, {"hero_power_type", "ACTIVE"}, {"hero_power_usable", true}};
}

void BM_RasterFrameWithoutFigures(benchmark::State& state) {
    Stage stage(without_figure(), without_figure());
    hover_hand_card(stage);
    MatchScreenFrames::paint_every_frame(stage, state);
    BenchmarkGoal::declare(state, {frame_goal()});
}
BENCHMARK(BM_RasterFrameWithoutFigures)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RasterFrameWithTwoFigures(benchmark::State& state) {
    Stage stage(FigureRecords::alchemist(), FigureRecords::alchemist());
    hover_hand_card(stage);
    HeroPowerRig* figures[2] = {nullptr, nullptr};
    int index = 0;
    for (HeroPowerButton* button :
         {stage.board->_player_hero_power_btn, stage.board->_enemy_hero_power_btn}) {
        figures[index++] = button ? button->rig(button->shown_rig()) : nullptr;
    }
    // Warmed over a whole cycle of the figures' gems and levels, with a throw made.
    MatchScreenFrames::paint_every_frame(
        stage, state,
        [&](int frame) {
            for (HeroPowerRig* figure : figures) {
                if (figure) {
                    BusyFigure::keep_busy(figure, frame);
                }
            }
        },
        80);
    state.counters["figures"] = double((figures[0] ? 1 : 0) + (figures[1] ? 1 : 0));
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most_more_than("BM_RasterFrameWithoutFigures", 2,
                                                                         benchmark::kMillisecond)});
}
BENCHMARK(BM_RasterFrameWithTwoFigures)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A class without a figure whose hero power cannot be used now: nothing on its button moves.
QJsonObject still_power() {
    return QJsonObject{
        {"hero_class", "CHUPACABRA"}, {"hero_power_type", "ACTIVE"}, {"hero_power_usable", false}};
}

// Frames of a settled board where nothing moves (no figure, no hero power glowing ready): "painted"
// counts those that drew anything (0 expected).
void BM_IdleFrame(benchmark::State& state) {
    Stage stage(still_power(), still_power());
    MatchScreenFrames::paint_idle_frames(stage, state);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
