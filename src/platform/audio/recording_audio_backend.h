#pragma once
// An output for tests that keeps every play (file, dB, pitch, player and voice) and the master
// bus's state. A play counts as sounding for the sample's length divided by its pitch, measured
// on the frame clock, so tests step time instead of waiting.
#include "platform/audio/audio_backend.h"

#include <QHash>
#include <vector>

class RecordingAudioBackend : public AudioBackend {
public:
    struct Play {
        QString file; // the sample's name: its packaged path, or the name it was generated with
        double volume_db = 0.0;
        double pitch = 1.0;
        QString player;
        int voice = 0;    // index of the voice within its player
        qint64 at_ms = 0; // monotonic time of the frame clock
    };
    struct Stop {
        QString player;
        int voice = 0;
    };

    bool has_device() const override { return true; }
    int open_voice(const QString& player, int index) override;
    void close_voice(int voice) override;
    void play(int voice, const std::shared_ptr<const AudioSample>& sample, double volume_db,
              double pitch) override;
    void stop(int voice) override;
    bool is_playing(int voice) const override;
    void set_master(double volume_db, bool muted) override;

    const std::vector<Play>& plays() const { return _plays; }
    // Voices cut off by stop(); a new play on a sounding voice is in plays() only.
    const std::vector<Stop>& stops() const { return _stops; }
    double master_volume_db() const { return _master_volume_db; }
    bool master_muted() const { return _master_muted; }
    int open_voice_count() const { return static_cast<int>(_voices.size()); }
    void clear() {
        _plays.clear();
        _stops.clear();
    }

private:
    struct Voice {
        QString player;
        int index = 0;
        qint64 ends_ms = 0;
    };

    QHash<int, Voice> _voices;
    std::vector<Play> _plays;
    std::vector<Stop> _stops;
    double _master_volume_db = 0.0;
    bool _master_muted = false;
    int _next_voice = 1;
};
