#pragma once
// What a board token reads from one minion record: the flags (keywords then statuses, trimmed and
// upper-cased), the numbers with their defaults and the predicates by which the token chooses its
// look and its effect list. The look rules here are pure, so the precedence of frames, overlays,
// colours and badges is decided in one place.
#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVector3D>

struct SummonTheme {
    QColor primary;
    QColor accent;
    QVector3D flash{1, 1, 1}; // tint components, may exceed 1
    bool is_legend = false;
    int sparks = 5;
};

class BoardMinionState {
public:
    static BoardMinionState from_record(const QJsonObject& record);
    // Every item of a list turned to text, trimmed and upper-cased; a value that is not a list
    // gives nothing.
    static QStringList upper_flags(const QJsonValue& list);

    QJsonObject record;
    QStringList flags;    // keywords followed by statuses
    QStringList keywords; // keywords only

    int attack = 0;
    int base_attack = 0;
    int health = 1;
    int max_health = 1;
    int base_health = 1;
    int max_turn_triggers = 0;
    int remaining_turn_triggers = 0;
    int countdown_turns = 0;

    bool frozen = false;
    bool silenced = false;
    bool dormant = false;
    bool death_marked = false;
    bool spell_immune = false;
    bool shadow = false;
    bool drain = false;
    bool shielded = false;
    bool guardian = false;
    bool poisonous = false;
    bool parasitized = false;
    bool corroded = false;
    bool legendary = false;
    bool imprisoned = false;
    bool can_attack = false;
    bool summoned_this_turn = false;

    bool has(const char* flag) const { return flags.contains(QLatin1String(flag)); }

    // Frame of the base sheet: 3 shielded, 1 guardian, 2 poisonous, 0 otherwise.
    int base_frame() const;
    // Frame of the special-state sheet by priority, -1 when nothing applies.
    int special_overlay_frame() const;
    // Frame of the alchemical sheet (0 to 3), -1 hidden (also while dormant or silenced).
    int alchemy_frame() const;
    // Whether the nautical overlay may show at all: not while dormant or silenced (the frame itself
    // is the pirate fleet's rule).
    bool shows_nautical_overlay() const { return !dormant && !silenced; }
    // Opacity at rest: 0 while strike-hidden, 0.65 in shadow (keyword or status), else 1.
    qreal resting_opacity(bool strike_hidden) const;
    QColor attack_colour() const;
    QColor health_colour() const;
    // The hourglass badge text, empty when the badge is hidden.
    QString hourglass_text() const;
    // The cocoon badge text, empty when hidden.
    QString cocoon_text() const;
    // The highlight ring colour, invalid when the ring is hidden.
    QColor highlight_colour(bool selected_attacker, bool valid_target, bool destroying) const;
    // The rarity gem colour, invalid for a rarity without a gem.
    static QColor rarity_gem_colour(const QString& rarity);
    bool shows_rarity_gem() const;
    bool shows_shield_bubble() const { return !dormant && shielded; }
    bool shows_sleep_label() const;
    bool shows_parasite_ring() const { return parasitized && !silenced; }
    // The card id whose effect icon the token shows, empty while silenced or dormant.
    QString effect_icon_card_id() const;
    // Whether the prey mark flag is present.
    bool prey_marked() const { return has("PRESA_MARCADA"); }

    // The summon theme; class_accent is the theme service's accent for the record's class, invalid
    // when that service is absent.
    SummonTheme summon_theme(bool token_dormant, const QColor& class_accent) const;
};
