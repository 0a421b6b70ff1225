/*
 * Both setters store the new value before running the callback, so the callback can read it back
 * from the bus.
 */
#include "platform/audio/audio_bus.h"

#include <cmath>

AudioBus::AudioBus(QString name, std::function<void()> changed)
    : _name(std::move(name)), _changed(std::move(changed)) {}

void AudioBus::set_volume_db(double db) {
    // NaN equals nothing, so the comparison alone would let it through.
    if (std::isnan(db) || db == _volume_db) {
        return;
    }
    _volume_db = db;
    if (_changed) {
        _changed();
    }
}

void AudioBus::set_muted(bool muted) {
    if (muted == _muted) {
        return;
    }
    _muted = muted;
    if (_changed) {
        _changed();
    }
}
