/*
 * Voices are opened lazily: play brings the voice list in line with the current backend and the
 * polyphony limit, picks a voice and starts the sample on it. stop, is_playing and the destructor
 * touch the backend only while the stored generation matches the server's, so they neither use ids
 * of a replaced backend nor open a device just to ask.
 */
#include "platform/audio/audio_player.h"

#include "platform/audio/audio_server.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MIN_PITCH = 0.01;
constexpr double MAX_PITCH = 16.0;
constexpr int MAX_VOICES = 64;

} // namespace

AudioPlayer::AudioPlayer(QObject* parent) : QObject(parent) {}

AudioPlayer::~AudioPlayer() {
    if (voices_current()) {
        AudioBackend& backend = AudioServer::instance().backend();
        for (const Voice& voice : _voices) {
            backend.close_voice(voice.id);
        }
    }
}

bool AudioPlayer::load(const QString& packaged_path) {
    _sample = AudioSample::load(packaged_path);
    return _sample != nullptr;
}

void AudioPlayer::set_volume_db(double db) {
    if (!std::isnan(db)) {
        _volume_db = db;
    }
}

void AudioPlayer::set_pitch_scale(double pitch) {
    if (!std::isnan(pitch)) {
        _pitch_scale = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
    }
}

void AudioPlayer::set_max_polyphony(int voices) {
    // Takes effect at the next play, which opens or closes voices to match; 0 becomes 1 and 100
    // becomes 64.
    _max_polyphony = std::clamp(voices, 1, MAX_VOICES);
}

bool AudioPlayer::voices_current() const {
    return !_voices.empty() && _generation == AudioServer::instance().generation();
}

void AudioPlayer::sync_voices() {
    AudioServer& server = AudioServer::instance();
    // Fetched before the generations are compared, because this call may open a backend and so
    // raise the generation.
    AudioBackend& backend = server.backend();
    if (_generation != server.generation()) {
        _voices.clear(); // they belonged to a backend that is gone
        _generation = server.generation();
    }
    while (static_cast<int>(_voices.size()) > _max_polyphony) {
        // A lowered limit closes the last-opened voices first, even if they are still sounding.
        backend.close_voice(_voices.back().id);
        _voices.pop_back();
    }
    while (static_cast<int>(_voices.size()) < _max_polyphony) {
        _voices.push_back({backend.open_voice(objectName(), static_cast<int>(_voices.size())), 0});
    }
}

void AudioPlayer::play() {
    if (!_sample) {
        return;
    }
    sync_voices();
    AudioBackend& backend = AudioServer::instance().backend();
    auto chosen = std::find_if(_voices.begin(), _voices.end(),
                               [&](const Voice& voice) { return !backend.is_playing(voice.id); });
    // With no voice free, the smallest started marks the oldest play: of two voices marked 3 and
    // 4, the one marked 3 is cut off and becomes 5.
    if (chosen == _voices.end()) {
        chosen = std::min_element(_voices.begin(), _voices.end(),
                                  [](const Voice& a, const Voice& b) { return a.started < b.started; });
    }
    chosen->started = ++_plays;
    backend.play(chosen->id, _sample, _volume_db, _pitch_scale);
}

void AudioPlayer::stop() {
    if (!voices_current()) {
        return;
    }
    AudioBackend& backend = AudioServer::instance().backend();
    for (const Voice& voice : _voices) {
        backend.stop(voice.id);
    }
}

bool AudioPlayer::is_playing() const {
    if (!voices_current()) {
        return false;
    }
    AudioBackend& backend = AudioServer::instance().backend();
    return std::any_of(_voices.begin(), _voices.end(),
                       [&](const Voice& voice) { return backend.is_playing(voice.id); });
}
