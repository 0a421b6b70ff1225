/*
 * Saves settings with one SettingsFile and reads them back through a fresh one, so that the values
 * checked come from the disk and not from memory. Further tests make the save fail, or give load()
 * a missing or damaged file, and check that old contents survive and defaults are returned. The
 * tests share one temporary folder, which is emptied between them.
 */
#include "platform/settings_file.h"
#include "support/content_pack_builder.h"
#include "support/test_registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestSettingsFile : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    QString path() const { return _dir.filePath("account.cfg"); }

private slots:
    // Qt Test runs this after each test function. _dir lives as long as the test object, so
    // without this the folder left at account.cfg.tmp by one test would make later saves fail.
    void cleanup() { QDir(_dir.path()).removeRecursively(), QDir().mkpath(_dir.path()); }

    void values_read_back_after_a_save() {
        SettingsFile out(path());
        out.set_value("server", "host", "jogo.example.org");
        out.set_value("server", "port", 8443);
        out.set_value("server", "use_tls", false);
        out.set_value("auth", "token", "");
        out.set_value("General", "volume", 0.5);
        QVERIFY(out.save());

        SettingsFile in(path());
        QVERIFY(in.load());
        QCOMPARE(in.string_value("server", "host"), QString("jogo.example.org"));
        QCOMPARE(in.value("server", "port").toInt(), 8443);
        QCOMPARE(in.value("server", "use_tls").toBool(), false);
        QVERIFY(in.has_section("auth"));
        // A stored empty value is not a missing one: the fallback "absent" must not appear here,
        // while the unset "user" below does give it.
        QCOMPARE(in.string_value("auth", "token", "absent"), QString());
        QCOMPARE(in.value("General", "volume").toDouble(), 0.5);
        QCOMPARE(in.string_value("auth", "user", "absent"), QString("absent"));
        QVERIFY(!in.has_section("audio"));

        // Sections in the order they were given, whatever Qt's own order.
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.indexOf("[server]") < text.indexOf("[auth]"));
    }

    void a_save_replaces_the_whole_file_and_leaves_no_temporary() {
        SettingsFile first(path());
        first.set_value("server", "host", "a");
        first.set_value("old", "key", "gone soon");
        QVERIFY(first.save());

        SettingsFile second(path());
        // second never loads the file, so "old" must vanish: save() writes what this object holds
        // and merges nothing from the disk.
        second.set_value("server", "host", "b");
        QVERIFY(second.save());

        SettingsFile in(path());
        QVERIFY(in.load());
        QCOMPARE(in.string_value("server", "host"), QString("b"));
        QVERIFY(!in.has_section("old"));
        QCOMPARE(QDir(_dir.path()).entryList(QDir::Files), QStringList{"account.cfg"});
    }

    void a_failed_save_keeps_the_old_file() {
        SettingsFile first(path());
        first.set_value("server", "host", "kept");
        QVERIFY(first.save());
        // The temporary file cannot be written when a folder stands in its place.
        QVERIFY(QDir().mkpath(path() + ".tmp/blocker"));

        SettingsFile second(path());
        second.set_value("server", "host", "lost");
        QVERIFY(!second.save());

        SettingsFile in(path());
        QVERIFY(in.load());
        QCOMPARE(in.string_value("server", "host"), QString("kept"));
    }

    void a_file_in_an_impossible_folder_is_not_saved() {
        // plain is a file, so no folder can exist at that path to hold account.cfg.
        QVERIFY(vd::test::write_file(_dir.filePath("plain"), "a file, not a folder"));
        SettingsFile settings(_dir.filePath("plain/account.cfg"));
        settings.set_value("server", "host", "x");
        QVERIFY(!settings.save());
    }

    void a_missing_or_damaged_file_gives_no_values() {
        SettingsFile missing(path());
        QVERIFY(!missing.load());
        QVERIFY(!missing.has_section("server"));

        // The length is passed because the data opens with a zero byte, where a plain C string
        // would end.
        QVERIFY(
            vd::test::write_file(path(), QByteArray("\x00\xff[server\n=\n[[]]host=@Variant(\x01\x02", 26)));
        SettingsFile damaged(path());
        // Whether load() reports success is left open; what counts is that no host value comes
        // out.
        damaged.load();
        QCOMPARE(damaged.string_value("server", "host", "default"), QString("default"));
    }
};

VD_TEST(TestSettingsFile)
#include "test_settings_file.moc"
