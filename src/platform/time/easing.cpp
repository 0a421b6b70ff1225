/*
 * Computes the weight of an easing curve from a single formula per family. ease() settles the ends
 * of the range, splits the enum value into a family and a mode, and picks the half to evaluate.
 * ease_out() is ease_in() turned about the centre, and the two-sided modes join two half-size
 * curves at t = 0.5.
 */
#include "platform/time/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;

// The order must follow Easing, because ease() reaches both enums by arithmetic on its value.
enum class Family { Linear, Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
enum class Mode { In, Out, InOut, OutIn };

// Four parabolas that meet at height 1: at t = 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 +
// 0.75 = 1.
double bounce_out(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) {
        return n * t * t;
    }
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double elastic_in(double t, double period) {
    if (t <= 0.0 || t >= 1.0) {
        return t <= 0.0 ? 0.0 : 1.0;
    }
    // A quarter period of shift puts the sine at -1 when t = 1, so the curve arrives at 1.
    const double s = period / 4.0;
    return -std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.0 - s) * 2.0 * PI / period);
}

// The in-curve of each family; out, in-out and out-in are built from it.
double ease_in(Family family, double t, bool two_sided) {
    switch (family) {
    case Family::Linear:
        return t;
    case Family::Sine:
        return 1.0 - std::cos(t * PI / 2.0);
    case Family::Quad:
        return t * t;
    case Family::Cubic:
        return t * t * t;
    case Family::Quart:
        return t * t * t * t;
    case Family::Quint:
        return t * t * t * t * t;
    case Family::Expo:
        // The power alone would start at 2^-10, about 0.001, instead of 0.
        return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
    case Family::Circ:
        return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
    case Family::Back: {
        // The two-sided curve overshoots as far on each half as the one-sided one does.
        const double s = two_sided ? EASING_BACK_OVERSHOOT * 1.525 : EASING_BACK_OVERSHOOT;
        return t * t * ((s + 1.0) * t - s);
    }
    case Family::Elastic:
        return elastic_in(t, two_sided ? EASING_ELASTIC_PERIOD_IN_OUT : EASING_ELASTIC_PERIOD);
    case Family::Bounce:
        return 1.0 - bounce_out(1.0 - t);
    }
    return t;
}

double ease_out(Family family, double t, bool two_sided) {
    return 1.0 - ease_in(family, 1.0 - t, two_sided);
}

} // namespace

double ease(Easing curve, double t) {
    if (!(t > 0.0)) {
        return 0.0; // also NaN
    }
    if (t >= 1.0) {
        return 1.0;
    }
    if (curve == Easing::Linear) {
        return t;
    }
    // Linear has left already, as it has no modes. CubicInOut is 11, so index is 10: 10 / 4 + 1 =
    // 3 is Cubic and 10 % 4 = 2 is InOut.
    const int index = static_cast<int>(curve) - 1;
    const auto family = static_cast<Family>(index / 4 + 1);
    const auto mode = static_cast<Mode>(index % 4);
    switch (mode) {
    case Mode::In:
        return ease_in(family, t, false);
    case Mode::Out:
        return ease_out(family, t, false);
    case Mode::InOut:
        // Each half runs at double speed and half height. For Quad at t = 0.75, ease_out(0.5) is
        // 0.75, giving 0.5 + 0.375 = 0.875.
        return t < 0.5 ? ease_in(family, 2.0 * t, true) / 2.0
                       : 0.5 + ease_out(family, 2.0 * t - 1.0, true) / 2.0;
    case Mode::OutIn:
        return t < 0.5 ? ease_out(family, 2.0 * t, true) / 2.0
                       : 0.5 + ease_in(family, 2.0 * t - 1.0, true) / 2.0;
    }
    return t;
}
