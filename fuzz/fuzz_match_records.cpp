// Feeds arbitrary bytes as a match snapshot through every record reader: the snapshot, both
// players, their hands and boards, the events, the pending choice and its options, the story
// records and the counters, and builds each player's counters line, name and ribbon. Nothing may
// crash or hang, and the readers' own promises must hold.
#include "models/hero_display_text.h"
#include "models/match_counters.h"
#include "models/match_records.h"
#include "platform/json.h"

#include <QByteArray>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;

// Reads one record as the given kind and drops every result, since only a crash or hang counts
// here. The same field list serves hand cards, minions and choice options, so a reader has to cope
// with a record whose fields are absent or of another JSON type.
void read_card(const QJsonObject& card, K kind) {
    for (const char* key : {"uid", "name", "card_type", "hero_class", "tribe", "rarity", "description"}) {
        (void)R::get_string(card, kind, QString::fromLatin1(key));
    }
    (void)R::get_int(card, kind, u"cost");
    (void)R::card_id(card);
    (void)R::art_key(card);
    (void)R::base_cost(card);
    (void)R::base_attack(card);
    (void)R::base_health(card);
    (void)R::remaining_turn_triggers(card);
    (void)R::get_bool(card, kind, u"optional_if_none");
}

// Unlike read_card, this also checks promises: the gold range, a counters line that is never empty
// and a ribbon without commas outside story mode. They must hold for whatever object the caller
// passes.
void read_player(const QJsonObject& player) {
    for (const char* key : {"health", "hero_armor", "current_mana", "max_mana", "deck_count", "hand_count"}) {
        (void)R::get_int(player, K::Player, QString::fromLatin1(key));
    }
    (void)R::get_string(player, K::Player, u"hero_power_targeting");
    (void)R::stone_forged(player);
    (void)R::active_elixir_index(player);
    (void)R::drunk_elixirs_mask(player);
    (void)R::legendary_quest(player);
    (void)R::conde_progress(player);
    for (const QString& name : MatchCounters::NAMES) {
        (void)MatchCounters::get(player, name);
    }
    // The value must lie within 0 and the maximum, both included, whatever number the record
    // holds. The trap stops the process at once, so the fuzzer reports this input.
    const int gold = MatchCounters::gold_specialization(player);
    if (gold < 0 || gold > MatchCounters::GOLD_SPECIALIZATION_MAX) {
        __builtin_trap();
    }
    (void)MatchCounters::ritual_progress(player, MatchCounters::SPELLS_CAST_MATCH);
    if (HeroDisplayText::counters_text(player).isEmpty()) {
        __builtin_trap(); // every class has a line
    }
    // Both modes are built from the same record, but the comma rule binds only the ordinary
    // ribbon; with story set, a comma is accepted.
    for (const bool story : {false, true}) {
        (void)HeroDisplayText::hero_name(player, story);
        if (HeroDisplayText::ribbon_text(player, story).contains(u',') && !story) {
            __builtin_trap();
        }
    }
    (void)HeroDisplayText::gold_badge(player);
    for (const QJsonObject& card : R::hand(player)) {
        read_card(card, K::HandCard);
    }
    for (const QJsonObject& minion : R::board(player)) {
        read_card(minion, K::Minion);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // This constructor copies the bytes and ends the copy with a zero, which the fuzzer's own
    // buffer does not promise.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto snapshot = Json::parse_object(bytes);
    if (!snapshot) {
        return 0;
    }
    const int viewer = R::viewer_index(*snapshot);
    // The viewer is bounded only when two players are present. With fewer, any index passes and
    // still goes on to choice_player_index below, which has to cope with it.
    if (R::has_two_players(*snapshot) && (viewer < 0 || viewer > 1)) {
        __builtin_trap(); // two drawable sides always have a viewer of 0 or 1
    }
    (void)R::is_viewer_turn(*snapshot);
    (void)R::get_int(*snapshot, K::Snapshot, u"winner_player_index");
    (void)R::get_double(*snapshot, K::Snapshot, u"server_utc_ms");
    // Sides are 0 and 1, so -1 and 2 probe one step beyond each end. Whatever the lookup returns
    // for them goes through the full read_player, traps included.
    for (int index = -1; index <= 2; ++index) {
        read_player(R::player(*snapshot, index));
    }
    for (const QJsonObject& event : R::recent_events(*snapshot)) {
        (void)R::hero_index(R::uid(event, u"source_uid"));
        (void)R::get_int(event, K::Event, u"value");
    }
    if (const auto choice = R::pending_choice(*snapshot)) {
        if (choice->isEmpty()) {
            __builtin_trap(); // an empty choice counts as none
        }
        (void)R::selection_id(*choice);
        (void)R::choice_player_index(*choice, viewer);
        for (const QJsonObject& option : R::options(*choice)) {
            read_card(option, K::Option);
            (void)R::get_bool(option, K::Option, u"is_pass");
        }
    }
    if (const auto stage = R::story_stage(*snapshot)) {
        (void)R::get_string(*stage, K::StoryStage, u"title");
    }
    if (const auto reward = R::story_reward(*snapshot)) {
        (void)R::unlocked_card_names(*reward);
    }
    (void)R::mulligan(*snapshot);
    return 0;
}
