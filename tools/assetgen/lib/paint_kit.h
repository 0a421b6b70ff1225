#pragma once
// Small drawing helpers shared by the painters: transparent canvases, PNG bytes, soft glows,
// rings, stars and outlined text. Everything is deterministic: no clock, no process-seeded hash.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class QPainter;

class PaintKit {
public:
    // FNV-1a over the UTF-8 bytes: the same on every run, unlike qHash.
    static quint32 stable_hash(const QString& text);

    // A fully transparent premultiplied canvas.
    static QImage canvas(int width, int height);
    static QByteArray png(const QImage& image);

    // Up to two upper-case initials of a display name ("Boto Cor-de-Rosa" gives "BC").
    static QString initials(const QString& name);
    static QFont font(qreal pixel_size, bool bold = true);
    // The colour with its opacity set to a (0 to 1, clamped).
    static QColor faded(QColor colour, qreal a);

    // A radial glow from colour at the centre to transparent at the radius.
    static void glow(QPainter& painter, QPointF centre, qreal radius, const QColor& colour);
    // An annulus between two radii.
    static QPainterPath ring(QPointF centre, qreal outer, qreal inner);
    static QPainterPath ellipse_ring(const QRectF& outer, const QRectF& inner);
    static QPolygonF star(QPointF centre, int points, qreal outer, qreal inner, qreal turn = 0.0);
    // Makes the ellipse inside rect fully transparent again.
    static void punch_ellipse(QPainter& painter, const QRectF& rect);
    // Text centred in rect with a dark outline, so it reads on any background.
    static void outlined_text(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                              const QColor& fill, const QColor& outline, qreal outline_width);
};
