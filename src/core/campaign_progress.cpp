/*
 * Keeps a player's campaign progress as a plain JSON record: it makes the starting record, folds
 * the server's stage rewards into it, and answers whether a card is open and what to tell the
 * player when it is not. It holds no state of its own; the caller owns the record, which is
 * changed in place. Finished campaigns are written here as text entries, while the unlock rules
 * themselves are left to CampaignUnlocks.
 */
#include "core/campaign_progress.h"

#include "core/campaign_unlocks.h"
#include "core/card_database.h"
#include "platform/json.h"

#include <QJsonArray>
#include <limits>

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

// Keeps the lists free of duplicates and of empty entries, so callers can pass a reward's field
// without checking it first.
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
    // The list above is a copy, so the addition is lost unless it is put back into the record.
    progress.insert(list_key, list);
}

// Gold and level arrive as new totals and replace the old ones, while experience arrives as an
// amount and is added. Folding the same reward twice therefore counts its experience twice.
void CampaignProgress::fold_reward(QJsonObject& progress, const QJsonObject& reward,
                                   const CardDatabase* catalogue) {
    if (reward.isEmpty()) {
        return;
    }
    const QString stage_id = Json::get_string(reward, u"stage_id");
    append_once(progress, u"completed_stages", stage_id);
    const qint64 gold = Json::get_int64(reward, u"new_total_gold");
    // Zero or less keeps the old total: with 120 gold, a new total of 150 stores 150 and a total
    // of 0 leaves 120.
    if (gold > 0) {
        progress.insert(QStringLiteral("gold"), gold);
    }
    const qint64 level = Json::get_int64(reward, u"new_level");
    if (level > 0) {
        progress.insert(QStringLiteral("level"), level);
    }
    // The server's numbers may be as large as a 64-bit integer holds: the sum stops at the limit.
    qint64 xp = 0;
    if (__builtin_add_overflow(Json::get_int64(progress, u"xp"), Json::get_int64(reward, u"xp_awarded"),
                               &xp)) {
        // A sum overflows only when both numbers have the same sign, so the sign of the award
        // alone tells which limit was passed.
        xp = Json::get_int64(reward, u"xp_awarded") > 0 ? std::numeric_limits<qint64>::max()
                                                        : std::numeric_limits<qint64>::min();
    }
    progress.insert(QStringLiteral("xp"), xp);
    append_once(progress, u"unlocked_cards", Json::get_string(reward, u"unlocked_card_id"));
    append_once(progress, u"unlocked_titles", Json::get_string(reward, u"unlocked_title"));

    if (Json::get_bool(reward, u"campaign_completed") && !stage_id.isEmpty()) {
        const QJsonObject stage = catalogue ? catalogue->get_story_stage(stage_id) : QJsonObject();
        const QString hero_class = Json::get_string(stage, u"hero_class");
        const int season = CampaignUnlocks::season_of(stage);
        // The first season is stored as the bare class and later ones with a prefix: class "mago"
        // gives "mago" in season 1 and "S2:mago" in season 2. An empty class adds nothing, as
        // append_once drops it.
        append_once(progress, u"completed_campaigns",
                    season > 1 && !hero_class.isEmpty() ? QStringLiteral("S%1:%2").arg(season).arg(hero_class)
                                                        : hero_class);
    }
}

// Cards that need no campaign are answered at once, without building the unlock rules from the
// record.
bool CampaignProgress::is_card_unlocked(const QJsonObject& progress, const QJsonObject& card,
                                        const CardDatabase* catalogue) {
    return !CampaignUnlocks::needs_campaign(card) ||
           CampaignUnlocks(progress, catalogue).is_card_unlocked(card);
}

// Does not check that the card is locked; the caller decides that first.
QString CampaignProgress::card_lock_message(const QJsonObject& card, const CardDatabase* catalogue) {
    const QString required_class = Json::get_string(card, u"required_campaign_class");
    if (required_class.isEmpty()) {
        return QStringLiteral("Conclua as 300 fases da Season 2 para liberar Guardião das Eras.");
    }
    QString hero_name =
        catalogue ? Json::get_string(catalogue->get_hero(required_class), u"name") : QString();
    // Without a catalogue or a hero name, the message shows the class id instead.
    if (hero_name.isEmpty()) {
        hero_name = required_class;
    }
    return QStringLiteral("Conclua as 20 fases de %1 na Season 2 para liberar esta missão lendária.")
        .arg(hero_name);
}
