#include "platform/time/repeat_callback.h"

RepeatCallback::RepeatCallback(std::function<void()> call) : RepeatCallback(nullptr, std::move(call)) {}

RepeatCallback::RepeatCallback(QObject* owner, std::function<void()> call)
    : _owner(owner), _has_owner(owner != nullptr), _call(std::move(call)) {}

bool RepeatCallback::is_valid() const {
    return _call && (!_has_owner || _owner);
}

void RepeatCallback::operator()() const {
    if (is_valid()) {
        // A copy: the call may replace or destroy the callback that holds it.
        const std::function<void()> call = _call;
        call();
    }
}
