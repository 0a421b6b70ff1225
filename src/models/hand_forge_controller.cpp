/*
 * Both appliers send their deltas through forged_buff and write the pair it returns, so a live
 * card and a JSON record with the same id and keywords get the same amount. The caller gets back
 * what was applied, not what was asked for. Nothing remembers an earlier buff, so a second call
 * adds on top of the first.
 */
#include "models/hand_forge_controller.h"

#include "models/card_instance.h"
#include "platform/json.h"

QPair<int, int> HandForgeController::forged_buff(const QString& card_id, const QStringList& keywords,
                                                 int atk_delta, int hp_delta) {
    const int multiplier = card_id == DOUBLING_CARD || keywords.contains(DOUBLING_KEYWORD) ? 2 : 1;
    const bool extra = card_id == EXTRA_ATTACK_CARD || keywords.contains(EXTRA_ATTACK_KEYWORD);
    // A card that matches by both id and keyword still doubles only once. Deltas of 2 and 3 on a
    // card under both rules give 2 * 2 + 1 = 5 attack and 3 * 2 = 6 health; the extra point comes
    // even with an attack delta of 0.
    return {atk_delta * multiplier + (extra ? 1 : 0), hp_delta * multiplier};
}

QPair<int, int> HandForgeController::buff_card_in_hand(CardInstance* card, int atk_delta, int hp_delta) {
    if (!card) {
        return {0, 0};
    }
    const QPair<int, int> applied = forged_buff(card->card_id, card->keywords, atk_delta, hp_delta);
    card->add_hand_bonus(applied.first, applied.second);
    return applied;
}

QPair<int, int> HandForgeController::apply_hand_buff_dict(QJsonObject& card_dict, int atk_delta,
                                                          int hp_delta) {
    if (card_dict.isEmpty()) {
        return {0, 0};
    }
    const QString card_id = Json::get_string(card_dict, u"card_id", Json::get_string(card_dict, u"id"));
    const QPair<int, int> applied =
        forged_buff(card_id, Json::get_string_list(card_dict, u"keywords"), atk_delta, hp_delta);
    // Health before the buff, which is also the base for a missing max_health: health 4 with a
    // health buff of 2 leaves both at 6.
    const int health = Json::get_int(card_dict, u"health");
    const auto raise = [&card_dict](const QString& key, int from, int by) {
        // insert replaces the value or creates the key, so a record that lacked the bonus fields
        // has them afterwards.
        card_dict.insert(key, from + by);
    };
    raise(QStringLiteral("attack"), Json::get_int(card_dict, u"attack"), applied.first);
    raise(QStringLiteral("max_health"), Json::get_int(card_dict, u"max_health", health), applied.second);
    raise(QStringLiteral("health"), health, applied.second);
    raise(QStringLiteral("hand_bonus_attack"), Json::get_int(card_dict, u"hand_bonus_attack"), applied.first);
    raise(QStringLiteral("hand_bonus_health"), Json::get_int(card_dict, u"hand_bonus_health"),
          applied.second);
    return applied;
}
