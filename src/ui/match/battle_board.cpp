/*
 * Runs the match screen: it builds its controls once on first entry, then follows the game
 * session's signals and the player's raw input. Pointer and key events pass through a filter
 * before the elements see them, which closes card overlays and cancels aiming. The frame step
 * moves the dragged card and the targeting arrow. What the player is in the middle of is held in
 * the pending fields, with an empty mode meaning nothing; cancelling resets them together and
 * raises a serial so that late answers are ignored.
 */
#include "ui/match/battle_board.h"

#include "core/game_session.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/input_router.h"
#include "platform/scene/polyline_element.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/scene/shape_element.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/sound/battle_sfx.h"
#include "ui/board/token/board_minion.h"

#include <QLineF>
#include <QtMath>
#include <algorithm>

namespace {

// The placement controls see raw input before the screen.
constexpr int SCREEN_FILTER_ORDER = 10;
// With the pointer closer than this to the arrow's origin, the arrow stands straight up by
// ARROW_UP instead. From origin (400, 600), a pointer at (410, 610) is about 14 away, so the tip
// goes to (400, 480).
constexpr qreal ARROW_NEAR = 28.0;
constexpr qreal ARROW_UP = 120.0;
// How far above the hand's top edge a dragged card must be to count as over the board: with the
// hand at y 800, the pointer must be above 780.
constexpr qreal OVER_BOARD_MARGIN = 20.0;

} // namespace

BattleBoard::BattleBoard(ScreenHost* host, Element* parent) : Control(parent), _host(host) {
    set_name(SCREEN_NAME);
    _session = Services::get_as<GameSession>(GameSession::SERVICE_NAME);
}

BattleBoard::~BattleBoard() {
    // The drop slot belongs to the viewer's row only while it shows; detached, nothing else owns it.
    if (_drop_preview_slot && !_drop_preview_slot->parent_element()) {
        delete _drop_preview_slot.data();
    }
    // Effect copies freed with the screen must not call back into it.
    if (_vfx_layer) {
        // Deleted here because BattleBoard's members still exist in this body; by the time the
        // base destructor runs they are gone.
        delete _vfx_layer;
    }
}

void BattleBoard::register_screen(ScreenHost& host) {
    ScreenHost* target = &host;
    host.register_screen(
        SCREEN_NAME, [target] { return new BattleBoard(target); }, LEAST_SCREEN);
}

bool BattleBoard::_large_android_cards() {
    return Control::is_phone_layout();
}

void BattleBoard::on_enter_screen() {
    // Entering again must not build a second set of controls or connect the session's signals
    // twice.
    if (!_entered) {
        _entered = true;
        _enter();
    }
}

void BattleBoard::_enter() {
    // The sound bank comes first, so every element built afterwards can play sounds.
    _sfx = new BattleSfx();
    add_child(_sfx, QStringLiteral("BattleSfx"));
    move_child(_sfx, 0);
    _build_ui();
    connect(this, &Element::resized, this, &BattleBoard::_queue_arena_layout);
    connect(_main_vbox, &Container::sort_children, this, &BattleBoard::_queue_arena_layout);
    _queue_arena_layout();
    _create_placement_controls();
    if (tree()) {
        _input_filter =
            tree()->input().add_filter(this, SCREEN_FILTER_ORDER,
                                       {[this](PointerEvent& event) { return _filter_pointer(event); },
                                        [this](KeyEvent& event) { return _filter_key(event); }});
    }
    if (_session) {
        // A new match and an ordinary update share one handler, so both arrive as a full state.
        connect(_session, &GameSession::state_updated, this, &BattleBoard::_on_state_updated);
        connect(_session, &GameSession::match_started, this, &BattleBoard::_on_state_updated);
        connect(_session, &GameSession::valid_targets_received, this,
                &BattleBoard::_on_valid_targets_received);
        connect(_session, &GameSession::valid_attack_targets_received, this,
                &BattleBoard::_on_valid_attack_targets_received);
        connect(_session, &GameSession::server_error, this, &BattleBoard::_on_server_error);
        connect(_session, &GameSession::clock_pong_received, this, &BattleBoard::_on_clock_pong_received);
        connect(_session, &GameSession::connection_changed, this, &BattleBoard::_on_connection_changed);
        // The snapshot that brought the player here is shown in the first frame, not queued.
        const QJsonObject current = _session->current_state();
        if (!current.isEmpty()) {
            _apply_state(current);
        }
    }
    set_process(true);
}

// Returning true keeps the event from the elements. The overlay gesture is asked first, so a press
// it captures does nothing else.
bool BattleBoard::_filter_pointer(PointerEvent& event) {
    if (_arena_mobile && _consume_card_overlay_gesture(event)) {
        return true;
    }
    if (event.type == PointerEvent::Type::Press && event.button == Qt::RightButton) {
        _on_target_cancel_requested();
    }
    return false; // the press still reaches the elements
}

// While the hand is expanded or a card preview is open, a press outside the hand cards is
// captured, and that pointer's moves and release are swallowed too. The overlays close on release,
// not on press, so the closing tap never reaches what lies beneath.
bool BattleBoard::_consume_card_overlay_gesture(const PointerEvent& event) {
    // Each finger is captured on its own; the mouse is one pointer more.
    const bool touch = event.is_touch;
    const int finger = event.touch_id;
    const bool captured = touch ? _card_overlay_touches.contains(finger) : _card_overlay_mouse;
    if (event.type == PointerEvent::Type::Move) {
        return captured;
    }
    const bool left = event.button == Qt::LeftButton;
    const bool press = event.type == PointerEvent::Type::Press;
    const bool release = event.type == PointerEvent::Type::Release;
    if (!(touch && (press || release)) && !(left && (press || release))) {
        return false;
    }
    if (release) {
        // This pointer's press went to the elements, so its release must reach them as well.
        if (!captured) {
            return false;
        }
        if (touch) {
            _card_overlay_touches.remove(finger);
        } else {
            _card_overlay_mouse = false;
        }
        // Waits for the last captured pointer: with fingers 0 and 1 both captured, lifting 0
        // changes nothing and lifting 1 closes the overlays.
        if (_dismiss_card_overlay && _card_overlay_touches.isEmpty() && !_card_overlay_mouse) {
            _dismiss_card_overlay = false;
            _set_android_hand_expanded(false);
            if (_long_press_active) {
                _hide_card_preview();
            }
        }
        return true;
    }
    if (captured) {
        return true;
    }
    // Either there is no overlay to close, or a card drag is under way and needs its events.
    if ((!_android_hand_expanded && !_long_press_active) || _dragging_card) {
        return false;
    }
    // Tested before the hand cards, so a preview lying over a card takes the press. Such a press
    // is captured but does not close the preview.
    const bool on_preview = _long_press_active && _is_on_card_preview(event.position);
    if (!on_preview) {
        for (const CardUI* card : std::as_const(_hand_card_uis)) {
            if (card && card->is_visible_in_tree() && card->has_point(card->to_local(event.position))) {
                return false; // the card handles it
            }
        }
    }
    if (touch) {
        _card_overlay_touches.insert(finger, true);
    } else {
        _card_overlay_mouse = true;
    }
    // Only ever set here, so a second finger resting on the preview does not call off a dismissal
    // begun by the first.
    if (!on_preview) {
        _dismiss_card_overlay = true;
    }
    return true;
}

bool BattleBoard::_is_on_card_preview(const QPointF& point) const {
    for (const Element* part : std::initializer_list<const Element*>{
             _hover_inspector, _long_press_detail_panel, _board_effects_tooltip}) {
        if (part && part->is_visible_in_tree() &&
            part->global_transform().mapRect(part->rect()).contains(point)) {
            return true;
        }
    }
    return false;
}

bool BattleBoard::_filter_key(KeyEvent& event) {
    if (!event.pressed) {
        return false;
    }
    // Escape undoes the innermost thing first: the intro, then a pending interaction, and only
    // then the exit menu. The key is consumed even when a mandatory pick stays open.
    if (event.key == Qt::Key_Escape) {
        if (_intro_overlay && _intro_overlay->is_visible()) {
            _hide_match_intro();
        } else if (!_pending_mode.isEmpty()) {
            _on_target_cancel_requested();
        } else {
            _on_menu_exit_pressed();
        }
        return true;
    }
    if (event.key == Qt::Key_Back) {
        _on_menu_exit_pressed();
        return true;
    }
    return false;
}

void BattleBoard::process(double dt) {
    // Stepped ahead of the tree check, so the watch also gets its time in frames without a tree.
    if (_resume_watch.step(dt)) {
        _end_match_lost_by_server();
    }
    if (!tree()) {
        return;
    }
    const QPointF pointer = tree()->input().pointer_position();
    if (_dragging_card) {
        const Element* holder = _dragging_card->parent_element();
        // Positions are relative to the parent, so the pointer is converted first; half a card's
        // size is then taken off to keep the card centred under it.
        const QPointF at = holder ? holder->to_local(pointer) : pointer;
        _dragging_card->set_position(at - QPointF(CardUI::WIDTH, CardUI::HEIGHT) / 2);
        const QString type =
            Json::get_string(_dragging_card->card_data, u"card_type", QStringLiteral("MINION"));
        const bool placeable = type == u"MINION" || type == u"TOKEN";
        const qreal hand_top =
            _player_hand_container ? _player_hand_container->global_position().y() : size().height();
        // Called on each frame of the drag, also with false, so the preview slot goes away when
        // the card returns to the hand.
        _update_drop_preview(placeable && pointer.y() < hand_top - OVER_BOARD_MARGIN, pointer.x());
    }
    if (_pending_mode == u"CHOICE_TARGET") {
        // The source minion may move while the choice is open, so the origin is read anew each
        // frame. If its token is gone, the last origin stays.
        const QPointer<BoardMinion> source = _board_tokens.value(_choice_arrow_source_uid);
        if (source) {
            _arrow_origin = source->to_global(source->rect().center());
        }
    }
    if (!_targeting_arrow || !_targeting_arrow_head) {
        return;
    }
    if (_pending_mode.isEmpty()) {
        _targeting_arrow->hide();
        _targeting_arrow_head->hide();
        return;
    }
    QPointF end = pointer;
    if (QLineF(_arrow_origin, end).length() < ARROW_NEAR) {
        end = _arrow_origin - QPointF(0, ARROW_UP);
    }
    const QPolygonF line{_arrow_origin, end};
    if (_targeting_arrow->points() != line) {
        _targeting_arrow->set_points(line);
    }
    _targeting_arrow_head->set_position(end);
    _targeting_arrow_head->set_rotation(qAtan2(end.y() - _arrow_origin.y(), end.x() - _arrow_origin.x()));
    _targeting_arrow->show();
    _targeting_arrow_head->show();
}

QJsonObject BattleBoard::_get_viewer_player() const {
    return MatchRecords::viewer_player(_state);
}

// An index of -1 means the choice offers no pass; zero or more submits that pass in place of a
// cancel.
void BattleBoard::_on_target_cancel_requested() {
    if (_pending_mode == u"CHOICE_TARGET") {
        if (_choice_target_pass_index >= 0) {
            _submit_choice_pass();
        }
        return; // a mandatory pick cannot be dismissed
    }
    _cancel_pending_interaction();
}

void BattleBoard::_cancel_pending_interaction() {
    ++_interaction_serial; // answers to queries of the ending interaction count for nothing
    // Read before the fields below are cleared, since afterwards nothing would tell that
    // highlights need refreshing.
    const bool had_rings = !_valid_target_uids.isEmpty() || !_pending_attacker_uid.isEmpty();
    _cancel_placement_and_aims();
    _cancel_hero_power_aims();
    _choice_arrow_source_uid.clear();
    _choice_target_indices.clear();
    _choice_target_pass_index = -1;
    // The button may carry another prompt's text or be hidden, so it is put back to its default
    // for the next one.
    if (_prompt_cancel_btn) {
        _prompt_cancel_btn->set_text(QStringLiteral("✕ Cancelar"));
        _prompt_cancel_btn->show();
    }
    _pending_mode.clear();
    _pending_card = {};
    _pending_first_target.clear();
    _pending_awaiting_secondary = false;
    _pending_attacker_uid.clear();
    _valid_target_uids.clear();
    if (_prompt_banner_row) {
        _prompt_banner_row->hide();
    }
    if (_prompt_banner_lbl) {
        _prompt_banner_lbl->hide();
    }
    if (_targeting_arrow) {
        _targeting_arrow->hide();
        _targeting_arrow_head->hide();
    }
    _hide_card_preview();
    _update_drop_preview(false, 0);
    _reset_hand_poses();
    // The application of a snapshot rebuilds the rows itself.
    if (had_rings && !_applying_state) {
        _refresh_target_highlights();
    }
}

void BattleBoard::_on_server_error(const QString& message) {
    // A refusal that the resume watch claims ends the match, so none of the recovery below
    // applies.
    if (_resume_watch.move_refused()) {
        _show_toast(message);
        _end_match_lost_by_server();
        return;
    }
    _release_mulligan_confirmation();
    _show_toast(message);
    if (_sfx) {
        _sfx->play(QStringLiteral("error"));
    }
    // Clears the choice targeting too, which is why _resume_choice_targeting comes last. The
    // submitted choice and the end-turn mark are dropped in between, as the server did not accept
    // the move.
    _cancel_pending_interaction();
    _submitted_choice_key.clear();
    _end_turn_sent = false;
    _resume_choice_targeting();
}

// The timer clears the line only if its serial is still the latest: if toast 2 replaces toast 1,
// the timer of toast 1 finds serial 2 and leaves the text alone.
void BattleBoard::_show_toast(const QString& message) {
    const int serial = _write_toast_line(message);
    FrameClock::instance().start_timer(TOAST_SECONDS, this, [this, serial] {
        if (serial == _toast_serial && _toast_lbl) {
            _toast_lbl->set_text(QString());
        }
    });
}

int BattleBoard::_write_toast_line(const QString& text) {
    if (_toast_lbl) {
        _toast_lbl->set_text(text);
    }
    // Raised on every write, so a line written directly through here is not wiped by an earlier
    // toast's timer.
    return ++_toast_serial;
}

void BattleBoard::_change_screen(const QString& name) {
    if (_host) {
        _host->change_screen(name);
    }
}
