#pragma once
// What a Task can wait for: `co_await wait_seconds(0.14)` (a one-shot timer of the frame clock),
// `co_await wait_next_frame()`, `co_await wait_tween(tween)` (true when it finished, false when it
// was killed or its owner went) and `co_await wait_signal(sender, &Sender::signal)` (the signal's
// arguments, or nothing when the sender was destroyed first). Every wait ends in a Resumes phase
// of the frame clock, never in the middle of a signal emission or a tween update, and at the
// earliest in the frame after the one in which it began. Tasks that wait on one signal resume in
// the order in which they began to wait.
#include "platform/time/frame_clock.h"
#include "platform/time/task.h"
#include "platform/time/tween.h"

#include <optional>
#include <tuple>

class SecondsWait {
public:
    using clock_awaitable = void;

    explicit SecondsWait(double seconds) : _seconds(seconds) {}
    SecondsWait(SecondsWait&&) = default; // only before it waits
    SecondsWait& operator=(const SecondsWait&) = delete;
    ~SecondsWait() { FrameClock::instance().cancel_timer(_timer); }

    bool await_ready() const noexcept { return false; }
    template <typename P> void await_suspend(std::coroutine_handle<P> handle) {
        TaskCore& core = handle.promise().core();
        if (!TaskScheduler::instance().suspend(core)) {
            return;
        }
        _timer = FrameClock::instance().start_timer(
            _seconds, nullptr,
            [weak = core.weak_from_this(), wait = core.wait] { TaskScheduler::instance().wake(weak, wait); });
    }
    void await_resume() noexcept { _timer = 0; }

private:
    double _seconds;
    FrameClock::TimerId _timer = 0;
};

class NextFrameWait {
public:
    using clock_awaitable = void;

    bool await_ready() const noexcept { return false; }
    template <typename P> void await_suspend(std::coroutine_handle<P> handle) {
        TaskCore& core = handle.promise().core();
        if (TaskScheduler::instance().suspend(core)) {
            TaskScheduler::instance().wake_next_frame(core.weak_from_this(), core.wait);
        }
    }
    void await_resume() const noexcept {}
};

class TweenWait {
public:
    using clock_awaitable = void;

    explicit TweenWait(Tween* tween);
    TweenWait(TweenWait&&) = default; // only before it waits
    TweenWait& operator=(const TweenWait&) = delete;
    ~TweenWait();

    bool await_ready() const noexcept { return !_tween || !_tween->is_running(); }
    template <typename P> void await_suspend(std::coroutine_handle<P> handle) {
        TaskCore& core = handle.promise().core();
        if (TaskScheduler::instance().suspend(core)) {
            _core = core.weak_from_this();
            _wait = core.wait;
            register_with_tween();
        }
    }
    bool await_resume() const noexcept { return _finished; }

private:
    friend class Tween;
    void register_with_tween();
    void tween_ended(bool finished);

    QPointer<Tween> _tween;
    std::weak_ptr<TaskCore> _core;
    quint64 _wait = 0;
    bool _registered = false;
    bool _finished = false;
};

template <typename... Args> struct SignalWaitResult {
    using type = std::optional<std::tuple<std::decay_t<Args>...>>;
    static type make(std::optional<std::tuple<std::decay_t<Args>...>>&& values) { return std::move(values); }
};
template <> struct SignalWaitResult<> {
    using type = bool;
    static type make(std::optional<std::tuple<>>&& values) { return values.has_value(); }
};
template <typename A> struct SignalWaitResult<A> {
    using type = std::optional<std::decay_t<A>>;
    static type make(std::optional<std::tuple<std::decay_t<A>>>&& values) {
        if (!values) {
            return std::nullopt;
        }
        return std::get<0>(std::move(*values));
    }
};

template <typename Sender, typename Signal, typename... Args> class SignalWait {
public:
    using clock_awaitable = void;
    using Result = typename SignalWaitResult<Args...>::type;

    SignalWait(Sender* sender, Signal signal) : _sender(sender), _signal(signal) {}
    SignalWait(SignalWait&&) = default; // only before it waits
    SignalWait& operator=(const SignalWait&) = delete;
    ~SignalWait() { disconnect(); }

    bool await_ready() const noexcept { return !_sender; }
    template <typename P> void await_suspend(std::coroutine_handle<P> handle) {
        TaskCore& core = handle.promise().core();
        if (!TaskScheduler::instance().suspend(core)) {
            return;
        }
        _core = core.weak_from_this();
        _wait = core.wait;
        _fired = QObject::connect(_sender.data(), _signal, [this](Args... args) {
            _values.emplace(std::forward<Args>(args)...);
            ended();
        });
        _gone = QObject::connect(_sender.data(), &QObject::destroyed, [this] { ended(); });
    }
    Result await_resume() { return SignalWaitResult<Args...>::make(std::move(_values)); }

private:
    void disconnect() {
        QObject::disconnect(_fired);
        QObject::disconnect(_gone);
    }
    void ended() {
        disconnect();
        TaskScheduler::instance().wake(_core, _wait);
    }

    QPointer<Sender> _sender;
    Signal _signal;
    std::weak_ptr<TaskCore> _core;
    quint64 _wait = 0;
    QMetaObject::Connection _fired;
    QMetaObject::Connection _gone;
    std::optional<std::tuple<std::decay_t<Args>...>> _values;
};

inline SecondsWait wait_seconds(double seconds) {
    return SecondsWait(seconds);
}

inline NextFrameWait wait_next_frame() {
    return {};
}

inline TweenWait wait_tween(Tween* tween) {
    return TweenWait(tween);
}

template <typename Sender, typename Class, typename... Args>
requires std::derived_from<Sender, Class> && std::derived_from<Class, QObject>
    SignalWait<Sender, void (Class::*)(Args...), Args...> wait_signal(Sender* sender,
                                                                      void (Class::*signal)(Args...)) {
    return {sender, signal};
}
