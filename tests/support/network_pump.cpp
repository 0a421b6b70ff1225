/*
 * Waits in tests while the Qt event loop keeps running, so that replies and timers are handled
 * meanwhile.
 */
#include "support/network_pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

namespace vd::test {

// The condition is tested before the clock, so one that already holds succeeds even with a timeout
// of 0.
bool pump_until(const std::function<bool()>& condition, int timeout_ms) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeout_ms) {
            return false;
        }
        QTest::qWait(2);
    }
    return true;
}

void pump_for(int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qWait(2);
    }
}

} // namespace vd::test
