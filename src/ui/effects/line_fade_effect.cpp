/*
 * Draws a polyline and runs one tween that narrows and fades it over the same duration, then
 * queues it for deletion; with no layer or fewer than two points, which make no segment, it
 * returns null.
 */
#include "ui/effects/line_fade_effect.h"

#include "platform/time/tween.h"

LineFadeEffect::LineFadeEffect(Element* layer) : PolylineElement(layer) {}

LineFadeEffect* LineFadeEffect::spawn(Element* layer, const Spec& spec) {
    if (!layer || spec.points.size() < 2) {
        return nullptr;
    }
    auto* line = new LineFadeEffect(layer);
    line->set_points(spec.points);
    line->set_width(spec.width);
    line->set_colours({spec.colour});
    line->set_z_index(spec.z);
    Tween::create(line)
        ->property(line, "width", spec.end_width, spec.duration)
        .parallel()
        .property(line, "opacity", 0.0, spec.duration)
        .callback(line, [line] { line->queue_free(); });
    return line;
}
