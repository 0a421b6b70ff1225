/*
 * Places pictures in rectangles and paints them stretched, tiled or in nine slices, and loads the
 * packaged ones. A colour tint is applied to just the part being drawn, after which source
 * coordinates must be moved to match the smaller tinted image. Stretched drawing first asks for a
 * kept scaled copy and tints only when the pixels are needed. Loaded pictures stay in a bounded
 * cache shared by all callers.
 */
#include "platform/scene/picture_drawing.h"

#include "platform/packaged_files.h"
#include "platform/scene/picture_cache.h"
#include "platform/scene/scaled_copies.h"
#include "platform/scene/tint_cache.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Packaged pictures read once; the least recently used are read again when they come back.
constexpr qint64 LOADED_CAPACITY_BYTES = 32 * 1024 * 1024;

// The picture as the state shows it, for drawing its `source` part: a tinted part of a larger
// picture (a sprite sheet's frame) is tinted alone, and `source` then names it in the result.
QImage for_part(const QImage& picture, const DrawState& state, QRectF& source) {
    if (!state.has_colour_tint()) {
        return picture;
    }
    // Rounded outwards to whole pixels, so edge pixels that are only partly covered are tinted
    // too: a part from 10.5 to 30.5 becomes 10 to 31, and after the shift below the source starts
    // at 0.5.
    const QRect part = source.toAlignedRect().intersected(picture.rect());
    if (part == picture.rect() || part.isEmpty()) {
        return TintCache::tinted(picture, state.tint);
    }
    source.translate(-part.topLeft());
    return TintCache::tinted(picture, state.tint, part);
}

} // namespace

PictureDrawing::Placement PictureDrawing::place(StretchMode mode, const QRectF& source, const QRectF& rect) {
    const QSizeF s = source.size();
    // An empty source would otherwise be divided by below; callers see an empty target and draw
    // nothing.
    if (s.isEmpty() || rect.isEmpty()) {
        return {QRectF(), QRectF()};
    }
    switch (mode) {
    case StretchMode::Scale:
    case StretchMode::Tile:
        return {rect, source};
    case StretchMode::Keep:
        return {QRectF(rect.topLeft(), s), source};
    case StretchMode::KeepCentered:
        return {QRectF(rect.center() - QPointF(s.width() / 2, s.height() / 2), s), source};
    case StretchMode::KeepAspect:
    case StretchMode::KeepAspectCentered: {
        // The smaller ratio makes both sides fit: 100 by 50 in 200 by 200 gives k = 2 and a target
        // of 200 by 100, which the centred mode places 50 down.
        const qreal k = std::min(rect.width() / s.width(), rect.height() / s.height());
        const QSizeF fitted(s.width() * k, s.height() * k);
        if (mode == StretchMode::KeepAspect) {
            return {QRectF(rect.topLeft(), fitted), source};
        }
        return {QRectF(rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), source};
    }
    case StretchMode::KeepAspectCovered: {
        // The largest part of the source with the rect's aspect, centred.
        const qreal k = std::max(rect.width() / s.width(), rect.height() / s.height());
        // The rect is measured in source pixels: for 100 by 50 in 200 by 200, k is 4 and the part
        // is 50 by 50, starting 25 in from the left.
        const QSizeF part(rect.width() / k, rect.height() / k);
        const QPointF origin = source.center() - QPointF(part.width() / 2, part.height() / 2);
        return {rect, QRectF(origin, part)};
    }
    }
    return {rect, source};
}

QRectF PictureDrawing::covered(StretchMode mode, const QRectF& source, const QRectF& rect) {
    if (mode == StretchMode::Tile) {
        return source.isEmpty() ? QRectF() : rect;
    }
    // The Keep modes use the picture's own size, which may reach past the rect: 100 by 50 kept in
    // 60 by 60 counts as 60 by 50.
    return place(mode, source, rect).target.intersected(rect);
}

// Frames count along each row from the top left. On a 400 by 200 sheet of 4 columns and 2 rows,
// frame 5 is column 1, row 1, at (100, 100). Counts below one become one and a frame out of range
// becomes the nearest valid one, so the divisions hold.
QRectF PictureDrawing::grid_frame(const QSizeF& sheet, int columns, int rows, int frame) {
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    frame = std::clamp(frame, 0, columns * rows - 1);
    const qreal w = sheet.width() / columns, h = sheet.height() / rows;
    return QRectF((frame % columns) * w, (frame / columns) * h, w, h);
}

QImage PictureDrawing::for_state(const QImage& picture, const DrawState& state) {
    return state.has_colour_tint() ? TintCache::tinted(picture, state.tint) : picture;
}

void PictureDrawing::draw(QPainter& painter, const QImage& picture, const QRectF& rect, StretchMode mode,
                          const DrawState& state, const QRectF& source) {
    if (picture.isNull()) {
        return;
    }
    const QRectF part = source.isNull() ? QRectF(picture.rect()) : source;
    if (mode == StretchMode::Tile) {
        QRectF src = part;
        const QImage image = for_part(picture, state, src);
        // Tiles are drawn unscaled and stepped by their own size, so a part is first cut out as an
        // image of whole pixels.
        const QImage tile = src == QRectF(image.rect()) ? image : image.copy(src.toAlignedRect());
        painter.save();
        // The last row and column may run over the edge: tiles 30 wide in a rect 100 wide start at
        // 0, 30, 60 and 90, and the clip leaves 10 of the last. Intersecting keeps any clip the
        // painter already had.
        painter.setClipRect(rect, Qt::IntersectClip);
        for (qreal y = rect.top(); y < rect.bottom(); y += tile.height()) {
            for (qreal x = rect.left(); x < rect.right(); x += tile.width()) {
                painter.drawImage(QPointF(x, y), tile);
            }
        }
        painter.restore();
        return;
    }
    const Placement p = place(mode, part, rect);
    if (p.target.isEmpty()) {
        return;
    }
    // Tinted only when no scaled copy is kept; the whole part is tinted, so that scaling samples
    // the same pixels either way.
    const auto prepared = [&] {
        QRectF src = part;
        const QImage image = for_part(picture, state, src);
        // for_part may have moved the part to the origin of a smaller image, so the placed source
        // moves by the same amount: for a part starting at x = 64, both shift by -64.
        return ScaledCopies::Source{image, p.source.translated(src.topLeft() - part.topLeft())};
    };
    // The key is built from the untinted picture and the tint's own key, so a kept copy can be
    // found without tinting anything.
    const ScaledCopies::Look look{picture.cacheKey(), part, p.source,
                                  state.has_colour_tint() ? TintCache::key_of(state.tint) : 0};
    if (!ScaledCopies::draw(painter, p.target, look, prepared)) {
        const ScaledCopies::Source s = prepared();
        painter.drawImage(p.target, s.picture, s.source);
    }
}

void PictureDrawing::draw_nine_slice(QPainter& painter, const QImage& picture, const QRectF& rect,
                                     const QMarginsF& m, const DrawState& state, const QRectF& source) {
    if (picture.isNull() || rect.isEmpty()) {
        return;
    }
    QRectF s = source.isNull() ? QRectF(picture.rect()) : source;
    const QImage image = for_part(picture, state, s);
    // Margins larger than the target shrink together, so the corners never overlap.
    const qreal kx = std::min(1.0, rect.width() / std::max(1e-6, m.left() + m.right()));
    // With margins of 20 and 40 on a target 30 long, the factor is 0.5 and the corners become 10
    // and 20. The tiny lower bound avoids dividing by zero when there are no margins.
    const qreal ky = std::min(1.0, rect.height() / std::max(1e-6, m.top() + m.bottom()));
    const qreal tl = m.left() * kx, tr = m.right() * kx, tt = m.top() * ky, tb = m.bottom() * ky;
    // The source is cut at the full margins and the target at the shrunk ones, so a corner that
    // lacks room is scaled down, not cropped.
    const qreal sx[4] = {s.left(), s.left() + m.left(), s.right() - m.right(), s.right()};
    const qreal sy[4] = {s.top(), s.top() + m.top(), s.bottom() - m.bottom(), s.bottom()};
    const qreal dx[4] = {rect.left(), rect.left() + tl, rect.right() - tr, rect.right()};
    const qreal dy[4] = {rect.top(), rect.top() + tt, rect.bottom() - tb, rect.bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF src(QPointF(sx[col], sy[row]), QPointF(sx[col + 1], sy[row + 1]));
            const QRectF dst(QPointF(dx[col], dy[row]), QPointF(dx[col + 1], dy[row + 1]));
            // A slice may have no extent, as with a zero margin or a middle squeezed out by shrunk
            // margins, and is then skipped.
            if (src.width() > 0 && src.height() > 0 && dst.width() > 0 && dst.height() > 0) {
                painter.drawImage(dst, image, src);
            }
        }
    }
}

QImage PictureDrawing::load(const QString& packaged_path) {
    static PictureCache<QString> pictures(LOADED_CAPACITY_BYTES);
    if (const QImage* kept = pictures.find(packaged_path)) {
        // The returned image shares its pixels and cacheKey with the kept one, so repeated loads
        // lead draw to the same scaled copies.
        return *kept;
    }
    bool ok = false;
    // For a path that is_safe_path refuses nothing is read and ok stays false, so the caller gets
    // a null image, as it does for a failed read or bytes that do not decode.
    const QByteArray bytes = PackagedFiles::is_safe_path(packaged_path)
                                 ? PackagedFiles::instance().read(packaged_path, &ok)
                                 : QByteArray();
    QImage image;
    if (ok && image.loadFromData(bytes)) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        pictures.insert(packaged_path, image); // a missing file is tried again later (a pack may mount)
    }
    return image;
}
