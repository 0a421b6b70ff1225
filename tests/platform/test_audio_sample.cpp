/*
 * Checks which files and raw 16-bit samples AudioSample accepts, and what the decoded sound holds.
 * The tests write real sound files into a temporary folder and make PackagedFiles use it as the
 * package, so the relative paths given to load are looked up there. A refused input gives a null
 * pointer, which is what the negative cases look for.
 */
#include "platform/audio/audio_sample.h"
#include "platform/packaged_files.h"
#include "support/sound_files.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestAudioSample : public QObject {
    Q_OBJECT
private:
    // Shared by all tests of the class, so a file written by one is still there for the next; new
    // tests need file names of their own.
    QTemporaryDir _package;

    QString packaged(const QString& path) const { return _package.filePath(path); }
    void write_bytes(const QString& path, const QByteArray& bytes) const {
        QFile file(packaged(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void init() { PackagedFiles::instance().set_package_dir(_package.path()); }
    // The setting belongs to a process-wide object and would otherwise go on pointing at this
    // folder after it is deleted.
    void cleanupTestCase() { PackagedFiles::instance().set_package_dir({}); }

    void decodes_packaged_wav_and_ogg_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<double>("seconds");
        QTest::newRow("wav mono") << "assets/sfx/a.wav" << 22050 << 1 << 0.5;
        QTest::newRow("wav stereo") << "assets/sfx/b.wav" << 44100 << 2 << 0.25;
        QTest::newRow("ogg") << "assets/sfx/c.ogg" << 44100 << 1 << 1.0;
    }
    void decodes_packaged_wav_and_ogg() {
        QFETCH(QString, path);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(double, seconds);
        QVERIFY(vd::test::write_tone_file(packaged(path), seconds, 440.0, rate, channels));
        const auto sample = AudioSample::load(path);
        QVERIFY(sample);
        QCOMPARE(sample->sample_rate(), rate);
        QCOMPARE(sample->channels(), channels);
        QVERIFY(qAbs(sample->duration_seconds() - seconds) < 0.01);
        QCOMPARE(sample->name(), path);
        // The tone was written at half scale: the decoded peak must be near 16384, not clipped.
        const auto [low, high] = std::minmax_element(sample->samples().begin(), sample->samples().end());
        // Half of 32768 is 16384. The range around it leaves some room for lossy Ogg coding, yet a
        // clipped 32767 or a wrongly scaled sample falls outside.
        QVERIFY2(*high > 15000 && *high < 17500, qPrintable(QString::number(*high)));
        QVERIFY(*low < -15000 && *low > -17500);
    }

    void refuses_what_is_not_a_usable_sound() {
        // The length is given because the text contains zero bytes, at the first of which it would
        // otherwise be cut. It starts like a WAV file but has no valid format block.
        write_bytes("garbage.wav", QByteArray("RIFF\x10\0\0\0WAVEfmt nonsense", 24));
        write_bytes("empty.wav", {});
        QVERIFY(vd::test::write_tone_file(packaged("three.wav"), 0.1, 440.0, 22050, 3));
        // A proper sound file with no frames in it.
        QVERIFY(vd::test::write_tone_file(packaged("silent.wav"), 0.0));
        // Nothing is wrong with this sound but its place beside the package folder. It is refused
        // by its relative path and by its full one.
        QVERIFY(vd::test::write_tone_file(_package.filePath("../outside.wav"), 0.1));

        QVERIFY(!AudioSample::load("missing.wav"));
        QVERIFY(!AudioSample::load("garbage.wav"));
        QVERIFY(!AudioSample::load("empty.wav"));
        QVERIFY(!AudioSample::load("three.wav"));
        QVERIFY(!AudioSample::load("silent.wav"));
        QVERIFY(!AudioSample::load("../outside.wav"));
        QVERIFY(!AudioSample::load(_package.filePath("../outside.wav")));
    }

    void refuses_sounds_longer_than_the_limit() {
        const int rate = 1000;
        // The limit itself is still accepted and one frame more is not. The low rate keeps the
        // arrays small.
        const auto limit = static_cast<size_t>(AudioSample::MAX_SECONDS * rate);
        QVERIFY(AudioSample::from_pcm16(std::vector<qint16>(limit, 1), rate, 1, "at limit"));
        QVERIFY(!AudioSample::from_pcm16(std::vector<qint16>(limit + 1, 1), rate, 1, "over"));
        // The same limit has to hold for sounds read from a file.
        QVERIFY(vd::test::write_tone_file(packaged("long.wav"), AudioSample::MAX_SECONDS + 1.0, 100.0, rate));
        QVERIFY(!AudioSample::load("long.wav"));
    }

    void generated_samples_need_a_playable_shape() {
        // The chess clock's tick: 660 mono samples at 22050 Hz, about 30 ms.
        const auto tick = AudioSample::from_pcm16(std::vector<qint16>(660, 100), 22050, 1, "tick");
        QVERIFY(tick);
        QCOMPARE(tick->frame_count(), 660);
        QVERIFY(qAbs(tick->duration_seconds() - 0.0299) < 0.0001);
        QCOMPARE(tick->name(), QStringLiteral("tick"));
        // The data is the same in both, so serials tell objects apart, not contents.
        QVERIFY(AudioSample::from_pcm16({1, 2}, 22050, 1, "a")->serial() !=
                AudioSample::from_pcm16({1, 2}, 22050, 1, "b")->serial());

        QVERIFY(!AudioSample::from_pcm16({}, 22050, 1, "empty"));
        // Three values in two channels make one and a half frames.
        QVERIFY(!AudioSample::from_pcm16({1, 2, 3}, 22050, 2, "half a frame"));
        QVERIFY(!AudioSample::from_pcm16({1, 2}, 0, 1, "no rate"));
        // Three values would be one whole frame here, so it is the channel count that is refused.
        QVERIFY(!AudioSample::from_pcm16({1, 2, 3}, 22050, 3, "three channels"));
    }
};

VD_TEST(TestAudioSample)
#include "test_audio_sample.moc"
