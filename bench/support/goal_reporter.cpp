/*
 * Wraps another reporter and, if that one prints to the console, follows each result line with the
 * verdicts of its goals. Runs are passed on singly so that verdicts land directly below their own
 * line.
 */
#include "support/goal_reporter.h"

#include <ostream>

// _inner is declared before _console, so it already owns the reporter when the cast looks at it.
GoalReporter::GoalReporter(std::unique_ptr<benchmark::BenchmarkReporter> inner)
    : _inner(std::move(inner)), _console(dynamic_cast<benchmark::ConsoleReporter*>(_inner.get()) != nullptr) {
}

bool GoalReporter::ReportContext(const Context& context) {
    return _inner->ReportContext(context);
}

void GoalReporter::ReportRuns(const std::vector<Run>& reports) {
    if (!_console) {
        _inner->ReportRuns(reports);
        return;
    }
    for (const Run& run : reports) {
        const std::vector<BenchmarkGoal> goals = BenchmarkGoal::declared(run.report_label);
        Run shown = run;
        if (!goals.empty()) {
            shown.report_label.clear(); // said below, goal by goal
        }
        _inner->ReportRuns({shown});
        for (const BenchmarkGoal& goal : goals) {
            if (const std::optional<std::string> line = goal.verdict(run, _reported)) {
                _inner->GetOutputStream() << *line << '\n';
            }
        }
        // Added only after judging, so a run is never compared with itself.
        _reported.push_back(run);
    }
    _inner->GetOutputStream().flush();
}

void GoalReporter::Finalize() {
    _inner->Finalize();
}
