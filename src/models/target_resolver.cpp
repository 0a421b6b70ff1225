/*
 * Answers two questions: whether the mayor's aura is in force, and which target results. The JSON
 * and MinionInstance overloads share is_mayor for identity and add their own state checks; the
 * board scans stop at the first active mayor, and resolve_target takes the aura as a flag rather
 * than looking at boards itself.
 */
#include "models/target_resolver.h"

#include "models/minion_instance.h"
#include "platform/json.h"
#include "platform/random_source.h"

#include <algorithm>

namespace {
bool is_mayor(const QString& card_id, const QStringList& keywords) {
    return card_id == TargetResolver::MAYOR_CARD || keywords.contains(TargetResolver::MAYOR_KEYWORD);
}
} // namespace

bool TargetResolver::is_active_mayor(const QJsonObject& minion) {
    const QString card_id = Json::get_string(minion, u"card_id", Json::get_string(minion, u"id"));
    return is_mayor(card_id, Json::get_string_list(minion, u"keywords")) &&
           !Json::get_bool(minion, u"is_dormant_cocoon") && !Json::get_bool(minion, u"is_silenced");
}

bool TargetResolver::is_active_mayor(const MinionInstance& minion) {
    return is_mayor(minion.card_id, minion.keywords) && !minion.is_silenced;
}

bool TargetResolver::is_mayor_ze_bambu_active(const QJsonArray& boards) {
    // any_of over an empty range is false, so no boards, or empty ones, mean no aura.
    return std::any_of(boards.begin(), boards.end(), [](const QJsonValue& board) {
        const QJsonArray entries = board.toArray();
        return board.isArray() && std::any_of(entries.begin(), entries.end(), [](const QJsonValue& entry) {
                   return entry.isObject() && is_active_mayor(entry.toObject());
               });
    });
}

bool TargetResolver::is_mayor_ze_bambu_active(const QList<QList<MinionInstance>>& boards) {
    return std::any_of(boards.cbegin(), boards.cend(), [](const QList<MinionInstance>& board) {
        return std::any_of(board.cbegin(), board.cend(),
                           [](const MinionInstance& minion) { return is_active_mayor(minion); });
    });
}

QJsonValue TargetResolver::resolve_target(const QJsonValue& chosen_target, const QJsonArray& valid_targets,
                                          bool mayor_active) {
    // The emptiness test also keeps the draw below from getting 0 to -1 as its range; without the
    // aura no random number is drawn.
    if (valid_targets.isEmpty() || !mayor_active) {
        return chosen_target;
    }
    return valid_targets.at(RandomSource::global().randi_range(0, int(valid_targets.size()) - 1));
}
