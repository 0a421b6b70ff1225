#include "platform/scene/tint_cache.h"

#include "platform/scene/picture_cache.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct TintKey {
    qint64 picture;
    int x, y, w, h; // the part tinted
    int r, g, b;
    bool operator==(const TintKey&) const = default;
};

size_t qHash(const TintKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.picture, key.x, key.y, key.w, key.h, key.r, key.g, key.b);
}

// What a screen shows tinted at once (sheet frames, figures, dimmed cards and texts) is a few MiB;
// a tint that moves every frame makes a new picture each frame, which only pushes out older ones.
PictureCache<TintKey>& cache() {
    static PictureCache<TintKey> images(16 * 1024 * 1024);
    return images;
}

int quantise(float component) {
    return int(std::lround(std::clamp(component, 0.0f, 64.0f) * 256.0f));
}

} // namespace

QImage TintCache::tinted(const QImage& picture, const QVector4D& tint, const QRect& part) {
    if (picture.isNull()) {
        return picture;
    }
    const QRect area = part.isNull() ? picture.rect() : part.intersected(picture.rect());
    if (area.isEmpty()) {
        return {};
    }
    const TintKey key{picture.cacheKey(), area.x(),           area.y(),           area.width(),
                      area.height(),      quantise(tint.x()), quantise(tint.y()), quantise(tint.z())};
    if (const QImage* hit = cache().find(key)) {
        return *hit;
    }
    QImage out = (area == picture.rect() ? picture : picture.copy(area))
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Premultiplied: a component times the tint may rise to the pixel's alpha, never above it.
    std::array<int, 256> red{}, green{}, blue{};
    for (int c = 0; c < 256; ++c) {
        red[size_t(c)] = (c * key.r + 128) >> 8;
        green[size_t(c)] = (c * key.g + 128) >> 8;
        blue[size_t(c)] = (c * key.b + 128) >> 8;
    }
    const int width = out.width();
    const int height = out.height();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            if (a == 0) {
                continue;
            }
            line[x] = qRgba(std::min(a, red[size_t(qRed(p))]), std::min(a, green[size_t(qGreen(p))]),
                            std::min(a, blue[size_t(qBlue(p))]), a);
        }
    }
    cache().insert(key, out);
    return out;
}

quint64 TintCache::key_of(const QVector4D& tint) {
    // Each component quantised fits 15 bits (at most 64 × 256); the top bit tells a key from 0.
    return (quint64(1) << 63) | (quint64(quantise(tint.x())) << 32) | (quint64(quantise(tint.y())) << 16) |
           quint64(quantise(tint.z()));
}

void TintCache::clear() {
    cache().clear();
}

void TintCache::set_capacity_kb(int kb) {
    cache().set_capacity_bytes(qint64(kb) * 1024);
}
