#include "platform/time/frame_clock.h"

#include <QDateTime>
#include <algorithm>
#include <chrono>
#include <cmath>

FrameClock& FrameClock::instance() {
    static FrameClock* clock = new FrameClock(); // lives for the whole run
    return *clock;
}

FrameClock::FrameClock() {
    _driver.setTimerType(Qt::PreciseTimer);
    _driver.setSingleShot(true);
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
    if (!(dt > 0.0)) {
        dt = 0.0; // a stalled or misreported step never moves time backwards (also NaN)
    }
    _in_frame = true;
    _time += dt;
    ++_frames;
    if (_frame_start) {
        _frame_start();
    }

    // Callbacks added during the frame run from the next frame on.
    const size_t count = _callbacks.size();
    for (size_t i = 0; i < count && i < _callbacks.size(); ++i) {
        FrameCallback& entry = _callbacks[i];
        if (entry.callback && (!entry.has_owner || entry.owner) &&
            !entry.owner_check.holds(entry.owner.data())) {
            auto callback = entry.callback; // the entry may move if the list grows
            callback(dt);
        }
    }
    std::erase_if(_callbacks,
                  [](const FrameCallback& c) { return !c.callback || (c.has_owner && !c.owner); });

    for (int phase = 0; phase < 3; ++phase) {
        if (phase == static_cast<int>(Phase::Timers)) {
            run_timers();
        }
        if (_phases[phase]) {
            auto work = _phases[phase]; // a phase may replace itself while it runs
            work(dt);
        }
    }

    // Calls deferred while running deferred calls still run in this frame, in order.
    run_deferred();

    // Last, once the frame's changes are all made; callbacks added here run from the next frame.
    const size_t end_count = _end_callbacks.size();
    for (size_t i = 0; i < end_count && i < _end_callbacks.size(); ++i) {
        const FrameEndCallback& entry = _end_callbacks[i];
        if (entry.callback && (!entry.has_owner || entry.owner)) {
            auto callback = entry.callback;
            callback();
        }
    }
    std::erase_if(_end_callbacks,
                  [](const FrameEndCallback& c) { return !c.callback || (c.has_owner && !c.owner); });
    _in_frame = false;
}

void FrameClock::run_deferred() {
    for (size_t i = 0; i < _deferred.size(); ++i) {
        DeferredCall call = std::move(_deferred[i]);
        if (call.call && (!call.has_owner || call.owner)) {
            call.call();
        }
    }
    _deferred.clear();
}

void FrameClock::start_realtime(int frames_per_second) {
    if (!_realtime) {
        // Monotonic time carries on from where it stands instead of starting again from the base.
        _realtime_monotonic_base = monotonic_ms();
        _elapsed.start();
        _last_tick_ns = 0;
        _realtime = true;
    }
    _frame_ns = 1'000'000'000 / std::clamp(frames_per_second, 1, 480);
    _frame_wanted = true;
    schedule();
}

void FrameClock::stop_realtime() {
    _realtime = false;
    _driver.stop();
}

void FrameClock::request_frame() {
    if (_frame_wanted) {
        return;
    }
    _frame_wanted = true;
    if (_realtime && !_in_frame) {
        schedule();
    }
}

void FrameClock::tick_realtime() {
    _driver.stop();
    const qint64 now = _elapsed.nsecsElapsed();
    const double dt = static_cast<double>(now - _last_tick_ns) / 1e9;
    _last_tick_ns = now;
    _frame_wanted = false;
    step(dt);
    schedule();
}

double FrameClock::now() const {
    if (_realtime && !_in_frame) {
        return _time + std::max(0.0, static_cast<double>(_elapsed.nsecsElapsed() - _last_tick_ns) / 1e9);
    }
    return _time;
}

bool FrameClock::wants_frame() const {
    if (_frame_wanted || !_deferred.empty()) {
        return true;
    }
    for (const auto& busy : _phase_busy) {
        if (busy && busy()) {
            return true;
        }
    }
    return false;
}

void FrameClock::schedule() {
    if (!_realtime || _in_frame) {
        return;
    }
    if (wants_frame()) {
        // The next display frame: one period after the last frame (at once after a pause).
        const qint64 wait_ns = _frame_ns - (_elapsed.nsecsElapsed() - _last_tick_ns);
        const int wait_ms = int(std::max<qint64>(0, wait_ns) / 1'000'000);
        if (!_driver.isActive() || _driver.remainingTime() > wait_ms) {
            _driver.start(wait_ms);
        }
        return;
    }
    // Nothing moves: wake for the next timer, and now and then for the frame callbacks.
    double wait = _callbacks.empty() ? -1.0 : IDLE_STEP;
    if (!_timers.empty()) {
        const double until = std::max(0.0, _timers.begin()->first.first - now());
        wait = wait < 0.0 ? until : std::min(wait, until);
    }
    if (wait < 0.0) {
        _driver.stop();
        return;
    }
    _driver.start(int(std::ceil(wait * 1000.0)));
}

int FrameClock::add_frame_callback(QObject* owner, std::function<void(double)> callback) {
    const int id = _next_id++;
    _callbacks.push_back({id, owner, owner != nullptr, std::move(callback), {}});
    if (_realtime && !_in_frame && _callbacks.size() == 1) {
        schedule(); // an idle clock now steps now and then
    }
    return id;
}

int FrameClock::add_frame_callback(QObject* owner, double max_dt, std::function<void(double)> callback) {
    return add_frame_callback(
        owner, [max_dt, callback = std::move(callback)](double dt) { callback(std::min(dt, max_dt)); });
}

void FrameClock::remove_frame_callback(int id) {
    for (auto& entry : _callbacks) {
        if (entry.id == id) {
            entry.callback = nullptr; // erased after the frame's pass
        }
    }
}

int FrameClock::add_frame_end_callback(QObject* owner, std::function<void()> callback) {
    const int id = _next_id++;
    _end_callbacks.push_back({id, owner, owner != nullptr, std::move(callback)});
    return id;
}

void FrameClock::remove_frame_end_callback(int id) {
    for (auto& entry : _end_callbacks) {
        if (entry.id == id) {
            entry.callback = nullptr; // erased after the frame's pass
        }
    }
}

void FrameClock::defer(QObject* owner, std::function<void()> call) {
    _deferred.push_back({owner, owner != nullptr, std::move(call)});
    if (_realtime && !_in_frame) {
        schedule();
    }
}

void FrameClock::set_phase(Phase phase, std::function<void(double)> work, std::function<void()> on_reset,
                           std::function<bool()> busy) {
    _phases[static_cast<int>(phase)] = std::move(work);
    _phase_resets[static_cast<int>(phase)] = std::move(on_reset);
    _phase_busy[static_cast<int>(phase)] = std::move(busy);
}

FrameClock::TimerId FrameClock::start_timer(double seconds, QObject* owner, std::function<void()> call) {
    if (!(seconds > 0.0)) {
        seconds = 0.0;
    }
    const TimerId id = _next_timer_id++;
    const double deadline = now() + seconds;
    _timers.emplace(TimerKey{deadline, id}, Timer{owner, owner != nullptr, _frames + 1, std::move(call)});
    _timer_deadlines.emplace(id, deadline);
    if (_realtime && !_in_frame) {
        schedule(); // an idle clock wakes for it
    }
    return id;
}

void FrameClock::cancel_timer(TimerId id) {
    const auto found = _timer_deadlines.find(id);
    if (found == _timer_deadlines.end()) {
        return;
    }
    _timers.erase(TimerKey{found->second, id});
    _timer_deadlines.erase(found);
}

bool FrameClock::is_timer_pending(TimerId id) const {
    return _timer_deadlines.contains(id);
}

void FrameClock::run_timers() {
    // Frames are sums of rounded steps: 17 steps of 1/60 s must reach a 0.28 s deadline.
    constexpr double EPSILON = 1e-9;
    std::vector<TimerKey> due;
    for (const auto& [key, timer] : _timers) {
        if (key.first > _time + EPSILON) {
            break;
        }
        if (timer.first_frame <= _frames) {
            due.push_back(key);
        }
    }
    for (const TimerKey& key : due) {
        const auto found = _timers.find(key);
        if (found == _timers.end()) {
            continue; // cancelled by an earlier timer of this frame
        }
        Timer timer = std::move(found->second);
        _timers.erase(found);
        _timer_deadlines.erase(key.second);
        if (timer.call && (!timer.has_owner || timer.owner)) {
            timer.call();
        }
    }
}

qint64 FrameClock::monotonic_ms() const {
    if (is_realtime()) {
        return _realtime_monotonic_base + _elapsed.elapsed();
    }
    return _manual_monotonic_base + static_cast<qint64>(std::llround(_time * 1000.0));
}

double FrameClock::unix_time_ms_fractional() const {
    if (is_realtime()) {
        const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration<double, std::milli>(since_epoch).count();
    }
    return static_cast<double>(_manual_unix_base) + _time * 1000.0;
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
    // What waits for the end of the frame (removals above all) happens now, as the frame would
    // have ended: an element freed by a test that never stepped again is not left alive.
    const bool was_in_frame = _in_frame;
    _in_frame = true;
    run_deferred();
    _in_frame = was_in_frame;
    _callbacks.clear();
    _timers.clear();
    _timer_deadlines.clear();
    for (auto& on_reset : _phase_resets) {
        if (on_reset) {
            on_reset();
        }
    }
    _time = 0.0;
    _frames = 0;
}
