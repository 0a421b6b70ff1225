/*
 * Decides how newly arrived cards in both hands are presented, by comparing a snapshot with the
 * baseline of the last one. Draw events are gathered first, then hand and deck counts fill in what
 * the events do not tell. The baseline is overwritten at the end, so planning the same snapshot
 * twice gives different results.
 */
#include "models/card_draw_plan.h"

#include "models/match_event_type.h"
#include "models/match_records.h"

#include <algorithm>

namespace {

using R = MatchRecords;
using K = MatchRecords::Kind;

// The drawer an event names by its value; a missing value names nobody.
int drawer_value(const QJsonObject& event) {
    return event.contains(u"value") ? R::get_int(event, K::Event, u"value") : R::EVENT_PLAYER_VALUE_MISSING;
}

} // namespace

CardDrawPlan CardDrawPlan::plan(Baseline& baseline, const QJsonObject& snapshot, const QStringList& hand_uids,
                                const QSet<QString>& aberrations) {
    const QString match_id = R::get_string(snapshot, K::Snapshot, u"match_id");
    if (match_id != baseline.match_id) {
        baseline = Baseline{};
        baseline.match_id = match_id;
    }
    const int viewer = R::viewer_index(snapshot);
    // Players are numbered 0 and 1, so the other one is 1 minus the viewer.
    const int opponent = 1 - viewer;
    const QJsonObject me = R::viewer_player(snapshot);
    const QJsonObject opp = R::opponent_player(snapshot);
    const bool has_baseline = baseline.has_initial_board_state;

    QSet<QString> drawn_by_viewer;
    int enemy_events = 0;
    for (const QJsonObject& event : R::recent_events(snapshot)) {
        if (R::get_string(event, K::Event, u"type") != MatchEventType::DRAW_CARD) {
            continue;
        }
        const QString target = R::uid(event, u"target_uid");
        const int value = drawer_value(event);
        // An event names its drawer by the target hero or by the value; either is enough. For the
        // viewer the source is the drawn card's uid, while for the opponent only the number of
        // events counts.
        if (target == R::hero_uid(viewer) || value == viewer) {
            drawn_by_viewer.insert(R::uid(event, u"source_uid"));
        } else if (target == R::hero_uid(opponent) || value == opponent) {
            ++enemy_events;
        }
    }

    CardDrawPlan result;
    const int deck = R::get_int(me, K::Player, u"deck_count");
    // Once the deck has shrunk, say from 20 to 19, every new card in hand counts as drawn, even
    // one without an event.
    const bool deck_dropped = has_baseline && baseline.player_deck_count > deck;
    int conjures = 0;
    for (const QString& uid : hand_uids) {
        HandEntry entry;
        const bool is_new = !baseline.player_hand_uids.contains(uid);
        if (is_new && (drawn_by_viewer.contains(uid) || deck_dropped)) {
            // The count is raised after use, so flights start at 0, 0.11 and 0.22. Conjures have
            // their own count and start again from 0.
            entry = {Entry::Flight, PLAYER_FLIGHT_STAGGER * result.player_flights++};
        } else if (is_new && has_baseline && !aberrations.contains(uid)) {
            entry = {Entry::Conjure, CONJURE_STAGGER * conjures++};
        }
        // Appended even when the kind is None, which keeps the list in step with hand_uids.
        result.player.append(entry);
    }

    const int enemy_hand = R::get_int(opp, K::Player, u"hand_count");
    const int enemy_deck = R::get_int(opp, K::Player, u"deck_count");
    const int growth = std::max(0, enemy_hand - baseline.enemy_hand_count);
    const bool enemy_deck_dropped = baseline.enemy_deck_count > enemy_deck;
    result.enemy_draws = enemy_events;
    // Without events, hand growth stands in for them if the deck also shrank: hand 4 to 6 and deck
    // 20 to 18 gives 2 draws.
    if (enemy_events == 0 && has_baseline && growth > 0 && enemy_deck_dropped) {
        result.enemy_draws = growth;
    }
    if (has_baseline && result.enemy_draws == 0 && growth > 0 && !enemy_deck_dropped) {
        result.enemy_conjures = growth;
    }

    baseline.has_initial_board_state = true;
    baseline.player_hand_uids.clear();
    // Taken from the snapshot's hand, not from hand_uids, so a card left out of the shown hand is
    // no longer new next time.
    for (const QJsonObject& card : R::hand(me)) {
        baseline.player_hand_uids.insert(R::uid(card, u"uid"));
    }
    baseline.player_deck_count = deck;
    baseline.enemy_hand_count = enemy_hand;
    baseline.enemy_deck_count = enemy_deck;
    return result;
}

QSet<QString> CardDrawPlan::necro_constructions(const QJsonObject& snapshot) {
    QSet<QString> uids;
    const QString hero = R::hero_uid(R::viewer_index(snapshot));
    for (const QJsonObject& event : R::recent_events(snapshot)) {
        if (R::get_string(event, K::Event, u"type") == MatchEventType::NEC_CONSTRUCTION &&
            R::uid(event, u"source_uid") == hero) {
            uids.insert(R::uid(event, u"target_uid"));
        }
    }
    return uids;
}
