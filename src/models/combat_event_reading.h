#pragma once
// Pure readers of a snapshot's combat events: the attack pairs, the shield breaks of a batch, the
// hits the generic shot walk draws, the forge tag of a HAND_FORGE message and the side a curved
// shot bends to. They read events leniently and draw nothing.
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

class CombatEventReading {
public:
    struct Attack {
        QString source;
        QString target;
        int value = 0;
        bool shield = false;

        bool operator==(const Attack&) const = default;
    };

    // "source->target" of an event's two uids (missing or null uids read as empty).
    static QString pair_key(const QJsonObject& event);
    static QString pair_key(const QString& source, const QString& target);
    // The pair keys of every ATTACK event.
    static QSet<QString> attack_pairs(const QList<QJsonObject>& events);
    // Every ATTACK event in order, its shield flag set when a SHIELD_BREAK of the batch hits its
    // target.
    static QList<Attack> attacks(const QList<QJsonObject>& events);
    // DAMAGE, HEAL and SHIELD_BREAK.
    static bool is_hit(const QString& type);
    // A hit the generic walk draws as a shot: both uids set and its pair no attack of the batch
    // (the collision shows it).
    static bool is_generic_shot(const QJsonObject& event, const QSet<QString>& attack_pairs);
    // The tag a forged hand card shows: the text before " em " (after the first character),
    // else the whole message, after "⚒ "; "⚒ FORJADA!" for an empty message.
    static QString forge_tag(const QString& message);
    // +1 (to the right of the flight) when the delay in hundredths, rounded half away from zero, is
    // even, else -1.
    static int shot_bend(double delay_seconds);
};
