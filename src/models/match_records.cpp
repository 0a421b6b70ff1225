/*
 * Reads match records through per-kind default tables, so callers get a usable value whatever the
 * JSON holds. The typed getters look up the default of a key with default_of() and hand it to the
 * Json helpers as the fallback. Keys whose fallback is another field or a counter are left out of
 * the tables and have their own functions, such as base_health() or stone_forged(). Lists go
 * through objects(), which drops non-objects and caps the length, and optional sub-records go
 * through record_field(). Nothing is cached or changed: each call reads the record it is given.
 */
#include "models/match_records.h"

#include "models/match_counters.h"
#include "platform/json.h"

#include <QHash>
#include <algorithm>

namespace {

using Table = QHash<QString, QJsonValue>;

// Like the other tables, filled while the program starts, so default_of() must not be called from
// the initializer of a global in another source file. The missing winner is -1 because 0 is a
// seat. The _ms fields are doubles, to be read with get_double(): a 32-bit int holds less than 25
// days of milliseconds.
const Table SNAPSHOT{
    {"match_id", ""},
    {"viewer_player_index", 0},
    {"current_turn_player_index", 0},
    {"global_turn_number", 1},
    {"first_player_index", 0},
    {"is_game_over", false},
    {"winner_player_index", -1},
    {"game_over_reason", ""},
    {"server_clock_enabled", false},
    {"server_utc_ms", 0.0},
    {"clock_paused_until_utc_ms", 0.0},
};

// orixa_ritual_target defaults to 1, so missing progress reads as 0 of 1 and not as a finished 0
// of 0; a 0 that is sent stays 0. stone_forged, active_elixir_index and drunk_elixirs_mask have no
// row because their fallback is a counter.
const Table PLAYER{
    {"player_index", -1},
    {"name", ""},
    {"is_bot", false},
    {"hero_id", ""},
    {"hero_name", "Herói"},
    {"hero_class", ""},
    {"hero_art_key", ""},
    {"health", 30},
    {"max_health", 30},
    {"hero_armor", 0},
    {"hero_attack", 0},
    {"hero_can_attack", false},
    {"hero_attacks_this_turn", 0},
    {"hero_frozen", false},
    {"hero_immortal", false},
    {"hero_in_sombra", false},
    {"hero_shield", false},
    {"is_corrupted", false},
    {"armed_corrupted_hero_power", false},
    {"weapon_name", ""},
    {"weapon_attack", 0},
    {"weapon_durability", 0},
    {"current_mana", 0},
    {"temp_mana", 0},
    {"max_mana", 0},
    {"deck_count", 0},
    {"hand_count", 0},
    {"graveyard_count", 0},
    {"hero_power_type", "ACTIVE"},
    {"hero_power_name", ""},
    {"hero_power_cost", 0},
    {"hero_power_description", ""},
    {"hero_power_art_key", ""},
    {"hero_power_targeting", "NONE"},
    {"hero_power_usable", false},
    {"hero_power_used_this_turn", false},
    {"spells_played_this_turn", 0},
    {"cards_played_this_turn", 0},
    {"soul_fragments", 0},
    {"next_rune", ""},
    {"orixa_id", ""},
    {"orixa_name", ""},
    {"orixa_ritual_progress", 0},
    {"orixa_ritual_target", 1},
    {"secondary_orixa_id", ""},
    {"secondary_orixa_name", ""},
    {"last_emergency_increment", 0.0},
    {"secrets_count", 0},
};

const Table EVENT{
    {"type", ""}, {"source_uid", ""}, {"target_uid", ""}, {"value", 0}, {"message", ""},
};

// selection_id and player_index are not listed: the first falls back to choice_key, the second to
// the viewer passed in by the caller.
const Table CHOICE{
    {"is_target_selection", false},
    {"title", "ESCOLHA UMA OPÇÃO"},
    {"choice_key", ""},
    {"source_uid", ""},
    {"mode", ""},
};

// An option does not fall back to CARD, so it repeats the card keys it needs, with its own values:
// a missing card_type is "SPELL" here and "MINION" on a card. A key such as tribe has no default
// for this kind.
const Table OPTION{
    {"option_index", 0},
    {"card_id", ""},
    {"name", "Opção"},
    {"card_type", "SPELL"},
    {"hero_class", "NEUTRO"},
    {"art_key", ""},
    {"description", ""},
    {"cost", 0},
    {"attack", 0},
    {"health", 0},
    {"target_uid", ""},
    {"is_pass", false},
};

const Table STORY_STAGE{
    {"stage_id", ""},          {"title", "Fase"},     {"is_boss", false},
    {"enemy_name", "Inimigo"}, {"modifier_name", ""}, {"modifier_description", ""},
    {"portrait_sheet", ""},    {"portrait_frame", 0}, {"fallback_art_key", ""},
};

const Table STORY_REWARD{
    {"first_time_clear", false}, {"gold_awarded", 0},
    {"xp_awarded", 0},           {"new_level", 1},
    {"new_total_gold", 0},       {"unlocked_card_name", ""},
    {"unlocked_title", ""},      {"campaign_completed", false},
};

// Also the fallback table of hand cards and minions. Health, card_id, art_key and the base_ keys
// are missing on purpose of the chained readers below, so default_of() gives undefined for them.
const Table CARD{
    {"uid", ""},           {"name", "Carta"},   {"card_type", "MINION"}, {"hero_class", "NEUTRO"},
    {"tribe", "VARANDEL"}, {"rarity", "COMUM"}, {"description", ""},     {"cost", 0},
    {"attack", 0},
};

// Holds just the keys a hand card adds to CARD. optional_if_none is the one flag here that is true
// when missing.
const Table HAND_CARD{
    {"is_playable", false},
    {"targeting_mode", "NONE"},
    {"optional_if_none", true},
    {"play_block_reason", ""},
    {"can_prepare", false},
    {"is_prepared", false},
    {"prepared_locked", false},
    {"prepared_discount", 0},
    {"prepare_discount", 0},
    {"prepare_mana_cost", 0},
    {"prepare_reason", ""},
    {"infiltrate_own_allowed", false},
    {"infiltrate_enemy_allowed", false},
    {"condition_met", false},
    {"hand_bonus_attack", 0},
    {"hand_bonus_health", 0},
    {"quest_target", 0},
};

// A token shows no tribe or rarity of its own and names a nameless minion "Lacaio".
const Table MINION{
    {"name", "Lacaio"},
    {"tribe", ""},
    {"rarity", ""},
    {"can_attack", false},
    {"summoned_this_turn", false},
    {"is_frozen", false},
    {"is_silenced", false},
    {"is_spell_immune", false},
    {"is_dormant", false},
    {"dormencia", false},
    {"has_death_mark", false},
    {"is_dormant_cocoon", false},
    {"incubate_current", 0},
    {"incubate_target", 0},
    {"is_corroded", false},
    {"max_turn_triggers", 0},
    {"countdown_turns", 0},
    {"is_imprisoned", false},
    {"prison_release_turn", 0},
    {"prison_release_player_index", 0},
    {"prison_release_at_end", false},
    {"is_patron", false},
};

const Table& table_of(MatchRecords::Kind kind) {
    // The switch has no default label, so compilers that check enum switches can warn when a new
    // Kind has no case.
    switch (kind) {
    case MatchRecords::Kind::Snapshot:
        return SNAPSHOT;
    case MatchRecords::Kind::Player:
        return PLAYER;
    case MatchRecords::Kind::Event:
        return EVENT;
    case MatchRecords::Kind::Choice:
        return CHOICE;
    case MatchRecords::Kind::Option:
        return OPTION;
    case MatchRecords::Kind::StoryStage:
        return STORY_STAGE;
    case MatchRecords::Kind::StoryReward:
        return STORY_REWARD;
    case MatchRecords::Kind::Card:
        return CARD;
    case MatchRecords::Kind::HandCard:
        return HAND_CARD;
    case MatchRecords::Kind::Minion:
        return MINION;
    }
    // Reached only by a value outside the enumerators, for instance from a cast; it keeps the
    // function from ending without a return.
    return CARD;
}

// A record-valued field; with empty_is_absent, an empty object counts as missing too.
std::optional<QJsonObject> record_field(const QJsonObject& record, QStringView key, bool empty_is_absent) {
    const QJsonValue value = record.value(key);
    // value() gives undefined for a missing key, so one isObject() test covers missing, null and
    // wrongly typed fields.
    if (!value.isObject() || (empty_is_absent && value.toObject().isEmpty())) {
        return std::nullopt;
    }
    return value.toObject();
}

} // namespace

// Looks in the kind's own table first, then in CARD for hand cards and minions. For a minion, name
// gives its own "Lacaio", tribe gives the empty text that hides CARD's "VARANDEL", and cost, which
// MINION does not list, gives CARD's 0.
QJsonValue MatchRecords::default_of(Kind kind, QStringView key) {
    const Table& table = table_of(kind);
    const auto it = table.constFind(key.toString());
    if (it != table.constEnd()) {
        return *it;
    }
    if (kind == Kind::HandCard || kind == Kind::Minion) {
        // Recurses once at most, since Kind::Card itself has no fallback.
        return default_of(Kind::Card, key);
    }
    // Undefined, not null or 0, so a caller can tell a key without a default from one whose
    // default is 0 or empty.
    return QJsonValue(QJsonValue::Undefined);
}

int MatchRecords::get_int(const QJsonObject& record, Kind kind, QStringView key) {
    // The table value is converted to the type asked for before it serves as the fallback. The
    // same pattern is used by the three getters below, so the getter chosen, not the table,
    // decides the result's type.
    return Json::get_int(record, key, Json::to_int(default_of(kind, key)));
}

double MatchRecords::get_double(const QJsonObject& record, Kind kind, QStringView key) {
    return Json::get_double(record, key, Json::to_double(default_of(kind, key)));
}

bool MatchRecords::get_bool(const QJsonObject& record, Kind kind, QStringView key) {
    return Json::get_bool(record, key, Json::to_bool(default_of(kind, key)));
}

QString MatchRecords::get_string(const QJsonObject& record, Kind kind, QStringView key) {
    return Json::get_string(record, key, Json::to_string(default_of(kind, key)));
}

int MatchRecords::viewer_index(const QJsonObject& snapshot) {
    // Returned as sent, without a range check. Code that indexes players with it relies on the
    // checks in player() or has_two_players().
    return get_int(snapshot, Kind::Snapshot, u"viewer_player_index");
}

QJsonObject MatchRecords::player(const QJsonObject& snapshot, int index) {
    const QJsonArray players = Json::get_array(snapshot, u"players");
    // The lower bound matters too: a viewer index of 2 makes opponent_index() -1, which gives an
    // empty player here.
    return index >= 0 && index < players.size() ? Json::to_object(players.at(index)) : QJsonObject();
}

QString MatchRecords::match_id(const QJsonObject& snapshot) {
    const QJsonValue id = snapshot.value(u"match_id");
    // A number is turned into text, so 42 and "42" are the same id. Booleans, null, arrays and
    // objects give the empty text.
    return id.isString() || id.isDouble() ? id.toVariant().toString() : QString();
}

bool MatchRecords::has_two_players(const QJsonObject& snapshot) {
    const QJsonArray players = Json::get_array(snapshot, u"players");
    const int viewer = viewer_index(snapshot);
    // The viewer's range is tested before it is used as an index, and 1 - viewer then is the other
    // of seats 0 and 1. Further players in the list are allowed but not looked at.
    return players.size() >= 2 && (viewer == 0 || viewer == 1) && players.at(viewer).isObject() &&
           players.at(1 - viewer).isObject();
}

bool MatchRecords::is_viewer_turn(const QJsonObject& snapshot) {
    // A missing turn index counts as seat 0 here, so viewer 0 is taken to be on turn and viewer 1
    // is not. After the game is over it is nobody's turn.
    return get_int(snapshot, Kind::Snapshot, u"current_turn_player_index") == viewer_index(snapshot) &&
           !get_bool(snapshot, Kind::Snapshot, u"is_game_over");
}

int MatchRecords::turn_player_or_viewer(const QJsonObject& snapshot) {
    // Differs from is_viewer_turn() when the turn index is missing: with viewer 1 this answers 1,
    // while the other compares 0 with 1 and says no.
    return Json::get_int(snapshot, u"current_turn_player_index", viewer_index(snapshot));
}

QList<QJsonObject> MatchRecords::recent_events(const QJsonObject& snapshot) {
    // Keeps the first 512 objects and ignores the rest. Types are not checked here, unlike in
    // MatchEventType::known_events.
    return objects(snapshot.value(u"recent_events"), MAX_RECENT_EVENTS);
}

std::optional<QJsonObject> MatchRecords::pending_choice(const QJsonObject& snapshot) {
    return record_field(snapshot, u"pending_choice", true);
}

std::optional<QJsonObject> MatchRecords::story_stage(const QJsonObject& snapshot) {
    return record_field(snapshot, u"story_stage", true);
}

std::optional<QJsonObject> MatchRecords::story_reward(const QJsonObject& snapshot) {
    return record_field(snapshot, u"story_reward", true);
}

std::optional<QJsonObject> MatchRecords::mulligan(const QJsonObject& snapshot) {
    // Passing false keeps an empty object as present, so callers should test the optional itself,
    // not whether the object has keys.
    return record_field(snapshot, u"mulligan", false);
}

QList<QJsonObject> MatchRecords::hand(const QJsonObject& player) {
    return objects(player.value(u"hand"), MAX_HAND_CARDS);
}

QList<QJsonObject> MatchRecords::board(const QJsonObject& player) {
    return objects(player.value(u"board"), MAX_BOARD_MINIONS);
}

std::optional<QJsonObject> MatchRecords::legendary_quest(const QJsonObject& player) {
    return record_field(player, u"legendary_quest", true);
}

std::optional<QJsonObject> MatchRecords::conde_progress(const QJsonObject& player) {
    // Present even when empty, unlike legendary_quest above.
    return record_field(player, u"conde_progress", false);
}

bool MatchRecords::stone_forged(const QJsonObject& player) {
    // The counter is only the fallback: a stone_forged of false that is sent wins over a counter
    // of 3. The two readers below give their own field the same priority.
    return Json::get_bool(player, u"stone_forged",
                          MatchCounters::get(player, MatchCounters::STONE_FORGED) > 0);
}

int MatchRecords::active_elixir_index(const QJsonObject& player) {
    return Json::get_int(player, u"active_elixir_index",
                         MatchCounters::get(player, MatchCounters::ACTIVE_ELIXIR));
}

int MatchRecords::drunk_elixirs_mask(const QJsonObject& player) {
    return Json::get_int(player, u"drunk_elixirs_mask",
                         MatchCounters::get(player, MatchCounters::DRUNK_ELIXIRS_MASK));
}

QString MatchRecords::uid(const QJsonObject& record, QStringView key) {
    return Json::get_string(record, key);
}

// The inverse of hero_uid() for indexes from 0 up. "HERO_1" gives 1, while "HERO_", "HERO_1x" and
// "HERO_-1" give -1. There is no upper limit: "HERO_7" gives 7, for which player() returns an
// empty object in a two-player list.
int MatchRecords::hero_index(const QString& uid) {
    if (!uid.startsWith(HERO_UID_PREFIX)) {
        return -1;
    }
    bool ok = false;
    const int index = QStringView(uid).mid(HERO_UID_PREFIX.size()).toInt(&ok);
    // toInt() returns 0 on failure, which is also a real seat, so ok has to be checked as well.
    return ok && index >= 0 ? index : -1;
}

QString MatchRecords::hero_uid(int index) {
    return HERO_UID_PREFIX + QString::number(index);
}

QList<QJsonObject> MatchRecords::options(const QJsonObject& choice) {
    return objects(choice.value(u"options"), MAX_CHOICE_OPTIONS);
}

QString MatchRecords::selection_id(const QJsonObject& choice) {
    return Json::get_string(choice, u"selection_id", get_string(choice, Kind::Choice, u"choice_key"));
}

int MatchRecords::choice_player_index(const QJsonObject& choice, int viewer) {
    return Json::get_int(choice, u"player_index", viewer);
}

QStringList MatchRecords::unlocked_card_names(const QJsonObject& reward) {
    // The list wins outright and the two fields are never merged: names A and B with a single name
    // C give A and B. An empty single name gives an empty list, not a list with one blank entry.
    const QStringList names = Json::get_string_list(reward, u"unlocked_card_names");
    if (!names.isEmpty()) {
        return names;
    }
    const QString single = get_string(reward, Kind::StoryReward, u"unlocked_card_name");
    return single.isEmpty() ? QStringList() : QStringList{single};
}

QString MatchRecords::card_id(const QJsonObject& card) {
    return Json::get_string(card, u"card_id", Json::get_string(card, u"id"));
}

QString MatchRecords::art_key(const QJsonObject& card) {
    // Three steps in all: art_key, then card_id, then id.
    return Json::get_string(card, u"art_key", card_id(card));
}

int MatchRecords::base_cost(const QJsonObject& card) {
    // A card without base_cost takes its current cost as the base, so comparing the two shows no
    // change. base_attack() works the same way.
    return Json::get_int(card, u"base_cost", Json::get_int(card, u"cost"));
}

int MatchRecords::base_attack(const QJsonObject& card) {
    return Json::get_int(card, u"base_attack", Json::get_int(card, u"attack"));
}

int MatchRecords::health(const QJsonObject& card) {
    // A missing card_type reads as "MINION" from the CARD table, so such a card falls back to 1
    // health, not 5.
    const bool hero = get_string(card, Kind::Card, u"card_type") == u"HERO";
    return Json::get_int(card, u"health", hero ? HERO_FACE_HEALTH : 1);
}

int MatchRecords::max_health(const QJsonObject& card) {
    return Json::get_int(card, u"max_health", health(card));
}

int MatchRecords::base_health(const QJsonObject& card) {
    // Falls back through max_health() to health(): a health of 3 alone gives 3 for all three, and
    // adding a max_health of 5 makes the base 5. No step compares the values, so a health above
    // the maximum is returned as sent.
    return Json::get_int(card, u"base_health", max_health(card));
}

int MatchRecords::remaining_turn_triggers(const QJsonObject& minion) {
    // Without a remaining count, the minion is taken to have all its triggers left.
    return Json::get_int(minion, u"remaining_turn_triggers", Json::get_int(minion, u"max_turn_triggers"));
}

// The limit counts objects kept, not places in the list: with limit 2, the list [1, {a}, null,
// {b}, {c}] gives {a} and {b}. A negative limit means no cap.
QList<QJsonObject> MatchRecords::objects(const QJsonValue& list, qsizetype limit) {
    QList<QJsonObject> out;
    for (const QJsonValue& entry : Json::to_array(list)) {
        // Tested before the append, so a limit of 0 gives an empty list.
        if (limit >= 0 && out.size() >= limit) {
            break;
        }
        if (entry.isObject()) {
            out.append(entry.toObject());
        }
    }
    return out;
}

int MatchRecords::shown_number(qint64 value) {
    // Clamped while still 64 bits wide and narrowed only afterwards: 5000000000 becomes 999,
    // whereas narrowing first would have changed the number before the bounds were applied.
    return int(std::clamp<qint64>(value, SHOWN_NUMBER_MIN, SHOWN_NUMBER_MAX));
}
