/*
 * The list in all is the single source of the accepted event types: a set made from it answers
 * is_known, and known_events uses that to filter the recent events of a snapshot. An event whose
 * type is not listed is dropped there without any notice. The remaining functions each read one
 * field of an event, through MatchRecords or Json.
 */
#include "models/match_event_type.h"

#include "models/match_records.h"
#include "platform/json.h"

#include <QSet>

namespace {

const QSet<QString>& known_set() {
    // Built at the first lookup and kept, so testing an event costs a hash lookup and not a scan
    // of the list. The two iterators belong together only because all returns a reference to one
    // static list; returning a copy would pair iterators of two different lists.
    static const QSet<QString> set(MatchEventType::all().cbegin(), MatchEventType::all().cend());
    return set;
}

} // namespace

const QStringList& MatchEventType::all() {
    // Filled at the first call. A type missing here fails is_known, and known_events then leaves
    // its events out, so a new type has to be entered by hand.
    static const QStringList list{
        ATTACK,
        DRAW_CARD,
        HERO_POWER,
        ELIXIR_TRANSMUTE,
        ALCHEMY_CATALYZE,
        ALCHEMY_CORRODE,
        COCOON_HATCHED,
        INCUBATE_ADVANCE,
        DECK_CANNON_SHOT,
        CONDE_SOVEREIGNTY,
        DRACONIC_BREATH,
        TIROS_VOLLEY,
        LIGHT_BEAM,
        LIGHT_BEAM_RICOCHET,
        BIOMASS_HARVEST,
        SPORE_INOCULATE,
        SPORE_HOST,
        SPORE_SPLASH,
        MYCELIUM_LINK,
        BLOOD_PACT,
        BLOOD_PACT_REWARD,
        NEC_CONSTRUCTION,
        SUMMON,
        DEATH,
        TURN_START,
        DAMAGE,
        HEAL,
        SHIELD_BREAK,
        RELIC_FOUND,
        CONDE_PACT,
        CONDE_AWAKENED,
        CONDITION_TRIGGERED,
        ORIXA_BLESSING,
        NAVIO_QUEST_COMPLETE,
        CANNON_VOLLEY,
        PLAY_CARD,
        HAND_FORGE,
        HERO_TRANSFORM,
        STONE_FORGED,
        MAYOR_REDIRECT,
        BOUNCE,
        CARD_SHOWCASE,
        QUEST_STARTED,
        QUEST_PROGRESS,
        QUEST_COMPLETED,
        SECRET_SET,
        SECRET_REVEALED,
        BUFF,
        DEBUFF,
        STATUS,
        CARD_BURNED,
        AWAKENING,
        MINION_EVOLVED,
        TRANSFORM,
        RUNE_CIRCLE,
        PREPARE_CARD,
        IMPRISON,
        RELEASE,
        CANNON_SHOT,
        DECK_RETURN,
        INFILTRATE,
        PRIMORDIAL_POWER,
        ANCESTRAL_SEAL_ACTIVATED,
        HEALTH_STOLEN_BY_LEECH,
        ASSEMBLE,
        DISCARD,
        NAVIO_QUEST_PROGRESS,
        PRESSAGIO,
        FRAGMENTAR,
        REUNIFY,
        QUEST_REWARD,
    };
    return list;
}

bool MatchEventType::is_known(const QString& type) {
    // An exact match, case included.
    return known_set().contains(type);
}

QList<QJsonObject> MatchEventType::known_events(const QJsonObject& snapshot) {
    QList<QJsonObject> out;
    // The order given by recent_events is kept, and repeated events stay in the result.
    for (const QJsonObject& event : MatchRecords::recent_events(snapshot)) {
        if (is_known(type(event))) {
            out << event;
        }
    }
    return out;
}

QString MatchEventType::type(const QJsonObject& event) {
    return MatchRecords::get_string(event, MatchRecords::Kind::Event, u"type");
}

QString MatchEventType::source(const QJsonObject& event) {
    return MatchRecords::uid(event, u"source_uid");
}

QString MatchEventType::target(const QJsonObject& event) {
    return MatchRecords::uid(event, u"target_uid");
}

int MatchEventType::value(const QJsonObject& event, int missing) {
    // The caller chooses what an absent value reads as, so passing -1, for example, keeps it apart
    // from an event that carries 0.
    return Json::get_int(event, u"value", missing);
}

QString MatchEventType::message(const QJsonObject& event) {
    return MatchRecords::get_string(event, MatchRecords::Kind::Event, u"message");
}
