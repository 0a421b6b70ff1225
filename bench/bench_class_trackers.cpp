// Every class tracker of the match screen refreshed from a full-board snapshot (7 + 7 tokens, 10
// hand cards, every mechanic present), its readouts read and the golem counters written. Target:
// at most 0.1 ms a snapshot.
#include "models/match_counters.h"
#include "platform/scene/element.h"
#include "support/benchmark_goal.h"
#include "ui/board/pirate_fleet_controller.h"
#include "ui/mechanics/alchemy_elixir_controller.h"
#include "ui/mechanics/conde_quest_controller.h"
#include "ui/mechanics/emerald_golem_controller.h"
#include "ui/mechanics/incubate_quest_controller.h"
#include "ui/mechanics/mycelium_network_controller.h"
#include "ui/mechanics/oxumare_magic_controller.h"
#include "ui/mechanics/turn_timer_controller.h"

#include <QJsonArray>
#include <benchmark/benchmark.h>

namespace {

// Makes one player's record, with `viewer` choosing the variant. The flag is printed as a number
// in the token uids, so the viewer's tokens are m10 to m16 and the opponent's m00 to m06, the
// reverse of their player indexes in the snapshot below.
QJsonObject full_side(bool viewer) {
    QJsonArray board;
    // Odd slots are pirates and even slots ships, which gives three pirates and four ships. Slot 1
    // alone is a dormant cocoon, and slot 3 is the Oxumaré card on the viewer's side only.
    for (int i = 0; i < 7; ++i) {
        board.append(QJsonObject{{"uid", QStringLiteral("m%1%2").arg(viewer).arg(i)},
                                 {"card_id", i == 3 && viewer ? "orixa_oxumare" : "lacaio"},
                                 {"name", "Lacaio"},
                                 {"tribe", i % 2 ? "PIRATA" : "NAVIO"},
                                 {"keywords", QJsonArray{"PARASITADO", "INCUBACAO_2", "GUARDIAO"}},
                                 {"statuses", QJsonArray{"DORMENCIA", "PARASITADO"}},
                                 {"is_dormant_cocoon", i == 1},
                                 {"incubate_current", 1},
                                 {"incubate_target", 3}});
    }
    QJsonArray hand;
    // The condition also tests `viewer`, so the opponent's loop ends at once and its hand stays an
    // empty array.
    for (int i = 0; viewer && i < 10; ++i) {
        hand.append(QJsonObject{{"card_id", "carta"}, {"tribe", "PIRATA"}, {"attack", 3}, {"health", 2}});
    }
    // The ritual stands at 6 of 8, so it is under way but not complete. The second time seal has
    // only a name, so the trackers also meet a seal without remaining turns or a description. The
    // counters do not depend on `viewer` and are the same on both sides.
    return {{"hero_class", "SOBERANO_DOS_ESPOROS"},
            {"is_corrupted", !viewer},
            {"orixa_id", viewer ? "orixa_oxumare" : "orixa_ossain"},
            {"orixa_name", viewer ? "Oxumarê" : "Ossain"},
            {"secondary_orixa_id", "orixa_xango"},
            {"secondary_orixa_name", "Xangô"},
            {"active_blessings", QJsonArray{"orixa_xango"}},
            {"orixa_ritual_progress", 6},
            {"orixa_ritual_target", 8},
            {"drunk_elixirs_mask", 13},
            {"active_elixir_index", 2},
            {"hero_attack", 2},
            {"active_time_seals", QJsonArray{QJsonObject{{"name", "Selo da Ampulheta Antiga"},
                                                         {"remaining_turns", 2},
                                                         {"description", "<b>Congela</b> um lacaio."}},
                                             QJsonObject{{"name", "Selo"}}}},
            {"counters", QJsonObject{{"CONDE_QUEST_ACTIVE", 1},
                                     {"CONDE_PECAS", 7},
                                     {"SEQUESTRADOS_MATCH", 2},
                                     {"SPELLS_CAST_MATCH", 6},
                                     {"HEALING_MATCH", 9},
                                     {"SILENCES_MATCH", 1},
                                     {"HATCHED_COUNT", 2},
                                     {"TEMPORAL_ACTIVATIONS_MATCH", 4},
                                     {"EMERALD_GOLEM_LEVEL", 5},
                                     {"DOUBLE_NEXT_GOLEM_TRIGGER", 1}}},
            {"board", board},
            {"hand", hand}};
}

// Refreshes the trackers and reads their results in one timed pass. The records and controllers
// are made before the loop, so neither building JSON nor setting up the HUD is measured. Every
// pass hands over the same records, so from the second pass on the trackers receive values they
// have already seen.
void BM_ClassTrackersRefresh(benchmark::State& state) {
    const QJsonObject me = full_side(true);
    const QJsonObject opp = full_side(false);
    CondeQuestController conde;
    CondeQuestController enemy_conde;
    // The enemy flags are set before the first sync, so each of these trackers works as the
    // opponent's from its first record on.
    enemy_conde.is_enemy_tracker = true;
    MyceliumNetworkController mycelium;
    MyceliumNetworkController enemy_mycelium;
    enemy_mycelium.is_enemy_tracker = true;
    OxumareMagicController oxumare;
    TurnTimerController iroko;
    TurnTimerController enemy_iroko;
    enemy_iroko.is_enemy_tracker = true;
    // Declared before the two controllers that are given its address, so it is destroyed after
    // them. Keep that order when adding another controller with a HUD.
    Element screen;
    IncubateQuestController incubate;
    incubate.setup_hud(&screen);
    AlchemyElixirController alchemy;
    alchemy.setup_hud(&screen);
    PirateFleetController fleet;
    EmeraldGolemController golems;
    // The viewer's record has to come first: index 0 is passed to the snapshot syncs, and the
    // golem loop also takes player 0 to be `me`.
    const QJsonObject snapshot{
        {"match_id", "m1"}, {"viewer_player_index", 0}, {"players", QJsonArray{me, opp}}};
    for (auto _ : state) {
        conde.sync_from_player_snapshot(me);
        enemy_conde.sync_from_player_snapshot(opp);
        // This tracker needs both sides, its own first and the other second, so the enemy's call
        // swaps the arguments.
        mycelium.sync_from_player_snapshot(me, opp);
        enemy_mycelium.sync_from_player_snapshot(opp, me);
        oxumare.sync_from_player_snapshot(me);
        iroko.sync_from_player_snapshot(me);
        enemy_iroko.sync_from_player_snapshot(opp);
        incubate.sync_from_snapshot(snapshot, 0);
        alchemy.sync_from_snapshot(snapshot, 0);
        fleet.sync_from_snapshot(snapshot, 0);
        // The golem controller gets no sync call here. Its maps are filled directly, keyed by
        // player index, from the side's counters: level 5 and a set double trigger for both
        // players.
        for (const int player : {0, 1}) {
            const QJsonObject& side = player == 0 ? me : opp;
            golems.golem_level.insert(player, MatchCounters::get(side, MatchCounters::EMERALD_GOLEM_LEVEL));
            golems.double_next_golem_trigger.insert(
                player, MatchCounters::flag(side, MatchCounters::DOUBLE_NEXT_GOLEM_TRIGGER));
        }
        // These trackers hold two readouts each, chosen by kind, so the loop makes four reads.
        // DoNotOptimize keeps the compiler from dropping results that nothing else uses.
        for (const CondeQuestController* tracker : {&conde, &enemy_conde}) {
            benchmark::DoNotOptimize(tracker->get_readout(CondeQuestController::KIND_CONDE));
            benchmark::DoNotOptimize(tracker->get_readout(CondeQuestController::KIND_ORIXA));
        }
        benchmark::DoNotOptimize(mycelium.get_readout());
        benchmark::DoNotOptimize(enemy_mycelium.get_readout());
        benchmark::DoNotOptimize(oxumare.get_readout());
        // The pointers have different types, so the list's type is spelled out to convert them all
        // to the common base; a bare braced list could not be deduced.
        for (const ClassTracker* tracker :
             std::initializer_list<const ClassTracker*>{&iroko, &enemy_iroko, &incubate, &alchemy, &fleet}) {
            benchmark::DoNotOptimize(tracker->get_readout());
        }
    }
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(0.1, benchmark::kMillisecond)});
}
BENCHMARK(BM_ClassTrackersRefresh)->Unit(benchmark::kMicrosecond);

} // namespace
