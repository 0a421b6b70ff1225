/*
 * Counts the catalogue's stages and the completed ones once, per season and per season and class,
 * so that judging a card afterwards takes only hash lookups. The constructor also keeps the arrays
 * it read; reads compares them with the current ones to tell whether the tallies still hold.
 */
#include "core/campaign_unlocks.h"

#include "core/card_database.h"
#include "platform/json.h"

#include <QStringList>

namespace {
int required_season(const QJsonObject& card) {
    return Json::get_int(card, u"required_campaign_season");
}
} // namespace

CampaignUnlocks::CampaignUnlocks(const QJsonObject& progress, const CardDatabase* catalogue)
    : _catalogue(catalogue), _made(true), _completed_list(Json::get_array(progress, u"completed_stages")),
      _unlocked_list(Json::get_array(progress, u"unlocked_cards")) {
    const QStringList unlocked = Json::get_string_list(progress, u"unlocked_cards");
    _unlocked = QSet<QString>(unlocked.cbegin(), unlocked.cend());
    // Without a catalogue the tallies stay empty, and is_card_unlocked refuses every card that
    // needs a season.
    if (!catalogue) {
        return;
    }
    _stage_list = catalogue->campaign_stages();
    const QStringList completed_list = Json::get_string_list(progress, u"completed_stages");
    const QSet<QString> completed(completed_list.cbegin(), completed_list.cend());
    for (const QJsonValue& value : std::as_const(_stage_list)) {
        const QJsonObject stage = Json::to_object(value);
        const int season = season_of(stage);
        const int done = completed.contains(Json::get_string(stage, u"id")) ? 1 : 0;
        Stages& of_season = _by_season[season];
        ++of_season.count;
        of_season.completed += done;
        // If a season has two stages of one class, both completed, and an open one of another, its
        // tallies are 2 of 3 and 2 of 2: a card bound to the first class passes, an unbound one
        // does not.
        Stages& of_class = _by_season_and_class[qMakePair(season, Json::get_string(stage, u"hero_class"))];
        ++of_class.count;
        of_class.completed += done;
    }
}

int CampaignUnlocks::season_of(const QJsonObject& stage) {
    return Json::get_int(stage, u"season", 1);
}

bool CampaignUnlocks::needs_campaign(const QJsonObject& card) {
    return required_season(card) > 0;
}

bool CampaignUnlocks::is_card_unlocked(const QJsonObject& card) const {
    const int season = required_season(card);
    if (season <= 0) {
        return true;
    }
    if (!_catalogue || !_unlocked.contains(Json::get_string(card, u"id"))) {
        return false;
    }
    const QString required_class = Json::get_string(card, u"required_campaign_class");
    const Stages stages = required_class.isEmpty()
                              ? _by_season.value(season)
                              : _by_season_and_class.value(qMakePair(season, required_class));
    // A season or class without stages yields 0 of 0, which must not count as completed.
    return stages.count > 0 && stages.completed == stages.count;
}

bool CampaignUnlocks::reads(const QJsonObject& progress, const CardDatabase* catalogue) const {
    // A default-constructed object would otherwise match an empty record with no catalogue.
    return _made && catalogue == _catalogue &&
           Json::get_array(progress, u"completed_stages") == _completed_list &&
           Json::get_array(progress, u"unlocked_cards") == _unlocked_list &&
           (!catalogue || catalogue->campaign_stages() == _stage_list);
}
