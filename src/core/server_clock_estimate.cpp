/*
 * Keeps an offset that, added to the local monotonic time, gives the server's time. step() tells
 * the caller when to send a probe, take_sample() blends each answer in, and bootstrap() supplies a
 * rough value before the first one. After restart() the next valid sample replaces the offset
 * outright.
 */
#include "core/server_clock_estimate.h"

#include "platform/json.h"

#include <algorithm>
#include <cmath>

void ServerClockEstimate::restart() {
    _has_clock_sync = false;
    _best_rtt_ms = UNKNOWN_BEST_RTT_MS;
    _clock_sync_timer = 0.0;
    _fast_sync_probes_left = FAST_SYNC_PROBES;
}

bool ServerClockEstimate::step(double dt, bool in_room) {
    _clock_sync_timer += dt;
    // Chosen anew every frame, so entering a room shortens the wait already running.
    const double interval = _fast_sync_probes_left > 0 ? FAST_SYNC_INTERVAL_SEC
                            : in_room                  ? CLOCK_SYNC_MATCH_INTERVAL_SEC
                                                       : CLOCK_SYNC_IDLE_INTERVAL_SEC;
    if (_clock_sync_timer < interval) {
        return false;
    }
    // Starting from zero instead of keeping the excess means one long frame brings one probe, not
    // a burst.
    _clock_sync_timer = 0.0;
    if (_fast_sync_probes_left > 0) {
        --_fast_sync_probes_left;
    }
    return true;
}

void ServerClockEstimate::take_sample(const QJsonObject& pong, qint64 receive_ms) {
    const qint64 send_ms = Json::get_int64(pong, u"client_send_ms", receive_ms);
    const double server_ms = Json::get_double(pong, u"server_utc_ms", 0.0);
    if (!(server_ms > 0.0) || !std::isfinite(server_ms)) {
        return;
    }
    // In floating point: an echo is the server's text and may hold any integer.
    const double rtt = std::max(0.0, static_cast<double>(receive_ms) - static_cast<double>(send_ms));
    // Assumes the server read its clock halfway through the round trip. Sent at 1000, received at
    // 1100 with server time 500000: rtt is 100 and the offset 500000 + 50 - 1100 = 498950.
    const double sample = server_ms + rtt / 2.0 - static_cast<double>(receive_ms);
    // With a best of 40 ms, an rtt of 50 is still trusted and moves the offset 60% of the way to
    // the sample; 51 moves it 15% and raises the best to 41.
    if (!_has_clock_sync || rtt <= _best_rtt_ms + RTT_TOLERANCE_MS) {
        _best_rtt_ms = std::min(_best_rtt_ms, rtt);
        _server_clock_offset_ms =
            _has_clock_sync
                ? _server_clock_offset_ms + TRUSTED_SAMPLE_WEIGHT * (sample - _server_clock_offset_ms)
                : sample;
        _has_clock_sync = true;
    } else {
        // A slow answer still pulls a little, and the bar rises so a lasting slower route is taken.
        _best_rtt_ms += BEST_RTT_CREEP_MS;
        _server_clock_offset_ms += OTHER_SAMPLE_WEIGHT * (sample - _server_clock_offset_ms);
    }
}

void ServerClockEstimate::bootstrap(double server_utc_ms, qint64 now_ms) {
    if (_has_clock_sync || !(server_utc_ms > 0.0) || !std::isfinite(server_utc_ms)) {
        return;
    }
    // _has_clock_sync stays false, so the first real sample overwrites this value instead of being
    // averaged with it.
    _server_clock_offset_ms = server_utc_ms - static_cast<double>(now_ms);
}

double ServerClockEstimate::estimated_server_utc_ms(qint64 now_ms, double local_unix_ms) const {
    // The second test recognises an offset that was seeded, or kept over a restart, while no
    // sample has been taken since.
    if (_has_clock_sync || std::abs(_server_clock_offset_ms) > 1.0) {
        return static_cast<double>(now_ms) + _server_clock_offset_ms;
    }
    return local_unix_ms;
}
