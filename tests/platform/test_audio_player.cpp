/*
 * Drives AudioPlayer against a backend that records plays and stops instead of making sound.
 * FrameClock supplies the time, so a sound ends when a test moves the clock and no test has to
 * wait. The server, its master bus and the clock are shared by the whole process; init therefore
 * resets the clock, installs a fresh recorder and restores the bus before each test.
 */
#include "platform/audio/audio_player.h"
#include "platform/audio/audio_server.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"

#include <QTest>

class TestAudioPlayer : public QObject {
    Q_OBJECT
private:
    // Not owned: the server holds the recorder. Any call to set_backend makes this pointer out of
    // date, so it has to be set again along with it.
    RecordingAudioBackend* _backend = nullptr;

    // 1000 mono frames at 1000 Hz last exactly one second, which keeps the times in the tests easy
    // to follow.
    static std::shared_ptr<const AudioSample> one_second(const QString& name = QStringLiteral("tone")) {
        return AudioSample::from_pcm16(std::vector<qint16>(1000, 500), 1000, 1, name);
    }
    std::vector<int> voices_played() const {
        std::vector<int> voices;
        for (const auto& play : _backend->plays()) {
            voices.push_back(play.voice);
        }
        return voices;
    }

private slots:
    void init() {
        FrameClock::instance().reset();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, which leaves the unique_ptr empty.
        _backend = backend.get();
        AudioServer::instance().set_backend(std::move(backend));
        AudioServer::instance().master_bus().set_volume_db(0.0);
        AudioServer::instance().master_bus().set_muted(false);
    }
    void cleanupTestCase() { AudioServer::instance().set_backend(std::make_unique<RecordingAudioBackend>()); }

    void a_play_records_file_volume_pitch_and_voice() {
        AudioPlayer player;
        player.setObjectName("Tick");
        player.set_sample(one_second("generated tick"));
        player.set_volume_db(-10.0);
        player.set_pitch_scale(1.12);
        player.play();
        QCOMPARE(_backend->plays().size(), 1u);
        const auto& play = _backend->plays().front();
        QCOMPARE(play.file, QStringLiteral("generated tick"));
        QCOMPARE(play.volume_db, -10.0);
        QCOMPARE(play.pitch, 1.12);
        QCOMPARE(play.player, QStringLiteral("Tick"));
        QCOMPARE(play.voice, 0);
        QVERIFY(player.is_playing());
    }

    void without_a_sound_nothing_plays() {
        AudioPlayer player;
        // The failed load leaves the player without a sample, and play then records nothing.
        QVERIFY(!player.load("assets/sfx/no_such_file.wav"));
        player.play();
        QVERIFY(_backend->plays().empty());
        QVERIFY(!player.is_playing());
    }

    void voices_are_shared_out_and_the_oldest_is_cut_off() {
        AudioPlayer player;
        player.set_sample(one_second());
        player.set_max_polyphony(3);
        for (int i = 0; i < 4; ++i) {
            player.play();
            FrameClock::instance().step(0.1);
        }
        // The plays start at 0, 0.1, 0.2 and 0.3 s. All three voices still sound at the fourth, so
        // it takes voice 0, the one that started first.
        QCOMPARE(voices_played(), (std::vector<int>{0, 1, 2, 0}));
        // Voice 1 ends first (started at 0.1 s); the next play takes it, not the oldest.
        FrameClock::instance().advance(0.75, 0.75);
        // The clock stands at 1.15 s. Voice 1 ended at 1.1 s, while voice 2 runs until 1.2 s and
        // the restarted voice 0 until 1.3 s.
        player.play();
        QCOMPARE(voices_played().back(), 1);
        player.stop();
        QVERIFY(!player.is_playing());
        // All three voices sound at this point, one stop for each. Had the earlier cut-off of
        // voice 0 been recorded as a stop, there would be four.
        QCOMPARE(_backend->stops().size(), 3u);
    }

    void pitch_changes_how_long_a_sound_lasts_data() {
        QTest::addColumn<double>("pitch");
        QTest::addColumn<double>("seconds");
        QTest::newRow("normal") << 1.0 << 1.0;
        QTest::newRow("double") << 2.0 << 0.5;
        QTest::newRow("half") << 0.5 << 2.0;
    }
    void pitch_changes_how_long_a_sound_lasts() {
        QFETCH(double, pitch);
        QFETCH(double, seconds);
        AudioPlayer player;
        player.set_sample(one_second());
        player.set_pitch_scale(pitch);
        player.play();
        // Looks 10 ms before and 10 ms after the expected end: at pitch 2 the sound still plays at
        // 0.49 s and is over at 0.51 s.
        FrameClock::instance().advance(seconds - 0.01, seconds - 0.01);
        QVERIFY(player.is_playing());
        FrameClock::instance().advance(0.02, 0.02);
        QVERIFY(!player.is_playing());
    }

    void odd_settings_are_kept_in_range() {
        AudioPlayer player;
        player.set_pitch_scale(0.0);
        QVERIFY(player.pitch_scale() > 0.0);
        player.set_pitch_scale(std::nan(""));
        QVERIFY(player.pitch_scale() > 0.0);
        player.set_max_polyphony(0);
        QCOMPARE(player.max_polyphony(), 1);
        player.set_volume_db(-6.0);
        player.set_volume_db(std::nan(""));
        // NaN is ignored and the last valid volume stays.
        QCOMPARE(player.volume_db(), -6.0);
    }

    void the_master_bus_reaches_every_backend() {
        AudioBus& master = AudioServer::instance().master_bus();
        QCOMPARE(AudioServer::instance().bus("Master"), &master);
        // An unknown bus name gives null, not the master bus.
        QVERIFY(!AudioServer::instance().bus("Music"));
        master.set_volume_db(-1.94);
        master.set_muted(true);
        QCOMPARE(_backend->master_volume_db(), -1.94);
        QVERIFY(_backend->master_muted());

        // A player made before the backend changed plays on the new one.
        AudioPlayer player;
        player.set_sample(one_second());
        player.play();
        auto replacement = std::make_unique<RecordingAudioBackend>();
        RecordingAudioBackend* second = replacement.get();
        AudioServer::instance().set_backend(std::move(replacement));
        _backend = second;
        // The new backend is handed the volume and mute set earlier, without another call on the
        // bus. The sound begun on the old one counts as ended.
        QCOMPARE(second->master_volume_db(), -1.94);
        QVERIFY(second->master_muted());
        QVERIFY(!player.is_playing());
        player.play();
        QCOMPARE(second->plays().size(), 1u);
        QVERIFY(player.is_playing());
    }

    void a_destroyed_player_gives_its_voices_back() {
        {
            AudioPlayer player;
            player.set_sample(one_second());
            player.set_max_polyphony(4);
            player.play();
            // A single play opens as many voices as the limit allows, not just the one it uses.
            QCOMPARE(_backend->open_voice_count(), 4);
            player.set_max_polyphony(2);
            player.play();
            // After the limit is lowered, the surplus voices are closed by the time the next play
            // returns.
            QCOMPARE(_backend->open_voice_count(), 2);
        }
        QCOMPARE(_backend->open_voice_count(), 0);
    }
};

VD_TEST(TestAudioPlayer)
#include "test_audio_player.moc"
