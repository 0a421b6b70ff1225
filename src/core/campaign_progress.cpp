#include "core/campaign_progress.h"

#include "core/card_database.h"
#include "platform/json.h"

#include <QJsonArray>
#include <QSet>

namespace {
int season_of(const QJsonObject& stage) {
    return Json::get_int(stage, u"season", 1);
}
} // namespace

QJsonObject CampaignProgress::default_record() {
    return QJsonObject{
        {QStringLiteral("gold"), 0},
        {QStringLiteral("xp"), 0},
        {QStringLiteral("level"), 1},
        {QStringLiteral("completed_stages"), QJsonArray()},
        {QStringLiteral("unlocked_cards"), QJsonArray()},
        {QStringLiteral("unlocked_titles"), QJsonArray()},
        {QStringLiteral("completed_campaigns"), QJsonArray()},
    };
}

void CampaignProgress::append_once(QJsonObject& progress, QStringView list_key, const QString& entry) {
    if (entry.isEmpty()) {
        return;
    }
    // A list the record lacks, or holds as something else, starts with this entry.
    QJsonArray list = Json::get_array(progress, list_key);
    if (list.contains(entry)) {
        return;
    }
    list.append(entry);
    progress.insert(list_key, list);
}

void CampaignProgress::fold_reward(QJsonObject& progress, const QJsonObject& reward,
                                   const CardDatabase* catalogue) {
    if (reward.isEmpty()) {
        return;
    }
    const QString stage_id = Json::get_string(reward, u"stage_id");
    append_once(progress, u"completed_stages", stage_id);
    const qint64 gold = Json::get_int64(reward, u"new_total_gold");
    if (gold > 0) {
        progress.insert(QStringLiteral("gold"), gold);
    }
    const qint64 level = Json::get_int64(reward, u"new_level");
    if (level > 0) {
        progress.insert(QStringLiteral("level"), level);
    }
    progress.insert(QStringLiteral("xp"),
                    Json::get_int64(progress, u"xp") + Json::get_int64(reward, u"xp_awarded"));
    append_once(progress, u"unlocked_cards", Json::get_string(reward, u"unlocked_card_id"));
    append_once(progress, u"unlocked_titles", Json::get_string(reward, u"unlocked_title"));

    if (Json::get_bool(reward, u"campaign_completed") && !stage_id.isEmpty()) {
        const QJsonObject stage = catalogue ? catalogue->get_story_stage(stage_id) : QJsonObject();
        const QString hero_class = Json::get_string(stage, u"hero_class");
        const int season = season_of(stage);
        append_once(progress, u"completed_campaigns",
                    season > 1 && !hero_class.isEmpty() ? QStringLiteral("S%1:%2").arg(season).arg(hero_class)
                                                        : hero_class);
    }
}

bool CampaignProgress::is_card_unlocked(const QJsonObject& progress, const QJsonObject& card,
                                        const CardDatabase* catalogue) {
    const int season = Json::get_int(card, u"required_campaign_season");
    if (season <= 0) {
        return true;
    }
    if (!Json::get_string_list(progress, u"unlocked_cards").contains(Json::get_string(card, u"id"))) {
        return false;
    }
    if (!catalogue) {
        return false;
    }
    const QString required_class = Json::get_string(card, u"required_campaign_class");
    const QStringList completed_list = Json::get_string_list(progress, u"completed_stages");
    const QSet<QString> completed(completed_list.cbegin(), completed_list.cend());
    bool any_required = false;
    for (const QJsonValue& value : catalogue->campaign_stages()) {
        const QJsonObject stage = Json::to_object(value);
        if (season_of(stage) != season ||
            (!required_class.isEmpty() && Json::get_string(stage, u"hero_class") != required_class)) {
            continue;
        }
        any_required = true;
        if (!completed.contains(Json::get_string(stage, u"id"))) {
            return false;
        }
    }
    return any_required;
}

QString CampaignProgress::card_lock_message(const QJsonObject& card, const CardDatabase* catalogue) {
    const QString required_class = Json::get_string(card, u"required_campaign_class");
    if (required_class.isEmpty()) {
        return QStringLiteral("Conclua as 300 fases da Season 2 para liberar Guardião das Eras.");
    }
    QString hero_name =
        catalogue ? Json::get_string(catalogue->get_hero(required_class), u"name") : QString();
    if (hero_name.isEmpty()) {
        hero_name = required_class;
    }
    return QStringLiteral("Conclua as 20 fases de %1 na Season 2 para liberar esta missão lendária.")
        .arg(hero_name);
}
