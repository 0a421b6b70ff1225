/*
 * Turns clock seconds into text, alarm levels, colours and tick numbers, and adjusts a clock for
 * increments and bot drain. It keeps no state, and the text methods accept NaN and infinities.
 */
#include "models/blitz_clock_rules.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole part of a non-negative finite value, held within 64 bits.
qint64 saturated_whole(double value) {
    // Just under the qint64 maximum, because casting a double outside that range is undefined.
    constexpr double limit = 9.0e18;
    if (!std::isfinite(value) || value >= limit) {
        return value < 0 ? -qint64(limit) : qint64(limit);
    }
    if (value <= -limit) {
        return -qint64(limit);
    }
    return qint64(std::floor(value));
}

} // namespace

double BlitzClockRules::finite_or(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

QString BlitzClockRules::format_time(double seconds) {
    // NaN and minus infinity become 0; plus infinity passes on and is capped by saturated_whole().
    const double s = std::isfinite(seconds) ? std::max(0.0, seconds) : (seconds > 0 ? seconds : 0.0);
    if (s < CRITICAL_SECONDS) {
        return QString::asprintf("%04.1f", s);
    }
    const qint64 whole = saturated_whole(s);
    return QStringLiteral("%1:%2")
        .arg(whole / 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// Tested from most to least urgent, so the order matters. NaN fails each comparison and ends as
// Normal.
BlitzClockRules::Alarm BlitzClockRules::alarm(double seconds) {
    if (seconds < CRITICAL_SECONDS) {
        return Alarm::Critical;
    }
    if (seconds <= WARNING_SECONDS) {
        return Alarm::Warning;
    }
    if (seconds < AMBER_SECONDS) {
        return Alarm::Amber;
    }
    return Alarm::Normal;
}

QColor BlitzClockRules::alarm_colour(double seconds, const QColor& normal) {
    switch (alarm(seconds)) {
    case Alarm::Critical:
        return CRITICAL_COLOUR;
    case Alarm::Warning:
        return WARNING_COLOUR;
    case Alarm::Amber:
        return AMBER_COLOUR;
    case Alarm::Normal:
        break;
    }
    return normal;
}

QString BlitzClockRules::increment_text(double seconds) {
    const double rounded = std::isfinite(seconds) ? std::round(seconds) : (seconds > 0 ? seconds : 0.0);
    return QStringLiteral("+%1s").arg(saturated_whole(rounded));
}

double BlitzClockRules::after_increment(double seconds, double increment, double threshold) {
    // A clock at 0 or already at the threshold gains nothing.
    if (!(seconds > 0.0 && seconds < threshold)) {
        return seconds;
    }
    // With threshold 10 and increment 3, 5 becomes 8 and 8 becomes 10.
    return std::max(seconds, std::min(seconds + increment, threshold));
}

double BlitzClockRules::drained(double local_seconds) {
    // The outer min keeps a clock already below the floor from being raised to it.
    return std::min(local_seconds, std::max(BOT_DRAIN_FLOOR, local_seconds - BOT_DRAIN_SECONDS));
}

int BlitzClockRules::tick_bucket(double seconds) {
    if (!(seconds > 0.0 && seconds <= CRITICAL_SECONDS)) {
        return -1;
    }
    // Numbers half-second steps: 2.3 gives 5 and 2.6 gives 6.
    return int(std::ceil(seconds * 2.0));
}
