/*
 * Tests how GameSession picks its server endpoint, holds the signed-in user and token, and
 * restores them at the next start. SessionTestEnv supplies the settings file, the command-line
 * arguments and the credential store that a session reads while it is constructed, so these have
 * to be prepared first. A restart is played by ending one session's scope and constructing another
 * in the same environment. The endpoint and user go to the settings file, while a remembered token
 * goes to the credential store.
 */
#include "core/game_session.h"
#include "session_test_env.h"
#include "support/deferred_credential_store.h"
#include "support/test_registry.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString DEFAULT_HOST = GameSession::DEFAULT_SERVER_HOST;

QJsonObject user(const QJsonValue& id, const QString& username, const QJsonValue& display_name = {}) {
    QJsonObject record{{"id", id}, {"username", username}};
    if (!display_name.isUndefined()) {
        record.insert("display_name", display_name);
    }
    return record;
}
} // namespace

class TestGameSession : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a settings file, the arguments and the two addresses they must produce. The
    // port is written only when it differs from the scheme's own, 80 for plain and 443 for TLS.
    // The web socket address always follows the same host, port and scheme as the HTTP one.
    void endpoint_data() {
        QTest::addColumn<QByteArray>("cfg");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("http_base");
        QTest::addColumn<QString>("ws_url");
        const QByteArray none;
        QTest::newRow("defaults") << none << QStringList{} << "https://" + DEFAULT_HOST
                                  << "wss://" + DEFAULT_HOST + "/ws?cv=71";
        // The spaces around the host are trimmed. Naming a host also drops the default's TLS,
        // which leaves plain HTTP on port 80.
        QTest::newRow("host alone is plain on 80")
            << none << QStringList{"--server-host=  example.org "} << "http://example.org"
            << "ws://example.org/ws?cv=71";
        // TLS comes before the host here, so naming the host later must not switch it off again.
        QTest::newRow("tls anywhere gives 443")
            << none << QStringList{"--tls", "--server-host=example.org"} << "https://example.org"
            << "wss://example.org/ws?cv=71";
        // The host brings port 80 only when no port was given; an explicit 8080 survives even
        // though the host is handled after it.
        QTest::newRow("port before host wins")
            << none << QStringList{"--server-port=8080", "--server-host=example.org"}
            << "http://example.org:8080"
            << "ws://example.org:8080/ws?cv=71";
        QTest::newRow("port after host with tls")
            << none << QStringList{"--server-host=example.org", "--tls", "--server-port= 8080"}
            << "https://example.org:8080"
            << "wss://example.org:8080/ws?cv=71";
        // Port 80 is not the default for https, so leaving it out of the address would send
        // clients to 443.
        QTest::newRow("tls on port 80 names the port")
            << none << QStringList{"--server-host=example.org", "--tls", "--server-port=80"}
            << "https://example.org:80"
            << "wss://example.org:80/ws?cv=71";
        // The whole text has to be a number: taking the leading digits of "1.5" would give an
        // address ending in ":1".
        QTest::newRow("a port that is not a whole number is ignored")
            << none << QStringList{"--server-host=example.org", "--server-port=80a", "--server-port=1.5"}
            << "http://example.org"
            << "ws://example.org/ws?cv=71";
        QTest::newRow("last host wins")
            << none << QStringList{"--server-host=a.example", "--server-host=b.example"} << "http://b.example"
            << "ws://b.example/ws?cv=71";
        // Only the scheme changes. The 443 that TLS implies applies where the port is not
        // otherwise fixed, so the remembered 5050 stays.
        QTest::newRow("tls alone keeps the remembered port")
            << QByteArray("[server]\nhost=10.0.0.5\nport=5050\nuse_tls=false\n") << QStringList{"--tls"}
            << "https://10.0.0.5:5050"
            << "wss://10.0.0.5:5050/ws?cv=71";
        // The file's port and use_tls are dropped together with the host. Keeping them would reach
        // the default host on port 80 without TLS.
        QTest::newRow("retired host gives way to the default")
            << "[server]\nhost=" + GameSession::LEGACY_SERVER_HOSTS.value(0).toUtf8() +
                   "\nport=80\nuse_tls=false\n"
            << QStringList{} << "https://" + DEFAULT_HOST << "wss://" + DEFAULT_HOST + "/ws?cv=71";
        QTest::newRow("the other retired host too")
            << "[server]\nhost=" + GameSession::LEGACY_SERVER_HOSTS.value(1).toUtf8() + "\nport=8080\n"
            << QStringList{} << "https://" + DEFAULT_HOST << "wss://" + DEFAULT_HOST + "/ws?cv=71";
        QTest::newRow("a local server is kept")
            << QByteArray("[server]\nhost=127.0.0.1\nport=5050\nuse_tls=false\n") << QStringList{}
            << "http://127.0.0.1:5050"
            << "ws://127.0.0.1:5050/ws?cv=71";
        // When use_tls is absent it is worked out from the host: plain for a foreign host, TLS for
        // the default one, as the next row shows.
        QTest::newRow("no use_tls: plain for another host")
            << QByteArray("[server]\nhost=example.org\nport=80\n") << QStringList{} << "http://example.org"
            << "ws://example.org/ws?cv=71";
        // The port is missing as well, and 443 is taken with the default host.
        QTest::newRow("no use_tls: tls for the default host")
            << QByteArray("[server]\nhost=" + DEFAULT_HOST.toUtf8() + "\n") << QStringList{}
            << "https://" + DEFAULT_HOST << "wss://" + DEFAULT_HOST + "/ws?cv=71";
        // Overriding the host discards the remembered use_tls=true too, so the result is plain
        // HTTP and not https on port 9000.
        QTest::newRow("overrides beat the remembered endpoint")
            << QByteArray("[server]\nhost=example.org\nport=5050\nuse_tls=true\n")
            << QStringList{"--server-host=127.0.0.1", "--server-port=9000"} << "http://127.0.0.1:9000"
            << "ws://127.0.0.1:9000/ws?cv=71";
    }
    void endpoint() {
        QFETCH(QByteArray, cfg);
        QFETCH(QStringList, args);
        QFETCH(QString, http_base);
        QFETCH(QString, ws_url);
        SessionTestEnv env(false);
        // An empty row leaves the file unwritten, which is the case of a first start.
        if (!cfg.isEmpty()) {
            env.write_cfg(cfg);
        }
        // The endpoint is settled in the GameSession constructor, so the file and the arguments
        // have to be in place before it.
        env.set_args(args);
        GameSession session;
        QCOMPARE(session.get_http_base_url(), http_base);
        QCOMPARE(session.get_ws_url(), ws_url);
    }

    void token_in_address_is_percent_encoded() {
        SessionTestEnv env(false);
        GameSession session;
        session.set_authenticated_session(QString::fromUtf8("a+b/c=d eç~-._Z9"), user("7", "ana"));
        // Everything outside the unreserved letters, digits and "~-._" is encoded from its UTF-8
        // bytes: "ç" becomes %C3%A7. The plus sign matters most, as a bare "+" in a query is
        // commonly read as a space and would alter the token.
        QCOMPARE(session.get_ws_url(),
                 "wss://" + DEFAULT_HOST + "/ws?cv=71&token=a%2Bb%2Fc%3Dd%20e%C3%A7~-._Z9");
    }

    void auth_headers() {
        SessionTestEnv env(false);
        GameSession session;
        const QStringList extra{"Content-Type: application/json"};
        // Without a token the caller's headers come back unchanged, with no empty Authorization
        // entry.
        QCOMPARE(session.get_auth_headers(extra), extra);
        QCOMPARE(session.get_auth_headers(), QStringList());
        session.set_authenticated_session("tok", user("1", "ana"));
        // The authorization line goes after the caller's own headers.
        QCOMPARE(session.get_auth_headers(extra),
                 (QStringList{"Content-Type: application/json", "Authorization: Bearer tok"}));
        QCOMPARE(session.get_auth_headers(), QStringList{"Authorization: Bearer tok"});
    }

    // Both parts are needed. An id may be text or a number, but an empty text, a null or a missing
    // id leaves the session signed out even with a token.
    void signed_in_needs_token_and_id_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("logged_in");
        QTest::newRow("text id") << "t" << user("u1", "ana") << true;
        QTest::newRow("number id") << "t" << user(42, "ana") << true;
        QTest::newRow("empty id") << "t" << user("", "ana") << false;
        QTest::newRow("null id") << "t" << user(QJsonValue::Null, "ana") << false;
        QTest::newRow("no id") << "t" << QJsonObject{{"username", "ana"}} << false;
        QTest::newRow("no token") << "" << user("u1", "ana") << false;
    }
    void signed_in_needs_token_and_id() {
        QFETCH(QString, token);
        QFETCH(QJsonObject, record);
        QFETCH(bool, logged_in);
        SessionTestEnv env(false);
        GameSession session;
        QSignalSpy auth(&session, &GameSession::auth_state_changed);
        session.set_authenticated_session(token, record);
        QCOMPARE(session.is_logged_in(), logged_in);
        // The signal is sent once even when the result is signed out, and it carries the record
        // exactly as it was given.
        QCOMPARE(auth.size(), 1);
        QCOMPARE(auth.at(0).at(0).toBool(), logged_in);
        QCOMPARE(auth.at(0).at(1).value<QJsonObject>(), record);
    }

    // A non-empty text display name comes first, then the username. If neither is usable the name
    // already held stays, instead of being blanked.
    void player_name_data() {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("name");
        QTest::newRow("display name") << user("1", "ana", "Ana Maria") << "Ana Maria";
        QTest::newRow("no display name") << user("1", "ana") << "ana";
        QTest::newRow("empty display name") << user("1", "ana", "") << "ana";
        QTest::newRow("display name not text") << user("1", "ana", 5) << "ana";
        QTest::newRow("no name at all keeps the name") << QJsonObject{{"id", "1"}} << "Anterior";
    }
    void player_name() {
        QFETCH(QJsonObject, record);
        QFETCH(QString, name);
        SessionTestEnv env(false);
        GameSession session;
        // Set beforehand so that the last row can tell a kept name from a default one.
        session.set_player_name("Anterior");
        session.set_authenticated_session("t", record);
        QCOMPARE(session.player_name(), name);
    }

    void remembered_session_round_trip() {
        SessionTestEnv env(false);
        env.set_args({"--server-host=127.0.0.1", "--server-port=5050"});
        const QJsonObject ana = user("u1", "ana", "Ana");
        {
            // The scope ends the first session before the file is examined and before the next one
            // starts.
            GameSession session;
            session.set_authenticated_session("secret-token-1", ana);
        }
        // The file holds the endpoint in force and the user, never the token; [server] comes first.
        QVERIFY(!env.cfg_text().contains("secret-token-1"));
        QVERIFY(env.cfg_text().indexOf("[server]") >= 0);
        QVERIFY(env.cfg_text().indexOf("[server]") < env.cfg_text().indexOf("[auth]"));
        SettingsFile cfg(env.cfg_path());
        QVERIFY(cfg.load());
        QCOMPARE(cfg.string_value("server", "host"), QString("127.0.0.1"));
        QCOMPARE(cfg.value("server", "port").toInt(), 5050);
        QCOMPARE(cfg.value("server", "use_tls").toBool(), false);
        // The token key stays in the file with an empty value: isValid() shows that it is present,
        // and the next check that nothing is in it.
        QVERIFY(cfg.value("auth", "token").isValid());
        QCOMPARE(cfg.string_value("auth", "token"), QString());
        QCOMPARE(env.remembered_token(), std::optional<QString>("secret-token-1"));

        env.set_args({});
        {
            GameSession session; // the next start: signed in before the server confirms
            QVERIFY(session.is_logged_in());
            QCOMPARE(session.auth_token(), QString("secret-token-1"));
            QCOMPARE(session.current_user(), ana);
            QCOMPARE(session.player_name(), QString("Ana"));
            QCOMPARE(session.get_http_base_url(), QString("http://127.0.0.1:5050"));
            session.logout();
            QVERIFY(!session.is_logged_in());
            // Logging out drops the token and the user but keeps the running session's name. The
            // default name returns only at the next start, when no user is left to take a name
            // from.
            QCOMPARE(session.player_name(), QString("Ana"));
        }
        QVERIFY(!env.cfg_text().contains("secret-token-1"));
        QVERIFY(!env.remembered_token());
        // SettingsFile keeps what it last loaded, so it has to load again to see what logout
        // wrote.
        QVERIFY(cfg.load());
        // Logging out forgets the user but not the server, so the next sign-in goes to the same
        // place.
        QCOMPARE(cfg.string_value("server", "host"), QString("127.0.0.1"));
        QCOMPARE(cfg.string_value("auth", "token"), QString());
        QCOMPARE(QJsonDocument::fromJson(cfg.string_value("auth", "user").toUtf8()).object(), QJsonObject());

        GameSession after;
        QVERIFY(!after.is_logged_in());
        QCOMPARE(after.player_name(), GameSession::DEFAULT_PLAYER_NAME);
    }

    void session_not_remembered() {
        SessionTestEnv env(false);
        {
            GameSession session;
            // The last argument, false, means not to remember: the token works for this session
            // but reaches neither the store nor the file.
            session.set_authenticated_session("run-only", user("u1", "ana"), false);
            QVERIFY(session.is_logged_in());
            QCOMPARE(session.get_auth_headers(), QStringList{"Authorization: Bearer run-only"});
        }
        QVERIFY(!env.remembered_token());
        QVERIFY(!env.cfg_text().contains("run-only"));
        SettingsFile cfg(env.cfg_path());
        // The file is still written, only without a user, so a later start cannot show a user it
        // has no token for.
        QVERIFY(cfg.load());
        QCOMPARE(QJsonDocument::fromJson(cfg.string_value("auth", "user").toUtf8()).object(), QJsonObject());
        GameSession next;
        QVERIFY(!next.is_logged_in());
    }

    // A token found in the file is used straight away but is not moved on reading. The store stays
    // empty until save_session_config(), which puts the token in the store and takes it out of the
    // file in one go.
    void token_left_in_an_old_file_moves_to_the_store() {
        SessionTestEnv env(false);
        env.write_cfg(
            "[server]\nhost=127.0.0.1\nport=5050\nuse_tls=false\n"
            "[auth]\ntoken=old-file-token\nuser=\"{\\\"id\\\":\\\"9\\\",\\\"username\\\":\\\"bia\\\"}\"\n");
        GameSession session;
        QVERIFY(session.is_logged_in());
        QCOMPARE(session.auth_token(), QString("old-file-token"));
        QCOMPARE(session.player_name(), QString("bia"));
        QVERIFY(!env.remembered_token());
        session.save_session_config();
        QCOMPARE(env.remembered_token(), std::optional<QString>("old-file-token"));
        QVERIFY(!env.cfg_text().contains("old-file-token"));
    }

    void store_token_wins_and_odd_user_values_are_ignored() {
        SessionTestEnv env(false);
        CredentialStore::instance().set(GameSession::TOKEN_CREDENTIAL_KEY, "store-token");
        env.write_cfg("[auth]\ntoken=file-token\nuser=not a record\n");
        GameSession session;
        // Both places hold a token and the store's is used; the file's is only a fallback.
        QCOMPARE(session.auth_token(), QString("store-token"));
        QCOMPARE(session.current_user(), QJsonObject());
        // The token alone does not sign in: "not a record" gives an empty user, and therefore no
        // id.
        QVERIFY(!session.is_logged_in());
        QCOMPARE(session.player_name(), GameSession::DEFAULT_PLAYER_NAME);
    }

    void the_remembered_token_is_read_without_waiting() {
        // Passing true lets the session open its socket, which the checks below on is_connecting()
        // depend on.
        SessionTestEnv env(true);
        auto store = std::make_unique<DeferredCredentialStore>();
        // The store's ownership passes to CredentialStore, so this plain pointer is kept to
        // trigger answer() later. It is valid only while that store stays installed.
        DeferredCredentialStore* keyring = store.get();
        CredentialStore::set_instance(std::move(store));
        keyring->set(GameSession::TOKEN_CREDENTIAL_KEY, "store-token");
        // The loopback host keeps the connection attempt on this machine. Nothing has to accept
        // it, since only is_connecting() is checked.
        env.write_cfg("[server]\nhost=127.0.0.1\nport=9\nuse_tls=false\n"
                      "[auth]\nuser=\"{\\\"id\\\":\\\"9\\\",\\\"username\\\":\\\"bia\\\"}\"\n");
        {
            GameSession session;
            // Connecting the spy after construction is early enough, because the store does not
            // reply until answer() is called.
            QSignalSpy loaded(&session, &GameSession::session_loaded);
            // Loading: the user is known, the token not yet, and nothing connects.
            QVERIFY(session.is_loading());
            QCOMPARE(session.player_name(), QString("bia"));
            QVERIFY(!session.is_logged_in());
            QVERIFY(!session.socket().is_connecting());
            keyring->answer();
            // Loading ends once, inside answer() itself, so no event pumping is needed before
            // these checks.
            QCOMPARE(loaded.count(), 1);
            QVERIFY(!session.is_loading());
            QCOMPARE(session.auth_token(), QString("store-token"));
            QVERIFY(session.is_logged_in());
            QVERIFY(session.socket().is_connecting()); // a display: the socket opens once it is known
        }
        {
            // A sign-in before the answer keeps its own token.
            GameSession session;
            session.set_authenticated_session("fresh", user("u2", "cai"), false);
            // The late reply still ends the loading state, but "store-token" must not replace the
            // newer token.
            keyring->answer();
            QVERIFY(!session.is_loading());
            QCOMPARE(session.auth_token(), QString("fresh"));
        }
        {
            // A store that finds nothing: the token an older file held.
            env.write_cfg("[auth]\ntoken=file-token\nuser=\"{\\\"id\\\":\\\"9\\\"}\"\n");
            keyring->remove(GameSession::TOKEN_CREDENTIAL_KEY);
            GameSession session;
            keyring->answer();
            QCOMPARE(session.auth_token(), QString("file-token"));
        }
    }

    // A token in the store is ignored when there is no settings file, as no user or server goes
    // with it. The endpoint then takes its defaults, with 443 and TLS.
    void no_file_takes_no_token() {
        SessionTestEnv env(false);
        CredentialStore::instance().set(GameSession::TOKEN_CREDENTIAL_KEY, "orphan");
        GameSession session;
        QCOMPARE(session.auth_token(), QString());
        QCOMPARE(session.server_host(), DEFAULT_HOST);
        QCOMPARE(session.server_port(), 443);
        QVERIFY(session.use_tls());
    }
};

VD_TEST(TestGameSession)
#include "test_game_session.moc"
