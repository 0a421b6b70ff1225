#pragma once
// The shared state of one running task: its coroutine frame, its owner and what waits for it. The
// frame owns itself (it is destroyed when it ends or when its owner goes); Task handles and the
// waits it registers only hold this state, so none of them can reach a destroyed frame.
#include <QObject>
#include <QPointer>
#include <coroutine>
#include <memory>
#include <optional>

class TaskCore : public std::enable_shared_from_this<TaskCore> {
public:
    virtual ~TaskCore() { QObject::disconnect(owner_link); }

    std::coroutine_handle<> frame; // null once the frame is destroyed
    TaskCore* previous = nullptr;  // the task that ran before this one was resumed
    QPointer<QObject> owner;
    bool has_owner = false;
    QMetaObject::Connection owner_link;
    std::weak_ptr<TaskCore> continuation; // the task awaiting this one
    quint64 continuation_wait = 0;
    quint64 wait = 0;     // counts suspensions: a wake-up names the wait it ends
    bool running = false; // its code is on the stack
    bool suspended = false;
    bool cancel_requested = false; // the owner went while it ran: it ends at its next wait
    bool done = false;
    bool cancelled = false;
};

template <typename T> class TaskResultCore : public TaskCore {
public:
    std::optional<T> result;
};

template <> class TaskResultCore<void> : public TaskCore {};
