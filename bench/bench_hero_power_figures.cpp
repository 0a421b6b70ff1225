// The class figures' cost. Posing: every figure built so far idle on the buttons of both sides,
// plus one of them acting, advanced one 60 Hz frame (posing, tweens, timers, waits); target at most
// 0.3 ms a frame. Raster: a 1920 × 1080 frame painted with and without two figures, one idle and
// one at its busiest (throwing, lighting gems, changing level); the figures should add at most 4 ms.
#include "platform/scene/picture_drawing.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/frame_clock.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/rigs/hero_power_figures.h"

#include <QJsonObject>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr double FRAME = 1.0 / 60.0;

QJsonObject alchemist() {
    return QJsonObject{{"hero_class", "O_ALQUIMISTA"}, {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", true},    {"active_elixir_index", 2},
                       {"drunk_elixirs_mask", 5},      {"counters", QJsonObject{{"AWAKENING_LEVEL", 1}}}};
}

QJsonObject ginga() {
    return QJsonObject{{"hero_class", "MESTRE_GINGA"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_name", "Passo de Ginga"},
                       {"hero_power_usable", true}};
}

QJsonObject bishop() {
    return QJsonObject{{"hero_class", "O_BISPO"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", true},
                       {"counters", QJsonObject{{"AWAKENING_LEVEL", 2}}}};
}

QJsonObject deck_cannon() {
    return QJsonObject{{"hero_class", "CAPITAO_CANGACO"},
                       {"hero_power_type", "PASSIVE"},
                       {"counters", QJsonObject{{"DECK_CANNON", 1}, {"DECK_CANNON_DAMAGE", 2}}}};
}

QJsonObject dragon() {
    return QJsonObject{{"hero_class", "GUERREIRO_IMORTAL"},
                       {"hero_power_type", "PASSIVE"},
                       {"counters", QJsonObject{{"AP_SOPRO", 1}}}};
}

QJsonObject hunter() {
    return QJsonObject{
        {"hero_class", "TIBIRICA"}, {"hero_power_type", "ACTIVE"}, {"hero_power_usable", true}};
}

QJsonObject invader() {
    return QJsonObject{{"hero_class", "INVASOR_MARCIANO"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_name", "Colheita Biológica"},
                       {"hero_power_usable", true}};
}

QJsonObject necromancer() {
    return QJsonObject{{"hero_class", "NECROMANTE"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", true},
                       {"counters", QJsonObject{{"NEC_DEATHS", 11}}}};
}

QJsonObject spore_sovereign() {
    return QJsonObject{{"hero_class", "SOBERANO_DOS_ESPOROS"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_name", "Inocular Esporos"},
                       {"hero_power_usable", true},
                       {"counters", QJsonObject{{"PARASITADOS_CAMPO", 2}}}};
}

QJsonObject warlock() {
    return QJsonObject{{"hero_class", "CIPRIANO"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", true},
                       {"soul_fragments", 3}};
}

QJsonObject tactical_master() {
    return QJsonObject{{"hero_class", "MESTRE_TATICO"},
                       {"hero_power_type", "ACTIVE"},
                       {"hero_power_usable", true},
                       {"counters", QJsonObject{{"TIROS", 7}}}};
}

// Every figure kind built so far, by its player record.
const std::vector<QJsonObject>& figure_records() {
    // One figure a line, so that figures added side by side merge cleanly.
    // clang-format off
    static const std::vector<QJsonObject> records{
        alchemist(),
        bishop(),
        deck_cannon(),
        dragon(),
        ginga(),
        hunter(),
        invader(),
        necromancer(),
        spore_sovereign(),
        tactical_master(),
        warlock(),
    };
    // clang-format on
    return records;
}

HeroPowerRig* host(SceneTree& tree, const QJsonObject& player, const QPointF& at, bool bottom) {
    HeroPowerButton* button = HeroPowerButton::instantiate();
    button->set_size(206, 200);
    button->set_position(at);
    tree.root()->add_child(button);
    button->update_from_player(player, bottom);
    return button->rig(button->shown_rig());
}

// Keeps a figure at its busiest: an action whenever it is free, gems and levels changing.
void keep_busy(HeroPowerRig* figure, int frame) {
    if (!figure->is_busy()) {
        figure->throw_active_potion(QPointF(900, 200), {});
    }
    if (frame % 40 == 0) {
        const bool up = (frame / 40) % 2 == 0;
        figure->set_gems(up ? 31 : 0, up, up);
        figure->set_power_level(up ? 3 : 1, true);
    }
}

struct Stage {
    SceneTree tree;
    std::vector<HeroPowerRig*> idle;
    HeroPowerRig* acting = nullptr;
    int frame = 0;

    Stage(bool with_figures, bool all_kinds) {
        static const bool registered = [] {
            HeroPowerFigures::register_all();
            return true;
        }();
        (void)registered;
        FrameClock::instance().reset();
        tree.set_size(QSizeF(1920, 1080));
        auto* background = new SpriteElement();
        QImage picture(1920, 1080, QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(30, 50, 40));
        background->set_picture(picture, true);
        tree.root()->add_child(background);
        if (!with_figures) {
            return;
        }
        if (all_kinds) {
            double x = 100;
            for (const QJsonObject& record : figure_records()) {
                idle.push_back(host(tree, record, QPointF(x, 820), true));
                idle.push_back(host(tree, record, QPointF(x, 60), false));
                x += 240;
            }
            acting = host(tree, figure_records().front(), QPointF(x, 820), true);
        } else {
            idle.push_back(host(tree, alchemist(), QPointF(860, 60), false));
            acting = host(tree, alchemist(), QPointF(860, 820), true);
        }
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
    Stage stage(true, true);
    for (int i = 0; i < 30; ++i) {
        stage.advance();
    }
    for (auto _ : state) {
        stage.advance();
    }
    state.counters["figures"] = double(stage.idle.size() + 1);
}
BENCHMARK(BM_PoseFigures)->Unit(benchmark::kMicrosecond);

void raster(benchmark::State& state, bool with_figures) {
    Stage stage(with_figures, false);
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    for (auto _ : state) {
        stage.advance();
        QPainter painter(&target);
        renderer.paint(stage.tree, painter);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["items"] = renderer.last_item_count();
}

void BM_RasterFrameWithoutFigures(benchmark::State& state) {
    raster(state, false);
}
BENCHMARK(BM_RasterFrameWithoutFigures)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RasterFrameWithTwoFigures(benchmark::State& state) {
    raster(state, true);
}
BENCHMARK(BM_RasterFrameWithTwoFigures)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
