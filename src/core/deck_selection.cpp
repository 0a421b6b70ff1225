/*
 * Fills the deck selection from one of two sources: a class's starter deck in the catalogue, or a
 * deck record in JSON. Both paths overwrite the id, name, cards, patron, quest flag and dirty flag
 * together, so nothing of the previous deck remains in those fields. The opponent and story fields
 * are left alone.
 */
#include "core/deck_selection.h"

#include "core/card_database.h"
#include "platform/json.h"

#include <cmath>

namespace {
// "Inicial Chupacabra" for CHUPACABRA: the name a starter deck goes by when the catalogue names none.
QString fallback_starter_name(const QString& hero_class) {
    // Empty parts are skipped, so doubled underscores add no extra spaces. "MESTRE_TATICO" gives
    // "Inicial Mestre Tatico", without accents; an empty class gives "Inicial" once trimmed.
    QStringList words;
    for (const QString& word : hero_class.split(u'_', Qt::SkipEmptyParts)) {
        words << word.left(1).toUpper() + word.mid(1).toLower();
    }
    return QStringLiteral("Inicial %1").arg(words.join(u' ')).trimmed();
}
} // namespace

void DeckSelection::use_starter_deck(const CardDatabase* catalogue, const QString& hero_class) {
    const QJsonObject starter =
        catalogue ? Json::get_object(catalogue->starter_decks(), hero_class) : QJsonObject();
    // The id is set even when the catalogue is null. The hero id is not touched here, so a caller
    // changing class sets it separately.
    selected_deck_id = STARTER_DECK_ID_PREFIX + hero_class.toLower();
    selected_deck_name = Json::get_string(starter, u"name");
    if (selected_deck_name.isEmpty()) {
        selected_deck_name = fallback_starter_name(hero_class);
    }
    selected_deck_cards = catalogue ? catalogue->get_starter_deck_cards(hero_class) : QStringList();
    selected_orixa_id = catalogue ? catalogue->get_starter_deck_orixa(hero_class) : QString();
    selected_has_conde_quest = catalogue && catalogue->get_starter_deck_has_conde(hero_class);
    selected_deck_dirty = false;
}

DeckSelection DeckSelection::at_start_up(const CardDatabase* catalogue) {
    DeckSelection selection;
    selection.use_starter_deck(catalogue, START_HERO_CLASS);
    return selection;
}

bool DeckSelection::holds_full_deck() const {
    return selected_deck_cards.size() == CardDatabase::DECK_SIZE;
}

void DeckSelection::equip_deck(const QJsonObject& deck, const CardDatabase* catalogue) {
    const QString deck_class = Json::get_string(deck, u"hero_class");
    // Without a class name or a catalogue, the hero chosen earlier stays selected.
    if (!deck_class.isEmpty() && catalogue) {
        selected_hero_id = Json::get_string(catalogue->get_hero(deck_class), u"id");
    }
    selected_deck_id = deck_id(deck);
    selected_deck_name = Json::get_string(deck, u"name");
    selected_deck_cards = Json::get_string_list(deck, u"cards");
    selected_orixa_id = Json::get_string(deck, u"orixa_id");
    selected_has_conde_quest = Json::get_bool(deck, u"has_conde_quest");
    selected_deck_dirty = Json::get_bool(deck, u"is_session_override");
}

QString DeckSelection::deck_id(const QJsonObject& deck) {
    const QJsonValue id = deck.value(u"id");
    if (id.isString()) {
        return id.toString();
    }
    // NaN stands for "not a number", so other JSON types fall through to the empty id. The limit
    // lies just under 2^53, where doubles still hold whole numbers exactly, and keeps the cast
    // within qint64: 42.0 gives "42", 4.5 gives an empty id.
    const double number = id.toDouble(std::nan(""));
    if (id.isDouble() && std::isfinite(number) && number == std::floor(number) &&
        std::fabs(number) < 9.0e15) {
        return QString::number(qint64(number));
    }
    return {};
}
