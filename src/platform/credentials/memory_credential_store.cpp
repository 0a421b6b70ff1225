/*
 * Looks secrets up in a hash; a stored empty string still counts as found.
 */
#include "platform/credentials/memory_credential_store.h"

std::optional<QString> MemoryCredentialStore::get(const QString& key) {
    const auto found = _values.constFind(key);
    if (found == _values.constEnd()) {
        return std::nullopt;
    }
    return *found;
}
