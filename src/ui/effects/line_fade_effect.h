#pragma once
// A one-use line on an effect layer (a slash or a bent arc): it thins to its end width while fading
// out, then frees itself.
#include "platform/scene/polyline_element.h"

class LineFadeEffect : public PolylineElement {
    Q_OBJECT
public:
    struct Spec {
        QPolygonF points;
        double width = 5.0;
        double end_width = 1.0;
        QColor colour;
        double duration = 0.36;
        int z = 49;
    };

    static LineFadeEffect* spawn(Element* layer, const Spec& spec);

private:
    explicit LineFadeEffect(Element* layer);
};
