/*
 * Finds out by scanning alpha whether a picture is fully opaque, and keeps the answer for the last
 * picture only, so one instance alternating between two pictures scans at every change.
 */
#include "platform/scene/picture_opacity.h"

namespace {

bool every_pixel_opaque(const QImage& picture) {
    if (!picture.hasAlphaChannel()) {
        return true;
    }
    const QImage::Format format = picture.format();
    if (format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied) {
        return false; // other layouts with alpha are not looked into
    }
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(line[x]) != 255) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool PictureOpacity::of(const QImage& picture) const {
    if (picture.isNull()) {
        return false;
    }
    // Qt gives an image a new cache key when its pixels are modified, so a picture painted over is
    // scanned again.
    if (picture.cacheKey() != _key) {
        _key = picture.cacheKey();
        _opaque = every_pixel_opaque(picture);
    }
    return _opaque;
}
