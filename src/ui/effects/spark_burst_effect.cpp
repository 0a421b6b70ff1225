/*
 * Creates one parent element with a ring of small square children and drives them all from a
 * single tween owned by the parent. Depth, delay and freeing are handled on the parent, while
 * movement, shrinking and fading are set on each square.
 */
#include "ui/effects/spark_burst_effect.h"

#include "platform/scene/shape_element.h"
#include "platform/time/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

SparkBurstEffect::SparkBurstEffect(Element* layer) : Element(layer) {}

SparkBurstEffect* SparkBurstEffect::spawn(Element* layer, const Spec& spec) {
    if (!layer || spec.count <= 0) {
        return nullptr;
    }
    auto* burst = new SparkBurstEffect(layer);
    burst->set_z_index(spec.z);
    Tween& tween = *Tween::create(burst);
    if (spec.delay > 0) {
        burst->set_opacity(0.0);
        tween.interval(spec.delay).callback(burst, [burst] { burst->set_opacity(1.0); });
    }
    // Switched on only after the delay steps, which must run one after the other, so that the
    // squares' animations then run together.
    tween.set_parallel();
    const double half = spec.square / 2;
    for (int k = 0; k < spec.count; ++k) {
        // A plain square: filled as it is shown, since it shrinks and fades on every frame.
        auto* spark = new ShapeElement(ShapeElement::Kind::Rect, burst);
        spark->set_colour(k % 2 == 0 ? spec.first : spec.second);
        spark->set_size(spec.square, spec.square);
        spark->set_pivot_centered();
        spark->set_position(spec.centre - QPointF(half, half));
        // With 5 squares, an offset of 0.25 and a radius of 42, square 1 gets about 1.51 rad and
        // flies by roughly (2.7, 41.9).
        const double angle = k * 2 * std::numbers::pi / std::max(1, spec.count) + spec.angle_offset;
        const QPointF out(std::cos(angle) * spec.radius, std::sin(angle) * spec.radius);
        tween.property(spark, "position", spark->position() + out, spec.duration)
            .ease(Easing::QuadOut)
            .property(spark, "scale", QPointF(spec.end_scale, spec.end_scale), spec.duration)
            .property(spark, "opacity", 0.0, spec.duration);
    }
    // chain() waits for the whole parallel group; the squares are children of the burst and go
    // with it.
    tween.chain().callback(burst, [burst] { burst->queue_free(); });
    return burst;
}
