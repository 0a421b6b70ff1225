#include "platform/scene/scaled_copies.h"

#include <QHashFunctions>
#include <QPaintEngine>

#include <cmath>
#include <list>
#include <memory>
#include <unordered_map>

namespace {

constexpr qint64 LARGE_MIN_PIXELS = 256 * 256;
constexpr qint64 LARGE_CAPACITY_BYTES = 4 * 1920 * 1080 * 4;
// What a screen shows small and moving at once (tokens' frames, rings and labels, figures' parts)
// is a few MiB at 1080p.
constexpr qint64 SMALL_CAPACITY_BYTES = 8 * 1024 * 1024;
// Sizes kept of one look: a picture shown at a few sizes at once keeps them all, a pulse only the
// latest few.
constexpr int SIZES_PER_LOOK = 4;

using Look = ScaledCopies::Look;

bool same_look(const Look& a, const Look& b) {
    return a.picture == b.picture && a.look == b.look && a.part == b.part && a.source == b.source;
}

struct Key {
    Look look;
    QSize size;
    bool smooth = true;
    // A turned copy: what is drawn into `extent` through `pose` (the turn, without the move).
    QTransform pose;
    QSizeF extent;
    bool operator==(const Key& o) const {
        return same_look(look, o.look) && size == o.size && smooth == o.smooth && pose == o.pose &&
               extent == o.extent;
    }
};

size_t hash_rect(const QRectF& r, size_t seed) {
    return qHashMulti(seed, r.x(), r.y(), r.width(), r.height());
}

struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t seed = qHashMulti(0, k.look.picture, k.look.look, k.size.width(), k.size.height(), k.smooth,
                                 k.pose.m11(), k.pose.m12(), k.pose.m21(), k.pose.m22());
        return hash_rect(k.look.source, hash_rect(k.look.part, seed));
    }
};

struct Copy {
    Key key;
    // The pixels, with room to spare: a picture growing step by step is scaled into the memory of
    // a copy it no longer needs, not into memory the system has to hand out and clear again.
    std::unique_ptr<uchar[]> pixels;
    qint64 bytes = 0;
    QImage image; // over `pixels`
};

// Copies by key, the least recently used first out.
class Store {
public:
    explicit Store(qint64 capacity) : _capacity(capacity) {}

    const QImage* find(const Key& key) {
        const auto found = _index.find(key);
        if (found == _index.end()) {
            return nullptr;
        }
        _order.splice(_order.end(), _order, found->second);
        return &found->second->image;
    }

    // A new copy for the key, its pixels to be written in full by the caller; or, with `shared`, that
    // picture itself (a copy would be the same pixels), kept without copying.
    QImage& make(const Key& key, const QImage* shared = nullptr) {
        const qint64 needed =
            shared ? shared->sizeInBytes() : qint64(key.size.width()) * key.size.height() * 4;
        std::unique_ptr<uchar[]> lent;
        qint64 lent_bytes = 0;
        const auto lend = [&](std::list<Copy>::iterator it) {
            if (!shared && !lent && it->pixels && it->bytes >= needed && it->bytes <= 2 * needed) {
                lent = std::move(it->pixels);
                lent_bytes = it->bytes;
            }
            forget(it);
        };
        // The oldest size of the same look goes when it has enough.
        int sizes = 0;
        auto oldest_size = _order.end();
        for (auto it = _order.begin(); it != _order.end(); ++it) {
            if (same_look(it->key.look, key.look) && it->key.smooth == key.smooth) {
                oldest_size = sizes++ == 0 ? it : oldest_size;
            }
        }
        if (sizes >= SIZES_PER_LOOK) {
            lend(oldest_size);
        }
        // Then the oldest of all until the new one fits.
        const qint64 wanted = shared ? needed : needed + needed / 8;
        while (!_order.empty() && _total + (lent ? lent_bytes : wanted) > _capacity) {
            lend(_order.begin());
        }
        Copy made{key, std::move(lent), lent_bytes, QImage()};
        if (shared) {
            made.bytes = needed;
            made.image = *shared;
        } else {
            if (!made.pixels) {
                made.bytes = wanted;
                made.pixels = std::make_unique_for_overwrite<uchar[]>(size_t(made.bytes));
            }
            made.image = QImage(made.pixels.get(), key.size.width(), key.size.height(),
                                qsizetype(key.size.width()) * 4, QImage::Format_ARGB32_Premultiplied);
        }
        _total += made.bytes;
        _order.push_back(std::move(made));
        _index.emplace(key, std::prev(_order.end()));
        return _order.back().image;
    }

    void clear() {
        _index.clear();
        _order.clear();
        _total = 0;
    }
    qint64 kept_bytes() const { return _total; }
    int count() const { return int(_index.size()); }

private:
    void forget(std::list<Copy>::iterator it) {
        _total -= it->bytes;
        _index.erase(it->key);
        _order.erase(it);
    }

    qint64 _capacity;
    qint64 _total = 0;
    std::list<Copy> _order; // most recently used last
    std::unordered_map<Key, std::list<Copy>::iterator, KeyHash> _index;
};

Store& small_copies() {
    static Store store(SMALL_CAPACITY_BYTES);
    return store;
}

Store& large_copies() {
    static Store store(LARGE_CAPACITY_BYTES);
    return store;
}

} // namespace

namespace {

// The copy of the look at `size` pixels, made from `make` when missing.
const QImage& kept_copy(const Key& key, const std::function<ScaledCopies::Source()>& make) {
    const QSize& size = key.size;
    Store& store = qint64(size.width()) * size.height() < LARGE_MIN_PIXELS ? small_copies() : large_copies();
    if (const QImage* kept = store.find(key)) {
        return *kept;
    }
    const ScaledCopies::Source from = make();
    const bool turned = !key.extent.isEmpty();
    if (!turned && from.source == QRectF(from.picture.rect()) && from.picture.size() == size &&
        from.picture.format() == QImage::Format_ARGB32_Premultiplied) {
        return store.make(key, &from.picture); // a tinted picture at its own size
    }
    QImage& made = store.make(key);
    QPainter p(&made);
    p.setRenderHint(QPainter::SmoothPixmapTransform, key.smooth);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (turned) {
        p.fillRect(made.rect(), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setTransform(key.pose);
        p.drawImage(QRectF(QPointF(0, 0), key.extent), from.picture, from.source);
    } else {
        // Every pixel is written: the copy replaces whatever the memory held.
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), from.picture, from.source);
    }
    p.end();
    return made;
}

bool fits(const QSize& size) {
    return !size.isEmpty() && qint64(size.width()) * size.height() * 4 <= LARGE_CAPACITY_BYTES / 2;
}

// Turned (or mirrored): a copy made through the turn at the pixels it covers, copied at whole pixels.
bool draw_turned(QPainter& painter, const QRectF& target, const Look& look,
                 const std::function<ScaledCopies::Source()>& make, qreal dpr) {
    const QTransform& t = painter.transform();
    if (t.type() == QTransform::TxProject || target.isEmpty()) {
        return false;
    }
    const QTransform linear(t.m11() * dpr, t.m12() * dpr, t.m21() * dpr, t.m22() * dpr, 0, 0);
    const QRect reach = ScaledCopies::reach_of(linear, target.size());
    const QPoint corner = reach.topLeft();
    const QSize size = reach.size();
    if (!fits(size)) {
        return false;
    }
    const Key key{look, size, painter.testRenderHint(QPainter::SmoothPixmapTransform),
                  linear * QTransform::fromTranslate(-corner.x(), -corner.y()), target.size()};
    const QImage& copy = kept_copy(key, make);
    const QPointF origin = t.map(target.topLeft()) * dpr;
    ScaledCopies::put(painter,
                      QPointF(std::round(origin.x()) + corner.x(), std::round(origin.y()) + corner.y()), copy,
                      dpr);
    return true;
}

} // namespace

bool ScaledCopies::draw(QPainter& painter, const QRectF& target, const Look& look,
                        const std::function<Source()>& make, bool turned) {
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster) {
        return false;
    }
    const QTransform t = painter.transform();
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0) {
        return turned && draw_turned(painter, target, look, make, dpr);
    }
    const QRectF device = t.mapRect(target);
    const QRectF pixels(device.topLeft() * dpr, device.size() * dpr);
    const QSize size(int(std::lround(pixels.width())), int(std::lround(pixels.height())));
    if (!fits(size)) {
        return false;
    }
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF& source = look.source;
    Source own;
    const QImage* copy = nullptr;
    QRectF part;
    if (look.look == 0 && size == QSize(int(source.width()), int(source.height())) &&
        source.toRect() == source) {
        own = make(); // shown as it is at its own size: copied as it is
        copy = &own.picture;
        part = own.source;
    } else {
        copy = &kept_copy(Key{look, size, smooth, QTransform(), QSizeF()}, make);
        part = QRectF(copy->rect());
    }
    put(painter, QPointF(std::round(pixels.left()), std::round(pixels.top())), *copy, dpr, part);
    return true;
}

void ScaledCopies::put(QPainter& painter, const QPointF& at, const QImage& copy, qreal dpr,
                       const QRectF& part) {
    const QTransform t = painter.transform();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(QTransform::fromScale(1.0 / dpr, 1.0 / dpr));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(at, copy, part.isNull() ? QRectF(copy.rect()) : part);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.setTransform(t);
}

QRect ScaledCopies::reach_of(const QTransform& linear, const QSizeF& size) {
    const QRectF reach = linear.mapRect(QRectF(QPointF(0, 0), size));
    const QPoint corner(int(std::floor(reach.left())) - 1, int(std::floor(reach.top())) - 1);
    return QRect(corner, QSize(int(std::ceil(reach.right())) + 1 - corner.x(),
                               int(std::ceil(reach.bottom())) + 1 - corner.y()));
}

void ScaledCopies::clear() {
    small_copies().clear();
    large_copies().clear();
}

qint64 ScaledCopies::kept_bytes() {
    return small_copies().kept_bytes() + large_copies().kept_bytes();
}

int ScaledCopies::count() {
    return small_copies().count() + large_copies().count();
}
