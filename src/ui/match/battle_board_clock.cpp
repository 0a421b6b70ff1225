// The match screen's side of the blitz clock: the timed and the showcase locks, the pong, the end of
// a turn, the clock timeout and the visible clock of the right column.
#include "core/game_session.h"
#include "models/blitz_clock_rules.h"
#include "models/match_records.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/time/frame_clock.h"
#include "ui/board/arena/arena_layout.h"
#include "ui/board/arena/pill_bar.h"
#include "ui/board/sound/battle_sfx.h"
#include "ui/match/battle_board.h"
#include "ui/match/chess_clock_satellite.h"

#include <algorithm>

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;

const QColor TIMEOUT_WON{0x7B, 0xFF, 0x95};
const QColor TIMEOUT_LOST{0xFF, 0x78, 0x78};
const QColor BAR_FROM{0xF7, 0xB0, 0x4A};

// Moves each channel the given share of its way to 1 and keeps alpha: a channel of 0.5 with amount
// 0.3 becomes 0.65.
QColor lightened(const QColor& colour, double amount) {
    return QColor::fromRgbF(colour.redF() + (1 - colour.redF()) * amount,
                            colour.greenF() + (1 - colour.greenF()) * amount,
                            colour.blueF() + (1 - colour.blueF()) * amount, colour.alphaF());
}

} // namespace

void BattleBoard::_lock_clock_for_duration(double seconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative times.
    if (!(seconds > 0) || !is_in_scene() || !_chess_clock) {
        return;
    }
    push_animation_lock();
    // Read right after the push, so that the timer releases the lock under the generation it was
    // taken in.
    const int lock = animation_lock_generation();
    FrameClock::instance().start_timer(seconds, this, [this, lock] { pop_animation_lock_of(lock); });
}

void BattleBoard::_on_showcase_playback_state_changed(bool playing) {
    // The flag pairs each push with one pop even if the same state is reported twice: playing,
    // playing, stopped gives one push and one pop.
    if (playing && !_showcase_lock_held) {
        _showcase_lock_held = true;
        push_animation_lock();
        _showcase_lock_generation = animation_lock_generation();
    } else if (!playing && _showcase_lock_held) {
        _showcase_lock_held = false;
        pop_animation_lock_of(_showcase_lock_generation);
    }
}

void BattleBoard::_on_clock_pong_received(const QJsonObject& pong) {
    if (_chess_clock) {
        _chess_clock->sync_from_clock_pong(pong);
    }
}

void BattleBoard::_on_end_turn_pressed() {
    // Runs before the check below, so a repeated press still cancels a pending interaction.
    _cancel_pending_interaction();
    // One END_TURN per turn: a second press before the server answers adds no second increment.
    if (_end_turn_sent) {
        return;
    }
    _end_turn_sent = true;
    if (_sfx) {
        _sfx->play(QStringLiteral("end_turn"));
    }
    const int viewer = R::viewer_index(_state);
    // -1 means that no local time is reported; it stays so without a clock or when the server
    // keeps the time.
    double reported = -1.0;
    if (_chess_clock && !_chess_clock->is_server_authoritative()) {
        // The turn is ended on the clock before the remaining time is read, so the reported value
        // already includes the increment.
        _chess_clock->on_turn_ended(viewer);
        reported = _chess_clock->get_remaining(viewer);
    }
    if (_session) {
        _session->end_turn(reported);
    }
}

void BattleBoard::end_match_by_timeout(int loser) {
    _stop_match_here();
    const int viewer = R::viewer_index(_state);
    // The timeout is reported just by the side that lost on time; the winner's screen sends
    // nothing.
    if (loser == viewer && _session) {
        _session->report_clock_timeout();
    }
    // The clocks are stopped and the loss reported even if this returns. A snapshot that already
    // says the match is over keeps this panel from being put up on top.
    if (R::get_bool(_state, K::Snapshot, u"is_game_over") || !_game_over_overlay) {
        return;
    }
    const bool won = loser != viewer;
    _show_match_end_panel(won ? TEXT_VICTORY : TEXT_DEFEAT, won ? TIMEOUT_WON : TIMEOUT_LOST,
                          QStringLiteral("Tempo Esgotado! (00.0s no Relógio Blitz)"), won);
}

// Unlike a timeout, this ending reports nothing to the session and shows its own title, with won
// passed as false.
void BattleBoard::_end_match_lost_by_server() {
    _stop_match_here();
    if (_end_turn_btn) {
        _end_turn_btn->set_disabled(true);
    }
    if (_game_over_overlay) {
        _show_match_end_panel(TEXT_MATCH_LOST, TIMEOUT_LOST, TEXT_MATCH_LOST_DETAIL, false);
    }
}

// The common first step of both endings: it releases the animation locks, stops the clocks and
// closes the choice, the pending interaction and the intro before a panel appears.
void BattleBoard::_stop_match_here() {
    if (_chess_clock) {
        _chess_clock->clear_animation_locks();
        _chess_clock->stop_clocks();
    }
    _choice_overlay->hide();
    _cancel_pending_interaction();
    _hide_match_intro();
}

// Callers check _game_over_overlay before they call; the overlay, title and detail label are used
// here without another check.
void BattleBoard::_show_match_end_panel(const QString& title, const QColor& colour, const QString& detail,
                                        bool won) {
    _game_over_overlay->show();
    _game_over_title->set_text(title);
    _game_over_title->set_colour(colour);
    _game_over_sub->set_text(detail);
    if (_game_over_reward_lbl) {
        _game_over_reward_lbl->hide(); // a reward of an earlier match on this screen is not this one's
    }
    _fit_screen_layers();
    _present_game_over(MatchRecords::match_id(_state), won);
    _refresh_game_over_buttons();
}

void BattleBoard::_on_arena_clock_updated(int player, double seconds) {
    if (!_player_clock_lbl) {
        return;
    }
    const QString text = BlitzClockRules::format_time(seconds);
    const QColor alarm = BlitzClockRules::alarm_colour(seconds, ArenaLayout::TIMER_TEXT);
    if (player == _clock_viewer_idx) {
        // The clock may report many times within one displayed value, so the text is set just when
        // it changes.
        if (_player_clock_lbl->text() != text) {
            _player_clock_lbl->set_text(text);
        }
        _player_clock_lbl->set_colour(alarm);
        if (_timer_bar) {
            const double initial = _chess_clock ? _chess_clock->initial_time_seconds : 600.0;
            const double total = std::max(1.0, initial);
            // Time may exceed the initial amount, so the larger of the two is the full bar. With
            // 600 initial, 300 seconds gives 0.5 and 630 gives 1. The floor of 1 keeps the divisor
            // above zero.
            _timer_bar->set_ratio(seconds / std::max(total, seconds));
            // Below the amber limit the bar follows the alarm colour, with a 30% lighter second
            // colour; above it the normal pair returns.
            if (seconds < BlitzClockRules::AMBER_SECONDS) {
                _timer_bar->set_colors(alarm, lightened(alarm, 0.3));
            } else {
                _timer_bar->set_colors(BAR_FROM, ArenaLayout::TIMER_TEXT);
            }
        }
        return;
    }
    if (_enemy_clock_lbl) {
        if (_enemy_clock_lbl->text() != text) {
            _enemy_clock_lbl->set_text(text);
        }
        _enemy_clock_lbl->set_colour(BlitzClockRules::alarm_colour(seconds, ArenaLayout::GOLD_TEXT));
    }
}

void BattleBoard::_on_arena_active_changed(int player) {
    if (_timer_row) {
        _timer_row->set_opacity(player == _clock_viewer_idx ? 1.0 : 0.55);
    }
    if (_enemy_clock_lbl) {
        // A negative player means that no clock is active. It must be excluded here, since it also
        // differs from the viewer's index; both sides are then dimmed.
        _enemy_clock_lbl->set_opacity(player >= 0 && player != _clock_viewer_idx ? 1.0 : 0.6);
    }
}
