/*
 * Paints sprite sheets for token states, hero power molds, quest and secret effects and the
 * cannon. Most methods hand sheet() a grid size and a lambda; it builds one canvas and calls the
 * lambda once per cell, in coordinates local to that cell. The frame number is therefore both the
 * position on the sheet and the choice of picture, and reordering cases moves pictures to other
 * cells. Token sheets share the oval geometry constants, while mold sheets go through draw_mold()
 * and share OPENING. Random shapes come from generators with fixed seeds, and later strokes cover
 * earlier ones, so the order of drawing matters throughout.
 */
#include "sheet_painter.h"

#include "class_palette.h"
#include "paint_kit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

namespace {

// The token geometry belongs together: both ovals are centred on TOKEN_CENTRE, the middle of the
// 248 x 280 cell. The outer oval has radii 116 x 134 and the window 68 x 91, leaving a band 48 px
// wide at the sides and 43 px at top and bottom. Many radii below are chosen to fall inside that
// band, so a change here has to be carried through to them.
constexpr int TOKEN_W = 248;
constexpr int TOKEN_H = 280;
const QPointF TOKEN_CENTRE(124, 140);
const QRectF TOKEN_OUTER(8, 6, 232, 268);
const QRectF TOKEN_WINDOW(56, 49, 136, 182);

// Runs paint once per cell with the painter moved to the cell's top-left corner.
template <typename Paint> QImage sheet(int columns, int rows, int cell_w, int cell_h, Paint paint) {
    QImage image = PaintKit::canvas(columns * cell_w, rows * cell_h);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int frame = 0; frame < columns * rows; ++frame) {
        // The save and restore pair undoes the translation, the clip and any pen or brush the
        // callback leaves behind, so a cell cannot affect the next one. The render hints are set
        // outside the pair and hold for the whole sheet.
        painter.save();
        // Cells run left to right, then down: frame 6 of a four-column token sheet starts at x = 2
        // * 248 = 496 and y = 1 * 280 = 280.
        painter.translate((frame % columns) * cell_w, (frame / columns) * cell_h);
        // Set after the translation, so the rectangle is in cell coordinates. It keeps wide glows
        // and flying shards out of neighbouring cells.
        painter.setClipRect(QRectF(0, 0, cell_w, cell_h));
        paint(painter, frame);
        painter.restore();
    }
    return image;
}

void oval_ring(QPainter& painter, const QColor& base, const QColor& rim, qreal grow = 0) {
    QLinearGradient metal(0, 0, 0, TOKEN_H);
    metal.setColorAt(0, base.lighter(160));
    metal.setColorAt(0.5, base);
    metal.setColorAt(1, base.darker(190));
    painter.setPen(QPen(rim, 4));
    painter.setBrush(metal);
    // grow pushes out the outer edge alone and the window keeps its size. With grow 4 the oval
    // spans y 2 to 278, and half of the 4 px pen takes it to 0 and 280, so a larger value would be
    // cut by the cell.
    painter.drawPath(PaintKit::ellipse_ring(TOKEN_OUTER.adjusted(-grow, -grow, grow, grow), TOKEN_WINDOW));
    painter.setPen(QPen(rim.lighter(140), 2));
    painter.setBrush(Qt::NoBrush);
    // This inner rim runs 4 px outside the window, so it survives when the window is punched out
    // afterwards.
    painter.drawEllipse(TOKEN_WINDOW.adjusted(-4, -4, 4, 4));
}

// The ring cut in twelve arcs, pushed out by spread and faded by fade: the shattering frame.
void shattered_ring(QPainter& painter, qreal spread, qreal fade, int seed) {
    QRandomGenerator random{quint32(seed)};
    const QColor gold(0xc8, 0x9a, 0x48);
    for (int i = 0; i < 12; ++i) {
        const qreal from = i * 30.0;
        QPainterPath arc;
        arc.arcMoveTo(TOKEN_OUTER, from);
        arc.arcTo(TOKEN_OUTER, from, 30);
        // The outer edge is drawn forwards by 30 degrees and the inner edge back by 30, and
        // arcTo() joins them with a straight line. That closes one wedge of the ring without
        // crossing itself.
        arc.arcTo(TOKEN_WINDOW, from + 30, -30);
        arc.closeSubpath();
        const qreal mid = qDegreesToRadians(from + 15);
        // Arc angles in Qt run counter-clockwise while y grows downwards, hence the minus sign;
        // without it the pieces in the upper half would be pushed down.
        const QPointF push(qCos(mid) * spread, -qSin(mid) * spread);
        painter.save();
        painter.translate(TOKEN_CENTRE + push);
        // The tilt lies between -0.6 and 0.6 degrees per pixel of spread, about the token centre:
        // up to 25 degrees at spread 42 and none at spread 0, where the pieces still form the
        // whole ring. The number is drawn in either case, once per piece.
        painter.rotate((random.bounded(2.0) - 1.0) * spread * 0.6);
        painter.translate(-TOKEN_CENTRE);
        painter.setPen(QPen(PaintKit::faded(QColor(0x5a, 0x3a, 0x10), fade), 3));
        painter.setBrush(PaintKit::faded(gold, fade));
        painter.drawPath(arc);
        painter.restore();
    }
}

void core_flash(QPainter& painter, qreal radius, qreal strength, const QColor& colour = Qt::white) {
    // strength replaces any alpha that colour already has; it does not multiply it.
    PaintKit::glow(painter, TOKEN_CENTRE, radius, PaintKit::faded(colour, strength));
}

// size is the width of the head; the jaw ends 0.55 * size below centre. At size 40 and centre y
// 250 the jaw therefore ends at 272, inside the 280 px token cell. The eyes come last because the
// head and jaw would cover them.
void skull(QPainter& painter, QPointF centre, qreal size, const QColor& colour) {
    painter.save();
    painter.setPen(QPen(colour.darker(250), size * 0.08));
    painter.setBrush(colour);
    painter.drawEllipse(centre, size * 0.5, size * 0.45);
    painter.drawRect(QRectF(centre.x() - size * 0.25, centre.y() + size * 0.25, size * 0.5, size * 0.3));
    painter.setBrush(colour.darker(300));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre + QPointF(-size * 0.2, -size * 0.02), size * 0.13, size * 0.15);
    painter.drawEllipse(centre + QPointF(size * 0.2, -size * 0.02), size * 0.13, size * 0.15);
    painter.restore();
}

void rays(QPainter& painter, QPointF centre, int count, qreal inner, qreal outer, qreal width,
          const QColor& colour, qreal turn = 0) {
    painter.save();
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    // The rays divide the full circle evenly from turn, which is in radians. An inner radius of 0
    // makes them meet at the centre like spokes.
    for (int i = 0; i < count; ++i) {
        const qreal angle = turn + i * 2 * M_PI / count;
        const QPointF direction(qCos(angle), qSin(angle));
        painter.drawLine(centre + direction * inner, centre + direction * outer);
    }
    painter.restore();
}

// The nine heroes of the base and corrupted mold sheets, in frame order.
const QStringList& mold_classes() {
    // A hero's position here is its cell on both sheets, which index the list with frames 0 to 8.
    // Fewer than nine entries would read past the end, and reordering them moves heroes to other
    // cells.
    static const QStringList classes{"CHUPACABRA",      "MESTRE_TATICO",    "GUERREIRO_IMORTAL",
                                     "CAPITAO_CANGACO", "PAJE_ARAQUEM",     "MESTRE_GINGA",
                                     "ARITMANTE",       "INVASOR_MARCIANO", "O_BISPO"};
    return classes;
}

const QList<QColor>& elixir_colours() {
    // Indexed by frames 0 to 4 of the elixir sheet, so the order is the order of the cells.
    static const QList<QColor> colours{QColor::fromRgbF(1.0, 0.25, 0.22), QColor::fromRgbF(0.78, 0.88, 1.0),
                                       QColor::fromRgbF(0.32, 1.0, 0.35), QColor::fromRgbF(1.0, 0.84, 0.25),
                                       QColor::fromRgbF(0.35, 0.62, 1.0)};
    return colours;
}

// Centre of the portrait opening in a 280 px mold cell, 18 px below the middle of the cell. It
// matches the medallion centre of the class health icon, so the two line up.
const QPointF OPENING(140, 158);

} // namespace

QImage SheetPainter::token_base_states() {
    return sheet(4, 2, TOKEN_W, TOKEN_H, [](QPainter& painter, int frame) {
        switch (frame) {
        case 0:
            oval_ring(painter, QColor(0xb8, 0x8a, 0x40), QColor(0x5a, 0x3a, 0x10));
            break;
        case 1: // guardian: a heavy stone wall with a shield on top
            oval_ring(painter, QColor(0x90, 0x90, 0x98), QColor(0x30, 0x30, 0x38), 4);
            painter.setPen(QPen(QColor(0x30, 0x30, 0x38), 4));
            painter.setBrush(QColor(0xd0, 0xd0, 0xd8));
            painter.drawPolygon(QPolygonF(
                {QPointF(96, 2), QPointF(152, 2), QPointF(152, 24), QPointF(124, 46), QPointF(96, 24)}));
            break;
        case 2: // poisonous: green with drops
            oval_ring(painter, QColor(0x40, 0xa0, 0x30), QColor(0x10, 0x40, 0x08));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0x9c, 0xff, 0x5c));
            for (const QPointF drop : {QPointF(70, 246), QPointF(124, 262), QPointF(178, 246)}) {
                painter.drawEllipse(drop, 9, 12);
            }
            break;
        case 3: // shielded: a bright blue shell round the frame
            // The radius of 140 is more than the 124 px half width of the cell, so the cell clip
            // trims the glow at the sides. The glow is painted before the ring, which then covers
            // its middle part.
            PaintKit::glow(painter, TOKEN_CENTRE, 140, QColor(0x90, 0xd8, 0xff, 200));
            oval_ring(painter, QColor(0xe8, 0xc8, 0x60), QColor(0x40, 0x90, 0xe0));
            break;
        default: { // shattering: cracks first, then the pieces fly and fade
            const int step = frame - 4;
            // Frames 4 to 7 give steps 0 to 3: the spread goes 0, 14, 28, 42 and the opacity 1,
            // 0.72, 0.44, 0.16. The seed changes with the step, so a piece tilts differently in
            // each frame.
            shattered_ring(painter, step * 14.0, 1.0 - step * 0.28, 7 + step);
            painter.setPen(QPen(QColor(0x20, 0x10, 0x00), 3));
            for (int i = 0; i < 6; ++i) {
                const qreal angle = i * M_PI / 3 + 0.3;
                const QPointF direction(qCos(angle), qSin(angle));
                // Each crack runs from radii 70 x 93, just outside the window, to 112 x 130, just
                // inside the outer edge, and so crosses the band and nothing else.
                painter.drawLine(TOKEN_CENTRE + QPointF(direction.x() * 70, direction.y() * 93),
                                 TOKEN_CENTRE + QPointF(direction.x() * 112, direction.y() * 130));
            }
            break;
        }
        }
        // Has to come last: it removes what reached into the window, such as the middle of the
        // shielded glow and the inner half of the ring's stroke, so that the portrait can show
        // through.
        PaintKit::punch_ellipse(painter, TOKEN_WINDOW);
    });
}

QImage SheetPainter::token_special_states() {
    // Unlike the base states, these cells do not punch out the window, because the frozen and
    // dormant ones paint over the portrait on purpose. Apart from those two, they hold decoration
    // without a frame of their own.
    return sheet(4, 2, TOKEN_W, TOKEN_H, [](QPainter& painter, int frame) {
        switch (frame) {
        case 0: { // legend: golden wings and a crown
            const QColor gold(0xff, 0xc8, 0x40);
            painter.setPen(QPen(gold.darker(200), 3));
            painter.setBrush(gold);
            // side mirrors the wing about x = 124. The control points at 126 lie beyond the 124 px
            // half width, but the curve itself reaches only about 120, so the wing stays in the
            // cell.
            for (const int side : {-1, 1}) {
                QPainterPath wing;
                wing.moveTo(124 + side * 100, 110);
                wing.cubicTo(124 + side * 126, 70, 124 + side * 124, 40, 124 + side * 110, 20);
                wing.cubicTo(124 + side * 116, 80, 124 + side * 108, 140, 124 + side * 104, 170);
                wing.closeSubpath();
                painter.drawPath(wing);
            }
            painter.drawPolygon(QPolygonF({QPointF(94, 30), QPointF(94, 4), QPointF(109, 18), QPointF(124, 0),
                                           QPointF(139, 18), QPointF(154, 4), QPointF(154, 30)}));
            break;
        }
        case 1: // spell-immune: a violet band of runes
            painter.setPen(QPen(QColor(0xc0, 0x80, 0xff, 230), 7, Qt::DashDotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(TOKEN_OUTER.adjusted(2, 2, -2, -2));
            painter.setBrush(QColor(0xe0, 0xc0, 0xff));
            painter.setPen(Qt::NoPen);
            for (int i = 0; i < 8; ++i) {
                const qreal angle = i * M_PI / 4;
                painter.drawPolygon(
                    PaintKit::star(TOKEN_CENTRE + QPointF(qCos(angle) * 108, qSin(angle) * 124), 4, 9, 3));
            }
            break;
        case 2: // shadow: smoke round the frame
            // The 14 puffs sit about 50 px apart round the oval and have a radius of 34, so
            // neighbours overlap into one band of smoke.
            for (int i = 0; i < 14; ++i) {
                const qreal angle = i * 2 * M_PI / 14;
                PaintKit::glow(painter, TOKEN_CENTRE + QPointF(qCos(angle) * 104, qSin(angle) * 120), 34,
                               QColor(0x30, 0x18, 0x48, 210));
            }
            break;
        case 3: // frozen: ice over the frame and frost on the portrait
            painter.setPen(Qt::NoPen);
            // The low alpha keeps the portrait readable under the frost. The stronger ice on the
            // next shape has a hole here, so the two layers do not add up over the window.
            painter.setBrush(QColor(0xc8, 0xf0, 0xff, 70));
            painter.drawEllipse(TOKEN_WINDOW);
            painter.setBrush(QColor(0xa0, 0xe0, 0xff, 200));
            painter.drawPath(PaintKit::ellipse_ring(TOKEN_OUTER, TOKEN_WINDOW));
            painter.setBrush(QColor(0xf0, 0xff, 0xff));
            for (int i = 0; i < 10; ++i) {
                const qreal angle = i * 2 * M_PI / 10 + 0.2;
                const QPointF base = TOKEN_CENTRE + QPointF(qCos(angle) * 100, qSin(angle) * 118);
                // star() puts its first point at turn - pi/2, so adding pi/2 aims that point
                // straight outwards along angle.
                painter.drawPolygon(PaintKit::star(base, 3, 22, 6, angle + M_PI / 2));
            }
            break;
        case 4: // death-marked: a red ring and a skull on top
            painter.setPen(QPen(QColor(0xe0, 0x20, 0x20, 230), 8));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(TOKEN_OUTER.adjusted(6, 6, -6, -6));
            skull(painter, QPointF(124, 24), 40, QColor(0xf0, 0xe8, 0xe0));
            break;
        case 5: // silenced: grey band and a crossed seal
            painter.setPen(QPen(QColor(0x90, 0x90, 0x98, 230), 12));
            painter.setBrush(Qt::NoBrush);
            // The inset of 6 is half the pen width of 12, so the outer side of the band falls on
            // the edge of TOKEN_OUTER.
            painter.drawEllipse(TOKEN_OUTER.adjusted(6, 6, -6, -6));
            painter.setPen(QPen(QColor(0x40, 0x40, 0x48), 4));
            painter.setBrush(QColor(0xb0, 0xb0, 0xb8));
            painter.drawEllipse(QPointF(124, 252), 22, 22);
            painter.setPen(QPen(QColor(0x30, 0x30, 0x38), 6, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(112, 240), QPointF(136, 264));
            painter.drawLine(QPointF(136, 240), QPointF(112, 264));
            break;
        case 6: // drain: purple tendrils curling inward
            painter.setPen(QPen(QColor(0xb0, 0x40, 0xe0, 230), 7, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            for (int i = 0; i < 6; ++i) {
                const qreal angle = i * M_PI / 3 + 0.5;
                const QPointF outer = TOKEN_CENTRE + QPointF(qCos(angle) * 120, qSin(angle) * 136);
                const QPointF inner = TOKEN_CENTRE + QPointF(qCos(angle + 0.5) * 74, qSin(angle + 0.5) * 96);
                QPainterPath tendril;
                tendril.moveTo(outer);
                // The control point has the outer radius but the angle of the inner end. The curve
                // therefore starts along the rim and then bends in, stopping at 74 x 96, just
                // short of the window.
                tendril.quadTo(TOKEN_CENTRE + QPointF(qCos(angle + 0.5) * 120, qSin(angle + 0.5) * 136),
                               inner);
                painter.drawPath(tendril);
            }
            break;
        default: { // dormant: a closed cocoon over the whole token
            QLinearGradient silk(0, 0, TOKEN_W, TOKEN_H);
            silk.setColorAt(0, QColor(0xe8, 0xe0, 0xc8));
            silk.setColorAt(1, QColor(0x90, 0x84, 0x6c));
            painter.setPen(QPen(QColor(0x50, 0x48, 0x38), 4));
            painter.setBrush(silk);
            painter.drawEllipse(TOKEN_OUTER.adjusted(4, 0, -4, 0));
            painter.setPen(QPen(QColor(0x70, 0x66, 0x50, 160), 3));
            for (int i = 1; i < 9; ++i) {
                const qreal y = TOKEN_OUTER.top() + i * TOKEN_OUTER.height() / 9;
                // drawArc() counts in sixteenths of a degree: from 200 over 140 degrees is the
                // lower part of the oval, so each strand sags. The strands are about 30 px apart,
                // and the last one, at y 244, sags to 274, the bottom of the cocoon.
                painter.drawArc(QRectF(20, y - 30, 208, 60), 200 * 16, 140 * 16);
            }
            break;
        }
        }
    });
}

QImage SheetPainter::token_summon_and_death() {
    return sheet(5, 2, TOKEN_W, TOKEN_H, [](QPainter& painter, int frame) {
        if (frame < 5) { // summon: a column of light opening into a ring
            // t runs from 0 to 1 over the five frames. The ring grows from 30 x 36 to 120 x 136
            // while its pen thins from 10 to 4 and its opacity falls from 1 to 0.3.
            const qreal t = frame / 4.0;
            core_flash(painter, 40 + 80 * t, 1.0 - 0.5 * t);
            painter.setPen(QPen(PaintKit::faded(Qt::white, 1.0 - 0.7 * t), 10 - 6 * t));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(TOKEN_CENTRE, 30 + 90 * t, 36 + 100 * t);
            rays(painter, TOKEN_CENTRE, 8, 20 + 40 * t, 60 + 70 * t, 6,
                 PaintKit::faded(QColor(0xff, 0xff, 0xe8), 0.9 - 0.6 * t), t);
        } else { // destruction: shards and dust thrown out
            const qreal t = (frame - 5) / 4.0;
            core_flash(painter, 60 + 60 * t, 0.9 - 0.7 * t, QColor(0xff, 0xe8, 0xc8));
            // The same seed in each of the five frames gives a shard the same angle and the same
            // random distance, so it flies along one line. An extra draw inside the loop would
            // shift the later shards.
            QRandomGenerator random(51);
            painter.setPen(Qt::NoPen);
            for (int i = 0; i < 16; ++i) {
                const qreal angle = random.bounded(2 * M_PI);
                // At t = 0 the shards lie 46 to 62 px out, at t = 1 between 110 and 190 px. The
                // farthest then leave the cell and are cut by the clip.
                const qreal distance = 30 + (40 + random.bounded(40.0)) * (0.4 + 1.6 * t);
                const QPointF at =
                    TOKEN_CENTRE + QPointF(qCos(angle) * distance, qSin(angle) * distance * 1.1);
                painter.setBrush(PaintKit::faded(QColor(0xf0, 0xe8, 0xe0), 1.0 - 0.8 * t));
                painter.drawPolygon(PaintKit::star(at, 3, 10 - 4 * t, 4, angle));
            }
        }
    });
}

QImage SheetPainter::token_alchemy_states() {
    return sheet(4, 2, TOKEN_W, TOKEN_H, [](QPainter& painter, int frame) {
        // The seed depends on the cell, so the blotches of frame 0 and the sparks of frame 2 are
        // scattered differently.
        QRandomGenerator random(quint32(130 + frame));
        switch (frame) {
        case 0: // corroded: green-brown blotches eating the frame
            painter.setPen(Qt::NoPen);
            for (int i = 0; i < 12; ++i) {
                const qreal angle = random.bounded(2 * M_PI);
                painter.setBrush(QColor(0x6a, 0x8a, 0x20, 200));
                painter.drawEllipse(TOKEN_CENTRE + QPointF(qCos(angle) * 104, qSin(angle) * 120),
                                    10 + random.bounded(10), 8 + random.bounded(8));
            }
            break;
        case 1: // alchemical gold: a gilded sheen
            painter.setPen(QPen(QColor(0xff, 0xd8, 0x40, 220), 14));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(TOKEN_OUTER.adjusted(10, 10, -10, -10));
            painter.setPen(QPen(QColor(0xff, 0xff, 0xd0, 220), 3));
            // The highlight covers 30 to 110 degrees, counter-clockwise from the right, which puts
            // the shine at the upper right and across the top.
            painter.drawArc(TOKEN_OUTER.adjusted(10, 10, -10, -10), 30 * 16, 80 * 16);
            break;
        case 2: // catalysed: orange sparks
            for (int i = 0; i < 10; ++i) {
                const qreal angle = random.bounded(2 * M_PI);
                const QPointF at = TOKEN_CENTRE + QPointF(qCos(angle) * 110, qSin(angle) * 126);
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(0xff, 0x90, 0x20, 230));
                painter.drawPolygon(PaintKit::star(at, 4, 14, 4, angle));
            }
            break;
        case 3: // philosopher's stone: a red gem on top
            PaintKit::glow(painter, QPointF(124, 26), 36, QColor(0xff, 0x40, 0x40, 220));
            painter.setPen(QPen(QColor(0x60, 0x00, 0x00), 3));
            painter.setBrush(QColor(0xe0, 0x10, 0x20));
            painter.drawPolygon(
                QPolygonF({QPointF(124, 4), QPointF(144, 24), QPointF(124, 48), QPointF(104, 24)}));
            break;
        default: { // flash, additive
            const qreal t = (frame - 4) / 3.0;
            // The flash stays near full strength over frames 4 to 6 while it grows, then drops to
            // 0.35 in frame 7 at its widest, so it ends by fading and not by shrinking.
            const qreal strength = frame == 7 ? 0.35 : 0.95;
            core_flash(painter, 50 + 70 * t, strength, QColor(0xff, 0xf0, 0xb0));
            rays(painter, TOKEN_CENTRE, 12, 30 + 30 * t, 70 + 50 * t, 5,
                 PaintKit::faded(QColor(0xff, 0xe8, 0x90), strength), t);
            break;
        }
        }
    });
}

QImage SheetPainter::token_nautical_states() {
    return sheet(4, 2, TOKEN_W, TOKEN_H, [](QPainter& painter, int frame) {
        switch (frame) {
        case 0: { // ship: a rope round the frame and a wheel on top
            painter.setPen(QPen(QColor(0xb0, 0x88, 0x50), 9, Qt::DotLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(TOKEN_OUTER.adjusted(6, 6, -6, -6));
            painter.setPen(QPen(QColor(0x6a, 0x40, 0x18), 5));
            painter.drawEllipse(QPointF(124, 24), 18, 18);
            // The spokes are 26 px long and the rim has a radius of 18, so they stick out 8 px
            // like the handles of a wheel.
            rays(painter, QPointF(124, 24), 8, 0, 26, 4, QColor(0x6a, 0x40, 0x18));
            break;
        }
        case 1:
        case 2:
        case 3: {
            const QColor tones[] = {QColor(0xa0, 0x40, 0xe0), QColor(0x70, 0x90, 0x30),
                                    QColor(0xe0, 0xb0, 0x30)};
            // Frames 1 to 3 share this drawing and differ in tone, with frame - 1 as the index;
            // frame 3 also gets the coins.
            const QColor tone = tones[frame - 1];
            painter.setPen(QPen(PaintKit::faded(tone, 0.9), 10));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(TOKEN_OUTER.adjusted(6, 6, -6, -6));
            skull(painter, QPointF(124, 250), 40, tone.lighter(150));
            if (frame == 3) {
                painter.setPen(QPen(QColor(0x80, 0x60, 0x10), 2));
                painter.setBrush(QColor(0xff, 0xd0, 0x40));
                for (const QPointF coin :
                     {QPointF(66, 236), QPointF(182, 236), QPointF(40, 180), QPointF(208, 180)}) {
                    painter.drawEllipse(coin, 11, 11);
                }
            }
            break;
        }
        default: { // volley: flash then smoke, with transparency (drawn with normal blending)
            const int step = frame - 4;
            // A fixed seed for the four frames keeps each puff on its own angle. Its distance
            // grows by 22 px per step, from 20 to 39 px at first to 86 to 105 px at the end, while
            // its alpha falls from 220 to 85.
            QRandomGenerator random(150);
            for (int i = 0; i < 7; ++i) {
                const qreal angle = random.bounded(2 * M_PI);
                const qreal distance = 20 + step * 22 + random.bounded(20);
                PaintKit::glow(painter,
                               TOKEN_CENTRE + QPointF(qCos(angle) * distance, qSin(angle) * distance),
                               30 + step * 10, QColor(0x80, 0x78, 0x70, 220 - step * 45));
            }
            // The flash belongs to the first two steps and is painted after the smoke, so it
            // shines on top of it.
            if (step < 2) {
                PaintKit::glow(painter, TOKEN_CENTRE, 70 + step * 30,
                               QColor(0xff, 0xa0, 0x30, 240 - step * 90));
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(0xff, 0xf0, 0xa0));
                painter.drawPolygon(PaintKit::star(TOKEN_CENTRE, 9, 60 + step * 20, 20));
            }
            break;
        }
        }
    });
}

// Draws one mold in a 280 px cell, from back to front: ornaments, ring, cracks, gem seat, initials
// and finally the opening. The painter's state is restored at the end. Anything the caller painted
// under the opening is erased unless open_portrait is false.
void SheetPainter::draw_mold(QPainter& painter, const QString& class_key, int ornaments, bool corrupted,
                             bool open_portrait) {
    QColor base = ClassPalette::base(class_key);
    QColor accent = ClassPalette::accent(class_key);
    // Corruption replaces both class colours, so the initials are then the only trace of class_key
    // in the picture.
    if (corrupted) {
        base = QColor(0x3a, 0x14, 0x3c);
        accent = QColor(0xff, 0x30, 0x50);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Ornaments stay within radius 119 of the cell centre (140, 140).
    painter.setPen(QPen(accent.darker(150), 2));
    painter.setBrush(accent);
    for (int i = 0; i < ornaments; ++i) {
        // The circle is cut into one slot more than there are ornaments, and the slot at the
        // bottom, where the initials go, stays empty. Three ornaments land at 180, 270 and 360
        // degrees: left, top and right. With none the loop does not run.
        const qreal angle = M_PI / 2 + (i + 1) * 2 * M_PI / (ornaments + 1);
        const QPointF tip = QPointF(140, 140) + QPointF(qCos(angle) * 100, qSin(angle) * 100);
        // A four-pointed star looks the same after a quarter turn, so turning it by angle is
        // enough to aim a tip outwards. It reaches 100 + 12 = 112 px from the cell centre before
        // its outline.
        painter.drawPolygon(PaintKit::star(tip, 4, 12, 4, angle));
    }
    // The gradient is centred above and to the left of the opening, so the metal looks lit from
    // there.
    QRadialGradient metal(OPENING + QPointF(-20, -30), 120);
    metal.setColorAt(0, base.lighter(170));
    metal.setColorAt(0.6, base);
    metal.setColorAt(1, base.darker(220));
    painter.setPen(QPen(accent, 5));
    painter.setBrush(metal);
    painter.drawPath(PaintKit::ring(OPENING, 94, 65));
    painter.setPen(QPen(base.darker(250), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(OPENING, 80, 80);
    if (corrupted) {
        painter.setPen(QPen(QColor(0xff, 0x40, 0x60), 3, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 7; ++i) {
            const qreal angle = i * 2 * M_PI / 7 + 0.4;
            const QPointF direction(qCos(angle), qSin(angle));
            // Each crack is two lines that meet at a bend, 84 px out and 6 px to the side along
            // the perpendicular of direction. It starts at 67 and ends at 93, within the ring's 65
            // to 94.
            painter.drawLine(OPENING + direction * 67,
                             OPENING + direction * 84 + QPointF(direction.y(), -direction.x()) * 6);
            painter.drawLine(OPENING + direction * 84 + QPointF(direction.y(), -direction.x()) * 6,
                             OPENING + direction * 93);
        }
    }
    // The seat of the cost gem, 86 px above the opening's centre.
    painter.setPen(QPen(accent, 4));
    painter.setBrush(base.darker(180));
    painter.drawEllipse(QPointF(140, 72), 24, 24);
    PaintKit::outlined_text(painter, QRectF(110, 226, 60, 22),
                            PaintKit::initials(QString(class_key).replace('_', ' ')), PaintKit::font(16),
                            accent.lighter(130), QColor(10, 8, 8), 3);
    if (open_portrait) {
        // The radius of 65 has to match the inner radius of the ring above. The cut comes last
        // because the gem seat reaches down to y 96, or 98 with its pen, while the opening begins
        // at 93; the overlap is trimmed here.
        PaintKit::punch_ellipse(painter, QRectF(OPENING.x() - 65, OPENING.y() - 65, 130, 130));
    }
    painter.restore();
}

QImage SheetPainter::base_molds() {
    return sheet(5, 2, 280, 280, [](QPainter& painter, int frame) {
        if (frame < 9) {
            // The number of ornaments cycles through 3, 4, 5 and 6. The corrupted sheet uses the
            // same formula, so a hero keeps both its cell and its ornament count there.
            draw_mold(painter, mold_classes()[frame], 3 + frame % 4, false);
        } else {
            draw_mold(painter, "CONDE", 8, false);
        }
    });
}

QImage SheetPainter::corrupted_molds() {
    return sheet(5, 2, 280, 280, [](QPainter& painter, int frame) {
        if (frame < 9) {
            draw_mold(painter, mold_classes()[frame], 3 + frame % 4, true);
        } else {
            // The tenth cell is outside the list of nine heroes and is drawn in its plain class
            // colours, even on this sheet.
            draw_mold(painter, "OSSAIN", 10, false);
        }
    });
}

QImage SheetPainter::pair_molds(const QString& class_key) {
    // The left cell is the plain mold and the right one the corrupted mold, with the same six
    // ornaments.
    return sheet(2, 1, 280, 280,
                 [class_key](QPainter& painter, int frame) { draw_mold(painter, class_key, 6, frame == 1); });
}

QImage SheetPainter::elixir_molds() {
    return sheet(5, 2, 280, 280, [](QPainter& painter, int frame) {
        if (frame < 5) {
            const QColor elixir = elixir_colours()[frame];
            // The portrait is hidden on this mold, so the opening holds the elixir itself.
            QRadialGradient liquid(OPENING + QPointF(-15, -20), 80);
            liquid.setColorAt(0, elixir.lighter(150));
            liquid.setColorAt(1, elixir.darker(200));
            painter.setPen(Qt::NoPen);
            painter.setBrush(liquid);
            // One pixel larger than the opening, so no gap shows along the ring's soft inner edge.
            // The liquid has to be painted before the mold, whose ring covers its border.
            painter.drawEllipse(OPENING, 66, 66);
            // The last argument leaves the opening unpunched; punching it would erase the liquid
            // just painted.
            draw_mold(painter, "O_ALQUIMISTA", 5, false, false);
            return;
        }
        // Frames 5 to 9 carry one to five gems and no mold, on a transparent cell. The gems fill
        // up from -150 degrees at the upper left, over the top, to -30 at the upper right, on
        // radius 80 in the middle of the ring.
        const int gems = frame - 4;
        for (int i = 0; i < gems; ++i) {
            const qreal angle = qDegreesToRadians(-150.0 + i * 30.0);
            const QPointF at = OPENING + QPointF(qCos(angle) * 80, qSin(angle) * 80);
            PaintKit::glow(painter, at, 18, QColor(0xff, 0x50, 0x50, 200));
            painter.setPen(QPen(QColor(0x60, 0, 0), 2));
            painter.setBrush(QColor(0xe0, 0x18, 0x30));
            painter.drawPolygon(QPolygonF(
                {at + QPointF(0, -11), at + QPointF(9, 0), at + QPointF(0, 11), at + QPointF(-9, 0)}));
        }
    });
}

QImage SheetPainter::elixir_spin() {
    return sheet(5, 2, 280, 280, [](QPainter& painter, int frame) {
        const qreal angle = frame * 2 * M_PI / 10;
        // The cosine is the apparent width of a disc turning about its vertical axis, and its sign
        // tells which face is seen: frames 3 to 7 show the back.
        const qreal turn = qCos(angle);
        painter.save();
        painter.translate(140, 0);
        // Scaling between the two translations squeezes the mold about x = 140. The floor of 0.08
        // prevents a mold of no width; with ten frames the narrowest is cos 72 degrees, about
        // 0.31, so it would come into play only with another frame count.
        painter.scale(qMax(0.08, qAbs(turn)), 1.0);
        painter.translate(-140, 0);
        draw_mold(painter, turn >= 0 ? "O_ALQUIMISTA" : "NEUTRO", 5, false);
        painter.restore();
        // A mark on the rim shows which way the mold turns.
        const QPointF mark(140 + qSin(angle) * 88, OPENING.y());
        PaintKit::glow(painter, mark, 16,
                       turn >= 0 ? QColor(0x50, 0xff, 0xe8, 230) : QColor(0x50, 0xff, 0xe8, 90));
    });
}

QImage SheetPainter::awakening_molds() {
    static const QStringList rows{"PAJE_ARAQUEM", "CALISTO", "O_BISPO"};
    // Rows are classes and columns are levels 0 to 3. The shift inside the cell moves the drawing
    // but not the clip that sheet() has already set, so the 21 px trimmed from each side cannot
    // spill into a neighbour.
    return sheet(4, 3, 238, 238, [](QPainter& painter, int frame) {
        const int level = frame % 4;
        // The 238 cell is the visible middle of a 280 mold cell: opening at (119, 137), radius 65.
        painter.translate(-21, -21);
        // Painted first so that it shines from behind the mold; the part inside the opening is
        // punched out again. Level 3 has radius 118 and opacity 0.9, while level 0 has neither
        // glow nor ornaments.
        if (level > 0) {
            PaintKit::glow(painter, QPointF(140, 140), 100 + level * 6,
                           PaintKit::faded(ClassPalette::accent(rows[frame / 4]), 0.3 + 0.2 * level));
        }
        draw_mold(painter, rows[frame / 4], level * 4, false);
    });
}

QImage SheetPainter::necromancy_molds() {
    return sheet(4, 1, 280, 280, [](QPainter& painter, int frame) {
        // One entry per frame. The last frame is the corrupted mold and goes back to six spikes,
        // the count of frame 1.
        const int spikes[] = {3, 6, 10, 6};
        draw_mold(painter, "NECROMANTE", spikes[frame], frame == 3);
        if (frame == 1 || frame == 2) {
            painter.setPen(Qt::NoPen);
            for (int i = 0; i < frame * 2; ++i) {
                // Frame 1 has two lights, at 200 and 270 degrees, and frame 2 has four, 35 degrees
                // apart from 200 to 305. Angles between 180 and 360 lie in the upper half, as y
                // grows downwards.
                const qreal angle = qDegreesToRadians(200.0 + i * 140.0 / (frame * 2));
                PaintKit::glow(painter, OPENING + QPointF(qCos(angle) * 80, qSin(angle) * 80), 10,
                               QColor(0x80, 0xff, 0xd8, 220));
            }
        }
    });
}

QImage SheetPainter::quest_sheet() {
    return sheet(4, 2, 192, 288, [](QPainter& painter, int frame) {
        // A glow cycle that peaks at frame 4.
        const qreal strength = 0.35 + 0.65 * (1.0 - qAbs(frame - 4) / 4.0);
        // strength is 0.35 at frame 0, 1 at frame 4 and about 0.51 at both frame 1 and frame 7, so
        // the cycle repeats without a jump. It drives the radius, the alpha and the brightness of
        // the gold together.
        PaintKit::glow(painter, QPointF(96, 144), 70 + 24 * strength,
                       QColor(0xff, 0xd0, 0x40, int(255 * strength)));
        const QColor gold = QColor(0xff, 0xc0, 0x30).lighter(100 + int(60 * strength));
        painter.setPen(QPen(QColor(0x60, 0x38, 0x00), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(gold);
        // The tapering bar and the disc below it form an exclamation mark.
        painter.drawPolygon(
            QPolygonF({QPointF(74, 40), QPointF(118, 40), QPointF(106, 190), QPointF(86, 190)}));
        painter.drawEllipse(QPointF(96, 230), 20, 20);
        // A sparkle running round the mark gives every step of the cycle its own look.
        const qreal angle = frame * M_PI / 4;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xff, 0xf8, 0xd0));
        painter.drawPolygon(
            PaintKit::star(QPointF(96 + qCos(angle) * 70, 140 + qSin(angle) * 100), 4, 12, 3));
    });
}

QImage SheetPainter::secret_sheet() {
    return sheet(4, 2, 256, 288, [](QPainter& painter, int frame) {
        const QPointF centre(128, 144);
        const QColor violet(0xa0, 0x50, 0xf0);
        // The cells play as charging (0 to 4), flash (5) and shards (6 and 7). The later phases
        // return early, so the code after them can count on a frame of at most 4.
        if (frame >= 6) { // shards flying off over the revealed card
            const qreal t = (frame - 5) / 2.0;
            // The same seed in both frames keeps each shard on its line: 80 to 100 px out in frame
            // 6 and 120 to 140 px in frame 7.
            QRandomGenerator random(60);
            painter.setPen(Qt::NoPen);
            for (int i = 0; i < 14; ++i) {
                const qreal angle = random.bounded(2 * M_PI);
                const qreal distance = 40 + 80 * t + random.bounded(20);
                painter.setBrush(PaintKit::faded(violet.lighter(150), 1.0 - 0.4 * t));
                painter.drawPolygon(
                    PaintKit::star(centre + QPointF(qCos(angle), qSin(angle)) * distance, 3, 14, 5, angle));
            }
            return;
        }
        if (frame == 5) { // the flash in which the card appears
            PaintKit::glow(painter, centre, 140, QColor(255, 255, 255, 255));
            rays(painter, centre, 16, 40, 130, 6, QColor(0xf0, 0xe0, 0xff));
            return;
        }
        const qreal charge = frame / 4.0;
        PaintKit::glow(painter, centre, 90 + 30 * charge, PaintKit::faded(violet, 0.5 + 0.5 * charge));
        painter.save();
        painter.translate(centre);
        // The tilt changes side from frame to frame and grows with the charge: 0, -1.5, 3, -4.5
        // and 6 degrees.
        painter.rotate(frame == 0 ? 0 : (frame % 2 ? -6 : 6) * charge);
        painter.setPen(QPen(QColor(0x30, 0x10, 0x50), 4));
        painter.setBrush(QColor(0x50, 0x20, 0x80));
        painter.drawPolygon(QPolygonF({QPointF(0, -110), QPointF(80, 0), QPointF(0, 110), QPointF(-80, 0)}));
        painter.restore();
        // Drawn after restore(), so the question mark stays upright while the diamond behind it
        // shakes.
        PaintKit::outlined_text(painter, QRectF(68, 84, 120, 120), QStringLiteral("?"), PaintKit::font(110),
                                QColor(0xf0, 0xe0, 0xff).lighter(100 + int(30 * charge)),
                                QColor(0x20, 0x08, 0x30), 6);
    });
}

QImage SheetPainter::cannon_base() {
    QImage image = PaintKit::canvas(296, 296);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient bronze(QPointF(120, 110), 170);
    bronze.setColorAt(0, QColor(0xd8, 0xa8, 0x60));
    bronze.setColorAt(1, QColor(0x5a, 0x38, 0x18));
    painter.setPen(QPen(QColor(0x30, 0x1c, 0x08), 6));
    painter.setBrush(bronze);
    // The centre (148, 148) is also the pivot of the turret image, so the two pictures line up
    // when stacked. With half of its pen the disc reaches 145 px, inside the 148 px half width.
    painter.drawEllipse(QPointF(148, 148), 142, 142);
    painter.setBrush(QColor(0x3a, 0x2a, 0x1a));
    painter.drawEllipse(QPointF(148, 148), 96, 96);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf0, 0xd0, 0x90));
    for (int i = 0; i < 12; ++i) {
        const qreal angle = i * M_PI / 6;
        // The twelve studs sit on radius 120, between the dark inner disc at 96 and the outer edge
        // at 142.
        painter.drawEllipse(QPointF(148 + qCos(angle) * 120, 148 + qSin(angle) * 120), 6, 6);
    }
    return image;
}

namespace {

// Draws the gun pointing up, with pivot as the local origin. scale applies to the outlines as
// well, so a smaller turret keeps its proportions.
void turret(QPainter& painter, QPointF pivot, qreal scale, bool supercharged) {
    painter.save();
    painter.translate(pivot);
    painter.scale(scale, scale);
    const QColor iron = supercharged ? QColor(0x50, 0x30, 0x38) : QColor(0x48, 0x4c, 0x54);
    painter.setPen(QPen(QColor(0x10, 0x10, 0x14), 5));
    painter.setBrush(iron.lighter(140));
    const qreal barrel_width = supercharged ? 30 : 36;
    // Two barrels of 30 px at -22 and 22 leave a gap of 14 px between them; the plain turret has a
    // single wider barrel on the axis.
    const QList<qreal> offsets = supercharged ? QList<qreal>{-22, 22} : QList<qreal>{0};
    for (const qreal offset : offsets) {
        painter.drawRoundedRect(QRectF(offset - barrel_width / 2, -146, barrel_width, 150), 8, 8);
        painter.drawRect(QRectF(offset - barrel_width / 2 - 5, -146, barrel_width + 10, 16));
    }
    QRadialGradient body(QPointF(-18, -18), 80);
    body.setColorAt(0, iron.lighter(180));
    body.setColorAt(1, iron.darker(160));
    painter.setBrush(body);
    // Painted after the barrels so that the round body covers their lower ends, which reach 4 px
    // past the pivot.
    painter.drawEllipse(QPointF(0, 0), 62, 62);
    if (supercharged) {
        painter.setPen(QPen(QColor(0xff, 0x50, 0x30), 6));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(0, 0), 44, 44);
        // The crossbar runs from -40 to 40, just past the outer sides of the barrels at -37 and
        // 37, and ties them together.
        painter.drawLine(QPointF(-40, -100), QPointF(40, -100));
    }
    painter.restore();
}

} // namespace

QImage SheetPainter::cannon_turret(bool supercharged) {
    QImage image = PaintKit::canvas(296, 296);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    turret(painter, QPointF(148, 148), 1.0, supercharged);
    return image;
}

QImage SheetPainter::cannon_firing() {
    // Painted once and reused in the four frames. The lambda can hold it by reference because
    // sheet() runs the lambda before it returns.
    const QImage base = cannon_base();
    return sheet(4, 1, 384, 704, [&base](QPainter& painter, int frame) {
        // The base is drawn 268 px across, centred at (192, 540) of each frame.
        const qreal scale = 268.0 / 296.0;
        painter.drawImage(QRectF(192 - 134, 540 - 134, 268, 268), base);
        // The barrel points up, so a positive offset pushes the gun back: 0, 14, 8 and 0 px over
        // the frames. The base does not move.
        const qreal recoil = frame == 1 ? 14 : (frame == 2 ? 8 : 0);
        turret(painter, QPointF(192, 540 + recoil), scale, false);
        // The barrel is 146 px long before scaling, about 132 px here, so the muzzle lies near y
        // 408 at rest and near 422 at full recoil. Flash and smoke hang on this point and follow
        // the recoil.
        const QPointF muzzle(192, 540 + recoil - 146 * scale);
        // The flash fills frames 0 and 1 and the smoke frames 1 to 3. They meet in frame 1, where
        // the smoke is painted over the flash.
        if (frame <= 1) {
            const qreal size = frame == 0 ? 80 : 140;
            PaintKit::glow(painter, muzzle + QPointF(0, -size * 0.6), size * 1.2,
                           QColor(0xff, 0xa0, 0x30, 230));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xff, 0xf0, 0xa0));
            painter.drawPolygon(PaintKit::star(muzzle + QPointF(0, -size * 0.5), 7, size * 0.7, size * 0.25));
        }
        if (frame >= 1) {
            for (int i = 0; i < 5; ++i) {
                // Each frame lifts the puffs by 50 px, widens them by 12 and takes 45 off their
                // alpha, from 155 in frame 1 to 65 in frame 3. The highest one then lies 266 px
                // above the muzzle with radius 86 and still fits in the tall cell.
                PaintKit::glow(painter, muzzle + QPointF((i - 2) * 26, -60 - frame * 50 - i * 14),
                               50 + frame * 12, QColor(0x90, 0x88, 0x80, 200 - frame * 45));
            }
        }
    });
}
