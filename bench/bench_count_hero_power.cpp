// The Count's medallion at match size (184 px), every relic lit, animating: one frame of motion
// and one paint of its area. Target: at most 1 ms a frame. A hidden medallion costs nothing.
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "support/benchmark_goal.h"
#include "ui/rigs/count/count_hero_power.h"
#include "ui/rigs/count/count_hero_power_template.h"

#include <QJsonArray>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Lists relics 0 to 8 as summoned. The count of 9 beside them has to agree with the loop's bound.
QJsonObject all_summoned() {
    QJsonArray relics;
    for (int i = 0; i < 9; ++i) {
        relics.append(QJsonObject{{"index", i}, {"state", "SUMMONED"}});
    }
    return QJsonObject{{"rules_version", 2}, {"count", 9}, {"relics", relics}, {"conde_state", "UNLOCKED"}};
}

// Sets up the medallion in the caller's tree and returns it for further changes. The pointer is
// for use only while that tree exists.
CountHeroPower* medallion_at_match_size(SceneTree& tree) {
    tree.set_size(QSizeF(240, 240));
    auto* medallion = qobject_cast<CountHeroPower*>(CountHeroPowerTemplate::build());
    tree.root()->add_child(medallion);
    medallion->set_position(120, 120);
    // Scales the diameter to 0.92 * 184 = 169.28 px whatever the unscaled constant is, which fits
    // within the 240 px tree and image. The product comes first and is floating point, so the
    // division does not truncate.
    medallion->set_scale(0.92 * 184 / CountHeroPower::MEDALLION_DIAMETER);
    medallion->sync_progress(all_summoned(), true);
    medallion->set_power_state(true, false);
    return medallion;
}

void BM_AnimatingMedallionFrame(benchmark::State& state) {
    SceneTree tree;
    medallion_at_match_size(tree);
    QImage target(240, 240, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    // One frame passes before timing, so work done only on the first step stays out of the result.
    FrameClock::instance().step(1.0 / 60);
    for (auto _ : state) {
        FrameClock::instance().step(1.0 / 60);
        // Clears the previous frame, since the medallion would otherwise be blended over its own
        // last picture. The clearing is part of the measured time.
        target.fill(Qt::transparent);
        // The painter lives for one iteration and ends before the next fill touches the image.
        QPainter painter(&target);
        renderer.paint(tree, painter);
    }
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(1, benchmark::kMillisecond)});
}
BENCHMARK(BM_AnimatingMedallionFrame)->Unit(benchmark::kMicrosecond);

void BM_HiddenMedallionFrame(benchmark::State& state) {
    SceneTree tree;
    // Hidden only after the full setup, so the medallion has the same lit relics as in the
    // animating case. The loop steps the clock and paints nothing, which leaves the per-frame cost
    // of a hidden medallion.
    medallion_at_match_size(tree)->hide();
    for (auto _ : state) {
        FrameClock::instance().step(1.0 / 60);
    }
}
BENCHMARK(BM_HiddenMedallionFrame)->Unit(benchmark::kMicrosecond);

} // namespace
