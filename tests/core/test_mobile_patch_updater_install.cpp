// The updater against a small HTTP server on loopback, in a temporary user data folder with the
// Android override: the client's own manifest check, the native plugin path, content patch
// installation and its failures, the package address probes and the browser hand-over.
#include "core/mobile_patch_updater.h"
#include "core/updater_hookup.h"
#include "platform/browser/recording_browser_opener.h"
#include "platform/json.h"
#include "platform/native_updater/recording_native_updater.h"
#include "platform/packaged_files.h"
#include "platform/platform_identity.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// A loopback HTTP/1.1 server whose replies a test scripts per path: whole, cut off halfway, or
// never sent. It records every request it receives.
class ScriptedHttpServer : public QObject {
    Q_OBJECT
public:
    // Whole sends the full body and closes. Truncated announces the full length but delivers half
    // of it. Silent records the request and leaves the connection open without a byte, which is
    // how the tests provoke timeouts and keep a transfer pending.
    enum class Mode { Whole, Truncated, Silent };
    // The constructor is implicit and has defaults so that a route can be written as {200, pack}
    // or {302, {}, Mode::Whole, target}. The location matters for redirects and is left out of the
    // reply when empty.
    struct Reply {
        Reply(int status_ = 200, QByteArray body_ = {}, Mode mode_ = Mode::Whole, QByteArray location_ = {})
            : status(status_), body(std::move(body_)), mode(mode_), location(std::move(location_)) {}
        int status;
        QByteArray body;
        Mode mode;
        QByteArray location;
    };
    struct Request {
        QByteArray target; // path and query
        // Keyed by lower-case name, since HTTP header names ignore case; a test looks up "range"
        // however the client spelled it.
        QHash<QByteArray, QByteArray> headers;
    };

    // Accepts connections from the event loop of the test's own thread, so nothing is answered
    // until the test waits or spins that loop.
    ScriptedHttpServer() {
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting sockets, so the queue is
            // drained.
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                // Hands the socket from _server to this object. Nothing deletes a socket earlier,
                // so the pointers used as keys in _buffers are not reused while the server lives.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { _on_data(socket); });
            }
        });
        // Port 0 lets the system choose a free port, which url() reads back; test runs side by
        // side do not collide.
        _server.listen(QHostAddress::LocalHost, 0);
    }

    // An empty path gives the bare base address without a slash, the form the manifest checks pass
    // to the updater.
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(_server.serverPort()).arg(path);
    }
    // A second call for the same path replaces the reply, which lets a test change the manifest
    // between two checks.
    void route(const QByteArray& path, const Reply& reply) { _routes.insert(path, reply); }
    const QList<Request>& requests() const { return _requests; }
    // The targets in order of arrival without their queries, so "/version.json?t=5" becomes
    // "/version.json".
    QList<QByteArray> paths() const {
        QList<QByteArray> paths;
        for (const Request& request : _requests) {
            paths << request.target.split('?').first();
        }
        return paths;
    }

private:
    // Collects bytes until the blank line that ends the headers, then records the request and
    // answers it. A request body is not read, so this serves requests such as GET that have none.
    void _on_data(QTcpSocket* socket) {
        QByteArray& buffer = _buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        // The headers may arrive in several pieces; the part so far stays in _buffers for the next
        // readyRead.
        if (end < 0) {
            return;
        }
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.clear();
        Request request;
        // From "GET /zip HTTP/1.1" the second word is "/zip". value() yields an empty string for a
        // malformed line instead of reading out of range.
        request.target = lines.value(0).split(' ').value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) {
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
            }
        }
        // Recorded before the reply is chosen, so tests can wait for the arrival of requests that
        // get silence or a 404.
        _requests << request;
        // Routes are matched without the query, because the manifest check appends a time stamp.
        // An unscripted path gets a 404.
        const Reply reply = _routes.value(request.target.split('?').first(), Reply{404, "nada"});
        if (reply.mode == Mode::Silent) {
            return;
        }
        // The length is that of the scripted body even in Truncated mode; this mismatch is what
        // lets the client notice the cut.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) +
                          " X\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                          "\r\nConnection: close\r\n";
        if (!reply.location.isEmpty()) {
            head += "Location: " + reply.location + "\r\n";
        }
        socket->write(head + "\r\n");
        if (reply.mode == Mode::Truncated) {
            socket->write(reply.body.left(reply.body.size() / 2));
            // abort() throws away unsent data, so the half body has to be flushed to the system
            // first. The client then has a status of 200 and an incomplete body.
            socket->flush();
            socket->abort();
            return;
        }
        socket->write(reply.body);
        // Closes after the pending bytes are written, where abort() would lose them.
        socket->disconnectFromHost();
    }

    QTcpServer _server;
    QHash<QByteArray, Reply> _routes;
    QHash<QTcpSocket*, QByteArray> _buffers;
    QList<Request> _requests;
};

// Stands in for the catalogue service: reloading reads the packaged cards file again.
class FakeCatalogue : public QObject {
    Q_OBJECT
public:
    // Q_INVOKABLE makes the method callable by name through the meta-object, without this class
    // being known to the caller.
    Q_INVOKABLE void reload_all_data() {
        ++reloads;
        // Keeps what the mounted packs gave at the moment of the reload. A reload that ran before
        // the new pack was mounted would show the old text here.
        cards = PackagedFiles::instance().read(QStringLiteral("data/cards.json"));
    }
    int reloads = 0;
    QByteArray cards;
};

// Gives lower-case hex; the successful install passes it in upper case to show that the digest is
// compared without regard to case.
QByteArray sha256_hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// 4 + 1020 = 1024 bytes, exactly the range bytes=0-1023 that a probe asks for. The explicit length
// keeps the four leading bytes as raw data.
const QByteArray ZIP_START = QByteArray("PK\x03\x04", 4) + QByteArray(1020, 'z');

} // namespace

// Each case gets its own folder, server and catalogue from init, but the updater reaches its
// surroundings through process-wide singletons: PlatformIdentity, FrameClock, Services and
// PackagedFiles. What a case changes there has to be undone in cleanup or set anew in init, or it
// would leak into the next one.
class TestMobilePatchUpdaterInstall : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<ScriptedHttpServer> _server;
    std::unique_ptr<FakeCatalogue> _catalogue;

    // A content pack holding data/cards.json with the given text, built with the resource compiler.
    QByteArray make_pack(const QByteArray& cards) {
        // Counts across cases, so two packs built in one case, such as the old and the new one,
        // get separate work folders.
        static int serial = 0;
        const QString work = _dir->filePath(QStringLiteral("pack%1").arg(++serial));
        QDir().mkpath(work);
        QFile json(work + "/cards.json");
        json.open(QIODevice::WriteOnly);
        json.write(cards);
        // Closing flushes the text to disk before the separate rcc process reads it; the same
        // holds for the qrc file below.
        json.close();
        QFile qrc(work + "/pack.qrc");
        qrc.open(QIODevice::WriteOnly);
        // The alias sets the path inside the pack, so it reads as data/cards.json though the
        // source lies beside the qrc file.
        qrc.write("<RCC><qresource prefix=\"/\"><file "
                  "alias=\"data/cards.json\">cards.json</file></qresource></RCC>");
        qrc.close();
        const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/rcc";
        // Blocks until rcc ends. --binary yields a file that can be mounted at run time instead of
        // C++ source. A failure to start also gives a code other than 0, and the caller then gets
        // an empty array.
        const int code = QProcess::execute(rcc, {"--binary", work + "/pack.qrc", "-o", work + "/pack.rcc"});
        if (code != 0) {
            qWarning("rcc failed");
            return {};
        }
        QFile pack(work + "/pack.rcc");
        pack.open(QIODevice::ReadOnly);
        return pack.readAll();
    }

    // The state a start leaves: an installed pack with its record, mounted.
    void install_old_pack() {
        // init names the user folder but does not create it, and QFile does not make missing
        // folders.
        QDir().mkpath(_dir->filePath("user/updates"));
        QFile pack(MobilePatchUpdater::patch_file());
        QVERIFY(pack.open(QIODevice::WriteOnly));
        pack.write(make_pack("{\"cards\": \"antigas\"}"));
        pack.close();
        // Code 71 equals the built-in one, so this record counts, and its name 1.36.20 is what the
        // lobby manifest names as from_version.
        QVERIFY(MobilePatchUpdater::write_installed_meta("1.36.20", 71, "2025-12-01T10:00:00"));
        QVERIFY(PackagedFiles::instance().mount_pack(MobilePatchUpdater::patch_file()));
        // Confirms the starting point; without it, a later check that the old cards are still
        // there could prove nothing.
        QCOMPARE(PackagedFiles::instance().read("data/cards.json"), QByteArray("{\"cards\": \"antigas\"}"));
    }

    // The marker keeps a missing file apart from an empty one, so a comparison before and after
    // also notices a deletion.
    static QByteArray file_bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Content patches come over https, or plain http from the test hosts in test builds.
    static void allow_test_hosts() { PlatformIdentity::instance().set_features({"android", "updater_test"}); }

    // A decision in the form the manifest check reports it, one version code above the built-in
    // 71. The size of 1.5 MB allows 1572864 bytes, far more than the small test packs need.
    static QJsonObject patch_decision(const QString& url, const QByteArray& sha256) {
        return {{"action", "PATCH_PCK"},
                {"version", "1.37.0"},
                {"version_code", 72},
                {"url", url},
                {"sha256", QString::fromLatin1(sha256)},
                {"size_mb", 1.5}};
    }

private slots:
    // Resets the identity first, then applies the overrides: Android with a driver name that does
    // not count as headless, as the checks would otherwise not run at all. The user data lie in a
    // subfolder, apart from the work folders of make_pack.
    void init() {
        _dir = std::make_unique<QTemporaryDir>();
        PlatformIdentity& identity = PlatformIdentity::instance();
        identity.reset();
        identity.set_platform_name("Android");
        identity.set_features({"android"});
        identity.set_display_driver_name("xcb");
        identity.set_user_data_dir(_dir->filePath("user"));
        // The clock starts again at 2026-01-01T00:00:00, the base from which the expected time
        // stamps are worked out.
        FrameClock::instance().reset();
        _server = std::make_unique<ScriptedHttpServer>();
        _catalogue = std::make_unique<FakeCatalogue>();
        // The registry gets a bare pointer; _catalogue stays the owner, so cleanup must unregister
        // it before deleting it.
        Services::add("CardDatabase", _catalogue.get());
    }

    // The order matters: services go before the objects behind them, and the packs are unmounted
    // before the folder with their files is deleted. The native updater's name is cleared here on
    // behalf of the cases that register one.
    void cleanup() {
        Services::remove("CardDatabase");
        Services::remove(MobilePatchUpdater::NATIVE_UPDATER_SINGLETON);
        PackagedFiles::instance().unmount_all();
        PlatformIdentity::instance().reset();
        _catalogue.reset();
        _server.reset();
        _dir.reset();
    }

    void own_check_reports_the_decision() {
        // 90 seconds after 2026-01-01T00:00:00 UTC, which is 1767225600 in Unix time, gives the
        // t=1767225690 expected in the query.
        FrameClock::instance().advance(90.0, 1.0);
        _server->route("/api/version.json",
                       {200, "{\"version\": \"1.37.0\", \"version_code\": 72, \"android_apk\": "
                             "{\"direct_url\": \"https://a.example/x.apk\"}}"});
        MobilePatchUpdater updater;
        QSignalSpy finished(&updater, &MobilePatchUpdater::update_check_finished);
        // The surplus slashes are trimmed: "/api//" must lead to "/api/version.json".
        updater.check_for_updates(_server->url("/api//"));
        QVERIFY(finished.wait());
        QCOMPARE(_server->requests().first().target, QByteArray("/api/version.json?t=1767225690"));
        const QJsonObject decision = finished.first().first().toJsonObject();
        // 72 is above the installed 71 and the manifest offers no content patch, so the package is
        // the way to update; its direct_url becomes the decision's url.
        QCOMPARE(decision.value("action").toString(), QStringLiteral("UPDATE_APK"));
        QCOMPARE(decision.value("url").toString(), QStringLiteral("https://a.example/x.apk"));
    }

    void own_check_compares_with_the_installed_record() {
        // Without this record the manifest's 72 would beat the built-in 71. The updates folder
        // does not exist yet, so the call has to create it.
        QVERIFY(MobilePatchUpdater::write_installed_meta("1.37.0", 72, "2026-01-01T00:00:00"));
        _server->route("/version.json", {200, "{\"version\": \"1.37.0\", \"version_code\": 72}"});
        MobilePatchUpdater updater;
        QSignalSpy finished(&updater, &MobilePatchUpdater::update_check_finished);
        updater.check_for_updates(_server->url(""));
        QVERIFY(finished.wait());
        QCOMPARE(finished.first().first().toJsonObject().value("action").toString(),
                 QStringLiteral("UP_TO_DATE"));
    }

    void unreadable_manifest_reports_nothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The body alone would announce an update, so this row fails if the status is not looked
        // at.
        QTest::newRow("500") << 500 << QByteArray("{\"version_code\": 99}");
        QTest::newRow("not json") << 200 << QByteArray("<html>");
        // Valid JSON, but not an object.
        QTest::newRow("a list") << 200 << QByteArray("[1]");
    }

    void unreadable_manifest_reports_nothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        _server->route("/version.json", {status, body});
        MobilePatchUpdater updater;
        QSignalSpy finished(&updater, &MobilePatchUpdater::update_check_finished);
        updater.check_for_updates(_server->url(""));
        // Waits until the request has arrived, so that the silence checked afterwards is not just
        // that of a check not yet begun.
        QTRY_COMPARE(_server->requests().size(), 1);
        // Absence cannot be waited for; this gives the reply time to be read and a wrong signal
        // time to appear.
        QTest::qWait(100);
        QCOMPARE(finished.size(), 0);
    }

    void check_that_cannot_start_is_up_to_date() {
        MobilePatchUpdater updater;
        QSignalSpy finished(&updater, &MobilePatchUpdater::update_check_finished);
        updater.check_for_updates("");
        // Counted without waiting: for an empty address the signal is sent inside the call itself.
        // The spy therefore has to exist before the call.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toJsonObject(), (QJsonObject{{"action", "UP_TO_DATE"}}));
    }

    void no_check_without_android_or_display_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::newRow("desktop") << "Linux"
                                 << "xcb";
        // Here the platform is right and the driver name alone stops the check.
        QTest::newRow("headless") << "Android"
                                  << "headless (offscreen)";
    }

    void no_check_without_android_or_display() {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        PlatformIdentity::instance().set_platform_name(platform);
        PlatformIdentity::instance().set_features(platform == "Android" ? QStringList{"android"}
                                                                        : QStringList{});
        PlatformIdentity::instance().set_display_driver_name(display);
        RecordingNativeUpdater native;
        // Registered so that a check slipping past the guard would show up as a call on the
        // plugin.
        Services::add(MobilePatchUpdater::NATIVE_UPDATER_SINGLETON, &native);
        QObject screen;
        // Returns null instead of an updater when the platform or display rules out a check.
        QVERIFY(!UpdaterHookup::setup_mobile_updater(&screen, UpdaterHookup::Screen::Lobby, {},
                                                     _server->url("")));
        MobilePatchUpdater updater;
        QSignalSpy finished(&updater, &MobilePatchUpdater::update_check_finished);
        // On Android with a display, an empty address reports UP_TO_DATE at once; here even that
        // must not come, so the guard runs before the address is looked at.
        updater.check_for_updates("");
        QCOMPARE(finished.size(), 0);
        QVERIFY(native.calls().empty());
    }

    void native_plugin_takes_the_check() {
        RecordingNativeUpdater native;
        Services::add(MobilePatchUpdater::NATIVE_UPDATER_SINGLETON, &native);
        _server->route("/version.json", {200, "{\"version\": \"1.40.0\", \"version_code\": 75}"});
        MobilePatchUpdater updater;
        QSignalSpy finished(&updater, &MobilePatchUpdater::update_check_finished);
        updater.check_for_updates(_server->url(""));
        // The second check reaches the plugin again, but must not connect its reports a second
        // time. Otherwise the single manifest error below would start two checks and the server
        // would see two requests.
        updater.check_for_updates(_server->url(""));
        QCOMPARE(native.calls().size(), size_t(2));
        QCOMPARE(native.calls()[0].name, QStringLiteral("checkOnOpen"));
        // The plugin gets the built-in addresses joined by line breaks, not the base address
        // passed in; that one is kept for the client's own check.
        QCOMPARE(native.calls()[0].addresses, MobilePatchUpdater::manifest_urls().join('\n'));
        QCOMPARE(native.calls()[0].forced, false);

        // ignoreMessage also demands the message: the test fails if this log line is not printed.
        QTest::ignoreMessage(QtInfoMsg, "[UPDATER] downloading 40%");
        native.report("downloading", "40%");
        QTest::ignoreMessage(QtInfoMsg, "[UPDATER] error HTTP 500");
        // An error of another kind means the plugin did get further than the manifest, so the
        // client must not step in.
        native.report("error", "HTTP 500");
        QTest::qWait(50);
        QVERIFY(_server->requests().isEmpty());

        // The plugin could read no manifest: the client checks by itself, once per report.
        QTest::ignoreMessage(QtInfoMsg, "[UPDATER] error Não foi possível ler o version.json (timeout)");
        native.report("error", "Não foi possível ler o version.json (timeout)");
        // The text carries a suffix after the known message, "(timeout)", and must still be
        // recognised. The request then goes to the address given to check_for_updates.
        QVERIFY(finished.wait());
        QCOMPARE(_server->requests().size(), 1);
        QCOMPARE(finished.first().first().toJsonObject().value("version").toString(),
                 QStringLiteral("1.40.0"));
    }

    void native_plugin_test_host_in_test_builds() {
        PlatformIdentity::instance().set_features({"android", "updater_test"});
        RecordingNativeUpdater native;
        Services::add(MobilePatchUpdater::NATIVE_UPDATER_SINGLETON, &native);
        {
            MobilePatchUpdater updater;
            updater.check_for_updates(_server->url(""));
            // The plugin has to allow the test hosts before it is asked to check them, hence two
            // calls in this order. The addresses are now the two plain http ones instead of the
            // public list.
            QCOMPARE(native.calls().size(), size_t(2));
            QCOMPARE(native.calls()[0].name, QStringLiteral("enableEmulatorTestHost"));
            QCOMPARE(native.calls()[1].addresses,
                     QStringLiteral("http://127.0.0.1:8765/version.json\nhttp://10.0.2.2:8765/version.json"));
        }
        // A destroyed updater hears the plugin no more.
        native.report("error", MobilePatchUpdater::NATIVE_MANIFEST_ERROR);
        // Time for a wrongly started check to reach the server.
        QTest::qWait(50);
        QVERIFY(_server->requests().isEmpty());
    }

    void good_pack_is_installed_recorded_and_read() {
        allow_test_hosts();
        // Installing over a mounted pack is the harder case: the file in use has to be unmounted,
        // replaced and mounted again.
        install_old_pack();
        const QByteArray new_cards = "{\"cards\": \"novas\", \"id\": \"carta_alterada\"}";
        const QByteArray pack = make_pack(new_cards);
        _server->route("/patch.pck", {200, pack});
        // 3723 s are 1 h 2 min 3 s, which gives the 01:02:03 in the record below.
        FrameClock::instance().advance(3723.0, 1.0);

        MobilePatchUpdater updater;
        QSignalSpy applied(&updater, &MobilePatchUpdater::patch_applied);
        QSignalSpy failed(&updater, &MobilePatchUpdater::update_failed);
        // The digest goes in as upper case while sha256_hex gives lower case; both must be
        // accepted.
        updater.download_and_apply_patch(
            patch_decision(_server->url("/patch.pck"), sha256_hex(pack).toUpper()));
        QVERIFY(applied.wait());
        QCOMPARE(failed.size(), 0);
        QCOMPARE(applied.first().first().toString(), QStringLiteral("1.37.0"));

        QCOMPARE(file_bytes(MobilePatchUpdater::patch_file()), pack);
        // The download is written beside the target under .tmp and takes its place after passing
        // the checks, so nothing of it may remain.
        QVERIFY(!QFile::exists(MobilePatchUpdater::patch_file() + ".tmp"));
        // Compares the record byte for byte: sorted keys, tab indents, no line break at the end.
        QCOMPARE(file_bytes(MobilePatchUpdater::installed_meta_file()),
                 QByteArray("{\n\t\"updated_at\": \"2026-01-01T01:02:03\",\n\t\"version\": \"1.37.0\",\n"
                            "\t\"version_code\": 72\n}"));
        QCOMPARE(_catalogue->reloads, 1);
        // Shows the order of the steps: the new pack was already mounted when the catalogue
        // reloaded.
        QCOMPARE(_catalogue->cards, new_cards);
        // The same path is mounted once, not stacked on top of the old mount.
        QCOMPARE(PackagedFiles::instance().mounted_packs(), QStringList{MobilePatchUpdater::patch_file()});
        QCOMPARE(MobilePatchUpdater::get_installed_info().value("version_code").toInt(), 72);
    }

    // temp_left follows the stage of the failure. A transfer that broke off leaves the .tmp file;
    // one that finished but failed the digest or the mount has it removed; one refused before it
    // began never made it. The HTTP number in the message is 0 where no status line came, and 200
    // where the body failed after a good status.
    void failed_install_leaves_everything_as_it_was_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("temp_left");
        QTest::newRow("wrong digest") << "digest"
                                      << "Checksum inválido no patch baixado." << false;
        // A missing digest is treated like a wrong one, not as permission to skip the comparison.
        QTest::newRow("no digest") << "no digest"
                                   << "Checksum inválido no patch baixado." << false;
        QTest::newRow("truncated") << "truncated"
                                   << "Falha ao baixar patch Android (HTTP 200)." << true;
        QTest::newRow("timeout") << "timeout"
                                 << "Falha ao baixar patch Android (HTTP 0)." << true;
        QTest::newRow("trickle past the whole-transfer limit")
            << "deadline"
            << "Falha ao baixar patch Android (HTTP 0)." << true;
        QTest::newRow("404") << "404"
                             << "Falha ao baixar patch Android (HTTP 404)." << true;
        QTest::newRow("no server") << "refused"
                                   << "Falha ao baixar patch Android (HTTP 0)." << true;
        // The digest matches here, so this row gets past it and fails at mounting, after which the
        // old pack must be back in place.
        QTest::newRow("not a pack") << "garbage"
                                    << "O patch baixado não pôde ser aplicado." << false;
        QTest::newRow("empty address") << "empty"
                                       << "URL do patch Android vazia." << false;
        QTest::newRow("unusable address") << "scheme"
                                          << "Não foi possível iniciar o download do patch." << false;
        QTest::newRow("plain http from another host")
            << "plain"
            << "Não foi possível iniciar o download do patch." << false;
        QTest::newRow("larger than the manifest's size")
            << "oversize"
            << "Falha ao baixar patch Android (HTTP 200)." << true;
    }

    void failed_install_leaves_everything_as_it_was() {
        allow_test_hosts();
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(bool, temp_left);
        install_old_pack();
        const QByteArray old_pack = file_bytes(MobilePatchUpdater::patch_file());
        const QByteArray old_record = file_bytes(MobilePatchUpdater::installed_meta_file());
        const QByteArray pack = make_pack("{\"cards\": \"novas\"}");
        const QByteArray garbage = "not a resource pack at all";

        MobilePatchUpdater updater;
        // The second value bounds the silence during a patch download, so the timeout row ends
        // after 300 ms.
        updater.set_timeouts({1000, 300, 1000});
        QString url = _server->url("/patch.pck");
        // Starts out correct, so that each branch below breaks a single condition and the failure
        // can be put down to it.
        QByteArray digest = sha256_hex(pack);
        if (kind == "digest") {
            _server->route("/patch.pck", {200, pack});
            digest = sha256_hex("other");
        } else if (kind == "no digest") {
            _server->route("/patch.pck", {200, pack});
            digest.clear();
        } else if (kind == "truncated") {
            _server->route("/patch.pck", {200, pack, ScriptedHttpServer::Mode::Truncated});
        } else if (kind == "timeout") {
            _server->route("/patch.pck", {200, pack, ScriptedHttpServer::Mode::Silent});
        } else if (kind == "deadline") {
            // Qt's idle timeout never fires here; only the limit on the whole transfer can end it.
            updater.set_timeouts({1000, 60000, 1000});
            _server->route("/patch.pck", {200, pack, ScriptedHttpServer::Mode::Silent});
        } else if (kind == "404") {
            _server->route("/patch.pck", {404, "nada"});
        } else if (kind == "refused") {
            // Borrows a free port from the system. The server is destroyed at the end of this
            // branch, so a later connection to that port is refused.
            QTcpServer closed;
            closed.listen(QHostAddress::LocalHost, 0);
            url = QStringLiteral("http://127.0.0.1:%1/patch.pck").arg(closed.serverPort());
        } else if (kind == "garbage") {
            _server->route("/patch.pck", {200, garbage});
            digest = sha256_hex(garbage);
        } else if (kind == "empty") {
            // Blanks count as an empty address, so the text has to be trimmed before the test for
            // emptiness.
            url = "  ";
        } else if (kind == "scheme") {
            url = "file:///etc/passwd";
        } else if (kind == "plain") {
            // It reaches the same machine, but plain http is allowed by the host as written, and
            // localhost is not among the test hosts.
            url.replace("127.0.0.1", "localhost");
        }
        // Built after the branches, since they change the address and the digest; the oversize
        // case has to come later still because it edits the decision itself.
        QJsonObject decision = patch_decision(url, digest);
        if (kind == "oversize") {
            _server->route("/patch.pck", {200, pack});
            // Turns one byte less than the pack into megabytes. The limit comes out at size - 1
            // bytes, so the last byte of an otherwise good pack breaks it.
            decision["size_mb"] = double(pack.size() - 1) / (1024.0 * 1024.0);
        }

        QSignalSpy applied(&updater, &MobilePatchUpdater::patch_applied);
        QSignalSpy failed(&updater, &MobilePatchUpdater::update_failed);
        updater.download_and_apply_patch(decision);
        // The limit on the whole transfer runs on FrameClock, so the test moves the time itself:
        // at 59.5 s nothing may have failed, and the next half second reaches 60 s and ends the
        // download.
        if (kind == "deadline") {
            // The download must be under way before the clock moves, or the advance could pass
            // before the limit is counting.
            QTRY_COMPARE(_server->requests().size(), 1);
            FrameClock::instance().advance(59.5, 0.5);
            QTest::qWait(50);
            QCOMPARE(failed.size(), 0);
            FrameClock::instance().advance(0.5, 0.5);
        }
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
        QCOMPARE(failed.first().first().toString(), message);
        // Catches a second report for the same failure, such as one from the abort and another
        // from the finished reply.
        QTest::qWait(20);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(applied.size(), 0);
        QCOMPARE(file_bytes(MobilePatchUpdater::patch_file()), old_pack);
        QCOMPARE(file_bytes(MobilePatchUpdater::installed_meta_file()), old_record);
        QCOMPARE(_catalogue->reloads, 0);
        // The files being unchanged is not enough: the old pack must also still be mounted and
        // readable, which matters most after the failed mount.
        QCOMPARE(PackagedFiles::instance().read("data/cards.json"), QByteArray("{\"cards\": \"antigas\"}"));
        QCOMPARE(PackagedFiles::instance().mounted_packs(), QStringList{MobilePatchUpdater::patch_file()});
        QCOMPARE(QFile::exists(MobilePatchUpdater::patch_file() + ".tmp"), temp_left);
    }

    void patch_size_limit_data() {
        QTest::addColumn<QJsonValue>("size_mb");
        QTest::addColumn<qint64>("limit");
        // 256 MiB, or 268435456 bytes, is the ceiling of the build. It applies where the manifest
        // gives no usable size, and it also caps a larger one such as 4096 MB.
        const qint64 build = 256LL * 1024 * 1024;
        QTest::newRow("no size") << QJsonValue() << build;
        QTest::newRow("zero") << QJsonValue(0) << build;
        QTest::newRow("negative") << QJsonValue(-3) << build;
        QTest::newRow("text") << QJsonValue("12") << build;
        // 1.5 * 1048576 = 1572864.
        QTest::newRow("1.5 MB") << QJsonValue(1.5) << qint64(1572864);
        // The value is half a byte. Rounding down would give a limit of 0; rounding up gives 1.
        QTest::newRow("a fraction of a byte rounds up") << QJsonValue(1.0 / (1024 * 1024) / 2) << qint64(1);
        QTest::newRow("above the build's limit") << QJsonValue(4096) << build;
    }
    void patch_size_limit() {
        QFETCH(QJsonValue, size_mb);
        QFETCH(qint64, limit);
        QJsonObject decision;
        // The "no size" row holds a null value; the key is then left out, so the row covers a
        // manifest without size_mb.
        if (!size_mb.isUndefined() && !size_mb.isNull()) {
            decision.insert("size_mb", size_mb);
        }
        QCOMPARE(MobilePatchUpdater::patch_size_limit(decision), limit);
    }

    void second_install_cancels_the_first() {
        allow_test_hosts();
        const QByteArray pack = make_pack("{\"cards\": \"segunda\"}");
        _server->route("/slow.pck", {200, pack, ScriptedHttpServer::Mode::Silent});
        _server->route("/patch.pck", {200, pack});
        MobilePatchUpdater updater;
        QSignalSpy applied(&updater, &MobilePatchUpdater::patch_applied);
        QSignalSpy failed(&updater, &MobilePatchUpdater::update_failed);
        updater.download_and_apply_patch(patch_decision(_server->url("/slow.pck"), sha256_hex(pack)));
        // The first download has to be in flight, otherwise there would be nothing to cancel.
        QTRY_COMPARE(_server->requests().size(), 1);
        updater.download_and_apply_patch(patch_decision(_server->url("/patch.pck"), sha256_hex(pack)));
        QVERIFY(applied.wait());
        // Leaves time for a late signal from the cancelled download, which must report neither
        // success nor failure.
        QTest::qWait(50);
        QCOMPARE(applied.size(), 1);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(_catalogue->cards, QByteArray("{\"cards\": \"segunda\"}"));
    }

    void destroyed_updater_abandons_its_download() {
        allow_test_hosts();
        const QByteArray pack = make_pack("{\"cards\": \"x\"}");
        _server->route("/slow.pck", {200, pack, ScriptedHttpServer::Mode::Silent});
        auto updater = std::make_unique<MobilePatchUpdater>();
        updater->download_and_apply_patch(patch_decision(_server->url("/slow.pck"), sha256_hex(pack)));
        QTRY_COMPARE(_server->requests().size(), 1);
        // Guards the test itself: the updater is destroyed while a transfer is really running.
        QVERIFY(updater->is_downloading_patch());
        updater.reset();
        QTest::qWait(50);
        // No old pack was installed in this case, so the mere existence of either file would mean
        // the abandoned download went on.
        QVERIFY(!QFile::exists(MobilePatchUpdater::patch_file()));
        QVERIFY(!QFile::exists(MobilePatchUpdater::installed_meta_file()));
        QCOMPARE(_catalogue->reloads, 0);
    }

    // Addresses are probed in order until one looks like a package. The last is taken without a
    // probe, as nothing is left to fall back on, which is why "/mirror" is chosen in some rows but
    // appears in no probed list.
    void pick_apk_url_probes_in_order_data() {
        QTest::addColumn<QList<QByteArray>>("paths");
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QList<QByteArray>>("probed");
        QTest::newRow("healthy link wins")
            << QList<QByteArray>{"/zip", "/mirror"} << QByteArray("/zip") << QList<QByteArray>{"/zip"};
        QTest::newRow("web page gives way")
            << QList<QByteArray>{"/html", "/mirror"} << QByteArray("/mirror") << QList<QByteArray>{"/html"};
        QTest::newRow("silence gives way") << QList<QByteArray>{"/silent", "/mirror"} << QByteArray("/mirror")
                                           << QList<QByteArray>{"/silent"};
        // The body starts like a zip, but the status alone is enough to reject the address.
        QTest::newRow("403 with a zip gives way")
            << QList<QByteArray>{"/forbidden", "/zip", "/mirror"} << QByteArray("/zip")
            << QList<QByteArray>{"/forbidden", "/zip"};
        // The server ignores the range and sends 1 MiB. An answer beyond the probe's limit counts
        // as a real file, though these bytes do not start like a zip.
        QTest::newRow("over the limit wins")
            << QList<QByteArray>{"/huge", "/mirror"} << QByteArray("/huge") << QList<QByteArray>{"/huge"};
        // Four redirects lead to the zip, yet the chosen address is the first one, "/r3", not the
        // one it ended at.
        QTest::newRow("redirects are followed") << QList<QByteArray>{"/r3", "/mirror"} << QByteArray("/r3")
                                                << QList<QByteArray>{"/r3", "/r2", "/r1", "/r0", "/zip"};
        // "/r9" and eight redirects make nine requests, down to "/r1". Following that reply to
        // "/r0" would be the ninth redirect, so the probe gives up.
        QTest::newRow("at most 8 redirects")
            << QList<QByteArray>{"/r9", "/mirror"} << QByteArray("/mirror")
            << QList<QByteArray>{"/r9", "/r8", "/r7", "/r6", "/r5", "/r4", "/r3", "/r2", "/r1"};
        QTest::newRow("one address is not probed")
            << QList<QByteArray>{"/html"} << QByteArray("/html") << QList<QByteArray>{};
    }

    void pick_apk_url_probes_in_order() {
        QFETCH(QList<QByteArray>, paths);
        QFETCH(QByteArray, chosen);
        QFETCH(QList<QByteArray>, probed);
        PlatformIdentity::instance().set_features({"android", "updater_test"});
        _server->route("/zip", {206, ZIP_START});
        _server->route("/forbidden", {403, ZIP_START});
        _server->route("/html", {200, "<!DOCTYPE html><html><body>Baixar</body></html>"});
        _server->route("/silent", {200, {}, ScriptedHttpServer::Mode::Silent});
        _server->route("/huge", {200, QByteArray(1 << 20, 'h')});
        // This Location is a full address while those in the loop below are bare paths, so the
        // chain also checks that relative targets are resolved.
        _server->route("/r0", {302, {}, ScriptedHttpServer::Mode::Whole, _server->url("/zip").toUtf8()});
        for (int i = 1; i <= 9; ++i) {
            _server->route("/r" + QByteArray::number(i),
                           {302, {}, ScriptedHttpServer::Mode::Whole, "/r" + QByteArray::number(i - 1)});
        }
        QJsonArray urls;
        for (const QByteArray& path : paths) {
            urls << _server->url(QString::fromLatin1(path));
        }

        MobilePatchUpdater updater;
        // The third value bounds a probe, so the silent row gives way after 300 ms.
        updater.set_timeouts({1000, 1000, 300});
        // A marker no address can equal, so a callback that has not run is told apart from one
        // that passed an empty string.
        QString result = "<none>";
        updater.pick_apk_url({{"action", "UPDATE_APK"}, {"urls", urls}},
                             [&result](const QString& url) { result = url; });
        QTRY_VERIFY_WITH_TIMEOUT(result != "<none>", 10000);
        QCOMPARE(result, _server->url(QString::fromLatin1(chosen)));
        QCOMPARE(_server->paths(), probed);
        // Holds for the redirected requests too: the range header must survive each hop.
        for (const auto& request : _server->requests()) {
            QCOMPARE(request.headers.value("range"), QByteArray("bytes=0-1023"));
        }
    }

    void pick_apk_url_skips_addresses_it_may_not_open() {
        _server->route("/zip", {206, ZIP_START});
        MobilePatchUpdater updater;
        QString result = "<none>";
        // Without the test feature plain http is never probed nor chosen.
        updater.pick_apk_url({{"urls", QJsonArray{_server->url("/zip"), "https://mirror.example/a.apk"}}},
                             [&result](const QString& url) { result = url; });
        // Compared without waiting. With the http address filtered out, one is left, and a single
        // address is passed to the callback inside the call without a probe.
        QCOMPARE(result, QStringLiteral("https://mirror.example/a.apk"));
        updater.pick_apk_url({{"url", "javascript:alert(1)"}},
                             [&result](const QString& url) { result = url; });
        // With no address left the callback still runs, with an empty string. This decision has a
        // lone url and no urls list, so that field is filtered as well.
        QCOMPARE(result, QString());
        QVERIFY(_server->requests().isEmpty());
    }

    void destroyed_updater_abandons_its_probe() {
        PlatformIdentity::instance().set_features({"android", "updater_test"});
        _server->route("/silent", {200, {}, ScriptedHttpServer::Mode::Silent});
        auto updater = std::make_unique<MobilePatchUpdater>();
        bool called = false;
        // Two addresses are needed, because a single one would be chosen at once without a probe.
        // The silent one keeps the probe open until the updater is destroyed.
        updater->pick_apk_url({{"urls", QJsonArray{_server->url("/silent"), _server->url("/mirror")}}},
                              [&called](const QString&) { called = true; });
        QTRY_COMPARE(_server->requests().size(), 1);
        updater.reset();
        QTest::qWait(50);
        QVERIFY(!called);
    }

    void open_apk_download_hands_the_choice_to_the_browser() {
        PlatformIdentity::instance().set_features({"android", "updater_test"});
        _server->route("/html", {200, "<html>"});
        // Has to exist before the download is opened; its construction is all this test does to
        // catch the browser calls.
        RecordingBrowserOpener opener;
        QPushButton button("⬇ APK v1.37.0");
        MobilePatchUpdater updater;
        const QJsonObject decision{{"action", "UPDATE_APK"},
                                   {"url", _server->url("/html")},
                                   {"urls", QJsonArray{_server->url("/html"), _server->url("/mirror")}}};
        updater.open_apk_download(decision, &button);
        // Set inside the call, before the probe has an answer; the disabled button keeps a second
        // tap from starting another probe.
        QCOMPARE(button.text(), QStringLiteral("Verificando download..."));
        QVERIFY(!button.isEnabled());
        QTRY_COMPARE(opener.opened().size(), 1);
        // "/html" answers with a web page, so the choice passes to the mirror, although the
        // decision's own url is "/html".
        QCOMPARE(opener.opened().first(), QUrl(_server->url("/mirror")));
        // The caption comes back exactly as it was, so it has to be remembered before it is
        // overwritten.
        QCOMPARE(button.text(), QStringLiteral("⬇ APK v1.37.0"));
        QVERIFY(button.isEnabled());

        // A button gone meanwhile is left alone; an empty choice opens nothing.
        auto gone = std::make_unique<QPushButton>("x");
        updater.open_apk_download(decision, gone.get());
        // Deleted while the probe is still open; its end must open the browser without touching
        // the button.
        gone.reset();
        QTRY_COMPARE(opener.opened().size(), 2);
        updater.open_apk_download({{"action", "UPDATE_APK"}, {"url", ""}});
        // An empty address is settled inside the call, so the count can be compared without
        // waiting.
        QCOMPARE(opener.opened().size(), 2);
    }

    void lobby_hookup_installs_a_patch_from_the_manifest() {
        allow_test_hosts();
        install_old_pack();
        const QByteArray pack = make_pack("{\"cards\": \"expansao\"}");
        _server->route("/patch.pck", {200, pack});
        // The patch is chosen over a package because it is enabled and its from_version equals the
        // 1.36.20 recorded by install_old_pack. The digest and address are those of the pack
        // served above.
        _server->route(
            "/version.json",
            {200, QByteArray("{\"version\": \"1.37.0\", \"version_code\": 72, \"android_patch_pck\": {") +
                      "\"enabled\": true, \"from_version\": \"1.36.20\", \"size_mb\": 2.26, \"sha256\": \"" +
                      sha256_hex(pack) + "\", \"direct_url\": \"" + _server->url("/patch.pck").toUtf8() +
                      "\"}}"});
        QObject screen;
        QStringList feedback;
        int catalog_lines = 0;
        UpdaterHookup::Host host;
        host.show_feedback = [&feedback](const QString& text, bool is_error) {
            // A leading "!" marks errors, so one list can check the text, the kind and the order
            // of the messages.
            feedback << (is_error ? "!" : "") + text;
        };
        host.show_apk_button = [](const QString&, const QJsonObject&) { QFAIL("no package button"); };
        host.refresh_catalog_line = [&catalog_lines] { ++catalog_lines; };
        MobilePatchUpdater* updater = UpdaterHookup::setup_mobile_updater(
            &screen, UpdaterHookup::Screen::Lobby, host, _server->url(""));
        QVERIFY(updater);
        // The screen owns the updater, so closing the screen also ends a running check or
        // download.
        QCOMPARE(updater->parent(), &screen);
        QTRY_COMPARE(feedback.size(), 2);
        // On this screen the patch installs without a question: one line at the start, one at the
        // end. The size 2.26 is shown rounded to 2.3.
        QCOMPARE(feedback, (QStringList{"⚡ Baixando nova expansão v1.37.0 (2.3 MB)...",
                                        "✓ Expansão v1.37.0 aplicada automaticamente!"}));
        // The catalogue line is refreshed once, after the install.
        QCOMPARE(catalog_lines, 1);
        QCOMPARE(_catalogue->cards, QByteArray("{\"cards\": \"expansao\"}"));
    }

    void account_hookup_shows_failures_and_the_package_button() {
        allow_test_hosts();
        // "*" accepts any installed version, so the patch is tried with no record present. The
        // manifest gives no sha256, so the download itself works and the install fails on the
        // digest.
        _server->route(
            "/version.json",
            {200,
             "{\"version\": \"1.37.0\", \"version_code\": 72, \"android_patch_pck\": {\"enabled\": true, "
             "\"from_version\": \"*\", \"direct_url\": \"" +
                 _server->url("/p.pck").toUtf8() + "\"}}"});
        _server->route("/p.pck", {200, make_pack("{}")});
        QObject screen;
        QStringList feedback;
        UpdaterHookup::Host host;
        host.show_feedback = [&feedback](const QString& text, bool is_error) {
            feedback << (is_error ? "!" : "") + text;
        };
        UpdaterHookup::setup_mobile_updater(&screen, UpdaterHookup::Screen::Account, host, _server->url(""));
        // The first message announces the download, the second its failure.
        QTRY_COMPARE(feedback.size(), 2);
        QCOMPARE(feedback.last(), QStringLiteral("!Checksum inválido no patch baixado."));

        // Replaces the manifest for the second check. 73 is above the built-in 71, and with a
        // package and no patch it leads to the button.
        _server->route("/version.json",
                       {200, "{\"version\": \"1.38.0\", \"version_code\": 73, \"android_apk\": "
                             "{\"direct_url\": \"https://a.example/n.apk\"}}"});
        QString caption;
        QJsonObject shown;
        host.show_apk_button = [&](const QString& text, const QJsonObject& decision) {
            caption = text;
            shown = decision;
        };
        // A second screen gets its own updater, while the one belonging to the first stays alive.
        QObject other;
        UpdaterHookup::setup_mobile_updater(&other, UpdaterHookup::Screen::Account, host, _server->url(""));
        QTRY_COMPARE(caption, QStringLiteral("⬇ ATUALIZAR APK PARA v1.38.0"));
        // The button receives the whole decision, so that a later tap has the address at hand.
        QCOMPARE(shown.value("url").toString(), QStringLiteral("https://a.example/n.apk"));
    }
};

VD_TEST(TestMobilePatchUpdaterInstall)
#include "test_mobile_patch_updater_install.moc"
