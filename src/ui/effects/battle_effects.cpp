/*
 * Turns match events into groups of short-lived effect elements on a layer the caller supplies.
 * Each method fills in specs with fixed sizes, timings and z values, places them around the given
 * point and hands them to the effect classes' spawn functions; the object itself stores nothing
 * between calls. Rings and sparks mostly go through the two spawn primitives, while effects
 * needing settings those lack build the full spec themselves. The cost glyph is the one effect
 * with a second stage, a burst started when its callback runs.
 */
#include "ui/effects/battle_effects.h"

#include "models/impact_look.h"
#include "platform/scene/element_templates.h"
#include "platform/time/value_lerp.h"
#include "ui/effects/banner_tag_effect.h"
#include "ui/effects/cost_glyph_effect.h"
#include "ui/effects/floating_number_effect.h"
#include "ui/effects/line_fade_effect.h"
#include "ui/effects/projectile_shot_effect.h"
#include "ui/effects/ring_effect.h"
#include "ui/effects/spark_burst_effect.h"

#include <QPointer>

namespace {
QColor alpha(QColor colour, double a) {
    colour.setAlphaF(static_cast<float>(a));
    return colour;
}

// Ring has no field for the value fixed here at 0.32, which sits between the border width and the
// end scale. The condition halo (0.45) and the collision ring (0.28) need other values, so they
// call RingEffect directly instead of spawn_expanding_ring.
RingEffect::Spec ring_spec(QPointF centre, const BattleEffectsSatellite::Ring& ring) {
    return {centre, ring.size,      ring.fill,     ring.border, ring.border_width,
            0.32,   ring.end_scale, ring.duration, ring.z,      ring.delay};
}

SparkBurstEffect::Spec spark_spec(QPointF centre, const BattleEffectsSatellite::Sparks& sparks) {
    SparkBurstEffect::Spec spec;
    spec.centre = centre;
    spec.count = sparks.count;
    spec.radius = sparks.radius;
    spec.first = sparks.first;
    spec.second = sparks.second;
    spec.duration = sparks.duration;
    spec.z = sparks.z;
    spec.delay = sparks.delay;
    return spec;
}
} // namespace

void BattleEffects::register_template() {
    ElementTemplates::instance().register_template(TEMPLATE_NAME, [] { return new BattleEffects(); });
}

void BattleEffects::spawn_expanding_ring(Element* layer, QPointF centre, const Ring& ring) {
    RingEffect::spawn(layer, ring_spec(centre, ring));
}

void BattleEffects::spawn_radial_sparks(Element* layer, QPointF centre, const Sparks& sparks) {
    SparkBurstEffect::spawn(layer, spark_spec(centre, sparks));
}

void BattleEffects::spawn_shot_impact(Element* layer, QPointF point, int value, const QString& type,
                                      QColor core, QColor glow) {
    if (!layer) {
        return;
    }
    // The smaller, brighter ring has z 47 and the wider, fainter one 46, with the sparks at 48, so
    // the core colour stays on top of the glow.
    spawn_expanding_ring(layer, point, {64, alpha(glow, 0.28), core, 1.4, 0.19, 3, 47, 0.0});
    spawn_expanding_ring(layer, point, {78, alpha(glow, 0.08), glow, 1.75, 0.27, 2, 46, 0.0});
    spawn_radial_sparks(layer, point, {5, 42, core, glow, 0.24, 48, 0.0});
    const ImpactLook::Number look = ImpactLook::shot_number(value, type);
    FloatingNumberEffect::Spec number;
    number.text = look.text;
    number.colour = QColor(look.colour);
    number.font_size = look.font_size;
    number.top_left = point - QPointF(45, 22);
    FloatingNumberEffect::spawn(layer, number);
}

void BattleEffects::spawn_conjure_burst(Element* layer, QPointF point, double delay) {
    const QColor mint(QStringLiteral("#59FFC8"));
    spawn_expanding_ring(layer, point,
                         {92, QColor::fromRgbF(0.28f, 0.96f, 0.72f, 0.16f), mint, 1.45, 0.32, 3, 49, delay});
    spawn_radial_sparks(layer, point, {6, 48, mint, QColor(QStringLiteral("#FFE57F")), 0.3, 50, delay});
}

void BattleEffects::spawn_themed_burst(Element* layer, QPointF point, QColor core, QColor second,
                                       const QString& banner, bool double_ring) {
    if (!layer) {
        return;
    }
    spawn_expanding_ring(layer, point, {118, alpha(core, 0.18), core, 1.5, 0.34, 4, 50, 0.0});
    // The second ring starts 0.06 s late and runs 0.44 s, ending at 0.50 s against 0.34 s for the
    // first, so it reads as a trailing wave.
    if (double_ring) {
        spawn_expanding_ring(layer, point, {140, alpha(second, 0.08), second, 1.78, 0.44, 3, 49, 0.06});
    }
    spawn_radial_sparks(layer, point, {8, 62, core, second, 0.34, 51, 0.0});
    BannerTagEffect::Spec tag;
    tag.text = banner;
    // 115 is half of the Spec's default width of 230, which centres the tag on the point. At the
    // default height of 34 it starts out covering 62 to 28 above the point. Changing the default
    // size means changing this offset.
    tag.top_left = point - QPointF(115, 62);
    tag.border = core;
    tag.text_colour = lerp_value(second, QColor(Qt::white), 0.35); // 35 % of the way to white
    BannerTagEffect::spawn(layer, tag);
}

void BattleEffects::spawn_condition_trigger(Element* layer, QPointF point, const QString& title) {
    if (!layer) {
        return;
    }
    const QColor gold(QStringLiteral("#FFE066"));
    RingEffect::spawn(
        layer, {point, 128, QColor::fromRgbF(1.0f, 0.85f, 0.25f, 0.16f), gold, 4, 0.45, 1.45, 0.36, 50, 0.0});
    BannerTagEffect::Spec tag;
    tag.text = title;
    // Half of the 210 width set on the next line; keep the two in step.
    tag.top_left = point - QPointF(105, 58);
    tag.size = QSizeF(210, 34);
    tag.fill = QColor(0x1e, 0x12, 0x06, 0xf0);
    tag.border = gold;
    tag.text_colour = QColor(QStringLiteral("#FFF3A6"));
    tag.z = 52;
    tag.rise_seconds = 0.75;
    tag.fade_start = 0.32;
    tag.fade_seconds = 0.75;
    // The fade ends at 0.32 + 0.75 = 1.07 s, later than the rise at 0.75 s. A shorter lifetime
    // would free the tag while it is still visible.
    tag.lifetime = 1.07;
    BannerTagEffect::spawn(layer, tag);
}

void BattleEffects::spawn_redirect_arc(Element* layer, QPointF source, QPointF destination, QColor colour) {
    // The bend is the midpoint lifted by 34, as y grows downwards. From (0, 100) to (200, 100) it
    // lies at (100, 66).
    const QPointF middle = (source + destination) / 2 - QPointF(0, 34);
    LineFadeEffect::spawn(layer, {QPolygonF{source, middle, destination}, 5, 1, colour, 0.36, 49});
}

void BattleEffects::spawn_collision_impact(Element* layer, QPointF point, QPointF direction, int number,
                                           bool shield) {
    if (!layer) {
        return;
    }
    const QColor base(shield ? QStringLiteral("#6EEBFF") : QStringLiteral("#FFB347"));
    const QColor accent(shield ? QStringLiteral("#B8F6FF") : QStringLiteral("#FF4B4B"));
    RingEffect::spawn(layer, {point, 96, alpha(base, 0.18), base, 4, 0.28, 1.55, 0.22, 28, 0.0});
    // The direction turned by a quarter, so the streak crosses the line of the blow at a slant.
    // For direction (1, 0) the normal is (0, 1) and the reach (26, 36), drawn to both sides of the
    // point. The direction is not normalised here: its length scales the streak, and a zero
    // direction shrinks it to a point.
    const QPointF normal(-direction.y(), direction.x());
    const QPointF reach = direction * 26 + normal * 36;
    LineFadeEffect::spawn(layer, {QPolygonF{point - reach, point + reach}, 7, 1.5, accent, 0.18, 29});
    SparkBurstEffect::Spec sparks;
    sparks.centre = point;
    sparks.count = 6;
    sparks.radius = 48;
    sparks.first = base;
    sparks.second = accent;
    sparks.duration = 0.22;
    sparks.z = 30;
    sparks.square = 8;
    sparks.angle_offset = 0.35;
    sparks.end_scale = 0.2;
    SparkBurstEffect::spawn(layer, sparks);
    const ImpactLook::Number look = ImpactLook::collision_number(number, shield);
    FloatingNumberEffect::Spec text;
    text.text = look.text;
    text.colour = QColor(look.colour);
    text.font_size = look.font_size;
    // 48 is half of the box width of 96, so the number is centred across the point. Half the
    // height would be 18; taking 28 starts it 10 higher.
    text.top_left = point - QPointF(48, 28);
    text.box = QSizeF(96, 36);
    text.z = 32;
    text.start_scale = 0.45;
    text.outline = QColor(0x12, 0x05, 0x05);
    text.outline_size = 6;
    text.rise = 44;
    text.rise_seconds = 0.5;
    text.fade_start = 0.16;
    text.fade_seconds = 0.44;
    text.lifetime = 0.6;
    FloatingNumberEffect::spawn(layer, text);
}

Element* BattleEffects::spawn_projectile_shot(Element* layer, QPointF source, QPointF target, QColor core,
                                              QColor glow, double delay, std::function<void()> landed) {
    return ProjectileShotEffect::spawn(layer, {source, target, core, glow, delay}, std::move(landed));
}

void BattleEffects::spawn_cost_glyph(Element* layer, const Glyph& glyph) {
    // The callback runs later, when the layer or this object may already be destroyed. QPointer
    // turns null in that case and the burst is skipped. The glyph is captured by value because the
    // caller's reference need not live that long.
    QPointer<Element> guard(layer);
    QPointer<BattleEffects> self(this);
    CostGlyphEffect::spawn(
        layer, {glyph.origin, glyph.destination, glyph.accent, glyph.second, glyph.cost, glyph.seconds},
        [guard, self, glyph] {
            if (!guard || !self) {
                return;
            }
            self->spawn_expanding_ring(guard, glyph.destination,
                                       {94, alpha(glyph.accent, 0.22), glyph.accent, 1.48, 0.24, 3, 49, 0.0});
            self->spawn_radial_sparks(guard, glyph.destination,
                                      {glyph.spark_count, 50, glyph.accent, glyph.second, 0.26, 50, 0.0});
        });
}
