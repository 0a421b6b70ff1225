/*
 * Checks file lookup through a stack of mounted resource packs with a folder on disk beneath them.
 * init() writes a small package folder plus a file outside it, and tests build packs with pack()
 * and mount them over that folder. Lookups go through one shared instance, so cleanup() unmounts
 * the packs and clears the folder setting before the next test. Several damaged packs are made by
 * changing bytes of a good one at places its own header points to.
 */
#include "platform/packaged_files.h"
#include "support/content_pack_builder.h"
#include "support/test_registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using vd::test::build_content_pack;
using vd::test::write_file;

class TestPackagedFiles : public QObject {
    Q_OBJECT

    QTemporaryDir _root;
    QString _package;

    // Returns the path of the new pack, or an empty string when building fails. Packs stay in
    // _root when a test ends, so a reused name may refer to an existing file.
    QString pack(const QString& name, const vd::test::PackFiles& files) {
        const QString path = _root.filePath(name);
        if (!build_content_pack(path, files)) {
            return {};
        }
        return path;
    }
    static QByteArray read(const QString& path) { return PackagedFiles::instance().read(path); }

private slots:
    void init() {
        _package = _root.filePath(QStringLiteral("package"));
        QDir(_package).removeRecursively();
        QVERIFY(write_file(_package + "/data/cards.json", "disk cards"));
        QVERIFY(write_file(_package + "/data/heroes.json", "disk heroes"));
        QVERIFY(write_file(_root.filePath("secret.txt"), "outside"));
        PackagedFiles::instance().set_package_dir(_package);
    }
    void cleanup() {
        PackagedFiles::instance().unmount_all();
        PackagedFiles::instance().set_package_dir({});
    }

    void reads_the_packaged_folder_on_disk() {
        bool ok = false;
        QCOMPARE(PackagedFiles::instance().read("data/cards.json", &ok), QByteArray("disk cards"));
        QVERIFY(ok);
        // ok is still true from the read above, so this shows that a failed read clears it.
        PackagedFiles::instance().read("data/missing.json", &ok);
        QVERIFY(!ok);
        // A folder does not count as a file, even though data is there on disk.
        QVERIFY(!PackagedFiles::instance().exists("data"));
    }

    void the_latest_mount_wins_and_earlier_files_stay_visible() {
        const QString first =
            pack("first.pck", {{"data/cards.json", "first cards"}, {"assets/art/a.png", "art a"}});
        const QString second =
            pack("second.pck", {{"data/cards.json", "second cards"}, {"data/new.json", "new"}});
        QVERIFY(!first.isEmpty() && !second.isEmpty());

        QVERIFY(PackagedFiles::instance().mount_pack(first));
        QCOMPARE(read("data/cards.json"), QByteArray("first cards"));
        QVERIFY(PackagedFiles::instance().mount_pack(second));
        // Lookups try the second pack, then the first, then the disk, and stop at the first hit.
        // cards.json is in all three, a.png only in the first pack and heroes.json only on disk.
        QCOMPARE(read("data/cards.json"), QByteArray("second cards"));
        QCOMPARE(read("assets/art/a.png"), QByteArray("art a"));
        QCOMPARE(read("data/new.json"), QByteArray("new"));
        QCOMPARE(read("data/heroes.json"), QByteArray("disk heroes"));
        QCOMPARE(PackagedFiles::instance().mounted_packs(), (QStringList{first, second}));

        QVERIFY(PackagedFiles::instance().unmount_pack(second));
        QVERIFY(!PackagedFiles::instance().unmount_pack(second));
        QCOMPARE(read("data/cards.json"), QByteArray("first cards"));
        PackagedFiles::instance().unmount_all();
        QCOMPARE(read("data/cards.json"), QByteArray("disk cards"));
        QVERIFY(!PackagedFiles::instance().exists("data/new.json"));
    }

    void compressed_files_read_back() {
        const QByteArray big(20000, 'x');
        const QString path = pack("packed.pck", {{"data/cards.json", big}});
        // Without this check the test could pass on an uncompressed pack and prove nothing about
        // unpacking.
        QVERIFY(QFileInfo(path).size() < 2000); // the resource compiler did compress it
        QVERIFY(PackagedFiles::instance().mount_pack(path));
        QCOMPARE(read("data/cards.json"), big);
    }

    void a_mounted_pack_survives_its_file_being_replaced() {
        const QString path = pack("patch.pck", {{"data/cards.json", "patched"}});
        QVERIFY(PackagedFiles::instance().mount_pack(path));
        // The path now holds a single byte, so the content read below cannot come from the file
        // any more.
        QVERIFY(write_file(path, "x"));
        QCOMPARE(read("data/cards.json"), QByteArray("patched"));
    }

    void unsafe_paths_are_refused_data() {
        QTest::addColumn<QString>("path");
        // Leads to the file that init() writes beside the package folder, so a path let through
        // would find something to read. The next row goes down into data and up twice to reach the
        // same file.
        QTest::newRow("parent") << "../secret.txt";
        QTest::newRow("parent inside") << "data/../../secret.txt";
        QTest::newRow("absolute") << QString(_root.filePath("secret.txt"));
        QTest::newRow("resource") << ":/package/data/cards.json";
        QTest::newRow("drive") << "C:/data/cards.json";
        QTest::newRow("backslash") << "data\\cards.json";
        QTest::newRow("empty segment") << "data//cards.json";
        QTest::newRow("dot segment") << "./data/cards.json";
        QTest::newRow("trailing slash") << "data/";
        QTest::newRow("empty") << "";
        // C file functions stop at the zero character and would open data/cards.json, ignoring the
        // rest.
        QTest::newRow("nul") << QString("data/cards.json") + QChar(0) + "x";
    }
    void unsafe_paths_are_refused() {
        QFETCH(QString, path);
        QVERIFY(!PackagedFiles::is_safe_path(path));
        QVERIFY(PackagedFiles::instance().resolve(path).isEmpty());
        // Starts as true so that read() has to clear it.
        bool ok = true;
        QVERIFY(PackagedFiles::instance().read(path, &ok).isEmpty());
        QVERIFY(!ok);
    }

    void art_keys_are_single_names() {
        QVERIFY(PackagedFiles::is_safe_key("hero_seu_chupacabra"));
        QVERIFY(PackagedFiles::is_safe_key("card.v2"));
        QVERIFY(!PackagedFiles::is_safe_key("art/hero"));
        QVERIFY(!PackagedFiles::is_safe_key(".."));
        QVERIFY(!PackagedFiles::is_safe_key("a\\b"));
        QVERIFY(!PackagedFiles::is_safe_key(""));
    }

    void a_damaged_pack_changes_nothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QString good_path = pack("good.pck", {{"data/cards.json", "damaged cards"}});
        QFile good_file(good_path);
        QVERIFY(good_file.open(QIODevice::ReadOnly));
        const QByteArray good = good_file.readAll();
        // Copies the good pack and overwrites four bytes with value, highest byte first:
        // patched(4, 9) writes 0, 0, 0, 9 at offsets 4 to 7.
        auto patched = [&](int offset, quint32 value) {
            QByteArray bytes = good;
            for (int i = 0; i < 4; ++i) {
                bytes[offset + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
            }
            return bytes;
        };
        // Reads a number in the same byte order. The quint8 casts matter where char is signed:
        // 0x80 would otherwise widen to 0xffffff80 and spoil the upper bytes.
        auto u32 = [&](int offset) {
            return (quint32(quint8(good[offset])) << 24) | (quint32(quint8(good[offset + 1])) << 16) |
                   (quint32(quint8(good[offset + 2])) << 8) | quint32(quint8(good[offset + 3]));
        };
        const int tree = static_cast<int>(u32(8));
        const int data = static_cast<int>(u32(12));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("this is not a pack at all, only some words");
        QTest::newRow("header only") << good.left(24);
        QTest::newRow("cut in half") << good.left(good.size() / 2);
        QTest::newRow("tree beyond the end") << patched(8, 0x7fffff00);
        QTest::newRow("unknown version") << patched(4, 9);
        QTest::newRow("root with countless children") << patched(tree + 6, 0x00ffffff);
        // Child 0 is the root itself, so a walk that follows the tree without a check would go
        // round forever.
        QTest::newRow("root is its own child") << patched(tree + 10, 0);
        // Close to the top of a signed 32-bit number, so adding an offset to this length in an int
        // would overflow.
        QTest::newRow("file longer than the pack") << patched(data, 0x7ffffff0);
        const qsizetype name = good.indexOf(QByteArray("\0d\0a\0t\0a", 8));
        // Also fails when the name is not found, since indexOf then gives -1. The two bytes
        // written below lie six and five bytes before the name.
        QVERIFY(name > 6);
        QByteArray parent = good;
        // Sets the stored length to two characters, to match the two that replace the start of the
        // name. The total size stays the same, so the pack's other offsets still hold.
        parent[name - 6] = 0;
        parent[name - 5] = 2;
        parent.replace(name, 4, QByteArray("\0.\0.", 4));
        QTest::newRow("a folder named ..") << parent;

        // A compressed file whose header claims an enormous size would make Qt allocate it.
        const QString packed_path = pack("packed.pck", {{"data/cards.json", QByteArray(20000, 'x')}});
        QFile packed_file(packed_path);
        QVERIFY(packed_file.open(QIODevice::ReadOnly));
        QByteArray bomb = packed_file.readAll();
        const qsizetype frame = bomb.indexOf(QByteArray("\x28\xb5\x2f\xfd", 4));
        QVERIFY(frame > 0);
        bomb[frame + 4] = static_cast<char>(0xe0); // single segment, eight-byte content size
        bomb.replace(frame + 5, 8, QByteArray("\xff\xff\xff\xff\xff\xff\xff\x00", 8));
        QTest::newRow("unpacks to exabytes") << bomb;
    }
    void a_damaged_pack_changes_nothing() {
        QFETCH(QByteArray, bytes);
        const QString kept = pack("kept.pck", {{"data/heroes.json", "kept heroes"}});
        QVERIFY(PackagedFiles::instance().mount_pack(kept));
        const QString damaged = _root.filePath("damaged.pck");
        QVERIFY(write_file(damaged, bytes));

        QVERIFY(!PackagedFiles::instance().mount_pack(damaged));
        QCOMPARE(PackagedFiles::instance().mounted_packs(), QStringList{kept});
        // good.pck holds other text under this path, so a partial mount of a pack made from it
        // would show here.
        QCOMPARE(read("data/cards.json"), QByteArray("disk cards"));
        QCOMPARE(read("data/heroes.json"), QByteArray("kept heroes"));
    }

    void a_missing_pack_is_not_mounted() {
        QVERIFY(!PackagedFiles::instance().mount_pack(_root.filePath("nowhere.pck")));
        // A directory exists at this path, but it is no pack.
        QVERIFY(!PackagedFiles::instance().mount_pack(_root.path()));
        QVERIFY(PackagedFiles::instance().mounted_packs().isEmpty());
    }
};

VD_TEST(TestPackagedFiles)
#include "test_packaged_files.moc"
