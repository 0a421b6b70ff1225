#pragma once
// A clean world for the account screen's tests: the session world of the core tests, a fake game
// server on loopback that the session points at, and the session service itself.
#include "core/game_session.h"
#include "core/session_test_env.h"
#include "platform/services.h"
#include "support/deferred_credential_store.h"
#include "support/fake_game_server.h"
#include "support/network_pump.h"

#include <QJsonDocument>
#include <memory>

struct AccountTestRig {
    SessionTestEnv env;
    FakeGameServer server;
    std::unique_ptr<GameSession> session;

    // The store when the keyring is slow: it answers when told.
    DeferredCredentialStore* slow_keyring = nullptr;

    // remembered_token: a token in the credential store (with a remembered user) before the
    // session service starts; slow: the start-up read of it waits until slow_keyring answers.
    explicit AccountTestRig(bool display = true, const QString& remembered_token = {}, bool slow = false)
        : env(display) {
        server.start();
        env.point_at(server.port());
        if (slow) {
            auto store = std::make_unique<DeferredCredentialStore>();
            slow_keyring = store.get();
            CredentialStore::set_instance(std::move(store));
        }
        if (!remembered_token.isEmpty()) {
            env.write_cfg(QByteArrayLiteral("[auth]\nuser={\"id\":\"u1\",\"username\":\"ana\"}\n"));
            CredentialStore::instance().set(GameSession::TOKEN_CREDENTIAL_KEY, remembered_token);
        }
        session = std::make_unique<GameSession>();
        Services::add(GameSession::SERVICE_NAME, session.get());
    }
    ~AccountTestRig() { Services::remove(GameSession::SERVICE_NAME); }

    void reply(const QByteArray& method, const QString& path, int status, const QByteArray& body) {
        FakeGameServer::HttpReply answer;
        answer.status = status;
        answer.body = body;
        server.on_http(method, path, answer);
    }
    void stay_silent(const QByteArray& method, const QString& path) {
        FakeGameServer::HttpReply answer;
        answer.silent = true;
        server.on_http(method, path, answer);
    }
    QList<FakeGameServer::HttpRequest> requests_to(const QString& path) const {
        QList<FakeGameServer::HttpRequest> out;
        for (const FakeGameServer::HttpRequest& request : server.http_requests()) {
            if (request.path == path) {
                out << request;
            }
        }
        return out;
    }
    // Steps the frame clock, letting loopback traffic through after each second.
    void advance(double seconds) {
        for (double left = seconds; left > 1e-9; left -= 1.0) {
            FrameClock::instance().advance(std::min(left, 1.0));
            vd::test::pump_for(5);
        }
    }
};
