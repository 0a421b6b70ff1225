/*
 * Keeps the seconds left for two players and reports changes through signals. In local mode
 * process() takes frame time off the active side's clock. In server mode snapshots and pongs only
 * set an anchor, made of clock readings, their server time and the end of a pause, and _project()
 * works out both clocks from it afresh, so frame errors do not add up. sync_from_snapshot()
 * chooses between the two sync paths, and in both modes a clock that runs out ends in _flag().
 */
#include "ui/hud/chess_clock_controller.h"

#include "core/game_session.h"
#include "models/blitz_clock_rules.h"
#include "models/match_records.h"
#include "platform/json.h"
#include "platform/scene/element_templates.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace {

using Rules = BlitzClockRules;

// A number read leniently; non-finite numbers count as missing.
double seconds_of(const QJsonObject& record, QStringView key, double fallback) {
    const QJsonValue value = record.value(key);
    return value.isDouble() ? Rules::finite_or(value.toDouble(), fallback) : fallback;
}

int int_of(const QJsonObject& record, QStringView key, int fallback) {
    const double value = seconds_of(record, key, fallback);
    // The range check comes before the cast because converting a double outside the int range is
    // undefined. 3.9 becomes 3, while 1e12 gives the fallback.
    return value >= -2147483647.0 && value <= 2147483647.0 ? int(value) : fallback;
}

} // namespace

ChessClockController::ChessClockController(Element* parent) : ChessClockSatellite(parent) {
    set_name(TEMPLATE_NAME);
    // Stays on between matches; process() returns early while no clock is running.
    set_process(true);
}

void ChessClockController::register_template() {
    ElementTemplates::instance().register_template(TEMPLATE_NAME, [] { return new ChessClockController(); });
}

void ChessClockController::start_match_clocks(const QString& match_id, int starting_player, double p0_seconds,
                                              double p1_seconds) {
    _match_id = match_id;
    _server_authoritative = false;
    _srv_pause_visual_active = false;
    _last_seen_global_turn = -1;
    const auto start = [this](double given) {
        // The default of -1, NaN and infinity all give the initial time, while 0 is a valid
        // reading and stays 0.
        return std::isfinite(given) && given >= 0 ? given : initial_time_seconds;
    };
    time_remaining = {start(p0_seconds), start(p1_seconds)};
    _anchor_clock_sec = time_remaining;
    active_player_id = starting_player;
    is_flagged = false;
    _flagged_player = -1;
    is_running = true;
    _drop_locks();
    emit clock_updated(0, time_remaining[0]);
    emit clock_updated(1, time_remaining[1]);
    emit active_player_changed(active_player_id);
}

// Also ends a pause still being shown, so listeners told of a lock are told of its release even
// though no further projection would do it.
void ChessClockController::stop_clocks() {
    is_running = false;
    if (_srv_pause_visual_active) {
        _srv_pause_visual_active = false;
        emit animation_lock_changed(false);
    }
}

bool ChessClockController::is_animation_locked() const {
    // Locks pushed in server mode are still counted, but only the server's pause decides the
    // answer there.
    return _server_authoritative ? _srv_pause_visual_active : _animation_lock_depth > 0;
}

// Locks nest, and only the first push and the last pop are signalled: after two pushes and one pop
// the clock is still locked.
void ChessClockController::push_animation_lock() {
    ++_animation_lock_depth;
    if (_animation_lock_depth == 1 && !_server_authoritative) {
        emit animation_lock_changed(true);
    }
}

void ChessClockController::pop_animation_lock() {
    // A pop without a matching push must not take the depth below zero, or the next push would
    // only bring it back to 0 and lock nothing.
    if (_animation_lock_depth <= 0) {
        _animation_lock_depth = 0;
        return;
    }
    --_animation_lock_depth;
    if (_animation_lock_depth == 0 && !_server_authoritative) {
        emit animation_lock_changed(false);
    }
}

// Emits nothing itself, so a caller that needs listeners to know has to signal the release.
void ChessClockController::_drop_locks() {
    _animation_lock_depth = 0;
    ++_lock_generation;
}

void ChessClockController::clear_animation_locks() {
    // Read before the reset, which sets the depth to zero.
    const bool held = _animation_lock_depth > 0;
    _drop_locks();
    if (held && !_server_authoritative) {
        emit animation_lock_changed(false);
    }
}

double ChessClockController::get_time_remaining(int player) const {
    // A player other than 0 or 1 gets the initial time instead of an index outside the array.
    return has_clock(player) ? time_remaining[player] : initial_time_seconds;
}

// Signals only a real change. The index is stored unchecked, so code that uses it as an array
// index has to ask has_clock() first, as process() and _project() do.
void ChessClockController::set_active_player(int player) {
    if (player != active_player_id) {
        active_player_id = player;
        emit active_player_changed(player);
    }
}

// Grants the increment in local mode only and returns the seconds added; in server mode increments
// are announced from the snapshots. With the default values a clock at 30 s gains 4 s and one at
// 58 s gains 2 s.
double ChessClockController::on_turn_ended(int player) {
    if (_server_authoritative || is_flagged || !has_clock(player)) {
        return 0.0;
    }
    const double t = time_remaining[player];
    // Written as a negated range so that NaN is turned away too; a clock at 0, or at exactly the
    // threshold, gains nothing.
    if (!(t > 0.0 && t < emergency_threshold_seconds)) {
        return 0.0;
    }
    const double now = Rules::after_increment(t, emergency_increment_seconds, emergency_threshold_seconds);
    const double added = std::max(0.0, now - t);
    time_remaining[player] = now;
    emit clock_updated(player, now);
    if (added > 0.01) {
        emit emergency_increment_gained(player, added);
    }
    return added;
}

void ChessClockController::sync_from_snapshot(const QJsonObject& snapshot, int viewer) {
    if (snapshot.isEmpty()) {
        return;
    }
    const QString match_id = MatchRecords::match_id(snapshot);
    const int turn_player = int_of(snapshot, u"current_turn_player_index", 0);
    const int global_turn = int_of(snapshot, u"global_turn_number", 1);
    const QJsonArray players = snapshot.value(u"players").toArray();
    const bool server = Json::get_bool(snapshot, u"server_clock_enabled", false);
    const bool game_over = Json::get_bool(snapshot, u"is_game_over", false);
    // With fewer than two player records both clocks read as the initial time.
    double p0 = initial_time_seconds;
    double p1 = initial_time_seconds;
    if (players.size() >= 2) {
        p0 = seconds_of(players.at(0).toObject(), u"chess_clock_seconds", initial_time_seconds);
        p1 = seconds_of(players.at(1).toObject(), u"chess_clock_seconds", initial_time_seconds);
    }
    // Refreshed before either sync path runs, and a missing record clears the flag, so no bot mark
    // survives from an earlier snapshot.
    for (int i = 0; i < 2; ++i) {
        _is_bot[i] = i < players.size() && Json::get_bool(players.at(i).toObject(), u"is_bot", false);
    }
    if (server) {
        _sync_server(snapshot, players, turn_player, global_turn, p0, p1, game_over, match_id);
        return;
    }
    // An empty match id never counts as a new match, so such a snapshot only adjusts the running
    // clocks.
    if (!match_id.isEmpty() && match_id != _match_id) {
        start_match_clocks(match_id, turn_player, p0, p1);
        return;
    }
    _sync_local(players, turn_player, viewer, global_turn, game_over);
}

void ChessClockController::_sync_server(const QJsonObject& snapshot, const QJsonArray& players,
                                        int turn_player, int global_turn, double p0, double p1,
                                        bool game_over, const QString& match_id) {
    // These three values compare the snapshot with the old state, so they must be taken before the
    // match id, the anchor and the active player are overwritten below.
    const bool new_match = !match_id.isEmpty() && match_id != _match_id;
    const int previous_running = active_player_id;
    const bool had_anchor = !new_match && _anchor_server_utc_ms > 0;
    _match_id = match_id;
    _server_authoritative = true;
    // Taken before the session may adopt the stamp, so the stamp is judged against the earlier
    // estimate. An unusable stamp is not passed to the session.
    const double now = _estimated_server_utc_ms();
    const double stamp = seconds_of(snapshot, u"server_utc_ms", 0.0);
    const bool usable_stamp = _is_usable_stamp(stamp, now);
    const double paused_until = std::max(0.0, seconds_of(snapshot, u"clock_paused_until_utc_ms", 0.0));
    if (auto* session = Services::get_as<GameSession>(GameSession::SERVICE_NAME)) {
        if (usable_stamp) {
            session->bootstrap_clock_offset(stamp);
        }
        if (new_match) {
            session->send_clock_ping();
        }
    }
    // The first snapshot of a match only records its turn number; an increment is announced when
    // that number changes later.
    if (new_match) {
        is_flagged = false;
        _flagged_player = -1;
        is_running = !game_over;
        _last_seen_global_turn = global_turn;
    } else if (global_turn != _last_seen_global_turn && players.size() >= 2) {
        _last_seen_global_turn = global_turn;
        // The increment belongs to the side that has just ended its turn, the opponent of the one
        // now to move. The bounds check below covers a turn index other than 0 or 1.
        const int previous = 1 - turn_player;
        if (previous >= 0 && previous < players.size()) {
            const double added =
                seconds_of(players.at(previous).toObject(), u"last_emergency_increment", 0.0);
            if (added > 0.01) {
                emit emergency_increment_gained(previous, added);
            }
        }
    }
    // A flag falls once per match: a later, slightly stale report of the flagged side above zero
    // does not run the clocks again. Readings without a time of their own cannot move the anchor
    // of the same turn; otherwise they count from their arrival.
    const bool keep_anchor = !usable_stamp && had_anchor && turn_player == previous_running;
    // The time, pause and clock values are replaced together: new seconds with an old time would
    // have the elapsed span taken off twice.
    if (!keep_anchor) {
        _anchor_server_utc_ms = usable_stamp ? stamp : now;
        _paused_until_utc_ms = paused_until;
        _anchor_clock_sec = {p0, p1};
    }
    // Must come before _project(), which counts down the clock of the active player.
    set_active_player(turn_player);
    _project();
    if (game_over) {
        stop_clocks();
    }
}

// The local count leads here: a reported clock is adopted only along with an increment, and
// otherwise serves just to decide whether a bot's clock is drained.
void ChessClockController::_sync_local(const QJsonArray& players, int turn_player, int viewer,
                                       int global_turn, bool game_over) {
    for (int p = 0; p < 2 && p < players.size(); ++p) {
        const QJsonObject record = players.at(p).toObject();
        const double local = time_remaining[p];
        const double reported = seconds_of(record, u"chess_clock_seconds", local);
        const double increment = seconds_of(record, u"last_emergency_increment", 0.0);
        if (increment > 0.01 && p != turn_player) {
            // The 0.2 s margin keeps an increment already granted by on_turn_ended() from being
            // announced again: local 34 with reported 34.1 is left alone, local 30 with reported
            // 34 is taken.
            if (reported > local + 0.2) {
                time_remaining[p] = reported;
                emit clock_updated(p, reported);
                emit emergency_increment_gained(p, increment);
            }
            continue;
        }
        // Applies to a bot opponent off its turn, after the first global turn, whose reported
        // clock is not below the local one. A missing report falls back to the local value and so
        // qualifies as well.
        if (p != viewer && _is_bot[p] && p != turn_player && reported >= local && global_turn > 1) {
            time_remaining[p] = Rules::drained(local);
            emit clock_updated(p, time_remaining[p]);
        }
    }
    set_active_player(turn_player);
    if (game_over) {
        stop_clocks();
    }
}

void ChessClockController::sync_from_clock_pong(const QJsonObject& pong) {
    if (!_server_authoritative || !is_running || is_flagged) {
        return;
    }
    const QJsonValue p0 = pong.value(u"p0_clock_seconds");
    // This check and the stamp check below come before any assignment, so a rejected pong leaves
    // the anchor, pause and active player as they were.
    if (!p0.isDouble() || !std::isfinite(p0.toDouble())) {
        return;
    }
    const double server_ms = seconds_of(pong, u"server_utc_ms", _anchor_server_utc_ms);
    if (!_is_usable_stamp(server_ms, _estimated_server_utc_ms())) {
        return;
    }
    _anchor_server_utc_ms = server_ms;
    const QJsonValue paused = pong.value(u"paused_until_utc_ms");
    if (paused.isDouble() && std::isfinite(paused.toDouble())) {
        _paused_until_utc_ms = std::max(0.0, paused.toDouble());
    }
    _anchor_clock_sec = {p0.toDouble(), seconds_of(pong, u"p1_clock_seconds", _anchor_clock_sec[1])};
    const QJsonValue active = pong.value(u"active_player_index");
    if (active.isDouble() && std::isfinite(active.toDouble())) {
        set_active_player(int_of(pong, u"active_player_index", active_player_id));
    }
    _project();
}

// Server mode ignores dt and projects from the anchor; local mode subtracts dt, but only while no
// lock is held and the active player has a clock.
void ChessClockController::process(double dt) {
    if (!is_running || is_flagged) {
        return;
    }
    if (_server_authoritative) {
        _project();
        return;
    }
    if (_animation_lock_depth > 0 || !has_clock(active_player_id)) {
        return;
    }
    const int p = active_player_id;
    // A computer opponent's clock is a drained projection of its own: it never loses on time here.
    if (_is_bot[p] && time_remaining[p] <= 0.0) {
        return;
    }
    // A negative dt counts as 0, so a clock cannot rise here, and the result stops at zero.
    time_remaining[p] = std::max(0.0, time_remaining[p] - std::max(0.0, dt));
    emit clock_updated(p, time_remaining[p]);
    if (time_remaining[p] <= 0.0 && !_is_bot[p]) {
        _flag(p);
    }
}

// The state is final and the clocks are stopped before the signal goes out, so a listener sees the
// flag already set. process() then returns early, which keeps the timeout from being reported
// again on the next frame.
void ChessClockController::_flag(int player) {
    is_flagged = true;
    _flagged_player = player;
    stop_clocks();
    emit player_flagged_timeout(player);
}

// Computes both clocks from the anchor without changing it, so it can run any number of times. A
// reading of 100 s taken at 10000 ms with a pause until 12000 ms shows 97 s at 15000 ms, as only
// the 3 s after the pause count.
void ChessClockController::_project() {
    if (!has_clock(active_player_id)) {
        return;
    }
    const int running = active_player_id;
    const int idle = 1 - running;
    const double now = _estimated_server_utc_ms();
    const bool paused = is_running && now < _paused_until_utc_ms;
    // Called every frame, so the lock is signalled only when the pause begins or ends.
    if (paused != _srv_pause_visual_active) {
        _srv_pause_visual_active = paused;
        emit animation_lock_changed(paused);
    }
    time_remaining[idle] = std::max(0.0, _anchor_clock_sec[idle]);
    emit clock_updated(idle, time_remaining[idle]);
    double shown = std::max(0.0, _anchor_clock_sec[running]);
    if (is_running && !is_flagged) {
        const double start = std::max(_anchor_server_utc_ms, _paused_until_utc_ms);
        // While the estimate is before the start, the reading is shown unchanged; subtracting a
        // negative span would add time.
        if (now > start) {
            shown = std::max(0.0, shown - (now - start) / 1000.0);
        }
    }
    time_remaining[running] = shown;
    emit clock_updated(running, shown);
    // Comes last, so listeners have received the zero reading before the timeout.
    if (is_running && !is_flagged && shown <= 0.0) {
        _flag(running);
    }
}

bool ChessClockController::_is_usable_stamp(double server_ms, double now_ms) const {
    // A missing stamp arrives as 0 and fails the first test, and NaN fails it as well. The window
    // applies in both directions, since either clock may be ahead.
    return server_ms > 0.0 && std::isfinite(server_ms) && std::abs(server_ms - now_ms) <= STAMP_WINDOW_MS;
}

// Returns milliseconds, as the anchors and stamps use; without a session the local clock stands in
// for the server's.
double ChessClockController::_estimated_server_utc_ms() const {
    if (auto* session = Services::get_as<GameSession>(GameSession::SERVICE_NAME)) {
        return session->get_estimated_server_utc_ms();
    }
    return FrameClock::instance().unix_time_ms_fractional();
}
