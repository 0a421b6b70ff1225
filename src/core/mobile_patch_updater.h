#pragma once
// The client's version and its fixed update sources: the version constants the WebSocket address
// and patch mounting read, where manifests are published, where an installed content patch and its
// record lie, and how the native updater plugin is found. One instance per screen that checks for
// updates runs the check itself: it reads the update manifest, installs content patches (verified
// against the manifest's digest) and picks a working address for a new application package.
#include <QJsonObject>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class NativeUpdater;
class QFile;
class QNetworkAccessManager;

class MobilePatchUpdater : public QObject {
    Q_OBJECT
public:
    static inline const QString BUILTIN_VERSION = QStringLiteral("1.36.14");
    static constexpr int BUILTIN_VERSION_CODE = 71;
    static inline const QString NATIVE_UPDATER_SINGLETON = QStringLiteral("VarandelUpdater");
    // Paths inside the user data folder.
    static inline const QString INSTALLED_META_PATH = QStringLiteral("updates/installed_version.json");
    static inline const QString PATCH_FILE_PATH = QStringLiteral("updates/patch.pck");
    static const QStringList UPDATE_MANIFEST_URLS;
    // The two plain-http test addresses used in builds with the "updater_test" feature.
    static const QStringList TEST_MANIFEST_URLS;

    static constexpr int APK_PROBE_TIMEOUT_SEC = 10;
    static constexpr int MANIFEST_TIMEOUT_SEC = 8;
    static constexpr int PATCH_DOWNLOAD_TIMEOUT_SEC = 60;
    // A probe asks for the first KiB and stops any transfer beyond 64 KiB.
    static constexpr int APK_PROBE_BODY_LIMIT = 65536;
    static constexpr int APK_PROBE_MAX_REDIRECTS = 8;
    static constexpr qint64 DIGEST_CHUNK_BYTES = 262144;
    static constexpr double DEFAULT_APK_SIZE_MB = 372.0;
    // The most a content patch download may bring (a build setting).
    static const qint64 PATCH_DOWNLOAD_LIMIT_BYTES;
    // The file-sharing service's direct-download address; "?id=..." follows.
    static const QString DRIVE_DOWNLOAD_URL;
    // The plugin's detail when it could read no manifest: the client then checks by itself.
    static inline const QString NATIVE_MANIFEST_ERROR = QStringLiteral("Não foi possível ler o version.json");

    // How a transfer ended, for probe_looks_like_apk.
    enum class TransferResult { Success, BodySizeLimitExceeded, Failed };

    // Network time limits. Each is Qt's transfer timeout: a transfer is dropped when no bytes move
    // for that long.
    struct Timeouts {
        int manifest_ms = MANIFEST_TIMEOUT_SEC * 1000;
        int patch_ms = PATCH_DOWNLOAD_TIMEOUT_SEC * 1000;
        int probe_ms = APK_PROBE_TIMEOUT_SEC * 1000;
    };

    explicit MobilePatchUpdater(QObject* parent = nullptr);
    ~MobilePatchUpdater() override;

    // Absolute paths of the record and the pack in the user data folder.
    static QString installed_meta_file();
    static QString patch_file();
    // The record at INSTALLED_META_PATH when it exists and its whole text is a JSON object.
    static std::optional<QJsonObject> read_installed_meta();
    // The record held by a file's bytes: nothing unless the whole text is one JSON object.
    static std::optional<QJsonObject> parse_installed_meta(const QByteArray& text);
    // {"version": text, "version_code": int}: the version the client counts as installed.
    static QJsonObject get_installed_info();
    // The same, for a given record (or none).
    static QJsonObject installed_info_for(const std::optional<QJsonObject>& meta);
    // The https entries of UPDATE_MANIFEST_URLS, each once, in order.
    static QStringList manifest_urls();
    // The https entries of any address list, each once, in order.
    static QStringList manifest_urls(const QStringList& candidates);
    // The registered plugin, or null (every desktop platform).
    static NativeUpdater* native_updater();
    // Hands the manifest addresses to the plugin (the test host's in "updater_test" builds).
    static void hand_check_to_plugin(NativeUpdater* native, bool forced);
    // The application's configured version name (BUILTIN_VERSION when none is configured).
    static QString configured_version_name();

    // The decision for a manifest against the installed version: {"action": "UP_TO_DATE" |
    // "PATCH_PCK" | "UPDATE_APK", ...}. No side effects.
    static QJsonObject evaluate_manifest(const QJsonObject& manifest, const QString& local_name,
                                         int local_code);
    // The package addresses of the manifest's "android_apk", in trial order; addresses the client
    // may not open are left out.
    static QStringList resolve_apk_urls(const QJsonObject& manifest);
    // The file id in a file-sharing link or bare id, or an empty text.
    static QString extract_drive_file_id(const QString& text);
    // Whether a probe's answer looks like the start of an application package (a ZIP archive).
    static bool probe_looks_like_apk(TransferResult result, int status, const QByteArray& body);
    // An address an application package may be probed at and opened from: https, and in builds
    // with the "updater_test" feature plain http on the two test hosts.
    static bool is_allowed_apk_url(const QString& url);
    // The same rule for every download the updater makes: application packages and content patches.
    static bool is_allowed_download_url(const QString& url);
    // What a content patch download may bring: the build's limit, and the manifest's size when it
    // gives one.
    static qint64 patch_size_limit(const QJsonObject& decision);
    // Android (or its override) with a display: the runs that check for updates.
    static bool checks_for_updates_here();
    // Writes the installed-patch record (tab-indented, keys in alphabetical order), atomically.
    static bool write_installed_meta(const QString& version, int version_code, const QString& updated_at);

    // Starts a check against the game server's HTTP base address: through the native plugin when
    // it is present, else the client's own check, which reports update_check_finished.
    void check_for_updates(const QString& base_url);
    // Installs the content patch of a PATCH_PCK decision; reports patch_applied or update_failed.
    void download_and_apply_patch(const QJsonObject& decision);
    // Chooses a package address (probing when there are several) and hands it to done, unless
    // this updater is destroyed first.
    void pick_apk_url(const QJsonObject& decision, std::function<void(const QString&)> done);
    // Picks the package address and opens it in the system browser. A button (any object with
    // "text" and "enabled" properties) is disabled and captioned "Verificando download..." meanwhile.
    void open_apk_download(const QJsonObject& decision, QObject* button = nullptr);

    void set_timeouts(const Timeouts& timeouts) { _timeouts = timeouts; }
    const Timeouts& timeouts() const { return _timeouts; }
    bool is_downloading_patch() const { return _patch_reply != nullptr; }

signals:
    void update_check_finished(const QJsonObject& decision);
    void patch_applied(const QString& version);
    void update_failed(const QString& message);

private:
    struct PickRun;

    void _check_legacy(const QString& base_url);
    void _on_native_status(const QString& state, const QString& detail);
    void _on_manifest_finished(QNetworkReply* reply, const QByteArray& body);
    void _on_patch_finished(QNetworkReply* reply, const QJsonObject& decision);
    void _install_downloaded_patch(const QJsonObject& decision);
    void _probe_next(const std::shared_ptr<PickRun>& run);
    void _drop_patch_download();
    void _drop_reply(QNetworkReply* reply);

    QNetworkAccessManager* _network = nullptr; // the run's shared manager
    QPointer<QNetworkReply> _manifest_reply;
    QPointer<QNetworkReply> _patch_reply;
    QSet<QNetworkReply*> _probes;
    std::unique_ptr<QFile> _patch_temp;
    bool _patch_write_failed = false;
    qint64 _patch_bytes = 0;
    bool _native_subscribed = false;
    QString _base_url;
    Timeouts _timeouts;
};
