/*
 * Reads alpha along the border of a picture's part and keeps the last answer, so asking again
 * about the same picture and part costs two comparisons instead of a scan.
 */
#include "platform/scene/picture_edges.h"

bool PictureEdges::clear_around(const QImage& picture, const QRect& part) {
    const QImage::Format format = picture.format();
    // The row reads below index 32-bit pixels directly, so the part must lie inside the picture
    // and the layout must be one of these two.
    if (picture.isNull() || !picture.hasAlphaChannel() || part.isEmpty() || !picture.rect().contains(part) ||
        (format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied)) {
        return false;
    }
    const auto clear = [](QRgb pixel) { return qAlpha(pixel) <= CLEAR_ALPHA; };
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (!clear(line[part.left()]) || !clear(line[part.right()])) {
            return false;
        }
        // The first and last rows are read in full, the others only at their ends: a 100 × 50 part
        // takes about 300 reads, not 5000.
        if (y == part.top() || y == part.bottom()) {
            for (int x = part.left(); x <= part.right(); ++x) {
                if (!clear(line[x])) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool PictureEdges::of(const QImage& picture, const QRectF& source) const {
    if (picture.isNull()) {
        return false;
    }
    if (picture.cacheKey() != _key || source != _source) {
        _key = picture.cacheKey();
        _source = source;
        // A part on fractional pixels samples its neighbours: only whole pixels are looked into.
        _clear = source.toRect() == source && clear_around(picture, source.toRect());
    }
    return _clear;
}
