/*
 * Keeps the account's saved decks in a drop-down and loads, saves and deletes them for the deck
 * editor. The server's list is held in _saved_decks, and the editor's _editing_deck_id says
 * whether the open deck is one of them. That id decides the save button's text, whether delete is
 * shown and whether a save updates or creates. Answers arrive asynchronously; a successful save or
 * delete updates the local state at once and then fetches the list again. The drop-down and
 * buttons must be built before the session or the editor signals a change, since the handlers use
 * them directly.
 */
#include "ui/deck/saved_deck_bar.h"

#include "core/card_database.h"
#include "core/game_session.h"
#include "core/saved_decks_api.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/screen_http_request.h"
#include "ui/deck/deck_code_codec.h"
#include "ui/deck/deck_editor.h"
#include "ui/deck/deck_studio_style.h"

using Style = DeckStudioStyle;

// _account_id() reads _session, so _session has to be initialised before _account. The session and
// the editor must not be null; the catalogue may be, and the save checks for it.
SavedDeckBar::SavedDeckBar(GameSession* session, CardDatabase* catalogue, DeckEditor* editor, QObject* parent)
    : QObject(parent), _session(session), _catalogue(catalogue), _editor(editor), _account(_account_id()) {
    connect(_session, &GameSession::auth_state_changed, this, [this] {
        // Only a different account id resets the bar. An auth change within the same account
        // leaves the list and the running requests alone.
        if (_account_id() != _account) {
            _on_account_changed();
        }
    });
    connect(_editor, &DeckEditor::deck_list_rebuilt, this, [this] {
        // Runs after each rebuild of the deck list, so the save button is enabled only while the
        // deck has exactly the required size.
        _save_btn->set_disabled(_editor->_deck_cards.size() != DeckEditor::DECK_SIZE);
        _update_edit_buttons();
    });
}

void SavedDeckBar::_build_dropdown(BoxContainer* name_row) {
    _saved_deck_option = new DropDown(name_row);
    _saved_deck_option->set_h_size_flags(SIZE_EXPAND_FILL);
    _saved_deck_option->set_custom_minimum_size(QSizeF(0, 38));
    // Half of the row beside the name field, whatever the decks are called.
    _saved_deck_option->set_fit_to_items(false);
    connect(_saved_deck_option, &DropDown::item_selected, this,
            [this](int index, const QVariant&) { _on_saved_deck_picked(index); });
    Style::theme_drop_down(_saved_deck_option);
}

void SavedDeckBar::_build_save_buttons(BoxContainer* column) {
    auto* saves = BoxContainer::row(column, 6);
    _save_btn = Style::_btn(QStringLiteral("SALVAR BARALHO"), Style::GOLD_FILL, Style::GOLD_BORDER, 15, 42);
    _save_btn->set_h_size_flags(SIZE_EXPAND_FILL);
    // Gives the main save button twice the copy button's share of the spare width.
    _save_btn->set_stretch_ratio(2.0);
    saves->add_child(_save_btn);
    _save_copy_btn =
        Style::_btn(QStringLiteral("Salvar cópia"), Style::BUTTON_FILL, Style::BUTTON_BORDER, 13, 42);
    _save_copy_btn->set_h_size_flags(SIZE_EXPAND_FILL);
    saves->add_child(_save_copy_btn);
    // Both buttons share one handler: false updates the open deck if it is a saved one, true
    // stores it as a new deck in any case.
    connect(_save_btn, &Button::pressed, this, [this] { _on_save_deck_pressed(false); });
    connect(_save_copy_btn, &Button::pressed, this, [this] { _on_save_deck_pressed(true); });

    // In the save row, so that showing it never changes the panel's height.
    _delete_btn = Style::_btn(QStringLiteral("Excluir"), Style::RED_FILL, Style::RED_BORDER, 13, 42);
    saves->add_child(_delete_btn);
    connect(_delete_btn, &Button::pressed, this, &SavedDeckBar::_on_delete_deck_pressed);
}

// Counts the decks that use up the account's limit: starters, known by flag or by id prefix, are
// left out. Decks of all hero classes count, while the drop-down lists only the active class, so
// the number can exceed the entries shown. One starter and three own decks give 3.
int SavedDeckBar::_custom_deck_count() const {
    int count = 0;
    for (const QJsonValue& value : _saved_decks) {
        if (!value.isObject()) {
            continue;
        }
        const QJsonObject deck = value.toObject();
        count += !Json::get_bool(deck, u"is_starter") &&
                 !Json::get_string(deck, u"id").startsWith(DeckEditor::STARTER_PREFIX);
    }
    return count;
}

// Empty when nobody is logged in, so logging out also counts as a change of account.
QString SavedDeckBar::_account_id() const {
    return _session->is_logged_in() ? Json::get_string(_session->current_user(), u"id") : QString();
}

// Drops everything that belongs to the previous account, then loads the new one's list. The known
// ids have to be cleared before _forget_deck_of_another_account runs, or the old deck's id would
// still be found among them. The drop-down is emptied at once instead of showing the old decks
// until the answer comes.
void SavedDeckBar::_on_account_changed() {
    _account = _account_id();
    // Answers still under way were asked for the other account.
    for (ScreenHttpRequest* request : {_list_request.data(), _save_request.data(), _delete_request.data()}) {
        if (request) {
            request->cancel();
            request->deleteLater();
        }
    }
    _list_request = _save_request = _delete_request = nullptr;
    // The cancelled save is no longer waited for. Left true, the flag would make every later press
    // on save return early.
    _save_pending = false;
    _saved_decks = QJsonArray();
    _account_deck_ids.clear();
    _forget_deck_of_another_account();
    _populate_saved_deck_dropdown();
    _fetch_saved_decks();
}

// Detaches the open deck from an id the current account is not known to own. The cards stay in the
// editor and are marked as unsaved, so the next save creates a new deck. Starter, preset and story
// decks are left as they are.
void SavedDeckBar::_forget_deck_of_another_account() {
    if (!_is_editing_saved_deck()) {
        return;
    }
    if (_account_deck_ids.contains(_editor->_editing_deck_id)) {
        return;
    }
    _editor->_editing_deck_id.clear();
    _editor->_deck_dirty = true;
    _update_edit_buttons();
}

bool SavedDeckBar::_is_list_pending() const {
    return _list_request != nullptr;
}

void SavedDeckBar::_fetch_saved_decks() {
    if (_list_request) {
        // The answer under way may predate a save or a delete: the newer request replaces it.
        _list_request->cancel();
        _list_request->deleteLater();
        _list_request = nullptr;
    }
    // The reply may arrive after the bar has been destroyed; the guarded pointer is then null and
    // the answer is ignored.
    QPointer<SavedDeckBar> self(this);
    _list_request = ScreenHttpRequest::send(
        this, "GET", _session->get_http_base_url() + SavedDecksApi::DECKS_PATH, _session->get_auth_headers(),
        {}, LIST_TIMEOUT_SEC, [self](const ScreenHttpRequest::Reply& reply) {
            if (self) {
                // Cleared before the answer is handled, so a fetch started from the handler does
                // not try to cancel the finished request.
                self->_list_request = nullptr;
                self->_on_saved_decks_answer(reply.status, reply.body);
            }
        });
    // No request was started, so the drop-down is filled from the list already held.
    if (!_list_request) {
        _populate_saved_deck_dropdown();
    }
}

// Replaces the list only when a 200 carries a JSON array. Any other answer keeps the old decks on
// display, and only a 401 is reported to the player.
void SavedDeckBar::_on_saved_decks_answer(int status, const QByteArray& body) {
    if (status == 200) {
        if (const auto list = Json::parse_array(body)) {
            _saved_decks = *list;
            for (const QJsonValue& value : std::as_const(_saved_decks)) {
                // Ids are added to the set, not swapped for it, so one put there by
                // _on_save_answer stays known.
                _account_deck_ids.insert(Json::get_string(value.toObject(), u"id"));
            }
            // Has to come before the drop-down is filled, which picks its selected entry by the
            // editing id.
            _forget_deck_of_another_account();
            _populate_saved_deck_dropdown();
        }
    } else if (status == 401) {
        emit message_shown(TEXT_UNAUTHENTICATED);
    }
}

// Each entry carries the deck's index in _saved_decks as its data, because skipped records make
// the two numberings differ: if records 0 and 1 are skipped, record 2 becomes entry 1 and carries
// 2. The new-deck entry carries -1.
void SavedDeckBar::_populate_saved_deck_dropdown() {
    _saved_deck_option->clear();
    _saved_deck_option->add_item(QStringLiteral("Novo Baralho · %1/%2 na conta")
                                     .arg(_custom_deck_count())
                                     .arg(SavedDecksApi::MAX_CUSTOM_DECKS),
                                 -1, -1);
    // Entry 0, the new deck, stays selected when the open deck is not among those listed.
    int selected = 0;
    for (int i = 0; i < _saved_decks.size(); ++i) {
        if (!_saved_decks[i].isObject()) {
            continue;
        }
        const QJsonObject deck = _saved_decks[i].toObject();
        const QString id = Json::get_string(deck, u"id");
        if (Json::get_string(deck, u"hero_class") != _editor->_active_hero_class ||
            id.startsWith(DeckEditor::STARTER_PREFIX)) {
            continue;
        }
        const int index =
            _saved_deck_option->add_item(QStringLiteral("✎ %1 (%2)")
                                             .arg(Json::get_string(deck, u"name", QStringLiteral("Baralho")),
                                                  QString::number(Json::get_array(deck, u"cards").size())),
                                         -1, i);
        // Without the check for an empty id, a record lacking one would match a new deck, whose
        // editing id is empty too.
        if (!id.isEmpty() && id == _editor->_editing_deck_id) {
            selected = index;
        }
    }
    _saved_deck_option->select(selected);
    _update_edit_buttons();
}

void SavedDeckBar::_on_saved_deck_picked(int index) {
    DeckEditor& deck_editor = *_editor;
    // The undo steps belong to the deck being left and must not be applied to the one picked.
    deck_editor._undo_stack.clear();
    const int at = _saved_deck_option->item_data(index).toInt();
    // The new-deck entry's -1 ends up here. The cards in the editor are kept; only the id and the
    // name are reset, so the player goes on from the current list.
    if (at < 0 || at >= _saved_decks.size()) {
        deck_editor._editing_deck_id.clear();
        deck_editor.set_deck_name(QStringLiteral("Meu Baralho ") + deck_editor._hero_name());
        _update_edit_buttons();
        deck_editor._refresh_deck_sidebar();
        emit message_shown(
            QStringLiteral("Modo Novo Baralho ativado (você pode ajustar as cartas e salvar)."));
        return;
    }
    const QJsonObject deck = _saved_decks[at].toObject();
    const QString name = Json::get_string(deck, u"name");
    deck_editor._editing_deck_id = Json::get_string(deck, u"id");
    deck_editor._deck_dirty = false;
    deck_editor.set_deck_name(name);
    deck_editor._deck_cards = Json::get_string_list(deck, u"cards");
    deck_editor._active_orixa_id = Json::get_string(deck, u"orixa_id");
    deck_editor._has_conde_quest = Json::get_bool(deck, u"has_conde_quest");
    // Checks the deck just loaded, so the cards and the patron must be set first. If something was
    // dropped, the editor no longer matches the stored deck, which therefore counts as changed.
    const bool dropped = deck_editor._enforce_sem_orixa(false);
    if (dropped) {
        deck_editor._deck_dirty = true;
    }
    deck_editor._after_load();
    emit message_shown(QStringLiteral("Carregado para edição: %1").arg(name) +
                       (dropped ? QStringLiteral(" · ") + DeckEditor::SEM_ORIXA_MSG : QString()));
}

// Tells an id issued by the server from an empty one (a new deck) and from the prefixes of
// built-in decks. The result decides between update and create, and whether the deck can be
// deleted.
bool SavedDeckBar::_is_editing_saved_deck() const {
    // A story deck's id was never issued by the server: it is saved as a new deck.
    const QString& id = _editor->_editing_deck_id;
    return !id.isEmpty() && !id.startsWith(DeckEditor::STARTER_PREFIX) && !id.startsWith(PRESET_PREFIX) &&
           !id.startsWith(STORY_PREFIX);
}

void SavedDeckBar::_update_edit_buttons() {
    const bool saved = _is_editing_saved_deck();
    _save_btn->set_text(saved ? QStringLiteral("ATUALIZAR BARALHO") : QStringLiteral("SALVAR BARALHO"));
    _delete_btn->set_visible(saved);
}

// An empty id asks for a new deck. The || binds tighter than the ?:, so either a copy or a deck
// not yet saved gives the empty id.
QString SavedDeckBar::_save_target_id(bool as_copy) const {
    return as_copy || !_is_editing_saved_deck() ? QString() : _editor->_editing_deck_id;
}

QJsonObject SavedDeckBar::_deck_record(const QString& target_id) const {
    const DeckEditor& deck = *_editor;
    return {{QStringLiteral("id"), target_id},
            {QStringLiteral("name"), deck.deck_name()},
            {QStringLiteral("hero_class"), deck._active_hero_class},
            {QStringLiteral("orixa_id"), deck._active_orixa_id},
            {QStringLiteral("has_conde_quest"), deck._has_conde_quest},
            {QStringLiteral("cards"), QJsonArray::fromStringList(deck._deck_cards)}};
}

// Runs the checks from top to bottom and stops at the first failure with a message, before
// anything is sent. The account's deck limit comes last because it depends on whether the save
// creates a deck.
void SavedDeckBar::_on_save_deck_pressed(bool as_copy) {
    if (_save_pending) {
        return; // one save at a time: a second press would create a second deck
    }
    const QStringList& cards = _editor->_deck_cards;
    if (DeckCodeCodec::has_rosa_navio_conflict(cards)) {
        emit message_shown(DeckCodeCodec::ROSA_NAVIO_ERROR);
        return;
    }
    for (const QString& id : cards) {
        // Without a catalogue the session is asked about an empty card, so its answer for that
        // decides.
        if (!_session->is_campaign_card_unlocked(_catalogue ? _catalogue->get_card(id) : QJsonObject())) {
            emit message_shown(
                QStringLiteral("Este baralho contém uma recompensa da Season 2 ainda bloqueada."));
            return;
        }
    }
    if (cards.size() != DeckEditor::DECK_SIZE) {
        emit message_shown(QStringLiteral("O baralho precisa ter exatamente 30 cartas para salvar."));
        return;
    }
    _forget_deck_of_another_account(); // never an id the signed-in account's list does not hold
    const QString target = _save_target_id(as_copy);
    // Updating an existing deck adds none, so it is still allowed when the account is full.
    if (target.isEmpty() && _custom_deck_count() >= SavedDecksApi::MAX_CUSTOM_DECKS) {
        emit message_shown(
            QStringLiteral("Limite de 10 decks na conta. Exclua um baralho para salvar outro."));
        return;
    }
    // The callback keeps its own copy of the record, so the answer is matched with what was sent
    // even if the player goes on editing meanwhile.
    const QJsonObject sent = _deck_record(target);
    QPointer<SavedDeckBar> self(this);
    _save_request = ScreenHttpRequest::send(
        this, "POST", _session->get_http_base_url() + SavedDecksApi::DECKS_PATH,
        _session->get_auth_headers({QStringLiteral("Content-Type: application/json")}), Json::compact(sent),
        SAVE_TIMEOUT_SEC, [self, target, sent](const ScreenHttpRequest::Reply& reply) {
            if (self) {
                self->_on_save_answer(reply.status, reply.body, target, sent);
            }
        });
    if (!_save_request) {
        emit message_shown(TEXT_NO_CONNECTION);
        return;
    }
    // Set only once a request exists; a save that could not start leaves the button usable.
    _save_pending = true;
}

void SavedDeckBar::_on_save_answer(int status, const QByteArray& body, const QString& target,
                                   const QJsonObject& sent) {
    _save_pending = false;
    // A wrong status, a body that is not an object and a missing id all end in an empty id, so one
    // check below covers every failure.
    const auto answer = status == 200 ? Json::parse_object(body) : std::nullopt;
    const QString id = answer ? Json::get_string(*answer, u"id") : QString();
    if (id.isEmpty()) {
        // Only a saved record counts as saved: anything else is an error, the deck unchanged.
        emit message_shown(QStringLiteral("Erro ao salvar baralho (%1): %2")
                               .arg(QString::number(status), QString::fromUtf8(body)));
        // With a 200 the server may have stored the deck although the answer was unusable, so the
        // list is fetched to show what it really holds.
        if (status == 200) {
            _fetch_saved_decks();
        }
        return;
    }
    // Makes the new id known right away. Otherwise a second save before the list arrives would
    // take the deck for another account's and create it again.
    _account_deck_ids.insert(id);
    DeckEditor& deck = *_editor;
    deck._editing_deck_id = id;
    deck._deck_dirty = false;
    GameSession& s = *_session;
    s.selected_hero_id = deck._active_hero_id;
    s.selected_deck_id = id;
    // The name in the server's answer is preferred; the one sent is the fallback. The cards, the
    // patron and the quest flag are taken from the record sent, not from the editor's present
    // content.
    s.selected_deck_name = Json::get_string(*answer, u"name", Json::get_string(sent, u"name"));
    s.selected_deck_cards = Json::get_string_list(sent, u"cards");
    s.selected_orixa_id = Json::get_string(sent, u"orixa_id");
    s.selected_has_conde_quest = Json::get_bool(sent, u"has_conde_quest");
    s.selected_deck_dirty = false;
    emit message_shown(target.isEmpty() ? QStringLiteral("Novo baralho salvo e equipado!")
                                        : QStringLiteral("Baralho atualizado e equipado!"));
    _update_edit_buttons();
    _fetch_saved_decks();
}

void SavedDeckBar::_on_delete_deck_pressed() {
    // Runs first so that an id left from another account is never sent for deletion.
    _forget_deck_of_another_account();
    if (!_is_editing_saved_deck() || _delete_request) {
        return;
    }
    // Copied because the player may open another deck before the answer arrives.
    const QString id = _editor->_editing_deck_id;
    const QString path = SavedDecksApi::deck_delete_path(id);
    QPointer<SavedDeckBar> self(this);
    // An empty path sends nothing and is reported like a request that could not start, with 0 in
    // place of an HTTP status.
    _delete_request = path.isEmpty()
                          ? nullptr
                          : ScreenHttpRequest::send(this, "DELETE", _session->get_http_base_url() + path,
                                                    _session->get_auth_headers(), {}, DELETE_TIMEOUT_SEC,
                                                    [self, id](const ScreenHttpRequest::Reply& reply) {
                                                        if (self) {
                                                            self->_on_delete_answer(reply.status, id);
                                                        }
                                                    });
    if (!_delete_request) {
        emit message_shown(QStringLiteral("Não foi possível excluir (0)."));
    }
}

void SavedDeckBar::_on_delete_answer(int status, const QString& id) {
    // On failure nothing local changes, so the deck stays open under its id and the deletion can
    // be tried again.
    if (status != 200) {
        emit message_shown(QStringLiteral("Não foi possível excluir (%1).").arg(status));
        return;
    }
    _account_deck_ids.remove(id);
    // Only if the deleted deck is still the open one does the editor let go of its id. The cards
    // remain and count as unsaved, since no stored copy is left.
    if (_editor->_editing_deck_id == id) {
        _editor->_editing_deck_id.clear();
        _editor->_deck_dirty = true;
    }
    // The session must not keep pointing at a deck that is gone. Only the id is cleared; its other
    // selected values stay.
    if (_session->selected_deck_id == id) {
        _session->selected_deck_id.clear();
    }
    emit message_shown(QStringLiteral("Baralho excluído."));
    _update_edit_buttons();
    _fetch_saved_decks();
}
