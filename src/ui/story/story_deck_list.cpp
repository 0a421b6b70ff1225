/*
 * Gathers one class's candidate decks in a map keyed by id, then turns that map into the list the
 * drop-down shows. build() puts the starter first, then the catalogue's ready decks and the saved
 * decks, and adds the wanted deck last, when it is not there yet or has been changed. Only after
 * that are short decks dropped and the chosen index worked out, so the index counts offered decks.
 * The selection and the catalogue are only read.
 */
#include "ui/story/story_deck_list.h"

#include "core/card_database.h"
#include "core/deck_selection.h"
#include "models/story_deck_entry.h"
#include "models/story_deck_map.h"
#include "platform/json.h"

// A selection without a deck id gets one made from the prefix and the class, so the entry can
// still be found by id. A selection that came from a listed deck keeps that deck's id, which lets
// build() recognise the two as the same deck.
QJsonObject StoryDeckList::in_use_entry(const DeckSelection& selection, const QString& hero_class) {
    const QString id = selection.selected_deck_id.isEmpty() ? StoryDeckEntry::IN_USE_ID_PREFIX + hero_class
                                                            : selection.selected_deck_id;
    const QString name =
        selection.selected_deck_name.isEmpty() ? StoryDeckEntry::IN_USE_NAME : selection.selected_deck_name;
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("hero_class"), hero_class},
            {QStringLiteral("cards"), QJsonArray::fromStringList(selection.selected_deck_cards)},
            {QStringLiteral("orixa_id"), selection.selected_orixa_id},
            {QStringLiteral("has_conde_quest"), selection.selected_has_conde_quest},
            {QStringLiteral("_source"), StoryDeckEntry::SOURCE_IN_USE},
            {QStringLiteral("_dirty"), selection.selected_deck_dirty}};
}

StoryDeckList::Result StoryDeckList::build(const CardDatabase* catalogue, const DeckSelection& selection,
                                           const QString& hero_class, const QJsonArray& saved_decks) {
    StoryDeckMap map;
    const QString lower = hero_class.toLower();
    const QString starter_id = StoryDeckEntry::STARTER_ID_PREFIX + lower;
    const QJsonObject starter =
        catalogue ? Json::get_object(catalogue->starter_decks(), hero_class) : QJsonObject();
    map.put(starter_id,
            StoryDeckEntry::make(starter, StoryDeckEntry::SOURCE_STARTER, starter_id, hero_class));

    if (catalogue) {
        const QStringList iroko = catalogue->get_iroko_tempo_deck_cards(hero_class);
        if (iroko.size() == StoryDeckEntry::DECK_SIZE) {
            const QString id = StoryDeckEntry::IROKO_ID_PREFIX + lower;
            map.put(id, {{QStringLiteral("id"), id},
                         {QStringLiteral("name"), StoryDeckEntry::IROKO_NAME},
                         {QStringLiteral("hero_class"), hero_class},
                         {QStringLiteral("cards"), QJsonArray::fromStringList(iroko)},
                         {QStringLiteral("orixa_id"), QStringLiteral("orixa_iroko")},
                         {QStringLiteral("has_conde_quest"), false},
                         {QStringLiteral("_source"), StoryDeckEntry::SOURCE_READY}});
        }
        for (const QJsonValue& value : catalogue->get_bot_decks_for_hero(hero_class)) {
            const QJsonObject deck = Json::to_object(value);
            const QString id = StoryDeckEntry::STRATEGY_ID_PREFIX + StoryDeckEntry::id(deck);
            // A strategy keeps its own class: it applies only when that is the class shown.
            map.put(id, StoryDeckEntry::make(deck, StoryDeckEntry::SOURCE_STRATEGY, id));
        }
    }
    for (const QJsonValue& value : saved_decks) {
        const QJsonObject deck = Json::to_object(value);
        const QString id = StoryDeckEntry::id(deck);
        // The class must match exactly, including case. Ids with the starter prefix are passed
        // over, so a saved deck cannot compete with the starter entry put in above.
        if (Json::get_string(deck, u"hero_class") != hero_class ||
            id.startsWith(StoryDeckEntry::STARTER_ID_PREFIX)) {
            continue;
        }
        map.put(id, StoryDeckEntry::make(deck, StoryDeckEntry::SOURCE_SAVED));
    }

    QJsonObject wanted = selection.story_deck_selection_by_class.value(hero_class);
    const QString selected_class =
        catalogue ? Json::get_string(catalogue->get_hero(selection.selected_hero_id), u"hero_class")
                  : QString();
    // A full deck in use for this class takes precedence over the deck remembered for it. A deck
    // in use for another class leaves the remembered one standing.
    if (selected_class == hero_class && selection.holds_full_deck()) {
        wanted = in_use_entry(selection, hero_class);
    }
    const QString wanted_id = StoryDeckEntry::id(wanted);
    // An unchanged deck already in the map keeps its listed entry; a dirty one is put in under the
    // same id, because its cards may differ from the listed ones.
    if (!wanted.isEmpty() && (!map.contains(wanted_id) || StoryDeckEntry::is_dirty(wanted))) {
        map.put(wanted_id, wanted);
    }
    const QString select_id = wanted.isEmpty() ? starter_id : wanted_id;

    Result result;
    for (qsizetype i = 0; i < map.entries().size(); ++i) {
        const QJsonObject& entry = map.entries()[i];
        if (!StoryDeckEntry::is_full(entry)) {
            continue;
        }
        // The index is taken before the entry is appended and skips short decks: if the map holds
        // full, short, full, wanted, the wanted deck is at 3 in the map but is selected as 2.
        if (result.selected < 0 && map.ids()[i] == select_id) {
            result.selected = int(result.entries.size());
        }
        result.entries << entry;
    }
    // Reached when the deck looked for is not full and so was left out.
    if (result.selected < 0 && !result.entries.isEmpty()) {
        result.selected = 0;
    }
    return result;
}
