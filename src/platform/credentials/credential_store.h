#pragma once
// Protected storage for secrets (the session token). Never a file: on the desktop the keyring, on
// Android the key store. The shared instance can be replaced, so tests use an in-memory store.
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QObject;

class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The stored secret, or nothing when none is stored (or the store cannot be reached).
    virtual std::optional<QString> get(const QString& key) = 0;
    // The same answer without waiting for it: done runs once, later or at once, unless context is
    // gone by then. This store answers at once with get.
    using ReadDone = std::function<void(const std::optional<QString>& secret)>;
    virtual void read_async(const QString& key, QObject* context, ReadDone done);
    virtual void set(const QString& key, const QString& value) = 0;
    virtual void remove(const QString& key) = 0;

    static CredentialStore& instance();
    // Replaces the shared store (tests); null restores the system store.
    static void set_instance(std::unique_ptr<CredentialStore> store);
};
