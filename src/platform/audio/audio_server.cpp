#include "platform/audio/audio_server.h"

#include "platform/audio/open_al_audio_backend.h"
#include "platform/audio/silent_audio_backend.h"

#include <QCoreApplication>

AudioServer& AudioServer::instance() {
    // Lives for the whole run; the device is closed when the application object goes, so the
    // output is flushed and no player outlives it with a live voice.
    static AudioServer* server = [] {
        auto* created = new AudioServer();
        qAddPostRoutine([] { AudioServer::instance().set_backend(nullptr); });
        return created;
    }();
    return *server;
}

AudioServer::AudioServer() : _master(QString::fromLatin1(MASTER_BUS), [this] { apply_master(); }) {}

AudioBackend& AudioServer::backend() {
    if (!_backend) {
        open_backend();
    }
    return *_backend;
}

void AudioServer::set_backend(std::unique_ptr<AudioBackend> backend) {
    _backend = std::move(backend);
    ++_generation;
    apply_master();
}

bool AudioServer::open_backend(const QByteArray& device_name) {
    _backend.reset(); // OpenAL Soft keeps one context current; close the old device first
    std::unique_ptr<AudioBackend> opened = OpenAlAudioBackend::open(device_name);
    const bool has_device = opened != nullptr;
    if (!opened) {
        opened = std::make_unique<SilentAudioBackend>();
    }
    set_backend(std::move(opened));
    return has_device;
}

AudioBus* AudioServer::bus(const QString& name) {
    return name == _master.name() ? &_master : nullptr;
}

void AudioServer::apply_master() {
    if (_backend) {
        _backend->set_master(_master.volume_db(), _master.is_muted());
    }
}
