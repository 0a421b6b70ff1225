#pragma once
// Credential store on QtKeychain (Secret Service, Android key store, Keychain, Credential Manager).
// Writes are sent off without waiting; a read either waits for the keyring's answer or is told it
// later. What was written during the run is also kept in memory, so a keyring that does not answer
// keeps the token for this run; one that neither answers nor fails counts as empty after 3 s.
#include "platform/credentials/credential_store.h"
#include "platform/credentials/memory_credential_store.h"

#include <QSet>

class KeychainCredentialStore : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString service);

    std::optional<QString> get(const QString& key) override;
    void read_async(const QString& key, QObject* context, ReadDone done) override;
    void set(const QString& key, const QString& value) override;
    void remove(const QString& key) override;

private:
    QString _service;
    MemoryCredentialStore _this_run; // what this run wrote, read before the keyring
    QSet<QString> _removed;          // keys removed during this run
};
