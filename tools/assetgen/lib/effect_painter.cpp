/*
 * Draws effect shapes and rig body parts with QPainter, each call on a new canvas of the requested
 * size, so no state passes between calls. Shapes are built in layers where later strokes cover
 * earlier ones, which makes the order inside a case matter. Measures are mostly fractions of the
 * picture's width, height or shorter side, so one recipe serves many sizes; a few pen widths,
 * corners and offsets are fixed pixels. The part painter sets up a shared pen and brush before
 * choosing a case and hands its aura to the effect painter.
 */
#include "effect_painter.h"

#include "paint_kit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

// Moves each channel halfway to white: 0 becomes 0.5 and 0.6 becomes 0.8. The input's alpha is not
// carried over, so the result is opaque and callers wanting transparency fade it afterwards.
QColor light(const QColor& colour) {
    return QColor::fromRgbF(qMin(1.0, colour.redF() * 0.5 + 0.5), qMin(1.0, colour.greenF() * 0.5 + 0.5),
                            qMin(1.0, colour.blueF() * 0.5 + 0.5));
}

} // namespace

QImage EffectPainter::effect(Shape shape, QSize size, const QColor& colour) {
    QImage image = PaintKit::canvas(size.width(), size.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    const QPointF centre(w / 2, h / 2);
    // Shapes measured by r stay round and centred in an oblong picture, while those measured by w
    // and h stretch with it.
    const qreal r = qMin(w, h) / 2;
    // There is no default case, so a new Shape needs its own case here or the call returns the
    // canvas with nothing drawn on it.
    switch (shape) {
    case Shape::Glow:
        PaintKit::glow(painter, centre, r, colour);
        PaintKit::glow(painter, centre, r * 0.35, Qt::white);
        break;
    case Shape::Ring:
    case Shape::Halo: {
        QRadialGradient band(centre, r);
        // The gradient repeats its first stop inward, so everything within 0.55 r of the centre
        // stays clear. The white crest at 0.84 r lies between two stops of the full colour.
        band.setColorAt(0.55, PaintKit::faded(colour, 0));
        band.setColorAt(0.78, colour);
        band.setColorAt(0.84, Qt::white);
        band.setColorAt(0.9, colour);
        band.setColorAt(1.0, PaintKit::faded(colour, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(band);
        painter.drawEllipse(centre, r, r);
        if (shape == Shape::Halo) {
            painter.setPen(QPen(PaintKit::faded(Qt::white, 0.7), r * 0.03, Qt::SolidLine, Qt::RoundCap));
            // Sixteen rays, 22.5 degrees apart, start at 0.6 r. Even ones run to 0.95 r, across
            // the bright band, and odd ones stop at 0.72 r; the uneven lengths make the turning
            // visible.
            for (int i = 0; i < 16; ++i) {
                const qreal angle = i * M_PI / 8;
                const QPointF direction(qCos(angle), qSin(angle));
                painter.drawLine(centre + direction * r * 0.6,
                                 centre + direction * r * (i % 2 ? 0.72 : 0.95));
            }
        }
        break;
    }
    case Shape::Beam: {
        QLinearGradient across(0, 0, w, 0);
        across.setColorAt(0, PaintKit::faded(colour, 0));
        across.setColorAt(0.3, PaintKit::faded(colour, 0.6));
        across.setColorAt(0.5, Qt::white);
        across.setColorAt(0.7, PaintKit::faded(colour, 0.6));
        across.setColorAt(1, PaintKit::faded(colour, 0));
        painter.fillRect(image.rect(), across);
        // Fade the two ends a little so a stretched beam has soft tips.
        QLinearGradient along(0, 0, 0, h);
        along.setColorAt(0, PaintKit::faded(Qt::black, 0.6));
        along.setColorAt(0.08, PaintKit::faded(Qt::black, 0));
        along.setColorAt(0.92, PaintKit::faded(Qt::black, 0));
        along.setColorAt(1, PaintKit::faded(Qt::black, 0.6));
        // DestinationOut removes what is already painted in proportion to the source's alpha, so
        // the black in the gradient never shows. At the very tips 0.6 is taken away and 0.4 of the
        // beam remains; over the middle 84 percent of the height nothing is removed. It has to
        // follow the colour fill, since it can only thin existing pixels.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.fillRect(image.rect(), along);
        break;
    }
    case Shape::Burst:
        PaintKit::glow(painter, centre, r, colour);
        painter.setPen(Qt::NoPen);
        painter.setBrush(PaintKit::faded(light(colour), 0.85));
        // The wide gap between the radii, 0.92 r against 0.22 r, gives long thin rays. The white
        // glow comes afterwards to hide where they meet.
        painter.drawPolygon(PaintKit::star(centre, 12, r * 0.92, r * 0.22));
        PaintKit::glow(painter, centre, r * 0.4, Qt::white);
        break;
    case Shape::Orb:
        PaintKit::glow(painter, centre, r, PaintKit::faded(colour, 0.8));
        painter.setPen(Qt::NoPen);
        {
            // The light's centre sits up and to the left of the ball's, about 0.21 r away. The
            // ball's near edge is then about 0.24 r from the light and stays pale, while its far
            // edge is 0.66 r away, past the gradient's 0.55 r, and shows the plain colour. The
            // enclosing braces end the gradient's scope, because later case labels may not jump
            // over its initialisation.
            QRadialGradient ball(centre - QPointF(r * 0.15, r * 0.15), r * 0.55);
            ball.setColorAt(0, Qt::white);
            ball.setColorAt(0.5, light(colour));
            ball.setColorAt(1, colour);
            painter.setBrush(ball);
        }
        painter.drawEllipse(centre, r * 0.45, r * 0.45);
        break;
    case Shape::Reticle:
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour, r * 0.06));
        painter.drawEllipse(centre, r * 0.8, r * 0.8);
        painter.setPen(QPen(light(colour), r * 0.04));
        painter.drawEllipse(centre, r * 0.5, r * 0.5);
        painter.setPen(QPen(colour, r * 0.07, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 4; ++i) {
            const qreal angle = i * M_PI / 2;
            const QPointF direction(qCos(angle), qSin(angle));
            // Each tick crosses the outer circle at 0.8 r and stops before the inner one at 0.5 r,
            // leaving the middle open for the dot.
            painter.drawLine(centre + direction * r * 0.6, centre + direction * r * 0.97);
        }
        painter.setBrush(colour);
        // The tick pen is still active, so the dot is larger than its radius says: 0.05 r plus
        // half of the 0.07 r pen, or 0.085 r.
        painter.drawEllipse(centre, r * 0.05, r * 0.05);
        break;
    case Shape::Skull: {
        painter.setPen(QPen(QColor(0x30, 0x28, 0x20), r * 0.05));
        painter.setBrush(QColor(0xe8, 0xe0, 0xd0));
        painter.drawEllipse(centre - QPointF(0, r * 0.1), r * 0.7, r * 0.62);
        // The jaw starts at 0.3 r below the centre while the cranium reaches down to 0.52 r, so
        // the two overlap and join without a gap. Drawn second, the jaw covers the cranium's lower
        // outline.
        painter.drawRoundedRect(QRectF(centre.x() - r * 0.35, centre.y() + r * 0.3, r * 0.7, r * 0.45),
                                r * 0.1, r * 0.1);
        painter.setBrush(PaintKit::faded(colour, 1));
        painter.drawEllipse(centre + QPointF(-r * 0.28, -r * 0.1), r * 0.17, r * 0.2);
        painter.drawEllipse(centre + QPointF(r * 0.28, -r * 0.1), r * 0.17, r * 0.2);
        painter.setPen(QPen(colour.darker(150), r * 0.04));
        painter.drawLine(centre + QPointF(-r * 0.55, -r * 0.45), centre + QPointF(r * 0.1, -r * 0.6));
        for (int i = 0; i < 4; ++i) {
            const QPointF at = centre + QPointF(-r * 0.4 + i * r * 0.17, -r * 0.56 + i * r * 0.04);
            painter.drawLine(at + QPointF(0, -r * 0.07), at + QPointF(0, r * 0.07));
        }
        break;
    }
    case Shape::Rift: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x14, 0x10, 0x18, 230));
        // The dark ground spans 0.04 w to 0.96 w, slightly more than the crack, which runs from
        // 0.1 w to 0.9 w.
        painter.drawEllipse(centre, w * 0.46, h * 0.36);
        QPolygonF crack;
        // Eleven points, 0.08 w apart, alternate between 0.1 h below the middle and 0.12 h above
        // it. Both ends have even indices, so the zigzag begins and finishes low.
        for (int i = 0; i <= 10; ++i) {
            const qreal x = w * 0.1 + i * w * 0.08;
            crack << QPointF(x, centre.y() + ((i % 2) ? -h * 0.12 : h * 0.1));
        }
        painter.setPen(QPen(colour, h * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Without clearing the brush the glow strokes would still be plain lines, since
        // drawPolyline does not fill, but no later shape added here would inherit the dark ground
        // colour.
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(crack);
        painter.setPen(QPen(light(colour), h * 0.02));
        // The same line again with a third of the width, leaving the colour visible on both sides
        // of a pale core.
        painter.drawPolyline(crack);
        break;
    }
    case Shape::Flask: {
        painter.setPen(QPen(QColor(0x30, 0x30, 0x38), w * 0.04));
        painter.setBrush(PaintKit::faded(QColor(0xe0, 0xf0, 0xff), 0.5));
        painter.drawRect(QRectF(w * 0.38, h * 0.06, w * 0.24, h * 0.3));
        painter.setBrush(QColor(0x8a, 0x5a, 0x30));
        // The cork goes over the neck's upper edge, and the round body, drawn after both, covers
        // the neck's last 0.04 h, so the glass looks like one piece.
        painter.drawRect(QRectF(w * 0.35, h * 0.02, w * 0.3, h * 0.08));
        // The liquid's light is left of centre, in line with the highlight below, and the colour
        // darkens toward the right side.
        QRadialGradient liquid(QPointF(w * 0.42, h * 0.6), w * 0.5);
        liquid.setColorAt(0, light(colour));
        liquid.setColorAt(1, colour.darker(160));
        painter.setBrush(liquid);
        painter.drawEllipse(QRectF(w * 0.1, h * 0.32, w * 0.8, h * 0.64));
        painter.setPen(Qt::NoPen);
        painter.setBrush(PaintKit::faded(Qt::white, 0.6));
        painter.drawEllipse(QRectF(w * 0.25, h * 0.44, w * 0.14, h * 0.18));
        break;
    }
    case Shape::Gem:
        PaintKit::glow(painter, centre, r, PaintKit::faded(colour, 0.7));
        painter.setPen(QPen(colour.darker(220), r * 0.05));
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF({centre + QPointF(0, -r * 0.6), centre + QPointF(r * 0.5, -r * 0.15),
                                       centre + QPointF(0, r * 0.6), centre + QPointF(-r * 0.5, -r * 0.15)}));
        painter.setBrush(PaintKit::faded(Qt::white, 0.7));
        painter.setPen(Qt::NoPen);
        // A smaller triangle inside the upper half of the diamond, its tip 0.1 r below the gem's,
        // so the coloured edge still shows around the glint.
        painter.drawPolygon(QPolygonF({centre + QPointF(0, -r * 0.5), centre + QPointF(r * 0.2, -r * 0.15),
                                       centre + QPointF(-r * 0.2, -r * 0.15)}));
        break;
    case Shape::Seal:
        painter.setPen(QPen(colour.darker(200), r * 0.06));
        painter.setBrush(colour);
        // Radii this close, 0.92 r and 0.8 r, read as a wavy wax rim rather than as a star.
        painter.drawPolygon(PaintKit::star(centre, 14, r * 0.92, r * 0.8));
        painter.setBrush(colour.darker(130));
        painter.drawEllipse(centre, r * 0.6, r * 0.6);
        painter.setBrush(QColor(0xf0, 0xd0, 0x70));
        painter.drawPolygon(PaintKit::star(centre, 5, r * 0.45, r * 0.2));
        break;
    case Shape::Chains:
        PaintKit::glow(painter, centre, r, PaintKit::faded(colour, 0.6));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0xd8, 0xd8, 0xe0), r * 0.1));
        for (int i = 0; i < 2; ++i) {
            painter.save();
            // Moving to the link's centre before rotating makes each link turn about itself. The
            // save and restore around it keep the second link, and the rays after the loop, from
            // inheriting the first link's transform.
            painter.translate(centre + QPointF((i ? 1 : -1) * r * 0.38, 0));
            painter.rotate(i ? 30 : -30);
            // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
            // Each link spans 300 degrees and leaves 60 open: the left one from 320 to 20 degrees,
            // on its right side, and the right one from 140 to 200, on its left side. The breaks
            // therefore face each other across the centre, where the rays are drawn.
            painter.drawArc(QRectF(-r * 0.3, -r * 0.2, r * 0.6, r * 0.4), i ? 200 * 16 : 20 * 16, 300 * 16);
            painter.restore();
        }
        painter.setPen(QPen(Qt::white, r * 0.04, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 6; ++i) {
            // Six rays 60 degrees apart; the 0.2 radians tilt them off the horizontal.
            const qreal angle = i * M_PI / 3 + 0.2;
            painter.drawLine(centre + QPointF(qCos(angle), qSin(angle)) * r * 0.2,
                             centre + QPointF(qCos(angle), qSin(angle)) * r * 0.45);
        }
        break;
    case Shape::Tracer: {
        // The head sits 4 px below the top edge, 40 px from the left of an 80 px picture.
        const qreal x = w / 2;
        // The trail's gradient starts at the same fixed 4 px as the tip, so white stays on the
        // head whatever the height; move one and the other must follow.
        QLinearGradient trail(0, 4, 0, h);
        trail.setColorAt(0, Qt::white);
        trail.setColorAt(0.3, colour);
        trail.setColorAt(1, PaintKit::faded(colour, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(trail);
        painter.drawPolygon(
            QPolygonF({QPointF(x, 4), QPointF(x + w * 0.06, h * 0.2), QPointF(x + w * 0.02, h),
                       QPointF(x - w * 0.02, h), QPointF(x - w * 0.06, h * 0.2)}));
        PaintKit::glow(painter, QPointF(x, 8), qMin(w, h) * 0.22, PaintKit::faded(colour, 0.8));
        break;
    }
    case Shape::BurningCard: {
        painter.setPen(QPen(QColor(0x30, 0x18, 0x08), 3));
        QLinearGradient back(0, 0, 0, h);
        back.setColorAt(0, QColor(0x5a, 0x2a, 0x18));
        back.setColorAt(1, QColor(0x20, 0x10, 0x08));
        painter.setBrush(back);
        // Pen widths and corner radii are plain pixels here while the card's outline scales, so a
        // much larger picture gets a relatively thinner border and sharper corners.
        painter.drawRoundedRect(QRectF(w * 0.08, h * 0.12, w * 0.84, h * 0.84), 8, 8);
        painter.setPen(QPen(QColor(0xc0, 0x90, 0x40), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(w / 2, h * 0.54), w * 0.22, w * 0.22);
        for (int i = 0; i < 5; ++i) {
            // Flame centres fall at 0.15, 0.325, 0.5, 0.675 and 0.85 of the width, evenly spread
            // over the card's top edge.
            const qreal x = w * (0.15 + i * 0.175);
            PaintKit::glow(painter, QPointF(x, h * 0.16), w * 0.2, QColor(0xff, 0x80, 0x20, 230));
            // Pen and brush are set after the glow on every pass, so a flame never takes the gold
            // ring pen left from before the loop or anything the glow sets.
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xff, 0xd0, 0x40));
            painter.drawPolygon(
                QPolygonF({QPointF(x - w * 0.06, h * 0.2), QPointF(x, h * (0.02 + (i % 2) * 0.04)),
                           QPointF(x + w * 0.06, h * 0.2)}));
        }
        break;
    }
    case Shape::Spore:
        painter.setPen(QPen(colour.darker(200), r * 0.05));
        painter.setBrush(colour);
        painter.drawPolygon(PaintKit::star(centre, 9, r * 0.9, r * 0.55));
        painter.setBrush(light(colour));
        painter.drawEllipse(centre, r * 0.45, r * 0.45);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour.darker(160));
        for (int i = 0; i < 5; ++i) {
            const qreal angle = i * 2 * M_PI / 5;
            // The spots reach at most 0.32 r from the centre, so they stay inside the pale ball of
            // 0.45 r.
            painter.drawEllipse(centre + QPointF(qCos(angle), qSin(angle)) * r * 0.25, r * 0.07, r * 0.07);
        }
        break;
    case Shape::Splash:
        PaintKit::glow(painter, centre, r, PaintKit::faded(colour, 0.7));
        painter.setPen(Qt::NoPen);
        painter.setBrush(PaintKit::faded(light(colour), 0.9));
        for (int i = 0; i < 9; ++i) {
            const qreal angle = i * 2 * M_PI / 9 + 0.3;
            // The remainder cycles through 0, 1 and 2, which puts the drops at 0.5 r, 0.675 r and
            // 0.85 r in turn. With nine drops the pattern repeats every 120 degrees, and the
            // farthest drop ends at 0.94 r, inside the picture.
            const qreal distance = r * (0.5 + 0.35 * ((i * 7) % 3) / 2.0);
            painter.drawEllipse(centre + QPointF(qCos(angle), qSin(angle)) * distance, r * 0.09, r * 0.09);
        }
        PaintKit::glow(painter, centre, r * 0.35, Qt::white);
        break;
    case Shape::Cone: {
        QPainterPath cone;
        cone.moveTo(w / 2, h);
        cone.lineTo(0, h * 0.12);
        // A quadratic curve passes only halfway toward its control point, so a control above the
        // picture still keeps the arc within it: the top of the arc is at 0.035 h.
        cone.quadTo(w / 2, -h * 0.05, w, h * 0.12);
        cone.closeSubpath();
        // Runs upward from the narrow end, so the flame is white at its source and fades out
        // completely at the top edge.
        QLinearGradient heat(0, h, 0, 0);
        heat.setColorAt(0, Qt::white);
        heat.setColorAt(0.25, light(colour));
        heat.setColorAt(0.7, colour);
        heat.setColorAt(1, PaintKit::faded(colour, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(heat);
        painter.drawPath(cone);
        break;
    }
    }
    return image;
}

QImage EffectPainter::part(Part part, QSize size, const QColor& base, const QColor& accent) {
    QImage image = PaintKit::canvas(size.width(), size.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    const QPointF centre(w / 2, h / 2);
    // Three percent of the shorter side, but at least 2 px: a 100 px part gets 3 px, and a 40 px
    // one gets 2 instead of 1.2.
    const qreal line = qMax(2.0, qMin(w, h) * 0.03);
    QLinearGradient shade(0, 0, w, h);
    shade.setColorAt(0, base.lighter(150));
    shade.setColorAt(1, base.darker(180));
    // This pen and the shaded brush are what each case starts with; a case that needs something
    // else replaces them itself.
    painter.setPen(QPen(accent.darker(130), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(shade);
    switch (part) {
    case Part::Medallion: {
        // Taking a whole line width off the radius leaves room for the outer half of the outline,
        // which would otherwise be cut at the picture's edge.
        const qreal r = qMin(w, h) / 2 - line;
        painter.drawEllipse(centre, r, r);
        painter.setBrush(base.darker(200));
        painter.drawEllipse(centre, r * 0.78, r * 0.78);
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        for (int i = 0; i < 12; ++i) {
            const qreal angle = i * M_PI / 6;
            // Twelve beads on a circle of 0.89 r, the middle of the rim between 0.78 r and r.
            painter.drawEllipse(centre + QPointF(qCos(angle), qSin(angle)) * r * 0.89, r * 0.035, r * 0.035);
        }
        break;
    }
    case Part::Aura:
        // The canvas begun above is abandoned, and effect() paints the ring on one of its own, in
        // the accent colour alone.
        painter.end();
        return effect(Shape::Ring, size, PaintKit::faded(accent, 0.85));
    case Part::Shadow:
        painter.setPen(Qt::NoPen);
        {
            // The gradient is circular and sized by the longer side, while the ellipse follows
            // both. In a 200 by 100 picture the alpha falls from 170 to 0 at the left and right
            // ends but is still 85 at the top and bottom edges. Neither class colour is used.
            QRadialGradient dark(centre, qMax(w, h) / 2);
            dark.setColorAt(0, QColor(0, 0, 0, 170));
            dark.setColorAt(1, QColor(0, 0, 0, 0));
            painter.setBrush(dark);
        }
        painter.drawEllipse(QRectF(0, 0, w, h));
        break;
    case Part::Torso: {
        QPainterPath body;
        body.moveTo(w * 0.2, h * 0.08);
        body.lineTo(w * 0.8, h * 0.08);
        body.quadTo(w * 0.92, h * 0.5, w * 0.7, h * 0.95);
        body.lineTo(w * 0.3, h * 0.95);
        // The last curve ends on the starting point, which closes the outline without a separate
        // call.
        body.quadTo(w * 0.08, h * 0.5, w * 0.2, h * 0.08);
        painter.drawPath(body);
        painter.setPen(QPen(accent, line * 1.5));
        painter.drawLine(QPointF(w * 0.5, h * 0.12), QPointF(w * 0.5, h * 0.9));
        break;
    }
    case Part::Head: {
        const QRectF face(w * 0.18, h * 0.18, w * 0.64, h * 0.72);
        painter.setBrush(QColor(0xd8, 0xb0, 0x88));
        painter.drawEllipse(face);
        painter.setBrush(shade);
        // Zero to 180 degrees is the upper half of the ellipse, so the cap has a straight lower
        // edge at 0.34 h, above the eyes at 0.56 h. It is painted after the face to cover the
        // forehead.
        painter.drawChord(QRectF(w * 0.12, h * 0.04, w * 0.76, h * 0.6), 0, 180 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x20, 0x14, 0x10));
        painter.drawEllipse(QPointF(w * 0.38, h * 0.56), w * 0.05, h * 0.05);
        painter.drawEllipse(QPointF(w * 0.62, h * 0.56), w * 0.05, h * 0.05);
        break;
    }
    case Part::Limb: {
        const qreal thickness = w * 0.5;
        // A corner radius of half the thickness turns both ends into full half circles.
        painter.drawRoundedRect(QRectF(centre.x() - thickness / 2, h * 0.04, thickness, h * 0.92),
                                thickness / 2, thickness / 2);
        painter.setBrush(accent);
        painter.drawEllipse(QPointF(centre.x(), h - thickness / 2 - line), thickness * 0.45,
                            thickness * 0.45);
        painter.drawEllipse(QPointF(centre.x(), h * 0.04 + thickness / 2), thickness * 0.4, thickness * 0.4);
        break;
    }
    case Part::Wing: {
        QPainterPath wing;
        wing.moveTo(w * 0.05, h * 0.9);
        wing.cubicTo(w * 0.1, h * 0.2, w * 0.6, h * 0.02, w * 0.95, h * 0.05);
        wing.cubicTo(w * 0.8, h * 0.4, w * 0.7, h * 0.7, w * 0.05, h * 0.9);
        painter.drawPath(wing);
        painter.setPen(QPen(accent, line));
        for (int i = 1; i < 4; ++i) {
            // Three ribs fan out from near the wing's root, each ending farther right and higher:
            // (0.48, 0.38), (0.66, 0.26) and (0.84, 0.14) of the size.
            painter.drawLine(QPointF(w * 0.08, h * 0.88),
                             QPointF(w * (0.3 + i * 0.18), h * (0.5 - i * 0.12)));
        }
        break;
    }
    case Part::Prop:
        painter.drawRoundedRect(QRectF(w * 0.3, h * 0.04, w * 0.4, h * 0.92), w * 0.12, w * 0.12);
        painter.setBrush(accent);
        painter.drawEllipse(QPointF(centre.x(), h * 0.14), w * 0.28, w * 0.28);
        break;
    case Part::Panel:
        // Inset by a full line width so the outline, which straddles the rectangle's edge, is not
        // cut off.
        painter.drawRoundedRect(QRectF(line, line, w - 2 * line, h - 2 * line), qMin(w, h) * 0.2,
                                qMin(w, h) * 0.2);
        painter.setPen(QPen(accent, line));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(w * 0.12, h * 0.12, w * 0.76, h * 0.76), qMin(w, h) * 0.14,
                                qMin(w, h) * 0.14);
        break;
    }
    return image;
}

QImage EffectPainter::limb_between(QSize size, QPointF joint, QPointF hand, const QColor& base,
                                   const QColor& accent) {
    QImage image = PaintKit::canvas(size.width(), size.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal thickness = qMin(size.width(), size.height()) * 0.28;
    const qreal line = qMax(2.0, thickness * 0.1);
    // A wider dark stroke under the base stroke makes the outline, so the order cannot be swapped.
    // With a shorter side of 100 px the limb is 28 px thick, the under stroke 33.6, and a 2.8 px
    // rim shows on each side. The round caps extend 16.8 px past both points, so points nearer
    // than that to an edge are clipped.
    painter.setPen(QPen(accent.darker(130), thickness + 2 * line, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(joint, hand);
    painter.setPen(QPen(base, thickness, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(joint, hand);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(joint, thickness * 0.5, thickness * 0.5);
    painter.drawEllipse(hand, thickness * 0.42, thickness * 0.42);
    return image;
}

QImage EffectPainter::bow(QSize size, QPointF grip, QPointF left_tip, QPointF right_tip, const QColor& base,
                          const QColor& accent) {
    QImage image = PaintKit::canvas(size.width(), size.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The control point that makes the curve pass through the grip halfway.
    const QPointF control = grip * 2 - (left_tip + right_tip) / 2;
    QPainterPath limbs(left_tip);
    // At its middle the curve is a quarter of each tip plus half the control. Tips (10, 60) and
    // (90, 60) with grip (50, 20) give the control (50, -20), and 15 - 10 + 15 brings y back to
    // 20. The control may lie outside the picture.
    limbs.quadTo(control, right_tip);
    painter.setPen(QPen(accent.darker(160), 11, Qt::SolidLine, Qt::RoundCap));
    // No brush is set yet, and that matters: drawPath would otherwise fill the area between the
    // curve and the straight line joining the tips.
    painter.drawPath(limbs);
    // Four pixels narrower than the stroke beneath, leaving a 2 px dark edge on each side. These
    // widths, the grip and the tip balls are fixed pixels and do not follow the picture's size.
    painter.setPen(QPen(base.lighter(130), 7, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(limbs);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawRoundedRect(QRectF(grip.x() - 9, grip.y() - 7, 18, 14), 4, 4);
    for (const QPointF& tip : {left_tip, right_tip}) {
        painter.drawEllipse(tip, 5, 5);
    }
    return image;
}
