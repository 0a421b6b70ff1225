/*
 * Interprets the combat events of one batch, where the meaning of an event can depend on others in
 * the same list. The keys that attack_pairs collects are what is_generic_shot looks up, so they
 * must come from the batch the event belongs to. Nothing is kept between calls.
 */
#include "models/combat_event_reading.h"

#include "models/match_event_type.h"
#include "models/match_records.h"

#include <cmath>

QString CombatEventReading::pair_key(const QString& source, const QString& target) {
    // The order of the uids matters: "a->b" and "b->a" are different keys, so a hit going back
    // from the target is not covered by the attack's key.
    return source + QStringLiteral("->") + target;
}

QString CombatEventReading::pair_key(const QJsonObject& event) {
    return pair_key(MatchEventType::source(event), MatchEventType::target(event));
}

QSet<QString> CombatEventReading::attack_pairs(const QList<QJsonObject>& events) {
    QSet<QString> pairs;
    for (const QJsonObject& event : events) {
        if (MatchEventType::type(event) == MatchEventType::ATTACK) {
            pairs.insert(pair_key(event));
        }
    }
    return pairs;
}

QList<CombatEventReading::Attack> CombatEventReading::attacks(const QList<QJsonObject>& events) {
    // Collected in a pass of its own, so a break listed after its attack still counts. The match
    // is by target alone: two attacks on one shielded target both get the flag.
    QSet<QString> shielded;
    for (const QJsonObject& event : events) {
        if (MatchEventType::type(event) == MatchEventType::SHIELD_BREAK) {
            shielded.insert(MatchEventType::target(event));
        }
    }
    QList<Attack> out;
    for (const QJsonObject& event : events) {
        if (MatchEventType::type(event) != MatchEventType::ATTACK) {
            continue;
        }
        Attack attack;
        attack.source = MatchEventType::source(event);
        attack.target = MatchEventType::target(event);
        attack.value = MatchRecords::get_int(event, MatchRecords::Kind::Event, u"value");
        attack.shield = shielded.contains(attack.target);
        out.append(attack);
    }
    return out;
}

bool CombatEventReading::is_hit(const QString& type) {
    return type == MatchEventType::DAMAGE || type == MatchEventType::HEAL ||
           type == MatchEventType::SHIELD_BREAK;
}

bool CombatEventReading::is_generic_shot(const QJsonObject& event, const QSet<QString>& attack_pairs) {
    if (!is_hit(MatchEventType::type(event))) {
        return false;
    }
    if (MatchEventType::source(event).isEmpty() || MatchEventType::target(event).isEmpty()) {
        return false;
    }
    return !attack_pairs.contains(pair_key(event));
}

QString CombatEventReading::forge_tag(const QString& message) {
    static const QString hammer = QStringLiteral("⚒ ");
    // "Espada em jogo" gives "⚒ Espada". A message that begins with " em " has nothing before it
    // to show, so it falls through and is shown whole.
    const qsizetype at = message.indexOf(QStringLiteral(" em "));
    if (at > 0) {
        return hammer + message.left(at).trimmed();
    }
    if (!message.isEmpty()) {
        return hammer + message;
    }
    return hammer + QStringLiteral("FORJADA!");
}

int CombatEventReading::shot_bend(double delay_seconds) {
    // Rounds before testing parity, because 0.29 * 100.0 comes out just under 29: cutting it off
    // would give 28 and bend the shot to the other side. A negative odd value leaves the remainder
    // -1, which also yields -1.
    const auto hundredths = static_cast<long long>(std::round(delay_seconds * 100.0));
    return hundredths % 2 == 0 ? 1 : -1;
}
