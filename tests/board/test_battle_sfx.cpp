/*
 * Checks which file, volume, pitch and player BattleSfx picks for a key, and when it stays silent,
 * by reading the plays that a recording backend notes down. Before each test function and data
 * row, init builds a fresh scene tree, settings folder and backend and clears the state that banks
 * share. A test then usually takes a bank from entered_bank, calls play, moves FrameClock by hand
 * and compares the backend's list. Time passes just when a test advances that clock, so plays made
 * in a row fall in one instant. The settings tests work through the file at settings_path and the
 * master bus.
 */
#include "platform/audio/audio_player.h"
#include "platform/audio/audio_server.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/packaged_files.h"
#include "platform/platform_identity.h"
#include "platform/random_source.h"
#include "platform/scene/scene_tree.h"
#include "platform/settings_file.h"
#include "platform/time/frame_clock.h"
#include "support/sound_files.h"
#include "support/test_registry.h"
#include "ui/board/sound/battle_sfx.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class TestBattleSfx : public QObject {
    Q_OBJECT
private:
    QTemporaryDir _package; // every file of the bank, one second long
    // Replaced in init, so a test starts without a settings file unless it writes one itself.
    std::unique_ptr<QTemporaryDir> _user_data;
    // Not owned: init hands the backend to AudioServer and keeps this pointer for reading the
    // recorded plays.
    RecordingAudioBackend* _backend = nullptr;

    QString settings_path() const { return _user_data->filePath("audio_settings.cfg"); }
    // Opening with WriteOnly empties an existing file, so a second call replaces the text. A
    // failed QVERIFY returns from this helper alone; the calling test is marked as failed but runs
    // on.
    void write_settings(const QByteArray& text) const {
        QFile file(settings_path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    std::unique_ptr<SceneTree> _tree;

    // A bank that entered the screen as the match screen's child.
    std::unique_ptr<BattleSfx> entered_bank() const {
        // The root is the parent, yet the returned pointer decides the lifetime: a test's bank is
        // gone before the next init replaces the tree.
        auto bank = std::make_unique<BattleSfx>(_tree->root());
        return bank;
    }
    // One name per recorded play, in the order of the plays, so a reused player shows up again.
    QStringList players_played() const {
        QStringList players;
        for (const auto& play : _backend->plays()) {
            players << play.player;
        }
        return players;
    }
    // Leaves out the jingles because they sound on a player of their own and would upset a count
    // of the pool's players. The order is that of BANK.
    static QStringList effect_keys() {
        QStringList keys;
        for (const auto& sound : BattleSfx::BANK) {
            if (!sound.key.startsWith("jingle_")) {
                keys << sound.key;
            }
        }
        return keys;
    }
    static AudioBus& master() { return AudioServer::instance().master_bus(); }

private slots:
    // The length of one second matters: sounds started in one instant are all still playing, while
    // an advance of 1.2 seconds is enough to end them.
    void initTestCase() {
        for (const auto& sound : BattleSfx::BANK) {
            for (const QString& file : sound.files) {
                QVERIFY(vd::test::write_tone_file(_package.filePath(BattleSfx::SFX_DIR + file), 1.0));
            }
        }
    }
    // The package and settings folders are set before anything can use a bank, because the
    // settings are read once, at the first use, and then kept.
    void init() {
        PackagedFiles::instance().set_package_dir(_package.path());
        _user_data = std::make_unique<QTemporaryDir>();
        PlatformIdentity::instance().set_user_data_dir(_user_data->path());
        FrameClock::instance().reset();
        _tree = std::make_unique<SceneTree>();
        // A fixed seed makes the random picks the same from run to run.
        RandomSource::global().seed(7);
        BattleSfx::reset_shared_state();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The raw pointer has to be taken before the move below empties the unique_ptr.
        _backend = backend.get();
        AudioServer::instance().set_backend(std::move(backend));
    }
    // These singletons outlive the test object, whose temporary folders are deleted with it, so
    // they are pointed away from those folders.
    void cleanupTestCase() {
        PackagedFiles::instance().set_package_dir({});
        PlatformIdentity::instance().reset();
        BattleSfx::reset_shared_state();
    }

    // Files are counted once per key that lists them. The comparison inside the loop works both
    // ways: a jingle key must use .ogg files, and other keys must not. Adding or removing a sound
    // means changing the totals here.
    void the_bank_has_thirty_keys_over_forty_two_files() {
        QCOMPARE(BattleSfx::BANK.size(), 30u);
        int files = 0;
        int ogg = 0;
        for (const auto& sound : BattleSfx::BANK) {
            files += static_cast<int>(sound.files.size());
            for (const QString& file : sound.files) {
                ogg += file.endsWith(".ogg") ? 1 : 0;
                QVERIFY(file.endsWith(".ogg") == sound.key.startsWith("jingle_"));
            }
        }
        QCOMPARE(files, 42);
        QCOMPARE(ogg, 4);
    }

    void the_bank_is_a_named_child_that_sounds_only_on_screen() {
        auto bank = std::make_unique<BattleSfx>();
        QCOMPARE(bank->name(), QString("BattleSfx"));
        // No parent yet, so this play is dropped and does not create the players either.
        bank->play("hit");
        QVERIFY(!bank->findChild<AudioPlayer*>("Sfx0")); // players come with the first entry
        _tree->root()->add_child(bank.get());
        QCOMPARE(_tree->root()->child("BattleSfx"), bank.get());
        bank->play("hit");
        QVERIFY(bank->findChild<AudioPlayer*>("Sfx0")->is_playing());
        // Leaving the tree stops what is sounding, and the unique_ptr still holds the bank
        // afterwards.
        _tree->root()->remove_child(bank.get());
        QVERIFY(!bank->findChild<AudioPlayer*>("Sfx0")->is_playing());
        bank->play("hit");
        // Three calls were made for hit, but just the one on screen was recorded.
        QCOMPARE(_backend->plays().size(), 1u);
        // Made under the screen and played at once, before its entry is delivered.
        auto direct = std::make_unique<BattleSfx>(_tree->root());
        // Another key than before, as the clock has not moved and the interval of hit could
        // otherwise be what decides.
        direct->play("heal");
        QCOMPARE(_backend->plays().size(), 2u);
    }

    void a_play_uses_a_variant_the_base_volume_and_a_jittered_pitch() {
        auto bank = entered_bank();
        QSet<QString> variants;
        for (int i = 0; i < 40; ++i) {
            // The arguments after the key are delay, pitch factor and volume offset. The offset
            // adds to the key's base volume: -5 for hit plus -5 here gives the -10 checked below.
            bank->play("hit", 0.0, 1.0, -5.0);
            // Exactly the shortest gap that hit accepts, so none of the 40 plays is dropped.
            FrameClock::instance().advance(0.05, 0.05);
        }
        QCOMPARE(_backend->plays().size(), 40u);
        for (const auto& play : _backend->plays()) {
            variants << play.file;
            QCOMPARE(play.volume_db, -10.0);
            QVERIFY(play.pitch >= 0.93 && play.pitch <= 1.07);
        }
        // Comparing sets demands that each of the three variants came up at least once and that no
        // other file did.
        QCOMPARE(variants, (QSet<QString>{"assets/sfx/batalha/hit_1.wav", "assets/sfx/batalha/hit_2.wav",
                                          "assets/sfx/batalha/hit_3.wav"}));
    }

    // Each pair of rows sits on either side of a key's limit: a gap equal to the interval already
    // plays. The interval runs from the start of the sound, not its end, since shuffle is still
    // refused at 1.499 seconds although its file lasts one second.
    void a_second_play_within_the_interval_is_dropped_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("gap");
        QTest::addColumn<int>("plays");
        QTest::newRow("hit 49 ms") << "hit" << 0.049 << 1;
        QTest::newRow("hit 50 ms") << "hit" << 0.050 << 2;
        QTest::newRow("shuffle 1499 ms") << "shuffle" << 1.499 << 1;
        QTest::newRow("shuffle 1500 ms") << "shuffle" << 1.5 << 2;
        QTest::newRow("jingle 1999 ms") << "jingle_intro" << 1.999 << 1;
    }
    // The expected number includes the first play, so 1 means that the second was dropped.
    void a_second_play_within_the_interval_is_dropped() {
        QFETCH(QString, key);
        QFETCH(double, gap);
        QFETCH(int, plays);
        auto bank = entered_bank();
        bank->play(key);
        FrameClock::instance().advance(gap, gap);
        bank->play(key);
        QCOMPARE(static_cast<int>(_backend->plays().size()), plays);
    }

    // The factor is raised to at least 0.5, so 0.4 and 0.01 both give 0.5, while 2.0 passes
    // unchanged.
    void the_pitch_never_goes_below_half_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("pitch_mul");
        QTest::addColumn<double>("pitch");
        QTest::newRow("floor") << "shuffle" << 0.4 << 0.5;
        QTest::newRow("at the floor") << "end_turn" << 0.5 << 0.5;
        QTest::newRow("far below") << "error" << 0.01 << 0.5;
        QTest::newRow("raised") << "legendary" << 2.0 << 2.0;
    }
    void the_pitch_never_goes_below_half() {
        QFETCH(QString, key);
        QFETCH(double, pitch_mul);
        QFETCH(double, pitch);
        auto bank = entered_bank();
        bank->play(key, 0.0, pitch_mul);
        QCOMPARE(_backend->plays().size(), 1u);
        // An exact comparison needs keys whose pitch has no jitter here. With hit, a factor of 2.0
        // could give anything from 1.86 to 2.14.
        QCOMPARE(_backend->plays().front().pitch, pitch);
    }

    void the_fifteenth_sound_takes_the_first_player() {
        auto bank = entered_bank();
        // One key more than there are players. The keys differ, so no interval drops a play
        // although the clock stands still.
        const QStringList keys = effect_keys().mid(0, BattleSfx::POOL_SIZE + 1);
        for (const QString& key : keys) {
            bank->play(key);
        }
        QStringList expected;
        for (int i = 0; i < BattleSfx::POOL_SIZE; ++i) {
            expected << QStringLiteral("Sfx%1").arg(i);
        }
        // All players are still busy at this point, and the extra sound takes over the one that
        // started first.
        expected << "Sfx0";
        QCOMPARE(players_played(), expected);
        // Expects the last key taken to have a single file named after it. A key with numbered
        // variants at that place in BANK would fail here.
        QCOMPARE(_backend->plays().back().file, QString(BattleSfx::SFX_DIR) + keys.last() + ".wav");
    }

    void the_pool_goes_on_from_its_cursor() {
        auto bank = entered_bank();
        bank->play("buff");
        bank->play("heal");
        // Sfx0 and Sfx1 are free again after this, yet the next sound goes to Sfx2: the pool moves
        // on in turn and does not look for the first free player.
        FrameClock::instance().advance(1.2, 0.1); // both have ended
        bank->play("spell");
        QCOMPARE(players_played(), (QStringList{"Sfx0", "Sfx1", "Sfx2"}));
    }

    void jingles_replace_each_other_on_their_own_player() {
        auto bank = entered_bank();
        bank->play("jingle_intro");
        // Enough effects to go once round the pool and reuse Sfx0, which must leave the jingle
        // running.
        for (const QString& key : effect_keys().mid(0, BattleSfx::POOL_SIZE + 1)) {
            bank->play(key);
        }
        auto* jingle = bank->findChild<AudioPlayer*>("Jingle");
        QVERIFY(jingle && jingle->is_playing());
        bank->play("jingle_turn");
        QCOMPARE(players_played().count("Jingle"), 2);
        QCOMPARE(players_played().first(), QStringLiteral("Jingle"));
        QCOMPARE(players_played().last(), QStringLiteral("Jingle"));
        QCOMPARE(_backend->plays().back().file, QStringLiteral("assets/sfx/batalha/jingle_turn.ogg"));
        // No offset was passed, so this is the base volume of jingle_turn.
        QCOMPARE(_backend->plays().back().volume_db, -9.0);
        bank->stop_jingle();
        QVERIFY(!jingle->is_playing());
        // The clock has not moved, so the effect would still be sounding unless stop_jingle had
        // reached into the pool.
        QVERIFY(bank->findChild<AudioPlayer*>("Sfx0")->is_playing());
    }

    // Each row names what happens between the call and the moment it is due; the first row leaves
    // the bank alone as the control case.
    void a_delayed_play_is_judged_when_its_time_comes_data() {
        QTest::addColumn<QString>("during_delay");
        QTest::addColumn<bool>("sounds");
        QTest::newRow("nothing happens") << "" << true;
        QTest::newRow("bank destroyed") << "destroy" << false;
        QTest::newRow("switch turned off") << "switch off" << false;
        QTest::newRow("bank left the screen") << "exit" << false;
    }
    void a_delayed_play_is_judged_when_its_time_comes() {
        QFETCH(QString, during_delay);
        QFETCH(bool, sounds);
        auto bank = entered_bank();
        bank->play("death", 0.3, 1.2, -2.0);
        // 200 of the 300 ms have gone, so nothing may have been recorded yet.
        FrameClock::instance().advance(0.2);
        QVERIFY(_backend->plays().empty());
        if (during_delay == "destroy") {
            // The bank goes while its play is still waiting, so the delay must not reach the
            // destroyed object when it runs out.
            bank.reset();
        } else if (during_delay == "switch off") {
            BattleSfx::set_enabled(false);
        } else if (during_delay == "exit") {
            _tree->root()->remove_child(bank.get());
        }
        FrameClock::instance().advance(0.2);
        QCOMPARE(_backend->plays().size(), sounds ? 1u : 0u);
        if (sounds) {
            const auto& play = _backend->plays().front();
            // Recorded times start from 1,000,000 ms after the clock reset. The play is stamped
            // 300, when it was due, and not 400, where the second advance ends.
            QCOMPARE(play.at_ms - 1'000'000, 300);
            // Base volume -6 for death plus the offset of -2.
            QCOMPARE(play.volume_db, -8.0);
            // The factor multiplies the jitter, which gives a range of 1.116 to 1.284.
            QVERIFY(play.pitch >= 1.2 * 0.93 && play.pitch <= 1.2 * 1.07);
        }
    }

    void unknown_keys_and_banks_off_screen_play_nothing() {
        BattleSfx outside;
        outside.play("hit");
        auto bank = entered_bank();
        bank->play("no_such_key");
        bank->play("no_such_key", 0.1);
        // Keys are matched with their case, so this is not hit.
        bank->play("HIT");
        // Lets the 0.1 second delay of the unknown key run out before the list is checked.
        FrameClock::instance().advance(0.5);
        QVERIFY(_backend->plays().empty());
        QVERIFY(!bank->findChild<AudioPlayer*>("Sfx0")->is_playing());
    }

    void a_missing_variant_plays_nothing_and_stays_missing() {
        QTemporaryDir sparse;
        QVERIFY(vd::test::write_tone_file(sparse.filePath(QString(BattleSfx::SFX_DIR) + "hit_1.wav"), 1.0));
        // Just this test uses the sparse package; init sets the full one again for the next.
        PackagedFiles::instance().set_package_dir(sparse.path());
        auto bank = entered_bank();
        // A pick of a missing file leaves the key's last start alone, so a later pick in the same
        // instant still plays; once one has played, the interval holds the rest back.
        for (int i = 0; i < 20; ++i) {
            bank->play("hit");
        }
        QCOMPARE(_backend->plays().size(), 1u);
        // Files that appear later are still missing for this run.
        QVERIFY(vd::test::write_tone_file(sparse.filePath(QString(BattleSfx::SFX_DIR) + "hit_2.wav"), 1.0));
        QVERIFY(vd::test::write_tone_file(sparse.filePath(QString(BattleSfx::SFX_DIR) + "hit_3.wav"), 1.0));
        // Each step clears the interval of hit, so the silent turns come from picks of hit_2 and
        // hit_3, which stay missing.
        for (int i = 0; i < 30; ++i) {
            FrameClock::instance().advance(0.05, 0.05);
            bank->play("hit");
        }
        QVERIFY(_backend->plays().size() > 1);
        for (const auto& play : _backend->plays()) {
            QCOMPARE(play.file, QStringLiteral("assets/sfx/batalha/hit_1.wav"));
        }
    }

    void the_switch_off_plays_nothing_and_mutes_the_master_bus() {
        auto bank = entered_bank();
        // Asked before the bus is checked, so the settings have surely been read and applied by
        // then.
        QVERIFY(BattleSfx::is_enabled());
        QVERIFY(!_backend->master_muted());
        BattleSfx::set_enabled(false);
        QVERIFY(!BattleSfx::is_enabled());
        QVERIFY(master().is_muted());
        QVERIFY(_backend->master_muted());
        bank->play("click");
        QVERIFY(_backend->plays().empty());

        // A sound that never passes through the bank, like the clock's tick, is silenced by the bus.
        AudioPlayer tick;
        // 660 samples at 22050 per second make a mono sound of about 30 ms.
        tick.set_sample(AudioSample::from_pcm16(std::vector<qint16>(660, 1000), 22050, 1, "tick"));
        tick.play();
        // Muting the bus does not stop a player from starting: the play is recorded, and just the
        // output is silent.
        QCOMPARE(_backend->plays().size(), 1u);
        QVERIFY(_backend->master_muted());

        BattleSfx::set_enabled(true);
        QVERIFY(!_backend->master_muted());
        // The clock has not moved since the refused click, so that refusal must not count as a
        // start for the interval.
        bank->play("click");
        QCOMPARE(_backend->plays().size(), 2u);
    }

    void without_a_file_the_defaults_apply_and_nothing_is_written() {
        // Both values differ from the defaults on purpose, so the checks below pass only if the
        // bank really applied its settings.
        master().set_volume_db(0.0);
        master().set_muted(true);
        BattleSfx bank; // the first use reads the settings and applies them
        QVERIFY(!master().is_muted());
        // The default volume of 0.8 as a level: 20 * log10(0.8) is about -1.938 dB.
        QVERIFY(qAbs(master().volume_db() - (-1.9382)) < 0.001);
        QCOMPARE(_backend->master_volume_db(), master().volume_db());
        QVERIFY(BattleSfx::is_enabled());
        QVERIFY(!QFile::exists(settings_path()));

        // Turning the switch is what creates the file, and it stores the default volume along with
        // the new state.
        BattleSfx::set_enabled(false);
        SettingsFile written(settings_path());
        QVERIFY(written.load());
        QCOMPARE(written.value("audio", "enabled").toString(), QStringLiteral("false"));
        QCOMPARE(written.value("audio", "volume").toDouble(), 0.8);
    }

    // The volume is first limited to 0 to 1 and then turned into decibels: 1.7 becomes 1.0 and 0
    // dB, 0.5 gives 20 * log10(0.5) = -6.0206. Zero has no logarithm and takes the floor of -80
    // dB, without counting as switched off. The empty text of the last row selects the unreadable
    // file.
    void the_stored_volume_sets_the_master_level_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<double>("db");
        QTest::addColumn<double>("written_volume");
        QTest::newRow("above one") << QByteArray("[audio]\nvolume=1.7\n") << true << 0.0 << 1.0;
        QTest::newRow("zero") << QByteArray("[audio]\nvolume=0\n") << true << -80.0 << 0.0;
        QTest::newRow("negative") << QByteArray("[audio]\nvolume=-3\n") << true << -80.0 << 0.0;
        QTest::newRow("off at half") << QByteArray("[audio]\nenabled=false\nvolume=0.5\n") << false << -6.0206
                                     << 0.5;
        QTest::newRow("unreadable") << QByteArray() << true << -1.9382 << 0.8;
    }
    void the_stored_volume_sets_the_master_level() {
        QFETCH(QByteArray, text);
        QFETCH(bool, enabled);
        QFETCH(double, db);
        QFETCH(double, written_volume);
        if (text.isEmpty()) {
            QVERIFY(QDir().mkpath(settings_path())); // a folder where the file should be
        } else {
            write_settings(text);
        }
        // This call triggers the reading of the settings, so it has to come before the checks of
        // the master bus.
        QCOMPARE(BattleSfx::is_enabled(), enabled);
        QCOMPARE(master().is_muted(), !enabled);
        QVERIFY(qAbs(master().volume_db() - db) < 0.001);

        // Read once per run: a change to the file is not seen, and turning the switch writes the
        // volume as it was read.
        if (!text.isEmpty()) {
            write_settings("[audio]\nenabled=true\nvolume=0.1\n");
        }
        QCOMPARE(BattleSfx::is_enabled(), enabled);
        // The file now says 0.1, but the limited value from the first reading is written over it;
        // in the first row that is 1.0, not 1.7.
        BattleSfx::set_enabled(!enabled);
        QVERIFY(qAbs(master().volume_db() - db) < 0.001);
        SettingsFile written(settings_path());
        // With a folder in the file's place nothing can be saved, so the content is not checked.
        // The switch must still turn in memory, as the last line shows.
        if (!text.isEmpty()) {
            QVERIFY(written.load());
            QCOMPARE(written.value("audio", "volume").toDouble(), written_volume);
            QCOMPARE(written.value("audio", "enabled").toBool(), !enabled);
        }
        QCOMPARE(BattleSfx::is_enabled(), !enabled);
    }
};

VD_TEST(TestBattleSfx)
#include "test_battle_sfx.moc"
