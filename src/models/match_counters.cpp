/*
 * Named whole numbers are read from the counters object inside a player record, with a fallback
 * that depends on the name. The shorter get looks up default_of and hands it to the longer one;
 * flag and gold_specialization build on the shorter, ritual_progress on the longer.
 */
#include "models/match_counters.h"

#include "platform/json.h"

#include <algorithm>

// The list is kept by hand, so a new counter must be added here as well as in the class.
const QStringList MatchCounters::NAMES{
    ACTIVE_ELIXIR,
    DRUNK_ELIXIRS_MASK,
    ELIXIRES_DISTINTOS,
    STONE_FORGED,
    AP_SOPRO,
    AWAKENING_LEVEL,
    BIOMASSAS_USADAS,
    CONDE_PECAS,
    CONDE_QUEST_ACTIVE,
    CONDE_SHADOW_LEVEL,
    CONDE_SOVEREIGN,
    DECK_CANNON,
    DECK_CANNON_DAMAGE,
    DECK_CANNON_SHOTS,
    EMERALD_GOLEM_LEVEL,
    DOUBLE_NEXT_GOLEM_TRIGGER,
    FATOR_CONSTANTE,
    GOLD_SPECIALIZATION,
    HATCHED_COUNT,
    HEALING_MATCH,
    SILENCES_MATCH,
    HERO_POWER_PERM_ZERO,
    MAYOR_ZE_BAMBU_ACTIVE,
    NAVIO_TRIPULACAO,
    NAVIO_TRIPULACAO_GOAL,
    NAVIO_TRIPULACAO_DONE,
    NEC_DEATHS,
    PARASITADOS_CAMPO,
    SEQUESTRADOS_MATCH,
    PRESSAGIO,
    SPELLS_CAST_MATCH,
    TEMPORAL_ACTIVATIONS_MATCH,
    TIROS,
    TURNOS_FOME,
};

int MatchCounters::default_of(QStringView name) {
    if (name == CONDE_SHADOW_LEVEL || name == DECK_CANNON_DAMAGE || name == DECK_CANNON_SHOTS) {
        return 1;
    }
    if (name == FATOR_CONSTANTE) {
        return 2;
    }
    if (name == NAVIO_TRIPULACAO_GOAL) {
        return 10;
    }
    return 0;
}

QJsonObject MatchCounters::counters(const QJsonObject& player) {
    return Json::get_object(player, u"counters");
}

bool MatchCounters::has(const QJsonObject& player, QStringView name) {
    // Tells a counter sent as 0 from one left out, which get cannot do when the default is 0.
    return counters(player).contains(name);
}

int MatchCounters::get(const QJsonObject& player, QStringView name) {
    return get(player, name, default_of(name));
}

int MatchCounters::get(const QJsonObject& player, QStringView name, int fallback) {
    return Json::get_int(counters(player), name, fallback);
}

bool MatchCounters::flag(const QJsonObject& player, QStringView name) {
    // Negative counts are true as well, and so is a missing counter whose default is not 0.
    return get(player, name) != 0;
}

int MatchCounters::gold_specialization(const QJsonObject& player) {
    return std::clamp(get(player, GOLD_SPECIALIZATION), 0, GOLD_SPECIALIZATION_MAX);
}

int MatchCounters::ritual_progress(const QJsonObject& player, QStringView name) {
    // The progress field is only the fallback: a counter sent as 0 wins over a progress of 4.
    return get(player, name, Json::get_int(player, u"orixa_ritual_progress"));
}
