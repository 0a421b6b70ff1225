#include "platform/scene/scene_renderer.h"

#include "platform/scene/draw_occlusion.h"
#include "platform/scene/element.h"
#include "platform/scene/scaled_copies.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/tint_cache.h"

#include <QPaintEngine>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>

namespace {

qreal pixel_scale_of(const QTransform& t) {
    return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

// Whether a clip lets all of `part` (target pixels) through: clipping to it changes nothing there.
// The part is grown by two pixels so that curves flattened otherwise by the rasterizer and the
// antialiased rim of the clip's edge stay outside it.
bool clip_covers(const DrawClip& clip, const QRect& part) {
    if (part.isEmpty() || clip.transform.type() > QTransform::TxScale) {
        return false;
    }
    bool invertible = false;
    const QTransform inverse = clip.transform.inverted(&invertible);
    if (!invertible) {
        return false;
    }
    const QRectF local = inverse.mapRect(QRectF(part).adjusted(-2, -2, 2, 2));
    return clip.path.controlPointRect().contains(local) && clip.path.contains(local);
}

// Whether a clip and every clip around it let all of `part` through.
bool chain_covers(const DrawList& list, int clip, const QRect& part) {
    for (int n = 0; clip >= 0 && n < 64; clip = list.clips[size_t(clip)].parent, ++n) {
        if (!clip_covers(list.clips[size_t(clip)], part)) {
            return false;
        }
    }
    return clip < 0;
}

void apply_clip(QPainter& painter, const DrawList& list, int clip, const QRegion* area) {
    painter.setClipping(false);
    if (area) {
        painter.setTransform(QTransform());
        painter.setClipRegion(*area);
    }
    if (clip < 0) {
        return;
    }
    int chain[64];
    int n = 0;
    const QRect part = area ? area->boundingRect() : QRect();
    for (int c = clip; c >= 0 && n < 64; c = list.clips[size_t(c)].parent) {
        // A clip around all of the part repainted leaves the same pixels; rasterizing its shape
        // for every item it holds is what costs.
        if (!area || !clip_covers(list.clips[size_t(c)], part)) {
            chain[n++] = c;
        }
    }
    bool first = true;
    for (int i = n - 1; i >= 0; --i) {
        const DrawClip& c = list.clips[size_t(chain[i])];
        painter.setTransform(c.transform);
        painter.setClipPath(c.path, first && !area ? Qt::ReplaceClip : Qt::IntersectClip);
        first = false;
    }
}

// The pixel layout of what a painter paints into: a picture of it copies line by line.
QImage::Format target_format(QPainter& painter) {
    QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (device && device->devType() == QInternal::Image) {
        return static_cast<QImage*>(device)->format();
    }
    return QImage::Format_ARGB32_Premultiplied;
}

QRect outer(const QRectF& r) {
    return QRect(QPoint(int(std::floor(r.left())), int(std::floor(r.top()))),
                 QPoint(int(std::ceil(r.right())), int(std::ceil(r.bottom()))));
}

} // namespace

void SceneRenderer::configure_raster_threads() {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 2));
}

QRegion SceneRenderer::damage(SceneTree& tree, const QSize& size) {
    Element::_deliver_entering();
    const qreal scale = tree.content_scale();
    _damage_list.build(tree.root(), QTransform::fromScale(scale, scale), DrawList::Mode::Render);
    _damage_list_changes = tree.change_count();
    _damage_list_scale = scale;
    _damage_list_ratio = _pixel_ratio;
    hold_small_moves(_damage_list);
    _damage_list.take_footprints();
    _damage_changed = changes(_damage_list, size);
    _damage_size = size;
    const QRect whole(QPoint(0, 0), size);
    return (_damage_changed + _stale).intersected(whole);
}

void SceneRenderer::hold_small_moves(DrawList& list) const {
    constexpr float TINT_STEP = 1.0f / 128.0f;
    for (DrawItem& item : list.items) {
        if (!item.stepped) {
            continue;
        }
        const Element* e = item.element;
        const auto it = _shown.find(e->_uid());
        if (it == _shown.end() || it->second.print.serial != e->_redraw_serial()) {
            continue; // new, or drawn anew anyway
        }
        const DrawFootprint& before = it->second.print;
        if (before.transform == item.transform && before.tint == item.tint) {
            continue;
        }
        const QVector4D tint_change = item.tint - before.tint;
        if (std::max({std::abs(tint_change.x()), std::abs(tint_change.y()), std::abs(tint_change.z()),
                      std::abs(tint_change.w())}) >= TINT_STEP) {
            continue;
        }
        QRectF local;
        if (const std::optional<QRectF> drawn = e->drawn_area()) {
            local = *drawn;
        } else if (!e->size().isEmpty() || e->metaObject() == &Element::staticMetaObject) {
            local = e->rect();
        } else {
            continue; // draws anywhere: nothing says how far it moved
        }
        qreal moved = 0.0;
        for (const QPointF& corner :
             {local.topLeft(), local.topRight(), local.bottomLeft(), local.bottomRight()}) {
            const QPointF d = item.transform.map(corner) - before.transform.map(corner);
            moved = std::max(moved, std::hypot(d.x(), d.y()));
        }
        if (moved * _pixel_ratio < 1.0) {
            item.transform = before.transform;
            item.tint = before.tint;
        }
    }
}

QRegion SceneRenderer::changes(const DrawList& list, const QSize& size) {
    const quint64 pass = ++_pass;
    bool everything = size != _shown_size;
    QRegion changed;
    const auto add = [&](const QRectF& area, bool everywhere) {
        if (everywhere) {
            everything = true;
        } else if (!everything && !area.isEmpty()) {
            changed += outer(area);
        }
    };
    // The elements shown before too, in their drawing order now, with their drawing order before.
    _kept.clear();
    _found.assign(list.items.size(), nullptr);
    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawFootprint& now = list.footprints[i];
        const auto it = _shown.find(list.items[i].element->_uid());
        if (it == _shown.end()) {
            add(now.area, now.everywhere);
            continue;
        }
        Shown& before = it->second;
        before.seen = pass;
        _found[i] = &before;
        const bool moved = !now.draws_as(before.print);
        if (moved) {
            add(now.area, now.everywhere);
            add(before.print.area, before.print.everywhere);
        }
        _kept.push_back(
            {before.order, moved, before.print.area, before.print.everywhere, now.area, now.everywhere});
    }
    // What was shown and is gone (hidden, taken out of the tree or freed).
    for (const auto& [uid, shown] : _shown) {
        if (shown.seen != pass) {
            add(shown.print.area, shown.print.everywhere);
        }
    }
    // Drawn in another order (a child moved among its siblings, a z index or layer swapped): the
    // longest run of elements still in their old order stands; every other one changed its order
    // against some element and is repainted where it was and where it is.
    if (!everything) {
        for (const Kept& k : reordered()) {
            add(k.before, k.before_everywhere);
            add(k.now, k.now_everywhere);
        }
    }
    const QRect whole(QPoint(0, 0), size);
    return everything ? QRegion(whole) : changed.intersected(whole);
}

void SceneRenderer::take_changes(const DrawList& list, const QSize& size) {
    const quint64 pass = _pass;
    for (size_t i = 0; i < list.items.size(); ++i) {
        const Shown now{list.footprints[i], pass, int(i)};
        if (Shown* before = _found[i]) {
            *before = now;
        } else {
            _shown.insert_or_assign(list.items[i].element->_uid(), now);
        }
    }
    std::erase_if(_shown, [pass](const auto& entry) { return entry.second.seen != pass; });
    _found.clear();
    _shown_size = size;
}

std::vector<SceneRenderer::Kept> SceneRenderer::reordered() const {
    // The longest increasing run of the old orders (patience sorting), then everything outside it.
    std::vector<int> tails;                      // the last of the best run of each length, into _kept
    std::vector<int> previous(_kept.size(), -1); // the one before it in its run
    for (int i = 0; i < int(_kept.size()); ++i) {
        const int order = _kept[size_t(i)].order;
        const auto at = std::lower_bound(tails.begin(), tails.end(), order,
                                         [this](int k, int o) { return _kept[size_t(k)].order < o; });
        if (at != tails.begin()) {
            previous[size_t(i)] = *(at - 1);
        }
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<bool> stands(_kept.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[size_t(i)]) {
        stands[size_t(i)] = true;
    }
    std::vector<Kept> out;
    for (size_t i = 0; i < _kept.size(); ++i) {
        if (!stands[i] && !_kept[i].moved) {
            out.push_back(_kept[i]);
        }
    }
    return out;
}

void SceneRenderer::paint_area(SceneTree& tree, QPainter& painter, const QRegion& area, qreal dpr) {
    Element::_deliver_entering();
    _pixel_ratio = dpr;
    const qreal scale = tree.content_scale();
    // What this paint shows now becomes what was shown; where it differs from what was shown before
    // outside the area (a change since the frame asked for the area, or the window system asking
    // for a part only) is still to be painted.
    const QSize size = tree.window_size().toSize();
    QRegion changed;
    if (_damage_list_changes == tree.change_count() && _damage_list_scale == scale &&
        _damage_list_ratio == dpr && _damage_size == size) {
        std::swap(_list, _damage_list); // nothing changed since the frame asked what to repaint
        changed = _damage_changed;
    } else {
        _list.build(tree.root(), QTransform::fromScale(scale, scale), DrawList::Mode::Render);
        hold_small_moves(_list);
        _list.take_footprints();
        changed = changes(_list, size);
    }
    _damage_list_changes = 0;
    take_changes(_list, size);
    _stale = (_stale + changed).subtracted(area).intersected(QRect(QPoint(0, 0), size));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    _target_size = tree.window_size();
    paint_frame(_list, painter, &area);
    _last_items = int(_list.items.size());
    if (_stale.isEmpty()) {
        tree.clear_dirty();
    }
}

void SceneRenderer::paint(SceneTree& tree, QPainter& painter, qreal scale, qreal dpr) {
    Element::_deliver_entering(); // elements made since the frame are told before they are drawn
    _pixel_ratio = dpr;
    const qreal shown = scale * tree.content_scale();
    _list.build(tree.root(), QTransform::fromScale(shown, shown), DrawList::Mode::Render);
    _list.take_footprints();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    _target_size = tree.window_size() * scale;
    paint_frame(_list, painter, nullptr);
    _last_items = int(_list.items.size());
    tree.clear_dirty();
    // Painted at a scale of its own: the next changed part is the whole target.
    _damage_list_changes = 0;
    _shown.clear();
    _shown_size = QSize();
    _stale = QRegion();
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
    if (tree.window_size() != QSizeF(size)) {
        tree.set_size(size);
    }
    QPainter painter(&image);
    SceneRenderer renderer;
    renderer.paint(tree, painter, dpr);
    painter.end();
    return image;
}

void SceneRenderer::paint_frame(const DrawList& list, QPainter& painter, const QRegion* area) {
    const size_t n = list.items.size();
    const std::vector<DrawFootprint>& prints = list.footprints;
    const DrawOcclusion occlusion(list, prints, _target_size, _pixel_ratio);
    std::vector<char> skip = occlusion.hidden();
    for (size_t i = 0; i < n; ++i) {
        skip[i] = skip[i] || (!list.items[i].cached_picture && list.items[i].element->_draws_nothing());
    }
    LayerCache::Use use = LayerCache::Use::None;
    if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster) {
        const QSize pixels(int(std::ceil(_target_size.width() * _pixel_ratio - 1e-6)),
                           int(std::ceil(_target_size.height() * _pixel_ratio - 1e-6)));
        use = _layers.plan(list, prints, occlusion, pixels, _pixel_ratio, target_format(painter));
    } else {
        _layers.clear();
    }
    if (use == LayerCache::Use::Make) {
        std::vector<char> left_out(n);
        for (size_t i = 0; i < n; ++i) {
            left_out[i] = skip[i] || !_layers.is_kept(i);
        }
        QPainter p(&_layers.picture());
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.setRenderHint(QPainter::Antialiasing, true);
        paint_list(list, p, 0, nullptr, &left_out);
        p.end();
        _layers.made();
    }
    if (use != LayerCache::Use::None) {
        // The kept picture as it is: pixel for pixel what its items drew over the backdrop.
        const QImage& picture = _layers.picture();
        painter.setClipping(false);
        painter.setOpacity(1.0);
        painter.setTransform(QTransform());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (area) {
            const qreal r = _pixel_ratio;
            for (const QRect& part : *area) {
                painter.drawImage(QRectF(part), picture,
                                  QRectF(part.x() * r, part.y() * r, part.width() * r, part.height() * r));
            }
        } else {
            painter.drawImage(QPointF(0, 0), picture);
        }
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        for (size_t i = 0; i < n; ++i) {
            skip[i] = skip[i] || _layers.is_kept(i);
        }
    }
    _last_drawn = int(std::count(skip.begin(), skip.end(), 0));
    paint_list(list, painter, 0, area, &skip);
}

void SceneRenderer::paint_list(const DrawList& list, QPainter& painter, int depth, const QRegion* area,
                               const std::vector<char>* skip) {
    int current_clip = -1;
    painter.setClipping(false);
    const QRect area_bounds = area ? area->boundingRect() : QRect();
    if (area) {
        apply_clip(painter, list, -1, area);
    }
    bool additive = false;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        const float alpha = std::clamp(item.tint.w(), 0.0f, 1.0f);
        if (alpha <= 0.0f || (skip && (*skip)[i])) {
            continue;
        }
        int clip = item.clip;
        if (area) {
            bool unbounded = false;
            QRectF bounds = DrawList::bounds_of(item, &unbounded);
            if (unbounded && clip >= 0) {
                // Drawing without a size of its own, but never outside its clips.
                bounds = list.clip_bounds(clip);
                unbounded = false;
            }
            // Outside the part repainted: tested against each of its rectangles, since two small
            // parts far apart (a glow and a clock) span most of the window between them.
            if (!unbounded && (!area_bounds.intersects(outer(bounds)) || !area->intersects(outer(bounds)))) {
                continue;
            }
            // Its clips around all it draws of the part: the part alone clips it the same.
            if (!unbounded && clip >= 0 && chain_covers(list, clip, outer(bounds).intersected(area_bounds))) {
                clip = -1;
            }
        }
        if (clip != current_clip) {
            apply_clip(painter, list, clip, area);
            current_clip = clip;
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
                    // Made at its scale exactly, reaching up to a pixel past the margin.
                    const qreal made_at = e->_cache_picture_scale();
                    const QRectF bounds(e->rect().topLeft() - QPointF(e->cache_margin(), e->cache_margin()),
                                        QSizeF(picture.width() / made_at, picture.height() / made_at));
                    const QVector4D t = item.drawn_tint();
                    const bool tinted = t.x() != 1.0f || t.y() != 1.0f || t.z() != 1.0f;
                    const QImage shown = tinted ? TintCache::tinted(picture, t) : picture;
                    if (depth > 0 || !draw_posed(e, shown, bounds, item.transform, painter)) {
                        painter.setTransform(item.transform);
                        painter.drawImage(bounds, shown);
                    }
                }
            }
            continue;
        }
        DrawState state;
        state.tint = item.drawn_tint();
        state.additive = additive;
        state.pixel_scale = pixel_scale_of(item.transform) * _pixel_ratio;
        e->draw(painter, state);
    }
    painter.setClipping(false);
    painter.setOpacity(1.0);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

bool SceneRenderer::draw_posed(Element* e, const QImage& picture, const QRectF& bounds,
                               const QTransform& transform, QPainter& painter) {
    // Picture pixels to device pixels.
    const QTransform full =
        QTransform::fromScale(bounds.width() / picture.width(), bounds.height() / picture.height()) *
        QTransform::fromTranslate(bounds.left(), bounds.top()) * transform *
        QTransform::fromScale(_pixel_ratio, _pixel_ratio);
    if (full.type() == QTransform::TxProject) {
        return false;
    }
    const QPointF move(full.dx(), full.dy());
    const QTransform linear(full.m11(), full.m12(), full.m21(), full.m22(), 0, 0);
    const QPointF rounded(std::round(move.x()), std::round(move.y()));
    if (linear.isIdentity()) {
        // Already at its pixels: a plain copy.
        ScaledCopies::put(painter, rounded, picture, _pixel_ratio);
        return true;
    }
    Element::PosedPicture& posed = e->_posed_picture();
    const bool current =
        !posed.image.isNull() && posed.source == picture.cacheKey() && posed.linear == linear;
    if (!current) {
        const bool still = posed.last == linear;
        posed.last = linear;
        if (!still) {
            return false; // turning or growing right now: drawn transformed until it holds still
        }
        const QRect reach = ScaledCopies::reach_of(linear, QSizeF(picture.size()));
        const QPoint corner = reach.topLeft();
        const QSize pixels = reach.size();
        if (pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > 4096LL * 4096LL) {
            return false;
        }
        posed.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        posed.image.fill(Qt::transparent);
        QPainter p(&posed.image);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.setTransform(linear * QTransform::fromTranslate(-corner.x(), -corner.y()));
        p.drawImage(QPointF(0, 0), picture);
        p.end();
        posed.source = picture.cacheKey();
        posed.linear = linear;
        posed.offset = corner;
    }
    ScaledCopies::put(painter, rounded + QPointF(posed.offset), posed.image, _pixel_ratio);
    return true;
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
    base.scale(wanted, wanted); // the same scale both ways, so that it shows the parts as they are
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
