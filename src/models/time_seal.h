#pragma once
// One pending time seal of a player record's "active_time_seals": its name, the turns until it
// resolves at the start of a turn, and its rule text without the bold and italic tags.
#include <QJsonObject>
#include <QList>
#include <QString>

struct TimeSeal {
    QString name = QStringLiteral("Selo");
    int remaining_turns = 1;
    QString description;

    // The seal of a record, missing fields at their defaults.
    static TimeSeal from_record(const QJsonObject& record);
    // The seals of a player record in list order, entries that are not records skipped.
    static QList<TimeSeal> of_player(const QJsonObject& player);
    // The number of entries of the player's seal list, records or not.
    static int count_of_player(const QJsonObject& player);
    // At most that many characters of the text, never cutting a character of two units in half.
    static QString cut(const QString& text, int length);
};
