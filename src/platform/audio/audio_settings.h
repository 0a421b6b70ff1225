#pragma once
// The sound switch and master volume kept in "audio_settings.cfg" (section "audio": "enabled",
// "volume"), and the master level the volume gives.
#include "platform/settings_file.h"

class AudioSettings {
public:
    static constexpr const char* SECTION = "audio";
    static constexpr double DEFAULT_VOLUME = 0.8;

    bool enabled = true;
    double volume = DEFAULT_VOLUME; // linear factor, 0 to 1

    // The values of a loaded file: a key that is absent or holds no usable value keeps its default;
    // the volume is clamped to 0..1.
    static AudioSettings read(const SettingsFile& file);
    // Writes the whole section.
    void write(SettingsFile& file) const;
    // 20 x log10 of the volume, floored at -80 dB: 1 gives 0 dB, 0.8 about -1.94 dB.
    double master_volume_db() const;
};
