#pragma once
// Protected storage for secrets (the session token). Never a file: on the desktop the keyring, on
// Android the key store. The shared instance can be replaced, so tests use an in-memory store.
#include <QString>
#include <memory>
#include <optional>

class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The stored secret, or nothing when none is stored (or the store cannot be reached).
    virtual std::optional<QString> get(const QString& key) = 0;
    virtual void set(const QString& key, const QString& value) = 0;
    virtual void remove(const QString& key) = 0;

    static CredentialStore& instance();
    // Replaces the shared store (tests); null restores the system store.
    static void set_instance(std::unique_ptr<CredentialStore> store);
};
