/*
 * Builds deck entries as JSON objects and reads them back through small accessors, with the
 * fallbacks for missing text applied only when the list line is made.
 */
#include "models/story_deck_entry.h"

#include "platform/json.h"

QJsonObject StoryDeckEntry::make(const QJsonObject& record, const QString& source, const QString& id,
                                 const QString& hero_class) {
    QJsonObject entry = record;
    // Null means "not given" and keeps the record's own value, whereas an empty but non-null
    // string overwrites it.
    if (!id.isNull()) {
        entry.insert(QStringLiteral("id"), id);
    }
    if (!hero_class.isNull()) {
        entry.insert(QStringLiteral("hero_class"), hero_class);
    }
    // Replaces any source the record already carried.
    entry.insert(QStringLiteral("_source"), source);
    return entry;
}

QString StoryDeckEntry::id(const QJsonObject& entry) {
    return Json::get_string(entry, u"id");
}

QStringList StoryDeckEntry::cards(const QJsonObject& entry) {
    return Json::get_string_list(entry, u"cards");
}

bool StoryDeckEntry::is_full(const QJsonObject& entry) {
    // Repeated ids each count towards the 30, and 31 is not full.
    return cards(entry).size() == DECK_SIZE;
}

bool StoryDeckEntry::is_dirty(const QJsonObject& entry) {
    return Json::get_bool(entry, u"_dirty");
}

QString StoryDeckEntry::item_text(const QJsonObject& entry) {
    QString source = Json::get_string(entry, u"_source");
    if (source.isEmpty()) {
        source = SOURCE_SAVED;
    }
    QString name = Json::get_string(entry, u"name");
    if (name.isEmpty()) {
        name = QStringLiteral("Baralho");
    }
    // One pass: a name holding "%1" stays as it was typed.
    return QStringLiteral("[%1] %2 · %3 cartas").arg(source, name, QString::number(DECK_SIZE));
}
