/*
 * Builds a bordered panel on a layer, gives it a child label when there is a cost to show, and
 * hands it to a tween that moves and grows it together. The panel queues its own deletion at the
 * end of the flight, so a caller must not rely on the returned pointer after that. Without a layer
 * nothing is built and `arrived` does not run.
 */
#include "ui/effects/cost_glyph_effect.h"

#include "platform/scene/text_element.h"
#include "platform/time/tween.h"

namespace {
constexpr QSizeF GLYPH{54, 74};
}

CostGlyphEffect::CostGlyphEffect(Element* layer) : StyleBoxElement(layer) {}

CostGlyphEffect* CostGlyphEffect::spawn(Element* layer, const Spec& spec, std::function<void()> arrived) {
    if (!layer) {
        return nullptr;
    }
    auto* glyph = new CostGlyphEffect(layer);
    StyleBoxFlat box;
    box.bg_color = QColor::fromRgbF(spec.accent.redF() * 0.28f, spec.accent.greenF() * 0.28f,
                                    spec.accent.blueF() * 0.28f, 0.94f);
    box.border_color = spec.accent;
    box.set_border_width_all(3);
    box.set_corner_radius_all(8);
    glyph->set_style_box(box);
    glyph->set_size(GLYPH);
    glyph->set_pivot_centered();
    const QPointF half(GLYPH.width() / 2, GLYPH.height() / 2);
    // Positions are top-left corners, so half the size comes off both ends of the flight: an
    // origin of (100, 100) places the panel at (73, 63).
    glyph->set_position(spec.origin - half);
    glyph->set_scale(0.75);
    glyph->set_z_index(52);
    if (spec.cost > 0) {
        auto* label = new TextElement(QString::number(spec.cost), 22, glyph);
        label->set_colour(spec.second);
        label->set_alignment(Qt::AlignCenter);
        label->set_size(GLYPH);
    }
    Tween::create(glyph)
        ->property(glyph, "position", spec.destination - half, spec.seconds)
        .ease(Easing::CubicOut)
        .parallel()
        .property(glyph, "scale", QPointF(1.12, 1.12), spec.seconds)
        .ease(Easing::BackOut)
        .callback(glyph, [glyph, arrived = std::move(arrived)] {
            glyph->queue_free();
            if (arrived) {
                arrived();
            }
        });
    return glyph;
}
