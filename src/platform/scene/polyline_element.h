#pragma once
// A polyline whose points may be rewritten every frame: width, antialiasing, a colour gradient along
// its length and round caps.
#include "platform/scene/element.h"

#include <QColor>
#include <QPolygonF>
#include <vector>

class PolylineElement : public Element {
    Q_OBJECT
    Q_PROPERTY(qreal width READ width WRITE set_width)

public:
    explicit PolylineElement(Element* parent = nullptr);

    const QPolygonF& points() const { return _points; }
    void set_points(const QPolygonF& points);
    qreal width() const { return _width; }
    void set_width(qreal width);
    // One colour, or a gradient from the first to the last along the line.
    const std::vector<QColor>& colours() const { return _colours; }
    void set_colours(const std::vector<QColor>& colours);
    bool round_caps() const { return _round_caps; }
    void set_round_caps(bool round);
    bool is_antialiased() const { return _antialiased; }
    void set_antialiased(bool antialiased);
    void draw(QPainter& painter, const DrawState& state) override;
    // Around its points, half its width on every side.
    std::optional<QRectF> drawn_area() const override;

private:
    QPolygonF _points;
    qreal _width = 2.0;
    std::vector<QColor> _colours{Qt::white};
    bool _round_caps = true;
    bool _antialiased = true;
};
