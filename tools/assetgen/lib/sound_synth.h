#pragma once
// Synthesises the packaged sounds from envelopes, tones and filtered noise: one recipe per sound
// name ("draw_2", "jingle_victory", "cannon_fire"), mono at 44.1 kHz, peak-normalised.
#include <QString>
#include <vector>

class SoundSynth {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // The samples of a named sound in [-1, 1]; an unknown name gives a short neutral blip.
    static std::vector<float> render(const QString& name);
};
