// The shared entry point of the benchmark programs: a Qt application on the offscreen platform
// (unless one is chosen), then Google Benchmark, its console report followed line by line by the
// goals the benchmarks declare.
#include "platform/scene/scene_renderer.h"
#include "support/goal_reporter.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    SceneRenderer::configure_raster_threads(); // as the program runs
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter(
        std::unique_ptr<benchmark::BenchmarkReporter>(benchmark::CreateDefaultDisplayReporter()));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
