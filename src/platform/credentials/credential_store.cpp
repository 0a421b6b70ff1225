/*
 * Owns the shared store in a function-local static that is filled on first use, and gives stores
 * without their own asynchronous read one built on get.
 */
#include "platform/credentials/credential_store.h"

#include "platform/credentials/keychain_credential_store.h"

namespace {
std::unique_ptr<CredentialStore>& shared_store() {
    static std::unique_ptr<CredentialStore> store;
    return store;
}
} // namespace

CredentialStore& CredentialStore::instance() {
    auto& store = shared_store();
    // An empty holder leads to a new keychain store, which is how set_instance(nullptr) restores
    // the default.
    if (!store) {
        store = std::make_unique<KeychainCredentialStore>(QStringLiteral("varandel"));
    }
    return *store;
}

void CredentialStore::set_instance(std::unique_ptr<CredentialStore> store) {
    shared_store() = std::move(store);
}

void CredentialStore::read_async(const QString& key, QObject* context, ReadDone done) {
    // An implementation's get may run an event loop in which context is destroyed, so the guard is
    // tested afterwards. A null context means done is not called.
    QPointer<QObject> guard(context);
    const std::optional<QString> secret = get(key);
    if (guard && done) {
        done(secret);
    }
}
