#pragma once
// The whole match screen for a benchmark: the packaged catalogue, every template and satellite the
// program registers, a 1920 × 1080 screen host showing the match screen on the stepped frame clock,
// and a full board to apply (7 + 7 tokens, 10 hand cards, 30 history rows). Each side's hero power
// comes from a player record (its class picks the figure on the button: the warlock's by default).
#include "app/program_templates.h"
#include "core/card_database.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "ui/match/battle_board.h"

#include <QJsonArray>
#include <QJsonObject>

class MatchScreenStage {
public:
    static constexpr double FRAME = 1.0 / 60.0;

    CardDatabase catalogue;
    ScreenHost host;
    BattleBoard* board = nullptr;

    explicit MatchScreenStage(const QJsonObject& viewer_power = {}, const QJsonObject& opponent_power = {}) {
        FrameClock::instance().reset();
        Services::add(QStringLiteral("CardDatabase"), &catalogue);
        ProgramTemplates::register_all();
        _powers[0] = viewer_power;
        _powers[1] = opponent_power;
        host.tree().set_size(QSizeF(1920, 1080));
        BattleBoard::register_screen(host);
        host.change_screen(BattleBoard::SCREEN_NAME);
        step(2);
        board = qobject_cast<BattleBoard*>(host.current_screen());
        board->_apply_state(snapshot(0));
        step(120); // summons and layout settle
    }
    ~MatchScreenStage() { Services::remove(QStringLiteral("CardDatabase")); }
    MatchScreenStage(const MatchScreenStage&) = delete;
    MatchScreenStage& operator=(const MatchScreenStage&) = delete;

    // The full board of `round` with this stage's hero powers.
    QJsonObject snapshot(int round) const {
        QJsonObject state = full_board(round);
        QJsonArray players = state.value("players").toArray();
        for (int i = 0; i < 2; ++i) {
            QJsonObject side = players[i].toObject();
            for (auto it = _powers[i].begin(); it != _powers[i].end(); ++it) {
                side.insert(it.key(), it.value());
            }
            players[i] = side;
        }
        state.insert("players", players);
        return state;
    }

    static void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            FrameClock::instance().step(FRAME);
        }
    }

    // Player `index` of the full board: tokens "m<index>_0" to "m<index>_6", the viewer's hand
    // "h0" to "h9"; stats vary with the round.
    static QJsonObject player(int index, int round) {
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
    static QJsonObject full_board(int round) {
        QJsonArray history;
        for (int i = 0; i < 30; ++i) {
            history.append(
                QJsonObject{{"turn", i / 2}, {"player_index", i % 2}, {"text", "Jogou uma carta"}});
        }
        return {{"match_id", "bench"},
                {"global_turn_number", 5 + round},
                {"current_turn_player_index", 0},
                {"viewer_player_index", 0},
                {"players", QJsonArray{player(0, round), player(1, round)}},
                {"match_history", history}};
    }

private:
    QJsonObject _powers[2];
};
