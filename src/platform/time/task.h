#pragma once
// Sequences that wait: `Task<T>` is the return type of a coroutine that waits on the frame clock
// (wait_seconds, wait_next_frame, wait_tween, wait_signal; see clock_waits.h) or on another task.
//
// - A task starts at once: its code runs within the call until its first wait.
// - A task is bound to an owner QObject: to its first argument that is a QObject reference (the
//   object itself, for a member coroutine of a QObject class; pointers do not count); without one,
//   to the owner of the task that started it; `co_await bind_to(object)` rebinds it. When the owner is
//   destroyed, the task's frame is destroyed at its current wait without resuming, so nothing it would have
//   called runs (its local callbacks and handles are dropped).
// - `co_await task` gives the task's result; the caller resumes the moment the task ends, in the
//   same frame, before anything queued for the next frame. When the awaited task is cancelled
//   (its owner went), the caller resumes in the next Resumes phase with a default result.
// - Dropping a Task handle does not stop the task: a task started without awaiting runs on alone.
#include "platform/time/task_core.h"
#include "platform/time/task_scheduler.h"

#include <concepts>
#include <exception>
#include <type_traits>
#include <utility>

template <typename T = void> class Task;

// Awaitables that keep the owner rules; a task can await nothing else.
template <typename A>
concept ClockAwaitable = requires {
    typename std::remove_cvref_t<A>::clock_awaitable;
};

class TaskPromiseBase {
public:
    struct InitialAwaiter {
        TaskCore* core;
        bool await_ready() const noexcept { return true; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept { TaskScheduler::instance().started(*core); }
    };
    struct FinalAwaiter {
        std::shared_ptr<TaskCore> core;
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept {
            return TaskScheduler::instance().finish(std::move(core));
        }
        void await_resume() const noexcept {}
    };

    InitialAwaiter initial_suspend() noexcept { return {_core.get()}; }
    FinalAwaiter final_suspend() noexcept { return {_core}; }
    void unhandled_exception() noexcept { std::terminate(); } // the code base does not throw

    template <ClockAwaitable A> A&& await_transform(A&& awaitable) noexcept {
        return std::forward<A>(awaitable);
    }

    TaskCore& core() { return *_core; }

protected:
    TaskPromiseBase(std::shared_ptr<TaskCore> core, QObject* owner) : _core(std::move(core)) {
        if (owner) {
            TaskScheduler::instance().bind(*_core, owner);
        } else if (const TaskCore* parent = TaskScheduler::instance().current();
                   parent && parent->has_owner) {
            TaskScheduler::instance().bind(*_core, parent->owner);
        }
    }
    void attach(std::coroutine_handle<> frame) { _core->frame = frame; }

    std::shared_ptr<TaskCore> _core;
};

// Checked through pointers: a lambda's closure type is still incomplete inside its own body.
template <typename Arg>
concept QObjectReference = std::is_convertible_v < std::add_pointer_t<std::remove_cvref_t<Arg>>,
const QObject* > ;

// The object a coroutine belongs to by its arguments: the first that is a QObject reference (for a
// member coroutine, the object itself comes first).
inline QObject* first_qobject_argument() {
    return nullptr;
}
template <typename First, typename... Rest> QObject* first_qobject_argument(First& first, Rest&... rest) {
    if constexpr (QObjectReference<First>) {
        return const_cast<QObject*>(static_cast<const QObject*>(&first));
    } else {
        return first_qobject_argument(rest...);
    }
}

template <typename T> class TaskPromise : public TaskPromiseBase {
public:
    template <typename... Args>
    explicit TaskPromise(Args&... args)
        : TaskPromiseBase(std::make_shared<TaskResultCore<T>>(), first_qobject_argument(args...)) {}

    Task<T> get_return_object();
    template <typename V>
    requires std::convertible_to<V, T>
    void return_value(V&& value) { static_cast<TaskResultCore<T>&>(*_core).result = std::forward<V>(value); }
};

template <> class TaskPromise<void> : public TaskPromiseBase {
public:
    template <typename... Args>
    explicit TaskPromise(Args&... args)
        : TaskPromiseBase(std::make_shared<TaskResultCore<void>>(), first_qobject_argument(args...)) {}

    Task<void> get_return_object();
    void return_void() {}
};

// co_await on a Task.
template <typename T> class TaskAwaiter {
public:
    using clock_awaitable = void;

    explicit TaskAwaiter(std::shared_ptr<TaskResultCore<T>> core) : _core(std::move(core)) {}
    TaskAwaiter(TaskAwaiter&&) = default; // only before it waits
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    ~TaskAwaiter() {
        if (_registered && _core && !_core->done) {
            _core->continuation.reset(); // the awaiting task is gone; the awaited one runs on alone
        }
    }

    bool await_ready() const noexcept { return !_core || _core->done; }
    template <typename P> void await_suspend(std::coroutine_handle<P> handle) {
        TaskCore& me = handle.promise().core();
        Q_ASSERT_X(_core->continuation.expired(), "Task", "a task can be awaited by one task at a time");
        if (!TaskScheduler::instance().suspend(me)) {
            return;
        }
        _core->continuation = me.weak_from_this();
        _core->continuation_wait = me.wait;
        _registered = true;
    }
    T await_resume() {
        _registered = false;
        if constexpr (!std::is_void_v<T>) {
            if (_core && _core->result) {
                return std::move(*_core->result);
            }
            return T{};
        }
    }

private:
    std::shared_ptr<TaskResultCore<T>> _core;
    bool _registered = false;
};

template <typename T> class Task {
public:
    using promise_type = TaskPromise<T>;
    using clock_awaitable = void;

    Task() = default;
    explicit Task(std::shared_ptr<TaskResultCore<T>> core) : _core(std::move(core)) {}

    // Ended, normally or because its owner went.
    bool is_done() const { return !_core || _core->done; }
    bool is_cancelled() const { return _core && _core->cancelled; }

    TaskAwaiter<T> operator co_await() const { return TaskAwaiter<T>(_core); }

private:
    std::shared_ptr<TaskResultCore<T>> _core;
};

template <typename T> Task<T> TaskPromise<T>::get_return_object() {
    attach(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
    return Task<T>(std::static_pointer_cast<TaskResultCore<T>>(_core));
}

inline Task<void> TaskPromise<void>::get_return_object() {
    attach(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
    return Task<void>(std::static_pointer_cast<TaskResultCore<void>>(_core));
}

// `co_await bind_to(object)`: the task now belongs to `object` (a null one ends it here).
class OwnerBinding {
public:
    using clock_awaitable = void;

    explicit OwnerBinding(QObject* owner) : _owner(owner) {}
    bool await_ready() const noexcept { return false; }
    template <typename P> bool await_suspend(std::coroutine_handle<P> handle) {
        TaskCore& core = handle.promise().core();
        TaskScheduler::instance().bind(core, _owner);
        if (_owner) {
            return false; // carries on without stopping
        }
        TaskScheduler::instance().suspend(core); // destroys the frame
        return true;
    }
    void await_resume() const noexcept {}

private:
    QObject* _owner;
};

inline OwnerBinding bind_to(QObject* owner) {
    return OwnerBinding(owner);
}
