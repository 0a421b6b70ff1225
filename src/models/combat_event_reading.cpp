#include "models/combat_event_reading.h"

#include "models/match_event_type.h"
#include "models/match_records.h"

#include <cmath>

namespace {
QString type_of(const QJsonObject& event) {
    return MatchRecords::get_string(event, MatchRecords::Kind::Event, u"type");
}
} // namespace

QString CombatEventReading::pair_key(const QString& source, const QString& target) {
    return source + QStringLiteral("->") + target;
}

QString CombatEventReading::pair_key(const QJsonObject& event) {
    return pair_key(MatchRecords::uid(event, u"source_uid"), MatchRecords::uid(event, u"target_uid"));
}

QSet<QString> CombatEventReading::attack_pairs(const QList<QJsonObject>& events) {
    QSet<QString> pairs;
    for (const QJsonObject& event : events) {
        if (type_of(event) == MatchEventType::ATTACK) {
            pairs.insert(pair_key(event));
        }
    }
    return pairs;
}

QList<CombatEventReading::Attack> CombatEventReading::attacks(const QList<QJsonObject>& events) {
    QSet<QString> shielded;
    for (const QJsonObject& event : events) {
        if (type_of(event) == MatchEventType::SHIELD_BREAK) {
            shielded.insert(MatchRecords::uid(event, u"target_uid"));
        }
    }
    QList<Attack> out;
    for (const QJsonObject& event : events) {
        if (type_of(event) != MatchEventType::ATTACK) {
            continue;
        }
        Attack attack;
        attack.source = MatchRecords::uid(event, u"source_uid");
        attack.target = MatchRecords::uid(event, u"target_uid");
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
    if (!is_hit(type_of(event))) {
        return false;
    }
    if (MatchRecords::uid(event, u"source_uid").isEmpty() ||
        MatchRecords::uid(event, u"target_uid").isEmpty()) {
        return false;
    }
    return !attack_pairs.contains(pair_key(event));
}

QString CombatEventReading::forge_tag(const QString& message) {
    static const QString hammer = QStringLiteral("⚒ ");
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
    const auto hundredths = static_cast<long long>(std::round(delay_seconds * 100.0));
    return hundredths % 2 == 0 ? 1 : -1;
}
