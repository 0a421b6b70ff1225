/*
 * Finds out whether a newer version exists and brings it in, either as a patch pack mounted into
 * the running program or as an APK opened in the browser. A check goes to the native plugin when
 * one is registered and otherwise fetches a manifest over HTTP, which evaluate_manifest() turns
 * into a decision object. That object drives the rest: a patch decision is streamed to a temporary
 * file, hashed, mounted on trial and renamed into place, while an APK decision has its addresses
 * probed in turn. The members holding the current replies and the open temporary file must be
 * cleared through the drop helpers before a new transfer reuses them.
 */
#include "core/mobile_patch_updater.h"

#include "platform/bounded_reply_body.h"
#include "platform/browser/browser_opener.h"
#include "platform/json.h"
#include "platform/native_updater/native_updater.h"
#include "platform/network_access.h"
#include "platform/packaged_files.h"
#include "platform/platform_identity.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <filesystem>

// The addresses are build-time macros, and their order is kept by manifest_urls(), which also
// leaves out any that is not https.
const QStringList MobilePatchUpdater::UPDATE_MANIFEST_URLS = {QStringLiteral(VARANDEL_CDN_MANIFEST_URL),
                                                              QStringLiteral(VARANDEL_SERVER_MANIFEST_URL)};
// Used only under the updater_test feature, both as manifest addresses and as the list of hosts
// that may be reached over plain http. The second is the Android emulator's alias for the loopback
// of the machine running it.
const QStringList MobilePatchUpdater::TEST_MANIFEST_URLS = {
    QStringLiteral("http://127.0.0.1:8765/version.json"),
    QStringLiteral("http://10.0.2.2:8765/version.json")};

// The cast comes first so the product is computed in 64 bits; a limit of 2048 MB would already
// overflow a 32-bit int.
const qint64 MobilePatchUpdater::PATCH_DOWNLOAD_LIMIT_BYTES =
    qint64(VARANDEL_PATCH_DOWNLOAD_LIMIT_MB) * 1024 * 1024;

const QString MobilePatchUpdater::DRIVE_DOWNLOAD_URL = QStringLiteral(VARANDEL_DRIVE_DOWNLOAD_URL);

namespace {
// Qt's transfer timeout restarts whenever bytes arrive; this also ends a transfer that trickles on
// past its limit. The timer belongs to the reply, so it dies with it.
QNetworkReply* with_deadline(QNetworkReply* reply, int limit_ms) {
    // abort() makes the reply emit finished, so a transfer that hits the deadline ends in the same
    // handler as any other failure.
    FrameClock::instance().start_timer(limit_ms / 1000.0, reply, [reply] { reply->abort(); });
    return reply;
}

const QString CATALOGUE_SERVICE = QStringLiteral("CardDatabase");
const QString UP_TO_DATE = QStringLiteral("UP_TO_DATE");
const QString PATCH_PCK = QStringLiteral("PATCH_PCK");
const QString UPDATE_APK = QStringLiteral("UPDATE_APK");

// An answer came, whatever its status: errors below 200 and the protocol failures are transfers
// that broke (no connection, timeout, cut off, too many redirects); the others are HTTP statuses.
bool transfer_failed(QNetworkReply* reply) {
    // An aborted reply carries OperationCanceledError, which is below 200, and so counts as
    // broken. A 404 does not, which is why callers test the HTTP status as well.
    const int error = reply->error();
    return (error > 0 && error < 200) || error == QNetworkReply::ProtocolUnknownError ||
           error == QNetworkReply::ProtocolFailure;
}

int status_of(QNetworkReply* reply) {
    // Gives 0 when no HTTP status was received, which is_success_status() rejects.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool is_success_status(int status) {
    return status >= 200 && status <= 299;
}

// An address a request can be sent to at all.
bool is_requestable(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Wraps the value in a one-element array, since a JSON document's root here is an array or object,
// then cuts off the two brackets: the text 1.4 becomes ["1.4"] and comes back as "1.4", quoted and
// escaped.
QString json_text(const QJsonValue& value) {
    const QByteArray array = Json::compact(QJsonArray{value});
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The lower-case hexadecimal SHA-256 of a file, read in chunks; empty when it cannot be read.
QString file_sha256(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(MobilePatchUpdater::DIGEST_CHUNK_BYTES);
        // An empty chunk alone is not an error, so the file's error state decides. Without this
        // return a read failure could yield the digest of a truncated file, or loop without ever
        // reaching the end.
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError) {
            return {};
        }
        hash.addData(chunk);
    }
    return QString::fromLatin1(hash.result().toHex());
}

// Replaces dest by source in one step (the file system's rename), so dest is always whole.
bool replace_file(const QString& source, const QString& dest) {
    std::error_code error;
    // Building the paths from UTF-16 keeps non-ASCII directory names intact whatever the narrow
    // encoding is, and the error_code overload reports failure instead of throwing.
    std::filesystem::rename(std::filesystem::path(source.toStdU16String()),
                            std::filesystem::path(dest.toStdU16String()), error);
    return !error;
}

void reload_catalogue() {
    QObject* catalogue = Services::get(CATALOGUE_SERVICE);
    // The catalogue is reached by name through Qt's meta-object system, so reload_all_data() must
    // stay a slot or invokable without parameters; otherwise the reload is silently skipped. The
    // direct connection makes it finish before this function returns.
    if (catalogue && catalogue->metaObject()->indexOfMethod("reload_all_data()") >= 0) {
        QMetaObject::invokeMethod(catalogue, "reload_all_data", Qt::DirectConnection);
    }
}
} // namespace

// State of one pick_apk_url() run, shared by the callbacks of its successive probes. next is the
// index of the candidate being probed, and done receives the chosen address once, or is never
// called if the updater is destroyed first.
struct MobilePatchUpdater::PickRun {
    QStringList candidates;
    qsizetype next = 0;
    std::function<void(const QString&)> done;
};

MobilePatchUpdater::MobilePatchUpdater(QObject* parent)
    : QObject(parent), _network(NetworkAccess::manager()) {}

MobilePatchUpdater::~MobilePatchUpdater() {
    // Requests die with their updater and report nothing.
    _drop_reply(_manifest_reply);
    _drop_patch_download();
    // Iterates over a copy because _drop_reply() removes each probe from _probes.
    for (QNetworkReply* probe : QSet<QNetworkReply*>(_probes)) {
        _drop_reply(probe);
    }
}

QString MobilePatchUpdater::installed_meta_file() {
    return QDir(PlatformIdentity::instance().user_data_dir()).filePath(INSTALLED_META_PATH);
}

QString MobilePatchUpdater::patch_file() {
    return QDir(PlatformIdentity::instance().user_data_dir()).filePath(PATCH_FILE_PATH);
}

std::optional<QJsonObject> MobilePatchUpdater::read_installed_meta() {
    QFile file(installed_meta_file());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return parse_installed_meta(file.readAll());
}

std::optional<QJsonObject> MobilePatchUpdater::parse_installed_meta(const QByteArray& text) {
    return Json::parse_object(text);
}

QString MobilePatchUpdater::configured_version_name() {
    const QString configured = QCoreApplication::applicationVersion();
    return configured.isEmpty() ? BUILTIN_VERSION : configured;
}

QJsonObject MobilePatchUpdater::get_installed_info() {
    return installed_info_for(read_installed_meta());
}

// Starts from the built-in version and lets the recorded patch override it only when its code is
// at least as high. If the built-in code were 40, a record with 39 would be ignored as left over
// from before a newer build, while 40 or 41 would be used. A record without a name changes the
// code alone.
QJsonObject MobilePatchUpdater::installed_info_for(const std::optional<QJsonObject>& meta) {
    QString version = configured_version_name();
    int code = BUILTIN_VERSION_CODE;
    if (meta) {
        const int recorded = Json::get_int(*meta, u"version_code");
        if (recorded >= code) {
            code = recorded;
            const QString name = Json::get_string(*meta, u"version");
            if (!name.isEmpty()) {
                version = name;
            }
        }
    }
    return QJsonObject{{QStringLiteral("version"), version}, {QStringLiteral("version_code"), code}};
}

QStringList MobilePatchUpdater::manifest_urls() {
    return manifest_urls(UPDATE_MANIFEST_URLS);
}

// Keeps the first occurrence of each https address in the given order and drops everything else;
// the result can be empty.
QStringList MobilePatchUpdater::manifest_urls(const QStringList& candidates) {
    QStringList urls;
    for (const QString& url : candidates) {
        if (url.startsWith(QLatin1String("https://")) && !urls.contains(url)) {
            urls << url;
        }
    }
    return urls;
}

NativeUpdater* MobilePatchUpdater::native_updater() {
    return Services::get_as<NativeUpdater>(NATIVE_UPDATER_SINGLETON);
}

// A headless run is excluded even on Android, so check_for_updates() does nothing there and emits
// no signal.
bool MobilePatchUpdater::checks_for_updates_here() {
    const PlatformIdentity& identity = PlatformIdentity::instance();
    return (identity.is_android() || identity.has_feature(QStringLiteral("android"))) &&
           !identity.is_headless();
}

// Compares a manifest with the installed version and returns the decision the other methods
// consume. It touches neither network nor disk, and prefers a patch to a full APK whenever the
// patch fits the installed version.
QJsonObject MobilePatchUpdater::evaluate_manifest(const QJsonObject& manifest, const QString& local_name,
                                                  int local_code) {
    const QString remote_name = Json::get_string(manifest, u"version").trimmed();
    const int remote_code = Json::get_int(manifest, u"version_code");
    if (remote_name.isEmpty() && remote_code <= 0) {
        return QJsonObject{{QStringLiteral("action"), UP_TO_DATE}};
    }
    // The code decides first and the name only breaks a tie. With 1.4 and code 40 installed, code
    // 41 is an update, code 40 named 1.4b is one too, and code 39 is not, whatever its name.
    const bool needed = remote_code > local_code ||
                        (remote_code == local_code && !remote_name.isEmpty() && remote_name != local_name);
    if (!needed) {
        return QJsonObject{{QStringLiteral("action"), UP_TO_DATE},
                           {QStringLiteral("version"), remote_name},
                           {QStringLiteral("version_code"), remote_code}};
    }
    const QString notes = Json::get_string(manifest, u"notes");

    const QJsonObject patch = Json::get_object(manifest, u"android_patch_pck");
    QString patch_url = Json::get_string(patch, u"direct_url").trimmed();
    if (patch_url.isEmpty()) {
        patch_url = Json::get_string(patch, u"mirror_url").trimmed();
    }
    const QString from_version = Json::get_string(patch, u"from_version");
    const QStringList from_versions = Json::get_string_list(patch, u"from_versions");
    // A patch is tied to the version names it was made for; an asterisk in either field accepts
    // any installed version. If nothing matches, the decision falls through to the full APK.
    const bool applies = from_version == QLatin1String("*") ||
                         (!from_version.isEmpty() && from_version == local_name) ||
                         from_versions.contains(local_name) || from_versions.contains(QStringLiteral("*"));
    if (Json::get_bool(patch, u"enabled") && !patch_url.isEmpty() && applies) {
        // The digest is lower-cased to match the hexadecimal form file_sha256() returns, as the
        // two are compared as plain strings.
        return QJsonObject{{QStringLiteral("action"), PATCH_PCK},
                           {QStringLiteral("version"), remote_name},
                           {QStringLiteral("version_code"), remote_code},
                           {QStringLiteral("url"), patch_url},
                           {QStringLiteral("sha256"), Json::get_string(patch, u"sha256").trimmed().toLower()},
                           {QStringLiteral("size_mb"), Json::get_double(patch, u"size_mb", 0.0)},
                           {QStringLiteral("notes"), notes}};
    }

    // The list may be empty when no address is allowed. The decision is still an APK update, with
    // an empty url, and open_apk_download() then opens nothing.
    const QStringList urls = resolve_apk_urls(manifest);
    return QJsonObject{
        {QStringLiteral("action"), UPDATE_APK},
        {QStringLiteral("version"), remote_name},
        {QStringLiteral("version_code"), remote_code},
        {QStringLiteral("urls"), QJsonArray::fromStringList(urls)},
        {QStringLiteral("url"), urls.isEmpty() ? QString() : urls.first()},
        {QStringLiteral("size_mb"),
         Json::get_double(Json::get_object(manifest, u"android_apk"), u"size_mb", DEFAULT_APK_SIZE_MB)},
        {QStringLiteral("notes"), notes}};
}

// Collects the allowed APK addresses without duplicates in the order direct, drive, mirror. The
// order matters to pick_apk_url(), which probes from the front and falls back to the last one.
QStringList MobilePatchUpdater::resolve_apk_urls(const QJsonObject& manifest) {
    const QJsonObject apk = Json::get_object(manifest, u"android_apk");
    QStringList urls;
    const auto add = [&urls](const QString& url) {
        if (!url.isEmpty() && is_allowed_apk_url(url) && !urls.contains(url)) {
            urls << url;
        }
    };
    add(Json::get_string(apk, u"direct_url").trimmed());
    const QString drive = Json::get_string(apk, u"drive_file_id").trimmed();
    if (!drive.isEmpty()) {
        // The field may hold a bare id or a whole sharing link. An id found in either is put into
        // a direct download address; a web address without a recognisable id is added as it
        // stands.
        const QString id = extract_drive_file_id(drive);
        if (!id.isEmpty()) {
            add(DRIVE_DOWNLOAD_URL + QStringLiteral("?id=") +
                QString::fromLatin1(QUrl::toPercentEncoding(id)) +
                QStringLiteral("&export=download&confirm=t"));
        } else if (drive.startsWith(QLatin1String("http"))) {
            add(drive);
        }
    }
    add(Json::get_string(apk, u"mirror_url").trimmed());
    return urls;
}

// Tries the /file/d/ path form, then an id query parameter, then the bare text. A link ending in
// /file/d/AbC_1/view gives AbC_1. Bare text counts as an id only from 18 characters up and when it
// does not start with http; anything else gives an empty string.
QString MobilePatchUpdater::extract_drive_file_id(const QString& text) {
    static const QRegularExpression file_path(QStringLiteral("/file/d/([A-Za-z0-9_-]+)"));
    static const QRegularExpression id_query(QStringLiteral("[?&]id=([A-Za-z0-9_-]+)"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    if (const auto match = file_path.match(trimmed); match.hasMatch()) {
        return match.captured(1);
    }
    if (const auto match = id_query.match(trimmed); match.hasMatch()) {
        return match.captured(1);
    }
    if (!trimmed.startsWith(QLatin1String("http")) && trimmed.size() >= 18) {
        return trimmed;
    }
    return {};
}

bool MobilePatchUpdater::probe_looks_like_apk(TransferResult result, int status, const QByteArray& body) {
    // A body past the probe limit means the server sent far more than the range asked for, which
    // is taken as the package itself. It must be tested first, because the probe is aborted at
    // that point and would otherwise look like a failed transfer.
    if (result == TransferResult::BodySizeLimitExceeded) {
        return true;
    }
    if (result != TransferResult::Success || !is_success_status(status) || body.size() < 4) {
        return false;
    }
    // An APK is a ZIP archive and begins with the ZIP local header signature, which an HTML error
    // or confirmation page served with status 200 does not.
    return body.startsWith(QByteArrayLiteral("PK\x03\x04"));
}

qint64 MobilePatchUpdater::patch_size_limit(const QJsonObject& decision) {
    qint64 limit = PATCH_DOWNLOAD_LIMIT_BYTES;
    const double size_mb = Json::get_double(decision, u"size_mb", 0.0);
    if (std::isfinite(size_mb) && size_mb > 0.0) {
        // Megabytes read as MiB, the larger reading, so a rounded figure never cuts a good pack.
        limit = std::min(limit, static_cast<qint64>(std::ceil(size_mb * 1024.0 * 1024.0)));
    }
    return limit;
}

bool MobilePatchUpdater::is_allowed_apk_url(const QString& url) {
    return is_allowed_download_url(url);
}

// Accepts https with any host. Plain http passes only under the updater_test feature and only for
// a host that appears in TEST_MANIFEST_URLS.
bool MobilePatchUpdater::is_allowed_download_url(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty()) {
        return false;
    }
    if (parsed.scheme() == QLatin1String("https")) {
        return true;
    }
    if (parsed.scheme() != QLatin1String("http") ||
        !PlatformIdentity::instance().has_feature(QStringLiteral("updater_test"))) {
        return false;
    }
    for (const QString& test_url : TEST_MANIFEST_URLS) {
        if (QUrl(test_url).host() == parsed.host()) {
            return true;
        }
    }
    return false;
}

// Writes the record read back by read_installed_meta(), one tab-indented key per line. Returns
// false when the file cannot be opened or committed.
bool MobilePatchUpdater::write_installed_meta(const QString& version, int version_code,
                                              const QString& updated_at) {
    const QJsonObject record{{QStringLiteral("updated_at"), updated_at},
                             {QStringLiteral("version"), version},
                             {QStringLiteral("version_code"), version_code}};
    QStringList lines;
    for (auto it = record.begin(); it != record.end(); ++it) { // QJsonObject keeps its keys sorted
        // The two-argument form of arg() substitutes both places in one pass, so a percent sign
        // followed by a digit inside the key or value is not taken for a placeholder.
        lines << QStringLiteral("\t%1: %2").arg(json_text(it.key()), json_text(it.value()));
    }
    const QString path = installed_meta_file();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and swaps it in on commit(), so a failed write leaves
    // the previous record as it was. An error in write() also makes commit() fail, which is why
    // its result is not tested separately.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(QStringLiteral("{\n%1\n}").arg(lines.join(QStringLiteral(",\n"))).toUtf8());
    return file.commit();
}

void MobilePatchUpdater::check_for_updates(const QString& base_url) {
    if (!checks_for_updates_here()) {
        return;
    }
    NativeUpdater* native = native_updater();
    if (!native) {
        _check_legacy(base_url);
        return;
    }
    // The base address is kept because _on_native_status() may need it later to fall back to the
    // plain HTTP check. It and the subscription are set up before the plugin is called, so a
    // status sent during the call is not missed.
    _base_url = base_url;
    // Connecting again on each check would run the handler several times per status.
    if (!_native_subscribed) {
        connect(native, &NativeUpdater::update_status, this, &MobilePatchUpdater::_on_native_status);
        _native_subscribed = true;
    }
    hand_check_to_plugin(native, false);
}

void MobilePatchUpdater::hand_check_to_plugin(NativeUpdater* native, bool forced) {
    QStringList urls = manifest_urls();
    // Under the test feature the test addresses replace the regular ones entirely; they would not
    // pass manifest_urls(), which keeps https only.
    if (PlatformIdentity::instance().has_feature(QStringLiteral("updater_test"))) {
        native->enableEmulatorTestHost();
        urls = TEST_MANIFEST_URLS;
    }
    native->checkOnOpen(urls.join(QLatin1Char('\n')), forced);
}

void MobilePatchUpdater::_on_native_status(const QString& state, const QString& detail) {
    qInfo().noquote() << QStringLiteral("[UPDATER] %1 %2").arg(state, detail);
    // Only a manifest error starts the fallback check. Every other status, including other errors,
    // is just logged.
    if (state == QLatin1String("error") && detail.startsWith(NATIVE_MANIFEST_ERROR)) {
        _check_legacy(_base_url);
    }
}

void MobilePatchUpdater::_check_legacy(const QString& base_url) {
    // At most one manifest request is live: a new check silently cancels the previous one, whose
    // answer is then never reported.
    _drop_reply(_manifest_reply);
    QString base = base_url.trimmed();
    // Trailing slashes are removed so that the joined path has exactly one. The seconds in the
    // query make the address differ between checks, so a cache does not answer with an old
    // manifest.
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    const qint64 seconds = FrameClock::instance().unix_time_ms() / 1000;
    const QUrl url(base + QStringLiteral("/version.json?t=") + QString::number(seconds));
    // Without a usable address there is nothing to fetch, and the check ends at once as up to
    // date, with the signal emitted before this method returns.
    if (base.isEmpty() || !is_requestable(url)) {
        emit update_check_finished(QJsonObject{{QStringLiteral("action"), UP_TO_DATE}});
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(_timeouts.manifest_ms);
    QNetworkReply* reply = with_deadline(_network->get(request), _timeouts.manifest_ms);
    _manifest_reply = reply;
    BoundedReplyBody* body = BoundedReplyBody::watch(reply);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, body] { _on_manifest_finished(reply, body->take()); });
}

void MobilePatchUpdater::_on_manifest_finished(QNetworkReply* reply, const QByteArray& body) {
    // Deletion is deferred to the event loop, so the reply can still be read below.
    reply->deleteLater();
    if (_manifest_reply == reply) {
        _manifest_reply = nullptr;
    }
    // A broken transfer, an error status or an unparsable body ends the check without a signal, so
    // a listener must not wait for one.
    if (transfer_failed(reply) || !is_success_status(status_of(reply))) {
        return;
    }
    const auto manifest = Json::parse_object(body);
    if (!manifest) {
        return;
    }
    // The installed version is read when the answer arrives rather than when the request was sent,
    // so a patch applied in between is taken into account.
    const QJsonObject installed = get_installed_info();
    emit update_check_finished(evaluate_manifest(*manifest, Json::get_string(installed, u"version"),
                                                 Json::get_int(installed, u"version_code")));
}

// Streams the pack to a .tmp file beside the installed one and leaves the rest to
// _on_patch_finished(). Being in the same directory lets the later rename replace the old pack in
// one step.
void MobilePatchUpdater::download_and_apply_patch(const QJsonObject& decision) {
    const QUrl url(Json::get_string(decision, u"url").trimmed());
    if (url.isEmpty()) {
        emit update_failed(QStringLiteral("URL do patch Android vazia."));
        return;
    }
    // The earlier download must go first: it writes to the same temporary path that is removed and
    // reopened below.
    _drop_patch_download();
    const QString target = patch_file();
    const QString temp = target + QStringLiteral(".tmp");
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(temp);

    auto file = std::make_unique<QFile>(temp);
    // A pack and its digest come from one manifest: over plain http both could be replaced.
    if (!is_allowed_download_url(url.toString()) || !file->open(QIODevice::WriteOnly)) {
        emit update_failed(QStringLiteral("Não foi possível iniciar o download do patch."));
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(_timeouts.patch_ms);
    QNetworkReply* reply = with_deadline(_network->get(request), _timeouts.patch_ms);
    _patch_reply = reply;
    _patch_temp = std::move(file);
    _patch_write_failed = false;
    _patch_bytes = 0;
    const qint64 limit = patch_size_limit(decision);
    // A missing or unreadable Content-Length passes here; the byte count kept while reading
    // catches an oversized body in that case.
    const auto check_declared = [reply, limit] {
        bool ok = false;
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        return !ok || declared <= limit;
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, check_declared] {
        if (!check_declared()) {
            // The flag is set before abort() because aborting emits finished, and
            // _on_patch_finished() has to see it.
            _patch_write_failed = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, limit] {
        if (_patch_write_failed) {
            return;
        }
        // Asks for at most one byte beyond the limit, enough to notice an overrun without
        // buffering it. With a limit of 100 and 90 bytes stored, up to 11 are read; 10 are
        // accepted, and the 11th makes 101 and fails.
        const QByteArray bytes = reply->read(limit + 1 - _patch_bytes);
        _patch_bytes += bytes.size();
        if (_patch_bytes > limit || _patch_temp->write(bytes) != bytes.size()) {
            _patch_write_failed = true;
            // Nothing may use _patch_temp after this call, since the finished handler closes and
            // releases it.
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, decision] { _on_patch_finished(reply, decision); });
}

void MobilePatchUpdater::_on_patch_finished(QNetworkReply* reply, const QJsonObject& decision) {
    const qint64 limit = patch_size_limit(decision);
    // Picks up bytes that arrived without a readyRead of their own, under the same limit. An
    // aborted reply is no longer open and is not read.
    const QByteArray rest =
        reply->isOpen() && !_patch_write_failed ? reply->read(limit + 1 - _patch_bytes) : QByteArray();
    _patch_bytes += rest.size();
    if (!_patch_write_failed && (_patch_bytes > limit || _patch_temp->write(rest) != rest.size())) {
        _patch_write_failed = true;
    }
    // Writes are buffered, so a full disk may only show up here; the result is kept and tested
    // with the other failures below.
    const bool flushed = _patch_temp->flush();
    _patch_temp->close();
    const QString temp = _patch_temp->fileName();
    // The members are released before any signal is emitted, so a listener may start another
    // download from its handler without this one interfering. The path was copied out first
    // because the hash and install steps need it.
    _patch_temp.reset();
    _patch_reply = nullptr;
    reply->deleteLater();

    const int status = status_of(reply);
    if (transfer_failed(reply) || !is_success_status(status) || _patch_write_failed || !flushed ||
        !QFileInfo(temp).isFile()) {
        emit update_failed(QStringLiteral("Falha ao baixar patch Android (HTTP %1).").arg(status));
        return;
    }
    // A manifest without a digest is refused just like a mismatch. The empty case needs its own
    // test, because file_sha256() also returns an empty string when the file cannot be read, and
    // the two would compare equal.
    const QString expected = Json::get_string(decision, u"sha256").trimmed().toLower();
    if (expected.isEmpty() || file_sha256(temp) != expected) {
        QFile::remove(temp);
        emit update_failed(QStringLiteral("Checksum inválido no patch baixado."));
        return;
    }
    _install_downloaded_patch(decision);
}

// Runs only after the digest matched. Up to the rename, every failure leaves the installed pack in
// its place on disk.
void MobilePatchUpdater::_install_downloaded_patch(const QJsonObject& decision) {
    const QString target = patch_file();
    const QString temp = target + QStringLiteral(".tmp");
    const QString not_mountable = QStringLiteral("O patch baixado não pôde ser aplicado.");
    PackagedFiles& files = PackagedFiles::instance();

    // Try the new pack before anything replaces the installed one, which stays in use otherwise.
    if (!files.mount_pack(temp)) {
        QFile::remove(temp);
        emit update_failed(not_mountable);
        return;
    }
    files.unmount_pack(temp);

    // A mounted pack is unmounted before its file is replaced; the replacement is one rename.
    const bool was_mounted = files.unmount_pack(target);
    if (!replace_file(temp, target)) {
        if (was_mounted) {
            files.mount_pack(target);
        }
        emit update_failed(not_mountable);
        return;
    }
    if (!files.mount_pack(target)) {
        emit update_failed(not_mountable);
        return;
    }

    const QString version = Json::get_string(decision, u"version");
    const QString updated_at = QDateTime::fromMSecsSinceEpoch(FrameClock::instance().unix_time_ms(), Qt::UTC)
                                   .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // The pack is mounted and in use either way; a record that could not be written only means it
    // is not mounted again at the next start on Android.
    write_installed_meta(version, Json::get_int(decision, u"version_code"), updated_at);
    // The catalogue is reloaded after the mount and before the signal, so listeners to
    // patch_applied find it already reading from the new pack.
    reload_catalogue();
    emit patch_applied(version);
}

// Hands done the first address that answers like an APK. With one candidate or none there is
// nothing to choose, so done is called before this method returns, with an empty string if no
// address is allowed.
void MobilePatchUpdater::pick_apk_url(const QJsonObject& decision, std::function<void(const QString&)> done) {
    QStringList candidates = Json::get_string_list(decision, u"urls");
    if (candidates.isEmpty()) {
        candidates << Json::get_string(decision, u"url");
    }
    candidates.removeIf([](const QString& url) { return !is_allowed_apk_url(url); });
    if (candidates.size() <= 1) {
        done(candidates.value(0));
        return;
    }
    auto run = std::make_shared<PickRun>();
    run->candidates = candidates;
    run->done = std::move(done);
    _probe_next(run);
}

void MobilePatchUpdater::_probe_next(const std::shared_ptr<PickRun>& run) {
    // Every candidate but the last is probed; the last is the fallback.
    while (run->next < run->candidates.size() - 1) {
        const QUrl url(run->candidates[run->next]);
        if (!is_requestable(url)) {
            ++run->next;
            continue;
        }
        QNetworkRequest request(url);
        // Asks for the first 1024 bytes only, as the signature test needs just four. A server may
        // ignore the range and send everything, hence the separate body limit below.
        request.setRawHeader("Range", "bytes=0-1023");
        request.setTransferTimeout(_timeouts.probe_ms);
        request.setMaximumRedirectsAllowed(APK_PROBE_MAX_REDIRECTS);
        // Redirects are followed, but never from https down to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply* reply = with_deadline(_network->get(request), _timeouts.probe_ms);
        _probes.insert(reply);
        // The buffer and the flag are shared pointers because both callbacks use them after this
        // method has returned.
        auto body = std::make_shared<QByteArray>();
        auto over_limit = std::make_shared<bool>(false);
        connect(reply, &QNetworkReply::readyRead, this, [reply, body, over_limit] {
            if (*over_limit) {
                return;
            }
            body->append(reply->read(APK_PROBE_BODY_LIMIT + 1 - body->size()));
            // Setting the flag before the abort matters, since the finished handler reads it to
            // tell a deliberate stop from a failure.
            if (body->size() > APK_PROBE_BODY_LIMIT) {
                *over_limit = true;
                reply->abort();
            }
        });
        connect(reply, &QNetworkReply::finished, this, [this, run, reply, body, over_limit] {
            _probes.remove(reply);
            reply->deleteLater();
            if (!*over_limit && reply->isOpen()) {
                body->append(reply->read(APK_PROBE_BODY_LIMIT + 1 - body->size()));
                *over_limit = body->size() > APK_PROBE_BODY_LIMIT;
            }
            const TransferResult result = *over_limit              ? TransferResult::BodySizeLimitExceeded
                                          : transfer_failed(reply) ? TransferResult::Failed
                                                                   : TransferResult::Success;
            // Only one probe per run is in flight, so next still points at the address this reply
            // belongs to.
            const QString candidate = run->candidates[run->next];
            if (probe_looks_like_apk(result, status_of(reply), *body)) {
                run->done(candidate);
                return;
            }
            ++run->next;
            _probe_next(run);
        });
        return;
    }
    run->done(run->candidates.value(run->candidates.size() - 1));
}

// Disables the button and shows a waiting text while addresses are probed, then opens the chosen
// one in the browser. The button's state is changed before the pick starts because the callback
// may run at once.
void MobilePatchUpdater::open_apk_download(const QJsonObject& decision, QObject* button) {
    QPointer<QObject> guarded(button);
    QString caption;
    if (button) {
        caption = button->property("text").toString();
        button->setProperty("enabled", false);
        button->setProperty("text", QStringLiteral("Verificando download..."));
    }
    pick_apk_url(decision, [guarded, caption, had_button = button != nullptr](const QString& url) {
        // The button may be destroyed while probes are running; the QPointer then reads as null
        // and only the restoring is skipped, not the download.
        if (had_button && guarded) {
            guarded->setProperty("enabled", true);
            guarded->setProperty("text", caption);
        }
        if (!url.isEmpty() && is_allowed_apk_url(url)) {
            BrowserOpener::current().open_url(QUrl(url));
        }
    });
}

// Closes the temporary file but leaves it on disk; the next download removes it before opening its
// own.
void MobilePatchUpdater::_drop_patch_download() {
    _drop_reply(_patch_reply);
    _patch_reply = nullptr;
    _patch_temp.reset();
}

void MobilePatchUpdater::_drop_reply(QNetworkReply* reply) {
    if (!reply) {
        return;
    }
    _probes.remove(reply);
    // Disconnecting must come before abort(), whose finished signal would otherwise run the
    // handlers of a reply being discarded. It covers the lambdas too, because they were connected
    // with this object as their context.
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}
