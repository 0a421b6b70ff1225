#pragma once
// The one place where JSON from the server, the catalogue and the user data folder is read. Every
// reader is lenient: a missing key or a value of another type gives the reader's default, a number
// read as an integer is cut to its whole part, and a boolean may be read from a number.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <optional>

class Json {
public:
    static int to_int(const QJsonValue& value, int fallback = 0);
    static qint64 to_int64(const QJsonValue& value, qint64 fallback = 0);
    static double to_double(const QJsonValue& value, double fallback = 0.0);
    static bool to_bool(const QJsonValue& value, bool fallback = false);
    static QString to_string(const QJsonValue& value, const QString& fallback = {});
    static QJsonObject to_object(const QJsonValue& value);
    static QJsonArray to_array(const QJsonValue& value);
    // The strings of an array, other entries skipped.
    static QStringList to_string_list(const QJsonValue& value);

    static int get_int(const QJsonObject& object, QStringView key, int fallback = 0) {
        return to_int(object.value(key), fallback);
    }
    static qint64 get_int64(const QJsonObject& object, QStringView key, qint64 fallback = 0) {
        return to_int64(object.value(key), fallback);
    }
    static double get_double(const QJsonObject& object, QStringView key, double fallback = 0.0) {
        return to_double(object.value(key), fallback);
    }
    static bool get_bool(const QJsonObject& object, QStringView key, bool fallback = false) {
        return to_bool(object.value(key), fallback);
    }
    static QString get_string(const QJsonObject& object, QStringView key, const QString& fallback = {}) {
        return to_string(object.value(key), fallback);
    }
    static QJsonObject get_object(const QJsonObject& object, QStringView key) {
        return to_object(object.value(key));
    }
    static QJsonArray get_array(const QJsonObject& object, QStringView key) {
        return to_array(object.value(key));
    }
    static QStringList get_string_list(const QJsonObject& object, QStringView key) {
        return to_string_list(object.value(key));
    }

    // The whole text parsed as one JSON object or array; nothing when it is anything else.
    static std::optional<QJsonObject> parse_object(const QByteArray& text);
    static std::optional<QJsonArray> parse_array(const QByteArray& text);
    // Compact text of an object or array, keys in the order Qt keeps them (sorted).
    static QByteArray compact(const QJsonObject& object);
    static QByteArray compact(const QJsonArray& array);
};
