/*
 * Shows the card collection of the deck studio as pages of tiles, with a search field, filters,
 * mana buttons and a mana curve around them. A filter handler stores its one value and goes
 * through _reset_collection_page to _refresh_collection, which throws the old tiles away, runs the
 * query and builds the tiles of one page. Clicks on a tile go to the editor, which owns the deck;
 * holds go to the preview. Both build methods must run before the first real refresh, because that
 * refresh uses the curve as well as the grid.
 */
#include "ui/deck/deck_collection_browser.h"

#include "core/card_database.h"
#include "core/game_session.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/controls/text_field.h"
#include "ui/board/card/card_ui.h"
#include "ui/deck/deck_card_preview.h"
#include "ui/deck/deck_collection_grid.h"
#include "ui/deck/deck_editor.h"
#include "ui/deck/deck_mana_curve.h"
#include "ui/deck/deck_studio_style.h"

#include <algorithm>

using Style = DeckStudioStyle;

namespace {
// Room for a phone face at the scale below: 207 / 1.15 is 180 and 290 / 1.15 is about 252 in the
// face's own units. Change the slot and the scale together.
const QSizeF PHONE_SLOT(207, 290);
constexpr qreal PHONE_FACE_SCALE = 1.15;
} // namespace

// Only stores the pointers; the controls come with the build methods. A null catalogue gives an
// empty collection, while session, editor and preview are used without a check.
DeckCollectionBrowser::DeckCollectionBrowser(GameSession* session, CardDatabase* catalogue,
                                             DeckEditor* editor, DeckCardPreview* preview, bool mobile,
                                             QObject* parent)
    : QObject(parent), _session(session), _catalogue(catalogue), _editor(editor), _preview(preview),
      _mobile(mobile) {}

DropDown* DeckCollectionBrowser::_filter_option(BoxContainer* row,
                                                const QList<QPair<QString, QString>>& entries) {
    auto* option = new DropDown(row);
    option->set_h_size_flags(SIZE_EXPAND_FILL);
    option->set_custom_minimum_size(QSizeF(0, 40));
    for (const auto& [label, key] : entries) {
        // The key travels as the item's data, and the pick handlers read it back by index, so
        // labels can be reworded without touching the filters.
        option->add_item(label, -1, key);
    }
    // Runs before the caller connects item_selected, so the initial choice does not reach a pick
    // handler.
    option->select(0);
    Style::theme_drop_down(option);
    return option;
}

void DeckCollectionBrowser::_build_collection_column(BoxContainer* body) {
    auto* column = BoxContainer::column(body, 8);
    column->set_h_size_flags(SIZE_EXPAND_FILL);

    _search_edit = new TextField(column);
    _search_edit->set_placeholder(QStringLiteral("Buscar nome, efeito ou tribo…"));
    _search_edit->set_custom_minimum_size(QSizeF(0, 40));
    connect(_search_edit, &TextField::text_changed, this, &DeckCollectionBrowser::_on_search_changed);
    Style::theme_text_field(_search_edit);

    auto* filters = BoxContainer::row(column, 8);
    _collection_option = _filter_option(filters, DeckCollectionQuery::collections());
    connect(_collection_option, &DropDown::item_selected, this,
            [this](int index, const QVariant&) { _on_collection_filter_picked(index); });
    _type_option = _filter_option(filters, DeckCollectionQuery::types());
    connect(_type_option, &DropDown::item_selected, this,
            [this](int index, const QVariant&) { _on_type_filter_picked(index); });

    auto* mana_row = BoxContainer::row(column, 6);
    Label* mana = Style::_studio_label(QStringLiteral("MANA"), 14, Style::GOLD);
    mana->set_font_size(14, true);
    mana->set_v_size_flags(SIZE_SHRINK_CENTER);
    mana_row->add_child(mana);
    const QStringList captions = {QStringLiteral("Todas"), QStringLiteral("0"), QStringLiteral("1"),
                                  QStringLiteral("2"),     QStringLiteral("3"), QStringLiteral("4"),
                                  QStringLiteral("5"),     QStringLiteral("6+")};
    for (int i = 0; i < captions.size(); ++i) {
        Button* button = Style::_btn(captions[i], Style::TEAL_FILL, Style::TEAL_BORDER, 14, 36);
        button->set_custom_minimum_size(QSizeF(52, 36));
        mana_row->add_child(button);
        _mana_buttons << button;
        // Shifts the captions to filter values: "Todas" at index 0 gives -1, meaning no mana
        // filter, "0" gives 0 and "6+" at index 7 gives 6. _restyle_mana_buttons relies on the
        // same shift.
        const int value = i - 1;
        connect(button, &Button::pressed, this, [this, value] { _choose_mana(value); });
    }
    // The empty expanding control takes up the spare width and pushes the clear button to the far
    // end of the row.
    auto* gap = new Control(mana_row);
    gap->set_h_size_flags(SIZE_EXPAND_FILL);
    _clear_filters_btn =
        Style::_btn(QStringLiteral("Limpar filtros"), Style::BUTTON_FILL, Style::BUTTON_BORDER, 13, 36);
    mana_row->add_child(_clear_filters_btn);
    connect(_clear_filters_btn, &Button::pressed, this, &DeckCollectionBrowser::_clear_filters);

    auto* page_row = BoxContainer::row(column, 8);
    _page_summary_lbl = Style::_studio_label(QStringLiteral("Coleção"), 15, Style::TEXT);
    _page_summary_lbl->set_h_size_flags(SIZE_EXPAND_FILL);
    _page_summary_lbl->set_v_size_flags(SIZE_SHRINK_CENTER);
    page_row->add_child(_page_summary_lbl);
    _prev_page_btn = Style::_btn(QStringLiteral("‹ Anterior"), Style::BUTTON_FILL, Style::BUTTON_BORDER);
    page_row->add_child(_prev_page_btn);
    connect(_prev_page_btn, &Button::pressed, this, [this] { _turn_page(-1); });
    _next_page_btn = Style::_btn(QStringLiteral("Próxima ›"), Style::BUTTON_FILL, Style::BUTTON_BORDER);
    page_row->add_child(_next_page_btn);
    connect(_next_page_btn, &Button::pressed, this, [this] { _turn_page(1); });

    _collection_scroll = new ScrollBox(column);
    _collection_scroll->set_horizontal(false);
    _collection_scroll->set_vertical(true);
    _collection_scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    // Starts with the largest column count; the resized handler below fits it to the real width.
    _collection_grid = new DeckCollectionGrid(_mobile ? 5 : 6, _collection_scroll);
    _collection_grid->set_separation(12, 14);
    connect(_collection_scroll, &Element::resized, this,
            [this] { _collection_grid->set_columns(_grid_columns_for(_collection_scroll->size().width())); });
    Style::theme_scroll(_collection_scroll);
    // When a scroll begins, the press on each face is reset so that lifting the finger does not
    // add a card. The callback reads _tiles at that moment, so it keeps working after the tiles
    // are rebuilt.
    _preview->_configure_android_scroll(_collection_scroll, this, [this] {
        for (const Tile& tile : std::as_const(_tiles)) {
            tile.face->_reset_press_state(true);
        }
    });

    column->add_child(Style::_studio_label(
        QStringLiteral("Toque para adicionar · Segure uma carta para ler os detalhes"), 13, Style::MUTED));
}

// The curve may stand in a different column from the grid. Its clicks share _choose_mana with the
// buttons, so both toggle the same filter.
void DeckCollectionBrowser::_build_mana_curve(BoxContainer* column) {
    _mana_curve = new DeckManaCurve(column);
    connect(_mana_curve, &DeckManaCurve::mana_selected, this, &DeckCollectionBrowser::_choose_mana);
}

// Built afresh for each refresh. The hero class is read from the editor at that point, so a change
// of class there needs no copy here, just a refresh.
DeckCollectionQuery DeckCollectionBrowser::_query() const {
    DeckCollectionQuery query;
    query.hero_class = _editor->_active_hero_class;
    query.class_filter = _class_filter;
    query.type_filter = _type_filter;
    query.mana_filter = _mana_filter;
    query.search_query = _search_query;
    return query;
}

// Counts how many columns of the given step fit. The added 12 matches the grid's separation, as
// the last column needs no gap after it: on the PC a width of 1000 gives 1012 / 192, so 5 columns.
// The clamp keeps at least one column before the first layout and respects the same maximum as the
// grid's start value.
int DeckCollectionBrowser::_grid_columns_for(qreal width) const {
    const int per = _mobile ? 220 : 192;
    const int most = _mobile ? 5 : 6;
    return std::clamp(int((width + 12) / per), 1, most);
}

void DeckCollectionBrowser::_restyle_mana_buttons() {
    for (int i = 0; i < _mana_buttons.size(); ++i) {
        const bool active = i - 1 == _mana_filter;
        Button* b = _mana_buttons[i];
        // A throwaway button serves as the source of the style boxes, so the real button keeps its
        // caption, size and connection. It is never given a parent and must be deleted here.
        Button* styled = Style::_btn(QString(), active ? Style::BROWN_FILL : Style::TEAL_FILL,
                                     active ? Style::BROWN_BORDER : Style::TEAL_BORDER);
        for (auto state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed,
                           Button::State::Disabled, Button::State::Focused}) {
            b->set_style_box(state, styled->style_box(state));
        }
        delete styled;
    }
}

void DeckCollectionBrowser::_refresh_collection() {
    // Filter signals can arrive while the column is still being built; without a grid there is
    // nothing to fill.
    if (!_collection_grid) {
        return;
    }
    for (const Tile& tile : std::as_const(_tiles)) {
        // The slot's parent is the column made in _add_tile, which holds the button and status
        // line too. It leaves the grid and is hidden at once, so the new page is laid out without
        // it even though its release is only queued.
        Element* box = tile.slot->parent_element();
        _collection_grid->remove_child(box);
        box->hide();
        box->queue_free();
    }
    // The entries point into boxes that are about to go, and the scroll callback walks this list,
    // so it must not keep them.
    _tiles.clear();
    if (_empty_lbl) {
        _collection_grid->remove_child(_empty_lbl);
        _empty_lbl->queue_free();
        _empty_lbl = nullptr;
    }
    _restyle_mana_buttons();
    _mana_curve->update_cards(_editor->_deck_cards, _mana_filter);

    const QList<QJsonObject> listed = _catalogue ? _query().list(*_catalogue) : QList<QJsonObject>();
    const DeckCollectionQuery::Page page = DeckCollectionQuery::page(int(listed.size()), _page_index);
    // _turn_page adds its step without checking bounds, so the index that the page function
    // settled on replaces the stored one.
    _page_index = page.index;
    _page_summary_lbl->set_text(page.summary);
    _prev_page_btn->set_disabled(!page.has_previous);
    _next_page_btn->set_disabled(!page.has_next);

    if (listed.isEmpty()) {
        _empty_lbl = Style::_studio_label(
            QStringLiteral("Nenhuma carta encontrada.\nTente outro nome ou limpe os filtros."), 16,
            Style::MUTED);
        _collection_grid->add_child(_empty_lbl);
        // By now the summary and the page buttons already match the empty result.
        return;
    }
    // Counted once for the page and passed to each tile, instead of walking the deck again for
    // every card.
    const QHash<QString, int> counts = _editor->_count_deck();
    for (int i = page.start; i < page.end; ++i) {
        _add_tile(listed[i], counts);
    }
}

// Builds one tile, with face, button and status line stacked in a column, from the deck's state at
// this moment. It does not update itself later: a change in the deck shows after the next
// _refresh_collection.
void DeckCollectionBrowser::_add_tile(const QJsonObject& card, const QHash<QString, int>& counts) {
    const DeckEditor& deck = *_editor;
    Tile tile;
    tile.id = Json::get_string(card, u"id");
    tile.card = card;
    auto* box = BoxContainer::column(_collection_grid, 4);
    box->set_h_size_flags(SIZE_EXPAND_FILL);
    tile.slot = new Control(box);
    const QSizeF slot_size = _mobile ? PHONE_SLOT : QSizeF(CardUI::WIDTH, CardUI::HEIGHT);
    tile.slot->set_custom_minimum_size(slot_size);
    // Every tile is as wide as its card: longer texts wrap, so the grid's columns stay even.
    box->set_custom_minimum_size(QSizeF(slot_size.width(), 0));
    tile.face = new CardUI(tile.slot);
    tile.face->setup(DeckCardPreview::_to_card_ui_data(card), false);
    if (_mobile) {
        tile.face->set_scale(PHONE_FACE_SCALE);
        tile.slot->set_h_size_flags(SIZE_SHRINK_CENTER); // the slot keeps its size in a wider tile
    }
    CardUI* face = tile.face;
    Control* slot = tile.slot;
    const bool mobile = _mobile;
    connect(slot, &Element::resized, face, [face, slot, mobile] {
        // On the PC the slot can grow wider than the card, so the face is centred again: 20 units
        // of spare width move it 10 to the right. The face is the connection's context, so the
        // handler ends with it.
        if (!mobile) {
            face->set_position((slot->size().width() - CardUI::WIDTH) / 2.0,
                               (slot->size().height() - CardUI::HEIGHT) / 2.0);
        }
    });
    // The lambda holds its own copy of the record, because the list it came from ends with the
    // refresh. The face stays clickable when the button below is disabled, so the editor receives
    // those clicks too.
    connect(face, &CardUI::card_clicked, _editor, [this, card] { _editor->_add_card_to_deck(card); });
    _preview->watch_face(face, tile.id);

    // Button and status line by kind, then the campaign lock over them.
    const int copies = counts.value(tile.id);
    const int limit = deck._copies_limit(card);
    QString button_text = QStringLiteral("+ Adicionar");
    bool enabled = true;
    QString tip;
    QString status;
    QColor status_colour;
    if (Json::get_bool(card, u"is_patron")) {
        button_text = QStringLiteral("Equipar Patrono");
        // Only the button and its tooltip show the block; the status line still tells whether this
        // patron is the active one.
        if (deck._deck_forbids_orixa()) {
            enabled = false;
            button_text = DeckEditor::PATRONS_LOCKED;
            tip = deck._sem_orixa_block_text();
        }
        const bool active = tile.id == deck._active_orixa_id;
        status = active ? QStringLiteral("✦ PATRONO ATIVO") : QStringLiteral("Clique p/ Equipar Patrono");
        status_colour = active ? QColor(0xFF, 0xE0, 0x82) : QColor(0xBF, 0xA8, 0x78);
    } else if (Json::get_bool(card, u"is_devotion")) {
        button_text = QStringLiteral("Ver vínculo");
        // The check for an active orixa comes first because a card without devotion_orixa would
        // otherwise match an empty id and appear bound.
        const bool bound = !deck._active_orixa_id.isEmpty() &&
                           Json::get_string(card, u"devotion_orixa") == deck._active_orixa_id;
        status = bound ? QStringLiteral("✦ ACOPLADA AO BARALHO") : QStringLiteral("Vinculada ao Orixá");
        status_colour = bound ? QColor(0x7B, 0xFF, 0x95) : QColor(0x9E, 0xB0, 0xA4);
    } else if (tile.id == DeckEditor::CONDE_ID) {
        button_text = deck._has_conde_quest ? QStringLiteral("Adicionado") : QStringLiteral("+ Adicionar");
        enabled = !deck._has_conde_quest;
        status = deck._has_conde_quest ? QStringLiteral("ADICIONADO · EXTRA")
                                       : QStringLiteral("Fora das 30 cartas");
        status_colour = deck._has_conde_quest ? QColor(0xFF, 0x7C, 0x94) : QColor(0xBF, 0xA0, 0xA6);
    } else {
        if (copies >= limit) {
            button_text = QStringLiteral("No deck · limite atingido");
        }
        // Two separate limits disable the button, but only the copy limit changes its caption.
        // With 1 of 2 copies in a full deck it still reads "+ Adicionar", disabled, above "No
        // Baralho: 1 / 2".
        enabled = copies < limit && deck._deck_cards.size() < DeckEditor::DECK_SIZE;
        status = QStringLiteral("No Baralho: %1 / %2").arg(copies).arg(limit);
        status_colour = copies > 0 ? QColor(0x7B, 0xFF, 0x95) : QColor(0xA5, 0xB0, 0xA8);
    }
    // Must stay after the branches above, as it overwrites their button text and status. The
    // status colour and the tooltip remain as the branch left them.
    if (!_session->is_campaign_card_unlocked(card)) {
        enabled = false;
        button_text = Json::get_string(card, u"required_campaign_class").isEmpty()
                          ? QStringLiteral("Season 2 · Conclua 300 fases")
                          : QStringLiteral("Season 2 · Conclua 20 fases da classe");
        status = QStringLiteral("RECOMPENSA BLOQUEADA");
    }
    tile.button = Style::_btn(button_text, Style::BUTTON_FILL, Style::BUTTON_BORDER, 13, _mobile ? 48 : 34);
    tile.button->set_autowrap(true);
    tile.button->set_disabled(!enabled);
    tile.button->set_tooltip_text(tip);
    // On the phone a drag that starts on the button is passed on, so the list can scroll from
    // there as well.
    tile.button->set_pass_drags(_mobile);
    box->add_child(tile.button);
    connect(tile.button, &Button::pressed, _editor, [this, card] { _editor->_add_card_to_deck(card); });
    // A size up on the phone, whose page is shown shrunk in a small window: the line stays readable.
    tile.status = Style::_studio_label(status, _mobile ? 13 : 12, status_colour);
    tile.status->set_alignment(Qt::AlignCenter);
    tile.status->set_autowrap(true);
    box->add_child(tile.status);
    // Stored so that the next refresh can remove the tile and the scroll callback can reach its
    // face.
    _tiles << tile;
}

// Used after a change of filter: the old page number belongs to another result list, so the view
// returns to the first page and to its top.
void DeckCollectionBrowser::_reset_collection_page() {
    _page_index = 0;
    if (_collection_scroll) {
        _collection_scroll->set_scroll(QPointF(0, 0));
    }
    _refresh_collection();
}

// Choosing the active value again switches the filter off: with 3 set, another 3 gives -1. "Todas"
// passes -1 and so ends at -1 in either case.
void DeckCollectionBrowser::_choose_mana(int value) {
    _mana_filter = _mana_filter == value ? -1 : value;
    _reset_collection_page();
}

void DeckCollectionBrowser::_on_search_changed(const QString& text) {
    // Stored trimmed and in lower case, so "  Fogo " and "fogo" ask for the same cards.
    _search_query = text.trimmed().toLower();
    _reset_collection_page();
}

void DeckCollectionBrowser::_on_collection_filter_picked(int index) {
    _class_filter = _collection_option->item_data(index).toString();
    _reset_collection_page();
}

void DeckCollectionBrowser::_on_type_filter_picked(int index) {
    _type_filter = _type_option->item_data(index).toString();
    _reset_collection_page();
}

// The stored values are reset before the controls, so a handler that runs because a control
// changes already finds the other filters cleared. The refresh at the end does not depend on such
// signals.
void DeckCollectionBrowser::_clear_filters() {
    _class_filter = DeckCollectionQuery::ALL;
    _type_filter = DeckCollectionQuery::ALL;
    _mana_filter = -1;
    _search_query.clear();
    _search_edit->set_text(QString());
    _collection_option->select(0);
    _type_option->select(0);
    _reset_collection_page();
}

// Keeps the filters and moves by delta pages. It cannot use _reset_collection_page, which would go
// back to page 0, so it scrolls to the top itself.
void DeckCollectionBrowser::_turn_page(int delta) {
    _page_index += delta;
    _collection_scroll->set_scroll(QPointF(0, 0));
    _refresh_collection();
}
