// The quest and secret display: one frame of the floating, frame-stepping quest indicator with five
// floating badges (target: at most 20 µs a frame), and the raster of a whole 1920 × 1080 frame of a
// reveal at its flash, the badge over the revealed card (target: at most 12 ms).
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "support/benchmark_goal.h"
#include "ui/hud/hero_quest_secret_hud.h"
#include "ui/hud/secret_badge.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr double FRAME = 1.0 / 60.0;

struct HudFrame {
    SceneTree tree;
    HeroQuestSecretHUD* hud = new HeroQuestSecretHUD();

    HudFrame() {
        FrameClock::instance().reset();
        tree.set_size(QSizeF(1920, 1080));
        hud->set_position(300, 700);
        tree.root()->add_child(hud);
        hud->show_quest(QJsonObject{{"name", "A Fome do Sertão"}}, 2, 5);
        hud->sync_secrets(5, QJsonArray{"a", "b", "c", "d", "e"});
        FrameClock::instance().advance(1.0, FRAME); // entrances and pop-in over
    }
};

void BM_QuestIndicatorAndFiveBadgesFrame(benchmark::State& state) {
    HudFrame frame;
    for (auto _ : state) {
        FrameClock::instance().step(FRAME);
    }
    state.counters["badges"] = double(frame.hud->secret_badge_count());
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(20, benchmark::kMicrosecond)});
}
BENCHMARK(BM_QuestIndicatorAndFiveBadgesFrame)->Unit(benchmark::kMicrosecond);

void BM_RevealFrameRaster(benchmark::State& state) {
    HudFrame frame;
    const QJsonObject card{{"id", "bench_card"},
                           {"name", "Corsário do Mar"},
                           {"card_type", "MINION"},
                           {"cost", 4},
                           {"attack", 4},
                           {"health", 4},
                           {"description", "<b>Abordagem:</b> ganha +2 de Ataque."}};
    frame.hud->trigger_secret_reveal(QStringLiteral("a"), card);
    // On to the flash, where the card has come into view under the badge.
    const auto at_flash = [&frame] {
        for (Element* child : frame.hud->_overlay()->children()) {
            if (auto* badge = qobject_cast<SecretBadge*>(child)) {
                return badge->get_frame() == 5;
            }
        }
        return false;
    };
    for (int i = 0; i < 600 && !at_flash(); ++i) {
        FrameClock::instance().step(FRAME);
    }
    FrameClock::instance().step(0.04);
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    for (auto _ : state) {
        target.fill(Qt::black);
        QPainter painter(&target);
        renderer.paint(frame.tree, painter);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["items"] = renderer.last_item_count();
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(12, benchmark::kMillisecond)});
}
BENCHMARK(BM_RevealFrameRaster)->Unit(benchmark::kMillisecond);

} // namespace
