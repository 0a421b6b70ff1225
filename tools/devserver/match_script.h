#pragma once
// A scripted match: the snapshots a match runs through, one step per player command, the last
// one a game over. Written from the view of player 0, with both hands; each player is sent a
// copy that shows only their own hand. Scripts are files "<name>.json" holding {"steps": [...]}.
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

class MatchScript {
public:
    // Nothing when the text is not a script: no steps, a step that is not a snapshot of two
    // players, or a last step that is not a game over. error (when given) says why.
    static std::optional<MatchScript> parse(const QByteArray& text, QString* error = nullptr);

    int step_count() const { return int(_steps.size()); }
    const QJsonObject& step(int index) const { return _steps.at(qBound(0, index, step_count() - 1)); }
    // Every card id the script's hands and boards name, to check them against the catalogue.
    QStringList card_ids() const;

private:
    QList<QJsonObject> _steps;
};

// The scripts of a folder by name; a mode without a script of its own plays "duel".
class MatchScripts {
public:
    static inline const QString DEFAULT_NAME = QStringLiteral("duel");

    // Loads every "*.json" of the folder; problems (unreadable scripts) are listed in errors.
    bool load(const QString& folder, QStringList* errors = nullptr);
    const MatchScript* script_for(const QString& mode) const;
    QStringList names() const { return _scripts.keys(); }

private:
    QHash<QString, MatchScript> _scripts;
};
