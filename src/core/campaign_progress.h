#pragma once
// The rules over the player's campaign progress record ({gold, xp, level, completed_stages,
// unlocked_cards, unlocked_titles, completed_campaigns}, as the server keeps it): the default
// record, folding a won stage's reward into it, and whether a campaign reward card may be used.
// The record itself stays a JSON object, so a reply the server extends loses nothing.
#include <QJsonObject>
#include <QString>

class CardDatabase;

class CampaignProgress {
public:
    static QJsonObject default_record();
    // Folds a snapshot's story_reward into the record: gold and level are totals, experience a
    // delta; a stage, card, title or finished campaign joins its list once.
    static void fold_reward(QJsonObject& progress, const QJsonObject& reward, const CardDatabase* catalogue);
    // A card with a required campaign season needs the server's grant and every stage of that
    // season (of its class, when bound to one) completed (see CampaignUnlocks, which reads the
    // record once for many cards).
    static bool is_card_unlocked(const QJsonObject& progress, const QJsonObject& card,
                                 const CardDatabase* catalogue);
    static QString card_lock_message(const QJsonObject& card, const CardDatabase* catalogue);

private:
    static void append_once(QJsonObject& progress, QStringView list_key, const QString& entry);
};
