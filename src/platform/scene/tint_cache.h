#pragma once
// Pictures multiplied by a tint whose components may exceed 1 (brightening), computed exactly per
// pixel and kept per picture and tint, so that a steady tint costs one computation.
#include <QImage>
#include <QVector4D>

class TintCache {
public:
    // The picture with its red, green and blue multiplied by the tint's (clamped); the tint's alpha
    // is not applied (the painter's opacity carries it). With a part (inside the picture), only that
    // part, as a picture of its own: a frame of a sprite sheet costs its frame, not the sheet.
    static QImage tinted(const QImage& picture, const QVector4D& tint, const QRect& part = QRect());
    // The tint as the cache tells tints apart (never 0), for keys of pictures made from a tinted one.
    static quint64 key_of(const QVector4D& tint);
    static void clear();
    // Cost bound of the cache in kilobytes of pixels.
    static void set_capacity_kb(int kb);
};
