/*
 * Looks up, in a step's own JSON, the answer to a target query and the message for a refused
 * command, and strips those keys from a copy of the step. The functions keep no state. An empty
 * optional means the step scripts nothing, which differs from a scripted empty list.
 */
#include "devserver/step_replies.h"

#include "platform/json.h"

std::optional<QJsonArray> StepReplies::targets(const QJsonObject& step, const QJsonObject& query) {
    const QJsonObject lists = Json::get_object(step, u"target_lists");
    for (const QString& key : {Json::get_string(query, u"card_uid"), Json::get_string(query, u"mode")}) {
        // An empty array under the card uid still wins over the mode; a value that is not an array
        // falls through.
        if (!key.isEmpty() && lists.value(key).isArray()) {
            return lists.value(key).toArray();
        }
    }
    if (step.value(u"valid_targets").isArray()) {
        return Json::get_array(step, u"valid_targets");
    }
    return std::nullopt;
}

std::optional<QString> StepReplies::refusal(const QJsonObject& step, const QString& action,
                                            const QJsonObject& command) {
    for (const QJsonValue& entry : Json::get_array(step, u"refusals")) {
        const QJsonObject refused = Json::to_object(entry);
        if (Json::get_string(refused, u"action") != action) {
            continue;
        }
        bool matches = true;
        // Values compare as JSON, so 3 and "3" differ. An entry without extra keys matches its
        // action whatever else the command holds.
        for (auto it = refused.begin(); it != refused.end() && matches; ++it) {
            if (it.key() != u"action" && it.key() != u"message") {
                matches = command.value(it.key()) == it.value();
            }
        }
        if (matches) {
            return Json::get_string(refused, u"message", QStringLiteral("Jogada recusada."));
        }
    }
    return std::nullopt;
}

QJsonObject StepReplies::without_replies(QJsonObject step) {
    for (const char* key : {"target_lists", "refusals", "valid_targets"}) {
        step.remove(QLatin1String(key));
    }
    return step;
}
