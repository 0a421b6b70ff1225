#pragma once
// Pictures kept by key within a bound in bytes: the least recently used go first when a new one
// would pass it. A null picture (a recorded miss) costs one kilobyte.
#include <QCache>
#include <QImage>

#include <algorithm>

template <typename Key> class PictureCache {
public:
    explicit PictureCache(qint64 capacity_bytes) : _pictures(kilobytes(capacity_bytes)) {}

    // The picture kept under the key, now the most recently used; null when none is kept.
    const QImage* find(const Key& key) { return _pictures.object(key); }
    // Keeps the picture (shared, not copied); false when it is larger than the whole bound and so
    // not kept.
    bool insert(const Key& key, const QImage& picture) {
        return _pictures.insert(key, new QImage(picture), kilobytes(picture.sizeInBytes()));
    }
    void clear() { _pictures.clear(); }

    int count() const { return int(_pictures.count()); }
    qint64 kept_bytes() const { return qint64(_pictures.totalCost()) * 1024; }
    qint64 capacity_bytes() const { return qint64(_pictures.maxCost()) * 1024; }
    void set_capacity_bytes(qint64 bytes) { _pictures.setMaxCost(kilobytes(bytes)); }

private:
    static qsizetype kilobytes(qint64 bytes) { return qsizetype(std::max<qint64>(1, bytes / 1024)); }

    QCache<Key, QImage> _pictures;
};
