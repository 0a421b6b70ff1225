// The draw and showcase presentation: a draw pass over ten hand cards of which five are new, to at
// most 0.3 ms, and selecting the 24 showcase records of a snapshot, to at most 0.2 ms.
#include "models/card_draw_plan.h"
#include "models/showcase_item.h"
#include "support/benchmark_goal.h"

#include <QJsonArray>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

// Builds a two-player record in which the viewer, player 0, lists a hand by uid and the rival
// gives only a hand_count. The viewer's deck shrinks as the hand grows: snapshot(5) leaves 15
// cards in the deck and snapshot(10) leaves 10, so going from one to the other looks like drawing
// c5 to c9.
QJsonObject snapshot(int hand_size, const QJsonArray& events = {}) {
    QJsonArray hand;
    for (int i = 0; i < hand_size; ++i) {
        hand.append(QJsonObject{{"uid", QStringLiteral("c%1").arg(i)}});
    }
    return {{"match_id", "m"},
            {"viewer_player_index", 0},
            {"players", QJsonArray{QJsonObject{{"hand", hand}, {"deck_count", 20 - hand_size}},
                                   QJsonObject{{"hand_count", hand_size}, {"deck_count", 20}}}},
            {"recent_events", events}};
}

void bm_draw_pass_ten_cards_five_new(benchmark::State& state) {
    const QJsonObject before = snapshot(5);
    const QJsonObject now = snapshot(10);
    QStringList uids;
    for (int i = 0; i < 10; ++i) {
        uids << QStringLiteral("c%1").arg(i);
    }
    for (auto _ : state) {
        // A new baseline for each iteration keeps the five cards new every time. The first call is
        // given c0 to c4, the second all ten, so c5 to c9 are the additions. Both calls fall
        // inside the measured time.
        CardDrawPlan::Baseline baseline;
        CardDrawPlan::plan(baseline, before, uids.mid(0, 5), {});
        benchmark::DoNotOptimize(CardDrawPlan::plan(baseline, now, uids, {}));
    }
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(0.3, benchmark::kMillisecond)});
}
BENCHMARK(bm_draw_pass_ten_cards_five_new)->Unit(benchmark::kMicrosecond);

void bm_showcase_records_24(benchmark::State& state) {
    QJsonArray events;
    for (int i = 0; i < 24; ++i) {
        events.append(QJsonObject{{"type", "CARD_SHOWCASE"},
                                  {"source_uid", QStringLiteral("card_%1").arg(i)},
                                  {"value", i % 2},
                                  {"message", "BADGE||Alvo: Rival · resto"}});
    }
    // Both hands are empty here, so the snapshot carries little besides the 24 events.
    const QJsonObject snap = snapshot(0, events);
    const QJsonObject def{{"name", "Carta"}, {"description", "<b>Aparição:</b> algo."}};
    // Answers every id with the same definition, which keeps the cost of a catalogue search out of
    // the figure. It captures def by reference, so def has to outlive the loop.
    const auto lookup = [&def](const QString&) { return def; };
    for (auto _ : state) {
        const QList<ShowcaseItem> items = ShowcaseItem::from_snapshot(snap, lookup, {});
        for (const ShowcaseItem& item : items) {
            // The markup is built inside the timed loop, so the goal covers selecting the records
            // and writing their text.
            benchmark::DoNotOptimize(item.detail_markup());
        }
    }
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(0.2, benchmark::kMillisecond)});
}
BENCHMARK(bm_showcase_records_24)->Unit(benchmark::kMicrosecond);

} // namespace
