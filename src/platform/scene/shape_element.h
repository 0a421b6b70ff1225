#pragma once
// A filled shape in the element's coordinates: its rectangle, the circle or an arc inscribed in it,
// or a polygon of points.
#include "platform/scene/element.h"

#include <QColor>
#include <QPolygonF>

class ShapeElement : public Element {
    Q_OBJECT
    Q_PROPERTY(QColor colour READ colour WRITE set_colour)
    Q_PROPERTY(qreal arc_span READ arc_span WRITE set_arc_span)

public:
    enum class Kind { Rect, Circle, Arc, Polygon };

    explicit ShapeElement(Kind kind = Kind::Rect, Element* parent = nullptr);

    Kind kind() const { return _kind; }
    void set_kind(Kind kind);
    QColor colour() const { return _colour; }
    void set_colour(const QColor& colour);
    const QPolygonF& points() const { return _points; }
    void set_points(const QPolygonF& points);
    qreal arc_start() const { return _start; }
    qreal arc_width() const { return _width; }
    // The arc: start angle and span in radians (clockwise on screen, 0 pointing right), stroke width.
    void set_arc(qreal start, qreal span, qreal width);
    qreal arc_span() const { return _span; }
    void set_arc_span(qreal span);
    bool has_point(const QPointF& local) const override;
    void draw(QPainter& painter, const DrawState& state) override;
    // A polygon draws around its points, whatever the element's size.
    std::optional<QRectF> drawn_area() const override;

private:
    Kind _kind;
    QColor _colour{Qt::white};
    QPolygonF _points;
    qreal _start = 0.0;
    qreal _span = 0.0;
    qreal _width = 1.0;
};
