// The updater's pure decisions: the manifest's decision table, the package address list, file ids
// of the file-sharing service, what a probe accepts and which addresses may be opened.
#include "core/mobile_patch_updater.h"
#include "core/updater_hookup.h"
#include "platform/json.h"
#include "platform/platform_identity.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QTest>

namespace {
QJsonObject parse(const char* text) {
    const auto object = Json::parse_object(QByteArray(text));
    return object.value_or(QJsonObject{{QStringLiteral("unparsable"), true}});
}

const char* const MANIFEST_1_23 =
    "{ "
    "\"version\": \" 1.23.0 \", \"version_code\": 27, \"notes\": \"Novas cartas\", "
    "\"android_patch_pck\": {\"enabled\": true, \"direct_url\": \" https://cdn.example/patch.pck \", "
    "\"mirror_url\": \"https://mirror.example/patch.pck\", "
    "\"from_version\": \"1.22.0\", \"from_versions\": [\"1.22.0\"], "
    "\"sha256\": \" ABCDEF0123 \", \"size_mb\": 12.5}, "
    "\"android_apk\": {\"direct_url\": \"https://cdn.example/app.apk\", \"size_mb\": 380} "
    "}";

QString drive_url(const QString& id) {
    return MobilePatchUpdater::DRIVE_DOWNLOAD_URL + QStringLiteral("?id=") + id +
           QStringLiteral("&export=download&confirm=t");
}
} // namespace

class TestMobilePatchUpdaterManifest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { PlatformIdentity::instance().reset(); }

    void evaluate_manifest_decides_data() {
        QTest::addColumn<QString>("manifest");
        QTest::addColumn<QString>("local_name");
        QTest::addColumn<int>("local_code");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("url");

        QTest::newRow("patch fits the installed version") << MANIFEST_1_23 << "1.22.0" << 26 << "PATCH_PCK"
                                                          << "https://cdn.example/patch.pck";
        QTest::newRow("patch for another version gives the package")
            << MANIFEST_1_23 << "1.21.4" << 25 << "UPDATE_APK"
            << "https://cdn.example/app.apk";
        QTest::newRow("same code, other name") << MANIFEST_1_23 << "1.22.9" << 27 << "UPDATE_APK"
                                               << "https://cdn.example/app.apk";
        QTest::newRow("same code, same name") << MANIFEST_1_23 << "1.23.0" << 27 << "UP_TO_DATE"
                                              << "";
        QTest::newRow("lower code never updates") << MANIFEST_1_23 << "0.1" << 28 << "UP_TO_DATE"
                                                  << "";
        QTest::newRow("same code, empty name")
            << "{\"version_code\": 71, \"android_apk\": {\"direct_url\": \"https://a.example/x.apk\"}}"
            << "1.36.14" << 71 << "UP_TO_DATE"
            << "";
        QTest::newRow("enabled missing never patches")
            << "{\"version_code\": 80, \"android_patch_pck\": {\"direct_url\": \"https://p.example/p.pck\", "
               "\"from_version\": \"*\"}}"
            << "1.36.14" << 71 << "UPDATE_APK"
            << "";
        QTest::newRow("mirror stands in for an empty direct address")
            << "{\"version\": \"2\", \"version_code\": 80, \"android_patch_pck\": {\"enabled\": true, "
               "\"direct_url\": \"  \", \"mirror_url\": \"https://m.example/p.pck\", \"from_versions\": "
               "[\"x\", \"*\"]}}"
            << "1.36.14" << 71 << "PATCH_PCK"
            << "https://m.example/p.pck";
        QTest::newRow("patch entry that is not an object")
            << "{\"version_code\": 80, \"android_patch_pck\": [1]}"
            << "1.36.14" << 71 << "UPDATE_APK"
            << "";
        QTest::newRow("from_version is not trimmed")
            << "{\"version_code\": 80, \"android_patch_pck\": {\"enabled\": true, \"direct_url\": "
               "\"https://p.example/p\", "
               "\"from_version\": \" 1.36.14\"}}"
            << "1.36.14" << 71 << "UPDATE_APK"
            << "";
        QTest::newRow("missing from_version does not match an empty name")
            << "{\"version_code\": 80, \"android_patch_pck\": {\"enabled\": true, \"direct_url\": "
               "\"https://p.example/p\"}}"
            << "" << 71 << "UPDATE_APK"
            << "";
        QTest::newRow("empty manifest") << "{}"
                                        << "1.36.14" << 71 << "UP_TO_DATE"
                                        << "";
        QTest::newRow("mistyped fields read as missing") << "{\"version\": 5, \"version_code\": \"99\"}"
                                                         << "1.36.14" << 71 << "UP_TO_DATE"
                                                         << "";
    }

    void evaluate_manifest_decides() {
        QFETCH(QString, manifest);
        QFETCH(QString, local_name);
        QFETCH(int, local_code);
        QFETCH(QString, action);
        QFETCH(QString, url);
        const QJsonObject decision = MobilePatchUpdater::evaluate_manifest(
            parse(manifest.toUtf8().constData()), local_name, local_code);
        QCOMPARE(decision.value("action").toString(), action);
        QCOMPARE(decision.value("url").toString(), url);
    }

    void patch_decision_carries_its_fields() {
        const QJsonObject decision =
            MobilePatchUpdater::evaluate_manifest(parse(MANIFEST_1_23), "1.22.0", 26);
        const QJsonObject expected{{"action", "PATCH_PCK"},  {"version", "1.23.0"},
                                   {"version_code", 27},     {"url", "https://cdn.example/patch.pck"},
                                   {"sha256", "abcdef0123"}, {"size_mb", 12.5},
                                   {"notes", "Novas cartas"}};
        QCOMPARE(decision, expected);

        const QJsonObject bare = MobilePatchUpdater::evaluate_manifest(parse("{}"), "1.36.14", 71);
        QCOMPARE(bare, (QJsonObject{{"action", "UP_TO_DATE"}}));
        const QJsonObject current = MobilePatchUpdater::evaluate_manifest(parse(MANIFEST_1_23), "1.23.0", 27);
        QCOMPARE(current,
                 (QJsonObject{{"action", "UP_TO_DATE"}, {"version", "1.23.0"}, {"version_code", 27}}));
    }

    void package_decision_lists_drive_then_mirror() {
        const QString id = QStringLiteral("1AbCdEfGhIjKlMnOpQrStUvWxYz_-1234"); // 33 characters
        QCOMPARE(id.size(), 33);
        const QJsonObject manifest{
            {"version", "9.9.9"},
            {"version_code", 999},
            {"android_apk", QJsonObject{{"direct_url", ""},
                                        {"drive_file_id", id},
                                        {"mirror_url", "https://game.example/a.apk"}}}};
        const QJsonObject decision = MobilePatchUpdater::evaluate_manifest(manifest, "1.36.14", 71);
        QCOMPARE(decision.value("action").toString(), QStringLiteral("UPDATE_APK"));
        const QStringList urls = Json::get_string_list(decision, u"urls");
        QCOMPARE(urls, (QStringList{drive_url(id), "https://game.example/a.apk"}));
        QCOMPARE(decision.value("url").toString(), urls.first());
        QCOMPARE(decision.value("size_mb").toDouble(), MobilePatchUpdater::DEFAULT_APK_SIZE_MB);
        QCOMPARE(decision.value("notes").toString(), QString());
    }

    void resolve_apk_urls_keeps_order_and_drops_repeats_data() {
        QTest::addColumn<QString>("apk");
        QTest::addColumn<QStringList>("urls");
        QTest::newRow("all three")
            << "{\"direct_url\": \" https://d.example/a.apk \", "
               "\"drive_file_id\": \"https://share.example/file/d/ABCdef_123-xyz/view\", "
               "\"mirror_url\": \"https://m.example/a.apk\"}"
            << QStringList{"https://d.example/a.apk", drive_url("ABCdef_123-xyz"), "https://m.example/a.apk"};
        QTest::newRow("ordinary web address listed unchanged")
            << "{\"drive_file_id\": \"https://www.example.com/pagina\", \"mirror_url\": "
               "\"https://www.example.com/pagina\"}"
            << QStringList{"https://www.example.com/pagina"};
        QTest::newRow("short id is dropped") << "{\"drive_file_id\": \"curto\"}" << QStringList{};
        QTest::newRow("not an object") << "{\"x\": 1}" << QStringList{};
        QTest::newRow("only https addresses")
            << "{\"direct_url\": \"http://d.example/a.apk\", \"drive_file_id\": "
               "\"javascript:alert(1)//aaaaaaaaaaaa\", "
               "\"mirror_url\": \"file:///sdcard/a.apk\"}"
            << QStringList{drive_url(
                   QString::fromLatin1(QUrl::toPercentEncoding("javascript:alert(1)//aaaaaaaaaaaa")))};
    }

    void resolve_apk_urls_keeps_order_and_drops_repeats() {
        QFETCH(QString, apk);
        QFETCH(QStringList, urls);
        const QJsonObject manifest{{"android_apk", parse(apk.toUtf8().constData())}};
        QCOMPARE(MobilePatchUpdater::resolve_apk_urls(manifest), urls);
    }

    void extract_drive_file_id_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("id");
        QTest::newRow("file path link") << "https://share.example/file/d/1a2B3c_-Z/view?usp=sharing"
                                        << "1a2B3c_-Z";
        QTest::newRow("id after ?") << "https://share.example/open?id=XyZ_09-a&x=1"
                                    << "XyZ_09-a";
        QTest::newRow("id after &") << "https://share.example/uc?export=download&id=QQ12"
                                    << "QQ12";
        QTest::newRow("id= not after ? or &") << "https://share.example/uc?fid=QQ12"
                                              << "";
        QTest::newRow("bare id of 18") << "  abcdefghijklmnopqr  "
                                       << "abcdefghijklmnopqr";
        QTest::newRow("bare id of 17") << "abcdefghijklmnopq"
                                       << "";
        QTest::newRow("ordinary web address") << "https://www.example.com/download/app.apk"
                                              << "";
        QTest::newRow("empty") << "   "
                               << "";
    }

    void extract_drive_file_id() {
        QFETCH(QString, text);
        QFETCH(QString, id);
        QCOMPARE(MobilePatchUpdater::extract_drive_file_id(text), id);
    }

    void probe_looks_like_apk_data() {
        using R = MobilePatchUpdater::TransferResult;
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        const QByteArray zip = QByteArray("PK\x03\x04", 4) + QByteArray(1020, 'z');
        QTest::newRow("206 with a zip signature") << int(R::Success) << 206 << zip << true;
        QTest::newRow("200 with a zip signature") << int(R::Success) << 200 << zip << true;
        QTest::newRow("over the limit, empty body")
            << int(R::BodySizeLimitExceeded) << 0 << QByteArray() << true;
        QTest::newRow("html page") << int(R::Success) << 200 << QByteArray("<!DOCTYPE html><html>") << false;
        QTest::newRow("timeout") << int(R::Failed) << 0 << QByteArray() << false;
        QTest::newRow("403 with a zip signature") << int(R::Success) << 403 << zip << false;
        QTest::newRow("three bytes") << int(R::Success) << 200 << QByteArray("PK\x03", 3) << false;
        QTest::newRow("zip signature after a failed transfer") << int(R::Failed) << 200 << zip << false;
    }

    void probe_looks_like_apk() {
        QFETCH(int, result);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        QCOMPARE(MobilePatchUpdater::probe_looks_like_apk(MobilePatchUpdater::TransferResult(result), status,
                                                          body),
                 accepted);
    }

    void package_addresses_must_be_https_or_test_hosts() {
        QVERIFY(MobilePatchUpdater::is_allowed_apk_url("https://d.example/a.apk"));
        QVERIFY(!MobilePatchUpdater::is_allowed_apk_url("http://d.example/a.apk"));
        QVERIFY(!MobilePatchUpdater::is_allowed_apk_url("http://127.0.0.1:8765/a.apk"));
        QVERIFY(!MobilePatchUpdater::is_allowed_apk_url("intent://x#Intent;end"));
        QVERIFY(!MobilePatchUpdater::is_allowed_apk_url("https:///no-host"));
        QVERIFY(!MobilePatchUpdater::is_allowed_apk_url(""));
        PlatformIdentity::instance().set_features({"android", "updater_test"});
        QVERIFY(MobilePatchUpdater::is_allowed_apk_url("http://127.0.0.1:8765/a.apk"));
        QVERIFY(MobilePatchUpdater::is_allowed_apk_url("http://10.0.2.2:8765/a.apk"));
        QVERIFY(!MobilePatchUpdater::is_allowed_apk_url("http://d.example/a.apk"));
        QVERIFY(!MobilePatchUpdater::is_allowed_apk_url("ftp://127.0.0.1/a.apk"));
    }

    void screen_texts() {
        const QJsonObject patch{{"version", "1.37.0"}, {"size_mb", 12.345}};
        QCOMPARE(UpdaterHookup::downloading_text(patch),
                 QStringLiteral("⚡ Baixando nova expansão v1.37.0 (12.3 MB)..."));
        QCOMPARE(UpdaterHookup::downloading_text(QJsonObject{{"version", "2"}}),
                 QStringLiteral("⚡ Baixando nova expansão v2 (0.0 MB)..."));
        QCOMPARE(UpdaterHookup::apk_caption(UpdaterHookup::Screen::Account, patch),
                 QStringLiteral("⬇ ATUALIZAR APK PARA v1.37.0"));
        QCOMPARE(UpdaterHookup::apk_caption(UpdaterHookup::Screen::Lobby, patch),
                 QStringLiteral("⬇ APK v1.37.0"));
        QCOMPARE(UpdaterHookup::applied_text(UpdaterHookup::Screen::Account, "1.37.0"),
                 QStringLiteral("✓ Expansão v1.37.0 aplicada! Todas as cartas prontas."));
        QCOMPARE(UpdaterHookup::applied_text(UpdaterHookup::Screen::Lobby, "1.37.0"),
                 QStringLiteral("✓ Expansão v1.37.0 aplicada automaticamente!"));
    }
};

VD_TEST(TestMobilePatchUpdaterManifest)
#include "test_mobile_patch_updater_manifest.moc"
