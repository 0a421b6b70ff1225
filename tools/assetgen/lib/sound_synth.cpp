/*
 * Renders a named sound as mono float samples by running the recipe whose key matches. render()
 * splits a numeric suffix off the name, turns it into a pitch factor and hashes the full name into
 * the noise seed. The recipe then creates a buffer of fixed length, adds tones, glides and
 * filtered noise into it, and returns it through finish(). Voices add up, so their amplitudes
 * count only relative to one another within a recipe. finish() has to be the last call, since it
 * moves the buffer out.
 */
#include "sound_synth.h"

#include "paint_kit.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace {

constexpr double TAU = 6.283185307179586;

// A mono buffer with the few voices the recipes mix.
class Mix {
public:
    Mix(double seconds, quint32 seed)
        : _samples(size_t(seconds * SoundSynth::SAMPLE_RATE), 0.0f), _random(seed) {}

    // A tone with a few harmonics, a short attack and an exponential decay.
    void note(double start, double length, double frequency, double amplitude, int harmonics = 1,
              double decay = 6.0, double attack = 0.005, double vibrato = 0.0) {
        // start must not be negative: the loop checks only the end of the buffer, where a longer
        // voice is cut off.
        const int from = index(start);
        const int count = index(length);
        double phase = 0.0;
        for (int i = 0; i < count && from + i < int(_samples.size()); ++i) {
            const double t = double(i) / SoundSynth::SAMPLE_RATE;
            const double f = frequency * (1.0 + vibrato * std::sin(TAU * 5.5 * t));
            // Adding up the phase step by step keeps the wave continuous while vibrato moves f;
            // sin(TAU * f * t) would turn the changing f into growing phase errors.
            phase += TAU * f / SoundSynth::SAMPLE_RATE;
            double value = 0.0;
            // Harmonic h runs at h times the frequency and 1/h of the strength, so a higher count
            // sounds brighter and buzzier, as in the error sound with 7.
            for (int h = 1; h <= harmonics; ++h) {
                value += std::sin(phase * h) / h;
            }
            // The last 10 ms bring the tone to zero, because the decay alone may leave it audible
            // at the cut: with decay 2 it is still at 85% after 0.08 s.
            const double fade_out = std::min(1.0, (length - t) / 0.01);
            _samples[size_t(from + i)] +=
                float(amplitude * value * std::min(1.0, t / attack) * std::exp(-decay * t) * fade_out);
        }
    }

    // A tone gliding from one frequency to another.
    void sweep(double start, double length, double from_hz, double to_hz, double amplitude, int harmonics = 1,
               double decay = 3.0) {
        const int from = index(start);
        const int count = index(length);
        double phase = 0.0;
        for (int i = 0; i < count && from + i < int(_samples.size()); ++i) {
            const double t = double(i) / SoundSynth::SAMPLE_RATE;
            // The glide is exponential, so equal times cover equal musical intervals: from 900 to
            // 1800 Hz the halfway point is about 1273 Hz, not 1350. Both frequencies must be above
            // zero.
            const double f = from_hz * std::pow(to_hz / from_hz, t / length);
            phase += TAU * f / SoundSynth::SAMPLE_RATE;
            double value = 0.0;
            for (int h = 1; h <= harmonics; ++h) {
                value += std::sin(phase * h) / h;
            }
            const double envelope =
                std::min(1.0, t / 0.01) * std::exp(-decay * t) * std::min(1.0, (length - t) / 0.02);
            _samples[size_t(from + i)] += float(amplitude * value * envelope);
        }
    }

    // Noise through a one-pole low-pass and high-pass; shape 0 decays, 1 swells and falls.
    void noise(double start, double length, double amplitude, double low_pass_hz, double high_pass_hz,
               int shape = 0, double decay = 20.0) {
        const int from = index(start);
        const int count = index(length);
        // The coefficient follows from the cutoff: 2500 Hz gives 1 - exp(-0.356), about 0.30, so
        // the state moves 30% of the way to its input on each sample.
        const double low = 1.0 - std::exp(-TAU * low_pass_hz / SoundSynth::SAMPLE_RATE);
        const double high = 1.0 - std::exp(-TAU * high_pass_hz / SoundSynth::SAMPLE_RATE);
        double low_state = 0.0;
        double high_state = 0.0;
        for (int i = 0; i < count && from + i < int(_samples.size()); ++i) {
            const double t = double(i) / SoundSynth::SAMPLE_RATE;
            // Each sample takes one number from the shared generator, so adding, removing or
            // reordering noise calls changes the noise of those after them.
            const double white = _random.generateDouble() * 2.0 - 1.0;
            low_state += low * (white - low_state);
            // The second state is a low-pass of the first; subtracting it leaves the band between
            // the two cutoffs, so high_pass_hz belongs below low_pass_hz.
            high_state += high * (low_state - high_state);
            const double filtered = low_state - high_state;
            double envelope = 0.0;
            if (shape == 0) {
                envelope = std::min(1.0, t / 0.002) * std::exp(-decay * t);
            } else {
                // The squared half sine is zero at both ends and full at length / 2; decay plays
                // no part in this shape.
                envelope = std::sin(M_PI * t / length);
                envelope *= envelope;
            }
            _samples[size_t(from + i)] += float(amplitude * filtered * envelope * 3.0);
        }
    }

    double random(double from, double to) { return from + (to - from) * _random.generateDouble(); }

    // Brings the loudest sample to 0.8 whatever the recipe's amplitudes were: a peak of 1.6 is
    // halved, one of 0.4 doubled. The fade comes after that, so a peak within the first or last 2
    // ms ends up lower.
    std::vector<float> finish() {
        float peak = 0.0f;
        for (const float sample : _samples) {
            peak = std::max(peak, std::abs(sample));
        }
        if (peak > 0.0f) {
            const float gain = 0.8f / peak;
            for (float& sample : _samples) {
                sample *= gain;
            }
        }
        // A few milliseconds of fade at both ends so no sound starts or stops with a click.
        const size_t ramp = std::min<size_t>(_samples.size() / 2, 88);
        // 88 samples are about 2 ms. The cap at half the size keeps the two ramps from overlapping
        // in a very short buffer, and the outermost sample on each side becomes zero.
        for (size_t i = 0; i < ramp; ++i) {
            const float gain = float(i) / float(ramp);
            _samples[i] *= gain;
            _samples[_samples.size() - 1 - i] *= gain;
        }
        return std::move(_samples);
    }

private:
    static int index(double seconds) { return int(seconds * SoundSynth::SAMPLE_RATE); }

    std::vector<float> _samples;
    QRandomGenerator _random;
};

// Twelve steps double the frequency and negative steps go down: 523.25 Hz with 4 steps is about
// 659.3 Hz, 392 Hz with -5 about 293.7 Hz.
double semitone(double base, int steps) {
    return base * std::pow(2.0, steps / 12.0);
}

} // namespace

std::vector<float> SoundSynth::render(const QString& name) {
    const qsizetype cut = name.lastIndexOf(QLatin1Char('_'));
    QString key = name;
    int variant = 1;
    // Only a numeric tail counts as a variant: "draw_2" becomes key "draw" with variant 2, while
    // "coin_spin" stays whole because "spin" isn't a number. Without a number the variant is 1.
    if (cut > 0) {
        bool numbered = false;
        const int number = name.mid(cut + 1).toInt(&numbered);
        if (numbered) {
            key = name.left(cut);
            variant = number;
        }
    }
    // Variants of one key differ in pitch and in their noise, so a repeat never sounds identical.
    const double v = 1.0 + 0.07 * (variant - 2);
    // v is 0.93 for variant 1, 1.0 for 2 and 1.07 for 3. The seed comes from the full name, not
    // from key, so "burn_1" and "burn_2" are seeded apart.
    const quint32 seed = PaintKit::stable_hash(name);

    if (key == "draw") {
        Mix mix(0.15, seed);
        mix.noise(0, 0.15, 0.6, 6000 * v, 900 * v, 1);
        mix.sweep(0.02, 0.1, 900 * v, 1800 * v, 0.06, 1, 8);
        return mix.finish();
    }
    if (key == "place") {
        Mix mix(0.15, seed);
        mix.sweep(0, 0.15, 110 * v, 55 * v, 0.9, 2, 22);
        mix.noise(0, 0.04, 0.5, 3000, 200, 0, 80);
        return mix.finish();
    }
    if (key == "pickup") {
        Mix mix(0.1, seed);
        mix.noise(0, 0.1, 0.4, 5000, 1200, 1);
        mix.note(0.01, 0.06, 1250, 0.25, 1, 40);
        return mix.finish();
    }
    if (key == "shuffle") {
        Mix mix(0.6, seed);
        for (int i = 0; i < 10; ++i) {
            mix.noise(0.02 + i * 0.055, 0.05, 0.5, 7000, 1500, 0, 60);
        }
        return mix.finish();
    }
    if (key == "coin_spin") {
        Mix mix(0.6, seed);
        // The ring speeds up as the coin spins down.
        double t = 0.0;
        // The gap shrinks by 15% per strike down to 25 ms. Strikes fall at 0, 0.09, 0.167, 0.232 s
        // and so on; the twelfth, at about 0.512 s, is the last below 0.52, and its 80 ms still
        // fit the buffer.
        double gap = 0.09;
        for (int i = 0; i < 16 && t < 0.52; ++i) {
            mix.note(t, 0.08, 2300, 0.4, 2, 30);
            mix.note(t, 0.08, 3170, 0.25, 1, 35);
            t += gap;
            gap = std::max(0.025, gap * 0.85);
        }
        return mix.finish();
    }
    if (key == "coin_land") {
        Mix mix(0.2, seed);
        mix.noise(0, 0.02, 0.5, 8000, 2000, 0, 200);
        mix.note(0, 0.2, 2650, 0.6, 2, 18);
        mix.note(0, 0.2, 3980, 0.3, 1, 24);
        return mix.finish();
    }
    if (key == "summon") {
        Mix mix(0.3, seed);
        mix.sweep(0, 0.3, 280 * v, 900 * v, 0.7, 3, 4);
        mix.noise(0.05, 0.25, 0.2, 9000, 4000, 1);
        return mix.finish();
    }
    if (key == "swing") {
        Mix mix(0.15, seed);
        mix.noise(0, 0.15, 0.8, 2500 * v, 400 * v, 1);
        return mix.finish();
    }
    if (key == "hit") {
        Mix mix(0.12, seed);
        mix.noise(0, 0.12, 0.9, 2500 * v, 100, 0, 35);
        mix.sweep(0, 0.12, 150 * v, 70 * v, 0.8, 2, 25);
        return mix.finish();
    }
    if (key == "hero_hit") {
        Mix mix(0.2, seed);
        mix.noise(0, 0.2, 0.8, 1800, 60, 0, 18);
        mix.sweep(0, 0.2, 90, 45, 1.0, 3, 14);
        return mix.finish();
    }
    if (key == "shot_hit") {
        Mix mix(0.1, seed);
        mix.noise(0, 0.1, 1.0, 9000 * v, 1500, 0, 60);
        mix.note(0, 0.06, 420 * v, 0.4, 2, 50);
        return mix.finish();
    }
    if (key == "shield") {
        Mix mix(0.2, seed);
        mix.note(0, 0.2, 820 * v, 0.6, 3, 14);
        mix.note(0, 0.2, 1290 * v, 0.4, 1, 16);
        mix.noise(0, 0.03, 0.4, 8000, 2000, 0, 120);
        return mix.finish();
    }
    if (key == "heal") {
        Mix mix(0.4, seed);
        const int steps[] = {0, 4, 7, 12};
        for (int i = 0; i < 4; ++i) {
            // Each length is what remains of the 0.4 s, so the four notes of the rising major
            // chord enter 70 ms apart and end together. The 0.006 is a vibrato of 0.6% up and
            // down.
            mix.note(i * 0.07, 0.4 - i * 0.07, semitone(523.25, steps[i]), 0.4, 2, 6, 0.02, 0.006);
        }
        return mix.finish();
    }
    if (key == "buff") {
        Mix mix(0.3, seed);
        mix.note(0, 0.15, 523.25, 0.5, 2, 8);
        mix.note(0.12, 0.18, 783.99, 0.5, 2, 8);
        return mix.finish();
    }
    if (key == "debuff") {
        Mix mix(0.3, seed);
        mix.note(0, 0.15, 466.16, 0.5, 3, 8);
        mix.note(0.12, 0.18, 311.13, 0.5, 3, 8);
        // 318 Hz against 311.13 Hz beats about seven times a second, which makes the lower note
        // waver sourly.
        mix.note(0.12, 0.18, 318.0, 0.3, 1, 8);
        return mix.finish();
    }
    if (key == "death") {
        Mix mix(0.4, seed);
        mix.sweep(0, 0.4, 420 * v, 70 * v, 0.8, 3, 3);
        mix.noise(0, 0.4, 0.3, 1200, 80, 1);
        return mix.finish();
    }
    if (key == "spell") {
        Mix mix(0.4, seed);
        for (const int step : {0, 3, 7, 10}) {
            mix.note(0, 0.4, semitone(440, step), 0.3, 2, 5, 0.03, 0.01);
        }
        mix.noise(0, 0.4, 0.15, 12000, 6000, 1);
        return mix.finish();
    }
    if (key == "legendary") {
        Mix mix(1.0, seed);
        const int steps[] = {0, 7, 12};
        for (int i = 0; i < 3; ++i) {
            const double start = i * 0.18;
            // Notes of 0.22 s at 0.18 s steps overlap by 40 ms; the last starts at 0.36 s and
            // takes the 0.64 s left in the buffer.
            const double length = i == 2 ? 0.64 : 0.22;
            mix.note(start, length, semitone(392, steps[i]), 0.5, 5, i == 2 ? 2.5 : 4, 0.02);
            mix.note(start, length, semitone(392, steps[i] + 4), 0.25, 4, i == 2 ? 2.5 : 4, 0.02);
        }
        return mix.finish();
    }
    if (key == "hero_power") {
        Mix mix(0.4, seed);
        mix.sweep(0, 0.4, 150, 620, 0.7, 4, 3);
        mix.noise(0, 0.4, 0.2, 3000, 300, 1);
        return mix.finish();
    }
    if (key == "secret_set") {
        Mix mix(0.3, seed);
        mix.note(0, 0.14, 293.66, 0.5, 2, 10, 0.01);
        mix.note(0.13, 0.17, 220.0, 0.5, 2, 10, 0.01);
        return mix.finish();
    }
    if (key == "secret_reveal") {
        Mix mix(0.6, seed);
        const int steps[] = {0, 3, 7, 10, 15};
        for (int i = 0; i < 5; ++i) {
            mix.note(i * 0.08, 0.6 - i * 0.08, semitone(349.23, steps[i]), 0.35, 2, 5, 0.01);
        }
        mix.noise(0.3, 0.3, 0.2, 14000, 7000, 1);
        return mix.finish();
    }
    if (key == "freeze") {
        Mix mix(0.3, seed);
        const double pings[] = {3520, 4186, 4698, 5274};
        for (int i = 0; i < 4; ++i) {
            mix.note(i * 0.055, 0.3 - i * 0.055, pings[i], 0.35, 1, 18);
        }
        mix.noise(0, 0.3, 0.2, 14000, 5000, 1);
        return mix.finish();
    }
    if (key == "burn") {
        Mix mix(0.4, seed);
        mix.noise(0, 0.4, 0.4, 900, 60, 1);
        for (int i = 0; i < 9; ++i) {
            // The latest start is 0.35 s, so a 30 ms crackle ends by 0.38 s and is not cut by the
            // buffer.
            mix.noise(mix.random(0.0, 0.35), 0.03, 0.6, 6000, 1500, 0, 150);
        }
        return mix.finish();
    }
    if (key == "end_turn") {
        Mix mix(0.3, seed);
        mix.note(0, 0.3, 659.25, 0.6, 3, 9);
        mix.note(0, 0.3, 1318.5, 0.2, 1, 12);
        return mix.finish();
    }
    if (key == "error") {
        Mix mix(0.2, seed);
        mix.note(0, 0.08, 185, 0.5, 7, 2);
        mix.note(0.1, 0.09, 175, 0.5, 7, 2);
        return mix.finish();
    }
    if (key == "click") {
        Mix mix(0.05, seed);
        mix.noise(0, 0.05, 0.6, 9000, 2500, 0, 140);
        mix.note(0, 0.03, 1800, 0.3, 1, 90);
        return mix.finish();
    }
    if (key == "jingle_intro") {
        Mix mix(1.5, seed);
        const int steps[] = {0, 4, 7, 12};
        for (int i = 0; i < 4; ++i) {
            mix.note(i * 0.22, i == 3 ? 0.84 : 0.3, semitone(392, steps[i]), 0.45, 4, i == 3 ? 2.2 : 4.5,
                     0.01);
        }
        mix.note(0.66, 0.84, 196, 0.3, 3, 2.2, 0.02);
        return mix.finish();
    }
    if (key == "jingle_turn") {
        Mix mix(1.0, seed);
        mix.note(0, 0.5, 783.99, 0.5, 3, 4, 0.01);
        mix.note(0.18, 0.82, 1046.5, 0.5, 3, 3, 0.01);
        return mix.finish();
    }
    if (key == "jingle_victory") {
        Mix mix(1.9, seed);
        const int steps[] = {0, 4, 7, 12, 16};
        for (int i = 0; i < 5; ++i) {
            mix.note(i * 0.16, i == 4 ? 1.26 : 0.24, semitone(523.25, steps[i]), 0.4, 5, i == 4 ? 1.6 : 4,
                     0.01);
        }
        for (const int step : {0, 4, 7}) {
            // The chord enters with the fifth note, at 4 * 0.16 = 0.64 s, and shares its length
            // and decay, so both fade out together at 1.9 s.
            mix.note(0.64, 1.26, semitone(261.63, step), 0.25, 4, 1.6, 0.02);
        }
        return mix.finish();
    }
    if (key == "jingle_defeat") {
        Mix mix(1.9, seed);
        const int steps[] = {7, 3, 0, -5};
        for (int i = 0; i < 4; ++i) {
            mix.note(i * 0.3, i == 3 ? 1.0 : 0.36, semitone(392, steps[i]), 0.45, 3, i == 3 ? 1.8 : 3, 0.02,
                     0.004);
        }
        mix.note(0.9, 1.0, semitone(196, -5), 0.3, 3, 1.8, 0.03);
        return mix.finish();
    }
    if (key == "cannon_fire") {
        Mix mix(0.4, seed);
        mix.noise(0, 0.4, 1.0, 1500, 30, 0, 9);
        mix.sweep(0, 0.4, 80, 35, 1.0, 2, 8);
        return mix.finish();
    }
    if (key == "cannon_hit") {
        Mix mix(0.3, seed);
        mix.noise(0, 0.3, 1.0, 3500, 80, 0, 14);
        mix.sweep(0, 0.3, 140, 60, 0.6, 3, 12);
        return mix.finish();
    }
    Mix mix(0.1, seed);
    // Reached when no key matched, a misspelt one included, so a caller gets a sound and no sign
    // of an error.
    mix.note(0, 0.1, 880, 0.5, 1, 20);
    return mix.finish();
}
