#pragma once
// The Count's quest record of one player (the snapshot's "conde_progress"), read leniently with
// the defaults of a missing key: the summoned count, the relic entries, the next reward, the state
// of the Count card with its two texts, the whisper uses and the last lines of the quest's log.
// Every text read here is the server's and is shown as plain text.
#include "models/conde_relic.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class CondeProgress {
public:
    static constexpr int HISTORY_LINES = 6;

    explicit CondeProgress(const QJsonObject& record) : _record(record) {}

    const QJsonObject& record() const { return _record; }
    bool is_empty() const { return _record.isEmpty(); }
    bool has_count() const { return _record.contains(QLatin1String("count")); }
    int count(int fallback = 0) const;
    // The valid entries in list order (a later entry of the same index wins when applied in order).
    QList<CondeRelic> relics() const;
    QString next_reward() const;
    // LOCKED, READY or UNLOCKED; any other value and a missing one count as LOCKED.
    QString conde_state() const;
    // The medallion's hover line and the panel's line of the Count card's state.
    QString hover_state_line() const;
    QString panel_state_line() const;
    bool sussurro_active() const;
    int sussurro_uses() const;
    // "T%d · %s" for each of the last six log entries that is an object, oldest first.
    QStringList history_lines() const;

private:
    QJsonObject _record;
};
