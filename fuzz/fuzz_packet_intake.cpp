// Feeds arbitrary bytes to the session's packet intake, as if the server had sent them: parsing,
// dispatch into the session's state and notifications, the story reward fold against the packaged
// catalogue and the forced update check through a recording updater plugin.
#include "core/card_database.h"
#include "core/game_session.h"
#include "core/mobile_patch_updater.h"
#include "platform/credentials/credential_store.h"
#include "platform/credentials/memory_credential_store.h"
#include "platform/native_updater/recording_native_updater.h"
#include "platform/platform_identity.h"
#include "platform/services.h"
#include "support/packaged_catalogue.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
GameSession* session = nullptr;
RecordingNativeUpdater* updater = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    static QTemporaryDir user_data;
    PlatformIdentity::instance().set_user_data_dir(user_data.path());
    PlatformIdentity::instance().set_display_driver_name(QStringLiteral("headless"));
    PlatformIdentity::instance().set_user_args({});
    CredentialStore::set_instance(std::make_unique<MemoryCredentialStore>());
    Services::add(QStringLiteral("CardDatabase"), PackagedCatalogue::load());
    static RecordingNativeUpdater plugin;
    updater = &plugin;
    Services::add(MobilePatchUpdater::NATIVE_UPDATER_SINGLETON, updater);
    static GameSession the_session;
    session = &the_session;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    session->_handle_packet(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // The progress the fold left is read back the way the deck studio reads it.
    session->is_campaign_card_unlocked(
        QJsonObject{{QStringLiteral("id"), QStringLiteral("s2_guardiao_das_eras")},
                    {QStringLiteral("required_campaign_season"), 2}});
    updater->clear();
    return 0;
}
