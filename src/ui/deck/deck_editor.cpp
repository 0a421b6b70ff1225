/*
 * Holds the deck being edited (cards, patron, Conde flag, deck id, dirty flag), builds the
 * controls that change it and redraws the side panel from it. An edit is checked against the rules
 * first, then saved by _remember_deck_edit, applied, and finished by _after_edit; presets and undo
 * set the dirty flag themselves and finish with _after_load. Both endings bring the patron
 * controls in line, emit collection_stale and rebuild the rows. The controls must be built before
 * an edit or load runs, since most methods use them without a null check.
 */
#include "ui/deck/deck_editor.h"

#include "core/card_database.h"
#include "core/game_session.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/controls/progress_bar.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/controls/text_field.h"
#include "platform/time/frame_clock.h"
#include "ui/deck/deck_card_preview.h"
#include "ui/deck/deck_code_codec.h"
#include "ui/deck/deck_studio_style.h"
#include "ui/deck/orixa_picker_modal.h"

#include <QSet>
#include <algorithm>

using Style = DeckStudioStyle;

// The catalogue may be null and is tested before use. The session and the preview are used without
// a test, so both must be valid and outlive their use here.
DeckEditor::DeckEditor(GameSession* session, CardDatabase* catalogue, DeckCardPreview* preview, bool mobile,
                       QObject* parent)
    : QObject(parent), _session(session), _catalogue(catalogue), _preview(preview), _mobile(mobile) {}

void DeckEditor::_set_class_of(const QString& hero_id) {
    const QJsonObject hero = _catalogue ? _catalogue->get_hero(hero_id) : QJsonObject();
    // An id the catalogue does not know is built as the hero it falls back to, shown and handed
    // back under that hero's own id.
    _active_hero_id = Json::get_string(hero, u"id", hero_id);
    // An empty id in the hero record falls back to the requested one, so the active hero stays
    // identifiable.
    if (_active_hero_id.isEmpty()) {
        _active_hero_id = hero_id;
    }
    _active_hero_class = Json::get_string(hero, u"hero_class", DEFAULT_CLASS);
    // The class must not end up empty: the starter deck lookup and the preset deck ids are made
    // from it.
    if (_active_hero_class.isEmpty()) {
        _active_hero_class = DEFAULT_CLASS;
    }
}

// Takes over the session's selection. When the session has no cards the class starter is loaded,
// and it replaces the patron and Conde flag just read as well, so that the three always fit
// together.
void DeckEditor::load_selection() {
    const GameSession& s = *_session;
    _set_class_of(s.selected_hero_id);
    _active_orixa_id = s.selected_orixa_id;
    _has_conde_quest = s.selected_has_conde_quest;
    _deck_dirty = s.selected_deck_dirty;
    const QString deck_id = s.selected_deck_id;
    // A starter's id is not taken over; _editing_deck_id then keeps the value it had.
    if (!deck_id.isEmpty() && !deck_id.startsWith(STARTER_PREFIX)) {
        _editing_deck_id = deck_id;
    }
    if (!s.selected_deck_cards.isEmpty()) {
        _deck_cards = s.selected_deck_cards;
    } else {
        _load_class_starter();
    }
}

// Sets cards, patron and Conde flag together for the active class, so _set_class_of has to run
// first. Without a catalogue the result is an empty deck with no patron. Name, deck id and dirty
// flag are left to the caller.
void DeckEditor::_load_class_starter() {
    _deck_cards = _catalogue ? _catalogue->get_starter_deck_cards(_active_hero_class) : QStringList();
    _active_orixa_id = _catalogue ? _catalogue->get_starter_deck_orixa(_active_hero_class) : QString();
    _has_conde_quest = _catalogue && _catalogue->get_starter_deck_has_conde(_active_hero_class);
}

QString DeckEditor::_hero_name() const {
    const QJsonObject hero = _catalogue ? _catalogue->get_hero(_active_hero_id) : QJsonObject();
    return Json::get_string(hero, u"name");
}

// Empty until the name field is built.
QString DeckEditor::deck_name() const {
    return _deck_name_edit ? _deck_name_edit->text() : QString();
}

void DeckEditor::set_deck_name(const QString& name) {
    _deck_name_edit->set_text(name);
}

// An id that no entry carries leaves the selection as it is.
void DeckEditor::select_hero_entry(const QString& hero_id) {
    for (int i = 0; i < _hero_option->item_count(); ++i) {
        if (_hero_option->item_data(i).toString() == hero_id) {
            _hero_option->select(i);
            break;
        }
    }
}

// Element tree.

void DeckEditor::_build_hero_option(BoxContainer* header) {
    _hero_option = new DropDown(header);
    _hero_option->set_custom_minimum_size(QSizeF(260, 44));
    _hero_option->set_v_size_flags(SIZE_SHRINK_CENTER);
    if (_catalogue) {
        for (const QJsonObject& hero : _catalogue->all_heroes()) {
            const QString id = Json::get_string(hero, u"id");
            const int index = _hero_option->add_item(Json::get_string(hero, u"name"), -1, id);
            if (id == _active_hero_id) {
                _hero_option->select(index);
            }
        }
    }
    // Connected after the loop above, so selecting the current hero while building cannot run
    // _on_hero_changed, which would replace the loaded deck with the class starter.
    connect(_hero_option, &DropDown::item_selected, this,
            [this](int index, const QVariant&) { _on_hero_changed(index); });
    Style::theme_drop_down(_hero_option);
}

void DeckEditor::_build_name_field(BoxContainer* name_row) {
    _deck_name_edit = new TextField(name_row);
    _deck_name_edit->set_placeholder(QStringLiteral("Dê um nome ao baralho"));
    _deck_name_edit->set_h_size_flags(SIZE_EXPAND_FILL);
    _deck_name_edit->set_custom_minimum_size(QSizeF(0, 38));
    Style::theme_text_field(_deck_name_edit);
}

void DeckEditor::_build_counts(BoxContainer* column) {
    // The text is only a starting value; _refresh_deck_sidebar replaces it with _count_line.
    _count_lbl = Style::_studio_label(QStringLiteral("0 / 30 cartas"), 16, Style::TEXT);
    _count_lbl->set_font_size(16, true);
    column->add_child(_count_lbl);
    _count_bar = new ProgressBar(column);
    _count_bar->set_range(0, DECK_SIZE);
    _count_bar->set_custom_minimum_size(QSizeF(0, 6));
}

void DeckEditor::_build_deck_panel(BoxContainer* column) {
    _composition_lbl = Style::_studio_label(QString(), 13, Style::MUTED);
    column->add_child(_composition_lbl);

    auto* patron_row = BoxContainer::row(column, 8);
    _orixa_option = new DropDown(patron_row);
    _orixa_option->set_h_size_flags(SIZE_EXPAND_FILL);
    _orixa_option->set_custom_minimum_size(QSizeF(0, 38));
    // The entry for no patron has an empty id and must stay first, because _sync_patron_controls
    // falls back to index 0.
    _orixa_option->add_item(NO_PATRON_ENTRY, -1, QString());
    if (_catalogue) {
        for (const QJsonObject& patron : _catalogue->get_all_orixas()) {
            _orixa_option->add_item(Json::get_string(patron, u"name"), -1, Json::get_string(patron, u"id"));
        }
    }
    connect(_orixa_option, &DropDown::item_selected, this,
            [this](int index, const QVariant&) { _on_orixa_option_picked(index); });
    Style::theme_drop_down(_orixa_option);
    _view_patrons_btn = Style::_btn(VIEW_PATRONS, Style::GOLD_FILL, Style::GOLD_BORDER, 13, 38);
    patron_row->add_child(_view_patrons_btn);
    connect(_view_patrons_btn, &Button::pressed, this, &DeckEditor::_on_view_patrons_pressed);

    _extras_lbl = Style::_studio_label(QString(), 13, Style::MUTED);
    _extras_lbl->set_autowrap(true);
    Style::reserve_lines(_extras_lbl, 2); // the panel's height stays as the patron changes
    column->add_child(_extras_lbl);

    _deck_scroll = new ScrollBox(column);
    _deck_scroll->set_horizontal(false);
    _deck_scroll->set_vertical(true);
    _deck_scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    _deck_scroll->set_custom_minimum_size(QSizeF(0, 120));
    _deck_list = BoxContainer::column(_deck_scroll, 4);
    Style::theme_scroll(_deck_scroll);
    _preview->_configure_android_scroll(_deck_scroll, this, [this] { _preview->stop_row_holds(); });
}

void DeckEditor::_build_presets(BoxContainer* tools) {
    _starter_btn = Style::_btn(QStringLiteral("Inicial"), Style::BUTTON_FILL, Style::BUTTON_BORDER);
    _iroko_btn = Style::_btn(QStringLiteral("Irokô"), Style::BUTTON_FILL, Style::BUTTON_BORDER);
    for (Button* button : {_starter_btn, _iroko_btn}) {
        button->set_h_size_flags(SIZE_EXPAND_FILL);
        tools->add_child(button);
    }
    connect(_starter_btn, &Button::pressed, this, &DeckEditor::_load_starter_studio);
    connect(_iroko_btn, &Button::pressed, this, &DeckEditor::_load_iroko_studio);
}

void DeckEditor::_build_edit_row(BoxContainer* column) {
    auto* edits = BoxContainer::row(column, 6);
    _undo_btn = Style::_btn(QStringLiteral("↶ Desfazer"), Style::BUTTON_FILL, Style::BUTTON_BORDER);
    _clear_deck_btn = Style::_btn(QStringLiteral("Limpar baralho"), Style::BUTTON_FILL, Style::BUTTON_BORDER);
    for (Button* button : {_undo_btn, _clear_deck_btn}) {
        button->set_h_size_flags(SIZE_EXPAND_FILL);
        edits->add_child(button);
    }
    connect(_undo_btn, &Button::pressed, this, &DeckEditor::_undo_deck_edit);
    connect(_clear_deck_btn, &Button::pressed, this, &DeckEditor::_clear_deck);
}

// The picker hangs on the screen, not in the deck panel, and answers through orixa_chosen. It has
// to exist before _on_view_patrons_pressed can open it.
void DeckEditor::_build_orixa_picker(Element* screen) {
    _orixa_picker = new OrixaPickerModal();
    screen->add_child(_orixa_picker, QStringLiteral("OrixaPicker"));
    connect(_orixa_picker, &OrixaPickerModal::orixa_chosen, this, &DeckEditor::_on_orixa_chosen);
}

// Rules.

QHash<QString, int> DeckEditor::_count_deck() const {
    QHash<QString, int> counts;
    for (const QString& id : _deck_cards) {
        counts[id] += 1;
    }
    return counts;
}

int DeckEditor::_copies_limit(const QJsonObject& card) const {
    return CardDatabase::copy_limit(card);
}

// One card with forbids_orixa is enough to lock the patron for the whole deck. Without a catalogue
// nothing is forbidden.
bool DeckEditor::_deck_forbids_orixa() const {
    if (!_catalogue) {
        return false;
    }
    return std::any_of(_deck_cards.begin(), _deck_cards.end(), [this](const QString& id) {
        return Json::get_bool(_catalogue->get_card(id), u"forbids_orixa");
    });
}

// Names the first such card in deck order. The generic wording covers a card without a name as
// well as a deck where none is found.
QString DeckEditor::_forbidding_card_name() const {
    for (const QString& id : _deck_cards) {
        const QJsonObject card = _catalogue ? _catalogue->get_card(id) : QJsonObject();
        if (Json::get_bool(card, u"forbids_orixa")) {
            const QString name = Json::get_string(card, u"name");
            return name.isEmpty() ? QStringLiteral("Esta carta") : name;
        }
    }
    return QStringLiteral("Esta carta");
}

QString DeckEditor::_sem_orixa_block_text() const {
    return QStringLiteral(
               "🔒 Sem Orixá: %1 não permite Patrono Orixá. Remova-o do baralho para equipar um Orixá.")
        .arg(_forbidding_card_name());
}

// Returns true only when a patron was really taken off, which lets _add_card_to_deck word its
// message accordingly. A deck without a patron, or one that allows patrons, is left untouched.
bool DeckEditor::_enforce_sem_orixa(bool show_message) {
    if (_active_orixa_id.isEmpty() || !_deck_forbids_orixa()) {
        return false;
    }
    _active_orixa_id.clear();
    if (show_message) {
        emit message_shown(SEM_ORIXA_MSG);
    }
    return true;
}

void DeckEditor::_sync_patron_controls() {
    // Must come before the selection below, which reads the active patron. It also means that a
    // preset or an undone state holding a forbidding card loses its patron here, without a
    // message.
    _enforce_sem_orixa(false);
    const bool locked = _deck_forbids_orixa();
    const QString tip = locked ? _sem_orixa_block_text() : QString();
    _orixa_option->set_disabled(locked);
    _orixa_option->set_tooltip_text(tip);
    _view_patrons_btn->set_disabled(locked);
    _view_patrons_btn->set_text(locked ? PATRONS_LOCKED : VIEW_PATRONS);
    _view_patrons_btn->set_tooltip_text(tip);
    // Index 0 stands when there is no patron, and also when the active one has no entry in the
    // list.
    int index = 0;
    for (int i = 0; i < _orixa_option->item_count(); ++i) {
        if (_orixa_option->item_data(i).toString() == _active_orixa_id) {
            index = i;
            break;
        }
    }
    _orixa_option->select(index);
}

// Edits.

void DeckEditor::_remember_deck_edit() {
    // Call this after the rule checks and before the first change: earlier, a refused edit would
    // leave an undo step that does nothing; later, the snapshot would already contain the edit.
    _undo_stack.append(
        {_deck_cards, _active_orixa_id, _has_conde_quest, _editing_deck_id, deck_name(), _deck_dirty});
    // Drops the oldest snapshots first, so the most recent UNDO_LIMIT steps remain.
    while (_undo_stack.size() > UNDO_LIMIT) {
        _undo_stack.removeFirst();
    }
}

// The patron controls come first because they may clear the patron, which the side panel then
// reads for its extras.
void DeckEditor::_after_edit() {
    _deck_dirty = true;
    _sync_patron_controls();
    emit collection_stale();
    _refresh_deck_sidebar();
}

// Same steps as _after_edit, but the dirty flag stays as the caller set it: false for a preset,
// the saved value for an undo.
void DeckEditor::_after_load() {
    _sync_patron_controls();
    emit collection_stale();
    _refresh_deck_sidebar();
}

void DeckEditor::_set_patron(const QString& orixa_id) {
    _active_orixa_id = orixa_id;
}

// Refusals that apply to every card come first. Patrons, devotions and the Conde are then handled
// apart and return before the size check, since they take none of the 30 places; only what is left
// is tested for deck size and copies. Each refusal shows a message and returns before a snapshot
// is taken.
void DeckEditor::_add_card_to_deck(const QJsonObject& card) {
    const QString id = Json::get_string(card, u"id");
    const QString name = Json::get_string(card, u"name");
    if (DeckCodeCodec::has_rosa_navio_conflict(_deck_cards, id)) {
        emit message_shown(DeckCodeCodec::ROSA_NAVIO_ERROR);
        return;
    }
    if (!_session->is_campaign_card_unlocked(card)) {
        emit message_shown(_session->campaign_card_lock_message(card));
        return;
    }
    if (Json::get_bool(card, u"is_patron")) {
        // Adding the patron that is already active takes it off again, which is allowed even when
        // the deck forbids patrons.
        const bool is_active = id == _active_orixa_id;
        if (!is_active && _deck_forbids_orixa()) {
            emit message_shown(_sem_orixa_block_text());
            return;
        }
        _remember_deck_edit();
        _set_patron(is_active ? QString() : id);
        emit message_shown(
            QStringLiteral("Patrono Único: %1").arg(is_active ? QStringLiteral("Removido") : name));
        _after_edit();
        return;
    }
    // Devotions are not put in the deck by hand. They follow from the class and the patron, as
    // _extras_count reads them, so this only explains and changes nothing.
    if (Json::get_bool(card, u"is_devotion")) {
        const QJsonObject patron =
            _catalogue ? _catalogue->get_card(Json::get_string(card, u"devotion_orixa")) : QJsonObject();
        const QString patron_name = Json::get_string(patron, u"name");
        emit message_shown(QStringLiteral("Devoção vinculada automaticamente ao equipar o Patrono %1!")
                               .arg(patron_name.isEmpty() ? QStringLiteral("Orixá") : patron_name));
        return;
    }
    // Kept as a flag and not in _deck_cards, so the Conde can join a deck that already has 30
    // cards.
    if (id == CONDE_ID) {
        _remember_deck_edit();
        _has_conde_quest = true;
        emit message_shown(QStringLiteral("O Conde adicionado com seus 9 Devotos, fora das 30 cartas."));
        _after_edit();
        return;
    }
    if (_deck_cards.size() >= DECK_SIZE) {
        emit message_shown(QStringLiteral("Baralho já possui 30 cartas regulares."));
        return;
    }
    const int limit = _copies_limit(card);
    // With a limit of 2, the second copy is accepted because one is counted, and the third is
    // refused because two are.
    if (_deck_cards.count(id) >= limit) {
        emit message_shown(
            QStringLiteral("Limite de %1 cópia(s) atingido para %2.").arg(QString::number(limit), name));
        return;
    }
    _remember_deck_edit();
    _deck_cards.append(id);
    // Done here, ahead of _after_edit, so the message can say that the new card drove the patron
    // out; _sync_patron_controls would clear it silently. The snapshot above still holds the
    // patron, so undo brings it back.
    if (_enforce_sem_orixa(false)) {
        emit message_shown(QStringLiteral("Adicionada: %1 · %2").arg(name, SEM_ORIXA_MSG));
    } else {
        emit message_shown(QStringLiteral("Adicionada: %1").arg(name));
    }
    _after_edit();
}

// Takes out a single copy, the first in deck order. The Conde has no entry in the list, so only
// its flag is cleared.
void DeckEditor::_remove_card_from_deck(const QString& card_id) {
    if (card_id == CONDE_ID) {
        _remember_deck_edit();
        _has_conde_quest = false;
        _after_edit();
        return;
    }
    const qsizetype at = _deck_cards.indexOf(card_id);
    // An id that is not in the deck changes nothing and leaves no undo step.
    if (at < 0) {
        return;
    }
    _remember_deck_edit();
    _deck_cards.removeAt(at);
    _after_edit();
}

void DeckEditor::_undo_deck_edit() {
    if (_undo_stack.isEmpty()) {
        return;
    }
    // The snapshot is taken off the stack and the current state is not saved, so an undo cannot
    // itself be undone.
    const UndoSnapshot snapshot = _undo_stack.takeLast();
    _deck_cards = snapshot.cards;
    _active_orixa_id = snapshot.orixa;
    _has_conde_quest = snapshot.conde;
    _editing_deck_id = snapshot.id;
    set_deck_name(snapshot.name);
    // Restores the dirty flag too, which is why _after_load follows: _after_edit would mark the
    // deck as changed again.
    _deck_dirty = snapshot.dirty;
    _after_load();
}

// The snapshot comes first, so the deck that the starter replaces can be brought back with undo.
// The deck id is the starter prefix plus the class in lower case, so CHUPACABRA ends it with
// chupacabra.
void DeckEditor::_load_starter_studio() {
    _remember_deck_edit();
    _load_class_starter();
    _editing_deck_id = STARTER_PREFIX + _active_hero_class.toLower();
    set_deck_name(QStringLiteral("Baralho inicial · ") + _hero_name());
    _deck_dirty = false;
    _after_load();
}

// Replaces cards, patron, Conde flag, id and name in one undoable step. The cards depend on the
// active class; the patron is Irokô for every class.
void DeckEditor::_load_iroko_studio() {
    _remember_deck_edit();
    _deck_cards = _catalogue ? _catalogue->get_iroko_tempo_deck_cards(_active_hero_class) : QStringList();
    _active_orixa_id = IROKO;
    _has_conde_quest = false;
    _editing_deck_id = QStringLiteral("preset_iroko_") + _active_hero_class.toLower();
    set_deck_name(QStringLiteral("Senhores do Tempo · Irokô"));
    _deck_dirty = false;
    _after_load();
}

// Empties the regular cards only; patron, Conde, name and deck id stay.
void DeckEditor::_clear_deck() {
    _remember_deck_edit();
    _deck_cards.clear();
    _after_edit();
}

void DeckEditor::_on_hero_changed(int index) {
    // Snapshots do not record the hero, so undoing past this point would put the old class's cards
    // under the new one.
    _undo_stack.clear();
    _set_class_of(_hero_option->item_data(index).toString());
    _editing_deck_id = STARTER_PREFIX + _active_hero_class.toLower();
    _deck_dirty = false;
    // Needs the class set above, and comes before _sync_patron_controls, which selects the patron
    // the starter brings.
    _load_class_starter();
    set_deck_name(QStringLiteral("Meu Baralho ") + _hero_name());
    _sync_patron_controls();
    emit class_changed(); // the collection's first page and the new class's saved decks
    emit collection_stale();
    _refresh_deck_sidebar();
}

void DeckEditor::_on_orixa_option_picked(int index) {
    const QString id = _orixa_option->item_data(index).toString();
    // The drop-down already shows the refused pick, so the controls are set back to the active
    // patron. The empty entry is let through even for a deck that forbids patrons, as it only
    // removes one.
    if (!id.isEmpty() && _deck_forbids_orixa()) {
        _sync_patron_controls();
        emit message_shown(_sem_orixa_block_text());
        return;
    }
    _remember_deck_edit();
    _set_patron(id);
    _after_edit();
}

void DeckEditor::_on_view_patrons_pressed() {
    // Tested again although the button is disabled while patrons are locked, so the picker does
    // not depend on the button's state being current.
    if (_deck_forbids_orixa()) {
        emit message_shown(_sem_orixa_block_text());
        return;
    }
    _orixa_picker->open_with_selected(_active_orixa_id);
}

// Applies the same rule as the drop-down: an empty id removes the patron and passes even in a deck
// that forbids one.
void DeckEditor::_on_orixa_chosen(const QString& orixa_id) {
    if (!orixa_id.isEmpty() && _deck_forbids_orixa()) {
        emit message_shown(_sem_orixa_block_text());
        return;
    }
    _remember_deck_edit();
    _set_patron(orixa_id);
    _after_edit();
}

// The side panel.

int DeckEditor::_extras_count() const {
    int extras = 0;
    if (!_active_orixa_id.isEmpty()) {
        // Irokô does not count as an extra card, while another patron counts as one; the devotions
        // for the class are added in both cases. A patron other than Irokô with 2 devotions, plus
        // the Conde, gives 1 + 2 + 10 = 13.
        extras += _active_orixa_id == IROKO ? 0 : 1;
        extras += _catalogue
                      ? int(_catalogue->get_devotion_cards_for(_active_hero_class, _active_orixa_id).size())
                      : 0;
    }
    // The 10 is the Conde and his 9 Devotos.
    return extras + (_has_conde_quest ? 10 : 0);
}

QString DeckEditor::_extras_tip() const {
    QStringList lines;
    if (!_active_orixa_id.isEmpty()) {
        const QString name =
            Json::get_string(_catalogue ? _catalogue->get_card(_active_orixa_id) : QJsonObject(), u"name");
        const QList<QJsonObject> devotions =
            _catalogue ? _catalogue->get_devotion_cards_for(_active_hero_class, _active_orixa_id)
                       : QList<QJsonObject>();
        // A patron without devotions for this class gets the ritual wording instead of an empty
        // list of names.
        if (devotions.isEmpty()) {
            lines << QStringLiteral("✦ Patrono: %1 (Ritual Temporal -> vai à mão)").arg(name);
        } else {
            QStringList names;
            for (const QJsonObject& card : devotions) {
                names << Json::get_string(card, u"name");
            }
            lines
                << QStringLiteral("✦ Patrono: %1 + Devoções: %2").arg(name, names.join(QStringLiteral(", ")));
        }
    }
    if (_has_conde_quest) {
        lines << QStringLiteral("👑 O Conde (+10): O Conde (10M 5/15) + 9 Devotos (1..9M) no baralho");
    }
    return lines.join(u'\n');
}

// With 27 cards the line ends in "Faltam 3", with 32 in "Sobram 2". Loaded cards are not cut to
// the deck size, so the surplus case is needed.
QString DeckEditor::_count_line() const {
    const int n = int(_deck_cards.size());
    QString state;
    if (n == DECK_SIZE) {
        state = QStringLiteral("Pronto para jogar");
    } else if (n > DECK_SIZE) {
        state = QStringLiteral("Sobram %1").arg(n - DECK_SIZE);
    } else {
        state = QStringLiteral("Faltam %1").arg(DECK_SIZE - n);
    }
    return QStringLiteral("%1 / 30 cartas  ·  %2").arg(n).arg(state);
}

// Rebuilds the whole panel from the deck state and does nothing until _build_deck_panel has made
// the list. From then on the count label, bar and undo button are used unchecked, so their
// builders must have run as well.
void DeckEditor::_refresh_deck_sidebar() {
    if (!_deck_list) {
        return;
    }
    _preview->_hide_deck_card_tooltip();
    // The preview watches the row buttons, so it has to let go of them before they are released
    // below.
    _preview->forget_rows();
    for (const Row& row : std::as_const(_rows)) {
        _deck_list->remove_child(row.row);
        row.row->hide();
        // Released through the queue and not deleted at once, because this rebuild can run inside
        // the pressed signal of a minus or plus button in one of these rows.
        row.row->queue_free();
    }
    _rows.clear();

    const int n = int(_deck_cards.size());
    const bool complete = n == DECK_SIZE;
    _count_lbl->set_text(_count_line());
    _count_lbl->set_colour(complete ? Style::COMPLETE : Style::INCOMPLETE);
    // The bar stops at full for an oversized deck; the count line shows the surplus.
    _count_bar->set_value(std::min(n, DECK_SIZE));
    _undo_btn->set_disabled(_undo_stack.isEmpty());

    int minions = 0;
    int spells = 0;
    int cost_sum = 0;
    for (const QString& id : std::as_const(_deck_cards)) {
        const QJsonObject card = _catalogue ? _catalogue->get_card(id) : QJsonObject();
        const QString type = Json::get_string(card, u"card_type");
        // The comparison adds 0 or 1. A card of another type is in neither count, yet its cost is
        // part of the average.
        minions += type == QLatin1String("MINION");
        spells += type == QLatin1String("SPELL");
        cost_sum += Json::get_int(card, u"cost");
    }
    // Dividing by at least 1 lets an empty deck show 0.0. Thirty cards with a total cost of 96
    // show 3.2.
    _composition_lbl->set_text(QStringLiteral("%1 lacaios  ·  %2 magias  ·  Mana média %3")
                                   .arg(minions)
                                   .arg(spells)
                                   .arg(QString::number(double(cost_sum) / std::max(n, 1), 'f', 1)));

    const int extras = _extras_count();
    // The total adds the extras to the regular cards: 30 with 13 extras gives 43 at the start of
    // the match.
    _extras_lbl->set_text(
        extras > 0 ? QStringLiteral("%1 extras vinculadas · %2 cartas ao iniciar a partida")
                         .arg(extras)
                         .arg(n + extras)
                   : QStringLiteral("Patrono e pacote são opcionais. As 30 cartas regulares vêm primeiro."));
    _extras_lbl->set_tooltip_text(_extras_tip());

    // The Conde is not in _deck_cards, so his row is added separately, ahead of the sorted ones
    // and always with quantity 1.
    if (_has_conde_quest) {
        _add_deck_row(CONDE_ID, _catalogue ? _catalogue->get_card(CONDE_ID) : QJsonObject(), 1,
                      QStringLiteral("Carta extra · acompanha 9 Devotos · não ocupa as 30 vagas"));
    }
    struct Entry {
        QString id;
        QJsonObject card;
        int cost;
        QString name;
    };
    QList<Entry> entries;
    const QHash<QString, int> counts = _count_deck();
    QSet<QString> seen;
    // One entry for each distinct id, at its first place in the deck; the number of copies comes
    // from the counts.
    for (const QString& id : std::as_const(_deck_cards)) {
        if (seen.contains(id)) {
            continue;
        }
        seen.insert(id);
        const QJsonObject card = _catalogue ? _catalogue->get_card(id) : QJsonObject();
        entries.append({id, card, Json::get_int(card, u"cost"), Json::get_string(card, u"name")});
    }
    // Cheapest first, then by name. Being stable, the sort leaves full ties in the order in which
    // the cards entered the deck.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.cost != b.cost ? a.cost < b.cost : a.name < b.name;
    });
    for (const Entry& entry : std::as_const(entries)) {
        _add_deck_row(entry.id, entry.card, counts.value(entry.id), QString());
    }
    // Emitted last, so a listener finds the new rows complete.
    emit deck_list_rebuilt();
}

// Builds one row and records it in _rows, which the next refresh uses to remove it. The row is
// itself a button, with the cost, art, name, quantity and the minus and plus buttons laid out
// inside.
void DeckEditor::_add_deck_row(const QString& id, const QJsonObject& card, int quantity, const QString& tip) {
    Row row;
    row.id = id;
    row.quantity = quantity;
    const int height = _mobile ? 60 : 52;
    row.row = new Button();
    StyleBoxFlat box = Style::_sb(QColor(0x16, 0x30, 0x30), QColor(0x3a, 0x5c, 0x52));
    box.set_border_width_all(1);
    box.set_corner_radius_all(8);
    row.row->set_style_box(Button::State::Normal, box);
    StyleBoxFlat hover = box;
    hover.bg_color = Style::towards_white(box.bg_color, 0.1);
    row.row->set_style_box(Button::State::Hover, hover);
    row.row->set_custom_minimum_size(QSizeF(0, height));
    row.row->setObjectName(id);
    row.row->set_tooltip_text(tip);
    _deck_list->add_child(row.row);

    auto* line = BoxContainer::row(row.row, 8);
    Button* holder = row.row;
    // Sizes the inner line by hand whenever the row changes size, leaving 8 at each side and 4
    // above and below: a row of 300 by 52 gives a line of 284 by 44. With the line as context, the
    // connection ends when it is destroyed.
    connect(holder, &Element::resized, line,
            [line, holder] { line->set_rect(QRectF(QPointF(8, 4), holder->size() - QSizeF(16, 8))); });

    Label* cost =
        Style::_studio_label(QString::number(Json::get_int(card, u"cost")), 16, QColor(0x8f, 0xd8, 0xff));
    cost->set_font_size(16, true);
    cost->set_custom_minimum_size(QSizeF(24, 0));
    cost->set_v_size_flags(SIZE_SHRINK_CENTER);
    line->add_child(cost);
    auto* thumb = new PictureRect(line);
    thumb->set_custom_minimum_size(QSizeF(44, 40));
    thumb->set_v_size_flags(SIZE_SHRINK_CENTER);
    thumb->set_stretch(StretchMode::KeepAspectCovered);
    thumb->set_clip(ClipShape::Rect);
    if (_catalogue) {
        // Uses the card's own art key when it has one, otherwise its id.
        const QString art = card.contains(QLatin1String("art_key")) ? Json::get_string(card, u"art_key") : id;
        thumb->set_picture(_catalogue->get_card_texture(art));
    }
    const QString name = Json::get_string(card, u"name");
    // A card without a name shows its id, so the row can still be recognised and removed.
    row.name = Style::_studio_label(name.isEmpty() ? id : name, _mobile ? 17 : 15,
                                    Json::get_string(card, u"rarity") == QLatin1String("LENDARIA")
                                        ? QColor(0xe0, 0xc2, 0x7f)
                                        : QColor(0xe2, 0xe9, 0xdd));
    row.name->set_ellipsis(true);
    row.name->set_h_size_flags(SIZE_EXPAND_FILL);
    row.name->set_v_size_flags(SIZE_SHRINK_CENTER);
    line->add_child(row.name);
    Label* qty = Style::_studio_label(QStringLiteral("×%1").arg(quantity), 15, Style::TEXT);
    qty->set_v_size_flags(SIZE_SHRINK_CENTER);
    line->add_child(qty);
    row.minus = Style::_btn(QStringLiteral("−"), Style::RED_FILL, Style::RED_BORDER, 16, height - 14);
    row.minus->set_custom_minimum_size(QSizeF(40, height - 14));
    row.minus->set_v_size_flags(SIZE_SHRINK_CENTER);
    line->add_child(row.minus);
    row.plus = Style::_btn(QStringLiteral("+"), Style::BUTTON_FILL, Style::BUTTON_BORDER, 16, height - 14);
    row.plus->set_custom_minimum_size(QSizeF(40, height - 14));
    row.plus->set_v_size_flags(SIZE_SHRINK_CENTER);
    line->add_child(row.plus);
    // The row and its two buttons get the same setting, so a drag is treated alike wherever on
    // them it starts.
    row.row->set_pass_drags(_mobile);
    row.minus->set_pass_drags(_mobile);
    row.plus->set_pass_drags(_mobile);
    _preview->watch_row(row.row, id, quantity);
    const bool conde = id == CONDE_ID;
    // Fixed when the row is built, and correct afterwards because each edit rebuilds the rows.
    // _add_card_to_deck tests the limits again, along with the card conflict and the campaign
    // lock, which are not looked at here.
    row.plus->set_disabled(conde || quantity >= _copies_limit(card) || _deck_cards.size() >= DECK_SIZE);
    connect(row.minus, &Button::pressed, this, [this, id] { _remove_card_from_deck(id); });
    // For an id without a card record, a record holding just the id is made, so the plus button
    // still passes on which card it means. The handlers keep copies, since the arguments are gone
    // by the time a button is pressed.
    const QJsonObject record = card.isEmpty() ? QJsonObject{{QStringLiteral("id"), id}} : card;
    connect(row.plus, &Button::pressed, this, [this, record] { _add_card_to_deck(record); });
    _rows << row;
}
