/*
 * Reduces a card's class fields to an everywhere flag or a list of normalised names, which allows
 * then compares exactly.
 */
#include "models/card_class_rule.h"

#include "models/card_data.h"
#include "platform/json.h"

namespace {
const QString NEUTRO = QStringLiteral("NEUTRO");
} // namespace

CardClassRule CardClassRule::of(const QString& own_class, const QStringList& allowed_classes) {
    CardClassRule rule;
    rule._everywhere = false;
    // A non-empty list replaces own_class instead of adding to it.
    for (const QString& entry : allowed_classes.isEmpty() ? QStringList{own_class} : allowed_classes) {
        const QString key = CardData::normalize_hero_class(entry);
        // One NEUTRO decides the whole rule wherever it stands: ARITMANTE followed by NEUTRO ends
        // with no names and everywhere set.
        if (key == NEUTRO) {
            rule._everywhere = true;
            rule._classes.clear();
            break;
        }
        rule._classes.append(key);
    }
    return rule;
}

CardClassRule CardClassRule::of_card(const QJsonObject& card) {
    return of(Json::get_string(card, u"hero_class", NEUTRO), Json::get_string_list(card, u"allowed_classes"));
}

bool CardClassRule::allows(const QString& normalized_class) const {
    return _everywhere || _classes.contains(normalized_class);
}
