#pragma once
// The real lobby for a benchmark: the packaged catalogue, a signed-in session against the fake game
// server on 127.0.0.1, which serves three saved decks (the first of them equipped, so the showcase
// shows its hero), and a screen host of the given size showing the lobby on the stepped frame
// clock. Nothing leaves the machine.
#include "core/card_database.h"
#include "core/game_session.h"
#include "fakeserver/fake_game_server.h"
#include "platform/credentials/credential_store.h"
#include "platform/credentials/memory_credential_store.h"
#include "platform/json.h"
#include "platform/platform_identity.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "platform/time/frame_clock.h"
#include "ui/lobby/lobby_deck_list.h"
#include "ui/lobby/main_menu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

class LobbyStage {
    // First made, last gone: the screen and the session close their connections before the server.
    QTemporaryDir _runtime;
    FakeGameServer _server;

public:
    CardDatabase catalogue;
    std::unique_ptr<GameSession> session;
    ScreenHost host;
    MainMenu* lobby = nullptr;

    explicit LobbyStage(const QSizeF& size = QSizeF(1920, 1080)) {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("XDG_RUNTIME_DIR", _runtime.path().toUtf8());
        FrameClock::instance().reset();
        CredentialStore::set_instance(std::make_unique<MemoryCredentialStore>());
        if (!_server.start()) {
            qFatal("the fake server did not start");
        }
        _server.set_recording(false);
        PlatformIdentity::instance().set_user_args({QStringLiteral("--server-host=127.0.0.1"),
                                                    QStringLiteral("--server-port=%1").arg(_server.port())});
        _server.on_http("GET", MainMenu::DECKS_PATH,
                        {200, Json::compact(QJsonArray{deck("d1", "CHUPACABRA"), deck("d2", "MESTRE_GINGA"),
                                                       deck("d3", "CIPRIANO")})});
        Services::add(QStringLiteral("CardDatabase"), &catalogue);
        session = std::make_unique<GameSession>();
        Services::add(GameSession::SERVICE_NAME, session.get());
        session->set_authenticated_session(QStringLiteral("bench-token"),
                                           QJsonObject{{"id", "u1"}, {"username", "Jogador"}}, false);
        session->selected_deck_cards = catalogue.get_starter_deck_cards(QStringLiteral("CHUPACABRA"));
        session->selected_deck_id = QStringLiteral("d1");
        host.tree().set_size(size);
        MainMenu::register_screen(host);
        host.change_screen(MainMenu::SCREEN_NAME);
        // The loopback traffic let through, with a frame every 16 ms, until the decks are listed and
        // the socket is open (at most 10 s). The answers come from other threads; the clock never
        // runs ahead of them into the list's timeout.
        QElapsedTimer waited;
        waited.start();
        for (qint64 next_frame = 0; !(listed() && session->is_ws_connected()) && waited.elapsed() < 10000;) {
            if (waited.elapsed() >= next_frame) {
                FrameClock::instance().step(1.0 / 60.0);
                next_frame += 16;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        if (!listed()) {
            qFatal("the lobby did not list its saved decks");
        }
    }
    ~LobbyStage() {
        Services::remove(GameSession::SERVICE_NAME);
        Services::remove(QStringLiteral("CardDatabase"));
    }
    LobbyStage(const LobbyStage&) = delete;
    LobbyStage& operator=(const LobbyStage&) = delete;

private:
    bool listed() {
        lobby = qobject_cast<MainMenu*>(host.current_screen());
        return lobby && lobby->deck_list()->is_loaded();
    }
    QJsonObject deck(const char* id, const char* hero_class) {
        const QString cls = QString::fromLatin1(hero_class);
        return {
            {"id", id},          {"name", QStringLiteral("Baralho de ") + cls},
            {"hero_class", cls}, {"cards", QJsonArray::fromStringList(catalogue.get_starter_deck_cards(cls))},
            {"orixa_id", ""},    {"has_conde_quest", false}};
    }
};
