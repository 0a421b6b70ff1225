#pragma once
// Sound output through OpenAL Soft: one OpenAL source per voice, one buffer per sample, the
// listener's gain as the master bus. All calls stay on the main thread.
#include "platform/audio/audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <QByteArray>
#include <QHash>
#include <unordered_map>

class OpenAlAudioBackend : public AudioBackend {
public:
    // Opens the named device (the system's default when empty); null when none opens.
    static std::unique_ptr<OpenAlAudioBackend> open(const QByteArray& device_name = {});
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    bool has_device() const override { return true; }
    int open_voice(const QString& player, int index) override;
    void close_voice(int voice) override;
    void play(int voice, const std::shared_ptr<const AudioSample>& sample, double volume_db,
              double pitch) override;
    void stop(int voice) override;
    bool is_playing(int voice) const override;
    void set_master(double volume_db, bool muted) override;

private:
    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context);

    struct Voice {
        ALuint source = 0;                         // 0 when OpenAL had no source left: the voice stays silent
        std::shared_ptr<const AudioSample> sample; // keeps the buffer's sample alive while attached
    };
    struct Buffer {
        std::weak_ptr<const AudioSample> sample;
        ALuint buffer = 0;
    };

    ALuint buffer_for(const std::shared_ptr<const AudioSample>& sample);
    void release_unused_buffers();
    void detach(Voice& voice);

    ALCdevice* _device;
    ALCcontext* _context;
    QHash<int, Voice> _voices;
    std::unordered_map<quint64, Buffer> _buffers;
    int _next_voice = 1;
};
