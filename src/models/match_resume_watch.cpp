/*
 * A loss leads to Down, a reconnect from Down to Waiting, and Waiting ends in Idle when the match
 * is seen or in Gone on a refused move or a spent limit.
 */
#include "models/match_resume_watch.h"

#include <cmath>

void MatchResumeWatch::connection_lost() {
    if (_phase != Phase::Gone) {
        _phase = Phase::Down;
        _waited = 0.0;
    }
}

void MatchResumeWatch::connection_back() {
    if (_phase == Phase::Down) {
        _phase = Phase::Waiting;
        _waited = 0.0;
    }
}

void MatchResumeWatch::match_seen() {
    _phase = Phase::Idle;
    _waited = 0.0;
}

bool MatchResumeWatch::move_refused() {
    if (_phase != Phase::Waiting) {
        return false;
    }
    _phase = Phase::Gone;
    return true;
}

bool MatchResumeWatch::step(double dt) {
    if (_phase != Phase::Waiting) {
        return false;
    }
    // A NaN added to the sum would fail the comparison below and end the wait at once.
    if (std::isfinite(dt) && dt > 0) {
        _waited += dt;
    }
    if (_waited < _limit) {
        return false;
    }
    _phase = Phase::Gone;
    return true;
}

void MatchResumeWatch::reset() {
    _phase = Phase::Idle;
    _waited = 0.0;
}
