// Loading the packaged catalogue against the bare JSON parse of the same bytes, the load timed until
// its workers have read every file (goal: within 1.2 times the parse, the ratio of
// BM_LoadAgainstParse), and building the ready-made tempo deck of every class.
#include "core/card_database.h"
#include "platform/packaged_files.h"
#include "support/benchmark_goal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <benchmark/benchmark.h>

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

// Both, alternating in one loop so that machine load falls on both alike; "ratio" is load / parse.
void BM_LoadAgainstParse(benchmark::State& state) {
    QList<QByteArray> texts;
    for (const char* file : FILES) {
        texts.append(PackagedFiles::instance().read(QString::fromLatin1(file)));
    }
    CardDatabase db;
    qint64 load_ns = 0;
    qint64 parse_ns = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        for (const QByteArray& text : texts) {
            benchmark::DoNotOptimize(QJsonDocument::fromJson(text));
        }
        parse_ns += timer.nsecsElapsed();
        timer.start();
        db.reload_all_data();
        benchmark::DoNotOptimize(db.all_cards().size()); // waits for the workers
        load_ns += timer.nsecsElapsed();
    }
    state.counters["parse_ms"] = benchmark::Counter(double(parse_ns) / 1e6 / double(state.iterations()));
    state.counters["load_ms"] = benchmark::Counter(double(load_ns) / 1e6 / double(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(parse_ns > 0 ? double(load_ns) / double(parse_ns) : 0.0);
    BenchmarkGoal::declare(state, {BenchmarkGoal::at_most("ratio", 1.2)});
}
BENCHMARK(BM_LoadAgainstParse)->Unit(benchmark::kMillisecond);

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
