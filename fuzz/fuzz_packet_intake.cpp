// Feeds arbitrary bytes to the session's packet intake, as if the server had sent them.
#include "core/game_session.h"
#include "platform/credentials/credential_store.h"
#include "platform/credentials/memory_credential_store.h"
#include "platform/platform_identity.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
GameSession* session = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir user_data;
    PlatformIdentity::instance().set_user_data_dir(user_data.path());
    PlatformIdentity::instance().set_display_driver_name(QStringLiteral("headless"));
    PlatformIdentity::instance().set_user_args({});
    CredentialStore::set_instance(std::make_unique<MemoryCredentialStore>());
    session = new GameSession();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    session->_handle_packet(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
