#pragma once
// The output used when no audio device opens: accepts everything, plays nothing.
#include "platform/audio/audio_backend.h"

class SilentAudioBackend : public AudioBackend {
public:
    bool has_device() const override { return false; }
    int open_voice(const QString&, int) override { return _next_voice++; }
    void close_voice(int) override {}
    void play(int, const std::shared_ptr<const AudioSample>&, double, double) override {}
    void stop(int) override {}
    bool is_playing(int) const override { return false; }
    void set_master(double, bool) override {}

private:
    int _next_voice = 1;
};
