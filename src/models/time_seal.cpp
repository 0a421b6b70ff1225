/*
 * Reads seals leniently from a player record's list and offers a surrogate-aware way to shorten
 * text; of_player builds its seals through from_record.
 */
#include "models/time_seal.h"

#include "platform/json.h"

#include <QJsonArray>

TimeSeal TimeSeal::from_record(const QJsonObject& record) {
    TimeSeal seal;
    seal.name = Json::get_string(record, u"name", seal.name);
    seal.remaining_turns = Json::get_int(record, u"remaining_turns", seal.remaining_turns);
    seal.description = Json::get_string(record, u"description");
    // Just these four exact spellings are stripped; other markup, or upper-case tags, stays in the
    // text.
    for (const char* tag : {"<b>", "</b>", "<i>", "</i>"}) {
        seal.description.remove(QLatin1String(tag));
    }
    return seal;
}

QList<TimeSeal> TimeSeal::of_player(const QJsonObject& player) {
    QList<TimeSeal> seals;
    for (const QJsonValue& entry : Json::get_array(player, u"active_time_seals")) {
        if (entry.isObject()) {
            seals << from_record(entry.toObject());
        }
    }
    return seals;
}

int TimeSeal::count_of_player(const QJsonObject& player) {
    return int(Json::get_array(player, u"active_time_seals").size());
}

QString TimeSeal::cut(const QString& text, int length) {
    if (text.size() <= length) {
        return text;
    }
    // A high surrogate as the last kept unit would lose its partner: with length 5 and one at
    // index 4, the result has 4 units.
    const bool splits_pair = length > 0 && text.at(length - 1).isHighSurrogate();
    return text.left(splits_pair ? length - 1 : length);
}
