/*
 * Converts JSON values to C++ types by testing the type first and returning the default on a
 * mismatch, so no conversion fails. Parsing is stricter: it gives nothing unless the whole text is
 * valid and its top level is of the requested kind.
 */
#include "platform/json.h"

#include <QJsonDocument>
#include <cmath>
#include <limits>

namespace {
// Casting a double outside the target's range is undefined, so such numbers are held at the
// nearest limit and non-finite ones give the fallback. For int, -2.7 becomes -2 and 3e9 becomes
// 2147483647.
template <class T> T cut_to_whole(double number, T fallback) {
    if (!std::isfinite(number)) {
        return fallback;
    }
    const double whole = std::trunc(number);
    // The comparison must include equality: the largest qint64 rounds up to 2^63 as a double,
    // which no longer fits and must not reach the cast.
    if (whole >= static_cast<double>(std::numeric_limits<T>::max())) {
        return std::numeric_limits<T>::max();
    }
    if (whole <= static_cast<double>(std::numeric_limits<T>::min())) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(whole);
}
} // namespace

int Json::to_int(const QJsonValue& value, int fallback) {
    return value.isDouble() ? cut_to_whole<int>(value.toDouble(), fallback) : fallback;
}

qint64 Json::to_int64(const QJsonValue& value, qint64 fallback) {
    return value.isDouble() ? cut_to_whole<qint64>(value.toDouble(), fallback) : fallback;
}

double Json::to_double(const QJsonValue& value, double fallback) {
    return value.isDouble() ? value.toDouble() : fallback;
}

bool Json::to_bool(const QJsonValue& value, bool fallback) {
    if (value.isBool()) {
        return value.toBool();
    }
    // Any non-zero number counts as true, 0.5 included; a string such as "true" gives the
    // fallback.
    if (value.isDouble()) {
        return value.toDouble() != 0.0;
    }
    return fallback;
}

QString Json::to_string(const QJsonValue& value, const QString& fallback) {
    return value.isString() ? value.toString() : fallback;
}

QJsonObject Json::to_object(const QJsonValue& value) {
    return value.isObject() ? value.toObject() : QJsonObject();
}

QJsonArray Json::to_array(const QJsonValue& value) {
    return value.isArray() ? value.toArray() : QJsonArray();
}

QStringList Json::to_string_list(const QJsonValue& value) {
    QStringList out;
    // A value that is not an array passes through to_array as an empty one, so the result is an
    // empty list.
    for (const QJsonValue& entry : to_array(value)) {
        if (entry.isString()) {
            out << entry.toString();
        }
    }
    return out;
}

std::optional<QJsonObject> Json::parse_object(const QByteArray& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    // Valid JSON of the other kind is refused as well: "[]" gives nothing here, while "{}" gives
    // an empty object.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        return std::nullopt;
    }
    return doc.object();
}

std::optional<QJsonArray> Json::parse_array(const QByteArray& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        return std::nullopt;
    }
    return doc.array();
}

QByteArray Json::compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray Json::compact(const QJsonArray& array) {
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}
