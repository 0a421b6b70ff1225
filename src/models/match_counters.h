#pragma once
// The per-player counters of the class mechanics: the names a player record's "counters" map uses,
// each one's default when the server leaves it out, and the counters that stand in for a player
// field (or are stood in for by one) when that is missing.
#include <QJsonObject>
#include <QString>
#include <QStringList>

class MatchCounters {
public:
    static inline const QString ACTIVE_ELIXIR = QStringLiteral("ACTIVE_ELIXIR");
    static inline const QString DRUNK_ELIXIRS_MASK = QStringLiteral("DRUNK_ELIXIRS_MASK");
    static inline const QString ELIXIRES_DISTINTOS = QStringLiteral("ELIXIRES_DISTINTOS");
    static inline const QString STONE_FORGED = QStringLiteral("STONE_FORGED");
    static inline const QString AP_SOPRO = QStringLiteral("AP_SOPRO");
    static inline const QString AWAKENING_LEVEL = QStringLiteral("AWAKENING_LEVEL");
    static inline const QString BIOMASSAS_USADAS = QStringLiteral("BIOMASSAS_USADAS");
    static inline const QString CONDE_PECAS = QStringLiteral("CONDE_PECAS");
    static inline const QString CONDE_QUEST_ACTIVE = QStringLiteral("CONDE_QUEST_ACTIVE");
    static inline const QString CONDE_SHADOW_LEVEL = QStringLiteral("CONDE_SHADOW_LEVEL");
    static inline const QString CONDE_SOVEREIGN = QStringLiteral("CONDE_SOVEREIGN");
    static inline const QString DECK_CANNON = QStringLiteral("DECK_CANNON");
    static inline const QString DECK_CANNON_DAMAGE = QStringLiteral("DECK_CANNON_DAMAGE");
    static inline const QString DECK_CANNON_SHOTS = QStringLiteral("DECK_CANNON_SHOTS");
    static inline const QString EMERALD_GOLEM_LEVEL = QStringLiteral("EMERALD_GOLEM_LEVEL");
    static inline const QString DOUBLE_NEXT_GOLEM_TRIGGER = QStringLiteral("DOUBLE_NEXT_GOLEM_TRIGGER");
    static inline const QString FATOR_CONSTANTE = QStringLiteral("FATOR_CONSTANTE");
    static inline const QString GOLD_SPECIALIZATION = QStringLiteral("GOLD_SPECIALIZATION");
    static inline const QString HATCHED_COUNT = QStringLiteral("HATCHED_COUNT");
    static inline const QString HEALING_MATCH = QStringLiteral("HEALING_MATCH");
    static inline const QString SILENCES_MATCH = QStringLiteral("SILENCES_MATCH");
    static inline const QString HERO_POWER_PERM_ZERO = QStringLiteral("HERO_POWER_PERM_ZERO");
    static inline const QString MAYOR_ZE_BAMBU_ACTIVE = QStringLiteral("MAYOR_ZE_BAMBU_ACTIVE");
    static inline const QString NAVIO_TRIPULACAO = QStringLiteral("NAVIO_TRIPULACAO");
    static inline const QString NAVIO_TRIPULACAO_GOAL = QStringLiteral("NAVIO_TRIPULACAO_GOAL");
    static inline const QString NAVIO_TRIPULACAO_DONE = QStringLiteral("NAVIO_TRIPULACAO_DONE");
    static inline const QString NEC_DEATHS = QStringLiteral("NEC_DEATHS");
    static inline const QString PARASITADOS_CAMPO = QStringLiteral("PARASITADOS_CAMPO");
    static inline const QString SEQUESTRADOS_MATCH = QStringLiteral("SEQUESTRADOS_MATCH");
    static inline const QString PRESSAGIO = QStringLiteral("PRESSAGIO");
    static inline const QString SPELLS_CAST_MATCH = QStringLiteral("SPELLS_CAST_MATCH");
    static inline const QString TEMPORAL_ACTIVATIONS_MATCH = QStringLiteral("TEMPORAL_ACTIVATIONS_MATCH");
    static inline const QString TIROS = QStringLiteral("TIROS");
    static inline const QString TURNOS_FOME = QStringLiteral("TURNOS_FOME");

    // All 34 names, in the order above.
    static const QStringList NAMES;
    static constexpr int GOLD_SPECIALIZATION_MAX = 3;
    // The mycelium tracker reads a missing PARASITADOS_CAMPO as this and counts the board itself.
    static constexpr int PARASITADOS_CAMPO_MISSING = -1;

    // The value when a player's map leaves the counter out: 1 for the Count's shadow level and the
    // cannon's damage and shots, 2 for the constant factor, 10 for the crew goal, else 0.
    static int default_of(QStringView name);

    // The player's counters map (empty when missing or not an object).
    static QJsonObject counters(const QJsonObject& player);
    static bool has(const QJsonObject& player, QStringView name);
    // The counter as a whole number, its own default when missing.
    static int get(const QJsonObject& player, QStringView name);
    // The same with the reader's own default.
    static int get(const QJsonObject& player, QStringView name, int fallback);
    // A counter read as a truth value: not 0.
    static bool flag(const QJsonObject& player, QStringView name);
    // The gold specialisation, held within 0 (none) to 3.
    static int gold_specialization(const QJsonObject& player);
    // The spells cast or temporal activations of the match for a patron's ritual, the player's
    // "orixa_ritual_progress" standing in when the counter is missing.
    static int ritual_progress(const QJsonObject& player, QStringView name);
};
