#pragma once
// A one-use impact number on an effect layer: a centred outlined text in a box that pops from a
// small scale (back ease-out), rises (quadratic ease-out) and fades, then frees itself.
#include "platform/scene/text_element.h"

class FloatingNumberEffect : public TextElement {
    Q_OBJECT
public:
    struct Spec {
        QString text;
        QColor colour;
        int font_size = 21;
        QPointF top_left;
        QSizeF box{90, 32};
        int z = 49;
        double start_scale = 0.42;
        QColor outline{0x12, 0x05, 0x05};
        int outline_size = 5;
        double pop_seconds = 0.11;
        double rise = 38.0;
        double rise_seconds = 0.46;
        double fade_start = 0.14;
        double fade_seconds = 0.42;
        double lifetime = 0.56;
    };

    static FloatingNumberEffect* spawn(Element* layer, const Spec& spec);

private:
    explicit FloatingNumberEffect(Element* layer);
};
