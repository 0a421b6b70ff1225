/*
 * Maps voices to OpenAL sources and samples to OpenAL buffers. play attaches a sample's buffer to
 * the voice's source, and buffer_for uploads a sample once and reuses the buffer while the sample
 * lives. A voice shares ownership of the sample attached to it, whereas the buffer table does not
 * keep samples alive, so play can free the buffers of samples that are gone.
 */
#include "platform/audio/open_al_audio_backend.h"

#include <algorithm>

namespace {

// Positive offsets in dB are honoured up to this gain; OpenAL caps a source at 1 by default.
constexpr float MAX_SOURCE_GAIN = 16.0f;
constexpr float MIN_PITCH = 0.01f;

} // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::open(const QByteArray& device_name) {
    ALCdevice* device = alcOpenDevice(device_name.isEmpty() ? nullptr : device_name.constData());
    if (!device) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    // Our sounds are not placed in space: no distance attenuation.
    alDistanceModel(AL_NONE);
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context));
}

OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* device, ALCcontext* context)
    : _device(device), _context(context) {}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // The deletions below act on the current context, so this one is made current first; sources
    // go before buffers because OpenAL refuses to delete a buffer still attached to a source.
    alcMakeContextCurrent(_context);
    for (Voice& voice : _voices) {
        if (voice.source != 0) {
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, 0);
            alDeleteSources(1, &voice.source);
        }
    }
    for (auto& [serial, entry] : _buffers) {
        alDeleteBuffers(1, &entry.buffer);
    }
    // A context should not be current when it is destroyed, and the device is closed only after
    // its context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

int OpenAlAudioBackend::open_voice(const QString&, int) {
    Voice voice;
    // Clears an earlier error, which would otherwise be taken for a failure of alGenSources.
    alGetError();
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR) {
        // The voice still gets an id but has no source; play and stop then do nothing and
        // is_playing is false.
        voice.source = 0;
    } else {
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(voice.source, AL_MAX_GAIN, MAX_SOURCE_GAIN);
    }
    const int id = _next_voice++;
    _voices.insert(id, voice);
    return id;
}

void OpenAlAudioBackend::close_voice(int id) {
    auto found = _voices.find(id);
    if (found == _voices.end()) {
        return;
    }
    if (found->source != 0) {
        detach(*found);
        alDeleteSources(1, &found->source);
    }
    _voices.erase(found);
}

void OpenAlAudioBackend::detach(Voice& voice) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.sample.reset();
}

void OpenAlAudioBackend::play(int id, const std::shared_ptr<const AudioSample>& sample, double volume_db,
                              double pitch) {
    auto found = _voices.find(id);
    if (found == _voices.end() || found->source == 0 || !sample) {
        return;
    }
    // Detaching first stops the source, whose buffer cannot be changed while it plays, and drops
    // the voice's hold on its old sample, so that sample's buffer can be freed by the next call.
    detach(*found);
    release_unused_buffers();
    const ALuint buffer = buffer_for(sample);
    if (buffer == 0) {
        return;
    }
    alSourcei(found->source, AL_BUFFER, static_cast<ALint>(buffer));
    // 20 dB is a factor of 10 and passes; 30 dB, about 31.6, is cut to 16.
    alSourcef(found->source, AL_GAIN, std::min(static_cast<float>(db_to_linear(volume_db)), MAX_SOURCE_GAIN));
    alSourcef(found->source, AL_PITCH, std::max(static_cast<float>(pitch), MIN_PITCH));
    alSourcePlay(found->source);
    // Keeps the sample, and with it the buffer, from being released while attached, even if the
    // player drops its own reference.
    found->sample = sample;
}

ALuint OpenAlAudioBackend::buffer_for(const std::shared_ptr<const AudioSample>& sample) {
    auto found = _buffers.find(sample->serial());
    if (found != _buffers.end()) {
        return found->second.buffer;
    }
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    const ALenum format = sample->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& samples = sample->samples();
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(qint16)),
                 sample->sample_rate());
    // A failed upload is not cached, so a later play tries again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    _buffers.emplace(sample->serial(), Buffer{sample, buffer});
    return buffer;
}

void OpenAlAudioBackend::release_unused_buffers() {
    // A voice holds its sample while attached, so an expired sample's buffer is attached nowhere.
    for (auto it = _buffers.begin(); it != _buffers.end();) {
        if (it->second.sample.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = _buffers.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlAudioBackend::stop(int id) {
    auto found = _voices.find(id);
    if (found != _voices.end() && found->source != 0) {
        detach(*found);
    }
}

bool OpenAlAudioBackend::is_playing(int id) const {
    const auto found = _voices.constFind(id);
    if (found == _voices.constEnd() || found->source == 0) {
        return false;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(found->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlAudioBackend::set_master(double volume_db, bool muted) {
    // Listener gain scales the sources together, so voices already sounding follow the change
    // without being touched one by one.
    alListenerf(AL_GAIN, muted ? 0.0f : static_cast<float>(db_to_linear(volume_db)));
}
