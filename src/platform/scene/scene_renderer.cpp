#include "platform/scene/scene_renderer.h"

#include "platform/scene/element.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/tint_cache.h"

#include <algorithm>
#include <cmath>

namespace {

qreal pixel_scale_of(const QTransform& t) {
    return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

void apply_clip(QPainter& painter, const DrawList& list, int clip) {
    painter.setClipping(false);
    if (clip < 0) {
        return;
    }
    int chain[64];
    int n = 0;
    for (int c = clip; c >= 0 && n < 64; c = list.clips[size_t(c)].parent) {
        chain[n++] = c;
    }
    bool first = true;
    for (int i = n - 1; i >= 0; --i) {
        const DrawClip& c = list.clips[size_t(chain[i])];
        painter.setTransform(c.transform);
        painter.setClipPath(c.path, first ? Qt::ReplaceClip : Qt::IntersectClip);
        first = false;
    }
}

} // namespace

void SceneRenderer::paint(SceneTree& tree, QPainter& painter, qreal scale, qreal dpr) {
    Element::_deliver_entering(); // elements made since the frame are told before they are drawn
    _pixel_ratio = dpr;
    _list.build(tree.root(), QTransform::fromScale(scale, scale), DrawList::Mode::Render);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paint_list(_list, painter, 0);
    _last_items = int(_list.items.size());
    tree.clear_dirty();
}

bool SceneRenderer::paint_if_changed(SceneTree& tree, QPainter& painter, qreal scale, qreal dpr) {
    if (!tree.is_dirty()) {
        return false;
    }
    paint(tree, painter, scale, dpr);
    return true;
}

QImage SceneRenderer::render(SceneTree& tree, const QSize& size, qreal dpr, const QColor& background) {
    QImage image(QSize(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    if (tree.size() != QSizeF(size)) {
        tree.set_size(size);
    }
    QPainter painter(&image);
    SceneRenderer renderer;
    renderer.paint(tree, painter, dpr);
    painter.end();
    return image;
}

void SceneRenderer::paint_list(const DrawList& list, QPainter& painter, int depth) {
    int current_clip = -1;
    painter.setClipping(false);
    bool additive = false;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const DrawItem& item : list.items) {
        const float alpha = std::clamp(item.tint.w(), 0.0f, 1.0f);
        if (alpha <= 0.0f) {
            continue;
        }
        if (item.clip != current_clip) {
            apply_clip(painter, list, item.clip);
            current_clip = item.clip;
        }
        Element* e = item.element;
        if (e->is_additive() != additive) {
            additive = e->is_additive();
            painter.setCompositionMode(additive ? QPainter::CompositionMode_Plus
                                                : QPainter::CompositionMode_SourceOver);
        }
        painter.setTransform(item.transform);
        painter.setOpacity(alpha);
        if (item.cached_picture) {
            if (depth < 8) {
                paint_cached(e, item.transform, painter, depth);
                const QImage& picture = e->_cache_picture();
                if (!picture.isNull()) {
                    const QRectF bounds = e->rect().marginsAdded(QMarginsF(
                        e->cache_margin(), e->cache_margin(), e->cache_margin(), e->cache_margin()));
                    const QVector4D t = item.tint;
                    const bool tinted = t.x() != 1.0f || t.y() != 1.0f || t.z() != 1.0f;
                    painter.setTransform(item.transform);
                    painter.drawImage(bounds, tinted ? TintCache::tinted(picture, t) : picture);
                }
            }
            continue;
        }
        DrawState state;
        state.tint = item.tint;
        state.additive = additive;
        state.pixel_scale = pixel_scale_of(item.transform) * _pixel_ratio;
        e->draw(painter, state);
    }
    painter.setClipping(false);
    painter.setOpacity(1.0);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void SceneRenderer::paint_cached(Element* e, const QTransform& transform, QPainter& painter, int depth) {
    // Sharp at the size it is shown: a picture drawn larger than it was made is made again.
    const qreal wanted =
        std::clamp(std::ceil(pixel_scale_of(transform) * _pixel_ratio * 4.0) / 4.0, 0.25, 4.0);
    qreal& made_at = e->_cache_picture_scale();
    QImage& picture = e->_cache_picture();
    const bool dirty = e->_take_cache_dirty();
    if (!dirty && !picture.isNull() && made_at >= wanted && made_at <= wanted * 2.0) {
        return;
    }
    const qreal m = e->cache_margin();
    const QRectF bounds = e->rect().marginsAdded(QMarginsF(m, m, m, m));
    const QSize pixels(int(std::ceil(bounds.width() * wanted)), int(std::ceil(bounds.height() * wanted)));
    if (pixels.isEmpty()) {
        picture = QImage();
        return;
    }
    if (picture.size() != pixels) {
        picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    }
    picture.fill(Qt::transparent);
    made_at = wanted;
    QTransform base;
    base.scale(pixels.width() / bounds.width(), pixels.height() / bounds.height());
    base.translate(-bounds.left(), -bounds.top());
    DrawList content;
    content.build(e, base, DrawList::Mode::CacheContent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::Antialiasing, true);
    paint_list(content, p, depth + 1);
    p.end();
    e->process_cache_picture(picture);
    (void)painter;
}
