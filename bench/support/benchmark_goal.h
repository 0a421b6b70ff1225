#pragma once
// The goal a benchmark's figure must meet. A benchmark declares its goals in its body; they travel
// to the report in its label, and the shared entry point prints each under the result line with
// whether the figure meets it.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

class BenchmarkGoal {
public:
    // A counter of the run at most `bound` ("core_% <= 10").
    static BenchmarkGoal at_most(std::string counter, double bound);
    // The real time of one iteration at most `bound` in `unit` ("time <= 2 ms").
    static BenchmarkGoal time_at_most(double bound, benchmark::TimeUnit unit);
    // The real time of one iteration at most `bound` more than that of the benchmark `reference`,
    // reported before it in the same program ("time <= BM_EmptyFrame + 1 ms").
    static BenchmarkGoal time_at_most_more_than(std::string reference, double bound,
                                                benchmark::TimeUnit unit);
    // The time growing linearly with the benchmark's complexity argument, judged on its big-O line:
    // the time per unit of the argument at its largest at most 1.5 times that at its smallest (a
    // fitted curve alone calls near-linear data N log N).
    static BenchmarkGoal linear();

    // Declares the goals of the running benchmark.
    static void declare(benchmark::State& state, const std::vector<BenchmarkGoal>& goals);
    // The goals a run's label declares (none when the label is not a declaration).
    static std::vector<BenchmarkGoal> declared(const std::string& label);

    // What the goal asks, as printed ("core_% <= 10").
    std::string text() const;

    using Runs = std::vector<benchmark::BenchmarkReporter::Run>;
    // The line printed under `run` ("  goal: core_% <= 10 — met (6.3)"), or nothing where the goal
    // does not judge that line (a big-O line for a time goal, a spread of repetitions). `earlier`
    // holds the runs reported before it.
    std::optional<std::string> verdict(const benchmark::BenchmarkReporter::Run& run,
                                       const Runs& earlier) const;

private:
    enum class Kind { Counter, Time, TimeMoreThan, Linear };
    static constexpr double LINEAR_SLACK = 1.5;
    std::optional<double> figure(const benchmark::BenchmarkReporter::Run& run, const Runs& earlier) const;
    std::string linear_verdict(const benchmark::BenchmarkReporter::Run& run, const Runs& earlier) const;

    Kind _kind = Kind::Counter;
    std::string _counter;
    std::string _reference;
    double _bound = 0.0;
    benchmark::TimeUnit _unit = benchmark::kMillisecond;
};
