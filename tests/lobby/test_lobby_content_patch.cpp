// The lobby on an Android run (the platform override with a display) against the fake game server:
// its updater finds a content patch in the server's manifest, installs it, and the catalogue shows
// the patch's changed card; a patch that fails leaves the installed pack, its record and the
// catalogue as they were. The frame clock is stepped by hand.
#include "core/mobile_patch_updater.h"
#include "lobby_rig.h"
#include "platform/native_updater/recording_native_updater.h"
#include "platform/packaged_files.h"
#include "platform/platform_identity.h"
#include "platform/scene/controls/label.h"
#include "support/content_pack_builder.h"
#include "support/test_registry.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QTest>

using namespace vd::test;

namespace {

// The same path is read from the packaged files and used as the entry name inside the built packs.
// That is what lets a mounted pack's copy take the place of the packaged one.
const QString CARDS_FILE = QStringLiteral("data/cards.json");
const QString PATCH_PATH = QStringLiteral("/updates/patch.pck");

// The marker keeps a file that cannot be opened apart from an empty one, so a pack or record that
// vanishes shows up as a difference from the bytes saved earlier.
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray sha256_hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The packaged cards file with the name of its first card replaced, and optionally one card more.
QByteArray cards_renaming_first(const QByteArray& packaged, const QString& name, bool add_one = false) {
    // The array must hold at least one card, since cards[0] needs a valid index. The test makes
    // sure of this by checking the first card's id before it calls here.
    QJsonArray cards = Json::parse_array(packaged).value_or(QJsonArray());
    QJsonObject first = cards.first().toObject();
    first[QStringLiteral("name")] = name;
    cards[0] = first;
    if (add_one) {
        // The extra card is a copy of the renamed first one under a new id, so the catalogue grows
        // by exactly one entry.
        first[QStringLiteral("id")] = QStringLiteral("patch_new_card");
        cards.append(first);
    }
    return Json::compact(cards);
}

// A pack holding only a cards file, as the server would offer it.
QByteArray pack_of(const QString& path, const QByteArray& cards) {
    // Empty bytes mean that the pack could not be built; the caller checks for that before
    // offering it.
    return build_content_pack(path, {{CARDS_FILE, cards}}) ? file_bytes(path) : QByteArray();
}

// Steps frames, letting the loopback traffic through after each, until the condition holds.
bool run_frames_until(LobbyRig& lobby, const std::function<bool()>& done, int frames = 240) {
    // At most 240 steps of 1/60 s, which is 4 seconds on the frame clock. The condition is tested
    // after each step, so a result that comes early ends the loop early.
    for (int i = 0; i < frames; ++i) {
        lobby.step();
        if (pump_until(done, 25)) {
            return true;
        }
    }
    return false;
}

} // namespace

class TestLobbyContentPatch : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each row, also when a check in it has failed. The service registry
    // and the mounted packs outlive a row, so whatever stays in them would reach the next one.
    void cleanup() {
        Services::remove(MobilePatchUpdater::NATIVE_UPDATER_SINGLETON);
        PackagedFiles::instance().unmount_all();
    }

    // The served column picks how the server's answer is spoiled, feedback is the exact line the
    // lobby must end up showing, and online_first tells whether the socket is open before the
    // lobby is entered.
    void lobby_installs_the_offered_patch_data() {
        QTest::addColumn<bool>("plugin");
        QTest::addColumn<QString>("served");
        QTest::addColumn<QString>("feedback");
        QTest::addColumn<bool>("online_first");
        const QString applied = QStringLiteral("✓ Expansão v1.37.0 aplicada automaticamente!");
        QTest::newRow("own check installs") << false << "good" << applied << true;
        QTest::newRow("result before the connection stays") << false << "good" << applied << false;
        QTest::newRow("plugin without a manifest hands over") << true << "good" << applied << true;
        QTest::newRow("wrong digest")
            << false << "wrong digest" << QStringLiteral("Checksum inválido no patch baixado.") << true;
        QTest::newRow("not a pack") << false << "not a pack"
                                    << QStringLiteral("O patch baixado não pôde ser aplicado.") << true;
        QTest::newRow("missing") << false << "missing"
                                 << QStringLiteral("Falha ao baixar patch Android (HTTP 404).") << true;
        QTest::newRow("larger than the manifest says")
            << false << "too large" << QStringLiteral("Falha ao baixar patch Android (HTTP 200).") << true;
        QTest::newRow("plain http outside the test hosts")
            << false << "plain http" << QStringLiteral("Não foi possível iniciar o download do patch.")
            << true;
    }
    void lobby_installs_the_offered_patch() {
        QFETCH(bool, plugin);
        QFETCH(QString, served);
        QFETCH(QString, feedback);
        QFETCH(bool, online_first);
        RecordingNativeUpdater native;
        LobbyRig lobby;
        PlatformIdentity& identity = PlatformIdentity::instance();
        identity.set_platform_name(QStringLiteral("Android"));
        // The test hosts may serve the pack over plain http; no other host may.
        identity.set_features({QStringLiteral("android"), QStringLiteral("updater_test")});
        identity.set_display_driver_name(QStringLiteral("xcb")); // the user data folder is the rig's own
        if (plugin) {
            Services::add(MobilePatchUpdater::NATIVE_UPDATER_SINGLETON, &native);
        }

        // The state a start leaves: an earlier patch installed, recorded and mounted, and the
        // catalogue read from it.
        CardDatabase& catalogue = lobby.catalogue.catalogue;
        // With a pack mounted, the read below could return that pack's cards instead of the
        // packaged ones.
        PackagedFiles::instance().unmount_all();
        const QByteArray packaged = PackagedFiles::instance().read(CARDS_FILE);
        const QString card_id =
            Json::get_string(Json::parse_array(packaged).value_or(QJsonArray()).first().toObject(), u"id");
        QVERIFY(!card_id.isEmpty());
        const QString builtin_name = Json::get_string(catalogue.get_card(card_id), u"name");
        // The two suffixes make the source visible: the name shown for this card tells whether the
        // catalogue was read from the packaged file, the earlier patch or the new one.
        const QString earlier_name = builtin_name + QStringLiteral(" (v1.36.20)");
        const QString patched_name = builtin_name + QStringLiteral(" (v1.37.0)");
        const QByteArray earlier_cards = cards_renaming_first(packaged, earlier_name);
        QVERIFY(build_content_pack(MobilePatchUpdater::patch_file(), {{CARDS_FILE, earlier_cards}}));
        QVERIFY(MobilePatchUpdater::write_installed_meta(QStringLiteral("1.36.20"), 71,
                                                         QStringLiteral("2025-12-01T10:00:00")));
        QVERIFY(PackagedFiles::instance().mount_pack(MobilePatchUpdater::patch_file()));
        // The catalogue holds its cards in memory, so mounting alone does not change them. The
        // pack has to be written first, then mounted, and only then is the reload able to find the
        // earlier name.
        catalogue.reload_all_data();
        QCOMPARE(Json::get_string(catalogue.get_card(card_id), u"name"), earlier_name);
        // Saved now because a failed update must leave both files identical to these bytes.
        const QByteArray earlier_pack = file_bytes(MobilePatchUpdater::patch_file());
        const QByteArray earlier_record = file_bytes(MobilePatchUpdater::installed_meta_file());

        // The server's manifest offers the next version as a content patch.
        const QByteArray patch = pack_of(lobby.rig.env.dir.filePath(QStringLiteral("served/patch.pck")),
                                         cards_renaming_first(packaged, patched_name, true));
        // Counted with the earlier pack mounted. That pack only renames a card, so the number
        // equals the packaged one.
        const int builtin_cards = int(catalogue.all_cards().size());
        QVERIFY(!patch.isEmpty());
        QByteArray body = patch;
        QByteArray digest = sha256_hex(patch);
        int status = 200;
        if (served == QLatin1String("wrong digest")) {
            // A well-formed digest of other bytes, so the row fails on the mismatch and not on the
            // digest's format.
            digest = sha256_hex(earlier_pack);
        } else if (served == QLatin1String("not a pack")) {
            // The digest is made to fit the false body, so the checksum passes and the failure
            // comes from applying the file.
            body = QByteArrayLiteral("<html>not a pack</html>");
            digest = sha256_hex(body);
        } else if (served == QLatin1String("missing")) {
            status = 404;
            body = QByteArrayLiteral("{}");
        }
        double size_mb = 0.5;
        if (served == QLatin1String("too large")) {
            // Announces half of the real size: for a pack of 4096 bytes the manifest would say
            // 2048. The server still answers 200 with the full body, which is why the expected
            // message names that status.
            size_mb = 0.5 * double(patch.size()) / (1024.0 * 1024.0);
        }
        // Every row uses plain http. Only the host name differs here, and localhost is not among
        // the hosts allowed to serve a pack that way, although it reaches the same machine.
        const QString host =
            served == QLatin1String("plain http") ? QStringLiteral("localhost") : QStringLiteral("127.0.0.1");
        const QString base = QStringLiteral("http://%1:%2").arg(host, QString::number(lobby.server().port()));
        // from_version equals the version recorded as installed above, so the offer applies to
        // this start. The version code likewise goes from 71 to 72.
        const QJsonObject offer{{"enabled", true},
                                {"from_version", "1.36.20"},
                                {"size_mb", size_mb},
                                {"sha256", QString::fromLatin1(digest)},
                                {"direct_url", base + PATCH_PATH}};
        // The answers are set before the lobby is entered, because entering is what starts the
        // update check and the deck list request.
        lobby.server().on_http(
            "GET", "/version.json",
            {200, Json::compact(QJsonObject{
                      {"version", "1.37.0"}, {"version_code", 72}, {"android_patch_pck", offer}})});
        lobby.server().on_http("GET", PATCH_PATH, {status, body, "application/octet-stream"});
        lobby.serve_decks({});

        if (online_first) {
            QVERIFY(lobby.rig.online());
        }
        MainMenu* menu = lobby.enter();
        QVERIFY(menu);
        if (!online_first) {
            lobby.session().disconnect_from_server(false); // opened only once the result is shown
        }
        QVERIFY(menu->updater());
        if (plugin) {
            QVERIFY(!native.calls().empty());
            QCOMPARE(native.calls().back().name, QStringLiteral("checkOnOpen"));
            // Gives a request time to arrive before it is counted: while the plugin has the check,
            // the updater must not fetch the manifest itself.
            pump_for(30);
            QCOMPARE(lobby.requests("GET", "/version.json"), 0);
            const QString detail = MobilePatchUpdater::NATIVE_MANIFEST_ERROR + QStringLiteral(" (HTTP 404)");
            // Has to be announced before the report that triggers the log line. Qt Test also fails
            // the row if the message never comes, so this checks the logging as well.
            QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("[UPDATER] error ") + detail));
            native.report(QStringLiteral("error"), detail);
        }

        QVERIFY2(run_frames_until(lobby, [&] { return menu->toast_label()->text() == feedback; }),
                 qPrintable(menu->toast_label()->text()));
        if (!online_first) {
            // The socket opening afterwards leaves the updater's line as it is.
            lobby.session().connect_to_server();
            QVERIFY(lobby.connected());
            lobby.step();
            QCOMPARE(menu->toast_label()->text(), feedback);
        }
        // One manifest request in every row: in the plugin row it comes only after the plugin's
        // error has handed the check over.
        QCOMPARE(lobby.requests("GET", "/version.json"), 1);
        // A download that fails is not tried again, and a refused host is not contacted for the
        // pack at all.
        QCOMPARE(lobby.requests("GET", PATCH_PATH), served == QLatin1String("plain http") ? 0 : 1);
        // The new pack takes the same file path as the earlier one, so a good update replaces the
        // mount instead of adding a second. After a failure the earlier pack must still be
        // mounted.
        QCOMPARE(PackagedFiles::instance().mounted_packs(), QStringList{MobilePatchUpdater::patch_file()});
        if (served == QLatin1String("good")) {
            QCOMPARE(Json::get_string(catalogue.get_card(card_id), u"name"), patched_name);
            // The catalogue line counts the patch's cards.
            QCOMPARE(int(catalogue.all_cards().size()), builtin_cards + 1);
            QCOMPARE(menu->subtitle_label()->text(),
                     QStringLiteral("%1 Heróis · %2 Cartas · %3 Orixás")
                         .arg(QString::number(catalogue.all_heroes().size()),
                              QString::number(builtin_cards + 1),
                              QString::number(catalogue.get_all_orixas().size())));
            QCOMPARE(file_bytes(MobilePatchUpdater::patch_file()), patch);
            QCOMPARE(Json::get_string(MobilePatchUpdater::get_installed_info(), u"version"),
                     QStringLiteral("1.37.0"));
        } else {
            // The failed rows are checked at each layer: the catalogue in memory, the file seen
            // through the mount, the pack on disk and its record. A partial install would show in
            // at least one of them.
            QCOMPARE(Json::get_string(catalogue.get_card(card_id), u"name"), earlier_name);
            QCOMPARE(PackagedFiles::instance().read(CARDS_FILE), earlier_cards);
            QCOMPARE(file_bytes(MobilePatchUpdater::patch_file()), earlier_pack);
            QCOMPARE(file_bytes(MobilePatchUpdater::installed_meta_file()), earlier_record);
        }
    }
};

VD_TEST(TestLobbyContentPatch)
#include "test_lobby_content_patch.moc"
