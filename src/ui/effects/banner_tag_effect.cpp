/*
 * Builds a tag from a Spec: a styled box with a label child of the same size, moved, faded and
 * queued for freeing by one tween, so the caller has nothing to clean up. Without a layer or a
 * text nothing is created.
 */
#include "ui/effects/banner_tag_effect.h"

#include "platform/scene/text_element.h"
#include "platform/time/tween.h"

BannerTagEffect::BannerTagEffect(Element* layer) : StyleBoxElement(layer) {}

BannerTagEffect* BannerTagEffect::spawn(Element* layer, const Spec& spec) {
    if (!layer || spec.text.isEmpty()) {
        return nullptr;
    }
    auto* banner = new BannerTagEffect(layer);
    StyleBoxFlat box;
    box.bg_color = spec.fill;
    box.border_color = spec.border;
    box.set_border_width_all(2);
    box.set_corner_radius_all(8);
    banner->set_style_box(box);
    banner->set_size(spec.size);
    banner->set_position(spec.top_left);
    banner->set_z_index(spec.z);
    auto* label = new TextElement(banner);
    label->set_markup(false);
    label->set_text(spec.text);
    label->set_font_size(spec.font_size, true);
    label->set_colour(spec.text_colour);
    label->set_alignment(Qt::AlignCenter);
    label->set_size(spec.size);
    // It only rises and fades: kept as one picture, copied at whole pixels.
    banner->set_cached(true, 2);
    // Rise, fade and the lifetime interval run side by side, and chain() puts the freeing after
    // them. With the defaults all three end together: 0.34 + 0.44 = 0.78 s.
    Tween::create(banner)
        ->set_parallel()
        .property(banner, "position", spec.top_left - QPointF(0, spec.rise), spec.rise_seconds)
        .ease(Easing::QuadOut)
        .property(banner, "opacity", 0.0, spec.fade_seconds)
        .delay(spec.fade_start)
        .interval(spec.lifetime)
        .chain()
        .callback(banner, [banner] { banner->queue_free(); });
    return banner;
}
