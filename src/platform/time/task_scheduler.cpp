/*
 * Moves tasks between running, suspended and done, and keeps _current pointing at the task whose
 * code is on the stack. The previous links form a chain of nested tasks: started and resume push
 * onto it, suspend and finish pop. Wake-ups only queue a weak reference with a wait number, and
 * run_resumes later resumes those that still match. A task leaves through finish when its code
 * ends, or through cancel when its owner is gone; both destroy the frame.
 */
#include "platform/time/task_scheduler.h"

#include "platform/time/frame_clock.h"

TaskScheduler& TaskScheduler::instance() {
    static TaskScheduler* scheduler = new TaskScheduler(); // lives for the whole run, like the clock
    return *scheduler;
}

TaskScheduler::TaskScheduler() {
    FrameClock::instance().set_phase(
        FrameClock::Phase::Resumes, [this](double) { run_resumes(); }, [this] { drop_all(); },
        [this] { return !_queue.empty() || !_next_frame.empty(); });
}

void TaskScheduler::started(TaskCore& core) {
    core.previous = _current;
    _current = &core;
    core.running = true;
    if (core.has_owner && !core.owner) {
        core.cancel_requested = true; // started for an owner that is already gone
    }
}

bool TaskScheduler::suspend(TaskCore& core) {
    _current = core.previous;
    core.running = false;
    if (core.cancel_requested || (core.has_owner && !core.owner)) {
        cancel(core);
        return false;
    }
    core.suspended = true;
    // A new number for each wait makes older wake-ups stale: after wait 4 ends and the task
    // suspends again as 5, a second wake for 4 is ignored.
    ++core.wait;
    return true;
}

std::coroutine_handle<> TaskScheduler::finish(std::shared_ptr<TaskCore> core) {
    const std::coroutine_handle<> frame = core->frame;
    // Cleared before the destroy below, so a wake-up that comes late finds no frame to resume. The
    // core was passed by value and outlives the awaiter destroyed with the frame.
    core->frame = {};
    core->done = true;
    core->running = false;
    QObject::disconnect(core->owner_link);
    _current = core->previous;
    std::shared_ptr<TaskCore> parent = core->continuation.lock();
    core->continuation.reset();
    frame.destroy();
    if (parent && parent->frame && parent->suspended && parent->wait == core->continuation_wait) {
        parent->suspended = false;
        parent->running = true;
        // The parent takes this task's place in the chain, so its next suspend restores whatever
        // ran before this task.
        parent->previous = core->previous;
        _current = parent.get();
        return parent->frame;
    }
    return std::noop_coroutine();
}

void TaskScheduler::bind(TaskCore& core, QObject* owner) {
    QObject::disconnect(core.owner_link);
    core.has_owner = true;
    core.owner = owner;
    if (!owner) {
        core.cancel_requested = true;
        return;
    }
    // The weak capture keeps the connection from prolonging the task's life.
    core.owner_link = QObject::connect(owner, &QObject::destroyed,
                                       [weak = core.weak_from_this()] { instance().owner_destroyed(weak); });
}

void TaskScheduler::wake(const std::weak_ptr<TaskCore>& core, quint64 wait) {
    _queue.push_back({core, wait, 0});
    FrameClock::instance().request_frame();
}

void TaskScheduler::wake_next_frame(const std::weak_ptr<TaskCore>& core, quint64 wait) {
    // Registered while the count is 7, this carries 8, so run_resumes holds it back for as long as
    // the count is 7.
    _next_frame.push_back({core, wait, FrameClock::instance().frame_count() + 1});
    FrameClock::instance().request_frame();
}

void TaskScheduler::run_resumes() {
    const quint64 frame = FrameClock::instance().frame_count();
    _due.clear();
    std::erase_if(_next_frame, [&](const Wake& wake) {
        if (wake.frame > frame) {
            return false;
        }
        _due.push_back(wake);
        return true;
    });
    // Tasks resumed here may wait for the next frame again: that lands in _next_frame, not _due.
    std::vector<Wake> due = std::move(_due);
    for (const Wake& wake : due) {
        resume(wake);
    }
    due.clear();
    _due = std::move(due); // keep the allocation for the next frame
    // Indexed, with the size read again each round, because a resumed task may wake others; those
    // run in this same pass.
    for (size_t i = 0; i < _queue.size(); ++i) {
        const Wake wake = std::move(_queue[i]); // resuming may append to the queue
        resume(wake);
    }
    _queue.clear();
}

void TaskScheduler::resume(const Wake& wake) {
    const std::shared_ptr<TaskCore> core = wake.core.lock();
    if (!core || !core->frame || !core->suspended || core->wait != wake.wait) {
        return;
    }
    core->suspended = false;
    core->running = true;
    core->previous = _current;
    _current = core.get();
    core->frame.resume();
}

void TaskScheduler::owner_destroyed(const std::weak_ptr<TaskCore>& weak) {
    const std::shared_ptr<TaskCore> core = weak.lock();
    if (!core || core->done) {
        return;
    }
    // A running frame can't be destroyed under its own code, so it is only marked and suspend
    // cancels it.
    if (core->running) {
        core->cancel_requested = true;
    } else if (core->suspended) {
        cancel(*core);
    }
}

void TaskScheduler::cancel(TaskCore& core) {
    // Destroying the frame releases the promise's reference, which may be the last one.
    const std::shared_ptr<TaskCore> keep = core.shared_from_this();
    const std::coroutine_handle<> frame = core.frame;
    core.frame = {};
    core.done = true;
    core.cancelled = true;
    core.suspended = false;
    core.running = false;
    QObject::disconnect(core.owner_link);
    const std::weak_ptr<TaskCore> parent = core.continuation;
    const quint64 parent_wait = core.continuation_wait;
    core.continuation.reset();
    if (frame) {
        frame.destroy(); // its waits unregister themselves; nothing in it runs any more
    }
    // A task awaiting this one is not left hanging: it resumes and sees the task cancelled.
    if (!parent.expired()) {
        // Queued rather than resumed here, since cancel can run inside the owner's destruction.
        wake(parent, parent_wait);
    }
}

void TaskScheduler::drop_all() {
    _queue.clear();
    _next_frame.clear();
}
