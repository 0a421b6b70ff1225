#pragma once
// One copy of a card in a hand, with the attack and health it gathered there.
#include "models/card_data.h"

#include <QString>
#include <QStringList>
#include <memory>

class MinionInstance;

class CardInstance {
public:
    QString uid;
    QString card_id;
    std::shared_ptr<const CardData> data; // the definition it was built from, shared
    int owner_player_id = 0;
    int cost = 0;
    int attack = 0;     // without the hand bonus
    int health = 0;     // without the hand bonus
    int max_health = 0; // without the hand bonus
    int hand_bonus_attack = 0;
    int hand_bonus_health = 0;
    QStringList keywords;
    QStringList statuses;

    // With a definition, takes its id, cost, attack, health (also as maximum) and a copy of its
    // keywords.
    explicit CardInstance(std::shared_ptr<const CardData> card_data = nullptr, int owner = 0,
                          QString uid = {});

    int get_display_attack() const { return attack + hand_bonus_attack; }
    int get_display_health() const { return health + hand_bonus_health; }
    int get_display_max_health() const { return max_health + hand_bonus_health; }
    // Negative deltas lower the bonus; there is no bound.
    void add_hand_bonus(int attack_delta, int health_delta);
    // Puts this card on the minion: its identity and cost, its display values as the minion's
    // attack, health and maximum health, its bonuses, and copies of its flags. The minion's uid,
    // summoned_this_turn and is_silenced stay as they are.
    void transfer_to_minion(MinionInstance& minion) const;
};
