// Laying out a long scrolling list of the deck studio's size (a grid of 300 card slots, each a
// panel with a label and a button) after its width changes, and drawing the visible part of it.
// A re-layout of the whole list should stay well under a frame (16 ms).
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "support/benchmark_goal.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

struct CollectionList {
    SceneTree tree;
    ScrollBox* box = nullptr;
    GridContainer* grid = nullptr;

    CollectionList() {
        tree.set_size(QSizeF(1280, 720));
        box = new ScrollBox(tree.root());
        box->set_rect(QRectF(20, 80, 900, 620));
        grid = new GridContainer(5, box);
        grid->set_separation(12, 12);
        for (int i = 0; i < 300; ++i) {
            auto* slot = new PanelContainer(grid);
            auto* column = BoxContainer::column(slot, 4);
            auto* name = new Label(QStringLiteral("Carta número %1 do catálogo").arg(i), 14, column);
            name->set_autowrap(true);
            auto* add = new Button(QStringLiteral("Adicionar"), column);
            add->set_pass_drags(true);
            slot->set_custom_minimum_size(QSizeF(160, 120));
            slot->set_h_size_flags(SIZE_EXPAND_FILL); // every slot's width follows the list's
        }
        FrameClock::instance().step(1.0 / 60.0);
    }
};

void BM_RelayoutCollection(benchmark::State& state) {
    CollectionList list;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        list.box->set_size(QSizeF(wide ? 940 : 900, 620));
        FrameClock::instance().step(1.0 / 60.0);
        benchmark::DoNotOptimize(list.grid->size());
    }
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(16, benchmark::kMillisecond)});
}
BENCHMARK(BM_RelayoutCollection)->Unit(benchmark::kMillisecond);

void BM_PaintScrolledCollection(benchmark::State& state) {
    CollectionList list;
    QImage target(1280, 720, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    qreal y = 0;
    for (auto _ : state) {
        y = y > 2000 ? 0 : y + 37;
        list.box->set_scroll_y(y);
        FrameClock::instance().step(1.0 / 60.0);
        target.fill(Qt::black);
        QPainter painter(&target);
        renderer.paint(list.tree, painter);
    }
}
BENCHMARK(BM_PaintScrolledCollection)->Unit(benchmark::kMillisecond);

} // namespace
