/*
 * Checks what the program reports about its platform, first as detected and then with values set
 * by a test. The overrides live in one shared instance, so cleanup() resets it after each test and
 * each data row.
 */
#include "platform/platform_identity.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestPlatformIdentity : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { PlatformIdentity::instance().reset(); }

    void an_offscreen_run_counts_as_headless() {
        // The suite runs on Qt's offscreen platform.
        QVERIFY(PlatformIdentity::instance().display_driver_name().contains("headless"));
        QVERIFY(PlatformIdentity::instance().is_headless());
    }

    void the_display_driver_can_be_overridden_data() {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("headless");
        QTest::newRow("x11") << "xcb" << false;
        QTest::newRow("wayland") << "wayland" << false;
        QTest::newRow("headless") << "headless (offscreen)" << true;
        // The name is searched for headless without regard to case.
        QTest::newRow("upper case") << "Headless" << true;
    }
    void the_display_driver_can_be_overridden() {
        QFETCH(QString, driver);
        QFETCH(bool, headless);
        PlatformIdentity::instance().set_display_driver_name(driver);
        QCOMPARE(PlatformIdentity::instance().is_headless(), headless);
    }

    void overrides_answer_until_reset() {
        auto& identity = PlatformIdentity::instance();
        // Taken before the overrides, to compare with what reset() brings back.
        const QString native_platform = identity.platform_name();
        const QStringList native_features = identity.features();
        // If android were among the native features, the checks after the override would prove
        // little.
        QVERIFY(!native_features.contains("android"));

        QTemporaryDir dir;
        // Neither user nor data exists yet in the new folder, so both levels have to be created.
        const QString data_dir = dir.filePath("user/data");
        identity.set_platform_name("Android");
        identity.set_features({"android", "updater_test"});
        identity.set_user_args({"--server-host=127.0.0.1", "--tls"});
        identity.set_user_data_dir(data_dir);
        identity.set_executable_dir(dir.path());

        QVERIFY(identity.is_android());
        QVERIFY(identity.has_feature("updater_test"));
        QVERIFY(!identity.has_feature("editor"));
        QCOMPARE(identity.user_args(), (QStringList{"--server-host=127.0.0.1", "--tls"}));
        QCOMPARE(identity.user_data_dir(), data_dir);
        QVERIFY(QFileInfo(data_dir).isDir()); // created on first use
        QCOMPARE(identity.executable_dir(), dir.path());

        identity.reset();
        QCOMPARE(identity.platform_name(), native_platform);
        QCOMPARE(identity.features(), native_features);
        QVERIFY(!identity.is_android());
        // The native folder depends on the machine, so the test checks merely that the override is
        // gone.
        QVERIFY(identity.user_data_dir() != data_dir);
        // Without an override the folder comes from Qt's own application path.
        QCOMPARE(identity.executable_dir(), QCoreApplication::applicationDirPath());
    }
};

VD_TEST(TestPlatformIdentity)
#include "test_platform_identity.moc"
