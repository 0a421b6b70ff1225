// How a card leaves the viewer's hand: a click, a tap or a drag onto the arena ends in one play
// attempt, which sends the card, or asks the server where it may be aimed. While a minion is
// dragged over the arena, a drop slot opens in the viewer's row where it would enter.
#include "core/game_session.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/tween.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/sound/battle_sfx.h"
#include "ui/board/token/board_minion.h"
#include "ui/match/battle_board.h"

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;

constexpr int FULL_ROW = 7;
constexpr qreal OVER_BOARD_MARGIN = 20.0;
constexpr double SNAP_BACK_SECONDS = 0.14;

qreal screen_centre_x(const Element* element) {
    return element->global_transform().mapRect(element->rect()).center().x();
}

QString uid_of(const CardUI* card) {
    return R::uid(card->card_data, u"uid");
}

} // namespace

int BattleBoard::calculate_insert_index(qreal pointer_x) const {
    if (!_player_board_row) {
        return 0;
    }
    int index = 0;
    for (const Element* child : _player_board_row->children()) {
        if (child == _drop_preview_slot.data()) {
            continue;
        }
        if (const auto* token = qobject_cast<const BoardMinion*>(child); token && token->is_destroying) {
            continue;
        }
        if (screen_centre_x(child) > pointer_x) {
            return index;
        }
        ++index;
    }
    return index;
}

void BattleBoard::_update_drop_preview(bool show, qreal pointer_x) {
    if (!_drop_preview_slot) {
        return;
    }
    PanelContainer* slot = _drop_preview_slot;
    const bool in_row = _player_board_row && slot->parent_element() == _player_board_row;
    if (!show || !_player_board_row) {
        slot->hide();
        if (in_row) {
            _player_board_row->remove_child(slot);
        }
        return;
    }
    // Every token counts towards a full row, also one playing its death.
    QList<Element*> others;
    for (Element* child : _player_board_row->children()) {
        if (child != slot) {
            others << child;
        }
    }
    if (others.size() >= FULL_ROW) {
        slot->hide();
        return;
    }
    // The slot stands before the live token it would push right; dying tokens keep their places.
    const int index = calculate_insert_index(pointer_x);
    int position = int(others.size());
    int live = 0;
    for (int i = 0; i < others.size(); ++i) {
        const auto* token = qobject_cast<const BoardMinion*>(others[i]);
        if (token && token->is_destroying) {
            continue;
        }
        if (live++ == index) {
            position = i;
            break;
        }
    }
    slot->show();
    if (!in_row) {
        _player_board_row->add_child(slot);
    }
    if (slot->index_in_parent() != position) {
        _player_board_row->move_child(slot, position);
    }
}

void BattleBoard::_on_hand_card_drag_started(CardUI* card) {
    _cancel_pending_interaction();
    _dragging_card = card;
    if (_sfx) {
        _sfx->play(QStringLiteral("pickup"));
    }
    _set_android_hand_expanded(true);
}

void BattleBoard::_on_hand_card_drag_ended(CardUI* card) {
    const QPointF pointer = tree() ? tree()->input().pointer_position() : QPointF();
    const int index = calculate_insert_index(pointer.x());
    _update_drop_preview(false, 0);
    _dragging_card = nullptr;
    if (!card || !_hand_card_uis.contains(card)) {
        return; // the card left the hand during the drag: no play
    }
    const qreal hand_top =
        _player_hand_container ? _player_hand_container->global_position().y() : size().height();
    const bool over_board = pointer.y() < hand_top - OVER_BOARD_MARGIN;
    if (over_board && R::get_bool(card->card_data, K::HandCard, u"is_playable")) {
        _attempt_play_card(card->card_data, index, card->to_global(card->rect().center()));
        return;
    }
    _snap_card_back(card);
}

void BattleBoard::_on_hand_card_clicked(CardUI* card) {
    if (!card) {
        return;
    }
    if (_large_android_cards()) {
        if (!_android_hand_expanded || _hand_focus_uid != uid_of(card) || !_long_press_active) {
            _focus_hand_card(card); // also while the fan still moves: the focus goes to this card
            return;
        }
        if (_hand_layout_tween && _hand_layout_tween->is_running()) {
            return; // the focused card is still moving under the finger
        }
        _hide_card_preview(); // ends the focus and lays the hand out again
    }
    const QJsonObject data = card->card_data;
    if (!R::get_bool(data, K::HandCard, u"is_playable") && !R::get_bool(data, K::HandCard, u"can_prepare")) {
        _show_blocked_card_reason(data);
        return;
    }
    // A click appends the minion at the end of the row.
    const int index = int(R::board(_get_viewer_player()).size());
    _attempt_play_card(data, index, card->to_global(card->rect().center()));
}

void BattleBoard::_show_blocked_card_reason(const QJsonObject& card) {
    QString reason = R::get_string(card, K::HandCard, u"play_block_reason");
    if (reason.isEmpty()) {
        reason = R::get_bool(card, K::HandCard, u"prepared_locked")
                     ? QStringLiteral("A carta preparada fica bloqueada até seu próximo turno.")
                     : QStringLiteral("Mana insuficiente ou não é seu turno.");
    }
    _show_toast(reason);
}

void BattleBoard::_snap_card_back(CardUI* card) {
    if (!card) {
        return;
    }
    card->set_z_index(card->base_hand_z);
    Tween* tween = Tween::create(card, "snap_back");
    tween->set_parallel(true);
    tween->property(card, "position", card->base_hand_pos, SNAP_BACK_SECONDS).ease(Easing::QuadOut);
    tween->property(card, "rotation", card->base_hand_rot, SNAP_BACK_SECONDS).ease(Easing::QuadOut);
    tween->property(card, "scale", card->base_display_scale, SNAP_BACK_SECONDS).ease(Easing::QuadOut);
}

void BattleBoard::_attempt_play_card(const QJsonObject& card, int insert_index, QPointF origin,
                                     bool skip_placement_actions) {
    _set_android_hand_expanded(false);
    if (!skip_placement_actions && _offer_card_to_placement(card, insert_index, origin)) {
        return; // the action bar decides what follows
    }
    const QString uid = R::uid(card, u"uid");
    // A new play ends whatever was pending; a dropped card stays where it was dropped.
    _keep_pose_uid = uid;
    _cancel_pending_interaction();
    _keep_pose_uid.clear();
    _last_played_card_uid = uid;
    _last_played_origin_pos = origin;
    const QString mode = R::get_string(card, K::HandCard, u"targeting_mode");
    if (mode == u"NONE") {
        if (_session) {
            _session->play_card(uid, insert_index);
        }
        return;
    }
    _pending_mode = QStringLiteral("PLAY_CARD_TARGET");
    _pending_card = card;
    _pending_insert_index = insert_index;
    _pending_first_target.clear();
    _pending_awaiting_secondary = false;
    _arrow_origin = origin;
    _show_prompt_banner(
        QStringLiteral("Escolha o alvo para %1").arg(R::get_string(card, K::HandCard, u"name")));
    _query_targets(mode, insert_index, uid);
}

void BattleBoard::_show_prompt_banner(const QString& message) {
    if (_prompt_banner_lbl) {
        _prompt_banner_lbl->set_text(message);
        _prompt_banner_lbl->show();
    }
    if (_prompt_banner_row) {
        _prompt_banner_row->show();
    }
}

void BattleBoard::_reset_hand_poses() {
    for (CardUI* card : std::as_const(_hand_card_uis)) {
        if (!card || card->is_dragging || card == _dragging_card ||
            (!_keep_pose_uid.isEmpty() && uid_of(card) == _keep_pose_uid)) {
            continue;
        }
        if (card->is_hovered() && card->interactive_in_hand) {
            card->_on_hover(true); // still under the pointer: its place is the lift
            continue;
        }
        card->_kill_hover_tween();
        card->set_position(card->base_hand_pos);
        card->set_rotation(card->base_hand_rot);
        card->set_scale(card->base_display_scale);
        card->set_z_index(card->base_hand_z);
    }
}
