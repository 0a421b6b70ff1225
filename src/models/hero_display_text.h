#pragma once
// The texts a hero display shows of a player record: the one-line counters summary, the name
// under the portrait, the opponent's ribbon and the gold specialisation's badge. Pure readers of
// the record; a missing field gives its default.
#include <QColor>
#include <QJsonObject>
#include <QString>

class HeroDisplayText {
public:
    // The class line, then " · " and the extras (omen, secrets, paralysis, golem, zero hero power,
    // the mayor) that hold.
    static QString counters_text(const QJsonObject& player);
    // "name · hero" (a campaign enemy always names both, with its own defaults), or the hero alone
    // when the name is empty.
    static QString hero_name(const QJsonObject& player, bool story_enemy);
    // A campaign enemy's name, else the hero's name up to its first comma, trimmed.
    static QString ribbon_text(const QJsonObject& player, bool story_enemy);

    // The gold specialisation's badge: its text (empty for none), tooltip and colour.
    struct GoldBadge {
        QString text;
        QString tooltip;
        QColor colour;
    };
    static GoldBadge gold_badge(const QJsonObject& player);
    // The badge of a specialisation index, 0 (none) to 3.
    static const GoldBadge& gold_badge_at(int index);
};
