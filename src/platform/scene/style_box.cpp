/*
 * Paints a styled rectangle and keeps the result as an image for reuse. draw() builds a byte key
 * from the tinted colours, the measures and a rounded scale, and looks it up in one cache shared
 * by all boxes; on a miss draw_direct() paints into a new image, which is then stored. Boxes with
 * too many pixels are painted straight onto the caller's painter. A new field that changes the
 * look has to go into both the key and operator==.
 */
#include "platform/scene/style_box.h"

#include <QCache>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Traces the outline clockwise from the top left, with a quarter arc at each corner whose radius
// is above 0. Qt counts arc angles anticlockwise from three o'clock, so a sweep of -90 turns
// clockwise on screen. An empty rectangle gives an empty path.
QPainterPath rounded_path(const QRectF& r, const qreal radius_in[4]) {
    // Each radius is bounded by half the shorter side, as a pill needs.
    const qreal limit = std::max(0.0, std::min(r.width(), r.height()) / 2.0);
    qreal rad[4];
    // In a 100 by 40 rectangle the limit is 20: a radius of 1e6 becomes 20 and the ends are half
    // circles, while a negative one becomes 0.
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

// The cache owns its images and deletes the least recently used ones to make room, so a pointer
// from object() holds only until the next insert.
QCache<QByteArray, QImage>& picture_cache() {
    static QCache<QByteArray, QImage> pictures(32 * 1024); // kilobytes
    return pictures;
}

} // namespace

void StyleBox::set_corner_radius_all(qreal radius) {
    std::fill(std::begin(corner_radius), std::end(corner_radius), radius);
}

StyleBox StyleBox::pill(const QColor& bg, const QColor& border, qreal width) {
    StyleBox box;
    box.bg_color = bg;
    box.border_color = border;
    box.set_border_width_all(width);
    box.set_corner_radius_all(1e6);
    return box;
}

QMarginsF StyleBox::overhang() const {
    if (shadow_size <= 0 || shadow_color.alpha() == 0) {
        return QMarginsF();
    }
    const qreal s = shadow_size;
    // Size 10 with offset (0, 4) reaches 10 left, 6 above, 10 right and 14 below. A side the
    // shadow is moved well away from gets 0, not a negative margin.
    return QMarginsF(std::max(0.0, s - shadow_offset.x()), std::max(0.0, s - shadow_offset.y()),
                     std::max(0.0, s + shadow_offset.x()), std::max(0.0, s + shadow_offset.y()));
}

bool StyleBox::operator==(const StyleBox& o) const {
    return bg_color == o.bg_color && draw_center == o.draw_center && border_width == o.border_width &&
           border_color == o.border_color &&
           std::equal(std::begin(corner_radius), std::end(corner_radius), std::begin(o.corner_radius)) &&
           shadow_color == o.shadow_color && shadow_size == o.shadow_size &&
           shadow_offset == o.shadow_offset && content_margin == o.content_margin &&
           anti_aliased == o.anti_aliased;
}

void StyleBox::draw_direct(QPainter& painter, const QRectF& rect, const DrawState& state) const {
    if (rect.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, anti_aliased);
    painter.setPen(Qt::NoPen);
    if (shadow_size > 0 && shadow_color.alpha() > 0) {
        // A soft edge: rings growing outward, each fainter, adding up to the shadow colour.
        const int steps = std::clamp(int(std::ceil(shadow_size / 1.5)), 1, 12);
        QColor c = state.apply(shadow_color);
        const qreal alpha = c.alphaF();
        // Goes from the widest, faintest ring inward, so the layers pile up towards the box. Size
        // 6 gives 4 steps growing by 6, 4.5, 3 and 1.5, with t at 0.25, 0.5, 0.75 and 1; the
        // innermost ring has half the shadow's alpha.
        for (int i = steps; i >= 1; --i) {
            const qreal grow = shadow_size * i / steps;
            const qreal t = 1.0 - qreal(i - 1) / steps;
            c.setAlphaF(float(std::clamp(alpha * t * t * (2.0 / steps), 0.0, 1.0)));
            qreal radius[4];
            for (int k = 0; k < 4; ++k) {
                // The radius grows with the ring, which keeps the curves concentric and rounds the
                // shadow even of a square corner.
                radius[k] = corner_radius[k] + grow;
            }
            painter.setBrush(c);
            painter.drawPath(
                rounded_path(rect.translated(shadow_offset).adjusted(-grow, -grow, grow, grow), radius));
        }
    }
    const QPainterPath outer = rounded_path(rect, corner_radius);
    const bool has_border =
        border_color.alpha() > 0 && (border_width.left() > 0 || border_width.top() > 0 ||
                                     border_width.right() > 0 || border_width.bottom() > 0);
    const QRectF inner_rect = rect.marginsRemoved(border_width);
    qreal inner_radius[4];
    const qreal side[4] = {std::max(border_width.left(), border_width.top()),
                           std::max(border_width.right(), border_width.top()),
                           std::max(border_width.right(), border_width.bottom()),
                           std::max(border_width.left(), border_width.bottom())};
    // The thicker of the two borders meeting at a corner is taken off its radius: radius 12 with
    // left 2 and top 5 leaves 7 inside.
    for (int k = 0; k < 4; ++k) {
        inner_radius[k] = std::max(0.0, corner_radius[k] - side[k]);
    }
    // Borders that use up the whole rectangle leave no valid inside; the empty path then makes the
    // ring below cover the whole outer shape.
    const QPainterPath inner = inner_rect.isValid() ? rounded_path(inner_rect, inner_radius) : QPainterPath();
    if (draw_center && bg_color.alpha() > 0) {
        painter.setBrush(state.apply(bg_color));
        // With a border the fill stays inside it, so a translucent border is not coloured by the
        // background.
        painter.drawPath(has_border ? inner : outer);
    }
    if (has_border) {
        QPainterPath ring = outer;
        ring.addPath(inner);
        // Both outlines run clockwise, so a winding fill would cover the inside too; odd-even
        // leaves it open.
        ring.setFillRule(Qt::OddEvenFill);
        painter.setBrush(state.apply(border_color));
        painter.drawPath(ring);
    }
    painter.restore();
}

void StyleBox::draw(QPainter& painter, const QRectF& rect, const DrawState& state) const {
    if (rect.isEmpty()) {
        return;
    }
    const QRectF full = rect.marginsAdded(overhang());
    // Rounds up to quarter steps, so 1.1 becomes 1.25: nearby scales share an image, and from 0.25
    // up it is shrunk rather than enlarged on screen.
    const qreal scale = std::ceil(std::max(0.25, state.pixel_scale) * 4.0) / 4.0;
    const QSize pixels(int(std::ceil(full.width() * scale)), int(std::ceil(full.height() * scale)));
    if (pixels.width() * pixels.height() > 1024 * 1024 || pixels.isEmpty()) {
        draw_direct(painter, rect, state);
        return;
    }
    // The key holds everything the picture depends on.
    std::array<float, 32> key{};
    size_t i = 0;
    auto put_colour = [&](const QColor& c) {
        const QColor t = state.apply(c);
        key[i++] = float(t.redF()), key[i++] = float(t.greenF()), key[i++] = float(t.blueF()),
        key[i++] = float(t.alphaF());
    };
    put_colour(bg_color);
    put_colour(border_color);
    put_colour(shadow_color);
    key[i++] = float(border_width.left()), key[i++] = float(border_width.top());
    key[i++] = float(border_width.right()), key[i++] = float(border_width.bottom());
    for (qreal r : corner_radius) {
        // A cached box is at most 4096 units on its shorter side, so radii this large all end at
        // the same limit.
        key[i++] = float(std::min(r, 1e5));
    }
    key[i++] = float(shadow_size), key[i++] = float(shadow_offset.x()), key[i++] = float(shadow_offset.y());
    key[i++] = float(rect.width()), key[i++] = float(rect.height()), key[i++] = float(scale);
    key[i++] = draw_center ? 1.0f : 0.0f;
    key[i++] = anti_aliased ? 1.0f : 0.0f;
    // Copies only the filled part of the array. The rectangle's position and content_margin stay
    // out of the key, as neither changes the image.
    const QByteArray k(reinterpret_cast<const char*>(key.data()), int(i * sizeof(float)));
    QImage* picture = picture_cache().object(k);
    if (!picture) {
        auto* made = new QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        made->fill(Qt::transparent);
        QPainter p(made);
        p.scale(scale, scale);
        // Moves the corner of the area including the shadow to the image's origin; otherwise the
        // shadow's left and top parts would be cut off.
        p.translate(-full.topLeft() + QPointF(0, 0));
        DrawState plain = state;
        plain.tint = QVector4D(1, 1, 1, 1); // the colours in the key are tinted already
        StyleBox tinted = *this;
        tinted.bg_color = state.apply(bg_color);
        tinted.border_color = state.apply(border_color);
        tinted.shadow_color = state.apply(shadow_color);
        tinted.draw_direct(p, rect.translated(0, 0), plain);
        // The painter must let go of the image before insert(), which may delete it.
        p.end();
        picture = made;
        // Counted in kilobytes like the cache's limit: 1024 by 1024 pixels of 4 bytes cost 4096.
        // The floor of 1 stops small images from counting as free.
        const int cost = std::max(1, int(made->sizeInBytes() / 1024));
        if (!picture_cache().insert(k, made, cost)) {
            draw_direct(painter, rect, state); // larger than the whole cache: draw it as it is
            return;
        }
    }
    // Sized from the whole pixels, not from full, so the image is not squeezed: a width of 33.3 at
    // scale 1.25 needs 42 pixels, which cover 33.6 units.
    const QRectF target(full.topLeft(), QSizeF(pixels.width() / scale, pixels.height() / scale));
    painter.drawImage(target, *picture);
}
