// A hand of ten card faces drawn at 60 frames a second: the fanned hand of the match screen with
// one card lifting under the pointer, so every frame paints. Target on this machine: at most 2 ms
// per frame (the `frame_ms` counter); the faces are drawn from their cached pictures.
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/frame_clock.h"
#include "support/benchmark_goal.h"
#include "ui/board/card/card_ui.h"

#include <QApplication>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int W = 1920;
constexpr int H = 420; // the band of the screen the hand lies in

QImage picture(int w, int h, const QColor& a, const QColor& b) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(image.rect(), g);
    return image;
}

struct Hand {
    SceneTree tree;
    std::vector<CardUI*> cards;
    QImage target{W, H, QImage::Format_ARGB32_Premultiplied};
    SceneRenderer renderer;

    Hand() {
        tree.set_size(QSizeF(W, H));
        const QImage frame = picture(360, 504, QColor(120, 90, 40), QColor(60, 40, 20));
        const QImage gem = picture(96, 96, QColor(40, 110, 200), QColor(20, 40, 90));
        const QImage art = picture(296, 234, QColor(40, 120, 200), QColor(200, 60, 90));
        for (int i = 0; i < 10; ++i) {
            auto* card = new CardUI(tree.root());
            const qreal t = (i - 4.5) / 4.5;
            card->base_hand_pos = QPointF(W / 2.0 - 90 + t * 520, 150 + 40 * t * t);
            card->base_hand_rot = t * 0.2;
            card->base_hand_z = i;
            card->set_position(card->base_hand_pos);
            card->set_pivot_centered();
            card->set_rotation(card->base_hand_rot);
            card->set_z_index(i);
            card->setup(
                QJsonObject{{"uid", QString::number(i)},
                            {"name", QStringLiteral("Carta %1").arg(i)},
                            {"cost", i},
                            {"attack", 2},
                            {"health", 3},
                            {"is_playable", i % 2 == 0},
                            {"description", "Cause <b>2</b> de dano a um lacaio. <i>Aparição:</i> compre."}},
                true);
            card->find_as<SpriteElement>("Face/Frame")->set_picture(frame);
            card->find_as<SpriteElement>("Face/ManaGem")->set_picture(gem);
            card->find_as<SpriteElement>("Face/AttackIcon")->set_picture(gem);
            card->find_as<SpriteElement>("Face/HealthIcon")->set_picture(gem);
            card->find_as<SpriteElement>("Face/Art")->set_picture(art);
            cards.push_back(card);
        }
    }

    void frame(double t) {
        // One card bobs as if lifting under the pointer, so the frame always has something to paint.
        CardUI* lifted = cards[3];
        lifted->set_position(lifted->base_hand_pos + QPointF(0, -46 * (0.5 + 0.5 * std::sin(t * 6))));
        FrameClock::instance().step(1.0 / 60.0);
        target.fill(Qt::transparent);
        QPainter p(&target);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        renderer.paint(tree, p);
    }
};

void BM_HandOfTenCardFaces(benchmark::State& state) {
    Hand hand;
    hand.frame(0); // the first frame makes the cached pictures
    double t = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        hand.frame(t += 1.0 / 60.0);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frame_ms"] = 1000.0 * seconds / double(state.iterations());
    state.counters["items"] = hand.renderer.last_item_count();
    BenchmarkGoal::declare(state, {BenchmarkGoal::at_most("frame_ms", 2)});
}
BENCHMARK(BM_HandOfTenCardFaces)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
