// The result panel's buttons, the menu with its sound switch, and every way out of the screen.
#include "core/game_session.h"
#include "models/match_records.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "ui/board/sound/battle_sfx.h"
#include "ui/match/battle_board.h"

namespace {
using R = MatchRecords;
using K = MatchRecords::Kind;
} // namespace

void BattleBoard::_refresh_game_over_buttons() {
    // The captions follow the applied snapshot, whoever showed the panel.
    const bool story = !_last_story_stage_id.isEmpty();
    const bool bot_opponent = R::get_bool(R::player(_state, R::opponent_index(_state)), K::Player, u"is_bot");
    // A story stage is tested before the bot flag, in the same order as in _on_rematch_pressed, so
    // that caption and action agree.
    _game_over_rematch_btn->set_text(story          ? TEXT_REMATCH_STAGE
                                     : bot_opponent ? TEXT_REMATCH_AI
                                                    : TEXT_REMATCH_ONLINE);
    _game_over_story_btn->set_visible(story);
}

void BattleBoard::_on_rematch_pressed() {
    if (!_session) {
        return;
    }
    if (!_last_story_stage_id.isEmpty()) {
        _session->start_story_match(_last_story_stage_id);
        return;
    }
    if (!R::get_bool(R::player(_state, R::opponent_index(_state)), K::Player, u"is_bot")) {
        // Leaves the finished match first, then sets the flag before the screen changes, so it is
        // already in place when the lobby opens.
        _session->leave_match();
        _session->auto_find_match = true;
        _change_screen(LOBBY_SCREEN);
        return;
    }
    _session->start_pve_match();
}

void BattleBoard::_on_story_pressed() {
    if (_session) {
        _session->leave_match();
    }
    _change_screen(STORY_SCREEN);
}

// With no state or a finished game there is nothing to lose and the screen is left at once. During
// a match the button toggles the confirmation, so a second press closes it.
void BattleBoard::_on_menu_exit_pressed() {
    if (_state.isEmpty() || R::get_bool(_state, K::Snapshot, u"is_game_over")) {
        _confirm_leave_to_menu();
        return;
    }
    if (_leave_confirm_overlay) {
        _leave_confirm_overlay->set_visible(!_leave_confirm_overlay->is_visible());
    }
}

// The screen changes even without a session, so the player is not stuck here.
void BattleBoard::_confirm_leave_to_menu() {
    if (_session) {
        _session->leave_match();
    }
    _change_screen(LOBBY_SCREEN);
}

void BattleBoard::_set_match_menu_open(bool open) {
    if (!_match_menu_panel) {
        return;
    }
    _match_menu_panel->set_visible(open);
    // Positioned anew at each opening, 6 below the button's lower left corner, so it follows a
    // button that has moved.
    if (open && _match_menu_btn) {
        const QPointF corner = _match_menu_btn->to_global(QPointF(0, _match_menu_btn->size().height()));
        _match_menu_panel->set_position(corner + QPointF(0, 6));
    }
}

void BattleBoard::_refresh_sound_btn() {
    if (!_sound_btn) {
        return;
    }
    const bool on = BattleSfx::is_enabled();
    _sound_btn->set_text(on ? TEXT_SOUND_ON : TEXT_SOUND_OFF);
    _apply_btn_colors(_sound_btn, on ? QColor(0x1E, 0x2A, 0x33) : QColor(0x2A, 0x1E, 0x1E),
                      on ? QColor(0x7F, 0xB8, 0xD6) : QColor(0xB0, 0x7A, 0x7A));
}

void BattleBoard::_on_sound_btn_pressed() {
    // The switch comes first because _refresh_sound_btn reads the stored setting, not an argument.
    BattleSfx::set_enabled(!BattleSfx::is_enabled());
    _refresh_sound_btn();
    if (_sfx) {
        _sfx->play(QStringLiteral("click")); // silent when sound was just switched off
    }
}
