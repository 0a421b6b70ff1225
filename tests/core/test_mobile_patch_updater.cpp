/*
 * Pins down where the updater keeps its record, which version it takes as installed, which
 * manifest addresses it accepts and when it finds the native plugin. The cases share one temporary
 * folder, so init deletes the record before it points PlatformIdentity there, and cleanup takes
 * that override back. The version cases write a record and read it back through
 * get_installed_info, which falls back on the built-in 1.36.14 and 71 where the record does not
 * count.
 */
#include "core/mobile_patch_updater.h"
#include "platform/native_updater/recording_native_updater.h"
#include "platform/platform_identity.h"
#include "platform/services.h"
#include "support/content_pack_builder.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestMobilePatchUpdater : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private slots:
    // The folder outlives a single case, so a record left by an earlier row would otherwise decide
    // the version the next case reads.
    void init() {
        QFile::remove(_dir.filePath("updates/installed_version.json"));
        PlatformIdentity::instance().set_user_data_dir(_dir.path());
    }
    void cleanup() { PlatformIdentity::instance().reset(); }

    void the_record_lies_in_the_user_data_folder() {
        QCOMPARE(MobilePatchUpdater::installed_meta_file(), _dir.filePath("updates/installed_version.json"));
        QCOMPARE(MobilePatchUpdater::patch_file(), _dir.filePath("updates/patch.pck"));
    }

    void without_a_record_the_built_in_version_counts() {
        const QJsonObject info = MobilePatchUpdater::get_installed_info();
        QCOMPARE(info.value("version").toString(), QString("1.36.14"));
        QCOMPARE(info.value("version_code").toInt(), 71);
    }

    // A record counts when it is a JSON object whose version_code is a number of at least 71. The
    // name is judged apart: where it is empty or not text, the built-in name stands beside the
    // record's code, as in the rows with 75 and 73.
    void the_record_counts_only_from_the_built_in_code_on_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("code");
        QTest::newRow("newer") << QByteArray(R"({"version": "1.37.0", "version_code": 72})") << "1.37.0"
                               << 72;
        QTest::newRow("equal code counts")
            << QByteArray(R"({"version": "1.36.15", "version_code": 71})") << "1.36.15" << 71;
        QTest::newRow("older") << QByteArray(R"({"version": "1.30.0", "version_code": 70})") << "1.36.14"
                               << 71;
        QTest::newRow("empty name") << QByteArray(R"({"version": "", "version_code": 75})") << "1.36.14"
                                    << 75;
        // 80.9 is cut to 80, not rounded to 81.
        QTest::newRow("fractional code")
            << QByteArray(R"({"version": "2.0", "version_code": 80.9})") << "2.0" << 80;
        QTest::newRow("code as text")
            << QByteArray(R"({"version": "2.0", "version_code": "90"})") << "1.36.14" << 71;
        QTest::newRow("no code") << QByteArray(R"({"version": "2.0"})") << "1.36.14" << 71;
        QTest::newRow("name not text")
            << QByteArray(R"({"version": 3, "version_code": 73})") << "1.36.14" << 73;
        QTest::newRow("a list") << QByteArray(R"([{"version": "2.0", "version_code": 90}])") << "1.36.14"
                                << 71;
        // The closing brace is missing, so no field may be taken from the part before the error.
        QTest::newRow("unparsable") << QByteArray(R"({"version": "2.0", "version_code": 9)") << "1.36.14"
                                    << 71;
        QTest::newRow("empty file") << QByteArray() << "1.36.14" << 71;
    }
    void the_record_counts_only_from_the_built_in_code_on() {
        QFETCH(QByteArray, record);
        QFETCH(QString, version);
        QFETCH(int, code);
        QVERIFY(vd::test::write_file(MobilePatchUpdater::installed_meta_file(), record));
        const QJsonObject info = MobilePatchUpdater::get_installed_info();
        QCOMPARE(info.value("version").toString(), version);
        QCOMPARE(info.value("version_code").toInt(), code);
    }

    void the_configured_version_name_is_the_starting_point() {
        QCoreApplication::setApplicationVersion("1.36.14-dev");
        const QString name = MobilePatchUpdater::get_installed_info().value("version").toString();
        // Emptied before the comparison can leave the function, because the value is global to the
        // process and the cases expecting 1.36.14 would see it.
        QCoreApplication::setApplicationVersion({});
        QCOMPARE(name, QString("1.36.14-dev"));
    }

    void manifest_addresses_are_https_and_unique() {
        QCOMPARE(MobilePatchUpdater::UPDATE_MANIFEST_URLS.size(), 2);
        QCOMPARE(MobilePatchUpdater::manifest_urls(), MobilePatchUpdater::UPDATE_MANIFEST_URLS);
        for (const QString& url : MobilePatchUpdater::manifest_urls()) {
            QVERIFY(url.startsWith("https://") && url.endsWith("/version.json"));
        }
        const QStringList mixed{"https://a.example/version.json", "http://b.example/version.json",
                                "https://a.example/version.json", "ftp://c.example/version.json",
                                "HTTPS://d.example/version.json", "https://e.example/version.json"};
        QCOMPARE(MobilePatchUpdater::manifest_urls(mixed),
                 (QStringList{"https://a.example/version.json", "https://e.example/version.json"}));
        QCOMPARE(MobilePatchUpdater::TEST_MANIFEST_URLS,
                 (QStringList{"http://127.0.0.1:8765/version.json", "http://10.0.2.2:8765/version.json"}));
    }

    void the_native_updater_is_found_only_when_registered() {
        QVERIFY(!MobilePatchUpdater::native_updater());
        QObject stranger;
        Services::add(MobilePatchUpdater::NATIVE_UPDATER_SINGLETON, &stranger);
        // A registered object of another type must not be handed out as the updater.
        QVERIFY(!MobilePatchUpdater::native_updater());

        RecordingNativeUpdater plugin;
        // Takes the place of the stranger under the same name; the literal also fixes the value of
        // NATIVE_UPDATER_SINGLETON.
        Services::add("VarandelUpdater", &plugin);
        QCOMPARE(MobilePatchUpdater::native_updater(), &plugin);
        MobilePatchUpdater::native_updater()->checkOnOpen(MobilePatchUpdater::manifest_urls().join('\n'),
                                                          true);
        QCOMPARE(plugin.calls().size(), size_t(1));
        QCOMPARE(plugin.calls()[0].addresses, MobilePatchUpdater::UPDATE_MANIFEST_URLS.join('\n'));
        QVERIFY(plugin.calls()[0].forced);
        // Taken out while plugin still lives, so that the registry is not left with a destroyed
        // local.
        Services::remove("VarandelUpdater");
        QVERIFY(!MobilePatchUpdater::native_updater());
    }
};

VD_TEST(TestMobilePatchUpdater)
#include "test_mobile_patch_updater.moc"
