/*
 * Turns SVG text into images and keeps them in one cache for the whole process, keyed by scale and
 * text. Failed or oversized drawings return a null image before anything is stored.
 */
#include "platform/scene/svg_icons.h"

#include "platform/scene/picture_cache.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace {

PictureCache<QString>& icons() {
    static PictureCache<QString> cache(16 * 1024 * 1024);
    return cache;
}

} // namespace

QImage SvgIcons::rasterise(const QString& svg, qreal scale) {
    scale = std::clamp(scale, 0.05, 16.0);
    // Four significant digits: 1.00001 and 1 both give "1" and share an image.
    const QString key = QString::number(scale, 'g', 4) + u'|' + svg;
    if (const QImage* kept = icons().find(key)) {
        return *kept;
    }
    QSvgRenderer renderer(svg.toUtf8());
    if (!renderer.isValid()) {
        return {};
    }
    const QSizeF declared = renderer.defaultSize();
    // Rounds up so no edge is lost: 24 units at scale 1.1 take 27 pixels.
    const QSize pixels(int(std::ceil(declared.width() * scale)), int(std::ceil(declared.height() * scale)));
    if (pixels.isEmpty() || pixels.width() > 4096 || pixels.height() > 4096) {
        return {};
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    icons().insert(key, image);
    return image;
}

int SvgIcons::cached_count() {
    return icons().count();
}

void SvgIcons::clear() {
    icons().clear();
}
