#pragma once
// The process-wide audio output: the backend every player sounds through and the master bus.
// The backend opens on first use: OpenAL Soft on the system's default device, or the silent
// backend when no device opens. Tests put a RecordingAudioBackend in its place.
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_bus.h"

#include <QByteArray>
#include <memory>

class AudioServer {
public:
    static constexpr const char* MASTER_BUS = "Master";

    static AudioServer& instance();

    // The backend in use, opened on first use.
    AudioBackend& backend();
    // Replaces the backend (tests); players drop the voices of the old one. Null closes the
    // current one, and the next use opens the default again.
    void set_backend(std::unique_ptr<AudioBackend> backend);
    // Opens OpenAL Soft on the named device (the default when empty), falling back to silence;
    // true when a device opened.
    bool open_backend(const QByteArray& device_name = {});
    // Counts backend changes: a player's voices belong to the generation they were opened in.
    quint64 generation() const { return _generation; }

    // The bus of that name, or null; only "Master" exists.
    AudioBus* bus(const QString& name);
    AudioBus& master_bus() { return _master; }

private:
    AudioServer();
    void apply_master();

    std::unique_ptr<AudioBackend> _backend;
    AudioBus _master;
    quint64 _generation = 1;
};
