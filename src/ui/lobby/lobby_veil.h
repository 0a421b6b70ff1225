#pragma once
// A veil over the lobby's hero stage that eases from clear to the background's near black along
// its width or up from its foot; the stops are fractions of its extent along the gradient. It
// fills only the part that is not clear, which leaves every pixel as a fill of the whole would.
#include "platform/scene/element.h"

#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPair>

class LobbyVeil : public Element {
    Q_OBJECT
public:
    enum class Direction {
        Across, // from the left edge to the right
        Up,     // from the foot to the top
    };
    // stops: (fraction, alpha) pairs in increasing fraction.
    LobbyVeil(Direction direction, QList<QPair<qreal, qreal>> stops, Element* parent = nullptr);

    // The fractions of the extent between which the veil shows something (with the gradient's
    // own rounding around them); empty when it is clear everywhere.
    QPair<qreal, qreal> shown_span(qreal extent_pixels) const;

    void draw(QPainter& painter, const DrawState& state) override;

private:
    QLinearGradient gradient(const QPointF& start, const QPointF& end) const;
    // The line across, in device pixels, for a veil `width` pixels wide starting `offset` into its
    // first pixel.
    void _refresh_line(qreal offset, qreal width);

    Direction _direction;
    QList<QPair<qreal, qreal>> _stops;
    QImage _line;
    qreal _line_offset = 0.0;
    qreal _line_width = 0.0;
};
