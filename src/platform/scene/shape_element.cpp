/*
 * An element that shows one shape in one colour. Setters store values and queue a redraw, and draw
 * reads them later. The rectangle, circle and arc follow the element's own rectangle, while the
 * polygon uses its points as they are, so hit tests and the drawn area treat it separately.
 */
#include "platform/scene/shape_element.h"

#include "platform/scene/shape_drawing.h"

#include <algorithm>

ShapeElement::ShapeElement(Kind kind, Element* parent) : Element(parent), _kind(kind) {}

void ShapeElement::set_kind(Kind kind) {
    _kind = kind;
    queue_redraw();
}

void ShapeElement::set_colour(const QColor& colour) {
    if (colour != _colour) {
        _colour = colour;
        queue_redraw();
    }
}

void ShapeElement::set_points(const QPolygonF& points) {
    _points = points;
    queue_redraw();
}

void ShapeElement::set_arc(qreal start, qreal span, qreal width) {
    _start = start;
    _span = span;
    _width = width;
    queue_redraw();
}

void ShapeElement::set_arc_span(qreal span) {
    if (span != _span) {
        _span = span;
        queue_redraw();
    }
}

bool ShapeElement::has_point(const QPointF& local) const {
    switch (_kind) {
    case Kind::Polygon:
        // The same fill rule as drawPolygon uses by default, so the holes of a self-crossing
        // polygon are holes for hits too.
        return _points.containsPoint(local, Qt::OddEvenFill);
    case Kind::Circle: {
        const QRectF r = rect();
        // An empty rectangle would lead to a division by zero below.
        if (r.isEmpty()) {
            return false;
        }
        const QPointF d = local - r.center();
        // Scales the ellipse to a unit circle. In a 100 × 50 rectangle, a point 40 right of and 20
        // below the centre gives 0.8 and 0.8, a sum of 1.28, and misses although it is inside the
        // rectangle.
        const qreal nx = d.x() / (r.width() / 2), ny = d.y() / (r.height() / 2);
        return nx * nx + ny * ny <= 1.0;
    }
    default:
        return Element::has_point(local);
    }
}

std::optional<QRectF> ShapeElement::drawn_area() const {
    if (_kind != Kind::Polygon) {
        return std::nullopt;
    }
    // Fewer than three points draw nothing, so their area is empty.
    return _points.size() < 3 ? QRectF() : _points.boundingRect();
}

void ShapeElement::draw(QPainter& painter, const DrawState& state) {
    const QRectF r = rect();
    switch (_kind) {
    case Kind::Rect:
        ShapeDrawing::rect(painter, r, _colour, state);
        break;
    case Kind::Circle:
        painter.setPen(Qt::NoPen);
        painter.setBrush(state.apply(_colour));
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Becomes an ellipse when the sides differ, matching has_point.
        painter.drawEllipse(r);
        break;
    case Kind::Arc:
        // Half the stroke lies outside its radius: 100 × 80 with a width of 10 gives a radius of
        // 35, and the outer edge at 40 just reaches the nearer sides.
        ShapeDrawing::arc(painter, r.center(), std::min(r.width(), r.height()) / 2 - _width / 2, _start,
                          _span, _width, _colour, state);
        break;
    case Kind::Polygon:
        ShapeDrawing::polygon(painter, _points, _colour, state);
        break;
    }
}
