/*
 * Turns each accepted play into a list entry and an end time on the frame clock, so whether a
 * voice sounds is a comparison of two times and nothing needs updating when a sample runs out. The
 * id from open_voice ties the calls together; play and stop ignore an id that is unknown or
 * closed.
 */
#include "platform/audio/recording_audio_backend.h"

#include "platform/time/frame_clock.h"

#include <algorithm>
#include <cmath>

int RecordingAudioBackend::open_voice(const QString& player, int index) {
    const int id = _next_voice++;
    _voices.insert(id, Voice{player, index, 0});
    return id;
}

void RecordingAudioBackend::close_voice(int voice) {
    _voices.remove(voice);
}

void RecordingAudioBackend::play(int voice, const std::shared_ptr<const AudioSample>& sample,
                                 double volume_db, double pitch) {
    auto found = _voices.find(voice);
    if (found == _voices.end() || !sample) {
        return;
    }
    const qint64 now = FrameClock::instance().monotonic_ms();
    // The floor of 0.01 keeps a zero or negative pitch out of the division. A 2 s sample at pitch
    // 2.0 ends 1000 ms from now.
    const double length_ms = sample->duration_seconds() * 1000.0 / std::max(pitch, 0.01);
    found->ends_ms = now + static_cast<qint64>(std::llround(length_ms));
    _plays.push_back({sample->name(), volume_db, pitch, found->player, found->index, now});
}

void RecordingAudioBackend::stop(int voice) {
    auto found = _voices.find(voice);
    if (found == _voices.end()) {
        return;
    }
    // Asked before ends_ms is cleared below; a voice that has already run out leaves no stop
    // entry.
    if (is_playing(voice)) {
        _stops.push_back({found->player, found->index});
    }
    found->ends_ms = 0;
}

bool RecordingAudioBackend::is_playing(int voice) const {
    const auto found = _voices.constFind(voice);
    return found != _voices.constEnd() && FrameClock::instance().monotonic_ms() < found->ends_ms;
}

void RecordingAudioBackend::set_master(double volume_db, bool muted) {
    _master_volume_db = volume_db;
    _master_muted = muted;
}
