#pragma once
// Plays one sound through the master bus at a volume in dB and a pitch factor, on up to
// max_polyphony voices at once: a play with every voice busy cuts off the one that started first.
// Volume and pitch are taken when a play starts.
#include "platform/audio/audio_sample.h"

#include <QObject>
#include <memory>
#include <vector>

class AudioPlayer : public QObject {
    Q_OBJECT
public:
    explicit AudioPlayer(QObject* parent = nullptr);
    ~AudioPlayer() override;

    std::shared_ptr<const AudioSample> sample() const { return _sample; }
    void set_sample(std::shared_ptr<const AudioSample> sample) { _sample = std::move(sample); }
    // Loads a packaged sound file; false, and no sound, when it is missing or does not decode.
    bool load(const QString& packaged_path);
    bool has_sample() const { return _sample != nullptr; }

    double volume_db() const { return _volume_db; }
    void set_volume_db(double db);
    // Speed and pitch together: 2 plays an octave higher in half the time. Kept above 0.
    double pitch_scale() const { return _pitch_scale; }
    void set_pitch_scale(double pitch);
    int max_polyphony() const { return _max_polyphony; }
    void set_max_polyphony(int voices);

    // Starts the sound from its beginning on a free voice; nothing without a sound.
    void play();
    // Stops every voice.
    void stop();
    bool is_playing() const;

private:
    struct Voice {
        int id = 0;
        quint64 started = 0; // order of the last play, 0 when never played
    };

    bool voices_current() const;
    void sync_voices();

    std::shared_ptr<const AudioSample> _sample;
    double _volume_db = 0.0;
    double _pitch_scale = 1.0;
    int _max_polyphony = 1;
    std::vector<Voice> _voices;
    quint64 _generation = 0;
    quint64 _plays = 0;
};
