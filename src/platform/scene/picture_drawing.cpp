#include "platform/scene/picture_drawing.h"

#include "platform/packaged_files.h"
#include "platform/scene/picture_cache.h"
#include "platform/scene/tint_cache.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Large pictures shown scaled, kept already scaled to the whole pixels they cover: a slowly
// growing or shrinking picture (a breathing figure) is scaled again only when its size in pixels
// changes, and copied untransformed in between. Copying is what keeps a part repainted the same as
// the whole: drawing scaled straight into a clipped part would sample the picture a little
// differently where the part begins.
struct ScaledPicture {
    qint64 source_key;
    QRectF source;
    QSize size;
    // The pixels, with room to spare: a picture growing step by step is scaled into the memory of
    // a copy it no longer needs, not into memory the system has to hand out and clear again.
    std::unique_ptr<uchar[]> pixels;
    qint64 bytes = 0;
    QImage image; // over `pixels`
};

// Packaged pictures read once; the least recently used are read again when they come back.
constexpr qint64 LOADED_CAPACITY_BYTES = 32 * 1024 * 1024;

constexpr qint64 SCALED_MIN_PIXELS = 256 * 256;
constexpr qint64 SCALED_CAPACITY_BYTES = 4 * 1920 * 1080 * 4;

std::vector<ScaledPicture>& scaled_pictures() {
    static std::vector<ScaledPicture> kept; // most recently used last
    return kept;
}

const QImage& scaled_picture(const QImage& image, const QRectF& source, const QSize& size) {
    auto& kept = scaled_pictures();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->source_key == image.cacheKey() && it->source == source && it->size == size) {
            std::rotate(it, it + 1, kept.end());
            return kept.back().image;
        }
    }
    const qint64 needed = qint64(size.width()) * size.height() * 4;
    ScaledPicture made{image.cacheKey(), source, size, nullptr, 0, QImage()};
    qint64 total = 0;
    for (const ScaledPicture& k : kept) {
        total += k.bytes;
    }
    // The oldest go until the new one fits; the first of them with room enough lends its memory.
    while (!kept.empty() &&
           total + (made.pixels ? made.bytes : needed + needed / 8) > SCALED_CAPACITY_BYTES) {
        ScaledPicture& oldest = kept.front();
        total -= oldest.bytes;
        if (!made.pixels && oldest.bytes >= needed && oldest.bytes <= 2 * needed) {
            oldest.image = QImage();
            made.pixels = std::move(oldest.pixels);
            made.bytes = oldest.bytes;
        }
        kept.erase(kept.begin());
    }
    if (!made.pixels) {
        made.bytes = needed + needed / 8;
        made.pixels = std::make_unique_for_overwrite<uchar[]>(size_t(made.bytes));
    }
    made.image = QImage(made.pixels.get(), size.width(), size.height(), qsizetype(size.width()) * 4,
                        QImage::Format_ARGB32_Premultiplied);
    // Every pixel is written: the picture replaces whatever the memory held.
    QPainter p(&made.image);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), image, source);
    p.end();
    kept.push_back(std::move(made));
    return kept.back().image;
}

// Draws a large picture that is only moved and scaled on a raster target from its scaled copy;
// false when it is to be drawn transformed (turned, mirrored, small, or on OpenGL).
bool draw_scaled(QPainter& painter, const QImage& image, const QRectF& target, const QRectF& source) {
    const QTransform t = painter.transform();
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0 || !painter.paintEngine() ||
        painter.paintEngine()->type() != QPaintEngine::Raster) {
        return false;
    }
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF device = t.mapRect(target);
    const QRectF pixels(device.topLeft() * dpr, device.size() * dpr);
    const QSize size(int(std::lround(pixels.width())), int(std::lround(pixels.height())));
    if (qint64(size.width()) * size.height() < SCALED_MIN_PIXELS ||
        qint64(size.width()) * size.height() * 4 > SCALED_CAPACITY_BYTES / 2) {
        return false;
    }
    if (size == QSize(int(source.width()), int(source.height())) && source.toRect() == source) {
        return false; // shown at its own size: the painter copies it as it is
    }
    const QImage& scaled = scaled_picture(image, source, size);
    painter.save();
    painter.setTransform(QTransform::fromScale(1.0 / dpr, 1.0 / dpr));
    painter.drawImage(QPointF(std::round(pixels.left()), std::round(pixels.top())), scaled);
    painter.restore();
    return true;
}

// The picture as the state shows it, for drawing its `source` part: a tinted part of a larger
// picture (a sprite sheet's frame) is tinted alone, and `source` then names it in the result.
QImage for_part(const QImage& picture, const DrawState& state, QRectF& source) {
    if (!state.has_colour_tint()) {
        return picture;
    }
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
    return place(mode, source, rect).target.intersected(rect);
}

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
    QRectF src = source.isNull() ? QRectF(picture.rect()) : source;
    const QImage image = for_part(picture, state, src);
    if (mode == StretchMode::Tile) {
        const QImage tile = src == QRectF(image.rect()) ? image : image.copy(src.toAlignedRect());
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        for (qreal y = rect.top(); y < rect.bottom(); y += tile.height()) {
            for (qreal x = rect.left(); x < rect.right(); x += tile.width()) {
                painter.drawImage(QPointF(x, y), tile);
            }
        }
        painter.restore();
        return;
    }
    const Placement p = place(mode, src, rect);
    if (!p.target.isEmpty() && !draw_scaled(painter, image, p.target, p.source)) {
        painter.drawImage(p.target, image, p.source);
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
    const qreal ky = std::min(1.0, rect.height() / std::max(1e-6, m.top() + m.bottom()));
    const qreal tl = m.left() * kx, tr = m.right() * kx, tt = m.top() * ky, tb = m.bottom() * ky;
    const qreal sx[4] = {s.left(), s.left() + m.left(), s.right() - m.right(), s.right()};
    const qreal sy[4] = {s.top(), s.top() + m.top(), s.bottom() - m.bottom(), s.bottom()};
    const qreal dx[4] = {rect.left(), rect.left() + tl, rect.right() - tr, rect.right()};
    const qreal dy[4] = {rect.top(), rect.top() + tt, rect.bottom() - tb, rect.bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF src(QPointF(sx[col], sy[row]), QPointF(sx[col + 1], sy[row + 1]));
            const QRectF dst(QPointF(dx[col], dy[row]), QPointF(dx[col + 1], dy[row + 1]));
            if (src.width() > 0 && src.height() > 0 && dst.width() > 0 && dst.height() > 0) {
                painter.drawImage(dst, image, src);
            }
        }
    }
}

QImage PictureDrawing::load(const QString& packaged_path) {
    static PictureCache<QString> pictures(LOADED_CAPACITY_BYTES);
    if (const QImage* kept = pictures.find(packaged_path)) {
        return *kept;
    }
    bool ok = false;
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
