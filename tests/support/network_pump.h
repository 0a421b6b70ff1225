#pragma once
// Lets loopback network traffic through while a test holds game time still: runs the Qt event loop
// in short slices until a condition holds. Only delivery waits on the wall clock; game-time waits
// are always stepped on the frame clock.
#include <functional>

namespace vd::test {

// True once the condition holds; false after timeout_ms of waiting.
bool pump_until(const std::function<bool()>& condition, int timeout_ms = 5000);
// Runs the event loop for about this long (to show that nothing more arrives).
void pump_for(int milliseconds);

} // namespace vd::test
