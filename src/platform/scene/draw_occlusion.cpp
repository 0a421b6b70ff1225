#include "platform/scene/draw_occlusion.h"

#include "platform/scene/element.h"

#include <algorithm>
#include <cmath>

namespace {

// An occluder's edges in whole device pixels: an edge on a pixel boundary stays, any other moves one
// pixel further in than the pixel it cuts, since a picture placed there may be rounded to either.
int inner_low(qreal v) {
    const qreal r = std::round(v);
    return std::abs(v - r) < 1e-6 ? int(r) : int(std::ceil(v)) + 1;
}

int inner_high(qreal v) {
    const qreal r = std::round(v);
    return std::abs(v - r) < 1e-6 ? int(r) : int(std::floor(v)) - 1;
}

// How many of the nearest occluders above an item are looked at.
constexpr size_t MAX_OCCLUDERS = 32;

} // namespace

DrawOcclusion::DrawOcclusion(const DrawList& list, const std::vector<DrawFootprint>& prints,
                             const QSizeF& target, qreal ratio)
    : _hidden(list.items.size(), 0), _target(0, 0, int(std::ceil(target.width() * ratio - 1e-6)),
                                             int(std::ceil(target.height() * ratio - 1e-6))),
      _ratio(ratio) {
    std::vector<QRect> above; // opaque pixels of later items, the nearest first
    for (size_t i = list.items.size(); i-- > 0;) {
        const DrawItem& item = list.items[i];
        if (item.tint.w() <= 0.0f) {
            _hidden[i] = 1; // transparent: draws nothing
            continue;
        }
        const QRect pixels = pixels_of(prints[i]);
        for (const QRect& o : above) {
            if (o.contains(pixels)) {
                _hidden[i] = 1;
                break;
            }
        }
        if (_hidden[i]) {
            continue;
        }
        const QRect opaque = opaque_pixels(item).intersected(_target);
        if (!opaque.isEmpty() && above.size() < MAX_OCCLUDERS) {
            above.push_back(opaque);
        }
    }
    for (size_t i = 0; i < list.items.size(); ++i) {
        if (!_hidden[i]) {
            if (opaque_pixels(list.items[i]).contains(_target)) {
                _backdrop = int(i);
            }
            break;
        }
    }
}

QRect DrawOcclusion::pixels_of(const DrawFootprint& print) const {
    if (print.everywhere) {
        return _target;
    }
    const QRectF r = print.area;
    if (r.isEmpty()) {
        return QRect();
    }
    const QRect outer(
        QPoint(int(std::floor(r.left() * _ratio)), int(std::floor(r.top() * _ratio))),
        QPoint(int(std::ceil(r.right() * _ratio)) - 1, int(std::ceil(r.bottom() * _ratio)) - 1));
    return outer.intersected(_target);
}

QRect DrawOcclusion::opaque_pixels(const DrawItem& item) const {
    const Element* e = item.element;
    if (item.cached_picture || item.clip >= 0 || item.tint.w() < 1.0f || e->is_additive() ||
        item.transform.type() > QTransform::TxScale) {
        return QRect();
    }
    const QRectF local = e->opaque_area();
    if (local.isEmpty()) {
        return QRect();
    }
    const QRectF r = item.transform.mapRect(local);
    const int left = inner_low(r.left() * _ratio), top = inner_low(r.top() * _ratio);
    const int right = inner_high(r.right() * _ratio), bottom = inner_high(r.bottom() * _ratio);
    if (right <= left || bottom <= top) {
        return QRect();
    }
    return QRect(left, top, right - left, bottom - top);
}
