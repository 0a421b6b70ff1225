#pragma once
// Snapshot fixtures: a folder of "<name>.json" files, each a match snapshot or a step that names
// another fixture with overrides ({"fixture": "midgame", "overrides": {...}}). Overrides merge key
// by key: objects into objects, lists of objects entry by entry at the same position (entries the
// overrides do not reach are kept), anything else replaced; a step's "recent_events" replace the
// base's whole. Tests and the development server's
// match scripts read the same files.
#include <QJsonObject>
#include <QString>
#include <optional>

class MatchFixtures {
public:
    // How deep fixtures may name one another (a loop ends there with an error).
    static constexpr int MAX_DEPTH = 8;

    explicit MatchFixtures(const QString& folder);
    // The fixtures folder of the source tree (tests/support/match_fixtures).
    static QString source_folder();

    QString folder() const { return _folder; }
    // The named fixture with its own chain resolved and these overrides merged over it; nothing
    // when it cannot be read (error says why). Names are plain file names without the extension.
    std::optional<QJsonObject> load(const QString& name, const QJsonObject& overrides = {},
                                    QString* error = nullptr) const;
    // A step: a snapshot as it stands, or {"fixture", "overrides"} resolved; other keys of a
    // fixture step (such as "advance_after_ms") are not part of the snapshot.
    std::optional<QJsonObject> resolve(const QJsonObject& step, QString* error = nullptr) const;

    static QJsonObject merged(const QJsonObject& base, const QJsonObject& overrides);
    static bool is_valid_name(const QString& name);

private:
    std::optional<QJsonObject> load_at(const QString& name, const QJsonObject& overrides, int depth,
                                       QString* error) const;
    std::optional<QJsonObject> resolve_at(const QJsonObject& step, int depth, QString* error) const;

    QString _folder;
};
