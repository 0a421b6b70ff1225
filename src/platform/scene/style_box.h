#pragma once
// A styled rectangle: fill, border widths and colour, per-corner radii, a soft shadow with size and
// offset, and content margins for what is laid out inside. A radius of half the height or more
// makes a pill. Drawn rasterised once per look and size, then reused.
#include "platform/scene/draw_state.h"

#include <QColor>
#include <QMarginsF>
#include <QPainter>
#include <QPointF>
#include <QRectF>

class StyleBox {
public:
    QColor bg_color{0, 0, 0, 0};
    bool draw_center = true;
    QMarginsF border_width{0, 0, 0, 0}; // left, top, right, bottom
    QColor border_color{0, 0, 0, 0};
    qreal corner_radius[4] = {0, 0, 0, 0}; // top left, top right, bottom right, bottom left
    QColor shadow_color{0, 0, 0, 0};
    qreal shadow_size = 0.0;
    QPointF shadow_offset{0, 0};
    QMarginsF content_margin{0, 0, 0, 0};
    bool anti_aliased = true;

    void set_border_width_all(qreal width) { border_width = QMarginsF(width, width, width, width); }
    void set_corner_radius_all(qreal radius);
    void set_content_margin_all(qreal margin) { content_margin = QMarginsF(margin, margin, margin, margin); }

    // A rounded pill: fill, border and its width, radius wide enough for any height.
    static StyleBox pill(const QColor& bg, const QColor& border, qreal border_width = 1.0);

    // The rectangle inside the content margins.
    QRectF content_rect(const QRectF& rect) const { return rect.marginsRemoved(content_margin); }
    // How far the drawing reaches beyond the rectangle (the shadow).
    QMarginsF overhang() const;

    void draw(QPainter& painter, const QRectF& rect, const DrawState& state = DrawState()) const;
    // Draws without the picture cache (the cache's own renderer, and very large boxes).
    void draw_direct(QPainter& painter, const QRectF& rect, const DrawState& state) const;

    bool operator==(const StyleBox& other) const;
};
