#include "platform/credentials/keychain_credential_store.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {
// A keyring that neither answers nor fails (a hung session bus) must not freeze the client.
constexpr int READ_TIMEOUT_MS = 3000;
} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service) : _service(std::move(service)) {}

std::optional<QString> KeychainCredentialStore::get(const QString& key) {
    if (auto known = _this_run.get(key)) {
        return known;
    }
    if (_removed.contains(key)) {
        return std::nullopt;
    }
    // The job deletes itself once it finishes, so one that outlives the wait harms nothing.
    auto* job = new QKeychain::ReadPasswordJob(_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    QEventLoop loop;
    bool finished = false;
    std::optional<QString> answer;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        finished = true;
        if (done->error() == QKeychain::NoError) {
            answer = static_cast<QKeychain::ReadPasswordJob*>(done)->textData();
        }
        loop.quit();
    });
    QTimer::singleShot(READ_TIMEOUT_MS, &loop, &QEventLoop::quit);
    job->start();
    // Only user input is held back; the keyring answers within milliseconds or with an error.
    if (!finished) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return answer;
}

void KeychainCredentialStore::set(const QString& key, const QString& value) {
    _this_run.set(key, value);
    _removed.remove(key);
    auto* job = new QKeychain::WritePasswordJob(_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false); // never a plain file
    job->setKey(key);
    job->setTextData(value);
    job->start();
}

void KeychainCredentialStore::remove(const QString& key) {
    _this_run.remove(key);
    _removed.insert(key);
    auto* job = new QKeychain::DeletePasswordJob(_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->start();
}
