/*
 * Derives stage states and labels from the campaign list, the stage records and a set of completed
 * ids. That set can be built once from the progress record and passed to both the status and the
 * counting functions.
 */
#include "models/stage_unlock_chain.h"

#include "platform/json.h"

QList<StageUnlockChain::Status> StageUnlockChain::statuses(const QList<QJsonObject>& campaign,
                                                           const QSet<QString>& completed) {
    QList<Status> out;
    out.reserve(campaign.size());
    bool previous_cleared = false;
    for (qsizetype i = 0; i < campaign.size(); ++i) {
        Status status;
        status.cleared = completed.contains(Json::get_string(campaign[i], u"id"));
        // A cleared stage stays open even after an uncleared one. With stages 1 and 3 of five
        // cleared, 1 to 4 are open and 5 is locked.
        status.unlocked = i == 0 || status.cleared || previous_cleared;
        previous_cleared = status.cleared;
        out << status;
    }
    return out;
}

bool StageUnlockChain::shown_under_act(const QJsonObject& stage, int season, int act_filter) {
    // A stage without an act counts as act 1.
    return season != 2 || act_filter == 0 || Json::get_int(stage, u"act", 1) == act_filter;
}

int StageUnlockChain::stage_number(const QJsonObject& stage, int position) {
    return Json::get_int(stage, u"stage_number", position + 1);
}

int StageUnlockChain::cleared_count(const QList<QJsonObject>& stages, const QSet<QString>& completed) {
    int count = 0;
    for (const QJsonObject& stage : stages) {
        // Counts list entries, so a stage listed twice counts twice.
        count += completed.contains(Json::get_string(stage, u"id")) ? 1 : 0;
    }
    return count;
}

QString StageUnlockChain::act_tab_text(int act) {
    if (act <= 0) {
        return QStringLiteral("Todas as fases");
    }
    // Act 2 gives (2 - 1) * 5 + 1 = 6 and 2 * 5 = 10, so "Ato 2 · 6–10".
    return QStringLiteral("Ato %1 · %2–%3")
        .arg(act)
        .arg((act - 1) * STAGES_PER_ACT + 1)
        .arg(act * STAGES_PER_ACT);
}

QSet<QString> StageUnlockChain::completed_set(const QJsonObject& progress) {
    const QStringList ids = Json::get_string_list(progress, u"completed_stages");
    return QSet<QString>(ids.cbegin(), ids.cend());
}
