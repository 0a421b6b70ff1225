#pragma once
// Pictures multiplied by a tint whose components may exceed 1 (brightening), computed exactly per
// pixel and kept per picture and tint, so that a steady tint costs one computation.
#include <QImage>
#include <QVector4D>

class TintCache {
public:
    // The picture with its red, green and blue multiplied by the tint's (clamped); the tint's alpha
    // is not applied (the painter's opacity carries it).
    static QImage tinted(const QImage& picture, const QVector4D& tint);
    static void clear();
    // Cost bound of the cache in kilobytes of pixels.
    static void set_capacity_kb(int kb);
};
