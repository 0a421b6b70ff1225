/*
 * Brings decks into the studio from text codes and copies the current deck out as one. A pasted
 * code is decoded, its cards are checked against the campaign locks, and only then is it written
 * to the editor and mirrored into the session. A refusal at either step leaves the deck as it was
 * and shows its reason in the paste window. The window has to be built before its handlers run,
 * since they use its elements directly.
 */
#include "ui/deck/deck_share_code_window.h"

#include "core/card_database.h"
#include "core/game_session.h"
#include "platform/platform_identity.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/center_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/text_area.h"
#include "ui/deck/deck_code_codec.h"
#include "ui/deck/deck_editor.h"
#include "ui/deck/deck_studio_style.h"
#include "ui/deck/saved_deck_bar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

using Style = DeckStudioStyle;

DeckShareCodeWindow::DeckShareCodeWindow(GameSession* session, CardDatabase* catalogue, DeckEditor* editor,
                                         SavedDeckBar* saved, bool mobile, QObject* parent)
    : QObject(parent), _session(session), _catalogue(catalogue), _editor(editor), _saved(saved),
      _mobile(mobile) {}

void DeckShareCodeWindow::_build_tool_buttons(BoxContainer* tools) {
    _import_btn = Style::_btn(QStringLiteral("Importar"), Style::BUTTON_FILL, Style::BUTTON_BORDER);
    _copy_btn = Style::_btn(QStringLiteral("Copiar"), Style::BUTTON_FILL, Style::BUTTON_BORDER);
    for (Button* button : {_import_btn, _copy_btn}) {
        button->set_h_size_flags(SIZE_EXPAND_FILL);
        tools->add_child(button);
    }
    connect(_import_btn, &Button::pressed, this, &DeckShareCodeWindow::_on_paste_deck_pressed);
    connect(_copy_btn, &Button::pressed, this, &DeckShareCodeWindow::_on_copy_deck_code_pressed);
}

void DeckShareCodeWindow::_build_paste_code_modal(Element* screen) {
    _paste_modal = new ModalLayer();
    screen->add_child(_paste_modal, QStringLiteral("PasteCodeModal"));
    _paste_modal->set_z_index(ModalLayer::Z_MODAL - 8); // below the card preview and the picker
    _paste_modal->hide();
    auto* centre = new CenterContainer(_paste_modal);
    _paste_panel = new PanelContainer(Style::_sb(QColor(0x12, 0x2b, 0x26), QColor(0xd7, 0xbc, 0x77)), centre);
    _paste_modal->set_panel(_paste_panel);
    _paste_panel->set_pointer_mode(PointerMode::Consume);
    // Stretches the centring container over the whole layer and limits the panel's width: a layer
    // 1280 wide gives 960, one 800 wide gives 720, leaving 40 on each side.
    auto fit = [this, centre] {
        const QSizeF size = _paste_modal->size();
        centre->set_rect(QRectF(QPointF(0, 0), size));
        _paste_panel->set_custom_minimum_size(QSizeF(std::min(960.0, size.width() - 80), 520));
    };
    // Passing centre as the context ends the connection when centre is destroyed, so the lambda
    // can't run with a dangling pointer to it.
    connect(_paste_modal, &Element::resized, centre, fit);
    // Sizes the panel once now, without waiting for the first resize.
    fit();

    auto* column = BoxContainer::column(_paste_panel, 10);
    Label* title = Style::_studio_label(QStringLiteral("IMPORTAR DECK DO SITE"), 24, Style::GOLD);
    title->set_font_size(24, true);
    column->add_child(title);
    Label* help = Style::_studio_label(
        QStringLiteral("Cole o código abaixo, importe e revise as cartas. Depois salve o "
                       "baralho para ele aparecer na seleção."),
        15, Style::TEXT);
    help->set_autowrap(true);
    column->add_child(help);
    _paste_text = new TextArea(column);
    _paste_text->set_placeholder(QStringLiteral("Cole aqui o código VTDECK1:... copiado no site"));
    _paste_text->set_font_size(_mobile ? 21 : 18);
    _paste_text->set_max_length(DeckCodeCodec::MAX_TEXT_LENGTH);
    _paste_text->set_custom_minimum_size(QSizeF(0, _mobile ? 190 : 150));
    _paste_text->set_v_size_flags(SIZE_EXPAND_FILL);
    _paste_error_lbl = Style::_studio_label(QString(), 15, QColor(0xFF, 0x8A, 0x7A));
    _paste_error_lbl->set_autowrap(true);
    column->add_child(_paste_error_lbl);
    auto* buttons = BoxContainer::row(column, 10);
    const int height = _mobile ? 64 : 50;
    _paste_cancel_btn =
        Style::_btn(QStringLiteral("Cancelar"), Style::BUTTON_FILL, Style::BUTTON_BORDER, 15, height);
    _paste_clipboard_btn =
        Style::_btn(QStringLiteral("COLAR"), Style::BUTTON_FILL, Style::BUTTON_BORDER, 15, height);
    _paste_import_btn =
        Style::_btn(QStringLiteral("IMPORTAR BARALHO"), Style::GOLD_FILL, Style::GOLD_BORDER, 15, height);
    for (Button* button : {_paste_cancel_btn, _paste_clipboard_btn, _paste_import_btn}) {
        button->set_h_size_flags(SIZE_EXPAND_FILL);
        buttons->add_child(button);
    }
    // Cancelling only closes the window; the text and any error stay in place until
    // _on_paste_deck_pressed resets both on the next opening.
    connect(_paste_cancel_btn, &Button::pressed, _paste_modal, &ModalLayer::close);
    connect(_paste_clipboard_btn, &Button::pressed, this, &DeckShareCodeWindow::_on_paste_button_pressed);
    connect(_paste_import_btn, &Button::pressed, this, &DeckShareCodeWindow::_import_pasted_code);
}

QString DeckShareCodeWindow::_read_deck_code_clipboard() const {
    if (PlatformIdentity::instance().is_headless()) {
        return {};
    }
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void DeckShareCodeWindow::_on_paste_deck_pressed() {
    _paste_error_lbl->set_text(QString());
    // Opening replaces whatever the field held, even with an empty text when the clipboard has
    // none. Nothing is validated until the import button is pressed.
    _paste_text->set_text(_read_deck_code_clipboard());
    _paste_modal->open();
    _paste_text->grab_focus();
}

void DeckShareCodeWindow::_on_paste_button_pressed() {
    const QString text = _read_deck_code_clipboard();
    // Unlike on opening, a blank clipboard leaves the field alone, so a code already typed or
    // pasted survives and only the hint appears.
    if (text.trimmed().isEmpty()) {
        _paste_error_lbl->set_text(TEXT_PASTE_EMPTY);
    } else {
        _paste_text->set_text(text);
        _paste_error_lbl->set_text(QString());
    }
    _paste_text->grab_focus();
}

void DeckShareCodeWindow::_import_pasted_code() {
    const DecodedDeck deck = DeckCodeCodec::decode_deck(_paste_text->text(), _catalogue);
    if (!deck.ok) {
        // The decoder's own message wins and the general one stands in when it gives none. The
        // window stays open with the text intact, so the player can correct it.
        _paste_error_lbl->set_text(deck.error.isEmpty() ? TEXT_CODE_INVALID : deck.error);
        return;
    }
    const QString refusal = _apply_imported_deck(deck);
    if (refusal.isEmpty()) {
        _paste_modal->close();
    } else {
        _paste_error_lbl->set_text(refusal);
    }
}

QString DeckShareCodeWindow::_apply_imported_deck(const DecodedDeck& deck) {
    // All cards are checked before anything is changed: a single locked card refuses the whole
    // deck, and the editor never holds half an import. The reason goes both to the message line
    // and, through the return value, to the paste window.
    for (const QString& id : deck.cards) {
        const QJsonObject card = _catalogue ? _catalogue->get_card(id) : QJsonObject();
        if (!_session->is_campaign_card_unlocked(card)) {
            const QString refusal = _session->campaign_card_lock_message(card);
            emit message_shown(refusal);
            return refusal;
        }
    }
    DeckEditor& editor = *_editor;
    // Undo snapshots hold cards, patron, package, id, name and the unsaved flag, but no class.
    // Kept across an import, they could put the old deck's cards under the new class. The import
    // itself therefore can't be undone.
    editor._undo_stack.clear();
    // A code without a hero id or class keeps the editor's current value for that field.
    if (!deck.hero_id.isEmpty()) {
        editor._active_hero_id = deck.hero_id;
    }
    if (!deck.hero_class.isEmpty()) {
        editor._active_hero_class = deck.hero_class;
    }
    editor.select_hero_entry(editor._active_hero_id);
    const QString name = deck.name.isEmpty() ? DeckCodeCodec::DEFAULT_NAME : deck.name;
    // The import belongs to no saved deck, so the id of the deck edited before must not stay
    // attached to these cards.
    editor._editing_deck_id.clear();
    editor._deck_dirty = true;
    editor.set_deck_name(name);
    editor._deck_cards = deck.cards;
    editor._active_orixa_id = deck.orixa_id;
    editor._has_conde_quest = deck.has_conde_quest;
    // Runs after both the cards and the patron are in place, because the cards decide whether a
    // patron is allowed, and before the session copy, so the session gets the patron as this check
    // leaves it. The message is held back here and joined to the final one below.
    const bool dropped = editor._enforce_sem_orixa(false);

    GameSession& s = *_session;
    // load_selection takes its deck from the session, so without this copy a later load would
    // bring back the earlier deck. The values come from the editor, not from the decoded deck, to
    // include the fallbacks and the patron check.
    s.selected_hero_id = editor._active_hero_id;
    s.selected_deck_id.clear();
    s.selected_deck_name = name;
    s.selected_deck_cards = editor._deck_cards;
    s.selected_orixa_id = editor._active_orixa_id;
    s.selected_has_conde_quest = editor._has_conde_quest;
    s.selected_deck_dirty = true;

    _saved->_populate_saved_deck_dropdown();
    editor._after_load();
    // All three values go into one arg call, which fills the places in a single pass: a deck named
    // "Mana %2" keeps its "%2" instead of having the class put there.
    emit message_shown(
        QStringLiteral("✓ Deck '%1' (%2 · %3/30) colado! Clique em SALVAR BARALHO para guardar.")
            .arg(name, deck.hero_name.isEmpty() ? editor._active_hero_class : deck.hero_name,
                 QString::number(editor._deck_cards.size())) +
        (dropped ? QStringLiteral(" ") + DeckEditor::SEM_ORIXA_MSG : QString()));
    // Empty means applied; _import_pasted_code closes the window on it.
    return {};
}

void DeckShareCodeWindow::_on_copy_deck_code_pressed() {
    // The code is made from the editor's current state, so edits not yet saved are included.
    const DeckEditor& editor = *_editor;
    // Returning here leaves the clipboard's present content untouched.
    if (editor._deck_cards.isEmpty()) {
        emit message_shown(QStringLiteral("Adicione cartas ao baralho antes de copiar o código."));
        return;
    }
    const QString code =
        DeckCodeCodec::encode_deck(editor.deck_name(), editor._active_hero_class, editor._active_orixa_id,
                                   editor._has_conde_quest, editor._deck_cards);
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(code);
    }
    emit message_shown(QStringLiteral("✓ Código VTDECK1 copiado para a área de transferência!"));
}
