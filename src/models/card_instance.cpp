/*
 * Fills a hand card from a shared card definition and later writes the card, hand bonus included,
 * onto a minion.
 */
#include "models/card_instance.h"

#include "models/minion_instance.h"

CardInstance::CardInstance(std::shared_ptr<const CardData> card_data, int owner, QString uid)
    : uid(std::move(uid)), data(std::move(card_data)), owner_player_id(owner) {
    // Tests the member because card_data was moved from above and is now null.
    if (data) {
        card_id = data->id;
        cost = data->cost;
        attack = data->attack;
        health = data->health;
        max_health = data->health;
        keywords = data->keywords;
    }
}

void CardInstance::add_hand_bonus(int attack_delta, int health_delta) {
    hand_bonus_attack += attack_delta;
    hand_bonus_health += health_delta;
}

void CardInstance::transfer_to_minion(MinionInstance& minion) const {
    minion.card_id = card_id;
    minion.data = data;
    minion.owner_player_id = owner_player_id;
    minion.cost = cost;
    // The display values already include the hand bonus: a 2/3 card with +1/+1 gives a 3/4 minion,
    // so adding the copied bonus again would count it twice.
    minion.attack = get_display_attack();
    minion.health = get_display_health();
    minion.max_health = get_display_max_health();
    minion.hand_bonus_attack = hand_bonus_attack;
    minion.hand_bonus_health = hand_bonus_health;
    minion.keywords = keywords;
    minion.statuses = statuses;
}
