#pragma once
// An animation-lock holder for tests: counts the nested locks and keeps when each was taken and
// given back, on the frame clock.
#include "platform/time/frame_clock.h"
#include "ui/board/hero_power/animation_lock_holder.h"

#include <QList>
#include <QObject>
#include <algorithm>

namespace vd::test {

class RecordingLockHolder : public QObject, public AnimationLockHolder {
public:
    struct Event {
        double at;
        bool push;
    };
    void push_animation_lock() override {
        ++depth;
        events.append({FrameClock::instance().time(), true});
    }
    void pop_animation_lock() override {
        depth = std::max(0, depth - 1);
        events.append({FrameClock::instance().time(), false});
    }
    int pushes() const {
        return int(std::count_if(events.begin(), events.end(), [](const Event& e) { return e.push; }));
    }

    int depth = 0;
    QList<Event> events;
};

} // namespace vd::test
