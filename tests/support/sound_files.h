#pragma once
// Small sound files for tests: a constant sine tone written as WAV (16-bit PCM) or, for a path
// ending in ".ogg", as Ogg Vorbis.
#include <QString>

namespace vd::test {

bool write_tone_file(const QString& path, double seconds, double frequency = 440.0, int sample_rate = 22050,
                     int channels = 1);

} // namespace vd::test
