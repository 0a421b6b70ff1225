#pragma once
// The easing curves of tweens: each maps a step's progress t in [0, 1] to a weight that starts at 0
// and ends at exactly 1 (back and elastic curves overshoot in between).
#include <cstdint>

enum class Easing : std::uint8_t {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    SineOutIn,
    QuadIn,
    QuadOut,
    QuadInOut,
    QuadOutIn,
    CubicIn,
    CubicOut,
    CubicInOut,
    CubicOutIn,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuartOutIn,
    QuintIn,
    QuintOut,
    QuintInOut,
    QuintOutIn,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    ExpoOutIn,
    CircIn,
    CircOut,
    CircInOut,
    CircOutIn,
    BackIn,
    BackOut,
    BackInOut,
    BackOutIn,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    ElasticOutIn,
    BounceIn,
    BounceOut,
    BounceInOut,
    BounceOutIn,
};

// The usual constants of these curves: the back overshoot (about 10 % past the target), and the
// elastic period as a fraction of the step (longer for the two-sided curves).
inline constexpr double EASING_BACK_OVERSHOOT = 1.70158;
inline constexpr double EASING_ELASTIC_PERIOD = 0.3;
inline constexpr double EASING_ELASTIC_PERIOD_IN_OUT = 0.45;

// The weight of `curve` at progress t; t is clamped to [0, 1], and 0 and 1 map exactly to 0 and 1.
double ease(Easing curve, double t);
