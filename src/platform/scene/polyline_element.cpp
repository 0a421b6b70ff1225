/*
 * Keeps the points and look of a line, queues a redraw when a setter changes them, and passes them
 * all to ShapeDrawing at draw time.
 */
#include "platform/scene/polyline_element.h"

#include "platform/scene/shape_drawing.h"

PolylineElement::PolylineElement(Element* parent) : Element(parent) {}

void PolylineElement::set_points(const QPolygonF& points) {
    _points = points;
    queue_redraw();
}

void PolylineElement::set_width(qreal width) {
    if (width != _width) {
        _width = width;
        queue_redraw();
    }
}

void PolylineElement::set_colours(const std::vector<QColor>& colours) {
    _colours = colours;
    queue_redraw();
}

void PolylineElement::set_round_caps(bool round) {
    _round_caps = round;
    queue_redraw();
}

void PolylineElement::set_antialiased(bool antialiased) {
    _antialiased = antialiased;
    queue_redraw();
}

std::optional<QRectF> PolylineElement::drawn_area() const {
    // A single point makes no line, so the area is an empty rectangle, not an absent value.
    if (_points.size() < 2) {
        return QRectF();
    }
    // Points (0, 0) and (10, 0) at width 2 give (-1, -1) to (11, 1); without the reach a level
    // line would have no height.
    const qreal reach = _width / 2.0;
    return _points.boundingRect().adjusted(-reach, -reach, reach, reach);
}

void PolylineElement::draw(QPainter& painter, const DrawState& state) {
    ShapeDrawing::polyline(painter, _points, _width, _colours, state, _round_caps, _antialiased);
}
