#pragma once
// The caps that keep triggered effects from repeating without end, as the server applies them:
// per-turn allowances per player, per source and for the whole turn, one once-per-match trigger
// per player, and the floors under discounted costs; also the target test of Esporos Criogênicos.
// A client copy that decides nothing in a match; a refused use answers false, never an error.
#include <QHash>
#include <QJsonObject>
#include <QString>

class AntiLoopGuard {
public:
    static constexpr int MAX_DEFILE_WAVES = 14;
    static constexpr int MAX_BELZEBU_PER_TURN = 3;
    static constexpr int MAX_FEIXE_CROMATICO_PER_TURN = 1;
    static constexpr int MIN_EQUACAO_SETE_CORES_COST = 1;
    static constexpr int GLOBAL_MIN_DISCOUNTED_COST = 1;
    static constexpr int GLOBAL_MAX_REACTIVE_PASSIVES_PER_TURN = 15;
    static constexpr int MAX_COCOON_PASSIVE_ADVANCES_PER_TURN = 2;
    static constexpr int MAX_ENCOURACADO_LEVIATA_PER_TURN = 2;
    static constexpr int MAX_CARAVELA_CRUZ_PER_TURN = 2;
    static constexpr int MAX_GALEAO_FILOSOFAL_PER_TURN = 2;
    static constexpr int MAX_CAPITAO_CORVO_ESCAPE_PER_TURN = 1;
    static constexpr int MAX_LEILOEIRO_VILA_RICA_PER_TURN = 3;

    static inline const QString GLOBAL_REACTIVE_PASSIVES = QStringLiteral("GLOBAL_REACTIVE_PASSIVES");

    // The count key of a per-player cap: the player index, an underscore and the cap's key.
    static QString player_key(int player_idx, const QString& key);

    // Grants one use under the key while fewer than the cap were granted this turn.
    bool try_consume(const QString& key, int max_per_turn);
    // The uses still open this turn under the key, at least 0; changes nothing.
    int get_remaining(const QString& key, int max_per_turn) const;
    bool try_consume_turn_limit(int player_idx, const QString& key, int max_per_turn);
    bool can_capitao_corvo_escape(int player_id);
    bool can_leiloeiro_vila_rica_draw(int player_id);
    bool can_trigger_encouracado_leviata(int player_id);
    bool can_trigger_caravela_cruz(int player_id);
    bool can_trigger_reactive_passive();
    // True the first time for a player in a match, false afterwards.
    bool try_trigger_once_per_match(int player_id);
    // A new turn: every count cleared, the once-per-match flags kept.
    void reset_turn();
    // A new match: every count cleared, players 0 and 1 back to not triggered, others dropped.
    void reset_match();

    const QHash<QString, int>& counts_this_turn() const { return _counts_this_turn; }
    const QHash<int, bool>& once_per_match_triggered() const { return _once_per_match_triggered; }

    // Discounts never bring a card printed above 0 below 1, nor any card below 0.
    static int clamp_discounted_cost(int base_cost, int candidate_cost);
    static int clamp_pirate_discount_cost(int raw_cost);
    static int clamp_equacao_sete_cores_cost(int raw_cost);
    static int get_effective_equacao_cost(int raw_cost) { return clamp_equacao_sete_cores_cost(raw_cost); }
    static bool can_batedor_generate_ouro(int spell_cost) { return spell_cost >= 1; }
    // Not empty, not a dormant cocoon and not parasited (keywords or statuses).
    static bool is_valid_cryogenic_spores_target(const QJsonObject& target);

private:
    QHash<QString, int> _counts_this_turn;
    QHash<int, bool> _once_per_match_triggered{{0, false}, {1, false}};
};
