/*
 * Paints a round badge that fits whatever size the element has: a dark disc, a gold ring and a
 * glyph picked by the kind. The glyph's measures are fractions of the radius, so it scales with
 * the badge. set_kind() only stores the kind and asks for a redraw; the choice is made in draw(),
 * where an unknown kind gets disc and ring alone.
 */
#include "ui/board/token/minion_effect_icon.h"

#include "platform/scene/shape_drawing.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

MinionEffectIcon::MinionEffectIcon(Element* parent) : Element(parent) {}

void MinionEffectIcon::set_kind(const QString& kind) {
    // Setting the same kind again costs no redraw, so callers may set it on every refresh.
    if (kind != _kind) {
        _kind = kind;
        queue_redraw();
    }
}

void MinionEffectIcon::draw(QPainter& painter, const DrawState& state) {
    const QRectF box = rect();
    // The shorter side decides, so the disc stays round and inside the box: 22 by 22 gives a
    // radius of 11.
    const qreal r = std::min(box.width(), box.height()) / 2.0;
    if (r <= 0.0) {
        return;
    }
    const QPointF c = box.center();
    const QColor dark(0x1A, 0x14, 0x10);
    painter.setRenderHint(QPainter::Antialiasing, true);
    ShapeDrawing::circle(painter, c, r, dark, state);
    QPolygonF ring;
    constexpr int SEGMENTS = 28;
    // Runs to SEGMENTS inclusive, so the last point falls on the first and the ring closes.
    for (int i = 0; i <= SEGMENTS; ++i) {
        const double a = 2.0 * std::numbers::pi * i / SEGMENTS;
        // The line is 2 wide, so a path at r - 1 puts its outer edge exactly on the disc's edge.
        ring << c + QPointF(std::cos(a), std::sin(a)) * (r - 1.0);
    }
    ShapeDrawing::polyline(painter, ring, 2.0, {QColor(0xC9, 0xA2, 0x5A)}, state, false, true);

    if (_kind == QLatin1String("eco")) {
        const QColor bone(0xED, 0xE4, 0xCF);
        ShapeDrawing::circle(painter, c + QPointF(0, -0.1 * r), 0.46 * r, bone, state);
        ShapeDrawing::rect(painter, QRectF(c + QPointF(-0.27 * r, 0.12 * r), QSizeF(0.54 * r, 0.38 * r)),
                           bone, state);
        // The eyes come after the bone shapes because they are painted over them in the disc's
        // dark colour.
        ShapeDrawing::circle(painter, c + QPointF(-0.19 * r, -0.12 * r), 0.13 * r, dark, state);
        ShapeDrawing::circle(painter, c + QPointF(0.19 * r, -0.12 * r), 0.13 * r, dark, state);
    } else if (_kind == QLatin1String("trigger")) {
        // Corners in units of the radius, in outline order: at r = 11 the upper tip lies about 7
        // pixels above the centre.
        const QPointF points[] = {{0.14, -0.64}, {-0.38, 0.1}, {-0.03, 0.1},
                                  {-0.16, 0.64}, {0.38, -0.1}, {0.03, -0.1}};
        QPolygonF bolt;
        for (const QPointF& p : points) {
            bolt << c + p * r;
        }
        ShapeDrawing::polygon(painter, bolt, QColor(0xFF, 0xD6, 0x66), state);
    }
}
