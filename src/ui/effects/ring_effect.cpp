/*
 * Turns a square panel into a circle around a point and lets a tween grow and fade it, then queues
 * it for deletion. Without a layer it returns null.
 */
#include "ui/effects/ring_effect.h"

#include "platform/time/tween.h"

RingEffect::RingEffect(Element* layer) : StyleBoxElement(layer) {}

RingEffect* RingEffect::spawn(Element* layer, const Spec& spec) {
    if (!layer) {
        return nullptr;
    }
    auto* ring = new RingEffect(layer);
    StyleBoxFlat box;
    box.bg_color = spec.fill;
    box.border_color = spec.border;
    box.set_border_width_all(spec.border_width);
    // Half the side as corner radius makes the square round; the cast drops fractions, so a size
    // of 65 gives 32.
    box.set_corner_radius_all(static_cast<int>(spec.size / 2));
    ring->set_style_box(box);
    ring->set_size(spec.size, spec.size);
    ring->set_pivot_centered();
    ring->set_position(spec.centre - QPointF(spec.size / 2, spec.size / 2));
    ring->set_scale(spec.start_scale);
    ring->set_z_index(spec.z);
    Tween& tween = *Tween::create(ring);
    if (spec.delay > 0) {
        // The callback restores full opacity before the fade is due to start; otherwise the ring
        // would stay unseen throughout.
        ring->set_opacity(0.0);
        tween.interval(spec.delay).callback(ring, [ring] { ring->set_opacity(1.0); });
    }
    const double end = spec.end_scale;
    tween.property(ring, "scale", QPointF(end, end), spec.duration)
        .ease(Easing::QuadOut)
        .parallel()
        .property(ring, "opacity", 0.0, spec.duration)
        .callback(ring, [ring] { ring->queue_free(); });
    return ring;
}
