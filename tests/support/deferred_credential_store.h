#pragma once
// A credential store whose reads without waiting are answered only when the test says so, as a
// slow keyring would answer them; get() answers at once.
#include "platform/credentials/memory_credential_store.h"

#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

class DeferredCredentialStore : public MemoryCredentialStore {
public:
    void read_async(const QString& key, QObject* context, ReadDone done) override {
        _waiting.push_back({key, QPointer<QObject>(context), std::move(done)});
    }
    std::size_t waiting() const { return _waiting.size(); }
    // Answers every read that waits, with what the store holds now.
    void answer() {
        auto waiting = std::exchange(_waiting, {});
        for (Read& read : waiting) {
            if (read.context && read.done) {
                read.done(get(read.key));
            }
        }
    }

private:
    struct Read {
        QString key;
        QPointer<QObject> context;
        ReadDone done;
    };
    std::vector<Read> _waiting;
};
