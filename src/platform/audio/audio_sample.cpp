/*
 * Turns sound bytes into 16-bit PCM samples handed out as shared, read-only objects. load reads a
 * packaged file and passes it to decode, which lets libsndfile read from memory through the
 * callbacks here and converts its floats to integers; from_pcm16 then makes the final checks and
 * creates the object. Bytes that cannot be opened, an unsupported shape, no audio or too much of
 * it give null.
 */
#include "platform/audio/audio_sample.h"

#include "platform/packaged_files.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace {

constexpr int MIN_RATE = 1000;
constexpr int MAX_RATE = 192000;

// libsndfile reads the file's bytes straight from memory through these.
struct MemoryFile {
    // Not owned: the byte array must stay alive until sf_close.
    const QByteArray* bytes;
    sf_count_t position = 0;
};

sf_count_t memory_length(void* user) {
    return static_cast<MemoryFile*>(user)->bytes->size();
}

sf_count_t memory_seek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t size = file->bytes->size();
    sf_count_t target = offset;
    if (whence == SEEK_CUR) {
        target = file->position + offset;
    } else if (whence == SEEK_END) {
        target = size + offset;
    }
    // Seeking exactly to the end is allowed; a refused seek leaves the position as it was.
    if (target < 0 || target > size) {
        return -1;
    }
    file->position = target;
    return target;
}

sf_count_t memory_read(void* out, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t available = file->bytes->size() - file->position;
    // A read near the end is shortened: 100 bytes asked for with 30 left copies 30, and at the end
    // 0 is returned.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, std::max<sf_count_t>(available, 0));
    if (n > 0) {
        std::memcpy(out, file->bytes->constData() + file->position, static_cast<size_t>(n));
        file->position += n;
    }
    return n;
}

// Fills the write slot of the callback table; decode opens the file for reading only.
sf_count_t memory_write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t memory_tell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

bool usable_shape(int sample_rate, int channels) {
    return (channels == 1 || channels == 2) && sample_rate >= MIN_RATE && sample_rate <= MAX_RATE;
}

} // namespace

AudioSample::AudioSample(std::vector<qint16> samples, int sample_rate, int channels, QString name)
    : _samples(std::move(samples)), _sample_rate(sample_rate), _channels(channels), _name(std::move(name)) {
    // Serials start at 1 and count up, so the OpenAL backend can key its buffers by them; the
    // atomic counter keeps them distinct across threads.
    static std::atomic<quint64> next_serial{1};
    _serial = next_serial++;
}

std::shared_ptr<const AudioSample> AudioSample::from_pcm16(std::vector<qint16> samples, int sample_rate,
                                                           int channels, const QString& name) {
    // The shape test comes first so that channels is 1 or 2 before the modulus and division;
    // stereo data with an odd count is refused.
    if (!usable_shape(sample_rate, channels) || samples.empty() || samples.size() % channels != 0 ||
        static_cast<double>(samples.size() / channels) > MAX_SECONDS * sample_rate) {
        return nullptr;
    }
    return std::shared_ptr<const AudioSample>(
        new AudioSample(std::move(samples), sample_rate, channels, name));
}

std::shared_ptr<const AudioSample> AudioSample::decode(const QByteArray& bytes, const QString& name) {
    if (bytes.isEmpty()) {
        return nullptr;
    }
    MemoryFile memory{&bytes};
    SF_VIRTUAL_IO io{memory_length, memory_seek, memory_read, memory_write, memory_tell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!file) {
        return nullptr;
    }
    std::vector<qint16> samples;
    if (usable_shape(info.samplerate, info.channels)) {
        // Read as floats and clamped here: libsndfile's own float-to-integer scaling would
        // normalise each file to its peak, and unscaled reading wraps values above 1.
        const auto max_frames = static_cast<sf_count_t>(MAX_SECONDS * info.samplerate);
        // The reported frame count is just a hint for reserving memory, clamped so a wrong value
        // cannot ask for a huge block; the loop enforces the limit on frames really read.
        const sf_count_t expected = std::clamp<sf_count_t>(info.frames, 0, max_frames);
        samples.reserve(static_cast<size_t>(expected * info.channels));
        constexpr sf_count_t CHUNK_FRAMES = 4096;
        std::vector<float> chunk(static_cast<size_t>(CHUNK_FRAMES * info.channels));
        sf_count_t total = 0;
        bool too_long = false;
        for (;;) {
            const sf_count_t got = sf_readf_float(file, chunk.data(), CHUNK_FRAMES);
            if (got <= 0) {
                break;
            }
            total += got;
            if (total > max_frames) {
                too_long = true;
                break;
            }
            for (sf_count_t i = 0; i < got * info.channels; ++i) {
                const float raw = chunk[static_cast<size_t>(i)];
                // std::clamp would pass a NaN through, so it is turned into silence first.
                const float value = std::isnan(raw) ? 0.0f : std::clamp(raw, -1.0f, 1.0f);
                // The scale is symmetric: 1.0 gives 32767 and -1.0 gives -32767.
                samples.push_back(static_cast<qint16>(std::lrint(value * 32767.0f)));
            }
        }
        if (too_long) {
            // The empty list makes from_pcm16 return null, so an overlong file is refused rather
            // than cut short.
            samples.clear();
        }
    }
    sf_close(file);
    return from_pcm16(std::move(samples), info.samplerate, info.channels, name);
}

std::shared_ptr<const AudioSample> AudioSample::load(const QString& packaged_path) {
    bool ok = false;
    const QByteArray bytes = PackagedFiles::instance().read(packaged_path, &ok);
    return ok ? decode(bytes, packaged_path) : nullptr;
}
