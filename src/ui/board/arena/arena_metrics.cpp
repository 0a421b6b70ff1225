/*
 * Stores the entries in the order given and finds a key by scanning them from the front, so the
 * first of two equal keys wins. The typed readers all go through value, which returns a copy.
 */
#include "ui/board/arena/arena_metrics.h"

#include <algorithm>

ArenaMetrics::ArenaMetrics(std::initializer_list<Entry> entries) {
    _entries.reserve(entries.size());
    for (const auto& [key, value] : entries) {
        _entries.emplace_back(QString::fromLatin1(key), value);
    }
}

bool ArenaMetrics::contains(const QString& key) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const auto& e) { return e.first == key; });
}

QStringList ArenaMetrics::keys() const {
    QStringList out;
    for (const auto& e : _entries) {
        out << e.first;
    }
    return out;
}

std::vector<double> ArenaMetrics::value(const QString& key) const {
    for (const auto& e : _entries) {
        if (e.first == key) {
            return e.second;
        }
    }
    // A misspelt key therefore reads as zeros; contains tells it apart from a real 0.
    return {};
}

double ArenaMetrics::number(const QString& key) const {
    const auto v = value(key);
    return v.empty() ? 0.0 : v[0];
}

QPointF ArenaMetrics::pair(const QString& key) const {
    auto v = value(key);
    // Also drops surplus parts: {42, 66, 48} read as a pair is (42, 66).
    v.resize(2, 0.0);
    return {v[0], v[1]};
}

QVector3D ArenaMetrics::triple(const QString& key) const {
    auto v = value(key);
    v.resize(3, 0.0);
    return QVector3D(float(v[0]), float(v[1]), float(v[2]));
}

QRectF ArenaMetrics::rect(const QString& key) const {
    auto v = value(key);
    v.resize(4, 0.0);
    return {v[0], v[1], v[2], v[3]};
}
