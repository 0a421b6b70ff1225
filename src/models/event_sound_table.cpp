#include "models/event_sound_table.h"

#include "models/match_records.h"
#include "platform/json.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;
using Cue = EventSoundTable::Cue;

QHash<QString, QJsonObject> board_minions(const QJsonObject& snapshot) {
    QHash<QString, QJsonObject> minions;
    for (const QJsonValue& entry : Json::get_array(snapshot, u"players")) {
        if (!entry.isObject()) {
            continue;
        }
        for (const QJsonObject& minion : R::board(entry.toObject())) {
            const QString uid = R::uid(minion, u"uid");
            if (!uid.isEmpty()) {
                minions.insert(uid, minion);
            }
        }
    }
    return minions;
}

const QHash<QString, Cue>& fixed_cues() {
    static const QHash<QString, Cue> table{
        {QStringLiteral("DEATH"), {QStringLiteral("death"), 0.3}},
        {QStringLiteral("BUFF"), {QStringLiteral("buff"), 0.1}},
        {QStringLiteral("DEBUFF"), {QStringLiteral("debuff"), 0.1}},
        {QStringLiteral("HERO_POWER"), {QStringLiteral("hero_power"), 0}},
        {QStringLiteral("SECRET_SET"), {QStringLiteral("secret_set"), 0}},
        {QStringLiteral("SECRET_REVEALED"), {QStringLiteral("secret_reveal"), 0}},
        {QStringLiteral("CARD_BURNED"), {QStringLiteral("burn"), 0}},
        {QStringLiteral("HERO_TRANSFORM"), {QStringLiteral("secret_reveal"), 0.05}},
        {QStringLiteral("STONE_FORGED"), {QStringLiteral("secret_reveal"), 0.05}},
        {QStringLiteral("RELIC_FOUND"), {QStringLiteral("secret_reveal"), 0.05}},
        {QStringLiteral("CONDE_AWAKENED"), {QStringLiteral("secret_reveal"), 0.05}},
        {QStringLiteral("ORIXA_BLESSING"), {QStringLiteral("secret_reveal"), 0.05}},
        {QStringLiteral("QUEST_COMPLETED"), {QStringLiteral("secret_reveal"), 0.05}},
        {QStringLiteral("AWAKENING"), {QStringLiteral("secret_reveal"), 0.05}},
        {QStringLiteral("MINION_EVOLVED"), {QStringLiteral("secret_reveal"), 0.05}},
    };
    return table;
}

// Hits that no attacker or spell presents: only those without a source.
const QHash<QString, QString>& loose_hits() {
    static const QHash<QString, QString> table{{QStringLiteral("DAMAGE"), QStringLiteral("shot_hit")},
                                               {QStringLiteral("HEAL"), QStringLiteral("heal")},
                                               {QStringLiteral("SHIELD_BREAK"), QStringLiteral("shield")}};
    return table;
}

} // namespace

QList<Cue> EventSoundTable::cues(const QJsonObject& snapshot, int viewer) {
    const QJsonArray events = Json::get_array(snapshot, u"recent_events");
    if (events.isEmpty()) {
        return {};
    }
    const QHash<QString, QJsonObject> minions = board_minions(snapshot);
    QSet<QString> played;
    int draws = 0;
    QList<Cue> out;
    for (const QJsonValue& entry : events) {
        if (!entry.isObject()) {
            continue;
        }
        const QJsonObject event = entry.toObject();
        const QString type = R::get_string(event, K::Event, u"type");
        const QString source = R::uid(event, u"source_uid");
        const QString target = R::uid(event, u"target_uid");
        if (type == u"PLAY_CARD") {
            const auto minion = minions.constFind(source);
            if (!source.isEmpty() && minion != minions.cend()) {
                played.insert(source);
                out << Cue{QStringLiteral("place")} << Cue{QStringLiteral("summon"), 0.12};
                if (R::get_string(*minion, K::Minion, u"rarity") == u"LENDARIA" ||
                    R::get_bool(*minion, K::Minion, u"is_patron")) {
                    out << Cue{QStringLiteral("legendary"), 0.18};
                }
            } else {
                out << Cue{QStringLiteral("place"), 0, 1.0, -3.0} << Cue{QStringLiteral("spell"), 0.08};
            }
        } else if (type == u"SUMMON") {
            if (!played.contains(target)) {
                out << Cue{QStringLiteral("summon"), 0.1, 1.06, -2.0};
            }
        } else if (type == u"DRAW_CARD") {
            if (draws < MAX_DRAW_SOUNDS) {
                const bool mine = R::get_int(event, K::Event, u"value") == viewer;
                out << Cue{QStringLiteral("draw"), 0.05 + DRAW_STAGGER * draws, 1.0,
                           mine ? 0.0 : OPPONENT_DRAW_DB};
                ++draws;
            }
        } else if (type == u"STATUS") {
            const bool frozen = R::get_string(event, K::Event, u"message").contains(u"Paralisad");
            out << Cue{frozen ? QStringLiteral("freeze") : QStringLiteral("debuff"), 0.1};
        } else if (const auto fixed = fixed_cues().constFind(type); fixed != fixed_cues().cend()) {
            out << *fixed;
        } else if (const auto hit = loose_hits().constFind(type); hit != loose_hits().cend()) {
            if (source.isEmpty() && !target.isEmpty()) {
                out << Cue{*hit};
            }
        }
    }
    return out;
}
