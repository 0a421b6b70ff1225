// The match screen's side of the infiltrate and prepare controls: making them, offering them play
// attempts, and what they reach of the screen.
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "ui/match/battle_board.h"
#include "ui/match/zirodire_battle_controls.h"

void BattleBoard::_create_placement_controls() {
    auto* controls = new ZirodireBattleControls();
    add_child(controls); // the last child: drawn over everything, sees raw input first
    controls->configure(this);
    _zirodire_controls = controls;
}

void BattleBoard::_sync_placement_controls() {
    if (_zirodire_controls) {
        _zirodire_controls->on_snapshot(_state);
    }
}

void BattleBoard::_cancel_placement_and_aims() {
    if (_zirodire_controls) {
        _zirodire_controls->cancel();
    }
}

bool BattleBoard::_offer_card_to_placement(const QJsonObject& card, int insert_index, QPointF origin) {
    return _zirodire_controls && _zirodire_controls->open_actions(card, insert_index, origin);
}

QSizeF BattleBoard::placement_screen_size() const {
    return size();
}

BoxContainer* BattleBoard::placement_row(bool own_field) const {
    return own_field ? _player_board_row : _enemy_board_row;
}

void BattleBoard::set_last_played(const QString& card_uid, const QPointF& origin) {
    _last_played_card_uid = card_uid;
    _last_played_origin_pos = origin;
}

void BattleBoard::show_placement_prompt(const QString& message, const QString& cancel_text) {
    _show_prompt_banner(message);
    if (_prompt_cancel_btn) {
        _prompt_cancel_btn->set_text(cancel_text);
        _prompt_cancel_btn->show();
    }
}

void BattleBoard::play_card_from_controls(const QJsonObject& card, int insert_index, const QPointF& origin) {
    _attempt_play_card(card, insert_index, origin, true);
}
