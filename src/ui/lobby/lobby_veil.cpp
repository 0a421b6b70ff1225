#include "ui/lobby/lobby_veil.h"

#include "ui/lobby/lobby_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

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
    QLinearGradient gradient(across ? QPointF(r.left(), 0) : QPointF(0, r.bottom()),
                             across ? QPointF(r.right(), 0) : QPointF(0, r.top()));
    for (const auto& [at, alpha] : _stops) {
        QColor colour = LobbyStyle::NEAR_BLACK;
        colour.setAlphaF(float(alpha));
        gradient.setColorAt(at, colour);
    }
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
    painter.fillRect(shown, gradient);
}
