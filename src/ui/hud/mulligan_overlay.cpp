/*
 * Drives the opening-hand window from snapshots and from the player's presses. Each sync takes
 * over the deadline and the confirmed flag, rebuilds the card buttons when the hand changed, then
 * refreshes texts, colours and enabled states. Presses change the local selection or the sending
 * flag and send a command with the whole selection, while the confirmed flag is set by snapshots
 * alone. Between snapshots the process call moves the countdown, whose shown seconds also decide
 * whether the buttons are enabled.
 */
#include "ui/hud/mulligan_overlay.h"

#include "core/game_session.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/center_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/scene_tree.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "ui/board/arena/arena_layout.h"
#include "ui/board/card/card_ui.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace {

using R = MatchRecords;

// Measurements for one layout. The status rectangle is in the button's own coordinates because the
// label is the button's child: on PC it ends at 325 + 38 = 363, inside the button's height of 374.
struct CardMetrics {
    QSizeF button;
    qreal card_scale;
    QRectF status;
};

const CardMetrics PC_CARD{QSizeF(238, 374), 1.2, QRectF(8, 325, 222, 38)};
const CardMetrics PHONE_CARD{QSizeF(292, 456), 1.5, QRectF(8, 405, 276, 38)};
const QPointF CARD_AT{11, 10};
const QSizeF CONFIRM_SIZE{400, 70};

StyleBoxFlat card_box(bool chosen) {
    StyleBoxFlat box;
    box.bg_color = chosen ? QColor(0x48, 0x23, 0x29) : QColor(0x17, 0x2A, 0x30);
    box.border_color = chosen ? QColor(0xF8, 0x79, 0x6F) : QColor(0x95, 0x7E, 0x4F);
    box.set_border_width_all(chosen ? 3 : 1);
    box.set_corner_radius_all(12);
    return box;
}

StyleBoxFlat confirm_box(Button::State state) {
    StyleBoxFlat box;
    box.bg_color = state == Button::State::Disabled ? QColor(0x2A, 0x2A, 0x2A)
                   : state == Button::State::Hover  ? QColor(0x3E, 0x5E, 0x3A)
                                                    : QColor(0x2E, 0x4A, 0x2B);
    box.border_color = state == Button::State::Disabled ? QColor(0x66, 0x66, 0x66) : ArenaLayout::CHIP_BORDER;
    box.set_border_width_all(2);
    box.set_corner_radius_all(12);
    return box;
}

// Using one box for every state keeps a card's look tied to its mark, so hovering or disabling the
// button does not hide whether it is chosen.
void set_every_state(Button* button, const StyleBoxFlat& box) {
    for (int s = 0; s < Button::STATE_COUNT; ++s) {
        button->set_style_box(Button::State(s), box);
    }
}

Label* centred_label(const QString& text, qreal size, Element* parent) {
    auto* label = new Label(text, size, parent);
    label->set_alignment(Qt::AlignCenter);
    label->set_colour(ArenaLayout::TEXT);
    label->set_pointer_mode(PointerMode::Ignore);
    return label;
}

} // namespace

MulliganOverlay::MulliganOverlay(Element* parent) : MulliganSatellite(parent) {
    set_name(TEMPLATE_NAME);
    set_z_relative(false);
    set_z_index(Z_ORDER);
    // The veil keeps the pointer from the board beneath.
    set_pointer_mode(PointerMode::Consume);
    set_process(true);
    // Read once: every later rebuild of the cards uses the layout found at construction.
    _phone = Control::is_phone_layout();
    _build();
    hide();
}

void MulliganOverlay::register_template() {
    ElementTemplates::instance().register_template(TEMPLATE_NAME, [] { return new MulliganOverlay(); });
}

int MulliganOverlay::seconds_left(double deadline_utc_ms, double server_now_ms) {
    // With a deadline of 10000 and a server time of 7900, 2.1 seconds round up to 3, so 0 appears
    // only once the deadline is reached. NaN and infinity give 0, and the cap is applied before
    // the cast so that a huge value is never converted to int.
    const double seconds = std::ceil((deadline_utc_ms - server_now_ms) / 1000.0);
    if (!std::isfinite(seconds) || seconds <= 0) {
        return 0;
    }
    return seconds >= MAX_SECONDS ? MAX_SECONDS : int(seconds);
}

void MulliganOverlay::_build() {
    StyleBoxFlat veil;
    veil.bg_color = BACKDROP;
    _backdrop = new Panel(veil, this);
    _backdrop->set_pointer_mode(PointerMode::Ignore);
    _centre = new CenterContainer(this);
    _centre->set_pointer_mode(PointerMode::Ignore);
    auto* column = BoxContainer::column(_centre, 24);
    column->set_alignment(BoxAlignment::Center);
    column->set_pointer_mode(PointerMode::Ignore);
    _title = centred_label(TITLE_CHOOSING, 34, column);
    _title->set_font_size(34, true);
    _title->set_colour(ArenaLayout::GOLD_TEXT);
    centred_label(INSTRUCTION, 22, column);
    _countdown = centred_label(COUNTDOWN_DONE, 30, column);
    _row = BoxContainer::row(column, 18);
    _row->set_alignment(BoxAlignment::Center);
    _row->set_h_size_flags(SIZE_SHRINK_CENTER);
    _row->set_pointer_mode(PointerMode::Ignore);
    _confirm = new Button(CONFIRM_KEEP_ALL, column);
    _confirm->set_name(QStringLiteral("ConfirmButton"));
    _confirm->set_custom_minimum_size(CONFIRM_SIZE);
    _confirm->set_h_size_flags(SIZE_SHRINK_CENTER);
    _confirm->set_font_size(26, true);
    for (int s = 0; s < Button::STATE_COUNT; ++s) {
        _confirm->set_style_box(Button::State(s), confirm_box(Button::State(s)));
    }
    connect(_confirm, &Button::pressed, this, &MulliganOverlay::_confirm_pressed);
}

void MulliganOverlay::on_enter_screen() {
    if (Element* parent = parent_element()) {
        // The unique connection keeps a second entry under the same parent from running the fit
        // twice per resize.
        connect(parent, &Element::resized, this, &MulliganOverlay::_fit_to_parent, Qt::UniqueConnection);
    }
    _fit_to_parent();
}

void MulliganOverlay::_fit_to_parent() {
    QSizeF screen = parent_element() ? parent_element()->size() : QSizeF();
    // A parent that has no size yet would leave the veil empty, so the tree's size stands in for
    // it.
    if (screen.isEmpty() && tree()) {
        screen = tree()->size();
    }
    set_position(0, 0);
    set_size(screen);
    const QRectF whole(QPointF(0, 0), screen);
    _backdrop->set_rect(whole);
    _centre->set_rect(whole);
}

void MulliganOverlay::sync_from_snapshot(const QJsonObject& snapshot) {
    const std::optional<QJsonObject> info = R::mulligan(snapshot);
    if (!info || R::get_bool(snapshot, R::Kind::Snapshot, u"is_game_over")) {
        hide();
        return;
    }
    const QString match_id = R::match_id(snapshot);
    if (match_id != _match_id) {
        // Within one match the window keeps its own marks; only a new match takes the server's.
        _match_id = match_id;
        _selection.clear();
        for (const QJsonValue& uid : Json::get_array(*info, u"selected_uids")) {
            const QString text = Json::to_string(uid);
            if (!text.isEmpty() && !_selection.contains(text)) {
                _selection.append(text);
            }
        }
        // Clearing the key forces a rebuild even if the new match deals a hand with identical
        // JSON, and that rebuild also checks the marks just taken over. A confirmation still
        // pending from the previous match is dropped.
        _hand_key.clear();
        _sending = false;
    }
    _deadline_ms = Json::get_double(*info, u"deadline_utc_ms");
    _confirmed = Json::get_bool(*info, u"confirmed");
    if (_confirmed) {
        _sending = false;
    }
    // The match, deadline and confirmed flag are already taken in at this point, but the cards and
    // the window's visibility stay as they were until two players are listed.
    if (Json::get_array(snapshot, u"players").size() < 2) {
        return;
    }
    const QJsonObject viewer = R::viewer_player(snapshot);
    // The hand's compact JSON serves as a change key. Snapshots that leave the hand alone keep the
    // existing buttons, while any changed field in it replaces them all.
    const QString key = QString::fromUtf8(Json::compact(Json::get_array(viewer, u"hand")));
    if (key != _hand_key) {
        _hand_key = key;
        _rebuild_cards(viewer, Json::get_string_list(*info, u"eligible_uids"));
    }
    _title->set_text(_confirmed ? TITLE_CONFIRMED : TITLE_CHOOSING);
    show();
    // The countdown comes first because _refresh reads the shown seconds. It calls _refresh itself
    // only around zero, so the call after it is still needed for new cards or a changed confirmed
    // flag.
    _update_countdown();
    _refresh();
}

// Only the local flag is dropped. The selection stays, so the player can confirm the same marks
// again while time remains.
void MulliganOverlay::release_pending_confirmation() {
    _sending = false;
    _refresh();
}

void MulliganOverlay::_rebuild_cards(const QJsonObject& viewer, const QStringList& eligible) {
    for (const CardButton& card : std::as_const(_cards)) {
        // The old button leaves the row before it is queued for deletion, so it does not share the
        // layout with the new cards.
        _row->remove_child(card.button);
        card.button->queue_free();
    }
    _cards.clear();
    const CardMetrics& m = _phone ? PHONE_CARD : PC_CARD;
    for (const QJsonObject& hand_card : R::hand(viewer)) {
        CardButton entry;
        entry.uid = R::uid(hand_card, u"uid");
        // A card without a uid is never eligible, since no mark could be tied to it.
        entry.eligible = !entry.uid.isEmpty() && eligible.contains(entry.uid);
        // Shown only on a card that is not eligible: a quest target above 0 selects the quest
        // text, anything else the coin text.
        entry.retained_label = Json::get_int(hand_card, u"quest_target") > 0 ? STATUS_QUEST : STATUS_COIN;
        entry.button = new Button(_row);
        entry.button->set_name(QStringLiteral("MulliganCard"));
        entry.button->set_custom_minimum_size(m.button);
        entry.card = new CardUI(entry.button);
        entry.card->setup(hand_card, false);
        entry.card->set_pointer_mode(PointerMode::Ignore);
        entry.card->set_position(CARD_AT);
        entry.card->set_scale(m.card_scale);
        entry.status = new Label(QString(), 23, entry.button);
        entry.status->set_alignment(Qt::AlignCenter);
        entry.status->set_pointer_mode(PointerMode::Ignore);
        entry.status->set_rect(m.status);
        // The handler holds its own copy of the uid and looks the card up when pressed, so it does
        // not depend on this loop's entry or on a list that a rebuild replaces.
        const QString uid = entry.uid;
        connect(entry.button, &Button::pressed, this, [this, uid] { _toggle_card(uid); });
        _cards.append(entry);
    }
    // A mark on a card that left the hand, or can no longer go back, could never be taken off
    // again: only marks on cards still eligible stay.
    _selection.removeIf([this](const QString& uid) {
        return std::none_of(_cards.cbegin(), _cards.cend(),
                            [&uid](const CardButton& card) { return card.uid == uid && card.eligible; });
    });
}

int MulliganOverlay::_time_left() const {
    const auto* session = Services::get_as<GameSession>(GameSession::SERVICE_NAME);
    // The deadline is on the server's clock, so the session's estimate of that clock is preferred.
    // The local clock is used only when there is no session.
    const double now =
        session ? session->get_estimated_server_utc_ms() : FrameClock::instance().unix_time_ms_fractional();
    return seconds_left(_deadline_ms, now);
}

void MulliganOverlay::_toggle_card(const QString& uid) {
    const auto card = std::find_if(_cards.cbegin(), _cards.cend(),
                                   [&uid](const CardButton& entry) { return entry.uid == uid; });
    // These checks repeat the disabled states because the method is public. They also read the
    // time afresh, so a press after the deadline is refused even if the countdown has not caught
    // up.
    if (_confirmed || _sending || _time_left() <= 0 || card == _cards.cend() || !card->eligible) {
        return;
    }
    // removeOne returns false when the uid was not marked, so one call both tests and clears. From
    // [a, b], toggling a gives [b], and toggling it again gives [b, a].
    if (!_selection.removeOne(uid)) {
        _selection.append(uid);
    }
    _refresh();
    _send(QStringLiteral("SET_MULLIGAN"));
}

void MulliganOverlay::_confirm_pressed() {
    if (_confirmed || _sending || _time_left() <= 0) {
        return;
    }
    // Set before the command goes out, so further toggles and confirmations are refused while it
    // waits. A confirmed snapshot, a release or a new match clears it.
    _sending = true;
    _refresh();
    _send(QStringLiteral("CONFIRM_MULLIGAN"));
}

// Both actions carry the full selection rather than the last change, so each command stands on its
// own.
void MulliganOverlay::_send(const QString& action) const {
    auto* session = Services::get_as<GameSession>(GameSession::SERVICE_NAME);
    if (!session) {
        return;
    }
    session->send_command({{QStringLiteral("action"), action},
                           {QStringLiteral("card_uids"), QJsonArray::fromStringList(_selection)}});
}

void MulliganOverlay::_refresh() {
    // Uses the seconds on display, so the buttons agree with the countdown text. The initial -1
    // counts as no time, which is why the countdown must be updated first.
    const bool no_time = _shown_seconds <= 0;
    for (const CardButton& card : std::as_const(_cards)) {
        // After confirmation no card is drawn as chosen, even if its uid is still in the
        // selection.
        const bool chosen = _selection.contains(card.uid) && !_confirmed;
        card.button->set_disabled(_confirmed || _sending || !card.eligible || no_time);
        card.status->set_text(chosen ? STATUS_RETURN : card.eligible ? STATUS_KEEP : card.retained_label);
        card.status->set_colour(chosen ? CHOSEN_TEXT : KEPT_TEXT);
        set_every_state(card.button, card_box(chosen));
    }
    _confirm->set_disabled(_confirmed || _sending || no_time);
    // The order matters: confirmed outranks sending, and both outrank the selection. Otherwise two
    // marks give "Trocar 2 carta(s)".
    _confirm->set_text(_confirmed             ? CONFIRM_WAITING
                       : _sending             ? CONFIRM_SENDING
                       : _selection.isEmpty() ? CONFIRM_KEEP_ALL
                                              : CONFIRM_SWAP.arg(_selection.size()));
}

void MulliganOverlay::_update_countdown() {
    const int seconds = _time_left();
    if (seconds == _shown_seconds) {
        return;
    }
    // True when time reaches 0 or starts again from 0 or -1, the only steps that change the
    // enabled states: 1 to 0 and 0 to 12 refresh, 5 to 4 changes the text alone.
    const bool ran_out = seconds == 0 || _shown_seconds <= 0;
    _shown_seconds = seconds;
    _countdown->set_text(seconds == 1  ? COUNTDOWN_ONE
                         : seconds > 0 ? COUNTDOWN.arg(seconds)
                                       : COUNTDOWN_DONE);
    if (ran_out) {
        _refresh(); // at 0 every button is disabled until the server moves on
    }
}

void MulliganOverlay::process(double dt) {
    (void)dt;
    if (is_visible()) {
        _update_countdown();
    }
}
