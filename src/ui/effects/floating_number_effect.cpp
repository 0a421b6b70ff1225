/*
 * Sets up an outlined text element from its spec and lets one tween pop, raise and fade it before
 * it is queued for deletion. With no layer or an empty text nothing is created and the result is
 * null.
 */
#include "ui/effects/floating_number_effect.h"

#include "platform/time/tween.h"

#include <algorithm>

FloatingNumberEffect::FloatingNumberEffect(Element* layer) : TextElement(layer) {}

FloatingNumberEffect* FloatingNumberEffect::spawn(Element* layer, const Spec& spec) {
    if (!layer || spec.text.isEmpty()) {
        return nullptr;
    }
    auto* number = new FloatingNumberEffect(layer);
    number->set_text(spec.text);
    number->set_font_size(spec.font_size, true);
    number->set_colour(spec.colour);
    number->set_outline(spec.outline_size, spec.outline);
    number->set_alignment(Qt::AlignCenter);
    number->set_size(spec.box);
    number->set_pivot_centered();
    number->set_position(spec.top_left);
    number->set_scale(spec.start_scale);
    number->set_z_index(spec.z);
    // It only pops, rises and fades: kept as a picture, copied at whole pixels once its pop ends.
    number->set_cached(true, spec.outline_size + 12);
    // The interval runs beside the animations and holds the parallel group open, and chain() makes
    // the freeing wait for all of it. The defaults give max(0.56, 0.14 + 0.42) = 0.56 s; a fade
    // start of 0.3 would stretch it to 0.72 s, so the fade is not cut short.
    Tween::create(number)
        ->set_parallel()
        .property(number, "scale", QPointF(1.16, 1.16), spec.pop_seconds)
        .ease(Easing::BackOut)
        .property(number, "position", spec.top_left - QPointF(0, spec.rise), spec.rise_seconds)
        .ease(Easing::QuadOut)
        .property(number, "opacity", 0.0, spec.fade_seconds)
        .delay(spec.fade_start)
        .interval(std::max(spec.lifetime, spec.fade_start + spec.fade_seconds))
        .chain()
        .callback(number, [number] { number->queue_free(); });
    return number;
}
