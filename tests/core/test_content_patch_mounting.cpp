/*
 * Checks which content patches get mounted when a CardVisualTheme is created, and which one wins.
 * Each test builds packs at one or both patch paths, sets the platform, calls start() and then
 * reads files back through PackagedFiles. PackagedFiles and PlatformIdentity are process-wide, so
 * init() points them at a fresh temporary tree and cleanup() undoes that. Packs have to be written
 * before start(), since the mounting happens during construction.
 */
#include "core/card_visual_theme.h"
#include "core/mobile_patch_updater.h"
#include "platform/packaged_files.h"
#include "platform/platform_identity.h"
#include "support/content_pack_builder.h"
#include "support/test_registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using vd::test::build_content_pack;
using vd::test::write_file;

// The patches present at start are mounted while the theme service is created.
class TestContentPatchMounting : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;
    QString _exe_dir;
    QString _user_dir;

    QString executable_patch() const { return _exe_dir + "/patch.pck"; }
    QString installed_patch() const { return _user_dir + "/updates/patch.pck"; }
    // Returns void because QVERIFY leaves the enclosing function with a bare return.
    void write_record(const QByteArray& text) {
        QVERIFY(write_file(_user_dir + "/updates/installed_version.json", text));
    }
    static QByteArray read(const QString& path) { return PackagedFiles::instance().read(path); }
    // The theme is destroyed at once; the mounts outlive it because PackagedFiles holds them, so
    // tests can read after this returns.
    static void start() { CardVisualTheme theme; }

private slots:
    void init() {
        _dir = std::make_unique<QTemporaryDir>();
        _exe_dir = _dir->filePath("bin");
        _user_dir = _dir->filePath("user");
        QDir().mkpath(_exe_dir);
        // The lowest layer: reads give "packaged cards" whenever no mounted pack covers this path.
        QVERIFY(write_file(_dir->filePath("package/data/cards.json"), "packaged cards"));
        PackagedFiles::instance().set_package_dir(_dir->filePath("package"));
        auto& identity = PlatformIdentity::instance();
        identity.set_user_data_dir(_user_dir);
        identity.set_executable_dir(_exe_dir);
        identity.set_platform_name("Linux");
        identity.set_features({});
    }
    void cleanup() {
        // Mounts would otherwise carry over into the next test, along with paths inside a
        // temporary directory that is replaced there.
        PackagedFiles::instance().unmount_all();
        PackagedFiles::instance().set_package_dir({});
        PlatformIdentity::instance().reset();
    }

    void the_installed_patch_is_read_over_the_executables_patch() {
        QVERIFY(build_content_pack(executable_patch(), {{"data/cards.json", "executable cards"},
                                                        {"data/heroes.json", "executable heroes"}}));
        QVERIFY(build_content_pack(installed_patch(), {{"data/cards.json", "installed cards"}}));
        start();
        // The list is in mount order and the later pack takes precedence. Only the executable's
        // pack has heroes.json, so that file still shows through: packs overlay each other file by
        // file.
        QCOMPARE(PackagedFiles::instance().mounted_packs(),
                 (QStringList{executable_patch(), installed_patch()}));
        QCOMPARE(read("data/cards.json"), QByteArray("installed cards"));
        QCOMPARE(read("data/heroes.json"), QByteArray("executable heroes"));
    }

    void off_android_the_installed_patch_needs_no_record() {
        QVERIFY(build_content_pack(installed_patch(), {{"data/cards.json", "installed cards"}}));
        QVERIFY(CardVisualTheme::_can_apply_user_patch());
        start();
        QCOMPARE(read("data/cards.json"), QByteArray("installed cards"));
    }

    void off_android_an_old_record_does_not_matter() {
        // Code 3 is far below the 71 that the Android rows need, yet the answer is yes: the record
        // counts on Android only.
        write_record(R"({"version_code": 3})");
        QVERIFY(CardVisualTheme::_can_apply_user_patch());
    }

    void inside_the_editor_nothing_is_mounted() {
        QVERIFY(build_content_pack(executable_patch(), {{"data/cards.json", "executable cards"}}));
        QVERIFY(build_content_pack(installed_patch(), {{"data/cards.json", "installed cards"}}));
        // The platform name stays "Linux"; the "editor" feature alone is enough to skip both
        // packs.
        PlatformIdentity::instance().set_features({"editor"});
        start();
        QVERIFY(PackagedFiles::instance().mounted_packs().isEmpty());
        QCOMPARE(read("data/cards.json"), QByteArray("packaged cards"));
    }

    // The numeric version_code decides, with 71 as the lowest accepted value: 71 and 72 mount, 70
    // does not. The "version" text has no say, as "1.37.0" without a code is refused. A code in
    // quotes, a record that is not an object and text missing its closing brace all count as no
    // code.
    void on_android_the_record_decides_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("mounted");
        QTest::newRow("built-in code") << QByteArray(R"({"version": "1.36.14", "version_code": 71})") << true;
        QTest::newRow("newer code") << QByteArray(R"({"version": "1.37.0", "version_code": 72})") << true;
        QTest::newRow("older code") << QByteArray(R"({"version": "1.30.0", "version_code": 70})") << false;
        QTest::newRow("no code") << QByteArray(R"({"version": "1.37.0"})") << false;
        QTest::newRow("code as text") << QByteArray(R"({"version_code": "72"})") << false;
        QTest::newRow("a list") << QByteArray(R"([{"version_code": 72}])") << false;
        QTest::newRow("unparsable") << QByteArray(R"({"version_code": 72)") << false;
        QTest::newRow("no record") << QByteArray() << false;
    }
    void on_android_the_record_decides() {
        QFETCH(QByteArray, record);
        QFETCH(bool, mounted);
        auto& identity = PlatformIdentity::instance();
        identity.set_platform_name("Android");
        identity.set_features({"android"});
        // An empty row means that no record file is written at all, rather than an empty one.
        if (!record.isEmpty()) {
            write_record(record);
        }
        QVERIFY(build_content_pack(installed_patch(), {{"data/cards.json", "installed cards"}}));
        // Asked before start() so that a failure tells a wrong decision apart from a wrong mount.
        QCOMPARE(CardVisualTheme::_can_apply_user_patch(), mounted);
        start();
        QCOMPARE(read("data/cards.json"),
                 mounted ? QByteArray("installed cards") : QByteArray("packaged cards"));
        // Neither file is removed when the patch is left unmounted.
        QVERIFY(QFile::exists(installed_patch()));
        // Also ties the path used by write_record() to the one MobilePatchUpdater reports.
        QCOMPARE(QFile::exists(MobilePatchUpdater::installed_meta_file()), !record.isEmpty());
    }

    void a_damaged_executable_patch_does_not_stop_the_installed_one() {
        // The text begins like a pack but has no usable content, so mounting it fails; the failed
        // pack must also be absent from the mounted list.
        QVERIFY(write_file(executable_patch(), "qres and then nothing useful at all"));
        QVERIFY(build_content_pack(installed_patch(), {{"data/cards.json", "installed cards"}}));
        start();
        QCOMPARE(PackagedFiles::instance().mounted_packs(), QStringList{installed_patch()});
        QCOMPARE(read("data/cards.json"), QByteArray("installed cards"));
    }

    void without_patches_the_packaged_files_stay() {
        start();
        QVERIFY(PackagedFiles::instance().mounted_packs().isEmpty());
        QCOMPARE(read("data/cards.json"), QByteArray("packaged cards"));
    }
};

VD_TEST(TestContentPatchMounting)
#include "test_content_patch_mounting.moc"
