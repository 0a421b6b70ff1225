/*
 * Synthesises a half-amplitude sine in memory, the same in each channel, and hands it to
 * libsndfile in one write.
 */
#include "support/sound_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vd::test {

bool write_tone_file(const QString& path, double seconds, double frequency, int sample_rate, int channels) {
    // libsndfile does not create folders, so the parent is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    SF_INFO info{};
    info.samplerate = sample_rate;
    info.channels = channels;
    info.format = path.endsWith(QLatin1String(".ogg")) ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS)
                                                       : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file) {
        return false;
    }
    // Rounded to whole frames: 0.5 s at 22050 Hz gives 11025, with one sample per channel in each.
    const auto frames = static_cast<sf_count_t>(std::llround(seconds * sample_rate));
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    for (sf_count_t i = 0; i < frames; ++i) {
        const float value = static_cast<float>(
            0.5 * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / sample_rate));
        for (int c = 0; c < channels; ++c) {
            samples[static_cast<size_t>(i * channels + c)] = value;
        }
    }
    // The count is in frames, not samples. The file is closed even after a short write, and a
    // failed close also returns false.
    const bool written = sf_writef_float(file, samples.data(), frames) == frames;
    return sf_close(file) == 0 && written;
}

} // namespace vd::test
