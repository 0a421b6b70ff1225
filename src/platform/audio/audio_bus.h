#pragma once
// A mixing bus with a level in dB and a mute. The one bus is "Master": every player sounds
// through it, so muting it silences the whole client.
#include <QString>
#include <functional>

class AudioBus {
public:
    // changed runs whenever the level or the mute changes, so the server can pass it on.
    AudioBus(QString name, std::function<void()> changed);

    QString name() const { return _name; }
    double volume_db() const { return _volume_db; }
    void set_volume_db(double db);
    bool is_muted() const { return _muted; }
    void set_muted(bool muted);

private:
    QString _name;
    std::function<void()> _changed;
    double _volume_db = 0.0;
    bool _muted = false;
};
