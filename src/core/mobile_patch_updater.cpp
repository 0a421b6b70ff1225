#include "core/mobile_patch_updater.h"

#include "platform/json.h"
#include "platform/native_updater/native_updater.h"
#include "platform/platform_identity.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

const QStringList MobilePatchUpdater::UPDATE_MANIFEST_URLS = {QStringLiteral(VARANDEL_CDN_MANIFEST_URL),
                                                              QStringLiteral(VARANDEL_SERVER_MANIFEST_URL)};
const QStringList MobilePatchUpdater::TEST_MANIFEST_URLS = {QStringLiteral("http://127.0.0.1:8765/version.json"),
                                                            QStringLiteral("http://10.0.2.2:8765/version.json")};

MobilePatchUpdater::MobilePatchUpdater(QObject* parent) : QObject(parent) {}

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
    return Json::parse_object(file.readAll());
}

QString MobilePatchUpdater::configured_version_name() {
    const QString configured = QCoreApplication::applicationVersion();
    return configured.isEmpty() ? BUILTIN_VERSION : configured;
}

QJsonObject MobilePatchUpdater::get_installed_info() {
    QString version = configured_version_name();
    int code = BUILTIN_VERSION_CODE;
    if (const auto meta = read_installed_meta()) {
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
    QStringList urls;
    for (const QString& url : UPDATE_MANIFEST_URLS) {
        if (url.startsWith(QLatin1String("https://")) && !urls.contains(url)) {
            urls << url;
        }
    }
    return urls;
}

NativeUpdater* MobilePatchUpdater::native_updater() {
    return Services::get_as<NativeUpdater>(NATIVE_UPDATER_SINGLETON);
}
