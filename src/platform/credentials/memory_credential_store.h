#pragma once
// A credential store that keeps secrets for this run only: the tests' store, and what the keyring
// store falls back to when no keyring answers.
#include "platform/credentials/credential_store.h"

#include <QHash>

class MemoryCredentialStore : public CredentialStore {
public:
    std::optional<QString> get(const QString& key) override;
    void set(const QString& key, const QString& value) override { _values.insert(key, value); }
    void remove(const QString& key) override { _values.remove(key); }

private:
    QHash<QString, QString> _values;
};
