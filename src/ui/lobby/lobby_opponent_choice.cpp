/*
 * Fills two linked drop-downs and keeps the session's deck selection in line with the picks. A
 * hero pick is stored first and then rebuilds the deck list from the session, which in turn stores
 * the deck index that list could offer. The session must not be null; without a catalogue only the
 * fixed entries appear.
 */
#include "ui/lobby/lobby_opponent_choice.h"

#include "core/card_database.h"
#include "core/game_session.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/modal_layer.h"
#include "ui/lobby/lobby_showcase.h"

// The value paired with a text is the deck's zero-based index, or -1 for the random choice, while
// the texts count from 1: "Deck 3 da IA" carries 2. An empty hero id stands for the random hero,
// whose decks are not known yet, so six numbered entries are offered.
QList<QPair<QString, int>> LobbyOpponentChoice::opponent_deck_items(const CardDatabase* catalogue,
                                                                    const QString& hero_id) {
    QList<QPair<QString, int>> items;
    if (hero_id.isEmpty()) {
        items << qMakePair(QStringLiteral("Sinergia Aleatória (6 Decks/Herói)"), -1);
        for (int i = 1; i <= 6; ++i) {
            items << qMakePair(QStringLiteral("Deck %1 da IA").arg(i), i - 1);
        }
        return items;
    }
    // Without a catalogue the array is empty and only the random entry remains, showing 0 decks.
    const QJsonArray decks = catalogue ? catalogue->get_bot_decks_for_hero(hero_id) : QJsonArray();
    items << qMakePair(QStringLiteral("Sinergia Aleatória (%1 Decks)").arg(decks.size()), -1);
    for (int i = 0; i < decks.size(); ++i) {
        const QJsonObject deck = Json::to_object(decks[i]);
        QString name = Json::get_string(deck, u"name");
        if (name.isEmpty()) {
            name = QStringLiteral("Deck %1").arg(i + 1);
        }
        // Both arguments go into one arg call, so a deck name containing something like %1 is not
        // taken for a placeholder.
        QString text = QStringLiteral("%1 · %2").arg(QString::number(i + 1), name);
        const QString orixa = Json::get_string(deck, u"orixa_id");
        if (!orixa.isEmpty() && catalogue) {
            const QString patron =
                LobbyShowcase::cut_before_comma(Json::get_string(catalogue->get_card(orixa), u"name"));
            if (!patron.isEmpty()) {
                text += QStringLiteral(" (%1)").arg(patron);
            }
        }
        items << qMakePair(text, i);
    }
    return items;
}

LobbyOpponentChoice::LobbyOpponentChoice(GameSession* session, CardDatabase* catalogue, BoxContainer* box,
                                         int font_size, qreal height, QObject* parent)
    : QObject(parent), _session(session), _catalogue(catalogue) {
    _opp_option = new DropDown();
    _opp_deck_option = new DropDown();
    for (DropDown* drop : {_opp_option, _opp_deck_option}) {
        drop->set_font_size(font_size);
        drop->set_custom_minimum_size(QSizeF(0, height));
        // A long hero or deck name is cut rather than widening the menu column.
        drop->set_fit_to_items(false);
        drop->set_clip(ClipShape::Rect);
        box->add_child(drop);
    }
    _build_opponent_dropdown();
}

void LobbyOpponentChoice::_build_opponent_dropdown() {
    _opp_option->clear();
    // The empty string stored as data is what opponent_deck_items later reads as the random hero.
    _opp_option->add_item(QStringLiteral("Herói Aleatório"), -1, QString());
    int selected = 0;
    if (_catalogue) {
        for (const QJsonObject& hero : _catalogue->all_heroes()) {
            const QString id = Json::get_string(hero, u"id");
            const int index = _opp_option->add_item(Json::get_string(hero, u"name"), -1, id);
            if (!id.isEmpty() && id == _session->selected_opponent_hero_id) {
                selected = index;
            }
        }
    }
    // Selected before the handlers are connected, so setting up the remembered hero cannot trigger
    // them.
    _opp_option->select(selected);
    connect(_opp_option, &DropDown::item_selected, this, [this](int, const QVariant& data) {
        _session->update_deck_selection(
            [&data](DeckSelection& selection) { selection.selected_opponent_hero_id = data.toString(); });
        // Must follow the update above, because the refresh takes the hero id from the session.
        _refresh_opponent_deck_dropdown();
    });
    connect(_opp_deck_option, &DropDown::item_selected, this, [this](int, const QVariant& data) {
        _session->update_deck_selection(
            [&data](DeckSelection& selection) { selection.selected_opponent_deck_index = data.toInt(); });
    });
    _refresh_opponent_deck_dropdown();
}

void LobbyOpponentChoice::_refresh_opponent_deck_dropdown() {
    // Read before the list is rebuilt, since the end of this method overwrites it.
    const int remembered = _session->selected_opponent_deck_index;
    _opp_deck_option->clear();
    const auto items = opponent_deck_items(_catalogue, _session->selected_opponent_hero_id);
    int selected = 0;
    for (int i = 0; i < items.size(); ++i) {
        _opp_deck_option->add_item(items[i].first, -1, items[i].second);
        // Values are compared, not positions, which are one higher. A remembered 2 selects
        // position 3 when the hero has three decks; a remembered 4 matches nothing, so position 0,
        // the random entry, stays selected.
        if (items[i].second == remembered) {
            selected = i;
        }
    }
    _opp_deck_option->select(selected);
    const int index = items.isEmpty() ? -1 : items[selected].second;
    // Stores the index actually shown, so a remembered 4 that this hero lacks becomes -1 in the
    // session and does not return with the next hero.
    _session->update_deck_selection(
        [index](DeckSelection& selection) { selection.selected_opponent_deck_index = index; });
}
