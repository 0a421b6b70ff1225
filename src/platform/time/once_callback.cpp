/*
 * Copies share one State, so a flush or drop through one spends all of them; an empty function
 * gets no State and is never valid.
 */
#include "platform/time/once_callback.h"

OnceCallback::OnceCallback(std::function<void()> call) : OnceCallback(nullptr, std::move(call)) {}

OnceCallback::OnceCallback(QObject* owner, std::function<void()> call) {
    if (call) {
        _state = std::make_shared<State>();
        _state->owner = owner;
        // Kept apart because the QPointer reads null both for no owner and for a destroyed one.
        _state->has_owner = owner != nullptr;
        _state->call = std::move(call);
    }
}

bool OnceCallback::is_valid() const {
    return _state && !_state->spent && _state->call && (!_state->has_owner || _state->owner);
}

void OnceCallback::flush() {
    if (!is_valid()) {
        drop();
        return;
    }
    // Spent before the call, so a flush from inside it does nothing.
    _state->spent = true;
    _state->called = true;
    // Moved out first: the call may copy, flush or drop this callback again.
    auto call = std::move(_state->call);
    _state->call = nullptr;
    call();
}

void OnceCallback::drop() {
    if (_state) {
        _state->spent = true;
        _state->call = nullptr;
    }
}
