/*
 * Draws plain shapes straight onto a QPainter, with their colours passed through DrawState::apply
 * on the way to the pen or brush. The functions hold no state, but the pen, brush and antialiasing
 * hint they set stay on the painter afterwards. A rectangle's edges follow whatever hint is
 * already there, as rect does not set it.
 */
#include "platform/scene/shape_drawing.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

void ShapeDrawing::rect(QPainter& painter, const QRectF& r, const QColor& fill, const DrawState& state,
                        const QColor& outline, qreal outline_width) {
    if (fill.alpha() > 0) {
        painter.fillRect(r, state.apply(fill));
    }
    if (outline_width > 0 && outline.alpha() > 0) {
        QPen pen(state.apply(outline), outline_width);
        // Qt's default bevel join would cut the corners off.
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the path moves in by half the width: a 4 wide outline
        // of a 100 × 50 rectangle is drawn along 96 × 46, and its outer edge meets r.
        const qreal h = outline_width / 2;
        painter.drawRect(r.adjusted(h, h, -h, -h));
    }
}

void ShapeDrawing::circle(QPainter& painter, const QPointF& centre, qreal radius, const QColor& fill,
                          const DrawState& state) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(state.apply(fill));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawEllipse(centre, radius, radius);
}

void ShapeDrawing::arc(QPainter& painter, const QPointF& centre, qreal radius, qreal start_angle, qreal span,
                       qreal width, const QColor& colour, const DrawState& state, bool round_caps) {
    QPen pen(state.apply(colour), width);
    pen.setCapStyle(round_caps ? Qt::RoundCap : Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Qt counts sixteenths of a degree counter-clockwise; ours are radians clockwise on screen.
    const auto to_qt = [](qreal radians) {
        // A quarter turn clockwise, pi / 2, becomes -90 × 16 = -1440; the result is rounded to the
        // nearest sixteenth of a degree.
        return int(std::lround(-radians * 180.0 / std::numbers::pi * 16.0));
    };
    painter.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                    to_qt(start_angle), to_qt(span));
}

void ShapeDrawing::polygon(QPainter& painter, const QPolygonF& points, const QColor& fill,
                           const DrawState& state) {
    if (points.size() < 3) {
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(state.apply(fill));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawPolygon(points);
}

QColor ShapeDrawing::gradient_at(const std::vector<QColor>& colours, qreal t) {
    if (colours.empty()) {
        return Qt::white;
    }
    if (colours.size() == 1) {
        return colours.front();
    }
    // From here t counts in stops. With three colours, 0.75 becomes 1.5, so i is 1 and f is 0.5,
    // halfway between the second and the third. At the far end t is 2, where the min holds i at 1
    // and f becomes 1, so that i + 1 stays inside the list.
    t = std::clamp(t, 0.0, 1.0) * qreal(colours.size() - 1);
    const size_t i = std::min(colours.size() - 2, size_t(t));
    const qreal f = t - qreal(i);
    const QColor a = colours[i].toRgb(), b = colours[i + 1].toRgb();
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * f), float(a.greenF() + (b.greenF() - a.greenF()) * f),
        float(a.blueF() + (b.blueF() - a.blueF()) * f), float(a.alphaF() + (b.alphaF() - a.alphaF()) * f));
}

void ShapeDrawing::polyline(QPainter& painter, const QPolygonF& points, qreal width,
                            const std::vector<QColor>& colours, const DrawState& state, bool round_caps,
                            bool antialiased) {
    if (points.size() < 2 || width <= 0) {
        return;
    }
    // Set in both cases, because an earlier drawing may have left the hint on.
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setBrush(Qt::NoBrush);
    const Qt::PenCapStyle cap = round_caps ? Qt::RoundCap : Qt::FlatCap;
    // Without a gradient the whole line is one stroke, and Qt makes the joins itself; an empty
    // list means white.
    if (colours.size() <= 1) {
        QPen pen(state.apply(colours.empty() ? QColor(Qt::white) : colours.front()), width, Qt::SolidLine,
                 cap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPolyline(points);
        return;
    }
    // A gradient along the length: each segment takes the colour of its middle, with round joins
    // from its round ends, so the line reads as one stroke.
    qreal total = 0;
    // Holds the length along the line from the first point to each point.
    std::vector<qreal> at(size_t(points.size()), 0.0);
    for (qsizetype i = 1; i < points.size(); ++i) {
        total += std::hypot(points[i].x() - points[i - 1].x(), points[i].y() - points[i - 1].y());
        at[size_t(i)] = total;
    }
    for (qsizetype i = 1; i < points.size(); ++i) {
        // The segment's middle as a share of the whole length: points at 0, 30 and 100 give 0.15
        // and 0.65. When all points coincide the total is 0, and the first colour is used instead
        // of dividing by it.
        const qreal mid = total > 0 ? (at[size_t(i - 1)] + at[size_t(i)]) / (2 * total) : 0.0;
        const bool end = i == 1 || i == points.size() - 1;
        QPen pen(state.apply(gradient_at(colours, mid)), width, Qt::SolidLine, end ? cap : Qt::RoundCap,
                 Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawLine(points[i - 1], points[i]);
    }
}
