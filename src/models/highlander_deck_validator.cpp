/*
 * Each deck entry is reduced to an id according to its variant type, and the deck walk keeps a set
 * of ids seen and stops at the first repeat. Ids are compared exactly, case included, and an empty
 * deck passes.
 */
#include "models/highlander_deck_validator.h"

#include <QJsonObject>
#include <QSet>

QString HighlanderDeckValidator::item_id(const Item& item) {
    if (const auto* instance = std::get_if<CardInstance>(&item)) {
        return instance->card_id;
    }
    if (const auto* data = std::get_if<CardData>(&item)) {
        return data->id;
    }
    const QJsonValue& value = std::get<QJsonValue>(item);
    if (value.isString()) {
        return value.toString();
    }
    if (value.isObject()) {
        const QJsonObject record = value.toObject();
        // Presence alone decides: a card_id that is there but empty or not text gives no id, and
        // "id" is not tried.
        const QJsonValue id = record.contains(QLatin1String("card_id"))
                                  ? record.value(QLatin1String("card_id"))
                                  : record.value(QLatin1String("id"));
        return id.isString() ? id.toString() : QString();
    }
    return {};
}

bool HighlanderDeckValidator::is_singleton_deck(const QList<Item>& deck_items) {
    QSet<QString> seen;
    for (const Item& item : deck_items) {
        const QString id = item_id(item);
        if (id.isEmpty()) {
            continue;
        }
        if (seen.contains(id)) {
            return false;
        }
        seen.insert(id);
    }
    return true;
}
