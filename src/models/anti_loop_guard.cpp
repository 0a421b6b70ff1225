/*
 * Counts uses per key in one table for the turn and keeps a separate flag per player for the
 * match. The named checks build a key, then pass through try_consume(), which both answers and
 * records the use. The owner must call reset_turn() and reset_match() at those boundaries, since
 * nothing here notices a new turn. The cost floors and the target test are static and touch no
 * counts.
 */
#include "models/anti_loop_guard.h"

#include "platform/json.h"

#include <QStringList>
#include <algorithm>

// Player 1 with CARAVELA_CRUZ gives "1_CARAVELA_CRUZ", so the players' counts stay apart.
QString AntiLoopGuard::player_key(int player_idx, const QString& key) {
    return QString::number(player_idx) + u'_' + key;
}

// A refusal leaves the count unchanged, and a cap of 0 or less refuses every call.
bool AntiLoopGuard::try_consume(const QString& key, int max_per_turn) {
    const int used = _counts_this_turn.value(key, 0);
    if (used >= max_per_turn) {
        return false;
    }
    _counts_this_turn.insert(key, used + 1);
    return true;
}

// Takes the key as stored, so a per-player cap has to be asked for through player_key().
int AntiLoopGuard::get_remaining(const QString& key, int max_per_turn) const {
    return std::max(0, max_per_turn - _counts_this_turn.value(key, 0));
}

bool AntiLoopGuard::try_consume_turn_limit(int player_idx, const QString& key, int max_per_turn) {
    return try_consume(player_key(player_idx, key), max_per_turn);
}

// Despite its name this spends a use when it answers true, as do the other can_ checks below that
// consume; don't call it just to look.
bool AntiLoopGuard::can_capitao_corvo_escape(int player_id) {
    return try_consume_turn_limit(player_id, QStringLiteral("CAPITAO_CORVO_ESCAPE"),
                                  MAX_CAPITAO_CORVO_ESCAPE_PER_TURN);
}

bool AntiLoopGuard::can_leiloeiro_vila_rica_draw(int player_id) {
    return try_consume_turn_limit(player_id, QStringLiteral("LEILOEIRO_VILA_RICA"),
                                  MAX_LEILOEIRO_VILA_RICA_PER_TURN);
}

bool AntiLoopGuard::can_trigger_encouracado_leviata(int player_id) {
    return try_consume_turn_limit(player_id, QStringLiteral("ENCOURACADO_LEVIATA"),
                                  MAX_ENCOURACADO_LEVIATA_PER_TURN);
}

bool AntiLoopGuard::can_trigger_caravela_cruz(int player_id) {
    return try_consume_turn_limit(player_id, QStringLiteral("CARAVELA_CRUZ"), MAX_CARAVELA_CRUZ_PER_TURN);
}

// The key has no player prefix, so both players draw on the same allowance.
bool AntiLoopGuard::can_trigger_reactive_passive() {
    return try_consume(GLOBAL_REACTIVE_PASSIVES, GLOBAL_MAX_REACTIVE_PASSIVES_PER_TURN);
}

bool AntiLoopGuard::try_trigger_once_per_match(int player_id) {
    if (_once_per_match_triggered.value(player_id, false)) {
        return false;
    }
    _once_per_match_triggered.insert(player_id, true);
    return true;
}

void AntiLoopGuard::reset_turn() {
    _counts_this_turn.clear();
}

void AntiLoopGuard::reset_match() {
    _counts_this_turn.clear();
    _once_per_match_triggered = {{0, false}, {1, false}};
}

// A base of 5 and a candidate of -1 give 1, a base of 0 and -2 give 0; a candidate above the floor
// passes unchanged.
int AntiLoopGuard::clamp_discounted_cost(int base_cost, int candidate_cost) {
    return std::max(base_cost <= 0 ? 0 : GLOBAL_MIN_DISCOUNTED_COST, candidate_cost);
}

// Knows no base cost, so even a raw cost of 0 becomes 1.
int AntiLoopGuard::clamp_pirate_discount_cost(int raw_cost) {
    return std::max(GLOBAL_MIN_DISCOUNTED_COST, raw_cost);
}

int AntiLoopGuard::clamp_equacao_sete_cores_cost(int raw_cost) {
    return std::max(MIN_EQUACAO_SETE_CORES_COST, raw_cost);
}

bool AntiLoopGuard::is_valid_cryogenic_spores_target(const QJsonObject& target) {
    if (target.isEmpty() || Json::get_bool(target, u"is_dormant_cocoon")) {
        return false;
    }
    const QString parasited = QStringLiteral("PARASITADO");
    return !Json::get_string_list(target, u"keywords").contains(parasited) &&
           !Json::get_string_list(target, u"statuses").contains(parasited);
}
