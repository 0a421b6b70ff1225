#include "platform/scene/draw_list.h"

#include "platform/scene/element.h"

#include <algorithm>
#include <cmath>

void DrawList::clear() {
    items.clear();
    clips.clear();
}

void DrawList::build(Element* root, const QTransform& base, Mode mode) {
    clear();
    if (!root) {
        return;
    }
    _base = base;
    _mode = mode;
    visit(root, base, QVector4D(1, 1, 1, 1), 0, 0, -1, false, true, false);
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.z < b.z;
    });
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
