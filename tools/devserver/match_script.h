#pragma once
// A scripted match: the snapshots a match runs through, one step per player command, the last
// one a game over. Written from the view of player 0, with both hands; each player is sent a
// copy that shows only their own hand. Scripts are files "<name>.json" holding {"steps": [...]}.
// A step is a snapshot, or names a snapshot fixture with overrides ({"fixture": "midgame",
// "overrides": {...}}); a step with "advance_after_ms" moves on by itself after that long unless
// a command moves it first. A step of a script with "server_clock_enabled" may hold
// "clock_pause_ms": the server holds the clock that long after showing it. A step with
// "echo_attack": true, reached by an ATTACK command, shows that command's pair in its ATTACK and
// DAMAGE events (see with_attack_pair). A step's snapshot may script its answers to target
// queries and the commands it refuses (see StepReplies). A step whose "mulligan" record holds
// "deadline_in_ms" is sent with the server time that choice closes at ("deadline_utc_ms") and moves
// on by itself then. A fixture step whose overrides set a player's "hero_class" shows that player
// as the step's hero (its "hero_id" and class) instead of the hero of the seat's deck.
#include "fakeserver/match_fixtures.h"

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
    // A step naming a fixture that cannot be read refuses the script too.
    static std::optional<MatchScript> parse(const QByteArray& text, const MatchFixtures& fixtures,
                                            QString* error = nullptr);
    // With the fixtures of the source tree.
    static std::optional<MatchScript> parse(const QByteArray& text, QString* error = nullptr);

    int step_count() const { return int(_steps.size()); }
    const QJsonObject& step(int index) const { return _steps.at(qBound(0, index, step_count() - 1)); }
    // Milliseconds after which the step moves on by itself; 0 when it waits for a command.
    int advance_after_ms(int index) const { return _advance_after_ms.value(index); }
    // Milliseconds the server holds the clock after showing the step; 0 for none.
    int clock_pause_ms(int index) const { return _clock_pause_ms.value(index); }
    // Whether the step echoes the pair of the ATTACK command that reaches it.
    bool echo_attack(int index) const { return _echo_attack.value(index); }
    // Whether a fixture step's overrides give this player a `hero_class` of their own: that player
    // is then shown as the step's hero, not as the hero of the seat's deck.
    bool sets_hero_class(int index, int player) const {
        return (_own_hero_classes.value(index) >> player) & 1;
    }
    // The step with the first ATTACK event's attacker and target replaced by these two wherever
    // they stand in its ATTACK and DAMAGE events (the counter-blow too); the step as it is when
    // it has no ATTACK event or a uid is empty or longer than MAX_ECHOED_UID.
    static QJsonObject with_attack_pair(const QJsonObject& step, const QString& attacker,
                                        const QString& target);
    static constexpr qsizetype MAX_ECHOED_UID = 64;
    // Every card id the script's hands and boards name, to check them against the catalogue.
    QStringList card_ids() const;

private:
    QList<QJsonObject> _steps;
    QList<int> _advance_after_ms;
    QList<int> _clock_pause_ms;
    QList<bool> _echo_attack;
    QList<int> _own_hero_classes; // a bit per player
};

// The scripts of a folder by name; a mode without a script of its own plays "duel".
class MatchScripts {
public:
    static inline const QString DEFAULT_NAME = QStringLiteral("duel");
    static inline const QString PVE_PREFIX = QStringLiteral("pve_");

    // Loads every "*.json" of the folder, their fixture steps from fixtures_dir; problems
    // (unreadable scripts, missing fixtures) are listed in errors.
    bool load(const QString& folder, QStringList* errors = nullptr,
              const QString& fixtures_dir = MatchFixtures::source_folder());
    bool has(const QString& name) const { return _scripts.contains(name); }
    // The script of that name (or of a mode), "duel" when there is none.
    const MatchScript* script_for(const QString& name) const;
    // The script a new match plays: the forced one when set; against the computer
    // "pve_<opponent hero id>" when it exists, else the mode's own.
    const MatchScript* script_for_match(const QString& mode, const QString& opponent_hero_id) const;
    // One script for every match; false (and nothing forced) for a name without a script.
    bool force(const QString& name);
    QString forced() const { return _forced; }
    QStringList names() const { return _scripts.keys(); }

private:
    QHash<QString, MatchScript> _scripts;
    QString _forced;
};
