#pragma once
// The sizes of the match arena for one layout (PC or phone): a constant table from key to value, in
// pixels of the match screen's viewport. A value is a number, a pair (x, y), a triple (x, y, size)
// or a rectangle (x, y, width, height).
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector3D>
#include <initializer_list>
#include <utility>
#include <vector>

class ArenaMetrics {
public:
    using Entry = std::pair<const char*, std::vector<double>>;

    ArenaMetrics(std::initializer_list<Entry> entries);

    bool contains(const QString& key) const;
    QStringList keys() const;
    int size() const { return int(_entries.size()); }
    // The whole value, empty for a key the table does not have.
    std::vector<double> value(const QString& key) const;
    // The value's parts as a number, pair, triple or rectangle; missing parts read 0.
    double number(const QString& key) const;
    QPointF pair(const QString& key) const;
    QVector3D triple(const QString& key) const;
    QRectF rect(const QString& key) const;

private:
    std::vector<std::pair<QString, std::vector<double>>> _entries;
};
