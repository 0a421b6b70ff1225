#include "platform/scene/layer_cache.h"

#include "platform/scene/element.h"

namespace {

// How many frames an item that changed stays out of the picture: what moves now and then (a
// figure's stepped idle motion, a pulse) stays out while it keeps moving, so that the picture's
// items hold still from frame to frame and the picture is made once instead of never.
constexpr quint64 HOLD_PASSES = 120;

// Marks the items from the backdrop on that are candidates and lie over no item drawn one by one
// (every other item with pixels of its own, over all of `areas`), and lists their elements in
// drawing order.
template <typename Candidate>
void mark_kept(const DrawList& list, const std::vector<QRect>& areas, const DrawOcclusion& occlusion,
               size_t backdrop, Candidate candidate, std::vector<char>& kept,
               std::vector<quint64>& elements) {
    const size_t n = list.items.size();
    kept.assign(n, 0);
    elements.clear();
    elements.reserve(n);
    std::vector<QRect> moving;
    QRect moving_bounds;
    for (size_t i = backdrop; i < n; ++i) {
        const DrawItem& item = list.items[i];
        if (occlusion.is_hidden(i) || (!item.cached_picture && item.element->_draws_nothing())) {
            continue; // no pixels of its own, whatever it does
        }
        const QRect& area = areas[i];
        bool over_moving = false;
        if (!area.isEmpty() && moving_bounds.intersects(area)) {
            for (const QRect& m : moving) {
                if (m.intersects(area)) {
                    over_moving = true;
                    break;
                }
            }
        }
        if (!over_moving && candidate(i)) {
            kept[i] = 1;
            elements.push_back(item.element->_uid());
        } else if (!area.isEmpty()) {
            moving.push_back(area);
            moving_bounds = moving_bounds.united(area);
        }
    }
}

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
    std::vector<char> still(n, 0);
    std::vector<quint64> held;
    // Where each item draws; what keeps moving about one place counts everywhere it moved to, so
    // that what lies over any of it stays out of the picture as long, instead of coming and going
    // as it moves. What travels farther starts its reach again where it is.
    std::vector<QRect> areas(n);
    for (size_t i = size_t(backdrop); i < n; ++i) {
        const DrawItem& item = list.items[i];
        if (occlusion.is_hidden(i) || (!item.cached_picture && item.element->_draws_nothing())) {
            continue;
        }
        QRect area = occlusion.pixels_of(prints[i]);
        if (restless[i]) {
            const QRect reach = seen_of[i]->reach.united(area);
            const auto size_of = [](const QRect& r) { return qint64(r.width()) * r.height(); };
            if (size_of(reach) <= 2 * size_of(area)) {
                area = reach;
            }
            seen_of[i]->reach = area;
        } else {
            seen_of[i]->reach = QRect();
        }
        areas[i] = area;
    }
    mark_kept(
        list, areas, occlusion, size_t(backdrop), [&](size_t i) { return !restless[i]; }, still, held);
    // The picture as it is still stands for its items while none of them lies over an item drawn
    // over it, in the order they were drawn in: items that came to hold still since are drawn one
    // by one until the picture is made again.
    std::vector<char> in_picture;
    bool copy = false;
    if (!_pictured.empty()) {
        in_picture.assign(n, 0);
        std::vector<quint64> order;
        mark_kept(
            list, areas, occlusion, size_t(backdrop),
            [&](size_t i) { return seen_of[i] && seen_of[i]->pictured == _generation; }, in_picture, order);
        copy = order == _pictured;
    }
    // Made again once what holds still has held for two frames, unless the picture stands and
    // would gain too few items to pay for making it.
    // A picture that stood the frame before is made again at once: what broke it is most often
    // one item that started to move while the rest holds still.
    const bool stable = still[size_t(backdrop)] && held == _held;
    const bool gains = held.size() >= _pictured.size() + REMAKE_GAIN;
    const bool broken = still[size_t(backdrop)] && !copy && _stood;
    Use use = Use::None;
    if ((stable && (!copy || gains)) || broken) {
        use = Use::Make;
        _kept = std::move(still);
        _pictured.clear();
        if (_picture.size() != pixels || _picture.format() != format) {
            _picture = QImage(pixels, format);
        }
        _picture.setDevicePixelRatio(ratio);
        _picture.fill(Qt::transparent);
        _pixels = pixels;
        _ratio = ratio;
        _format = format;
    } else if (copy) {
        use = Use::Copy;
        _kept = std::move(in_picture);
    } else {
        _kept.assign(n, 0);
        _pictured.clear(); // the backdrop changed, or the picture's items no longer lie as drawn
    }
    _held = std::move(held);
    _stood = use == Use::Copy;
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
    _stood = false;
    _pictured.clear();
    _picture = QImage();
    _pixels = QSize();
    _ratio = 0.0;
    _format = QImage::Format_Invalid;
}
