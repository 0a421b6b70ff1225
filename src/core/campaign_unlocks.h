#pragma once
// Which campaign reward cards a progress record lets the player use, read once from the record and
// the catalogue's stages: the cards the server granted and, per season (and per season and class),
// whether every stage of it is completed. A card with a required campaign season needs the grant
// and every stage of that season (of its class, when bound to one) completed.
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPair>
#include <QSet>
#include <QString>

class CardDatabase;

class CampaignUnlocks {
public:
    CampaignUnlocks() = default;
    CampaignUnlocks(const QJsonObject& progress, const CardDatabase* catalogue);

    // Whether the card asks for a campaign at all (a required season above 0).
    static bool needs_campaign(const QJsonObject& card);
    // A stage's "season", 1 when it names none.
    static int season_of(const QJsonObject& stage);
    bool is_card_unlocked(const QJsonObject& card) const;
    // Whether these were read from the same lists of the record and the same stages (cheap while
    // they are unchanged).
    bool reads(const QJsonObject& progress, const CardDatabase* catalogue) const;

private:
    struct Stages {
        int count = 0;
        int completed = 0;
    };
    const CardDatabase* _catalogue = nullptr;
    bool _made = false;
    QJsonArray _completed_list;
    QJsonArray _unlocked_list;
    QJsonArray _stage_list;
    QSet<QString> _unlocked;
    QHash<int, Stages> _by_season;
    QHash<QPair<int, QString>, Stages> _by_season_and_class;
};
