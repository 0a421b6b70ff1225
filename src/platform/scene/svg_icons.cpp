#include "platform/scene/svg_icons.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace {

QHash<QString, QImage>& icons() {
    static QHash<QString, QImage> cache;
    return cache;
}

} // namespace

QImage SvgIcons::rasterise(const QString& svg, qreal scale) {
    scale = std::clamp(scale, 0.05, 16.0);
    const QString key = QString::number(scale, 'g', 4) + u'|' + svg;
    if (auto it = icons().constFind(key); it != icons().constEnd()) {
        return *it;
    }
    QSvgRenderer renderer(svg.toUtf8());
    if (!renderer.isValid()) {
        return {};
    }
    const QSizeF declared = renderer.defaultSize();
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
    return int(icons().size());
}

void SvgIcons::clear() {
    icons().clear();
}
