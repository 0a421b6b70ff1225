#include "platform/scene/layer_cache.h"

#include "platform/scene/element.h"

namespace {

// How many frames an item that changed stays out of the picture: what moves now and then (a
// figure's stepped idle motion, a pulse) stays out while it keeps moving, so that the picture's
// items hold still from frame to frame and the picture is made once instead of never.
constexpr quint64 HOLD_PASSES = 120;

} // namespace

LayerCache::Use LayerCache::plan(const DrawList& list, const std::vector<DrawFootprint>& prints,
                                 const DrawOcclusion& occlusion, const QSize& pixels, qreal ratio,
                                 QImage::Format format) {
    const size_t n = list.items.size();
    const int backdrop = occlusion.backdrop();
    if (backdrop < 0 || pixels.isEmpty()) {
        clear(); // nothing opaque under the frame: the picture could not stand for the target's pixels
        return Use::None;
    }
    const quint64 pass = ++_pass;
    if (pixels != _pixels || ratio != _ratio || format != _format) {
        _pictured.clear();
    }
    // What changed since the frame before; whether the picture still shows its items as they are.
    std::vector<char> changed(n, 0);
    std::vector<char> restless(n, 0); // changed within the last HOLD_PASSES frames
    std::vector<Seen*> seen_of(n, nullptr);
    size_t pictured_still = 0;
    for (size_t i = 0; i < n; ++i) {
        if (occlusion.is_hidden(i)) {
            continue;
        }
        const auto [it, added] = _seen.try_emplace(list.items[i].element->_uid());
        Seen& seen = it->second;
        const bool returned = !added && seen.pass != pass - 1;
        changed[i] = added || returned || !prints[i].draws_as(seen.print);
        if (!changed[i] && !_pictured.empty() && seen.pictured == _generation) {
            ++pictured_still;
        }
        if (changed[i] && !added) {
            seen.changed = pass;
        }
        restless[i] = changed[i] || (seen.changed != 0 && pass - seen.changed < HOLD_PASSES);
        seen_of[i] = &seen;
        seen.print = prints[i];
        seen.pass = pass;
        if (changed[i]) {
            seen.pictured = 0;
        }
    }
    // What went stays known for a while, so that an item that comes and goes counts as changing.
    for (auto it = _seen.begin(); it != _seen.end();) {
        Seen& seen = it->second;
        if (seen.pass == pass - 1) {
            seen.changed = pass;
            seen.pictured = 0;
        }
        it = seen.pass == pass || pass - seen.pass < HOLD_PASSES ? std::next(it) : _seen.erase(it);
    }
    if (pictured_still != _pictured.size()) {
        _pictured.clear(); // an item of the picture changed or is gone
    }
    // Kept: unchanged and over nothing that changed. The others are drawn over the picture.
    _kept.assign(n, 0);
    std::vector<quint64> held;
    held.reserve(n);
    std::vector<QRect> moving;
    QRect moving_bounds;
    for (size_t i = size_t(backdrop); i < n; ++i) {
        const DrawItem& item = list.items[i];
        if (occlusion.is_hidden(i) || (!item.cached_picture && item.element->_draws_nothing())) {
            continue; // no pixels of its own, whatever it does
        }
        QRect area = occlusion.pixels_of(prints[i]);
        if (restless[i]) {
            // Everywhere it moved to while it keeps moving about one place: what lies over any of
            // it stays out of the picture as long, instead of coming and going as it moves. What
            // travels farther starts its reach again where it is.
            const QRect reach = seen_of[i]->reach.united(area);
            const auto size_of = [](const QRect& r) { return qint64(r.width()) * r.height(); };
            if (size_of(reach) <= 2 * size_of(area)) {
                area = reach;
            }
            seen_of[i]->reach = area;
        } else {
            seen_of[i]->reach = QRect();
        }
        bool over_moving = false;
        if (!area.isEmpty() && moving_bounds.intersects(area)) {
            for (const QRect& m : moving) {
                if (m.intersects(area)) {
                    over_moving = true;
                    break;
                }
            }
        }
        if (!restless[i] && !over_moving) {
            _kept[i] = 1;
            held.push_back(list.items[i].element->_uid());
        } else if (!area.isEmpty()) {
            moving.push_back(area);
            moving_bounds = moving_bounds.united(area);
        }
    }
    Use use = Use::None;
    if (!_kept[size_t(backdrop)]) {
        _pictured.clear(); // the backdrop itself changed
    } else if (!_pictured.empty() && held == _pictured) {
        use = Use::Copy;
    } else if (held == _held) {
        use = Use::Make;
        _pictured.clear();
        if (_picture.size() != pixels || _picture.format() != format) {
            _picture = QImage(pixels, format);
        }
        _picture.setDevicePixelRatio(ratio);
        _picture.fill(Qt::transparent);
        _pixels = pixels;
        _ratio = ratio;
        _format = format;
    }
    _held = std::move(held);
    return use;
}

void LayerCache::made() {
    _pictured = _held;
    ++_generation;
    for (const quint64 uid : _pictured) {
        const auto it = _seen.find(uid);
        if (it != _seen.end()) {
            it->second.pictured = _generation;
        }
    }
}

void LayerCache::clear() {
    _seen.clear();
    _kept.clear();
    _held.clear();
    _pictured.clear();
    _picture = QImage();
    _pixels = QSize();
    _ratio = 0.0;
    _format = QImage::Format_Invalid;
}
