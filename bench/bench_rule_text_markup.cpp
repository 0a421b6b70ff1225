// Rule text from the catalogue, content patches and the server, turned into rich text. A text of
// 200,000 characters made of brackets, of brackets before one far close or of unmatched tags must
// stay linear: target at most 20 ms each (a search per bracket once took seconds).
#include "platform/rule_text_markup.h"
#include "support/benchmark_goal.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

constexpr int LENGTH = 200000;

void bm_plain_rule_text(benchmark::State& state) {
    QString text;
    while (text.size() < LENGTH) {
        text += QStringLiteral("[center]Grito de Guerra: [b]Cause 2 de dano[/b] a um lacaio.[/center]\n");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(RuleTextMarkup::to_html(text));
    }
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(20, benchmark::kMillisecond)});
}
BENCHMARK(bm_plain_rule_text)->Unit(benchmark::kMillisecond);

void bm_unclosed_brackets(benchmark::State& state) {
    const QString text(LENGTH, QLatin1Char('['));
    for (auto _ : state) {
        benchmark::DoNotOptimize(RuleTextMarkup::to_html(text));
    }
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(20, benchmark::kMillisecond)});
}
BENCHMARK(bm_unclosed_brackets)->Unit(benchmark::kMillisecond);

void bm_unmatched_tags(benchmark::State& state) {
    QString text;
    while (text.size() < LENGTH / 2) {
        text += QStringLiteral("[b]");
    }
    while (text.size() < LENGTH) {
        text += QStringLiteral("[/i]");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(RuleTextMarkup::to_html(text));
    }
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(20, benchmark::kMillisecond)});
}
BENCHMARK(bm_unmatched_tags)->Unit(benchmark::kMillisecond);

void bm_brackets_before_one_far_close(benchmark::State& state) {
    QString text;
    while (text.size() < LENGTH) {
        text += QStringLiteral("[a");
    }
    text += QLatin1Char(']');
    for (auto _ : state) {
        benchmark::DoNotOptimize(RuleTextMarkup::to_html(text));
    }
    BenchmarkGoal::declare(state, {BenchmarkGoal::time_at_most(20, benchmark::kMillisecond)});
}
BENCHMARK(bm_brackets_before_one_far_close)->Unit(benchmark::kMillisecond);

} // namespace
