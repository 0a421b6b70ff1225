/*
 * Paints a flat style's shadow, fill and border, and keeps the result as an image for reuse.
 * draw() tints the colours, builds a byte key from them, the measures and a rounded scale, and on
 * a miss has draw_direct() paint a new image for the shared cache. The image is then shown through
 * ScaledCopies::draw(), or by a plain drawImage() when that returns false. Boxes with too many
 * pixels, or refused by the cache, are painted directly from the untinted style, so each path
 * applies the state once.
 */
#include "platform/scene/style_box_painter.h"

#include "platform/scene/picture_cache.h"
#include "platform/scene/scaled_copies.h"

#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Goes clockwise from the top left, and each line stops one radius short of its corner to leave
// room for the arc. Corners with radius 0 skip the arc and stay sharp. The radii come in the order
// top left, top right, bottom right, bottom left.
QPainterPath rounded_path(const QRectF& r, const qreal radius_in[4]) {
    // Each radius is bounded by half the shorter side, as a pill needs.
    const qreal limit = std::max(0.0, std::min(r.width(), r.height()) / 2.0);
    qreal rad[4];
    // In a 60 by 24 rectangle the limit is 12, so radii of 8 and 50 become 8 and 12, and
    // neighbouring arcs cannot overlap.
    for (int i = 0; i < 4; ++i) {
        rad[i] = std::clamp(radius_in[i], 0.0, limit);
    }
    QPainterPath path;
    if (r.isEmpty()) {
        return path;
    }
    path.moveTo(r.left() + rad[0], r.top());
    path.lineTo(r.right() - rad[1], r.top());
    if (rad[1] > 0) {
        path.arcTo(QRectF(r.right() - 2 * rad[1], r.top(), 2 * rad[1], 2 * rad[1]), 90, -90);
    }
    path.lineTo(r.right(), r.bottom() - rad[2]);
    if (rad[2] > 0) {
        path.arcTo(QRectF(r.right() - 2 * rad[2], r.bottom() - 2 * rad[2], 2 * rad[2], 2 * rad[2]), 0, -90);
    }
    path.lineTo(r.left() + rad[3], r.bottom());
    if (rad[3] > 0) {
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * rad[3], 2 * rad[3], 2 * rad[3]), 270, -90);
    }
    path.lineTo(r.left(), r.top() + rad[0]);
    if (rad[0] > 0) {
        path.arcTo(QRectF(r.left(), r.top(), 2 * rad[0], 2 * rad[0]), 180, -90);
    }
    path.closeSubpath();
    return path;
}

PictureCache<QByteArray>& picture_cache() {
    static PictureCache<QByteArray> pictures(16 * 1024 * 1024);
    return pictures;
}

QMarginsF borders(const StyleBoxFlat& box) {
    return QMarginsF(box.border_width_left, box.border_width_top, box.border_width_right,
                     box.border_width_bottom);
}

// The order has to match rounded_path() and the side array in draw_direct(), which are indexed by
// the same corner numbers.
void radii(const StyleBoxFlat& box, qreal out[4]) {
    out[0] = box.corner_radius_top_left;
    out[1] = box.corner_radius_top_right;
    out[2] = box.corner_radius_bottom_right;
    out[3] = box.corner_radius_bottom_left;
}

} // namespace

QMarginsF StyleBoxPainter::overhang(const StyleBoxFlat& box) {
    if (box.shadow_size <= 0 || box.shadow_color.alpha() == 0) {
        return QMarginsF();
    }
    const qreal s = box.shadow_size;
    const QPointF o = box.shadow_offset;
    // The offset shifts the reach from one side to the other: size 8 with offset (3, 0) gives 5
    // left, 11 right and 8 above and below.
    return QMarginsF(std::max(0.0, s - o.x()), std::max(0.0, s - o.y()), std::max(0.0, s + o.x()),
                     std::max(0.0, s + o.y()));
}

QRectF StyleBoxPainter::content_rect(const StyleBoxFlat& box, const QRectF& rect) {
    // A negative margin counts as 0, so it cannot push the content outside the rectangle.
    return rect.marginsRemoved(
        QMarginsF(std::max(0.0, box.content_margin_left), std::max(0.0, box.content_margin_top),
                  std::max(0.0, box.content_margin_right), std::max(0.0, box.content_margin_bottom)));
}

// Paints from back to front: shadow, fill, border. The painter's hints, pen and brush are saved
// first and restored at the end, so the caller's settings survive.
void StyleBoxPainter::draw_direct(QPainter& painter, const StyleBoxFlat& box, const QRectF& rect,
                                  const DrawState& state) {
    if (rect.isEmpty()) {
        return;
    }
    qreal corner_radius[4];
    radii(box, corner_radius);
    const QMarginsF border_width = borders(box);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, box.anti_aliasing);
    painter.setPen(Qt::NoPen);
    if (box.shadow_size > 0 && box.shadow_color.alpha() > 0) {
        // A soft edge: rings growing outward, each fainter, adding up to the shadow colour.
        const int steps = std::clamp(int(std::ceil(box.shadow_size / 1.5)), 1, 12);
        QColor c = state.apply(box.shadow_color);
        const qreal alpha = c.alphaF();
        for (int i = steps; i >= 1; --i) {
            // The size is a whole number, so the cast matters: size 5 has 4 steps, and ring 3
            // grows by 3.75, where integer division would give 3.
            const qreal grow = qreal(box.shadow_size) * i / steps;
            const qreal t = 1.0 - qreal(i - 1) / steps;
            // The square of t makes the outer rings fade quickly. With 4 steps the factors on the
            // alpha are about 0.03, 0.13, 0.28 and 0.5 from the outside in.
            c.setAlphaF(float(std::clamp(alpha * t * t * (2.0 / steps), 0.0, 1.0)));
            qreal radius[4];
            for (int k = 0; k < 4; ++k) {
                // Widening the radius together with the rectangle keeps the ring at an even
                // distance from the box around its corners.
                radius[k] = corner_radius[k] + grow;
            }
            painter.setBrush(c);
            painter.drawPath(
                rounded_path(rect.translated(box.shadow_offset).adjusted(-grow, -grow, grow, grow), radius));
        }
    }
    const QPainterPath outer = rounded_path(rect, corner_radius);
    const bool has_border =
        box.border_color.alpha() > 0 && (border_width.left() > 0 || border_width.top() > 0 ||
                                         border_width.right() > 0 || border_width.bottom() > 0);
    const QRectF inner_rect = rect.marginsRemoved(border_width);
    qreal inner_radius[4];
    const qreal side[4] = {std::max(border_width.left(), border_width.top()),
                           std::max(border_width.right(), border_width.top()),
                           std::max(border_width.right(), border_width.bottom()),
                           std::max(border_width.left(), border_width.bottom())};
    // A border at least as thick as the corner radius gives a sharp inner corner: radius 4 with a
    // border of 6 ends at 0, not -2.
    for (int k = 0; k < 4; ++k) {
        inner_radius[k] = std::max(0.0, corner_radius[k] - side[k]);
    }
    // When opposite borders meet or cross, there is no inside left; the fill draws nothing and the
    // border covers the whole outer shape.
    const QPainterPath inner = inner_rect.isValid() ? rounded_path(inner_rect, inner_radius) : QPainterPath();
    if (box.draw_center && box.bg_color.alpha() > 0) {
        painter.setBrush(state.apply(box.bg_color));
        // Fill and border share only the inner outline, so a see-through border shows what lies
        // behind the box, not the fill.
        painter.drawPath(has_border ? inner : outer);
    }
    if (has_border) {
        QPainterPath ring = outer;
        ring.addPath(inner);
        // Points inside both outlines count twice and stay unpainted, which leaves the band
        // between them.
        ring.setFillRule(Qt::OddEvenFill);
        painter.setBrush(state.apply(box.border_color));
        painter.drawPath(ring);
    }
    painter.restore();
}

void StyleBoxPainter::draw(QPainter& painter, const StyleBoxFlat& box, const QRectF& rect,
                           const DrawState& state) {
    if (rect.isEmpty()) {
        return;
    }
    // The image has to hold the shadow as well, so its size and position come from this larger
    // area.
    const QRectF full = rect.marginsAdded(overhang(box));
    // A pixel scale of 1.6 becomes 1.75, and nothing goes below 0.25. The steps keep a gradual
    // zoom from making a new image for each tiny change.
    const qreal scale = std::ceil(std::max(0.25, state.pixel_scale) * 4.0) / 4.0;
    const QSize pixels(int(std::ceil(full.width() * scale)), int(std::ceil(full.height() * scale)));
    // Widened to 64 bits before multiplying, so a huge box cannot overflow the product and slip
    // under the limit.
    if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > 1024 * 1024) {
        draw_direct(painter, box, rect, state);
        return;
    }
    // The colours are tinted before they go into the key and the picture.
    StyleBoxFlat tinted = box;
    tinted.bg_color = state.apply(box.bg_color);
    tinted.border_color = state.apply(box.border_color);
    tinted.shadow_color = state.apply(box.shadow_color);
    std::array<float, 28> key{};
    size_t i = 0;
    for (const QColor& c : {tinted.bg_color, tinted.border_color, tinted.shadow_color}) {
        key[i++] = float(c.redF()), key[i++] = float(c.greenF()), key[i++] = float(c.blueF()),
        key[i++] = float(c.alphaF());
    }
    const int numbers[] = {
        box.border_width_left,          box.border_width_top,          box.border_width_right,
        box.border_width_bottom,        box.corner_radius_top_left,    box.corner_radius_top_right,
        box.corner_radius_bottom_right, box.corner_radius_bottom_left, box.shadow_size};
    // Borders, radii and shadow size go in at fixed places; the order is free but must be the same
    // for each box, since keys are compared as bytes.
    for (int n : numbers) {
        key[i++] = float(n);
    }
    key[i++] = float(box.shadow_offset.x()), key[i++] = float(box.shadow_offset.y());
    key[i++] = float(rect.width()), key[i++] = float(rect.height()), key[i++] = float(scale);
    // Two flags share one float: the values 0, 1, 2 and 3 tell their four combinations apart.
    key[i++] = (box.draw_center ? 1.0f : 0.0f) + (box.anti_aliasing ? 2.0f : 0.0f);
    // Takes only the 27 floats filled in. A further value needs a look at the array's size of 28.
    const QByteArray k(reinterpret_cast<const char*>(key.data()), int(i * sizeof(float)));
    const QImage* picture = picture_cache().find(k);
    // Declared outside the branch because picture may point to it until the end of the function.
    QImage made;
    if (!picture) {
        made = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        made.fill(Qt::transparent);
        QPainter p(&made);
        p.scale(scale, scale);
        p.translate(-full.topLeft());
        // The colours carry the tint already; passing the caller's state here would apply it
        // twice.
        draw_direct(p, tinted, rect, DrawState());
        p.end();
        if (!picture_cache().insert(k, made)) {
            draw_direct(painter, box, rect, state); // larger than the whole cache: draw it as it is
            return;
        }
        picture = &made;
    }
    // Covers the whole pixels of the image, which rounding up can make slightly larger than full:
    // 10.1 units at scale 1 take 11 pixels and are drawn 11 wide.
    const QRectF target(full.topLeft(), QSizeF(pixels.width() / scale, pixels.height() / scale));
    const QImage& image = *picture;
    const QRectF whole(image.rect());
    // Holds references to image and whole, so it is valid only during this call.
    const auto prepared = [&] { return ScaledCopies::Source{image, whole}; };
    if (!ScaledCopies::draw(painter, target, {image.cacheKey(), whole, whole, 0}, prepared, true)) {
        painter.drawImage(target, image);
    }
}
