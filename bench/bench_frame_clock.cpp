// One frame of the clock with 2,000 running tweens and 500 waiting tasks, against an empty frame
// in the same run. Target: the busy frame costs at most 1 ms more than the empty one.
#include "platform/time/clock_waits.h"
#include "platform/time/frame_clock.h"
#include "platform/time/task.h"
#include "platform/time/tween.h"
#include "support/benchmark_goal.h"

#include <QCoreApplication>
#include <QPointF>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

class Figure : public QObject {
    Q_OBJECT
    Q_PROPERTY(QPointF position MEMBER position)
public:
    Task<> poll_every_frame() {
        for (;;) {
            co_await wait_next_frame();
            ++polls;
        }
    }
    Task<> pause_now_and_then() {
        for (;;) {
            co_await wait_seconds(0.25);
            ++polls;
        }
    }

    QPointF position;
    double weight = 0.0;
    long polls = 0;
};

constexpr double FRAME = 1.0 / 60.0;
constexpr double LONG = 1e9; // tweens that never end during the run

void BM_EmptyFrame(benchmark::State& state) {
    FrameClock& clock = FrameClock::instance();
    clock.reset();
    for (auto _ : state) {
        clock.step(FRAME);
    }
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWith2000TweensAnd500Tasks(benchmark::State& state) {
    FrameClock& clock = FrameClock::instance();
    clock.reset();
    std::vector<std::unique_ptr<Figure>> figures;
    for (int i = 0; i < 200; ++i) {
        figures.push_back(std::make_unique<Figure>());
    }
    for (int i = 0; i < 2000; ++i) {
        Figure* figure = figures[i % figures.size()].get();
        Tween* tween = Tween::create(figure);
        if (i % 4 == 0) {
            // A Qt property step with a sequence behind it.
            tween->property(figure, "position", QPointF(100, 50), LONG).ease(Easing::BackOut).interval(1.0);
        } else {
            // A weight fed to a routine, with a parallel partner.
            tween->method([figure](double v) { figure->weight = v; }, 0.0, 1.0, LONG)
                .ease(Easing::SineInOut)
                .parallel()
                .interval(LONG);
        }
    }
    for (int i = 0; i < 500; ++i) {
        Figure* figure = figures[i % figures.size()].get();
        if (i % 2 == 0) {
            figure->poll_every_frame();
        } else {
            figure->pause_now_and_then();
        }
    }
    clock.step(FRAME);
    for (auto _ : state) {
        clock.step(FRAME);
    }
    figures.clear(); // ends the tasks and the tweens with their owners
    clock.step(FRAME);
    BenchmarkGoal::declare(
        state, {BenchmarkGoal::time_at_most_more_than("BM_EmptyFrame", 1, benchmark::kMillisecond)});
}
BENCHMARK(BM_FrameWith2000TweensAnd500Tasks);

} // namespace

#include "bench_frame_clock.moc"
