// The shared entry point of the benchmark programs: a Qt application on the offscreen platform
// (unless one is chosen), then Google Benchmark.
#include "platform/scene/scene_renderer.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    SceneRenderer::configure_raster_threads(); // as the program runs
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
