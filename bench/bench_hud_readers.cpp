// The HUD's per-snapshot readers on a crowded snapshot: both sides' counter tags folded into their
// room, the objective texts shaped, and the sounds of 20 events. Target: under 0.1 ms together.
#include "models/counter_tag_pairs.h"
#include "models/event_sound_table.h"
#include "models/objective_text.h"
#include "support/benchmark_goal.h"

#include <QJsonArray>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

// Measures what the HUD's readers cost on one snapshot, without any elements or painting. The
// snapshot is built once, with the same crowded side for both players, and its players array is
// taken out before the loop. Each round then folds the counter tags of both sides, shapes two
// objective texts and looks up the event sounds, so the goal covers their sum.
QJsonObject crowded_snapshot() {
    const QJsonObject counters{{"NEC_DEATHS", 7},
                               {"PRESSAGIO", 2},
                               {"EMERALD_GOLEM_LEVEL", 3},
                               {"HERO_POWER_PERM_ZERO", 1},
                               {"MAYOR_ZE_BAMBU_ACTIVE", 1}};
    QJsonArray board;
    for (int i = 0; i < 7; ++i) {
        board.append(QJsonObject{{"uid", QStringLiteral("m%1").arg(i)}, {"rarity", "LENDARIA"}});
    }
    const QJsonObject side{{"hero_class", "NECROMANTE"}, {"secrets_count", 2},  {"hero_frozen", true},
                           {"hero_immortal", true},      {"hero_shield", true}, {"cards_played_this_turn", 1},
                           {"counters", counters},       {"board", board}};
    const QStringList types{"PLAY_CARD", "SUMMON", "DRAW_CARD", "DEATH", "DAMAGE"};
    QJsonArray events;
    for (int i = 0; i < 20; ++i) {
        // Types repeat every 5 events and sources every 2, so each type comes twice with a source
        // and value 1, and twice with an empty source and value 0. Event 9, for example, is a
        // DAMAGE from m2 (9 % 7) with value 1, and event 4 a DAMAGE without a source. The sources
        // stay within m0 to m6, the minions on the board.
        events.append(QJsonObject{{"type", types[i % types.size()]},
                                  {"source_uid", i % 2 ? QStringLiteral("m%1").arg(i % 7) : QString()},
                                  {"target_uid", "HERO_1"},
                                  {"value", i % 2}});
    }
    return {{"players", QJsonArray{side, side}}, {"recent_events", events}, {"viewer_player_index", 0}};
}

void BM_HudReadersOfACrowdedSnapshot(benchmark::State& state) {
    const QJsonObject snapshot = crowded_snapshot();
    const QJsonArray players = snapshot.value("players").toArray();
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            // Side 0 is passed as true, in line with the snapshot's viewer_player_index of 0, so
            // both values of that flag are timed.
            benchmark::DoNotOptimize(
                CounterTagPairs::fold(CounterTagPairs::pairs(players[side].toObject(), side == 0), 3));
        }
        benchmark::DoNotOptimize(ObjectiveText::nice_title(QStringLiteral("⏳ RITUAL DE IROKÔ: SELO PRONTO")));
        benchmark::DoNotOptimize(ObjectiveText::ratio_value(QStringLiteral("3 / 9 Devotos")));
        benchmark::DoNotOptimize(EventSoundTable::cues(snapshot, 0));
    }
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(0.1, benchmark::kMillisecond)});
}
BENCHMARK(BM_HudReadersOfACrowdedSnapshot)->Unit(benchmark::kMicrosecond);

} // namespace
