#include "platform/credentials/keychain_credential_store.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

KeychainCredentialStore::KeychainCredentialStore(QString service) : _service(std::move(service)) {}

std::optional<QString> KeychainCredentialStore::get(const QString& key) {
    if (auto known = _this_run.get(key)) {
        return known;
    }
    if (_removed.contains(key)) {
        return std::nullopt;
    }
    QKeychain::ReadPasswordJob job(_service);
    job.setAutoDelete(false);
    job.setKey(key);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Only user input is held back; the keyring answers within milliseconds or with an error.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (job.error() != QKeychain::NoError) {
        return std::nullopt;
    }
    return job.textData();
}

void KeychainCredentialStore::set(const QString& key, const QString& value) {
    _this_run.set(key, value);
    _removed.remove(key);
    auto* job = new QKeychain::WritePasswordJob(_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(value);
    job->start();
}

void KeychainCredentialStore::remove(const QString& key) {
    _this_run.remove(key);
    _removed.insert(key);
    auto* job = new QKeychain::DeletePasswordJob(_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->start();
}
