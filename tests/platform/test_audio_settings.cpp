/*
 * Checks that the [audio] section is read with tolerance, written back unchanged and turned into
 * decibels. Each row goes through a real file and SettingsFile, as text that a user may have
 * edited by hand. A value that is missing or unreadable gives way to its default, and a volume
 * outside 0 to 1 is brought to the nearer end.
 */
#include "platform/audio/audio_settings.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestAudioSettings : public QObject {
    Q_OBJECT
private slots:
    void reads_the_file_leniently_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<double>("volume");
        QTest::addColumn<double>("db");
        // The defaults are enabled and 0.8, and 20 * log10(0.8) is -1.9382 dB.
        QTest::newRow("empty section") << QByteArray("[audio]\n") << true << 0.8 << -1.9382;
        QTest::newRow("other section only") << QByteArray("[video]\nvolume=0.1\n") << true << 0.8 << -1.9382;
        // The switch does not enter the decibel value: full volume stays 0 dB although audio is
        // off.
        QTest::newRow("off, full volume")
            << QByteArray("[audio]\nenabled=false\nvolume=1\n") << false << 1.0 << 0.0;
        QTest::newRow("above one") << QByteArray("[audio]\nvolume=1.7\n") << true << 1.0 << 0.0;
        // Zero has no logarithm, so -80 dB stands for it as the floor.
        QTest::newRow("zero") << QByteArray("[audio]\nvolume=0\n") << true << 0.0 << -80.0;
        QTest::newRow("negative") << QByteArray("[audio]\nvolume=-0.5\n") << true << 0.0 << -80.0;
        QTest::newRow("half") << QByteArray("[audio]\nvolume=0.5\n") << true << 0.5 << -6.0206;
        QTest::newRow("not a number")
            << QByteArray("[audio]\nenabled=banana\nvolume=loud\n") << true << 0.8 << -1.9382;
        // NaN gives the default, unlike infinity in the next row, which is a number above one and
        // is cut to 1.
        QTest::newRow("nan") << QByteArray("[audio]\nvolume=nan\n") << true << 0.8 << -1.9382;
        QTest::newRow("infinite") << QByteArray("[audio]\nvolume=inf\n") << true << 1.0 << 0.0;
        // No element of a list is picked out; the default applies.
        QTest::newRow("a list") << QByteArray("[audio]\nvolume=0.2, 0.3\n") << true << 0.8 << -1.9382;
        QTest::newRow("numeric switch") << QByteArray("[audio]\nenabled=0\n") << false << 0.8 << -1.9382;
        QTest::newRow("upper case") << QByteArray("[audio]\nenabled=FALSE\n") << false << 0.8 << -1.9382;
    }
    void reads_the_file_leniently() {
        QFETCH(QByteArray, text);
        QFETCH(bool, enabled);
        QFETCH(double, volume);
        QFETCH(double, db);
        QTemporaryDir dir;
        const QString path = dir.filePath("audio_settings.cfg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Puts the buffered text on disk before the settings load it.
        file.close();

        SettingsFile settings(path);
        QVERIFY(settings.load());
        const AudioSettings read = AudioSettings::read(settings);
        QCOMPARE(read.enabled, enabled);
        QCOMPARE(read.volume, volume);
        QVERIFY2(qAbs(read.master_volume_db() - db) < 0.001,
                 qPrintable(QString::number(read.master_volume_db())));
    }

    void writes_what_it_reads_back() {
        QTemporaryDir dir;
        SettingsFile out(dir.filePath("audio_settings.cfg"));
        AudioSettings{false, 0.35}.write(out);
        QVERIFY(out.save());
        // A second object on the same path reads from disk, not from what the first still holds.
        // Both values differ from the defaults, so a lost key would show.
        SettingsFile in(out.path());
        QVERIFY(in.load());
        const AudioSettings read = AudioSettings::read(in);
        QCOMPARE(read.enabled, false);
        QCOMPARE(read.volume, 0.35);
    }

    void a_nan_volume_set_in_code_is_the_floor() {
        // This value never passed through read, so the conversion has to handle NaN itself.
        QCOMPARE((AudioSettings{true, std::nan("")}).master_volume_db(), -80.0);
    }
};

VD_TEST(TestAudioSettings)
#include "test_audio_settings.moc"
