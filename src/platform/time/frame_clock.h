#pragma once
// The one clock that drives all game time. In the application it follows the monotonic clock at
// the display rate; in tests it is stepped by hand (advance), so timed behaviour is exact and
// nothing sleeps. Monotonic milliseconds and Unix time come from the same source, so the session's
// waits are tested without sleeping as well.
//
// A frame runs, in this order: the frame-start work, the per-frame callbacks (with the frame's dt),
// then the frame phases of the time facilities (the tweens, the one-shot timers that ran out, the
// tasks they resume), then the calls deferred to the end of the frame, and last the frame-end
// callbacks, which see everything the frame changed (a window takes what to repaint there).
//
// A timer, tween or frame wait started at any point of frame N counts its time from the end of
// frame N, so it never completes within the frame that started it.
//
// Built on it: tweens (tween.h), waiting sequences (task.h, clock_waits.h), once-only callbacks
// (once_callback.h).
#include "platform/time/pausable.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

class FrameClock : public QObject {
    Q_OBJECT
public:
    enum class Phase { Tweens = 0, Timers = 1, Resumes = 2 };
    using TimerId = quint64;

    // The longest frame step that the animated figures take: after a stall they slow down rather
    // than jump (see the capped add_frame_callback).
    static constexpr double FIGURE_MAX_DT = 0.05;

    static FrameClock& instance();

    // Manual stepping (tests): runs whole frames of frame_seconds until `seconds` have passed.
    void advance(double seconds, double frame_seconds = 1.0 / 60.0);
    // Runs exactly one frame of dt seconds.
    void step(double dt);

    // Starts following the monotonic clock (the application), at the display's rate
    // (frames_per_second, the screen's refresh rate). A frame runs only while something moves (a
    // change to show, a running tween, a waiting task, a deferred call). While nothing moves no
    // frame runs but at the next timer's deadline and, while frame callbacks exist, an idle step
    // every IDLE_STEP seconds that keeps their time.
    void start_realtime(int frames_per_second = 60);
    void stop_realtime();
    bool is_realtime() const { return _realtime; }
    static constexpr double IDLE_STEP = 0.25;
    // Something changed that a frame must show: a frame runs soon (at once in manual mode: none).
    void request_frame();
    // Game time now: between frames of the real-time clock, the frame's time plus what has passed
    // since (timers and tweens started between frames count from their start).
    double now() const;

    // A callback run once per frame with dt while its owner lives; returns an id for removal. An
    // owner that is a Pausable (an element) holds its callback while it is not processing (off
    // screen, its processing disabled, or its tree paused): those frames are skipped, not summed.
    int add_frame_callback(QObject* owner, std::function<void(double)> callback);
    // The same, with the frame's dt capped at max_dt.
    int add_frame_callback(QObject* owner, double max_dt, std::function<void(double)> callback);
    void remove_frame_callback(int id);
    // A callback run once at the end of every frame, after the deferred calls, while its owner
    // lives (without an owner, until removed): what the frame changed is final there. Unlike frame
    // callbacks it keeps no idle clock stepping, is not held by a paused owner, and it stays across
    // reset (it ends with its owner or remove_frame_end_callback).
    int add_frame_end_callback(QObject* owner, std::function<void()> callback);
    void remove_frame_end_callback(int id);
    // A call run once at the end of the current frame (or of the next one when no frame is running),
    // in the order deferred; dropped when the owner is gone by then.
    void defer(QObject* owner, std::function<void()> call);
    // Work of the time facilities, run each frame in phase order after the frame callbacks;
    // on_reset drops what the facility holds when the clock is reset.
    // busy says whether the facility has work for the next frame (a running tween, a waiting task).
    void set_phase(Phase phase, std::function<void(double)> work, std::function<void()> on_reset = {},
                   std::function<bool()> busy = {});
    // Work run at the start of every frame, before the frame callbacks (kept across reset).
    void set_frame_start_work(std::function<void()> work) { _frame_start = std::move(work); }

    // A one-shot timer: `call` runs once, in the Timers phase of the first frame whose end is at
    // least `seconds` after the timer started (never in the frame that started it), unless the
    // timer was cancelled or its owner is gone by then. Timers run whatever the owner shows.
    TimerId start_timer(double seconds, QObject* owner, std::function<void()> call);
    void cancel_timer(TimerId id);
    bool is_timer_pending(TimerId id) const;

    // Seconds of game time since the clock began, and the count of frames run.
    double time() const { return _time; }
    quint64 frame_count() const { return _frames; }
    bool in_frame() const { return _in_frame; }

    // Monotonic milliseconds and Unix milliseconds. In manual mode both start at a fixed base and
    // move with the stepped time; set_manual_time_base moves both (tests of the clock estimate).
    qint64 monotonic_ms() const;
    qint64 unix_time_ms() const;
    // Unix milliseconds with their fraction.
    double unix_time_ms_fractional() const;
    void set_manual_time_base(qint64 monotonic_base_ms, qint64 unix_base_ms);

    // Between tests: first runs the deferred calls as the end of a frame would (so elements
    // queued for removal go), then drops every frame callback, timer, tween and task wait and
    // returns to time 0; tasks that were waiting stay suspended until their owner goes. The phases
    // of the time facilities stay.
    void reset();

private:
    FrameClock();
    void tick_realtime();
    void run_timers();
    // The calls deferred to the end of the frame, with those they defer in turn.
    void run_deferred();
    // After a real-time frame or a request: the next frame, the next wake-up, or nothing.
    void schedule();
    bool wants_frame() const;

    struct FrameCallback {
        int id;
        QPointer<QObject> owner;
        bool has_owner;
        std::function<void(double)> callback;
        Pausable::OwnerCheck owner_check;
    };
    struct DeferredCall {
        QPointer<QObject> owner;
        bool has_owner;
        std::function<void()> call;
    };

    struct Timer {
        QPointer<QObject> owner;
        bool has_owner;
        quint64 first_frame;
        std::function<void()> call;
    };
    // Keyed by (deadline, id): timers that run out in one frame fire in deadline order, ties in
    // the order they were started.
    using TimerKey = std::pair<double, TimerId>;

    struct FrameEndCallback {
        int id;
        QPointer<QObject> owner;
        bool has_owner;
        std::function<void()> callback;
    };

    std::vector<FrameCallback> _callbacks;
    std::vector<FrameEndCallback> _end_callbacks;
    std::vector<DeferredCall> _deferred;
    std::function<void(double)> _phases[3];
    std::function<void()> _phase_resets[3];
    std::function<bool()> _phase_busy[3];
    std::function<void()> _frame_start;
    std::map<TimerKey, Timer> _timers;
    std::unordered_map<TimerId, double> _timer_deadlines;
    TimerId _next_timer_id = 1;
    int _next_id = 1;
    double _time = 0.0;
    quint64 _frames = 0;
    bool _in_frame = false;

    QTimer _driver; // the next frame, or an idle wake-up
    QElapsedTimer _elapsed;
    qint64 _last_tick_ns = 0;
    bool _realtime = false;
    bool _frame_wanted = false;
    qint64 _frame_ns = 16'666'667;
    qint64 _manual_monotonic_base = 1'000'000;
    qint64 _realtime_monotonic_base = 0;
    qint64 _manual_unix_base = 1'767'225'600'000; // 2026-01-01T00:00:00Z
};
