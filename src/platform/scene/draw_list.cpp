#include "platform/scene/draw_list.h"

#include "platform/scene/element.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// How far drawings reach past their element's rectangle (outlines, shadows, glows).
constexpr qreal DRAW_REACH = 24.0;

// How far antialiased edges reach past the area an element says it draws in.
constexpr qreal EDGE_REACH = 2.0;

// The colour steps of a tint drawn in visible steps: a pulsing tint then takes the same few values
// over and over, and each tinted picture is made once.
constexpr float TINT_LEVELS = 128.0f;

} // namespace

QVector4D DrawItem::drawn_tint() const {
    if (!stepped) {
        return tint;
    }
    return QVector4D(std::round(tint.x() * TINT_LEVELS) / TINT_LEVELS,
                     std::round(tint.y() * TINT_LEVELS) / TINT_LEVELS,
                     std::round(tint.z() * TINT_LEVELS) / TINT_LEVELS, tint.w());
}

bool DrawFootprint::draws_as(const DrawFootprint& before) const {
    return !content_stale && before.transform == transform && before.tint == tint &&
           before.bounds == bounds && before.unbounded == unbounded && before.clipped == clipped &&
           before.clip == clip && before.clip_transform == clip_transform && before.clip_path == clip_path &&
           before.layer == layer && before.z == z && before.serial == serial;
}

void DrawList::clear() {
    items.clear();
    clips.clear();
    footprints.clear();
}

void DrawList::take_footprints() {
    footprints.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        footprints[i] = footprint(i);
    }
}

void DrawList::build(Element* root, const QTransform& base, Mode mode) {
    clear();
    if (!root) {
        return;
    }
    _base = base;
    _mode = mode;
    visit(root, base, QVector4D(1, 1, 1, 1), 0, 0, -1, false, true, false);
    // By layer, then drawing order, ties in tree order: the small keys are sorted, not the items.
    _keys.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        _keys[i] = {items[i].layer, items[i].z, quint32(i)};
    }
    const auto before = [](const SortKey& a, const SortKey& b) {
        return std::tie(a.layer, a.z, a.index) < std::tie(b.layer, b.z, b.index);
    };
    if (std::is_sorted(_keys.begin(), _keys.end(), before)) {
        return;
    }
    std::sort(_keys.begin(), _keys.end(), before);
    _sorted.clear();
    _sorted.reserve(items.size());
    for (const SortKey& key : _keys) {
        _sorted.push_back(items[key.index]);
    }
    items.swap(_sorted);
}

void DrawList::visit(Element* e, const QTransform& parent_global, const QVector4D& parent_tint, int parent_z,
                     int parent_layer, int clip, bool inside_cache, bool is_root, bool stepped) {
    if (!e->is_visible()) {
        return;
    }
    const bool own_layer = e->layer() != 0 && !is_root;
    const bool top_level = (e->is_top_level() || own_layer) && !is_root;
    const int layer = own_layer ? e->layer() : parent_layer;
    if (top_level && _mode == Mode::CacheContent) {
        return; // drawn on its own, in screen coordinates
    }
    QTransform global = e->local_transform();
    if (is_root && _mode == Mode::CacheContent) {
        global = _base; // the cached root's own placement is applied when its picture is drawn
    } else {
        global *= top_level ? _base : parent_global;
    }
    if (!std::isfinite(global.m11()) || !std::isfinite(global.m12()) || !std::isfinite(global.m21()) ||
        !std::isfinite(global.m22()) || !std::isfinite(global.dx()) || !std::isfinite(global.dy())) {
        return; // a broken placement (a value that is not a number) hides the subtree instead of the frame
    }
    if (top_level) {
        clip = -1;
        inside_cache = false;
    }
    QVector4D tint = parent_tint * e->modulate();
    if (is_root && _mode == Mode::CacheContent) {
        tint = QVector4D(1, 1, 1, 1); // applied when the picture is drawn
    } else if (own_layer) {
        tint = e->modulate(); // a layer starts its own tint
    }
    int z = e->is_z_relative() && !own_layer ? parent_z + e->z_index() : e->z_index();
    if (is_root && _mode == Mode::CacheContent) {
        z = 0;
    }
    z = std::clamp(z, Element::Z_MIN, Element::Z_MAX);

    int child_clip = clip;
    if (e->clip_shape() != ClipShape::None) {
        clips.push_back({global, e->clip_path(), clip});
        child_clip = int(clips.size()) - 1;
    }
    const bool as_picture =
        _mode != Mode::HitTest && e->is_cached() && !(is_root && _mode == Mode::CacheContent);
    if (!inside_cache || _mode == Mode::HitTest) {
        DrawItem item;
        item.element = e;
        item.transform = global;
        item.tint = as_picture ? tint : tint * e->self_modulate();
        item.layer = layer;
        item.z = z;
        item.clip = e->clips_own_drawing() ? child_clip : clip;
        item.cached_picture = as_picture;
        item.inside_cache = inside_cache;
        item.stepped = stepped || e->is_drawn_in_steps();
        items.push_back(item);
    }
    if (as_picture) {
        inside_cache = true; // only top-level descendants still come out on their own
    }
    for (Element* c : e->children()) {
        visit(c, global, tint, z, layer, child_clip, inside_cache, false, stepped || e->is_drawn_in_steps());
    }
}

bool DrawList::clip_contains(int clip, const QPointF& target_point) const {
    while (clip >= 0) {
        const DrawClip& c = clips[size_t(clip)];
        bool invertible = false;
        const QTransform inverse = c.transform.inverted(&invertible);
        if (!invertible || !c.path.contains(inverse.map(target_point))) {
            return false;
        }
        clip = c.parent;
    }
    return true;
}

QRectF DrawList::clip_bounds(int clip) const {
    QRectF through;
    bool first = true;
    for (int n = 0; clip >= 0 && n < 64; clip = clips[size_t(clip)].parent, ++n) {
        const DrawClip& c = clips[size_t(clip)];
        const QRectF r = c.transform.mapRect(c.path.boundingRect());
        through = first ? r : through.intersected(r);
        first = false;
    }
    return through;
}

QRectF DrawList::bounds_of(const DrawItem& item, bool* unbounded) {
    const Element* e = item.element;
    *unbounded = false;
    if (item.cached_picture) {
        const qreal m = e->cache_margin() + 2.0;
        return item.transform.mapRect(e->rect().marginsAdded(QMarginsF(m, m, m, m)));
    }
    if (e->metaObject() == &Element::staticMetaObject) {
        return item.transform.mapRect(e->rect()); // a plain element draws nothing of its own
    }
    if (const std::optional<QRectF> drawn = e->drawn_area()) {
        if (drawn->isEmpty()) {
            return QRectF();
        }
        return item.transform.mapRect(*drawn).adjusted(-EDGE_REACH, -EDGE_REACH, EDGE_REACH, EDGE_REACH);
    }
    if (e->size().isEmpty()) {
        *unbounded = true;
        return QRectF();
    }
    return item.transform.mapRect(e->rect()).adjusted(-DRAW_REACH, -DRAW_REACH, DRAW_REACH, DRAW_REACH);
}

DrawFootprint DrawList::footprint(size_t index) const {
    const DrawItem& item = items[index];
    Element* e = item.element;
    DrawFootprint now;
    now.transform = item.transform;
    now.tint = item.tint;
    now.bounds = bounds_of(item, &now.unbounded);
    now.clipped = item.clip >= 0;
    if (now.clipped) {
        // Its pixels stay inside its clip: a clipped element that draws without a size of its own
        // still changes only what the clip lets through.
        const DrawClip& c = clips[size_t(item.clip)];
        now.clip = clip_bounds(item.clip);
        now.clip_path = c.path;
        now.clip_transform = c.transform;
        now.area = now.unbounded ? now.clip : now.bounds.intersected(now.clip);
    } else {
        now.area = now.bounds;
        now.everywhere = now.unbounded;
    }
    now.layer = item.layer;
    now.z = item.z;
    now.serial = e->_redraw_serial();
    now.content_stale = item.cached_picture && item.tint.w() > 0.0f && e->_is_cache_dirty();
    return now;
}
