/*
 * Loads JSON match snapshots that can be built on one another. A file is either a snapshot or a
 * step naming another fixture, so load_at and resolve_at call each other until they reach an
 * object without a "fixture" key. The overrides are then merged on the way back out, so those of
 * the outermost caller win. Failures return nullopt and pass their reason through the optional
 * error string.
 */
#include "fakeserver/match_fixtures.h"

#include "platform/json.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

// Declared ahead because merged_value and merged_list call each other for nested lists.
QJsonValue merged_value(const QJsonValue& base, const QJsonValue& override);

QJsonArray merged_list(const QJsonArray& base, const QJsonArray& overrides) {
    for (const QJsonValue& entry : overrides) {
        if (!entry.isObject()) {
            return overrides; // a list of plain values is replaced whole
        }
    }
    // An empty list passes the loop above, and merging it would leave the base untouched;
    // returning it here lets an override of [] clear a list.
    if (overrides.isEmpty()) {
        return overrides;
    }
    // Entries pair up by position: with three base entries, [{}, {"a": 1}] keeps the first,
    // changes "a" in the second and keeps the third.
    QJsonArray out = base;
    for (int i = 0; i < overrides.size(); ++i) {
        if (i < out.size()) {
            out.replace(i, merged_value(out.at(i), overrides.at(i)));
        } else {
            out.append(overrides.at(i));
        }
    }
    return out;
}

QJsonValue merged_value(const QJsonValue& base, const QJsonValue& override) {
    if (base.isObject() && override.isObject()) {
        return MatchFixtures::merged(base.toObject(), override.toObject());
    }
    if (base.isArray() && override.isArray()) {
        return merged_list(base.toArray(), override.toArray());
    }
    // Differing kinds and plain values end here, so a null override puts null in place of the base
    // value and does not remove the key.
    return override;
}

std::nullopt_t fail(QString* error, const QString& why) {
    if (error) {
        *error = why;
    }
    return std::nullopt;
}

} // namespace

MatchFixtures::MatchFixtures(const QString& folder) : _folder(folder) {}

QString MatchFixtures::source_folder() {
    return QStringLiteral(VD_MATCH_FIXTURES_DIR);
}

bool MatchFixtures::is_valid_name(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return plain.match(name).hasMatch();
}

QJsonObject MatchFixtures::merged(const QJsonObject& base, const QJsonObject& overrides) {
    QJsonObject out = base;
    // Nested objects come back through this function, so the "recent_events" rule holds at every
    // object level, not just the top.
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it) {
        // A snapshot's events are what happened in it: the base's events never leak into a step.
        const bool whole = it.key() == u"recent_events";
        out.insert(it.key(), out.contains(it.key()) && !whole ? merged_value(out.value(it.key()), it.value())
                                                              : it.value());
    }
    return out;
}

std::optional<QJsonObject> MatchFixtures::load(const QString& name, const QJsonObject& overrides,
                                               QString* error) const {
    return load_at(name, overrides, 0, error);
}

std::optional<QJsonObject> MatchFixtures::resolve(const QJsonObject& step, QString* error) const {
    return resolve_at(step, 0, error);
}

std::optional<QJsonObject> MatchFixtures::load_at(const QString& name, const QJsonObject& overrides,
                                                  int depth, QString* error) const {
    if (!is_valid_name(name)) {
        return fail(error, QStringLiteral("\"%1\" is not a fixture name").arg(name));
    }
    // Counting starts at 0, so a chain may read eight files (depths 0 to 7) and the ninth is
    // refused, which also ends a loop.
    if (depth >= MAX_DEPTH) {
        return fail(error, QStringLiteral("fixture %1: fixtures name each other too deeply").arg(name));
    }
    QFile file(QDir(_folder).filePath(name + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(error, QStringLiteral("fixture %1 not found in %2").arg(name, _folder));
    }
    const std::optional<QJsonObject> root = Json::parse_object(file.readAll());
    if (!root) {
        return fail(error, QStringLiteral("fixture %1 is not a JSON object").arg(name));
    }
    const std::optional<QJsonObject> base = resolve_at(*root, depth + 1, error);
    // The deeper call has already filled in error, so it is left as it stands.
    if (!base) {
        return std::nullopt;
    }
    return merged(*base, overrides);
}

std::optional<QJsonObject> MatchFixtures::resolve_at(const QJsonObject& step, int depth,
                                                     QString* error) const {
    if (!step.contains(u"fixture")) {
        return step;
    }
    const QJsonValue name = step.value(u"fixture");
    const QJsonValue overrides = step.value(u"overrides");
    if (!name.isString() || !(overrides.isUndefined() || overrides.isObject())) {
        return fail(error, QStringLiteral("a fixture step needs a fixture name and an overrides object"));
    }
    // Absent overrides become an empty object here, which merges as no change.
    return load_at(name.toString(), overrides.toObject(), depth, error);
}
