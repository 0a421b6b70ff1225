#include "platform/time/frame_clock.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

FrameClock& FrameClock::instance() {
    static FrameClock* clock = new FrameClock(); // lives for the whole run
    return *clock;
}

FrameClock::FrameClock() {
    _driver.setTimerType(Qt::PreciseTimer);
    connect(&_driver, &QTimer::timeout, this, &FrameClock::tick_realtime);
}

void FrameClock::advance(double seconds, double frame_seconds) {
    if (frame_seconds <= 0.0) {
        return;
    }
    const auto frames = static_cast<long long>(std::llround(std::ceil(seconds / frame_seconds - 1e-9)));
    for (long long i = 0; i < frames; ++i) {
        step(frame_seconds);
    }
}

void FrameClock::step(double dt) {
    if (_in_frame) {
        return; // a nested event loop must not run a frame inside a frame
    }
    _in_frame = true;
    _time += dt;
    ++_frames;

    // Callbacks added during the frame run from the next frame on.
    const size_t count = _callbacks.size();
    for (size_t i = 0; i < count && i < _callbacks.size(); ++i) {
        FrameCallback& entry = _callbacks[i];
        if (entry.callback && (!entry.has_owner || entry.owner)) {
            auto callback = entry.callback; // the entry may move if the list grows
            callback(dt);
        }
    }
    std::erase_if(_callbacks, [](const FrameCallback& c) { return !c.callback || (c.has_owner && !c.owner); });

    for (auto& phase : _phases) {
        if (phase) {
            phase(dt);
        }
    }

    // Calls deferred while running deferred calls still run in this frame, in order.
    for (size_t i = 0; i < _deferred.size(); ++i) {
        DeferredCall call = std::move(_deferred[i]);
        if (call.call && (!call.has_owner || call.owner)) {
            call.call();
        }
    }
    _deferred.clear();
    _in_frame = false;
}

void FrameClock::start_realtime(int frames_per_second) {
    _elapsed.start();
    _last_tick_ns = 0;
    _driver.start(std::max(1, 1000 / std::max(1, frames_per_second)));
}

void FrameClock::stop_realtime() {
    _driver.stop();
}

void FrameClock::tick_realtime() {
    const qint64 now = _elapsed.nsecsElapsed();
    const double dt = static_cast<double>(now - _last_tick_ns) / 1e9;
    _last_tick_ns = now;
    step(dt);
}

int FrameClock::add_frame_callback(QObject* owner, std::function<void(double)> callback) {
    const int id = _next_id++;
    _callbacks.push_back({id, owner, owner != nullptr, std::move(callback)});
    return id;
}

void FrameClock::remove_frame_callback(int id) {
    for (auto& entry : _callbacks) {
        if (entry.id == id) {
            entry.callback = nullptr; // erased after the frame's pass
        }
    }
}

void FrameClock::defer(QObject* owner, std::function<void()> call) {
    _deferred.push_back({owner, owner != nullptr, std::move(call)});
}

void FrameClock::set_phase(Phase phase, std::function<void(double)> work) {
    _phases[static_cast<int>(phase)] = std::move(work);
}

qint64 FrameClock::monotonic_ms() const {
    if (is_realtime()) {
        return _elapsed.elapsed() + _manual_monotonic_base;
    }
    return _manual_monotonic_base + static_cast<qint64>(std::llround(_time * 1000.0));
}

qint64 FrameClock::unix_time_ms() const {
    if (is_realtime()) {
        return QDateTime::currentMSecsSinceEpoch();
    }
    return _manual_unix_base + static_cast<qint64>(std::llround(_time * 1000.0));
}

void FrameClock::set_manual_time_base(qint64 monotonic_base_ms, qint64 unix_base_ms) {
    _manual_monotonic_base = monotonic_base_ms;
    _manual_unix_base = unix_base_ms;
}

void FrameClock::reset() {
    _callbacks.clear();
    _deferred.clear();
    _time = 0.0;
    _frames = 0;
}
