#include "ui/lobby/lobby_veil.h"

#include "ui/lobby/lobby_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// The painter looks the gradient's colours up in a table of 1024 steps: a pixel within two steps
// of a clear stop may take the colour of the step beyond it.
constexpr qreal TABLE_MARGIN = 4.0 / 1024.0;
} // namespace

LobbyVeil::LobbyVeil(Direction direction, QList<QPair<qreal, qreal>> stops, Element* parent)
    : Element(parent), _direction(direction), _stops(std::move(stops)) {}

QPair<qreal, qreal> LobbyVeil::shown_span(qreal extent_pixels) const {
    const qsizetype n = _stops.size();
    qsizetype first = 0; // the last stop of the clear run the veil begins with
    while (first + 1 < n && _stops[first].second <= 0.0 && _stops[first + 1].second <= 0.0) {
        ++first;
    }
    qsizetype last = n - 1; // the first stop of the clear run it ends with
    while (last > first && _stops[last].second <= 0.0 && _stops[last - 1].second <= 0.0) {
        --last;
    }
    if (n == 0 || std::all_of(_stops.begin(), _stops.end(), [](const auto& s) { return s.second <= 0.0; })) {
        return {0.0, 0.0};
    }
    // Two device pixels more on each side, for the rounding of where a pixel's centre falls.
    const qreal margin = TABLE_MARGIN + (extent_pixels > 0.0 ? 2.0 / extent_pixels : 1.0);
    const qreal from = _stops[first].second <= 0.0 ? _stops[first].first - margin : 0.0;
    const qreal to = _stops[last].second <= 0.0 ? _stops[last].first + margin : 1.0;
    return {std::clamp(from, 0.0, 1.0), std::clamp(to, 0.0, 1.0)};
}

void LobbyVeil::draw(QPainter& painter, const DrawState& state) {
    const QRectF r = rect();
    if (r.isEmpty()) {
        return;
    }
    const bool across = _direction == Direction::Across;
    const qreal extent = across ? r.width() : r.height();
    const auto [from, to] = shown_span(extent * state.pixel_scale);
    if (to <= from) {
        return;
    }
    // The edges the veil shares with the whole stay where they are; a cut edge falls where it is clear.
    QRectF shown = r;
    if (across) {
        shown.setLeft(from > 0.0 ? r.left() + from * extent : r.left());
        shown.setRight(to < 1.0 ? r.left() + to * extent : r.right());
    } else {
        shown.setBottom(from > 0.0 ? r.bottom() - from * extent : r.bottom());
        shown.setTop(to < 1.0 ? r.bottom() - to * extent : r.top());
    }
    const QTransform t = painter.transform();
    if (across && t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0) {
        // A gradient across is stepped from where each line of the fill begins, so a part repainted
        // from elsewhere would come out a level apart: the veil's line is made once at the pixels it
        // covers and copied down, the same wherever a repaint begins.
        const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QRectF whole = t.mapRect(r);
        const QRectF pixels(whole.topLeft() * dpr, whole.size() * dpr);
        const QRectF part = t.mapRect(shown);
        const int origin = int(std::floor(pixels.left()));
        _refresh_line(pixels.left() - origin, pixels.width());
        QBrush line(_line);
        line.setTransform(QTransform::fromTranslate(origin, 0));
        painter.save();
        painter.setTransform(QTransform::fromScale(1.0 / dpr, 1.0 / dpr));
        painter.fillRect(QRectF(part.topLeft() * dpr, part.size() * dpr), line);
        painter.restore();
        return;
    }
    painter.fillRect(shown, gradient(across ? QPointF(r.left(), 0) : QPointF(0, r.bottom()),
                                     across ? QPointF(r.right(), 0) : QPointF(0, r.top())));
}

QLinearGradient LobbyVeil::gradient(const QPointF& start, const QPointF& end) const {
    QLinearGradient g(start, end);
    for (const auto& [at, alpha] : _stops) {
        QColor colour = LobbyStyle::NEAR_BLACK;
        colour.setAlphaF(float(alpha));
        g.setColorAt(at, colour);
    }
    return g;
}

void LobbyVeil::_refresh_line(qreal offset, qreal width) {
    const int pixels = int(std::ceil(offset + width));
    if (!_line.isNull() && _line_offset == offset && _line_width == width) {
        return;
    }
    _line_offset = offset;
    _line_width = width;
    _line = QImage(std::max(1, pixels), 1, QImage::Format_ARGB32_Premultiplied);
    _line.fill(Qt::transparent);
    QPainter p(&_line);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(0, 0, _line.width(), 1), gradient(QPointF(offset, 0), QPointF(offset + width, 0)));
}
