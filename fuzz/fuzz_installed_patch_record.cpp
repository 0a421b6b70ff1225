// Feeds arbitrary bytes to the reader of the installed-patch record and to what the client decides
// from it: the installed version must always come out whole, never below the built-in code.
#include "core/mobile_patch_updater.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto meta = MobilePatchUpdater::parse_installed_meta(bytes);
    const QJsonObject info = MobilePatchUpdater::installed_info_for(meta);
    if (info.value(QStringLiteral("version_code")).toInt() < MobilePatchUpdater::BUILTIN_VERSION_CODE ||
        info.value(QStringLiteral("version")).toString().isEmpty()) {
        std::abort();
    }
    return 0;
}
