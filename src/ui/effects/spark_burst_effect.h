#pragma once
// A one-use burst of small squares flying outward from a point on an effect layer: square k at the
// angle k x 2 pi / count + the offset, alternating two colours; hidden for the delay, then each
// flies the radius out (quadratic ease-out), shrinks and fades, and the burst frees itself.
#include "platform/scene/element.h"

#include <QColor>

class SparkBurstEffect : public Element {
    Q_OBJECT
public:
    struct Spec {
        QPointF centre;
        int count = 5;
        double radius = 42.0;
        QColor first;
        QColor second;
        double duration = 0.28;
        int z = 48;
        double delay = 0.0;
        double square = 7.0;
        double angle_offset = 0.25;
        double end_scale = 0.18;
    };

    // Null (nothing added) for a count of 0 or no layer.
    static SparkBurstEffect* spawn(Element* layer, const Spec& spec);

private:
    explicit SparkBurstEffect(Element* layer);
};
