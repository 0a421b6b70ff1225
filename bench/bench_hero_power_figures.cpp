// The class figures' cost in posing: every figure built so far idle on the buttons of both sides,
// plus one of them acting, advanced one 60 Hz frame (posing, tweens, timers, waits); target at most
// 0.3 ms a frame. What two busy figures add to a painted frame is timed on the real match screen
// (bench_match_apply).
#include "fakeserver/figure_records.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "support/benchmark_goal.h"
#include "support/busy_figure.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/rigs/hero_power_figures.h"

#include <QJsonObject>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr double FRAME = 1.0 / 60.0;

HeroPowerRig* host(SceneTree& tree, const QJsonObject& player, const QPointF& at, bool bottom) {
    HeroPowerButton* button = HeroPowerButton::instantiate();
    button->set_size(206, 200);
    button->set_position(at);
    tree.root()->add_child(button);
    button->update_from_player(player, bottom);
    return button->rig(button->shown_rig());
}

using BusyFigure::keep_busy;

struct Stage {
    SceneTree tree;
    std::vector<HeroPowerRig*> idle;
    HeroPowerRig* acting = nullptr;
    int frame = 0;

    Stage() {
        static const bool registered = [] {
            HeroPowerFigures::register_all();
            return true;
        }();
        (void)registered;
        FrameClock::instance().reset();
        tree.set_size(QSizeF(1920, 1080));
        double x = 100;
        for (const QJsonObject& record : FigureRecords::all()) {
            idle.push_back(host(tree, record, QPointF(x, 820), true));
            idle.push_back(host(tree, record, QPointF(x, 60), false));
            x += 240;
        }
        acting = host(tree, FigureRecords::all().front(), QPointF(x, 820), true);
    }

    void advance() {
        if (acting) {
            keep_busy(acting, frame);
        }
        ++frame;
        FrameClock::instance().step(FRAME);
    }
};

void BM_PoseFigures(benchmark::State& state) {
    Stage stage;
    for (int i = 0; i < 30; ++i) {
        stage.advance();
    }
    for (auto _ : state) {
        stage.advance();
    }
    state.counters["figures"] = double(stage.idle.size() + 1);
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(0.3, benchmark::kMillisecond)});
}
BENCHMARK(BM_PoseFigures)->Unit(benchmark::kMicrosecond);

} // namespace
