#pragma once
// The console report of the benchmark programs: each result line as Google Benchmark prints it,
// and under it the goals its benchmark declared, each met or not. Other formats (JSON, CSV) pass
// through unchanged, the goals in their label.
#include "support/benchmark_goal.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

class GoalReporter : public benchmark::BenchmarkReporter {
public:
    explicit GoalReporter(std::unique_ptr<benchmark::BenchmarkReporter> inner);

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> _inner;
    bool _console = false;
    // The runs reported so far, for goals that compare with earlier lines.
    std::vector<Run> _reported;
};
