// Loading the packaged catalogue against the bare JSON parse of the same bytes, the load timed until
// its workers have read every file (goal: within 1.2 times the parse, the median ratio of the pairs of
// BM_LoadAgainstParse), and building the ready-made tempo deck of every class.
#include "core/card_database.h"
#include "platform/packaged_files.h"
#include "support/benchmark_goal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

const char* const FILES[] = {CardDatabase::CARDS_FILE, CardDatabase::HEROES_FILE,
                             CardDatabase::STARTER_DECKS_FILE, CardDatabase::BOT_DECKS_FILE,
                             CardDatabase::CAMPAIGN_STAGES_FILE};

void BM_ParseCatalogueBytes(benchmark::State& state) {
    QList<QByteArray> texts;
    for (const char* file : FILES) {
        texts.append(PackagedFiles::instance().read(QString::fromLatin1(file)));
    }
    for (auto _ : state) {
        for (const QByteArray& text : texts) {
            benchmark::DoNotOptimize(QJsonDocument::fromJson(text));
        }
    }
}
BENCHMARK(BM_ParseCatalogueBytes)->Unit(benchmark::kMillisecond);

void BM_LoadCatalogue(benchmark::State& state) {
    CardDatabase db;
    if (db.all_cards().isEmpty()) {
        state.SkipWithError("packaged catalogue not found");
        return;
    }
    for (auto _ : state) {
        db.reload_all_data();
        benchmark::DoNotOptimize(db.all_cards().size()); // waits for the workers
    }
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Both in pairs, one right after the other and in turn first, so that a burst of machine load falls
// on both sides of a pair alike; "ratio" is the median over the pairs of load / parse, and the run
// is repeated, its median the figure to read.
void BM_LoadAgainstParse(benchmark::State& state) {
    QList<QByteArray> texts;
    for (const char* file : FILES) {
        texts.append(PackagedFiles::instance().read(QString::fromLatin1(file)));
    }
    CardDatabase db;
    benchmark::DoNotOptimize(db.all_cards().size());
    const auto parse = [&texts] {
        QElapsedTimer timer;
        timer.start();
        for (const QByteArray& text : texts) {
            benchmark::DoNotOptimize(QJsonDocument::fromJson(text));
        }
        return double(timer.nsecsElapsed());
    };
    const auto load = [&db] {
        QElapsedTimer timer;
        timer.start();
        db.reload_all_data();
        benchmark::DoNotOptimize(db.all_cards().size()); // waits for the workers
        return double(timer.nsecsElapsed());
    };
    std::vector<double> ratios, parse_ns, load_ns;
    bool parse_first = true;
    for (auto _ : state) {
        const double p1 = parse_first ? parse() : 0.0;
        const double l = load();
        const double p = parse_first ? p1 : parse();
        parse_first = !parse_first;
        parse_ns.push_back(p);
        load_ns.push_back(l);
        ratios.push_back(p > 0 ? l / p : 0.0);
    }
    state.counters["parse_ms"] = median(parse_ns) / 1e6;
    state.counters["load_ms"] = median(load_ns) / 1e6;
    state.counters["ratio"] = median(ratios);
    BenchmarkGoal::declare(state, {BenchmarkGoal::at_most("ratio", 1.2)});
}
BENCHMARK(BM_LoadAgainstParse)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

void BM_TempoDecksAllClasses(benchmark::State& state) {
    CardDatabase db;
    QStringList classes;
    for (const QJsonObject& hero : db.all_heroes()) {
        classes.append(hero.value(u"hero_class").toString());
    }
    for (auto _ : state) {
        for (const QString& hero_class : classes) {
            benchmark::DoNotOptimize(db.get_iroko_tempo_deck_cards(hero_class));
        }
    }
}
BENCHMARK(BM_TempoDecksAllClasses)->Unit(benchmark::kMicrosecond);

} // namespace
