#pragma once
// A minion on a board. Its attack, health and maximum health already include what the card gathered
// in the hand; the two bonus fields record how much of it that was.
#include "models/card_data.h"

#include <QString>
#include <QStringList>
#include <memory>

class CardInstance;

class MinionInstance {
public:
    QString uid;
    QString card_id;
    std::shared_ptr<const CardData> data;
    int owner_player_id = 0;
    int cost = 0;
    int attack = 0;
    int health = 0;
    int max_health = 0;
    int hand_bonus_attack = 0;
    int hand_bonus_health = 0;
    bool summoned_this_turn = true;
    bool is_silenced = false;
    QStringList keywords;
    QStringList statuses;

    // The minion a card becomes: the new uid when given, else the card's.
    static MinionInstance from_card_instance(const CardInstance& card, const QString& new_uid = {});
};
