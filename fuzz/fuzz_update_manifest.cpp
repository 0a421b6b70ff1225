// Feeds arbitrary bytes to the update manifest reader: the decision against a few installed
// versions, the package address list and the file-id reader must never crash or hang.
#include "core/mobile_patch_updater.h"
#include "platform/json.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = QString::fromUtf8(bytes);
    MobilePatchUpdater::extract_drive_file_id(text);
    MobilePatchUpdater::probe_looks_like_apk(MobilePatchUpdater::TransferResult::Success, 206, bytes);

    const auto manifest = Json::parse_object(bytes);
    if (!manifest) {
        return 0;
    }
    for (const auto& [name, code] : {std::pair{QStringLiteral("1.36.14"), 71}, std::pair{QString(), 0},
                                     std::pair{QStringLiteral("*"), -1}}) {
        const QJsonObject decision = MobilePatchUpdater::evaluate_manifest(*manifest, name, code);
        const QString action = Json::get_string(decision, u"action");
        if (action != QLatin1String("UP_TO_DATE") && action != QLatin1String("PATCH_PCK") &&
            action != QLatin1String("UPDATE_APK")) {
            __builtin_trap();
        }
        for (const QString& url : Json::get_string_list(decision, u"urls")) {
            if (!MobilePatchUpdater::is_allowed_apk_url(url)) {
                __builtin_trap(); // only addresses the client may open are ever offered
            }
        }
    }
    return 0;
}
