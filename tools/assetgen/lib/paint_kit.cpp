/*
 * Supplies stateless drawing primitives: a picture starts as a transparent canvas(), receives
 * glows, holes and text through the caller's QPainter, and leaves as bytes through png(). The
 * helpers that change the pen, brush or composition mode save and restore the painter, so the
 * caller's settings survive. ring() and star() build geometry alone, which the caller strokes and
 * fills with its own pen and brush.
 */
#include "paint_kit.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QtMath>

quint32 PaintKit::stable_hash(const QString& text) {
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        // quint8 drops the sign of char; otherwise a byte above 127, as in accented letters, could
        // sign-extend and flip the upper 24 bits too.
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return hash;
}

QImage PaintKit::canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QByteArray PaintKit::png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // zlib level 3: the default level spends most of the generation time for a tenth smaller files.
    writer.setQuality(60);
    writer.write(image.convertToFormat(QImage::Format_ARGB32));
    return bytes;
}

// Short words are skipped only in names of three or more words, so "O_BISPO" still gives "OB". If
// every word was skipped, the first two characters of the first word are used; a name without
// words gives "?".
QString PaintKit::initials(const QString& name) {
    QString letters;
    const QStringList words =
        name.split(QRegularExpression(QStringLiteral("[\\s_\\-,]+")), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        if (word.size() < 3 && words.size() > 2) {
            continue; // "de", "do", "da" say nothing about the card
        }
        letters += word.front().toUpper();
        if (letters.size() == 2) {
            break;
        }
    }
    if (letters.isEmpty() && !words.isEmpty()) {
        letters = words.front().left(2).toUpper();
    }
    return letters.isEmpty() ? QStringLiteral("?") : letters;
}

QFont PaintKit::font(qreal pixel_size, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qMax(1, qRound(pixel_size)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QColor PaintKit::faded(QColor colour, qreal a) {
    colour.setAlphaF(qBound(0.0, a, 1.0));
    return colour;
}

void PaintKit::glow(QPainter& painter, QPointF centre, qreal radius, const QColor& colour) {
    QRadialGradient gradient(centre, radius);
    QColor mid = colour;
    mid.setAlphaF(colour.alphaF() * 0.45);
    QColor edge = colour;
    edge.setAlpha(0);
    gradient.setColorAt(0.0, colour);
    gradient.setColorAt(0.4, mid);
    gradient.setColorAt(1.0, edge);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

QPainterPath PaintKit::ring(QPointF centre, qreal outer, qreal inner) {
    return ellipse_ring(QRectF(centre.x() - outer, centre.y() - outer, outer * 2, outer * 2),
                        QRectF(centre.x() - inner, centre.y() - inner, inner * 2, inner * 2));
}

QPainterPath PaintKit::ellipse_ring(const QRectF& outer, const QRectF& inner) {
    QPainterPath path;
    // Both ellipses run in the same direction, so only the odd-even rule leaves the inner one as a
    // hole.
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(outer);
    path.addEllipse(inner);
    return path;
}

QPolygonF PaintKit::star(QPointF centre, int points, qreal outer, qreal inner, qreal turn) {
    QPolygonF polygon;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top, since y grows downwards, and alternates outer and inner corners: 4
        // points give 8 corners 45 degrees apart.
        const qreal angle = turn - M_PI / 2 + i * M_PI / points;
        const qreal radius = (i % 2 == 0) ? outer : inner;
        polygon << centre + QPointF(qCos(angle) * radius, qSin(angle) * radius);
    }
    return polygon;
}

void PaintKit::punch_ellipse(QPainter& painter, const QRectF& rect) {
    painter.save();
    // Clear mode erases wherever the shape covers, whatever the brush colour; a pen would widen
    // the hole.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(rect);
    painter.restore();
}

void PaintKit::outlined_text(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                             const QColor& fill, const QColor& outline, qreal outline_width) {
    QFont fitted = font;
    const QFontMetricsF metrics(fitted);
    const qreal width = metrics.horizontalAdvance(text);
    if (width > rect.width() && width > 0) {
        // Shrinks to the width alone: 16 px text measuring 120 in a 60 px rect drops to 8 px. The
        // font must be sized in pixels for this.
        fitted.setPixelSize(qMax(1, int(fitted.pixelSize() * rect.width() / width)));
    }
    const QFontMetricsF fitted_metrics(fitted);
    const qreal x = rect.center().x() - fitted_metrics.horizontalAdvance(text) / 2;
    const qreal y = rect.center().y() + (fitted_metrics.ascent() - fitted_metrics.descent()) / 2;
    QPainterPath path;
    path.addText(QPointF(x, y), fitted, text);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (outline_width > 0) {
        // The stroke goes first because the fill then hides its inner half, leaving about half of
        // outline_width visible.
        painter.strokePath(path, QPen(outline, outline_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.fillPath(path, fill);
    painter.restore();
}
