#pragma once
// The singleton-deck check: whether any card id occurs twice in a deck given as card ids, card
// models or card records, mixed in one list.
#include "models/card_data.h"
#include "models/card_instance.h"

#include <QJsonValue>
#include <QList>
#include <variant>

class HighlanderDeckValidator {
public:
    // A text is its own id, a record gives its "card_id" when present, else its "id"; any other
    // value gives no id.
    using Item = std::variant<QJsonValue, CardInstance, CardData>;

    HighlanderDeckValidator() = delete;

    // True when no id repeats; items without an id are skipped.
    static bool is_singleton_deck(const QList<Item>& deck_items);
    static QString item_id(const Item& item);
};
