/*
 * Keeps a golem level for each player and turns every successful summon into a JSON minion record.
 * A summon takes the next level, stores it, picks art and name by level, appends the record to the
 * caller's board and then emits golem_summoned. A full board ends it before the level or the board
 * changes.
 */
#include "ui/mechanics/emerald_golem_controller.h"

#include "platform/scene/element_templates.h"

#include <algorithm>

void EmeraldGolemController::register_template() {
    ElementTemplates::instance().register_template(TEMPLATE_NAME,
                                                   [] { return new EmeraldGolemController(); });
}

QString EmeraldGolemController::get_art_for_level(int lvl) {
    // The tests run from the highest level down, so level 12 stops here and level 7 at the next
    // one; only level 5 gets the t2 art.
    if (lvl >= 10) {
        return QStringLiteral("token_colosso_esmeralda_10_10");
    }
    if (lvl >= 6) {
        return QStringLiteral("token_golem_esmeralda_6_6");
    }
    return lvl == 5 ? QStringLiteral("token_golem_esmeralda_t2") : QStringLiteral("token_golem_esmeralda_t1");
}

QString EmeraldGolemController::get_name_for_level(int lvl) {
    return lvl >= 10 ? QStringLiteral("Colosso de Esmeralda") : QStringLiteral("Golem de Esmeralda");
}

void EmeraldGolemController::reset_match() {
    golem_level = {{0, 0}, {1, 0}};
    double_next_golem_trigger = {{0, false}, {1, false}};
}

int EmeraldGolemController::get_next_level(int player_id) const {
    // A player without an entry counts as level 0, so the first golem has level 1; from level 30
    // on, the result stays 30.
    return std::min(golem_level.value(player_id, 0) + 1, MAX_LEVEL);
}

QJsonObject EmeraldGolemController::summon_emerald_golem(int player_id, QJsonArray& board,
                                                         bool grant_guardiao) {
    if (board.size() >= BOARD_SIZE) {
        return {};
    }
    const int level = get_next_level(player_id);
    golem_level.insert(player_id, level);
    const QString art = get_art_for_level(level);
    QJsonArray keywords{QStringLiteral("GOLEM"), QStringLiteral("ELEMENTAL")};
    if (grant_guardiao) {
        keywords.append(QStringLiteral("GUARDIAO"));
    }
    // Attack and health follow the level while the cost stops at 10: level 12 gives a 12/12 for
    // 10.
    const QJsonObject token{{"card_id", art},       {"name", get_name_for_level(level)},
                            {"art_key", art},       {"cost", std::min(level, MAX_COST)},
                            {"attack", level},      {"health", level},
                            {"max_health", level},  {"tribe", "GOLEM"},
                            {"keywords", keywords}, {"owner_player_id", player_id}};
    board.append(token);
    emit golem_summoned(player_id, level, art);
    return token;
}
