// Snapshots and clock pongs come from the game server: whatever they hold, the blitz clock keeps
// finite, non-negative times, flags a match at most once in either mode and never holds fewer than zero
// locks. The input is a JSON array of steps: objects are snapshots (or pongs, when they carry
// "p0_clock_seconds"), numbers are frame times, true and false push and pop a lock, null clears.
#include "platform/time/frame_clock.h"
#include "ui/hud/chess_clock_controller.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_chess_clock";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    const QJsonArray steps =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), int(size))).array();
    FrameClock::instance().reset();
    ChessClockController clock;
    // Flags of the match that runs now, in either mode: a change of match id starts the count again.
    QString running_match;
    int flags = 0;
    QObject::connect(&clock, &ChessClockController::player_flagged_timeout, &clock, [&] {
        if (clock.match_id() != running_match) {
            running_match = clock.match_id();
            flags = 0;
        }
        if (++flags > 1) {
            std::abort();
        }
    });
    int steps_run = 0;
    for (const QJsonValue& step : steps) {
        if (++steps_run > 256) {
            break;
        }
        if (step.isObject()) {
            const QJsonObject record = step.toObject();
            if (record.contains(u"p0_clock_seconds")) {
                clock.sync_from_clock_pong(record);
            } else {
                clock.sync_from_snapshot(record, record.value(u"viewer_player_index").toInt());
            }
        } else if (step.isDouble()) {
            const double dt = std::fmod(std::fabs(step.toDouble()), 30.0);
            FrameClock::instance().step(std::isfinite(dt) ? dt : 0.0);
            clock.process(std::isfinite(dt) ? dt : 0.0);
        } else if (step.isBool()) {
            step.toBool() ? clock.push_animation_lock() : clock.pop_animation_lock();
        } else if (step.isNull()) {
            clock.clear_animation_locks();
        }
        if (clock.match_id() != running_match) {
            running_match = clock.match_id();
            flags = 0;
        }
        for (int p = 0; p < 2; ++p) {
            const double t = clock.get_time_remaining(p);
            if (!std::isfinite(t) || t < 0) {
                std::abort();
            }
        }
        if (clock.animation_lock_depth() < 0) {
            std::abort();
        }
    }
    return 0;
}
