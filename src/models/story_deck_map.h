#pragma once
// The story screen's deck entries in order, keyed by id: putting an entry under an id already present
// replaces the old entry in its place; a new id goes to the end.
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

class StoryDeckMap {
public:
    void put(const QString& id, const QJsonObject& entry);
    bool contains(const QString& id) const { return _index.contains(id); }
    const QList<QJsonObject>& entries() const { return _entries; }
    const QList<QString>& ids() const { return _ids; }

private:
    QList<QString> _ids;
    QList<QJsonObject> _entries;
    QHash<QString, qsizetype> _index;
};
