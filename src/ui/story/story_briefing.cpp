/*
 * Lets the player choose a campaign deck and start a stage with it or take it to the deck studio.
 * The main drop-down holds the deck entries; the one in the stage dialog mirrors its rows, and
 * picks from both go through the same handler. A chosen deck is checked against class, size and
 * locked cards before it is written to the session's selection. A start without a connection
 * leaves the stage id waiting until send_pending() is called. Decks fetched from the server
 * rebuild the list for the current class.
 */
#include "ui/story/story_briefing.h"

#include "core/card_database.h"
#include "core/game_session.h"
#include "models/story_deck_entry.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/screen_http_request.h"
#include "ui/story/story_deck_list.h"
#include "ui/story/story_dialog.h"
#include "ui/story/story_stage_browser.h"
#include "ui/story/story_theme.h"

#include <algorithm>

namespace {
constexpr qreal DROP_LIST_WIDTH = 1100.0;
constexpr qreal DROP_LIST_HEIGHT = 560.0;
constexpr qreal BRIEFING_LIST_WIDTH = 880.0;
constexpr qreal BRIEFING_LIST_HEIGHT = 500.0;

// A drop-down takes the width the row gives it and cuts the shown text, whatever its items.
DropDown* fitted_drop_down(BoxContainer* parent, qreal height) {
    auto* choice = new DropDown(parent);
    choice->set_fit_to_items(false);
    choice->set_h_size_flags(SIZE_EXPAND_FILL);
    choice->set_custom_minimum_size(QSizeF(0, height));
    choice->set_clip(ClipShape::Rect);
    return choice;
}
} // namespace

// The session and the dialog must exist, as they are used without a check, while the lookups made
// here accept a null catalogue. Forgetting the drop-down on close matters because later refreshes
// and picks write to it whenever the pointer is set.
StoryBriefing::StoryBriefing(GameSession* session, CardDatabase* catalogue, StoryDialog* dialog, bool mobile,
                             QObject* parent)
    : QObject(parent), _session(session), _catalogue(catalogue), _dialog(dialog), _mobile(mobile) {
    // Closing the dialog forgets the briefing's drop-down.
    connect(_dialog, &StoryDialog::closed, this, [this] { _briefing_deck_choice = nullptr; });
}

void StoryBriefing::build_deck_row(BoxContainer* column) {
    auto* deck_row = BoxContainer::row(column, 10);
    auto* caption = StoryTheme::label(QStringLiteral("Baralho da classe"), _px(15, 18), StoryTheme::LINE_TEXT,
                                      false, deck_row);
    caption->set_v_size_flags(SIZE_SHRINK_CENTER);
    _deck_choice = fitted_drop_down(deck_row, _px(38, 50));
    _deck_choice->set_font_size(_px(16, 18));
    _deck_choice->set_max_popup_size(QSizeF(DROP_LIST_WIDTH, DROP_LIST_HEIGHT));
    connect(_deck_choice, &DropDown::item_selected, this,
            [this](int index, const QVariant&) { _on_story_deck_picked(index); });
    _edit_deck_btn =
        StoryTheme::push_button(QStringLiteral("Editar deck"), _px(15, 18), StoryTheme::NEUTRAL_BG,
                                StoryTheme::NEUTRAL_BORDER, _mobile, deck_row);
    // The empty stage id means editing outside a briefing, so the stage remembered in the
    // selection is left alone.
    connect(_edit_deck_btn, &Button::pressed, this, [this] { _edit_story_deck(QString()); });
    _deck_info_lbl = StoryTheme::label(QString(), _px(13, 16), StoryTheme::MUTED, true, column);
}

// The list.

bool StoryBriefing::_is_card_locked(const QString& card_id) {
    // Decks share many cards, so each id is checked once and the answer kept. An answer can go
    // stale when cards are unlocked, which is why the memo is emptied before a list is built and
    // before a deck is applied.
    const auto found = _lock_memo.constFind(card_id);
    if (found != _lock_memo.constEnd()) {
        return *found;
    }
    const QJsonObject card = _catalogue ? _catalogue->get_card(card_id) : QJsonObject();
    const bool locked = !_session->is_campaign_card_unlocked(card);
    _lock_memo.insert(card_id, locked);
    return locked;
}

bool StoryBriefing::_has_locked_card(const QJsonObject& entry) {
    // Stops at the first locked card; a deck without cards counts as not locked.
    const QStringList cards = StoryDeckEntry::cards(entry);
    return std::any_of(cards.cbegin(), cards.cend(),
                       [this](const QString& id) { return _is_card_locked(id); });
}

void StoryBriefing::_refresh_story_decks(const QString& hero_class) {
    // Stored even when the row isn't built yet, because _take_decks_reply() later refreshes with
    // this class.
    _hero_class = hero_class;
    if (!_deck_choice) {
        return;
    }
    _lock_memo.clear();
    const StoryDeckList::Result list =
        StoryDeckList::build(_catalogue, _session->deck_selection(), _hero_class, _available_decks);
    _deck_choice->clear();
    for (const QJsonObject& entry : list.entries) {
        // The whole entry travels with the item, so applying a deck or describing it needs no
        // second lookup.
        const int index = _deck_choice->add_item(StoryDeckEntry::item_text(entry), -1, QVariant(entry));
        // Decks with locked cards stay in the list but are disabled.
        _deck_choice->set_item_disabled(index, _has_locked_card(entry));
    }
    // list.selected is an index into list.entries, so the items have to be added in that same
    // order.
    _deck_choice->select(list.selected);
    _update_story_deck_info();
    // Runs last because it copies the finished items, their disabled flags and the selection.
    // Nothing in this refresh applies the selected deck; that waits for a pick, a start or an
    // edit.
    _copy_deck_choices_to_briefing();
}

// With an empty list the label keeps its former text.
void StoryBriefing::_update_story_deck_info() {
    if (!_deck_choice || _deck_choice->item_count() == 0) {
        return;
    }
    const QJsonObject entry = _deck_choice->selected_data().toJsonObject();
    // Without a catalogue, or when the lookup gives an empty object, the text falls back to "Sem
    // patrono".
    const QJsonObject patron =
        _catalogue ? _catalogue->get_card(Json::get_string(entry, u"orixa_id")) : QJsonObject();
    _deck_info_lbl->set_text(
        QStringLiteral("30 cartas regulares · %1 · O Conde: %2")
            .arg(patron.isEmpty() ? QStringLiteral("Sem patrono") : Json::get_string(patron, u"name"),
                 Json::get_bool(entry, u"has_conde_quest") ? QStringLiteral("ativo")
                                                           : QStringLiteral("inativo")));
}

// Does nothing unless a briefing is open and the deck row exists.
void StoryBriefing::_copy_deck_choices_to_briefing() {
    if (!_briefing_deck_choice || !_deck_choice) {
        return;
    }
    _briefing_deck_choice->clear();
    for (int i = 0; i < _deck_choice->item_count(); ++i) {
        // The item carries only its row number. A pick in the briefing is resolved by index
        // against the main drop-down, so both lists must keep the same rows in the same order.
        _briefing_deck_choice->add_item(_deck_choice->items().item_text(i), -1, i);
        _briefing_deck_choice->set_item_disabled(i, _deck_choice->items().is_item_disabled(i));
    }
    _briefing_deck_choice->select(_deck_choice->selected());
}

// Both drop-downs report here, and the index is valid for either since their rows match. The main
// one is always updated, because starting and editing read the deck from it and not from the
// briefing.
void StoryBriefing::_on_story_deck_picked(int index) {
    if (!_deck_choice || index < 0 || index >= _deck_choice->item_count()) {
        return;
    }
    _deck_choice->select(index);
    if (_briefing_deck_choice) {
        _briefing_deck_choice->select(index);
    }
    _apply_story_deck(_deck_choice->item_data(index).toJsonObject());
    _update_story_deck_info();
}

// Returns true only when the deck was written to the session. A wrong class or an incomplete deck
// is refused silently, a locked card with a toast; allow_locked skips just the lock check, so that
// a deck can be opened for editing.
bool StoryBriefing::_apply_story_deck(const QJsonObject& entry, bool allow_locked) {
    if (Json::get_string(entry, u"hero_class") != _hero_class || !StoryDeckEntry::is_full(entry)) {
        return false;
    }
    // Cards may have been unlocked since the list was built, so the locks are asked for again.
    _lock_memo.clear();
    if (!allow_locked && _has_locked_card(entry)) {
        emit toast(TEXT_LOCKED_DECK);
        return false;
    }
    const QString hero_id =
        _catalogue ? Json::get_string(_catalogue->get_hero(_hero_class), u"id") : QString();
    // All the deck's fields change in one update, so hero, cards and patron belong to the same
    // deck. The lambda captures locals by reference and must therefore run before this method
    // returns.
    _session->update_deck_selection([&](DeckSelection& selection) {
        selection.selected_hero_id = hero_id;
        selection.selected_deck_id = StoryDeckEntry::id(entry);
        selection.selected_deck_name =
            Json::get_string(entry, u"name", QStringLiteral("Baralho da campanha"));
        selection.selected_deck_cards = StoryDeckEntry::cards(entry);
        selection.selected_orixa_id = Json::get_string(entry, u"orixa_id");
        selection.selected_has_conde_quest = Json::get_bool(entry, u"has_conde_quest");
        selection.selected_deck_dirty = StoryDeckEntry::is_dirty(entry);
        // Keyed by class, so choosing a deck for one class leaves the entries of the others in
        // place.
        selection.story_deck_selection_by_class.insert(_hero_class, entry);
    });
    return true;
}

// The briefing.

QString StoryBriefing::enemy_line(const QJsonObject& stage) {
    // A stage without an act or health shows "Ato 1" and "30 de Vida". All four values go into a
    // single arg() call, so a %3 inside an enemy's name would not be replaced by the health.
    return QStringLiteral("Ato %1 · %2 · %3 de Vida · %4 de Mana extra inicial")
        .arg(QString::number(Json::get_int(stage, u"act", 1)), Json::get_string(stage, u"enemy_name"),
             QString::number(Json::get_int(stage, u"enemy_health", 30)),
             QString::number(Json::get_int(stage, u"enemy_starting_mana")));
}

void StoryBriefing::_show_stage_briefing(const QJsonObject& stage) {
    // Copied out because the button handlers run after this method has returned, when the stage
    // reference may no longer be valid.
    const QString stage_id = Json::get_string(stage, u"id");
    BoxContainer* content = _dialog->open(QStringLiteral("SEASON 2 · ") + Json::get_string(stage, u"title"));
    auto line = [this](BoxContainer* column, const QString& text, int size, const QColor& colour) {
        return StoryTheme::dialog_line(column, text, size, colour, _mobile);
    };
    line(content, enemy_line(stage), 15, QColor(0xFF, 0x9E, 0xB0));
    line(content, QStringLiteral("SEU BARALHO · ") + StoryStageBrowser::hero_name(_catalogue, _hero_class),
         15, StoryTheme::GOLD);
    auto* choice = fitted_drop_down(content, _px(38, 50));
    choice->set_name(QStringLiteral("Deck"));
    choice->set_font_size(_px(16, 18));
    choice->set_max_popup_size(QSizeF(BRIEFING_LIST_WIDTH, BRIEFING_LIST_HEIGHT));
    connect(choice, &DropDown::item_selected, this,
            [this](int index, const QVariant&) { _on_story_deck_picked(index); });
    // Must be set before the copy, which returns at once while this pointer is null.
    _briefing_deck_choice = choice;
    _copy_deck_choices_to_briefing();

    // Only the stage text goes into the scroll box; the deck choice above and the buttons below
    // belong to the dialog's column and stay in view.
    auto* scroll = StoryTheme::vertical_scroll(content, _mobile);
    scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    auto* text = BoxContainer::column(scroll, 8);
    text->set_h_size_flags(SIZE_EXPAND_FILL);
    line(text, Json::get_string(stage, u"narrative"), 15, StoryTheme::LINE_TEXT);
    line(text, Json::get_string(stage, u"modifier_name"), 16, StoryTheme::HEADING_TEXT)
        ->set_font_size(_px(16, 20), true);
    line(text, Json::get_string(stage, u"modifier_description"), 15, StoryTheme::LINE_TEXT);
    line(text, QStringLiteral("COMO SE PREPARAR"), 16, StoryTheme::GOLD)->set_font_size(_px(16, 20), true);
    line(text, Json::get_string(stage, u"counterplay_tip"), 15, StoryTheme::LINE_TEXT);
    line(text,
         QStringLiteral("Recompensa: ") + Json::get_string(Json::get_object(stage, u"reward"), u"summary"),
         15, QColor(0x7B, 0xFF, 0x95));

    auto* buttons = BoxContainer::row(content, 12);
    auto* build =
        StoryTheme::push_button(QStringLiteral("Montar deck desta classe"), _px(15, 18),
                                StoryTheme::NEUTRAL_BG, StoryTheme::NEUTRAL_BORDER, _mobile, buttons);
    build->set_name(QStringLiteral("Build"));
    build->set_h_size_flags(SIZE_EXPAND_FILL);
    connect(build, &Button::pressed, this, [this, stage_id] { _edit_story_deck(stage_id); });
    auto* start = StoryTheme::push_button(QStringLiteral("ENFRENTAR ESTA FASE →"), _px(16, 19),
                                          StoryTheme::ACTION_BG, StoryTheme::ACTION_BORDER, _mobile, buttons);
    start->set_name(QStringLiteral("Start"));
    start->set_h_size_flags(SIZE_EXPAND_FILL);
    // Closing first loses no choice, since each pick in the briefing was already passed on to the
    // main drop-down. If the deck is then refused, the dialog is already closed.
    connect(start, &Button::pressed, this, [this, stage_id] {
        _dialog->close();
        _on_start_stage(stage_id);
    });
}

// Starting and editing.

void StoryBriefing::_on_start_stage(const QString& stage_id) {
    if (!_deck_choice || _deck_choice->item_count() == 0) {
        return;
    }
    // Applied again here because the selected deck may come from a refresh and never have been
    // picked. A refusal ends the start before any stage is set as pending.
    if (!_apply_story_deck(_deck_choice->selected_data().toJsonObject())) {
        return;
    }
    _pending_stage_id = stage_id;
    if (_session->is_ws_connected()) {
        _session->start_story_match(stage_id);
    } else {
        // Only the connection is requested here; the match itself is started by send_pending()
        // from the stored id.
        emit toast(TEXT_RECONNECTING);
        _session->connect_to_server();
    }
}

// Does nothing when no stage is waiting. The id is copied and cleared before the start, so a
// repeated call can't start the same stage twice.
void StoryBriefing::send_pending() {
    if (!_pending_stage_id.isEmpty()) {
        const QString stage_id = _pending_stage_id;
        _pending_stage_id.clear();
        _session->start_story_match(stage_id);
    }
}

void StoryBriefing::_edit_story_deck(const QString& stage_id) {
    if (!_deck_choice || _deck_choice->item_count() == 0) {
        return;
    }
    // Locked cards are allowed here, but the deck must still be full and of the current class.
    if (!_apply_story_deck(_deck_choice->selected_data().toJsonObject(), true)) {
        return;
    }
    if (!stage_id.isEmpty()) {
        _session->update_deck_selection(
            [&stage_id](DeckSelection& selection) { selection.selected_story_stage_id = stage_id; });
    }
    // Emitted after the deck and stage id are stored, so whoever reacts to it finds the selection
    // up to date.
    emit deck_studio_requested();
}

// Saved decks.

void StoryBriefing::_fetch_existing_decks() {
    if (_decks_fetched) {
        return;
    }
    // Set before the request goes out, so a call made while it is still running doesn't send
    // another.
    _decks_fetched = true;
    // The reply comes later, and this pointer turns null if the briefing is destroyed in the
    // meantime.
    QPointer<StoryBriefing> self(this);
    ScreenHttpRequest::send(this, "GET", _session->get_http_base_url() + DECKS_PATH,
                            _session->get_auth_headers(), {}, REQUEST_TIMEOUT_SEC,
                            [self](const ScreenHttpRequest::Reply& reply) {
                                if (self) {
                                    self->_take_decks_reply(reply.status, reply.body);
                                }
                            });
}

// A status other than 200 or a body that isn't an array leaves the known decks and the drop-down
// unchanged. A valid empty array does replace them.
void StoryBriefing::_take_decks_reply(int status, const QByteArray& body) {
    if (status != 200) {
        return;
    }
    const auto list = Json::parse_array(body);
    if (list) {
        _available_decks = *list;
        // Uses the class current at this moment, which may differ from the one shown when the
        // request was sent.
        _refresh_story_decks(_hero_class);
    }
}
