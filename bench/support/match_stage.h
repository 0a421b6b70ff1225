/*
 * Puts a live battle board on a hand-stepped clock and measures how long its frames take to draw.
 * Building a MatchStage resets the process-wide FrameClock, registers the stage's own catalogue
 * under a shared service name, and leaves the board settled on its first snapshot. paint_frames
 * and idle_frames then advance that clock one frame per iteration and draw the stage's scene tree
 * into an offscreen image. Because the clock and the service name are shared, stages must live one
 * after another, not side by side.
 */
#pragma once
// The match screen of the benchmarks: the packaged catalogue, a screen host at 1920 × 1080 showing
// the match screen, a first snapshot applied and settled, and the frame clock stepped by hand; and
// the snapshot of a full board (7 + 7 tokens, 10 hand cards, 30 history rows) the benchmarks start
// from.
#include "core/card_database.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "ui/match/battle_board.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace vd::bench {

constexpr double FRAME = 1.0 / 60.0;

// Expects a round of zero or more, since the remainders below set the stat ranges. Attack runs
// from 1 to 4 and health from 2 to 4, so each token stays below its maximum of 5. In round 3,
// token 2 has attack 1 + 5 % 4 = 2 and health 2 + 5 % 3 = 4.
inline QJsonObject full_board_player(int index, int round) {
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
    // The index test sits in the loop condition, so the opponent's hand stays an empty array while
    // its hand_count still reports 6 cards.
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

// A non-empty `players` array replaces both sides as given; `round` then changes only the global
// turn number.
inline QJsonObject full_board(int round, const QJsonArray& players = {}) {
    QJsonArray history;
    for (int i = 0; i < 30; ++i) {
        // Two rows share each turn, one per player: rows 0 and 1 are turn 0, rows 28 and 29 are
        // turn 14.
        history.append(QJsonObject{{"turn", i / 2}, {"player_index", i % 2}, {"text", "Jogou uma carta"}});
    }
    return {{"match_id", "bench"},
            {"global_turn_number", 5 + round},
            {"current_turn_player_index", 0},
            {"viewer_player_index", 0},
            {"players", players.isEmpty()
                            ? QJsonArray{full_board_player(0, round), full_board_player(1, round)}
                            : players},
            {"match_history", history}};
}

struct MatchStage {
    CardDatabase catalogue;
    ScreenHost host;
    // Points at the screen the host shows; the stage never deletes it.
    BattleBoard* board = nullptr;

    explicit MatchStage(const QJsonObject& first = full_board(0)) {
        FrameClock::instance().reset();
        // The registry gets the address of a member, so the catalogue has to be registered before
        // the board is created and must stay at this address.
        Services::add(QStringLiteral("CardDatabase"), &catalogue);
        host.tree().set_size(QSizeF(1920, 1080));
        BattleBoard::register_screen(host);
        host.change_screen(BattleBoard::SCREEN_NAME);
        step(2);
        board = qobject_cast<BattleBoard*>(host.current_screen());
        board->_apply_state(first);
        step(120); // summons and layout settle
    }
    // A destructor's body runs before its members are destroyed, so the name is withdrawn while
    // the catalogue still exists.
    ~MatchStage() { Services::remove(QStringLiteral("CardDatabase")); }
    MatchStage(const MatchStage&) = delete;
    MatchStage& operator=(const MatchStage&) = delete;

    // Static because it moves the one shared clock: 120 steps are two simulated seconds, whatever
    // the real time taken.
    static void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            FrameClock::instance().step(FRAME);
        }
    }
};

// One raster frame of the stage's whole screen per iteration, drawn in full.
inline void paint_frames(MatchStage& stage, benchmark::State& state) {
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    for (auto _ : state) {
        MatchStage::step(1);
        // A settled board may have nothing to repaint, so the tree is marked dirty to make each
        // iteration a full draw.
        stage.host.tree().mark_dirty();
        QPainter painter(&target);
        renderer.paint(stage.host.tree(), painter);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["items"] = renderer.last_item_count();
}

// Frames of the settled stage: "painted" counts those that drew anything (0 expected).
inline void idle_frames(MatchStage& stage, benchmark::State& state) {
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    {
        // The first full draw happens before the timed loop, so it is neither measured nor counted
        // as a repaint.
        QPainter painter(&target);
        renderer.paint(stage.host.tree(), painter);
    }
    int painted = 0;
    for (auto _ : state) {
        MatchStage::step(1);
        QPainter painter(&target);
        painted += renderer.paint_if_changed(stage.host.tree(), painter) ? 1 : 0;
    }
    // A total over the whole run, not a rate per iteration.
    state.counters["painted"] = painted;
}

} // namespace vd::bench
