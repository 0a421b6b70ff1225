/*
 * Gives the event type names and message marks one shared spelling, so lookup tables and
 * comparisons use constants instead of repeating literals. The functions at the end hold no state.
 * They take a plain QJsonObject, so a reader can get a snapshot's entries from known_events and
 * pass each one to the field readers. The titles, colours and detail rule of MatchHistoryGroups
 * are keyed by the same constants, so a changed spelling here also changes how history entries are
 * matched there.
 */
#pragma once
// The event types of a snapshot's recent_events, named once for every reader, and the lenient
// reading of an event: an entry that is not a record is skipped, a missing or null uid is the
// empty text, a missing value takes the reader's default, and a type outside this list is dropped
// by known_events (the reader that meets one ignores it).
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// Everything is static, so the class is used as a named scope and needs no object. The inline
// members are defined right here: all source files that include the header share one QString per
// name, and no separate definition is needed.
class MatchEventType {
public:
    // Presented on the board, in the HUD, by the sounds and the history.
    static inline const QString ATTACK = QStringLiteral("ATTACK");
    static inline const QString DRAW_CARD = QStringLiteral("DRAW_CARD");
    static inline const QString HERO_POWER = QStringLiteral("HERO_POWER");
    static inline const QString ELIXIR_TRANSMUTE = QStringLiteral("ELIXIR_TRANSMUTE");
    static inline const QString ALCHEMY_CATALYZE = QStringLiteral("ALCHEMY_CATALYZE");
    static inline const QString ALCHEMY_CORRODE = QStringLiteral("ALCHEMY_CORRODE");
    static inline const QString COCOON_HATCHED = QStringLiteral("COCOON_HATCHED");
    static inline const QString INCUBATE_ADVANCE = QStringLiteral("INCUBATE_ADVANCE");
    // Not the same type as CANNON_SHOT or CANNON_VOLLEY: the strings are compared whole. Of these
    // three only CANNON_SHOT has its own history title; the other two would be headed with the
    // default one.
    static inline const QString DECK_CANNON_SHOT = QStringLiteral("DECK_CANNON_SHOT");
    static inline const QString CONDE_SOVEREIGNTY = QStringLiteral("CONDE_SOVEREIGNTY");
    static inline const QString DRACONIC_BREATH = QStringLiteral("DRACONIC_BREATH");
    static inline const QString TIROS_VOLLEY = QStringLiteral("TIROS_VOLLEY");
    static inline const QString LIGHT_BEAM = QStringLiteral("LIGHT_BEAM");
    static inline const QString LIGHT_BEAM_RICOCHET = QStringLiteral("LIGHT_BEAM_RICOCHET");
    static inline const QString BIOMASS_HARVEST = QStringLiteral("BIOMASS_HARVEST");
    static inline const QString SPORE_INOCULATE = QStringLiteral("SPORE_INOCULATE");
    static inline const QString SPORE_HOST = QStringLiteral("SPORE_HOST");
    static inline const QString SPORE_SPLASH = QStringLiteral("SPORE_SPLASH");
    static inline const QString MYCELIUM_LINK = QStringLiteral("MYCELIUM_LINK");
    static inline const QString BLOOD_PACT = QStringLiteral("BLOOD_PACT");
    static inline const QString BLOOD_PACT_REWARD = QStringLiteral("BLOOD_PACT_REWARD");
    static inline const QString NEC_CONSTRUCTION = QStringLiteral("NEC_CONSTRUCTION");
    static inline const QString SUMMON = QStringLiteral("SUMMON");
    static inline const QString DEATH = QStringLiteral("DEATH");
    static inline const QString TURN_START = QStringLiteral("TURN_START");
    static inline const QString DAMAGE = QStringLiteral("DAMAGE");
    static inline const QString HEAL = QStringLiteral("HEAL");
    static inline const QString SHIELD_BREAK = QStringLiteral("SHIELD_BREAK");
    static inline const QString RELIC_FOUND = QStringLiteral("RELIC_FOUND");
    static inline const QString CONDE_PACT = QStringLiteral("CONDE_PACT");
    static inline const QString CONDE_AWAKENED = QStringLiteral("CONDE_AWAKENED");
    static inline const QString CONDITION_TRIGGERED = QStringLiteral("CONDITION_TRIGGERED");
    static inline const QString ORIXA_BLESSING = QStringLiteral("ORIXA_BLESSING");
    // Ends in COMPLETE, while the general quest type ends in COMPLETED. The two strings are
    // separate keys with separate history titles, so neither spelling can stand in for the other.
    static inline const QString NAVIO_QUEST_COMPLETE = QStringLiteral("NAVIO_QUEST_COMPLETE");
    static inline const QString CANNON_VOLLEY = QStringLiteral("CANNON_VOLLEY");
    static inline const QString PLAY_CARD = QStringLiteral("PLAY_CARD");
    static inline const QString HAND_FORGE = QStringLiteral("HAND_FORGE");
    // Separate from TRANSFORM: the history heads this one "Novo herói" and the other
    // "Transformação".
    static inline const QString HERO_TRANSFORM = QStringLiteral("HERO_TRANSFORM");
    static inline const QString STONE_FORGED = QStringLiteral("STONE_FORGED");
    static inline const QString MAYOR_REDIRECT = QStringLiteral("MAYOR_REDIRECT");
    static inline const QString BOUNCE = QStringLiteral("BOUNCE");
    static inline const QString CARD_SHOWCASE = QStringLiteral("CARD_SHOWCASE");
    static inline const QString QUEST_STARTED = QStringLiteral("QUEST_STARTED");
    static inline const QString QUEST_PROGRESS = QStringLiteral("QUEST_PROGRESS");
    static inline const QString QUEST_COMPLETED = QStringLiteral("QUEST_COMPLETED");
    static inline const QString SECRET_SET = QStringLiteral("SECRET_SET");
    static inline const QString SECRET_REVEALED = QStringLiteral("SECRET_REVEALED");
    // Only sounds and history lines.
    static inline const QString BUFF = QStringLiteral("BUFF");
    // The history colours this type red and BUFF green; STATUS, just below, is in neither colour
    // set and gets the sand tone.
    static inline const QString DEBUFF = QStringLiteral("DEBUFF");
    // Its history title is "Efeito", the same text as the default title, so a headline alone does
    // not tell a STATUS entry from one of an untitled type.
    static inline const QString STATUS = QStringLiteral("STATUS");
    // Has no entry in the history titles, so a history row of this type would be headed with the
    // default "Efeito".
    static inline const QString CARD_BURNED = QStringLiteral("CARD_BURNED");
    static inline const QString AWAKENING = QStringLiteral("AWAKENING");
    static inline const QString MINION_EVOLVED = QStringLiteral("MINION_EVOLVED");
    // Only titles of match history entries.
    static inline const QString TRANSFORM = QStringLiteral("TRANSFORM");
    // Like the rest of this block, a key of MatchHistoryGroups::titles(). Removing a constant here
    // breaks that table's build, while adding one without a title there just gives the default
    // headline.
    static inline const QString RUNE_CIRCLE = QStringLiteral("RUNE_CIRCLE");
    static inline const QString PREPARE_CARD = QStringLiteral("PREPARE_CARD");
    static inline const QString IMPRISON = QStringLiteral("IMPRISON");
    static inline const QString RELEASE = QStringLiteral("RELEASE");
    static inline const QString CANNON_SHOT = QStringLiteral("CANNON_SHOT");
    static inline const QString DECK_RETURN = QStringLiteral("DECK_RETURN");
    static inline const QString INFILTRATE = QStringLiteral("INFILTRATE");
    static inline const QString PRIMORDIAL_POWER = QStringLiteral("PRIMORDIAL_POWER");
    static inline const QString ANCESTRAL_SEAL_ACTIVATED = QStringLiteral("ANCESTRAL_SEAL_ACTIVATED");
    static inline const QString HEALTH_STOLEN_BY_LEECH = QStringLiteral("HEALTH_STOLEN_BY_LEECH");
    static inline const QString ASSEMBLE = QStringLiteral("ASSEMBLE");
    static inline const QString DISCARD = QStringLiteral("DISCARD");
    static inline const QString NAVIO_QUEST_PROGRESS = QStringLiteral("NAVIO_QUEST_PROGRESS");
    static inline const QString PRESSAGIO = QStringLiteral("PRESSAGIO");
    static inline const QString FRAGMENTAR = QStringLiteral("FRAGMENTAR");
    static inline const QString REUNIFY = QStringLiteral("REUNIFY");
    static inline const QString QUEST_REWARD = QStringLiteral("QUEST_REWARD");

    // Marks that readers look for inside an event's message.
    static inline const QString WHISPER_MARK = QStringLiteral("Sussurro");
    // A word stem without its ending, so a substring search finds both "Gélido" and "Gélida". The
    // same holds for the next mark with "Paralisado" and "Paralisada".
    static inline const QString FROST_MARK = QStringLiteral("Gélid");
    static inline const QString FREEZE_MARK = QStringLiteral("Paralisad");
    // The spaces on both sides belong to the mark: they keep it from matching inside a longer
    // word, or at the very start or end of a message.
    static inline const QString PLAYED_MARK = QStringLiteral(" jogou ");
    // To be matched as plain text. In a regular expression the two bars would mean empty
    // alternatives and match at every position.
    static inline const QString SHOWCASE_SEPARATOR = QStringLiteral("||");

    // Every type above, in the order listed.
    static const QStringList& all();
    // A type added to this class also belongs in the list all() returns, which promises every type
    // above.
    static bool is_known(const QString& type);

    // The record entries of the snapshot's recent_events whose type is known, in order.
    static QList<QJsonObject> known_events(const QJsonObject& snapshot);

    // One event's fields.
    static QString type(const QJsonObject& event);
    static QString source(const QJsonObject& event);
    // Text of the form "HERO_1" can be given to MatchRecords::hero_index, which answers 1; for a
    // uid of another form, the empty one included, it answers -1.
    static QString target(const QJsonObject& event);
    // With the default of 0 a missing value looks the same as a real 0. A reader that takes the
    // value as a player index should pass -1, since 0 is a valid seat;
    // MatchRecords::EVENT_PLAYER_VALUE_MISSING holds that number.
    static int value(const QJsonObject& event, int missing = 0);
    // The text in which the marks above are looked for.
    static QString message(const QJsonObject& event);
};
