/*
 * The hash gives an id's position in both parallel lists, so put replaces without scanning.
 */
#include "models/story_deck_map.h"

void StoryDeckMap::put(const QString& id, const QJsonObject& entry) {
    const auto found = _index.constFind(id);
    if (found != _index.constEnd()) {
        _entries[*found] = entry;
        return;
    }
    _index.insert(id, _entries.size());
    _ids << id;
    _entries << entry;
}
