#pragma once
// What the face of a card shows for a card record: its kind, title, cost, stats with their
// colours, type line, glow, preparation badge and art key. Pure: the face draws it, and the theme
// colours the rarity gem and formats the rule text.
#include <QColor>
#include <QJsonObject>
#include <QString>

struct CardFace {
    enum class Kind { Minion, Spell, Hero };
    Kind kind = Kind::Minion;
    QString hero_class;
    bool playable = false;
    bool condition = false;
    bool glow = false;
    QColor glow_border;
    int glow_width = 0;
    QColor glow_shadow;
    int glow_shadow_size = 0;
    QString title;
    QString cost;
    QColor cost_colour;
    QString rarity;    // as the record gives it, COMUM when absent
    QString rule_text; // the description, before the theme's formatter
    QString type_line;
    bool show_attack = false;
    bool show_health = false;
    QString attack;
    QColor attack_colour;
    QString health;
    QColor health_colour;
    bool tint_health_icon = false;
    bool show_preparation = false;
    QString preparation_text;
    QString art_key;

    // The face of a record; in_hand says whether the card is one of the viewer's hand, the only
    // place where it glows.
    static CardFace for_record(const QJsonObject& data, bool in_hand);
};
