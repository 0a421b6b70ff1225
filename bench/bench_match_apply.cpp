// The match screen applying snapshots of a full board (7 + 7 tokens kept with changed stats, 10
// hand cards, 30 history rows), beside the cost of an apply that has nothing to draw; and a 1080p
// raster frame of that board with a hand card hovering. Idle frames must paint nothing.
#include "core/card_database.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "ui/board/card/card_ui.h"
#include "ui/match/battle_board.h"

#include <QJsonArray>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr double FRAME = 1.0 / 60.0;

QJsonObject player(int index, int round) {
    QJsonArray board;
    for (int i = 0; i < 7; ++i) {
        board.append(QJsonObject{{"uid", QStringLiteral("m%1_%2").arg(index).arg(i)},
                                 {"card_id", "neutro_marujo"},
                                 {"name", QStringLiteral("Marujo %1").arg(i)},
                                 {"attack", 1 + (i + round) % 4},
                                 {"health", 2 + (i + round) % 3},
                                 {"max_health", 5},
                                 {"can_attack", index == 0}});
    }
    QJsonArray hand;
    for (int i = 0; index == 0 && i < 10; ++i) {
        hand.append(QJsonObject{{"uid", QStringLiteral("h%1").arg(i)},
                                {"card_id", "neutro_marujo"},
                                {"name", QStringLiteral("Carta %1").arg(i)},
                                {"cost", i % 8},
                                {"description", "Grito de Guerra: cause <b>2</b> de dano."},
                                {"is_playable", i % 2 == 0}});
    }
    return {{"player_index", index},
            {"name", index ? "Oponente" : "Jogador"},
            {"hero_name", "Cipriano"},
            {"hero_class", "CIPRIANO"},
            {"hero_art_key", "hero_cipriano"},
            {"health", 30 - round % 5},
            {"max_health", 30},
            {"current_mana", 5},
            {"max_mana", 7},
            {"deck_count", 20},
            {"hand_count", index ? 6 : 10},
            {"board", board},
            {"hand", hand},
            {"counters", QJsonObject{{"GOLD_SPECIALIZATION", 1 + index}}}};
}

QJsonObject full_board(int round) {
    QJsonArray history;
    for (int i = 0; i < 30; ++i) {
        history.append(QJsonObject{{"turn", i / 2}, {"player_index", i % 2}, {"text", "Jogou uma carta"}});
    }
    return {{"match_id", "bench"},
            {"global_turn_number", 5 + round},
            {"current_turn_player_index", 0},
            {"viewer_player_index", 0},
            {"players", QJsonArray{player(0, round), player(1, round)}},
            {"match_history", history}};
}

struct Stage {
    CardDatabase catalogue;
    ScreenHost host;
    BattleBoard* board = nullptr;

    Stage() {
        FrameClock::instance().reset();
        Services::add(QStringLiteral("CardDatabase"), &catalogue);
        host.tree().set_size(QSizeF(1920, 1080));
        BattleBoard::register_screen(host);
        host.change_screen(BattleBoard::SCREEN_NAME);
        step(2);
        board = qobject_cast<BattleBoard*>(host.current_screen());
        board->_apply_state(full_board(0));
        step(120); // summons and layout settle
    }
    ~Stage() { Services::remove(QStringLiteral("CardDatabase")); }
    static void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            FrameClock::instance().step(FRAME);
        }
    }
};

void BM_ApplyFullBoard(benchmark::State& state) {
    Stage stage;
    const QJsonObject snapshots[2] = {full_board(1), full_board(2)};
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
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    for (auto _ : state) {
        Stage::step(1);
        stage.host.tree().mark_dirty();
        QPainter painter(&target);
        renderer.paint(stage.host.tree(), painter);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["items"] = renderer.last_item_count();
}
BENCHMARK(BM_RasterFrameWithHoveredCard)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Frames of a settled board: "painted" counts those that drew anything (0 expected).
void BM_IdleFrame(benchmark::State& state) {
    Stage stage;
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    {
        QPainter painter(&target);
        renderer.paint(stage.host.tree(), painter);
    }
    int painted = 0;
    for (auto _ : state) {
        Stage::step(1);
        QPainter painter(&target);
        painted += renderer.paint_if_changed(stage.host.tree(), painter) ? 1 : 0;
    }
    state.counters["painted"] = painted;
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
