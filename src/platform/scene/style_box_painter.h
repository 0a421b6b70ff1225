#pragma once
// Draws a flat panel style (fill, border widths and colour, per-corner radii, a soft shadow with
// size and offset): rasterised once per look, size and scale, then reused. A radius of half the
// height or more makes a pill.
#include "platform/scene/draw_state.h"
#include "platform/style_box_flat.h"

#include <QMarginsF>
#include <QPainter>
#include <QRectF>

class StyleBoxPainter {
public:
    static void draw(QPainter& painter, const StyleBoxFlat& box, const QRectF& rect,
                     const DrawState& state = DrawState());
    // Draws without the picture cache (the cache's own renderer, and very large boxes).
    static void draw_direct(QPainter& painter, const StyleBoxFlat& box, const QRectF& rect,
                            const DrawState& state);
    // How far the drawing reaches beyond the rectangle (the shadow).
    static QMarginsF overhang(const StyleBoxFlat& box);
    // The rectangle inside the content margins (a margin not set counts as 0).
    static QRectF content_rect(const StyleBoxFlat& box, const QRectF& rect);
};
