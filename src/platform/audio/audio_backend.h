#pragma once
// What the audio layer needs of a sound output: voices that play one sample at a volume and pitch,
// and the master level and mute. OpenAL Soft in the application; silent without a device; a
// recording stand-in in tests.
#include "platform/audio/audio_sample.h"

#include <QString>
#include <cmath>
#include <memory>

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // False on the silent path: nothing is heard, everything else works.
    virtual bool has_device() const = 0;
    // A voice of a player (its name and the voice's index within it, for recordings); ids are
    // positive and unique for this backend.
    virtual int open_voice(const QString& player, int index) = 0;
    virtual void close_voice(int voice) = 0;
    // Starts the sample on the voice from its beginning, cutting off what the voice was playing.
    virtual void play(int voice, const std::shared_ptr<const AudioSample>& sample, double volume_db,
                      double pitch) = 0;
    virtual void stop(int voice) = 0;
    virtual bool is_playing(int voice) const = 0;
    // The master bus: its level in dB and whether it is muted.
    virtual void set_master(double volume_db, bool muted) = 0;

    // Decibels to a linear gain factor (0 dB is 1, -20 dB is 0.1).
    static double db_to_linear(double db) { return std::pow(10.0, db / 20.0); }
};
