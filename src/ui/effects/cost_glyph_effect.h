#pragma once
// A one-use cost glyph on an effect layer: a small card-shaped panel with the cost that flies from
// where a card was played to where it acts (cubic ease-out, growing with a back ease-out), then
// frees itself and runs `arrived`.
#include "platform/scene/style_box_element.h"

#include <functional>

class CostGlyphEffect : public StyleBoxElement {
    Q_OBJECT
public:
    struct Spec {
        QPointF origin;
        QPointF destination;
        QColor accent;
        QColor second;
        int cost = 0;
        double seconds = 0.24;
    };

    static CostGlyphEffect* spawn(Element* layer, const Spec& spec, std::function<void()> arrived);

private:
    explicit CostGlyphEffect(Element* layer);
};
