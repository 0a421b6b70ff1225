#pragma once
// The development server: the fake game server's WebSocket and HTTP endpoint serving the
// development API, socket hub and scripted matches, with its state in a data folder.
#include "devserver/dev_game_hub.h"
#include "devserver/dev_http_api.h"
#include "devserver/dev_store.h"
#include "devserver/match_script.h"
#include "fakeserver/fake_game_server.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <memory>

class CardDatabase;

class DevServer : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MAX_MESSAGE_BYTES = 256 * 1024;
    static inline const QString STATE_FILE = QStringLiteral("devserver_state.json");

    struct Options {
        QHostAddress address{QHostAddress::LocalHost};
        quint16 port = 0;
        QString data_dir;                                      // required: where the state file lives
        QString matches_dir;                                   // the match scripts
        QString fixtures_dir = MatchFixtures::source_folder(); // the snapshot fixtures their steps name
        QString match;                                         // one script for every match, none when empty
        QString offer_pack; // a content pack the manifest offers, none when empty
        QString offer_version;
        int offer_version_code = 0;
        QString seed_progress; // a JSON file: the campaign record each new account starts with
        int pbkdf2_iterations = DevStore::DEFAULT_ITERATIONS;
    };

    explicit DevServer(QObject* parent = nullptr);
    ~DevServer() override;

    // False, with the reason, when the scripts, the pack, the state or the port cannot be had.
    bool start(const Options& options, QString* error);
    quint16 port() const { return _server.port(); }
    // Problems met while starting that did not stop it (a broken script, a state file set aside).
    QStringList warnings() const { return _warnings; }

    FakeGameServer& server() { return _server; }
    DevGameHub* hub() { return _hub.get(); }

private:
    FakeGameServer _server;
    std::unique_ptr<CardDatabase> _catalogue;
    std::unique_ptr<DevStore> _store;
    std::unique_ptr<DevHttpApi> _api;
    std::unique_ptr<DevGameHub> _hub;
    MatchScripts _scripts;
    QStringList _warnings;
};
