#pragma once
// The match's sound bank: short effects and jingles from a fixed table of keys, played through a
// pool of players with a minimum interval per key and a small random pitch change per play. It
// also holds the client's one sound switch and master volume ("audio_settings.cfg"), applied to
// the master bus, so switching sound off silences every sound of the client.
//
// The match screen adds one bank as its child element "BattleSfx", which enters and leaves the
// screen with it; the switch, the volume and the loaded sounds are shared by the whole run.
#include "platform/scene/element.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

class AudioPlayer;
class AudioSample;

class BattleSfx : public Element {
    Q_OBJECT
public:
    struct Sound {
        QString key;
        QStringList files; // variants, in SFX_DIR
        double base_db;
        double jitter;   // pitch varies by up to this fraction either way
        int interval_ms; // a play sooner than this after the key's last one is dropped
    };

    static const std::vector<Sound> BANK;
    static constexpr const char* SFX_DIR = "assets/sfx/batalha/";
    static constexpr const char* SETTINGS_PATH = "audio_settings.cfg";
    static constexpr int POOL_SIZE = 14;

    static constexpr const char* NAME = "BattleSfx";

    explicit BattleSfx(Element* parent = nullptr);

    // Plays one variant of the key after delay seconds, its pitch multiplied by pitch_mul and its
    // volume offset by vol_offset_db. A delayed play is judged again when its time comes, and is
    // dropped when the bank is gone or off screen by then.
    void play(const QString& key, double delay = 0.0, double pitch_mul = 1.0, double vol_offset_db = 0.0);
    void stop_jingle();

    // The switch and the volume, read once per run from the user data folder and applied to the
    // master bus; every shared operation reads them first.
    static void load_settings();
    static bool is_enabled();
    // Sets the switch, applies it and writes the settings file.
    static void set_enabled(bool value);
    // Forgets the settings and the sounds loaded, as at the start of a run (tests).
    static void reset_shared_state();

protected:
    // Creates the players on first entry ("Sfx0".."Sfx13" and "Jingle"); sounds play only while
    // the bank is on screen, and leaving it stops them.
    void on_enter_screen() override;
    void on_leave_screen() override;

private:
    static const Sound* find_sound(const QString& key);
    static std::shared_ptr<const AudioSample> cached_sample(const QString& file);
    static void apply_to_master_bus();
    static QString settings_file_path();

    void _ensure_players();
    void play_later(const QString& key, double delay, double pitch_mul, double vol_offset_db);
    AudioPlayer* take_pool_player();

    std::vector<AudioPlayer*> _pool;
    AudioPlayer* _jingle = nullptr;
    QHash<QString, qint64> _last_start_ms;
    int _cursor = 0;
};
