#include "platform/scene/picture_drawing.h"

#include "platform/packaged_files.h"
#include "platform/scene/picture_cache.h"
#include "platform/scene/tint_cache.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Large pictures shown scaled, kept already scaled to the whole pixels they cover: a slowly
// growing or shrinking picture (a breathing figure) is scaled again only when its size in pixels
// changes, and copied untransformed in between.
struct ScaledPicture {
    qint64 source_key;
    QRectF source;
    QSize size;
    QImage image;
};

// Packaged pictures read once; the least recently used are read again when they come back.
constexpr qint64 LOADED_CAPACITY_BYTES = 32 * 1024 * 1024;

constexpr qint64 SCALED_MIN_PIXELS = 256 * 256;
constexpr qint64 SCALED_CAPACITY_PIXELS = 4 * 1920 * 1080;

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
    QImage scaled(size, QImage::Format_ARGB32_Premultiplied);
    scaled.fill(Qt::transparent);
    QPainter p(&scaled);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), image, source);
    p.end();
    qint64 total = qint64(size.width()) * size.height();
    for (const ScaledPicture& k : kept) {
        total += qint64(k.size.width()) * k.size.height();
    }
    while (!kept.empty() && total > SCALED_CAPACITY_PIXELS) {
        total -= qint64(kept.front().size.width()) * kept.front().size.height();
        kept.erase(kept.begin());
    }
    kept.push_back({image.cacheKey(), source, size, std::move(scaled)});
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
        qint64(size.width()) * size.height() > SCALED_CAPACITY_PIXELS / 2) {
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
