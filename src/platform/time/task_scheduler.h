#pragma once
// Runs the tasks' waits on the frame clock: resumes tasks in the clock's Resumes phase (first those
// waiting for this frame, in the order they waited, then those woken by tweens, timers and signals
// in the order they were woken), and ends a task without resuming it when its owner is destroyed.
// Used by the task type and its waits; game code uses Task and the wait_* functions.
#include "platform/time/task_core.h"

#include <vector>

class TaskScheduler {
public:
    static TaskScheduler& instance();

    // The task whose code is running, or null.
    TaskCore* current() const { return _current; }

    // A task's code begins (its first segment runs within the call that started it).
    void started(TaskCore& core);
    // A task stops at a wait. Returns false when its owner is gone: the frame is then destroyed and
    // the caller (an awaiter living in that frame) must return at once.
    bool suspend(TaskCore& core);
    // A task's code has ended: destroys the frame and returns what runs next, its awaiting task
    // (resumed at once, within the same frame) or nothing.
    std::coroutine_handle<> finish(std::shared_ptr<TaskCore> core);
    // Binds a task to an owner; a null owner ends the task at its next wait.
    void bind(TaskCore& core, QObject* owner);

    // Resumes the task in the Resumes phase of the current frame, or of the next one when that
    // phase has passed; ignored when the task has meanwhile moved past `wait` or is gone.
    void wake(const std::weak_ptr<TaskCore>& core, quint64 wait);
    // Resumes the task in the next frame.
    void wake_next_frame(const std::weak_ptr<TaskCore>& core, quint64 wait);

private:
    struct Wake {
        std::weak_ptr<TaskCore> core;
        quint64 wait;
        quint64 frame;
    };

    TaskScheduler();
    void run_resumes();
    void resume(const Wake& wake);
    void owner_destroyed(const std::weak_ptr<TaskCore>& core);
    void cancel(TaskCore& core);
    void drop_all();

    TaskCore* _current = nullptr;
    std::vector<Wake> _queue;
    std::vector<Wake> _next_frame;
    std::vector<Wake> _due;
};
