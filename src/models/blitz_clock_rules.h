#pragma once
// The arithmetic of the blitz clock, without any element: the one time format of the match
// screen, the warning thresholds of clock texts, the end-of-turn increment, the drained clock of
// a computer opponent and the half-second buckets of the last ten seconds' tick.
#include <QColor>
#include <QString>

class BlitzClockRules {
public:
    static constexpr double CRITICAL_SECONDS = 10.0;
    static constexpr double WARNING_SECONDS = 15.0;
    static constexpr double AMBER_SECONDS = 60.0;
    static constexpr double BOT_DRAIN_SECONDS = 2.4;
    static constexpr double BOT_DRAIN_FLOOR = 12.0;

    enum class Alarm { Normal, Amber, Warning, Critical };

    // Under 10 s one decimal zero-padded to four characters ("09.8"), from 10 s on whole minutes
    // and seconds ("10:00"); negative and non-finite values count as 0, huge ones saturate.
    static QString format_time(double seconds);
    // Under 10 s critical, 15 s or less warning, under 60 s amber, else normal.
    static Alarm alarm(double seconds);
    static inline const QColor CRITICAL_COLOUR{0xFF, 0x4D, 0x4D};
    static inline const QColor WARNING_COLOUR{0xFF, 0x78, 0x47};
    static inline const QColor AMBER_COLOUR{0xFF, 0xBE, 0x3B};
    // The colour of a clock text at that time; `normal` from 60 s on.
    static QColor alarm_colour(double seconds, const QColor& normal);
    // "+%ds" with the seconds rounded to whole seconds, saturating in 64 bits.
    static QString increment_text(double seconds);
    // The time after an end-of-turn increment: only when 0 < t < threshold, the smaller of
    // t + increment and threshold; otherwise t unchanged.
    static double after_increment(double seconds, double increment, double threshold);
    // A computer opponent's clock shown during the viewer's turns: lowered by 2.4 s, never below
    // 12 s and never raised.
    static double drained(double local_seconds);
    // The half-second bucket of a running clock in its last ten seconds (r x 2 rounded up), or
    // -1 outside 0 < r <= 10.
    static int tick_bucket(double seconds);
    // A finite value, else the fallback: the clock reads non-finite numbers as missing.
    static double finite_or(double value, double fallback);
};
