/*
 * Turns a sound key into a playing sample. A play first finds the key in the table, then passes
 * the delay, the switch and the key's minimum interval, and after that picks a variant, fetches it
 * from the shared cache and hands it to a player. Effects take turns in a pool, while jingles
 * share one player of their own. Settings and loaded samples live in one state for all banks;
 * players and last start times belong to each bank. The settings are read before the switch is
 * tested or changed, and reach the master bus from here.
 */
#include "ui/board/sound/battle_sfx.h"

#include "platform/audio/audio_player.h"
#include "platform/audio/audio_server.h"
#include "platform/audio/audio_settings.h"
#include "platform/platform_identity.h"
#include "platform/random_source.h"
#include "platform/settings_file.h"
#include "platform/time/frame_clock.h"

#include <QDir>
#include <algorithm>

namespace {

// Far enough back that a key's first play passes: with the clock at 0 the gap is 100000 ms, above
// the table's longest interval of 3000.
constexpr qint64 NEVER_PLAYED_MS = -100000;
constexpr double MIN_PITCH = 0.5;

// One for the whole run, shared by every bank.
struct SharedState {
    AudioSettings settings;
    bool settings_read = false;
    // File name to its sound; null for a file found missing, which stays missing for the run.
    QHash<QString, std::shared_ptr<const AudioSample>> sounds;
};

// Made on the first call, so it does not depend on the order in which static objects are built.
SharedState& shared() {
    static SharedState state;
    return state;
}

} // namespace

const std::vector<BattleSfx::Sound> BattleSfx::BANK = {
    {"draw", {"draw_1.wav", "draw_2.wav", "draw_3.wav"}, -11, 0.06, 70},
    {"place", {"place_1.wav", "place_2.wav", "place_3.wav"}, -6, 0.05, 60},
    {"pickup", {"pickup.wav"}, -14, 0.05, 120},
    {"shuffle", {"shuffle.wav"}, -9, 0.0, 1500},
    {"coin_spin", {"coin_spin.wav"}, -9, 0.04, 200},
    {"coin_land", {"coin_land.wav"}, -6, 0.03, 120},
    {"summon", {"summon_1.wav", "summon_2.wav", "summon_3.wav"}, -8, 0.06, 90},
    {"swing", {"swing_1.wav", "swing_2.wav"}, -11, 0.08, 60},
    {"hit", {"hit_1.wav", "hit_2.wav", "hit_3.wav"}, -5, 0.07, 50},
    {"hero_hit", {"hero_hit.wav"}, -4, 0.05, 90},
    {"shot_hit", {"shot_hit_1.wav", "shot_hit_2.wav"}, -8, 0.09, 45},
    {"shield", {"shield_1.wav", "shield_2.wav"}, -6, 0.05, 80},
    {"heal", {"heal.wav"}, -9, 0.06, 90},
    {"buff", {"buff.wav"}, -13, 0.05, 120},
    {"debuff", {"debuff.wav"}, -13, 0.05, 120},
    {"death", {"death_1.wav", "death_2.wav"}, -6, 0.07, 70},
    {"spell", {"spell.wav"}, -9, 0.05, 120},
    {"legendary", {"legendary.wav"}, -7, 0.0, 600},
    {"hero_power", {"hero_power.wav"}, -8, 0.03, 200},
    {"secret_set", {"secret_set.wav"}, -7, 0.04, 200},
    {"secret_reveal", {"secret_reveal.wav"}, -6, 0.0, 400},
    {"freeze", {"freeze.wav"}, -8, 0.06, 80},
    {"burn", {"burn.wav"}, -8, 0.05, 120},
    {"end_turn", {"end_turn.wav"}, -10, 0.0, 300},
    {"error", {"error.wav"}, -12, 0.0, 400},
    {"click", {"click.wav"}, -15, 0.04, 60},
    {"jingle_intro", {"jingle_intro.ogg"}, -4, 0.0, 2000},
    {"jingle_turn", {"jingle_turn.ogg"}, -9, 0.0, 1200},
    {"jingle_victory", {"jingle_victory.ogg"}, -3, 0.0, 3000},
    {"jingle_defeat", {"jingle_defeat.ogg"}, -3, 0.0, 3000},
};

BattleSfx::BattleSfx(Element* parent) : Element(parent) {
    set_name(QString::fromLatin1(NAME));
    load_settings();
}

void BattleSfx::on_enter_screen() {
    load_settings();
    _ensure_players();
}

void BattleSfx::_ensure_players() {
    // _jingle is made last, so a non-null one tells that the pool is complete and a second call
    // adds nothing.
    if (!_jingle) {
        for (int i = 0; i < POOL_SIZE; ++i) {
            auto* player = new AudioPlayer(this);
            player->setObjectName(QStringLiteral("Sfx%1").arg(i));
            _pool.push_back(player);
        }
        _jingle = new AudioPlayer(this);
        _jingle->setObjectName(QStringLiteral("Jingle"));
    }
}

void BattleSfx::on_leave_screen() {
    for (AudioPlayer* player : _pool) {
        player->stop();
    }
    stop_jingle();
}

void BattleSfx::play(const QString& key, double delay, double pitch_mul, double vol_offset_db) {
    const Sound* sound = find_sound(key);
    if (!sound || !is_in_scene()) {
        return;
    }
    // A bank made under a parent on screen may be played before it hears that it entered.
    _ensure_players();
    // The delay comes before the switch and the interval, so both are tested when the sound is
    // due; the timer then calls back with a delay of 0.0, which gets past this branch.
    if (delay > 0.0) {
        play_later(key, delay, pitch_mul, vol_offset_db);
        return;
    }
    if (!is_enabled()) {
        return;
    }
    const qint64 now = FrameClock::instance().monotonic_ms();
    // For "hit", with 50 ms, a start at 1000 drops a play at 1030 and lets one at 1050 through.
    if (now - _last_start_ms.value(key, NEVER_PLAYED_MS) < sound->interval_ms) {
        return;
    }
    RandomSource& random = RandomSource::global();
    const QString& file = sound->files[random.randi_range(0, static_cast<int>(sound->files.size()) - 1)];
    std::shared_ptr<const AudioSample> sample = cached_sample(file);
    // No start time is stored for a missing file, so the next play of the key may try another
    // variant at once.
    if (!sample) {
        return;
    }
    _last_start_ms[key] = now;

    AudioPlayer* player = key.startsWith(QLatin1String("jingle_")) ? _jingle : take_pool_player();
    const double variation = sound->jitter > 0.0 ? random.randf_range(-sound->jitter, sound->jitter) : 0.0;
    player->set_sample(std::move(sample));
    player->set_volume_db(sound->base_db + vol_offset_db);
    // With a jitter of 0.06 and a pitch_mul of 1.0 the pitch lies between 0.94 and 1.06; a
    // pitch_mul of 0.4 ends at the floor of 0.5.
    player->set_pitch_scale(std::max(MIN_PITCH, pitch_mul * (1.0 + variation)));
    player->play();
}

void BattleSfx::play_later(const QString& key, double delay, double pitch_mul, double vol_offset_db) {
    // Owned by the bank: once it is destroyed the timer never fires.
    FrameClock::instance().start_timer(delay, this, [=, this] { play(key, 0.0, pitch_mul, vol_offset_db); });
}

// Searches for an idle player from the cursor onwards, wrapping round: with the cursor at 13,
// player 13 busy and player 0 idle, it returns player 0 and moves the cursor to 1. When all 14 are
// busy it hands out the one at the cursor, whose sound gives way to the new one.
AudioPlayer* BattleSfx::take_pool_player() {
    for (int i = 0; i < POOL_SIZE; ++i) {
        const int index = (_cursor + i) % POOL_SIZE;
        if (!_pool[index]->is_playing()) {
            _cursor = (index + 1) % POOL_SIZE;
            return _pool[index];
        }
    }
    AudioPlayer* player = _pool[_cursor];
    _cursor = (_cursor + 1) % POOL_SIZE;
    return player;
}

void BattleSfx::stop_jingle() {
    if (_jingle) {
        _jingle->stop();
    }
}

const BattleSfx::Sound* BattleSfx::find_sound(const QString& key) {
    const auto found =
        std::find_if(BANK.begin(), BANK.end(), [&](const Sound& sound) { return sound.key == key; });
    return found == BANK.end() ? nullptr : &*found;
}

std::shared_ptr<const AudioSample> BattleSfx::cached_sample(const QString& file) {
    auto& sounds = shared().sounds;
    const auto found = sounds.constFind(file);
    if (found != sounds.constEnd()) {
        return *found;
    }
    std::shared_ptr<const AudioSample> sample = AudioSample::load(QString::fromLatin1(SFX_DIR) + file);
    sounds.insert(file, sample);
    return sample;
}

QString BattleSfx::settings_file_path() {
    return QDir(PlatformIdentity::instance().user_data_dir()).filePath(QString::fromLatin1(SETTINGS_PATH));
}

void BattleSfx::load_settings() {
    SharedState& state = shared();
    if (state.settings_read) {
        return;
    }
    // Set before the file is read, so a missing or unreadable file is not tried again and the
    // default settings stand.
    state.settings_read = true;
    SettingsFile file(settings_file_path());
    if (file.load()) {
        state.settings = AudioSettings::read(file);
    }
    apply_to_master_bus();
}

bool BattleSfx::is_enabled() {
    load_settings();
    return shared().settings.enabled;
}

void BattleSfx::set_enabled(bool value) {
    // Read first, or the write below would replace the stored volume with the default one.
    load_settings();
    SharedState& state = shared();
    state.settings.enabled = value;
    apply_to_master_bus();
    SettingsFile file(settings_file_path());
    state.settings.write(file);
    file.save(); // a failed write keeps the switch for this run only
}

void BattleSfx::reset_shared_state() {
    shared() = SharedState{};
}

void BattleSfx::apply_to_master_bus() {
    AudioBus* bus = AudioServer::instance().bus(QString::fromLatin1(AudioServer::MASTER_BUS));
    if (!bus) {
        return;
    }
    const AudioSettings& settings = shared().settings;
    bus->set_muted(!settings.enabled);
    bus->set_volume_db(settings.master_volume_db());
}
