/*
 * Walks the snapshot's known events once, in order, and turns them into sound cues. The minions on
 * the boards tell a played minion from any other played card, and the uids of played minions keep
 * a later SUMMON event from sounding again. Event types without a branch of their own are looked
 * up in two fixed tables, and a type in neither stays silent. No state outlives a call, so the
 * same snapshot gives the same cues each time.
 */
#include "models/event_sound_table.h"

#include "models/match_event_type.h"
#include "models/match_records.h"
#include "platform/json.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;
using Cue = EventSoundTable::Cue;
using T = MatchEventType;

// Indexes the minions of all players by uid. Those with an empty uid are left out, and if a uid
// appears twice the later minion replaces the earlier one.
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

// Cues that depend on nothing but the event type. Each entry gives a key and a delay; pitch and
// loudness keep their defaults of 1.0 and 0.
const QHash<QString, Cue>& fixed_cues() {
    static const QHash<QString, Cue> table{
        {T::DEATH, {QStringLiteral("death"), 0.3}},
        {T::BUFF, {QStringLiteral("buff"), 0.1}},
        {T::DEBUFF, {QStringLiteral("debuff"), 0.1}},
        {T::HERO_POWER, {QStringLiteral("hero_power"), 0}},
        {T::SECRET_SET, {QStringLiteral("secret_set"), 0}},
        {T::SECRET_REVEALED, {QStringLiteral("secret_reveal"), 0}},
        {T::CARD_BURNED, {QStringLiteral("burn"), 0}},
        {T::HERO_TRANSFORM, {QStringLiteral("secret_reveal"), 0.05}},
        {T::STONE_FORGED, {QStringLiteral("secret_reveal"), 0.05}},
        {T::RELIC_FOUND, {QStringLiteral("secret_reveal"), 0.05}},
        {T::CONDE_AWAKENED, {QStringLiteral("secret_reveal"), 0.05}},
        {T::ORIXA_BLESSING, {QStringLiteral("secret_reveal"), 0.05}},
        {T::QUEST_COMPLETED, {QStringLiteral("secret_reveal"), 0.05}},
        {T::AWAKENING, {QStringLiteral("secret_reveal"), 0.05}},
        {T::MINION_EVOLVED, {QStringLiteral("secret_reveal"), 0.05}},
    };
    return table;
}

// Hits that no attacker or spell presents: only those without a source.
const QHash<QString, QString>& loose_hits() {
    static const QHash<QString, QString> table{{T::DAMAGE, QStringLiteral("shot_hit")},
                                               {T::HEAL, QStringLiteral("heal")},
                                               {T::SHIELD_BREAK, QStringLiteral("shield")}};
    return table;
}

} // namespace

QList<Cue> EventSoundTable::cues(const QJsonObject& snapshot, int viewer) {
    const QList<QJsonObject> events = T::known_events(snapshot);
    // Leaves before the boards are indexed, since without events there is nothing to look up.
    if (events.isEmpty()) {
        return {};
    }
    const QHash<QString, QJsonObject> minions = board_minions(snapshot);
    QSet<QString> played;
    int draws = 0;
    QList<Cue> out;
    for (const QJsonObject& event : events) {
        const QString type = T::type(event);
        const QString source = T::source(event);
        const QString target = T::target(event);
        if (type == T::PLAY_CARD) {
            // A source found on a board means a minion was played. Any other card takes the
            // quieter place sound and the spell cue, including a minion that is no longer on a
            // board in this snapshot.
            const auto minion = minions.constFind(source);
            if (!source.isEmpty() && minion != minions.cend()) {
                // Remembered for the SUMMON branch, which works only when the PLAY_CARD event
                // comes first in the list.
                played.insert(source);
                out << Cue{QStringLiteral("place")} << Cue{QStringLiteral("summon"), 0.12};
                if (R::get_string(*minion, K::Minion, u"rarity") == u"LENDARIA" ||
                    R::get_bool(*minion, K::Minion, u"is_patron")) {
                    out << Cue{QStringLiteral("legendary"), 0.18};
                }
            } else {
                out << Cue{QStringLiteral("place"), 0, 1.0, -3.0} << Cue{QStringLiteral("spell"), 0.08};
            }
        } else if (type == T::SUMMON) {
            // A minion that arrived without being played gets one summon cue, slightly higher and
            // softer than that of a played one.
            if (!played.contains(target)) {
                out << Cue{QStringLiteral("summon"), 0.1, 1.06, -2.0};
            }
        } else if (type == T::DRAW_CARD) {
            // Draws are spread out so they do not sound at once: the delays run 0.05, 0.14, 0.23,
            // 0.32 and 0.41, and the sixth draw onwards is silent. The counter is shared by both
            // players.
            if (draws < MAX_DRAW_SOUNDS) {
                // The value of a draw event is compared with the viewer, so it stands for the
                // player who drew; any other value plays at the opponent's lower level.
                const bool mine = T::value(event, R::EVENT_PLAYER_VALUE_MISSING) == viewer;
                out << Cue{QStringLiteral("draw"), 0.05 + DRAW_STAGGER * draws, 1.0,
                           mine ? 0.0 : OPPONENT_DRAW_DB};
                ++draws;
            }
        } else if (type == T::STATUS) {
            // The event type does not tell a freeze from other statuses, so the mark in its
            // message decides.
            const bool frozen = T::message(event).contains(T::FREEZE_MARK);
            out << Cue{frozen ? QStringLiteral("freeze") : QStringLiteral("debuff"), 0.1};
        } else if (const auto fixed = fixed_cues().constFind(type); fixed != fixed_cues().cend()) {
            out << *fixed;
        } else if (const auto hit = loose_hits().constFind(type); hit != loose_hits().cend()) {
            // The target is required too, so a hit that names neither side makes no sound.
            if (source.isEmpty() && !target.isEmpty()) {
                out << Cue{*hit};
            }
        }
    }
    // The cues stand in event order, not sorted by delay.
    return out;
}
