/*
 * Translates a card record into the texts, colours and switches a card view needs. for_record
 * settles the kind first, because the type line, the stats shown and the health default depend on
 * it. Current numbers are compared with their base values to choose colours, and a missing base
 * value falls back to the current one, which reads as unchanged.
 */
#include "models/card_face.h"

#include "platform/json.h"

#include <QStringList>

namespace {

const QColor WHITE(0xFF, 0xFF, 0xFF);
const QColor CREAM(0xFF, 0xF4, 0xD8);
const QColor RAISED(0x7B, 0xFF, 0x95);
const QColor DAMAGED(0xFF, 0x85, 0x85);
const QColor HERO_HEALTH(0xE6, 0xF7, 0xFF);

QColor with_alpha(qreal r, qreal g, qreal b, qreal a) {
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

// "BOTO_ROSA" -> "Boto Rosa".
QString tribe_text(const QString& tribe) {
    // Empty parts are skipped, so doubled or outer underscores do not leave extra spaces.
    QStringList words = tribe.split(u'_', Qt::SkipEmptyParts);
    for (QString& w : words) {
        w = w.left(1).toUpper() + w.mid(1).toLower();
    }
    return words.join(u' ');
}

} // namespace

CardFace CardFace::for_record(const QJsonObject& d, bool in_hand) {
    CardFace f;
    const QString type = Json::get_string(d, u"card_type", QStringLiteral("MINION"));
    // Any type other than MINION, TOKEN or HERO is treated as a spell, and the comparison is
    // case-sensitive.
    f.kind = (type == u"MINION" || type == u"TOKEN") ? Kind::Minion
             : type == u"HERO"                       ? Kind::Hero
                                                     : Kind::Spell;
    f.hero_class = Json::get_string(d, u"hero_class", QStringLiteral("NEUTRO"));
    // Both highlights need in_hand, so the same record shown elsewhere has no glow.
    f.playable = (Json::get_bool(d, u"is_playable") || Json::get_bool(d, u"can_prepare")) && in_hand;
    f.condition = Json::get_bool(d, u"condition_met") && in_hand;

    f.glow = f.condition || f.playable;
    // The combined case must come first, or a card that is playable with its condition met would
    // get the weaker condition glow.
    if (f.condition && f.playable) {
        f.glow_border = QColor(0xFF, 0xD9, 0x4A);
        f.glow_width = 4;
        f.glow_shadow = with_alpha(1.0, 0.85, 0.24, 0.85);
        f.glow_shadow_size = 15;
    } else if (f.condition) {
        f.glow_border = QColor(0xE5, 0xB3, 0x39);
        f.glow_width = 3;
        f.glow_shadow = with_alpha(1.0, 0.85, 0.24, 0.48);
        f.glow_shadow_size = 8;
    } else if (f.playable) {
        f.glow_border = QColor(0x57, 0xFF, 0x9C);
        f.glow_width = 3;
        f.glow_shadow = with_alpha(0.25, 1.0, 0.55, 0.65);
        f.glow_shadow_size = 12;
    }

    f.title = Json::get_string(d, u"name", QStringLiteral("Carta"));
    const int cost = Json::get_int(d, u"cost");
    const int base_cost = Json::get_int(d, u"base_cost", cost);
    f.cost = QString::number(cost);
    // Cheaper than base is green and dearer is red: cost 2 with base_cost 3 gives green.
    f.cost_colour = cost < base_cost   ? QColor(0x7C, 0xFF, 0x9B)
                    : cost > base_cost ? QColor(0xFF, 0x73, 0x73)
                                       : WHITE;
    f.rarity = Json::get_string(d, u"rarity", QStringLiteral("COMUM"));
    f.rule_text = Json::get_string(d, u"description");

    switch (f.kind) {
    case Kind::Hero:
        f.type_line = QStringLiteral("Herói Corrompido");
        break;
    case Kind::Minion:
        f.type_line = tribe_text(Json::get_string(d, u"tribe", QStringLiteral("VARANDEL")));
        break;
    case Kind::Spell:
        f.type_line = QStringLiteral("Magia");
        break;
    }

    f.show_attack = f.kind == Kind::Minion;
    f.show_health = f.kind != Kind::Spell;
    f.tint_health_icon = f.kind == Kind::Hero;
    // The fallback depends on the kind: 5 for a hero, 1 for the others.
    const int health = Json::get_int(d, u"health", f.kind == Kind::Hero ? 5 : 1);
    f.health = QString::number(health);
    // A hero's health keeps one fixed colour, and its attack fields are left untouched. Spells do
    // pass through the other branch, but show_attack and show_health are false for them.
    if (f.kind == Kind::Hero) {
        f.health_colour = HERO_HEALTH;
    } else {
        const int attack = Json::get_int(d, u"attack");
        const int base_attack = Json::get_int(d, u"base_attack", attack);
        const int max_health = Json::get_int(d, u"max_health", health);
        const int base_health = Json::get_int(d, u"base_health", max_health);
        f.attack = QString::number(attack);
        // A hand bonus counts as a raise even when attack equals base_attack, as it does when the
        // record has no base value.
        f.attack_colour =
            (attack > base_attack || Json::get_int(d, u"hand_bonus_attack") > 0) ? RAISED : CREAM;
        // Damage wins over a raise.
        f.health_colour = health < max_health                                                        ? DAMAGED
                          : (max_health > base_health || Json::get_int(d, u"hand_bonus_health") > 0) ? RAISED
                                                                                                     : CREAM;
    }

    f.show_preparation = Json::get_bool(d, u"is_prepared");
    // The text is filled in even when show_preparation is false, so that switch decides whether it
    // is seen. A locked card shows the waiting label in place of its discount.
    f.preparation_text = Json::get_bool(d, u"prepared_locked")
                             ? QStringLiteral("⏳ PRÓXIMO TURNO")
                             : QStringLiteral("PREPARADA · −%1").arg(Json::get_int(d, u"prepared_discount"));

    // Only an absent key falls back: a present empty key means no art.
    if (d.contains(u"art_key")) {
        f.art_key = Json::get_string(d, u"art_key");
    } else if (d.contains(u"card_id")) {
        f.art_key = Json::get_string(d, u"card_id");
    } else {
        f.art_key = Json::get_string(d, u"id");
    }
    return f;
}
