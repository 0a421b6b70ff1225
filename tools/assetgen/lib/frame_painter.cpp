/*
 * Paints the card frame, its gem and stat icons, and the oval token frames, at fixed pixel sizes
 * and tinted with the class's colours from ClassPalette. The card and token frames have
 * transparent openings, cut after the metal around them is painted; decoration that overlaps an
 * opening is added after the cut so that it survives. Positions are literal canvas pixels, so
 * moving one piece usually means moving its gradient and neighbours too.
 */
#include "frame_painter.h"

#include "class_palette.h"
#include "paint_kit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

namespace {

void panel(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& fill, const QColor& rim,
           qreal width) {
    // The rim straddles the rectangle's edge, half its width on each side. Pen and brush stay set
    // on the painter afterwards, so code drawing next must choose its own.
    painter.setPen(QPen(rim, width));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, radius, radius);
}

QImage oval_frame(const QColor& base, const QColor& rim) {
    QImage image = PaintKit::canvas(118, 140);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(1, 1, 116, 138);
    const QRectF window(10, 8, 98, 120);
    QLinearGradient metal(0, 0, 0, 140);
    metal.setColorAt(0, base.lighter(150));
    metal.setColorAt(0.5, base);
    metal.setColorAt(1, base.darker(180));
    painter.setPen(QPen(rim, 2.5));
    painter.setBrush(metal);
    // The ring's hole is 1 px larger than the window, and the inner rim line is drawn along that
    // same edge.
    painter.drawPath(PaintKit::ellipse_ring(outer, window.adjusted(-1, -1, 1, 1)));
    painter.setPen(QPen(rim.lighter(130), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(window.adjusted(-1, -1, 1, 1));
    // Comes last because the strokes at the inner edge reach slightly into the window; cutting it
    // now leaves exactly 98 by 120 px open.
    PaintKit::punch_ellipse(painter, window);
    return image;
}

} // namespace

QImage FramePainter::card_frame(const QString& class_key) {
    const QColor base = ClassPalette::base(class_key);
    const QColor accent = ClassPalette::accent(class_key);
    QImage image = PaintKit::canvas(360, 504);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 360, 504);
    body.setColorAt(0, base.lighter(130));
    body.setColorAt(1, base.darker(190));
    panel(painter, QRectF(4, 4, 352, 496), 26, body, accent, 6);
    panel(painter, QRectF(18, 18, 324, 468), 18, Qt::NoBrush, base.darker(220), 3);
    // Art window (16, 30, 148, 117 in card pixels): a rim, then cleared.
    panel(painter, QRectF(26, 54, 308, 246), 14, base.darker(240), accent.darker(120), 5);
    painter.save();
    // Clear mode sets the covered pixels to transparent whatever the brush colour. The rectangle
    // is the card-pixel window doubled: 16, 30, 148, 117 becomes 32, 60, 296, 234. Without the
    // restore afterwards, the panels below would cut holes instead of being painted.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(QRectF(32, 60, 296, 234), Qt::black);
    painter.restore();
    // Title banner, type plate and rule-text panel.
    QLinearGradient ribbon(0, 12, 0, 56);
    ribbon.setColorAt(0, base.darker(150));
    ribbon.setColorAt(1, base.darker(260));
    panel(painter, QRectF(74, 10, 260, 48), 12, ribbon, accent, 3);
    // Starts at y 272, above the window's lower edge at 294, so it has to be painted after the
    // window is cleared.
    panel(painter, QRectF(100, 272, 160, 40), 10, base.darker(230), accent, 3);
    // The face writes its rule text in cream, so the text panel is a dark, class-tinted slate.
    QLinearGradient slate(0, 320, 0, 458);
    // darker() divides the brightness by its argument over 100: a value of 200 drops to about 62
    // here and 47 at the foot.
    slate.setColorAt(0, base.darker(320));
    slate.setColorAt(1, base.darker(420));
    panel(painter, QRectF(38, 316, 284, 146), 14, slate, accent.darker(130), 3);
    painter.setPen(QPen(accent, 2));
    painter.setBrush(base.darker(260));
    // Covers the seam between the type plate, which ends at y 312, and the text panel, which
    // starts at 316.
    painter.drawEllipse(QPointF(179, 311), 11, 11);
    return image;
}

QImage FramePainter::mana_gem(const QString& class_key) {
    QImage image = PaintKit::canvas(92, 92);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient gem(QPointF(38, 34), 48);
    gem.setColorAt(0, QColor(0xa8, 0xd8, 0xff));
    gem.setColorAt(0.5, QColor(0x2a, 0x6c, 0xe0));
    gem.setColorAt(1, QColor(0x0c, 0x22, 0x70));
    painter.setPen(QPen(ClassPalette::accent(class_key), 5));
    painter.setBrush(gem);
    QPolygonF hexagon;
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees and stepping by 60 puts corners at the top and bottom and upright
        // sides left and right. The blue is the same for every class; only the rim and inner
        // circle change.
        const qreal angle = M_PI / 6 + i * M_PI / 3;
        hexagon << QPointF(46 + qCos(angle) * 42, 46 + qSin(angle) * 42);
    }
    painter.drawPolygon(hexagon);
    painter.setPen(QPen(ClassPalette::base(class_key).darker(150), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(46, 46), 30, 30);
    return image;
}

QImage FramePainter::attack_icon(const QString& class_key) {
    QImage image = PaintKit::canvas(96, 96);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient fill(QPointF(40, 38), 52);
    fill.setColorAt(0, QColor(0xff, 0xe0, 0x80));
    fill.setColorAt(0.6, QColor(0xe0, 0x90, 0x20));
    fill.setColorAt(1, QColor(0x80, 0x40, 0x08));
    painter.setPen(QPen(ClassPalette::base(class_key).darker(130), 5));
    painter.setBrush(fill);
    // Pi/8 is half the 45 degree spacing between the eight points.
    painter.drawPolygon(PaintKit::star(QPointF(48, 48), 8, 45, 38, M_PI / 8));
    // A faint sword behind the number.
    painter.setPen(QPen(QColor(0x60, 0x30, 0x08, 120), 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(26, 70), QPointF(70, 26));
    // The guard crosses the blade at right angles, at (32, 64), near its lower left end.
    painter.drawLine(QPointF(24, 56), QPointF(40, 72));
    return image;
}

QImage FramePainter::health_icon(const QString& class_key) {
    const QPointF opening(140, 158);
    QImage image = PaintKit::canvas(280, 280);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient fill(opening, 100);
    fill.setColorAt(0.6, QColor(0xe8, 0x40, 0x40));
    fill.setColorAt(1, QColor(0x80, 0x10, 0x18));
    painter.setPen(QPen(ClassPalette::accent(class_key), 6));
    painter.setBrush(fill);
    painter.drawPath(PaintKit::ring(opening, 98, 65));
    // The seat of the cost gem, 86 px above the opening's centre.
    painter.setPen(QPen(ClassPalette::accent(class_key), 4));
    painter.setBrush(ClassPalette::base(class_key).darker(160));
    // Painted after the ring because the seat straddles its outer edge: the ring's top is at y 60
    // and the seat runs from 48 to 96.
    painter.drawEllipse(QPointF(140, 72), 24, 24);
    painter.setPen(QPen(QColor(0xff, 0xc0, 0xc0, 160), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(opening, 72, 72);
    // The opening holds the class's medallion: its colours lit from the upper left and its
    // accent star, so the picture reads as the class's portrait where a power has no art.
    QRadialGradient disc(opening - QPointF(22, 26), 96);
    disc.setColorAt(0, ClassPalette::base(class_key).lighter(170));
    disc.setColorAt(0.55, ClassPalette::base(class_key));
    disc.setColorAt(1, ClassPalette::base(class_key).darker(220));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    // The same 65 px as the ring's inner radius, so the disc fills the opening and covers the
    // inner half of the ring's outline.
    painter.drawEllipse(opening, 65, 65);
    PaintKit::glow(painter, opening, 52, PaintKit::faded(ClassPalette::accent(class_key), 0.55));
    painter.setPen(QPen(ClassPalette::accent(class_key).darker(170), 3));
    painter.setBrush(ClassPalette::accent(class_key));
    painter.drawPolygon(PaintKit::star(opening, 8, 44, 19));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xff, 0xff, 70));
    painter.drawEllipse(QRectF(opening.x() - 38, opening.y() - 52, 56, 30));
    return image;
}

QImage FramePainter::token_frame(const QString& class_key) {
    return oval_frame(ClassPalette::base(class_key), ClassPalette::accent(class_key));
}

QImage FramePainter::token_state(const QString& state) {
    // States match by exact spelling; any other string, the empty one included, falls through to
    // the gold frame at the end.
    if (state == "guardiao") {
        QImage image = oval_frame(QColor(0x8c, 0x8c, 0x90), QColor(0xe0, 0xe0, 0xe8));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x40, 0x40, 0x48), 2));
        painter.setBrush(QColor(0xc8, 0xc8, 0xd0));
        QPainterPath shield;
        // The shield hangs from y 0 to 20 while the window opens at 8, so it covers some of the
        // opening. It must be drawn on the finished frame, since the cut inside oval_frame would
        // remove that part.
        shield.moveTo(59, 0);
        shield.lineTo(74, 4);
        shield.quadTo(74, 14, 59, 20);
        shield.quadTo(44, 14, 44, 4);
        shield.closeSubpath();
        painter.drawPath(shield);
        return image;
    }
    if (state == "peconha") {
        QImage image = oval_frame(QColor(0x3c, 0x9c, 0x30), QColor(0xb8, 0xff, 0x70));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x90, 0xff, 0x50));
        for (const QPointF drop : {QPointF(30, 128), QPointF(59, 136), QPointF(88, 128)}) {
            painter.drawEllipse(drop, 4, 5);
        }
        return image;
    }
    return oval_frame(QColor(0xb0, 0x8a, 0x48), QColor(0xf0, 0xd8, 0x90));
}
