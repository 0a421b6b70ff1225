#pragma once
// One lobby against the fake game server: a session pointed at it, the packaged catalogue, a screen
// host at a given size with the lobby and stand-ins for the screens it leaves to, and helpers to
// answer the deck list and step the frame clock.
#include "core/session_rig.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "support/screenshots.h"
#include "ui/lobby/account_popup.h"
#include "ui/lobby/main_menu.h"
#include "ui/lobby/saved_deck_gallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>

namespace vd::test {

struct LobbyRig {
    Rig rig{false};
    CatalogueService catalogue;
    ScreenHost host;
    QStringList switched;

    explicit LobbyRig(const QSizeF& size = QSizeF(1600, 900), const QStringList& args = {}) {
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        host.tree().set_size(size);
        MainMenu::register_screen(host);
        for (const char* name : {"AuthScreen", "DeckBuilder", "StoryMode", "BattleBoard"}) {
            host.register_screen(QString::fromLatin1(name), [] { return new Element(); });
        }
        QObject::connect(&host, &ScreenHost::screen_changed, &host,
                         [this](const QString& name) { switched << name; });
        if (!rig.launch(args)) {
            qFatal("fake server did not start");
        }
        Services::add(GameSession::SERVICE_NAME, rig.session.get());
    }
    ~LobbyRig() { Services::remove(GameSession::SERVICE_NAME); }

    GameSession& session() { return *rig.session; }
    FakeGameServer& server() { return rig.server; }
    MainMenu* lobby() { return qobject_cast<MainMenu*>(host.current_screen()); }

    void step(double dt = 1.0 / 60.0) { rig.drive->step(dt); }
    void run_for(double seconds) { rig.drive->run_for(seconds, 1.0 / 60.0); }

    // Shows the lobby (its entering runs in the frame that applies the switch).
    MainMenu* enter() {
        host.change_screen(MainMenu::SCREEN_NAME);
        step();
        return lobby();
    }

    QStringList full_deck(const QString& hero_class = QStringLiteral("CHUPACABRA")) {
        return catalogue.catalogue.get_starter_deck_cards(hero_class);
    }
    QJsonObject deck(const QString& id, const QString& hero_class = QStringLiteral("CHUPACABRA"),
                     int cards = 30) {
        QStringList ids = full_deck(hero_class).mid(0, cards);
        return {{"id", id},
                {"name", QStringLiteral("Deck ") + id},
                {"hero_class", hero_class},
                {"cards", QJsonArray::fromStringList(ids)},
                {"orixa_id", ""},
                {"has_conde_quest", false}};
    }
    // The session's selection: a full deck under this id.
    void select(const QString& id) {
        session().selected_deck_cards = full_deck();
        session().selected_deck_id = id;
    }
    // Enters with this deck list served and the selection's id, once the list is in and the
    // socket open; null when either did not happen.
    MainMenu* enter_online(const QJsonArray& decks, const QString& selected) {
        select(selected);
        serve_decks(decks);
        MainMenu* menu = enter();
        return menu && list_answered() && connected() ? menu : nullptr;
    }
    void serve_decks(const QJsonArray& decks, int status = 200) {
        server().on_http("GET", MainMenu::DECKS_PATH, {status, Json::compact(decks)});
    }
    int requests(const QByteArray& method, const QString& path) const {
        int count = 0;
        for (const auto& request : rig.server.http_requests()) {
            count += request.method == method && request.path == path;
        }
        return count;
    }
    // Waits for the lobby's deck list request to be answered.
    bool list_answered() {
        return pump_until([this] { return lobby() && !lobby()->deck_list()->is_fetching(); });
    }
    bool connected() {
        return rig.drive->run_until([this] { return session().is_ws_connected(); }, 2.0, 1.0 / 60.0);
    }
    QStringList actions() {
        rig.drive->sync();
        return rig.drive->actions(rig.server.last_connection());
    }

    QString screenshot(const QString& name) { return save_screenshot(host.tree(), name); }
};

} // namespace vd::test
