// The blitz clock in server mode with its hidden panel and a visible clock listening: one frame of
// projection and notifications. Target: at most 20 µs a frame (texts are rewritten only when they
// change). And the match intro at 1920 × 1080 in the middle of its animation: one frame of motion
// and one raster paint. Target: at most 12 ms a frame.
#include "models/blitz_clock_rules.h"
#include "platform/platform_identity.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "support/benchmark_goal.h"
#include "ui/hud/chess_clock_controller.h"
#include "ui/hud/chess_clock_hud.h"
#include "ui/hud/hud_satellites.h"
#include "ui/match/battle_board.h"

#include <QJsonArray>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Times two parts of the match flow, each on its own scene tree and fed by the snapshot made here.
// The clock benchmark syncs a controller once and then steps frames, letting its signal update two
// labels. The intro benchmark hands a snapshot to a whole board, runs one second into the
// animation and then times a tiny step plus a full paint. Both share the global frame clock, so
// each resets it before building anything.
QJsonObject server_snapshot(const QString& match, int turn) {
    // Taken from the frame clock, not the system's, so the server time in the snapshot agrees with
    // the clock that the benchmarks step.
    const double now = FrameClock::instance().unix_time_ms_fractional();
    return {{"match_id", match},
            {"server_clock_enabled", true},
            {"server_utc_ms", now},
            {"current_turn_player_index", 0},
            {"global_turn_number", turn},
            {"players", QJsonArray{QJsonObject{{"chess_clock_seconds", 300.0}, {"name", "Ana"}},
                                   QJsonObject{{"chess_clock_seconds", 280.0}, {"name", "Bia"}}}}};
}

void BM_ServerClockFrame(benchmark::State& state) {
    FrameClock::instance().reset();
    SceneTree tree;
    auto* clock = new ChessClockController();
    tree.root()->add_child(clock);
    auto* hud = new ChessClockHUD();
    tree.root()->add_child(hud);
    // Hidden before it is bound, so the measured frames carry a bound panel that is not shown.
    hud->hide();
    hud->bind_controller(clock, 0);
    auto* own = new Label(tree.root());
    auto* other = new Label(tree.root());
    // The label given as context ties the connection to its life: once it is destroyed, the lambda
    // is no longer called.
    QObject::connect(clock, &ChessClockController::clock_updated, own,
                     [own, other](int player, double seconds) {
                         Label* label = player == 0 ? own : other;
                         const QString text = BlitzClockRules::format_time(seconds);
                         // Several frames fall within one displayed time, so the text is compared
                         // first and set only on a change. The colour has no such check and is set
                         // on each notification.
                         if (label->text() != text) {
                             label->set_text(text);
                         }
                         label->set_colour(BlitzClockRules::alarm_colour(seconds, QColor(0xFF, 0xE2, 0xA6)));
                     });
    // The insert below replaces the whole players array, so the names go as well as the times.
    QJsonObject snapshot = server_snapshot(QStringLiteral("b"), 3);
    // Long enough never to run out while measured.
    snapshot.insert("players", QJsonArray{QJsonObject{{"chess_clock_seconds", 1e9}},
                                          QJsonObject{{"chess_clock_seconds", 280.0}}});
    // Synced once, outside the loop: the frames that follow get no new snapshot and count on from
    // this one.
    clock->sync_from_snapshot(snapshot, 0);
    for (auto _ : state) {
        FrameClock::instance().step(1.0 / 60);
    }
    state.counters["shown_seconds"] = clock->get_time_remaining(0);
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(20, benchmark::kMicrosecond)});
}
BENCHMARK(BM_ServerClockFrame)->Unit(benchmark::kMicrosecond);

void BM_IntroFrame(benchmark::State& state) {
    FrameClock::instance().reset();
    // Sets a process-wide identity, which is why it is reset after the loop; otherwise benchmarks
    // run later would see this driver name too.
    PlatformIdentity::instance().set_display_driver_name(QStringLiteral("xcb"));
    // Registered before the board is created, so the satellites are known by the time it is built.
    HudSatellites::register_all();
    SceneTree tree;
    tree.set_size(QSizeF(1920, 1080));
    auto* board = new BattleBoard();
    tree.root()->add_child(board);
    board->set_size(tree.size());
    FrameClock::instance().step(1.0 / 60);
    QJsonObject snapshot = server_snapshot(QStringLiteral("intro"), 1);
    // Turns the server clock off for this match, so the intro is timed without it.
    snapshot.insert("server_clock_enabled", false);
    board->_on_state_updated(snapshot);
    // Plays the first second in 60 Hz steps, so the measured frames start in the midst of the
    // motion.
    FrameClock::instance().advance(1.0, 1.0 / 60);
    SceneRenderer renderer;
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A hundredth of a normal frame: 600 rounds move the animation on by just 0.1 s, where 60
        // Hz steps would take 10 s.
        FrameClock::instance().step(1.0 / 6000); // stays within the timeline
        QPainter painter(&target);
        renderer.paint(tree, painter);
    }
    PlatformIdentity::instance().reset();
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(12, benchmark::kMillisecond)});
}
BENCHMARK(BM_IntroFrame)->Unit(benchmark::kMillisecond);

} // namespace
