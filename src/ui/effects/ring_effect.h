#pragma once
// A one-use circular panel on an effect layer: hidden for its delay, then it grows from its start
// scale to its end scale (quadratic ease-out) while fading out, and frees itself.
#include "platform/scene/style_box_element.h"

#include <QColor>

class RingEffect : public StyleBoxElement {
    Q_OBJECT
public:
    struct Spec {
        QPointF centre;
        double size = 64.0;
        QColor fill;
        QColor border;
        int border_width = 3;
        double start_scale = 0.32;
        double end_scale = 1.45;
        double duration = 0.24;
        int z = 47;
        double delay = 0.0;
    };

    static RingEffect* spawn(Element* layer, const Spec& spec);

private:
    explicit RingEffect(Element* layer);
};
