/*
 * Builds a typed card from a catalogue record and answers whether a deck class may hold it.
 * from_dict copies the class names as written; normalising waits until a check, which goes through
 * CardClassRule.
 */
#include "models/card_data.h"

#include "models/card_class_rule.h"

#include "platform/json.h"

namespace {
// Every entry of a list, as text; an entry that is not text reads as empty, so the list keeps its
// length (a non-empty list still decides the class rule).
QStringList text_entries(const QJsonValue& value) {
    QStringList out;
    for (const QJsonValue& entry : Json::to_array(value)) {
        out << Json::to_string(entry);
    }
    return out;
}
} // namespace

CardData CardData::from_dict(const QJsonObject& record) {
    CardData card;
    card.id = Json::get_string(record, u"id", Json::get_string(record, u"card_id"));
    // Here and below the fallback is the field's own initial value, so the defaults are kept in
    // the class declaration alone.
    card.card_name = Json::get_string(record, u"name", card.card_name);
    card.card_type = Json::get_string(record, u"card_type", card.card_type);
    card.hero_class = Json::get_string(record, u"hero_class", card.hero_class);
    // As the catalogue reads it: an entry that is not text is dropped.
    card.allowed_classes = Json::get_string_list(record, u"allowed_classes");
    card.tribe = Json::get_string(record, u"tribe", card.tribe);
    card.rarity = Json::get_string(record, u"rarity", card.rarity);
    card.collectible = Json::get_bool(record, u"collectible", card.collectible);
    card.cost = Json::get_int(record, u"cost", card.cost);
    card.attack = Json::get_int(record, u"attack", card.attack);
    card.health = Json::get_int(record, u"health", card.health);
    // Needs card.id to be settled already, since a record without art_key uses it, including an id
    // taken from card_id.
    card.art_key = Json::get_string(record, u"art_key", card.id);
    card.description = Json::get_string(record, u"description", card.description);
    card.keywords = text_entries(record.value(u"keywords"));
    card.archetype = Json::get_string(record, u"archetype", card.archetype);
    return card;
}

QString CardData::normalize_hero_class(const QString& hero_class) {
    // Aliases are compared after trimming and upper-casing, so " valerius " also becomes
    // ARITMANTE. An empty name stays empty and does not turn into NEUTRO.
    const QString key = hero_class.trimmed().toUpper();
    if (key == QLatin1String("VALERIUS")) {
        return QStringLiteral("ARITMANTE");
    }
    if (key == QLatin1String("SOBERANO_ESPOROS")) {
        return QStringLiteral("SOBERANO_DOS_ESPOROS");
    }
    if (key == QLatin1String("SEU_CHUPACABRA")) {
        return QStringLiteral("CHUPACABRA");
    }
    return key;
}

bool CardData::is_allowed_for_hero_class(const QString& asked_class) const {
    return is_class_allowed(hero_class, allowed_classes, asked_class);
}

bool CardData::is_class_allowed(const QString& own_class, const QStringList& allowed_classes,
                                const QString& asked_class) {
    // Both sides must be normalised, because allows only compares text: asking for "valerius"
    // matches a card of class ARITMANTE. The rule is rebuilt on each call; for many checks on one
    // card, keep a CardClassRule instead.
    return CardClassRule::of(own_class, allowed_classes).allows(normalize_hero_class(asked_class));
}
