/*
 * Puts two credential stores through one shared sequence of get, set and remove, then swaps the
 * shared instance for another store and back. Both stores must give the same answers in that
 * sequence, and it leaves a last value behind that the caller can read afterwards.
 */
#include "platform/credentials/credential_store.h"
#include "platform/credentials/keychain_credential_store.h"
#include "platform/credentials/memory_credential_store.h"
#include "support/test_registry.h"

#include <QTest>
#include <QUuid>

class TestCredentials : public QObject {
    Q_OBJECT

    static void exercise(CredentialStore& store) {
        // The store must come in without a session_token, or this first check fails. A failed
        // check returns from this helper alone, and the calling test goes on.
        QVERIFY(!store.get("session_token"));
        store.set("session_token", "abc");
        QCOMPARE(store.get("session_token"), std::optional<QString>("abc"));
        store.set("session_token", "def");
        QCOMPARE(store.get("session_token"), std::optional<QString>("def"));
        store.remove("session_token");
        QVERIFY(!store.get("session_token"));
        store.set("session_token", "ghi");
        QCOMPARE(store.get("session_token"), std::optional<QString>("ghi"));
    }

private slots:
    void cleanup() { CredentialStore::set_instance(nullptr); }

    void the_memory_store_keeps_secrets_for_the_run() {
        MemoryCredentialStore store;
        exercise(store);
        store.set("other", "x");
        QCOMPARE(store.get("session_token"), std::optional<QString>("ghi"));
    }

    void the_keychain_store_keeps_the_token_for_the_run_when_no_keyring_answers() {
        // No keyring is reachable on a headless machine: the store must answer anyway.
        KeychainCredentialStore store("varandel-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces));
        exercise(store);
    }

    void the_shared_store_can_be_replaced() {
        auto memory = std::make_unique<MemoryCredentialStore>();
        // Taken before the move, because memory is null afterwards.
        CredentialStore* raw = memory.get();
        CredentialStore::set_instance(std::move(memory));
        QCOMPARE(&CredentialStore::instance(), raw);
        CredentialStore::set_instance(nullptr);
        // With no store installed, instance() answers with a keychain store.
        QVERIFY(dynamic_cast<KeychainCredentialStore*>(&CredentialStore::instance()));
    }
};

VD_TEST(TestCredentials)
#include "test_credentials.moc"
