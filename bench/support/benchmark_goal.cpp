/*
 * Turns a benchmark's goals into label text and later judges the reported runs against them.
 * declare() files the goals in a process-wide map under the very text it sets as the label, and
 * declared() finds them again by that text, so both must happen in one process. verdict() first
 * rules out lines the goal does not judge, then takes its figure from the run itself, from an
 * earlier reference run or, for linear growth, from the family's earlier lines. Runs must
 * therefore be judged in the order they are reported.
 */
#include "support/benchmark_goal.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>

namespace {

using Run = benchmark::BenchmarkReporter::Run;

// Declarations by the label that carries them.
std::map<std::string, std::vector<BenchmarkGoal>>& declarations() {
    // Built on first use, whatever the order of static initialisation. Callers hold
    // declarations_lock() for as long as they use the reference.
    static std::map<std::string, std::vector<BenchmarkGoal>> goals;
    return goals;
}

std::mutex& declarations_lock() {
    static std::mutex lock;
    return lock;
}

// Four significant digits (a figure just past its bound does not round onto it), without an
// exponent for large figures.
std::string number(double value) {
    // 8.004 stays "8.004" beside a bound of "8"; 12345.6 gives "12346", where %.4g would give
    // "1.235e+04".
    char text[64];
    std::snprintf(text, sizeof text, std::fabs(value) >= 10000 ? "%.0f" : "%.4g", value);
    return text;
}

const char* unit_name(benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kSecond:
        return "s";
    case benchmark::kMillisecond:
        return "ms";
    case benchmark::kMicrosecond:
        return "µs";
    case benchmark::kNanosecond:
        return "ns";
    }
    return "";
}

const char* big_o_name(benchmark::BigO complexity) {
    switch (complexity) {
    case benchmark::o1:
        return "1";
    case benchmark::oN:
        return "N";
    case benchmark::oNSquared:
        return "N^2";
    case benchmark::oNCubed:
        return "N^3";
    case benchmark::oLogN:
        return "lgN";
    case benchmark::oNLogN:
        return "NlgN";
    default:
        return "?";
    }
}

// The real time of one iteration of the run, in `unit`.
double real_time(const Run& run, benchmark::TimeUnit unit) {
    // The multiplier is the number of units in a second, so the division gives seconds: 2500 µs /
    // 1e6 * 1e3 = 2.5 ms.
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) *
           benchmark::GetTimeUnitMultiplier(unit);
}

bool is_complexity_line(const Run& run) {
    return run.report_big_o || run.report_rms;
}

// The spread of repetitions says nothing about a goal; their mean and median do.
bool is_spread(const Run& run) {
    // Big-O and RMS lines are aggregates too; they are excepted here because verdict() sorts them
    // by the goal's kind.
    return run.run_type == Run::RT_Aggregate && !is_complexity_line(run) && run.aggregate_name != "mean" &&
           run.aggregate_name != "median";
}

// The name a run is found by: its function and arguments, and its statistic for a line of
// repetitions ("BM_EmptyFrame", "BM_HistoryRender/200_mean").
std::string run_key(const Run& run) {
    // Parts the library adds to the full name, such as the minimum time, are left out, so a
    // reference is written without them.
    std::string key = run.run_name.function_name;
    if (!run.run_name.args.empty()) {
        key += "/" + run.run_name.args;
    }
    if (run.run_type == Run::RT_Aggregate) {
        key += "_" + run.aggregate_name;
    }
    return key;
}

} // namespace

BenchmarkGoal BenchmarkGoal::at_most(std::string counter, double bound) {
    BenchmarkGoal goal;
    goal._kind = Kind::Counter;
    goal._counter = std::move(counter);
    goal._bound = bound;
    return goal;
}

BenchmarkGoal BenchmarkGoal::time_at_most(double bound, benchmark::TimeUnit unit) {
    BenchmarkGoal goal;
    goal._kind = Kind::Time;
    goal._bound = bound;
    goal._unit = unit;
    return goal;
}

BenchmarkGoal BenchmarkGoal::time_at_most_more_than(std::string reference, double bound,
                                                    benchmark::TimeUnit unit) {
    BenchmarkGoal goal = time_at_most(bound, unit);
    goal._kind = Kind::TimeMoreThan;
    goal._reference = std::move(reference);
    return goal;
}

BenchmarkGoal BenchmarkGoal::linear() {
    BenchmarkGoal goal;
    goal._kind = Kind::Linear;
    return goal;
}

void BenchmarkGoal::declare(benchmark::State& state, const std::vector<BenchmarkGoal>& goals) {
    std::string label = "goal: ";
    for (const BenchmarkGoal& goal : goals) {
        label += (&goal == &goals.front() ? "" : "; ") + goal.text();
    }
    {
        // Goals that print alike share one entry, so a body run again just replaces its own. The
        // lock covers only the map.
        const std::lock_guard<std::mutex> held(declarations_lock());
        declarations()[label] = goals;
    }
    // A label the benchmark sets after this replaces the declaration, and declared() then finds
    // nothing.
    state.SetLabel(label);
}

std::vector<BenchmarkGoal> BenchmarkGoal::declared(const std::string& label) {
    const std::lock_guard<std::mutex> held(declarations_lock());
    // find() rather than operator[], so that an ordinary label adds no entry. The goals are
    // returned as a copy, usable after the lock is released.
    const auto found = declarations().find(label);
    return found == declarations().end() ? std::vector<BenchmarkGoal>{} : found->second;
}

std::string BenchmarkGoal::text() const {
    switch (_kind) {
    case Kind::Counter:
        return _counter + " <= " + number(_bound);
    case Kind::Time:
        return "time <= " + number(_bound) + " " + unit_name(_unit);
    case Kind::TimeMoreThan:
        return "time <= " + _reference + " + " + number(_bound) + " " + unit_name(_unit);
    case Kind::Linear:
        return "linear";
    }
    return {};
}

std::optional<std::string> BenchmarkGoal::verdict(const Run& run, const Runs& earlier) const {
    // A linear goal judges only the big-O line, not the RMS line that comes with it; the other
    // goals judge only ordinary lines, means and medians.
    if (run.error_occurred || is_spread(run) || is_complexity_line(run) != (_kind == Kind::Linear) ||
        (_kind == Kind::Linear && !run.report_big_o)) {
        return std::nullopt;
    }
    const std::string line = "  goal: " + text() + " — ";
    if (_kind == Kind::Linear) {
        return line + linear_verdict(run, earlier);
    }
    const std::optional<double> value = figure(run, earlier);
    // A missing counter or reference run is reported, not passed over in silence.
    if (!value) {
        return line + "no figure";
    }
    // A difference shows its sign: 0.4 ms over the reference reads "+0.4", while a negative one
    // brings its own minus.
    const std::string shown = (_kind == Kind::TimeMoreThan && *value >= 0 ? "+" : "") + number(*value);
    return line + (*value <= _bound ? "met" : "not met") + " (" + shown + ")";
}

std::optional<double> BenchmarkGoal::figure(const Run& run, const Runs& earlier) const {
    switch (_kind) {
    case Kind::Counter: {
        const auto found = run.counters.find(_counter);
        return found == run.counters.end() ? std::nullopt : std::optional<double>(found->second.value);
    }
    case Kind::Time:
        return real_time(run, _unit);
    case Kind::TimeMoreThan: {
        // Like is compared with like: a mean with the reference's mean, a median with its median,
        // a single run with a single run.
        const std::string suffix = run.run_type == Run::RT_Aggregate ? "_" + run.aggregate_name : "";
        // Searched from the newest, so among repetitions sharing a key the last one counts.
        for (auto it = earlier.rbegin(); it != earlier.rend(); ++it) {
            if (run_key(*it) == _reference + suffix) {
                return real_time(run, _unit) - real_time(*it, _unit);
            }
        }
        return std::nullopt;
    }
    case Kind::Linear:
        break;
    }
    return std::nullopt;
}

std::string BenchmarkGoal::linear_verdict(const Run& run, const Runs& earlier) const {
    // The family's own lines at its smallest and largest argument.
    const Run* smallest = nullptr;
    const Run* largest = nullptr;
    for (const Run& line : earlier) {
        // Aggregates would repeat the family's figures, and an argument of zero or less cannot
        // divide a time.
        if (line.run_name.function_name != run.run_name.function_name || line.run_type != Run::RT_Iteration ||
            line.error_occurred || line.complexity_n <= 0) {
            continue;
        }
        if (!smallest || line.complexity_n < smallest->complexity_n) {
            smallest = &line;
        }
        if (!largest || line.complexity_n > largest->complexity_n) {
            largest = &line;
        }
    }
    const std::string fitted = std::string("fitted O(") + big_o_name(run.complexity) + ")";
    // The first accepted line sets both pointers, so testing one is enough. A single size shows no
    // growth.
    if (!smallest || smallest->complexity_n == largest->complexity_n) {
        return "no figure (" + fitted + ")";
    }
    const auto per_unit = [](const Run& line) {
        return real_time(line, benchmark::kNanosecond) / double(line.complexity_n);
    };
    // With 1000 ns at N = 100 and 140000 ns at N = 10000, the time per unit goes from 10 to 14 ns:
    // growth 1.4, within the slack. The fitted curve is printed but does not decide.
    const double growth = per_unit(*smallest) > 0 ? per_unit(*largest) / per_unit(*smallest) : 0.0;
    return std::string(growth <= LINEAR_SLACK ? "met" : "not met") + " (time per N ×" + number(growth) +
           " from " + std::to_string(smallest->complexity_n) + " to " +
           std::to_string(largest->complexity_n) + ", " + fitted + ")";
}
