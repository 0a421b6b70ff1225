#pragma once
// The plain shapes: rectangles, circles, arcs, polygons and polylines with a width, a colour
// gradient along their length and round caps. Colours take the element's tint.
#include "platform/scene/draw_state.h"

#include <QColor>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <vector>

class ShapeDrawing {
public:
    static void rect(QPainter& painter, const QRectF& rect, const QColor& fill, const DrawState& state,
                     const QColor& outline = QColor(0, 0, 0, 0), qreal outline_width = 0.0);
    static void circle(QPainter& painter, const QPointF& centre, qreal radius, const QColor& fill,
                       const DrawState& state);
    // An arc of the circle from start_angle over span (radians, clockwise on screen), stroked.
    static void arc(QPainter& painter, const QPointF& centre, qreal radius, qreal start_angle, qreal span,
                    qreal width, const QColor& colour, const DrawState& state, bool round_caps = true);
    static void polygon(QPainter& painter, const QPolygonF& points, const QColor& fill,
                        const DrawState& state);
    // A polyline; with two or more colours the colour runs along the length from the first to the last.
    static void polyline(QPainter& painter, const QPolygonF& points, qreal width,
                         const std::vector<QColor>& colours, const DrawState& state, bool round_caps = true,
                         bool antialiased = true);
    // The colour at t (0 to 1) of a gradient of evenly spread stops.
    static QColor gradient_at(const std::vector<QColor>& colours, qreal t);
};
