/*
 * Reads a snapshot's known events and reports those aimed at a hero. Quest events and newly set
 * secrets are emitted directly by route. Secret reveals take a separate path: one method collects
 * them as plain objects and another emits a single one, so the caller decides when each is
 * announced. Events whose target is not one of the two hero ids are dropped.
 */
#include "ui/hud/quest_secret_event_router.h"

#include "core/card_database.h"
#include "models/match_event_type.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/element_templates.h"
#include "platform/services.h"

#include <QJsonArray>

namespace {

using T = MatchEventType;

} // namespace

void QuestSecretEventRouter::register_template() {
    ElementTemplates::instance().register_template(TEMPLATE_NAME,
                                                   [] { return new QuestSecretEventRouter(); });
}

int QuestSecretEventRouter::player_from_hero_uid(const QString& uid) {
    if (uid == u"HERO_0") {
        return 0;
    }
    return uid == u"HERO_1" ? 1 : -1;
}

QJsonObject QuestSecretEventRouter::_card(const QString& card_id) {
    if (card_id.isEmpty()) {
        return {};
    }
    const CardDatabase* cards = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));
    return cards ? cards->get_card(card_id) : QJsonObject();
}

QList<QJsonObject> QuestSecretEventRouter::collect_secret_reveals(const QJsonObject& snapshot) const {
    QList<QJsonObject> reveals;
    for (const QJsonObject& event : T::known_events(snapshot)) {
        if (T::type(event) != T::SECRET_REVEALED) {
            continue;
        }
        // The event's target names the hero, while its source carries the secret's id, which is
        // also the key for the card lookup.
        const int player = player_from_hero_uid(T::target(event));
        if (player < 0) {
            continue;
        }
        const QString secret_id = T::source(event);
        reveals << QJsonObject{
            {"player_id", player}, {"secret_id", secret_id}, {"card_data", _card(secret_id)}};
    }
    return reveals;
}

void QuestSecretEventRouter::emit_secret_triggered(const QJsonObject& reveal) {
    // The payload is rebuilt from three named keys, so extra keys in the reveal do not reach
    // listeners, and a missing player becomes -1.
    emit secret_triggered(Json::get_int(reveal, u"player_id", -1),
                          QJsonObject{{"player_id", Json::get_int(reveal, u"player_id", -1)},
                                      {"secret_id", Json::get_string(reveal, u"secret_id")},
                                      {"card_data", Json::get_object(reveal, u"card_data")}});
}

void QuestSecretEventRouter::route(const QJsonObject& snapshot) {
    const QJsonArray players = Json::get_array(snapshot, u"players");
    for (const QJsonObject& event : T::known_events(snapshot)) {
        const int player = player_from_hero_uid(T::target(event));
        // The hero's number is used as an index into players: with one player listed, HERO_1 gives
        // 1 >= 1 and is skipped.
        if (player < 0 || player >= players.size() || !players.at(player).isObject()) {
            continue;
        }
        // Card and target come from the player's state in the snapshot, not from the event, so
        // several progress events in one snapshot share a target. Without a quest the target falls
        // back to 1.
        const QJsonObject quest =
            MatchRecords::legendary_quest(players.at(player).toObject()).value_or(QJsonObject());
        const int target = Json::get_int(quest, u"target", 1);
        const QString type = T::type(event);
        if (type == T::QUEST_STARTED) {
            emit quest_started(player, _card(Json::get_string(quest, u"card_id")), 0, target);
        } else if (type == T::QUEST_PROGRESS) {
            emit quest_progressed(player, T::value(event), target);
        } else if (type == T::QUEST_COMPLETED) {
            emit quest_completed(player, _card(Json::get_string(quest, u"card_id")));
        } else if (type == T::SECRET_SET) {
            // Only the count is passed on, with nothing that identifies the secret.
            emit secret_added(player, QJsonObject{{"count", T::value(event)}});
        }
    }
}
