// A realistic match frame at 1920 × 1080 on the raster engine with smooth transforms: background,
// 14 board tokens, 10 fanned hand cards, 2 medallions with 12 moving parts each, 20 turned additive
// effects, 40 texts and 30 panels. The scene's frame is compared with painting the same primitives
// directly with QPainter and the same caching; an idle frame must paint nothing.
#include "platform/scene/element.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/style_box_element.h"
#include "platform/scene/style_box_painter.h"
#include "platform/scene/text_drawing.h"
#include "platform/scene/text_element.h"
#include "support/benchmark_goal.h"

#include <QApplication>
#include <QLinearGradient>
#include <QRadialGradient>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Builds one synthetic match screen and paints it by two routes: through SceneRenderer walking the
// element tree, and through plain QPainter calls that read positions, transforms and cached
// pictures from the same elements. Each benchmark makes its own tree before its timed loop, while
// the gradient pictures are shared by all of them. The direct route can draw cards and tokens only
// after a scene paint has made their cached pictures, so benchmarks using it paint the scene once
// first. Further cases paint the frame uncached, move a much larger tree, and check an unchanged
// frame, the only case here with a declared goal.
constexpr int W = 1920;
constexpr int H = 1080;

// The radial form fades from `a` at the centre to full transparency at half the width, so the
// corners stay empty and the picture reads as a round spot. The linear form runs from `a` in the
// top left corner to `b` in the bottom right.
QImage gradient_picture(int w, int h, const QColor& a, const QColor& b, bool radial = false) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels and the gradient is blended over them, so without
    // this fill the transparent parts would show garbage.
    image.fill(Qt::transparent);
    QPainter p(&image);
    if (radial) {
        QRadialGradient g(w / 2.0, h / 2.0, w / 2.0);
        g.setColorAt(0, a);
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(image.rect(), g);
    } else {
        QLinearGradient g(0, 0, w, h);
        g.setColorAt(0, a);
        g.setColorAt(1, b);
        p.fillRect(image.rect(), g);
    }
    return image;
}

// Alpha 230 in both colours makes every panel blend with what lies below instead of simply
// replacing it. On the match frame's 236 × 48 panels the corners fit, as two radii of 20 take 40
// of the 48 pixels of height.
StyleBoxFlat panel_style() {
    StyleBoxFlat box;
    box.bg_color = QColor(9, 13, 11, 230);
    box.border_color = QColor(201, 150, 58, 230);
    box.set_border_width_all(3);
    box.set_corner_radius_all(20);
    return box;
}

struct Pictures {
    QImage background = gradient_picture(W, H, QColor(20, 50, 40), QColor(5, 10, 20));
    QImage frame = gradient_picture(180, 252, QColor(120, 90, 40), QColor(60, 40, 20));
    QImage art = gradient_picture(148, 117, QColor(40, 120, 200), QColor(200, 60, 90));
    QImage token = gradient_picture(120, 140, QColor(90, 90, 90), QColor(30, 30, 30));
    QImage part = gradient_picture(60, 60, QColor(230, 200, 120), QColor(90, 60, 20), true);
    QImage effect = gradient_picture(128, 128, QColor(255, 160, 60), QColor(0, 0, 0), true);
};

// Built on the first call and kept until the program ends. Scene and direct painting therefore
// draw the very same images, and later frames don't pay for making them again.
Pictures& pictures() {
    static Pictures p;
    return p;
}

// The vectors hold bare pointers into the tree, kept so that animate() and paint_direct() can
// reach the elements by kind without searching. Nothing is deleted through them.
struct MatchFrame {
    SceneTree tree;
    std::vector<Element*> cards;
    std::vector<Element*> tokens;
    std::vector<SpriteElement*> parts;
    std::vector<SpriteElement*> effects;
    std::vector<TextElement*> texts;
    std::vector<StyleBoxElement*> panels;
    Element* medallions[2] = {nullptr, nullptr};
    double t = 0;

    MatchFrame() {
        Pictures& pic = pictures();
        tree.set_size(QSizeF(W, H));
        auto* background = new SpriteElement(tree.root());
        background->set_picture(pic.background);
        background->set_size(W, H);

        for (int i = 0; i < 30; ++i) {
            auto* panel = new StyleBoxElement(panel_style(), tree.root());
            // Six columns by five rows: panel 29 is in column 5, row 4, at x = 20 + 5 × 310 = 1570
            // and y = 20 + 4 × 60 = 260.
            panel->set_position(20 + (i % 6) * 310, 20 + (i / 6) * 60);
            panel->set_size(236, 48);
            panels.push_back(panel);
        }
        for (int i = 0; i < 14; ++i) {
            auto* token = new Element(tree.root());
            token->set_size(120, 140);
            token->set_position(300 + (i % 7) * 190, i < 7 ? 330 : 560);
            // The margin of 4 goes round the token's 120 × 140 on each side; paint_direct()
            // repeats it in its target rectangle, so the two must change together.
            token->set_cached(true, 4);
            auto* body = new SpriteElement(token);
            body->set_picture(pic.token);
            body->set_size(120, 140);
            auto* attack = new TextElement(QStringLiteral("%1").arg(i + 1), 22, token);
            attack->set_position(4, 104);
            attack->set_size(32, 32);
            attack->set_outline(4);
            auto* health = new TextElement(QStringLiteral("%1").arg(i + 2), 22, token);
            health->set_position(84, 104);
            health->set_size(32, 32);
            health->set_outline(4);
            tokens.push_back(token);
        }
        for (int i = 0; i < 10; ++i) {
            auto* card = new Element(tree.root());
            card->set_size(180, 252);
            card->set_pivot(QPointF(90, 252));
            card->set_position(560 + i * 80, 800);
            // Centred on 4.5, the middle of the indices 0 to 9, so the fan is symmetrical: the
            // first card gets -0.315 and the last 0.315. The pivot at the middle of the bottom
            // edge keeps the cards' feet in line while their tops spread.
            card->set_rotation((i - 4.5) * 0.07);
            card->set_cached(true, 8);
            auto* art = new SpriteElement(card);
            art->set_picture(pic.art);
            art->set_position(16, 30);
            art->set_size(148, 117);
            art->set_stretch(StretchMode::KeepAspectCovered);
            auto* frame = new SpriteElement(card);
            frame->set_picture(pic.frame);
            frame->set_size(180, 252);
            auto* title = new TextElement(QStringLiteral("Curupira Vingador %1").arg(i), 11, card);
            title->set_position(40, 6);
            title->set_size(124, 22);
            title->set_outline(2);
            title->set_ellipsis(true);
            auto* rule =
                new TextElement(QStringLiteral("[center][b]Grito:[/b] cause 2 de dano.[/center]"), 10, card);
            rule->set_markup(true);
            rule->set_position(21, 160);
            rule->set_size(138, 69);
            cards.push_back(card);
        }
        for (int m = 0; m < 2; ++m) {
            auto* medallion = new Element(tree.root());
            medallion->set_position(960 + (m ? 0 : 0), m ? 160 : 680);
            medallion->set_scale(0.5);
            medallions[m] = medallion;
            for (int i = 0; i < 12; ++i) {
                auto* part = new SpriteElement(medallion);
                part->set_picture(pic.part);
                part->set_size(60, 60);
                part->set_centered(true);
                // Steps of 0.52 radians bring twelve parts almost exactly round the circle (12 ×
                // 0.52 = 6.24 against 6.28). The radius of 120 is in the medallion's own units,
                // which its scale of 0.5 turns into 60 on screen.
                part->set_position(120 * std::cos(i * 0.52), 120 * std::sin(i * 0.52));
                parts.push_back(part);
            }
        }
        for (int i = 0; i < 20; ++i) {
            auto* effect = new SpriteElement(tree.root());
            effect->set_picture(pic.effect);
            effect->set_size(128, 128);
            effect->set_centered(true);
            effect->set_position(200 + i * 80, 480 + 40 * std::sin(i));
            effect->set_rotation(i * 0.3);
            effect->set_additive(true);
            // Lifts the effects over the texts, although those are added to the tree later.
            // paint_direct() gets the same order by drawing the effects last.
            effect->set_z_index(120);
            effects.push_back(effect);
        }
        for (int i = 0; i < 40; ++i) {
            auto* text = new TextElement(QStringLiteral("Texto %1 · Mana 7/10").arg(i), 21, tree.root());
            // Eight columns, with everything from text 20 on pushed 300 lower, which splits the
            // third row: text 19 is at y = 80 + 2 × 60 = 200, and text 20 at 200 + 300 = 500.
            text->set_position(30 + (i % 8) * 230, 80 + (i / 8) * 60 + 300 * (i / 20));
            text->set_size(220, 30);
            text->set_outline(2);
            text->set_colour(QColor(0xF6, 0xEC, 0xD4));
            texts.push_back(text);
        }
    }

    // What changes every frame: the medallions' parts turn, the effects spin.
    void animate() {
        // A fixed step for each call, not elapsed time, so the nth frame looks the same however
        // fast the machine paints. Cards and tokens are left alone, which lets their cached
        // pictures be reused from frame to frame.
        t += 1.0 / 60;
        for (size_t i = 0; i < parts.size(); ++i) {
            parts[i]->set_rotation(t * 2 + double(i));
        }
        for (size_t i = 0; i < effects.size(); ++i) {
            effects[i]->set_rotation(t + double(i) * 0.3);
        }
    }
};

// The same frame painted directly, reusing the scene's cached card and token pictures and the same
// text and panel caches.
void paint_direct(MatchFrame& f, QPainter& p) {
    Pictures& pic = pictures();
    const DrawState plain;
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.resetTransform();
    // The background is opaque and covers the whole target, so the previous frame needs no
    // clearing.
    p.drawImage(QRectF(0, 0, W, H), pic.background);
    for (StyleBoxElement* panel : f.panels) {
        p.setTransform(QTransform::fromTranslate(panel->x(), panel->y()));
        StyleBoxPainter::draw(p, panel->style_box(), QRectF(QPointF(0, 0), panel->size()), plain);
    }
    for (Element* token : f.tokens) {
        p.setTransform(token->local_transform());
        // The 120 × 140 token plus its cache margin of 4 on each side gives 128 × 148, starting at
        // -4, so the picture is drawn at its own size. The cards below do the same with a margin
        // of 8: 196 × 268 from -8.
        p.drawImage(QRectF(-4, -4, 128, 148), token->_cache_picture());
    }
    for (Element* card : f.cards) {
        p.setTransform(card->local_transform());
        p.drawImage(QRectF(-8, -8, 196, 268), card->_cache_picture());
    }
    for (SpriteElement* part : f.parts) {
        // In Qt's order the left transform applies first: the part turns in its medallion, then
        // the medallion scales and places it. Two levels are enough because the medallions hang
        // directly from the root.
        p.setTransform(part->local_transform() * part->parent_element()->local_transform());
        p.drawImage(QRectF(-30, -30, 60, 60), pic.part);
    }
    for (TextElement* text : f.texts) {
        p.setTransform(QTransform::fromTranslate(text->x(), text->y()));
        TextDrawing::draw(p, QRectF(QPointF(0, 0), text->size()), text->text(), text->style(), plain);
    }
    // Matches the additive flag of the scene's effects. The mode stays on the painter until
    // changed, so it is set back after the loop.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (SpriteElement* effect : f.effects) {
        p.setTransform(effect->local_transform());
        p.drawImage(QRectF(-64, -64, 128, 128), pic.effect);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The painter lives only inside this call, so painting has finished when it returns. Callers can
// then read the target or open another painter on it, as Qt allows one active painter on an image
// at a time.
void paint_scene(SceneRenderer& renderer, MatchFrame& frame, QImage& target) {
    QPainter painter(&target);
    renderer.paint(frame.tree, painter);
}

void BM_SceneMatchFrame(benchmark::State& state) {
    MatchFrame frame;
    QImage target(W, H, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    for (auto _ : state) {
        frame.animate();
        paint_scene(renderer, frame, target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["items"] = renderer.last_item_count();
}
BENCHMARK(BM_SceneMatchFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DirectMatchFrame(benchmark::State& state) {
    MatchFrame frame;
    QImage target(W, H, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer warm;
    paint_scene(warm, frame, target); // makes the cached pictures the direct path reuses
    for (auto _ : state) {
        frame.animate();
        QPainter painter(&target);
        paint_direct(frame, painter);
        painter.end();
        // No renderer runs in this loop to take up the changes animate() makes, so the tree's
        // record of them is dropped by hand.
        frame.tree.clear_dirty();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_DirectMatchFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Both in the same run, alternating, so the ratio is measured under the same machine load; the
// target is a ratio of at most 1.3.
void BM_SceneVersusDirect(benchmark::State& state) {
    MatchFrame frame;
    QImage target(W, H, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    paint_scene(renderer, frame, target);
    double scene_seconds = 0, direct_seconds = 0;
    for (auto _ : state) {
        // Animation stays outside both clocks, and both routes then paint the same state of the
        // frame.
        frame.animate();
        auto start = std::chrono::steady_clock::now();
        paint_scene(renderer, frame, target);
        auto middle = std::chrono::steady_clock::now();
        {
            // The inner block ends the painter before the clock is read, so finishing the painting
            // counts for the direct route just as it does in paint_scene().
            QPainter painter(&target);
            paint_direct(frame, painter);
        }
        auto end = std::chrono::steady_clock::now();
        scene_seconds += std::chrono::duration<double>(middle - start).count();
        direct_seconds += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["scene_ms"] = 1000.0 * scene_seconds / double(state.iterations());
    state.counters["direct_ms"] = 1000.0 * direct_seconds / double(state.iterations());
    // A ratio of the summed times, not a mean of ratios per frame: 0.9 s of scene against 0.75 s
    // of direct painting gives 1.2.
    state.counters["ratio"] = direct_seconds > 0 ? scene_seconds / direct_seconds : 0.0;
}
BENCHMARK(BM_SceneVersusDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same frame without caching: every card and token drawn part by part.
void BM_SceneMatchFrameUncached(benchmark::State& state) {
    MatchFrame frame;
    // Done before the first paint, so the loop measures only uncached drawing.
    for (Element* e : frame.cards) {
        e->set_cached(false);
    }
    for (Element* e : frame.tokens) {
        e->set_cached(false);
    }
    QImage target(W, H, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    for (auto _ : state) {
        frame.animate();
        paint_scene(renderer, frame, target);
    }
}
BENCHMARK(BM_SceneMatchFrameUncached)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A large tree: 3000 small elements (pictures, panels and texts in groups of ten) whose groups move
// every frame; with argument 1 they also turn, the raster engine's worst case (every small picture
// drawn rotated), which is what caching a turning group avoids.
void BM_SceneThousandsOfElements(benchmark::State& state) {
    SceneTree tree;
    tree.set_size(QSizeF(W, H));
    std::vector<Element*> groups;
    for (int g = 0; g < 300; ++g) {
        auto* group = new Element(tree.root());
        // The 300 groups fill the window exactly: 20 columns of 96 make 1920 and 15 rows of 72
        // make 1080. Each holds four pictures, three panels and three texts within 88 × 54, clear
        // of the neighbouring groups at rest.
        group->set_position((g % 20) * 96, (g / 20) * 72);
        groups.push_back(group);
        for (int i = 0; i < 10; ++i) {
            Element* e = nullptr;
            if (i % 3 == 0) {
                auto* sprite = new SpriteElement(group);
                sprite->set_picture(pictures().part);
                e = sprite;
            } else if (i % 3 == 1) {
                auto* box = new StyleBoxElement(panel_style(), group);
                e = box;
            } else {
                e = new TextElement(QStringLiteral("%1").arg(i), 12, group);
            }
            e->set_position((i % 5) * 18, (i / 5) * 30);
            e->set_size(16, 24);
        }
    }
    QImage target(W, H, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    double t = 0;
    for (auto _ : state) {
        t += 0.016;
        for (size_t g = 0; g < groups.size(); ++g) {
            // Each group sways at most one pixel about its home, with its own phase. The row is
            // divided as a whole number before the conversion: group 45 is in column 5, row 2, so
            // y is 144 and not 162.
            groups[g]->set_position((g % 20) * 96 + std::sin(t + double(g)), double(g / 20) * 72);
            if (state.range(0) == 1) {
                groups[g]->set_rotation(0.05 * std::sin(t + double(g)));
            }
        }
        QPainter painter(&target);
        renderer.paint(tree, painter);
    }
    state.counters["items"] = renderer.last_item_count();
}
BENCHMARK(BM_SceneThousandsOfElements)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SceneIdleFrame(benchmark::State& state) {
    MatchFrame frame;
    QImage target(W, H, QImage::Format_ARGB32_Premultiplied);
    SceneRenderer renderer;
    // Takes up the changes from building the tree; without it the first timed frame would paint
    // and the counter would not be 0.
    paint_scene(renderer, frame, target);
    int painted = 0;
    for (auto _ : state) {
        // Opened even when nothing gets painted, so the idle time includes starting and ending a
        // painter.
        QPainter painter(&target);
        painted += renderer.paint_if_changed(frame.tree, painter) ? 1 : 0;
    }
    state.counters["painted_frames"] = painted; // must stay 0
    BenchmarkGoal::declare(state, {BenchmarkGoal::at_most("painted_frames", 0)});
}
BENCHMARK(BM_SceneIdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
