#include "platform/credentials/keychain_credential_store.h"

#include "platform/time/frame_clock.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <memory>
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

void KeychainCredentialStore::read_async(const QString& key, QObject* context, ReadDone done) {
    QPointer<QObject> guard(context);
    if (auto known = _this_run.get(key); known || _removed.contains(key)) {
        if (guard && done) {
            done(known);
        }
        return;
    }
    // The first of the answer and the time limit is told; the other finds nothing left to tell.
    auto pending = std::make_shared<ReadDone>(std::move(done));
    const auto tell = [guard, pending](const std::optional<QString>& secret) {
        ReadDone call = std::exchange(*pending, nullptr);
        if (guard && call) {
            call(secret);
        }
    };
    auto* job = new QKeychain::ReadPasswordJob(_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, job, [tell](QKeychain::Job* finished) {
        std::optional<QString> secret;
        if (finished->error() == QKeychain::NoError) {
            secret = static_cast<QKeychain::ReadPasswordJob*>(finished)->textData();
        }
        tell(secret);
    });
    if (context) {
        FrameClock::instance().start_timer(READ_TIMEOUT_MS / 1000.0, context, [tell] { tell(std::nullopt); });
    }
    job->start();
}
