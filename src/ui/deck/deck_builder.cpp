/*
 * Assembles the deck screen from five parts, wires them together and lays the page out to fit the
 * window. On first entry it fetches the session and the card catalogue, makes the parts, loads the
 * session's selection into the editor, builds the elements and then fills them. The parts put
 * their own controls into the rows and columns passed to them, and send their messages to one
 * label at the foot of the side panel. On leaving, a complete deck is written back to the session
 * before the host changes screen.
 */
#include "ui/deck/deck_builder.h"

#include "core/card_database.h"
#include "core/game_session.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/layout_math.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "ui/deck/deck_card_preview.h"
#include "ui/deck/deck_collection_browser.h"
#include "ui/deck/deck_editor.h"
#include "ui/deck/deck_share_code_window.h"
#include "ui/deck/deck_studio_style.h"
#include "ui/deck/saved_deck_bar.h"

using Style = DeckStudioStyle;

DeckBuilder::DeckBuilder(ScreenHost* host, Element* parent) : Control(parent), _host(host) {
    setObjectName(SCREEN_NAME);
    set_pointer_mode(PointerMode::Ignore);
}

DeckBuilder::~DeckBuilder() = default;

void DeckBuilder::register_screen(ScreenHost& host) {
    // The factory may run long after registration, so it holds the host weakly: if the host is
    // gone, the new screen gets null and leaving it does nothing.
    QPointer<ScreenHost> guard(&host);
    host.register_screen(SCREEN_NAME, [guard]() -> Element* { return new DeckBuilder(guard.data()); });
}

// Entering.

void DeckBuilder::on_enter_screen() {
    Control::on_enter_screen();
    // Entering again keeps the tree and the edits already made; a second build would add every
    // part and element twice.
    if (!_entered) {
        _entered = true;
        _enter();
    }
}

void DeckBuilder::_enter() {
    _session = Services::get_as<GameSession>(GameSession::SERVICE_NAME);
    _catalogue = Services::get_as<CardDatabase>(QStringLiteral("CardDatabase"));
    if (!_session) {
        return; // no deck to edit without the session's selection
    }
    _mobile = Control::is_phone_layout();
    _make_parts();
    // The parts must exist before this call, and the selection is loaded before the elements are
    // built and before the hero's name is read for the default deck name.
    _editor->load_selection();

    _build_ui();
    _editor->set_deck_name(_session->selected_deck_name.isEmpty()
                               ? QStringLiteral("Meu Baralho ") + _editor->_hero_name()
                               : _session->selected_deck_name);

    _editor->_sync_patron_controls();
    _saved->_update_edit_buttons();
    _browser->_refresh_collection();
    _editor->_refresh_deck_sidebar();
    _saved->_populate_saved_deck_dropdown();
    _saved->_fetch_saved_decks();

    // Connected before the refresh is requested, so the signal is caught even if it is emitted
    // during that call. New progress redraws both the collection and the deck list.
    connect(_session, &GameSession::campaign_progress_changed, this, [this] {
        _browser->_refresh_collection();
        _editor->_refresh_deck_sidebar();
    });
    _session->refresh_campaign_progress();
}

void DeckBuilder::_make_parts() {
    // The order follows the constructor arguments: the editor takes the preview, the browser takes
    // the editor and the preview, the saved-deck bar takes the editor, and the share window takes
    // the editor and the bar. Moving one up would hand it a null pointer.
    _preview = new DeckCardPreview(_catalogue, _mobile, this);
    _editor = new DeckEditor(_session, _catalogue, _preview, _mobile, this);
    _browser = new DeckCollectionBrowser(_session, _catalogue, _editor, _preview, _mobile, this);
    _saved = new SavedDeckBar(_session, _catalogue, _editor, this);
    _share = new DeckShareCodeWindow(_session, _catalogue, _editor, _saved, _mobile, this);

    connect(_editor, &DeckEditor::message_shown, this, &DeckBuilder::_show_toast);
    connect(_saved, &SavedDeckBar::message_shown, this, &DeckBuilder::_show_toast);
    connect(_share, &DeckShareCodeWindow::message_shown, this, &DeckBuilder::_show_toast);
    connect(_editor, &DeckEditor::collection_stale, _browser, &DeckCollectionBrowser::_refresh_collection);
    // The page number belonged to the previous class's cards, so browsing starts again from the
    // first page, and the saved-deck list is filled again for the new class.
    connect(_editor, &DeckEditor::class_changed, this, [this] {
        _browser->_page_index = 0;
        _saved->_populate_saved_deck_dropdown();
    });
}

void DeckBuilder::_show_toast(const QString& text) {
    // The label is made near the end of the build, so a message sent before then is dropped.
    if (_toast_lbl) {
        _toast_lbl->set_text(text);
    }
}

void DeckBuilder::_leave() {
    if (_host) {
        _host->change_screen(LOBBY_SCREEN);
    }
}

// Both the back button and the button at the foot of the side panel end here. A deck of any other
// size, even one card short, leaves the session's selection as it was, and the screen is still
// left.
void DeckBuilder::_on_back_pressed() {
    const DeckEditor& deck = *_editor;
    if (deck._deck_cards.size() == DeckEditor::DECK_SIZE) {
        GameSession& s = *_session;
        s.selected_hero_id = deck._active_hero_id;
        s.selected_orixa_id = deck._active_orixa_id;
        s.selected_has_conde_quest = deck._has_conde_quest;
        s.selected_deck_id = deck._editing_deck_id;
        s.selected_deck_name = deck.deck_name();
        s.selected_deck_cards = deck._deck_cards;
        // The unsaved-changes flag travels with the cards, so the session's copy keeps the same
        // state as the editor's.
        s.selected_deck_dirty = deck._deck_dirty;
    }
    _leave();
}

// Element tree.

void DeckBuilder::_build_ui() {
    _background = new PictureRect(this);
    _background->set_picture(_catalogue ? _catalogue->get_board_texture() : QImage());
    _background->set_stretch(StretchMode::KeepAspectCovered);
    _background->set_modulate(0.2, 0.26, 0.25, 1.0);

    auto* margin = new MarginContainer(QMarginsF(20, 14, 20, 14), this);
    _page = margin;
    auto* page = BoxContainer::column(margin, 10);
    _build_header(page);
    auto* body = BoxContainer::row(page, 16);
    body->set_v_size_flags(SIZE_EXPAND_FILL);
    _browser->_build_collection_column(body);
    // Must come before the hover popup is built below, which is given the side panel to place
    // itself beside.
    _build_side_panel(body);

    _editor->_build_orixa_picker(this);
    _share->_build_paste_code_modal(this);
    _preview->_build_deck_hover_popup(this, _side_panel);

    connect(this, &Element::resized, this, &DeckBuilder::_layout);
    // What the page needs changes with its content (a longer message, the delete button shown).
    connect(_page, &Control::minimum_size_changed, this, &DeckBuilder::_queue_layout);
    // The two connections above report later changes only, so the first layout is made directly.
    _layout();
}

// Joins several size changes into one layout: the first sets the flag and defers the work, and the
// others return until the layout has run.
void DeckBuilder::_queue_layout() {
    if (_layout_queued) {
        return;
    }
    _layout_queued = true;
    FrameClock::instance().defer(this, [this] { _layout(); });
}

void DeckBuilder::_layout() {
    // Cleared before any work, so that a change of minimum size caused by this layout can queue
    // another one.
    _layout_queued = false;
    const QSizeF window = size();
    _background->set_rect(QRectF(QPointF(0, 0), window));
    // The page follows the window; a window smaller than the page's fixed sizes shows the whole
    // page shrunk evenly, so nothing of it is ever outside the window.
    const qreal scale = LayoutMath::fit_scale(_page->minimum_size(), window);
    _page->set_scale(scale);
    // The rectangle is in unscaled units, so the window is divided by the scale. With a scale of
    // 0.5, a window of 800 by 450 gives a page of 1600 by 900, which covers the window exactly
    // once drawn at half size.
    _page->set_rect(QRectF(QPointF(0, 0), window / scale));
}

void DeckBuilder::_build_header(BoxContainer* page) {
    auto* header = BoxContainer::row(page, 14);
    _back_btn = Style::_btn(QStringLiteral("← Voltar"), Style::BUTTON_FILL, Style::BUTTON_BORDER, 15, 44);
    _back_btn->set_v_size_flags(SIZE_SHRINK_CENTER);
    header->add_child(_back_btn);
    connect(_back_btn, &Button::pressed, this, &DeckBuilder::_on_back_pressed);

    auto* titles = BoxContainer::column(header, 2);
    titles->set_h_size_flags(SIZE_EXPAND_FILL);
    _title_lbl = Style::_studio_label(QStringLiteral("OFICINA DE BARALHOS"), 30, Style::GOLD);
    _title_lbl->set_font_size(30, true);
    titles->add_child(_title_lbl);
    titles->add_child(Style::_studio_label(
        QStringLiteral("Encontre suas combinações. Dê forma à sua estratégia."), 14, Style::MUTED));

    // The phone layout gets a larger font and a taller button, 64 against 52, as a target for a
    // finger.
    _paste_site_btn = Style::_btn(QStringLiteral("COLAR CÓDIGO DO SITE"), Style::GOLD_FILL,
                                  Style::GOLD_BORDER, _mobile ? 20 : 18, _mobile ? 64 : 52);
    _paste_site_btn->set_v_size_flags(SIZE_SHRINK_CENTER);
    header->add_child(_paste_site_btn);
    connect(_paste_site_btn, &Button::pressed, _share, &DeckShareCodeWindow::_on_paste_deck_pressed);

    _editor->_build_hero_option(header);
}

// Each part adds its controls to the container it is handed, so the order of the calls here is the
// order from top to bottom, and within a row from left to right.
void DeckBuilder::_build_side_panel(BoxContainer* body) {
    _side_panel = new PanelContainer(Style::_sb(QColor(0x10, 0x24, 0x25), QColor(0x9d, 0x84, 0x55)), body);
    // Only the width is fixed; a height of 0 leaves it to the content and the stretching of the
    // row.
    _side_panel->set_custom_minimum_size(QSizeF(_mobile ? 570 : 510, 0));
    auto* column = BoxContainer::column(_side_panel, 6);

    Label* heading = Style::_studio_label(QStringLiteral("SEU BARALHO"), 18, Style::GOLD);
    heading->set_font_size(18, true);
    column->add_child(heading);

    auto* name_row = BoxContainer::row(column, 8);
    _editor->_build_name_field(name_row);
    _saved->_build_dropdown(name_row);
    _editor->_build_counts(column);
    _browser->_build_mana_curve(column);
    _editor->_build_deck_panel(column);
    auto* tools = BoxContainer::row(column, 6);
    _editor->_build_presets(tools);
    _share->_build_tool_buttons(tools);
    _editor->_build_edit_row(column);
    _saved->_build_save_buttons(column);

    _select_btn =
        Style::_btn(QStringLiteral("VOLTAR À SELEÇÃO  →"), Style::GOLD_FILL, Style::GOLD_BORDER, 15, 44);
    _select_btn->set_tooltip_text(
        QStringLiteral("Salve o baralho antes de jogar. Somente os baralhos salvos aparecem na seleção."));
    column->add_child(_select_btn);
    connect(_select_btn, &Button::pressed, this, &DeckBuilder::_on_back_pressed);

    _toast_lbl = Style::_studio_label(QString(), 14, QColor(0xFF, 0xE8, 0xB0));
    _toast_lbl->set_autowrap(true);
    Style::reserve_lines(_toast_lbl, 3); // the page's height stays as the messages change
    column->add_child(_toast_lbl);
}
