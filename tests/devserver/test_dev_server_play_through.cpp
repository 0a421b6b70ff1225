// A first run against the development server through the real screens: a new account registered
// on the account screen, a deck saved over the server's deck API that the lobby lists and equips,
// and a match against the computer that lands on the match screen with the server's match id.
#include "core/screen_names.h"
#include "core/session_rig.h"
#include "core/session_test_env.h"
#include "dev_server_harness.h"
#include "platform/json.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/text_field.h"
#include "platform/scene/element.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "support/network_pump.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/account/auth_screen.h"
#include "ui/lobby/deck_tile.h"
#include "ui/lobby/main_menu.h"
#include "ui/lobby/saved_deck_gallery.h"
#include "ui/match/battle_board.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

using vd::test::pump_until;

namespace {
bool run_until(const std::function<bool()>& condition, int timeout_ms = 10000) {
    return run_frames_until(condition, timeout_ms);
}

// Lets the screen's pending switches and layouts happen.
void settle_frames(int frames = 3) {
    for (int i = 0; i < frames; ++i) {
        FrameClock::instance().step(1.0 / 60.0);
    }
}

using vd::test::type_into;

void click(ScreenHost& host, Control* control) {
    vd::test::click(host.tree(), control);
}
} // namespace

class TestDevServerPlayThrough : public QObject {
    Q_OBJECT
private slots:
    void a_new_player_registers_saves_a_deck_and_starts_a_match_against_the_computer() {
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        SessionTestEnv env; // with a display: the account screen checks the server's health
        DevServerHarness harness;
        QVERIFY(harness.start());
        env.point_at(harness.server().port());
        vd::test::CatalogueService catalogue;
        GameSession session;
        Services::add(GameSession::SERVICE_NAME, &session);
        const auto offered = qScopeGuard([] { Services::remove(GameSession::SERVICE_NAME); });
        QJsonObject match_started;
        connect(&session.socket(), &GameSocket::message_received, this, [&](const QByteArray& text) {
            const QJsonObject packet = Json::parse_object(text).value_or(QJsonObject());
            if (Json::get_string(packet, u"type") == u"MATCH_STARTED") {
                match_started = packet;
            }
        });

        // The screens as the application registers them.
        ScreenHost host;
        host.tree().set_size(QSizeF(1600, 900));
        host.register_screen(ScreenNames::DECK_STUDIO, [] { return new Element(); }); // not driven here
        host.register_screen(AuthScreen::SCREEN_NAME, [&host] { return new AuthScreen(&host); });
        MainMenu::register_screen(host);
        BattleBoard::register_screen(host);
        host.change_screen(AuthScreen::SCREEN_NAME);
        FrameClock::instance().step(1.0 / 60.0);
        auto* auth = qobject_cast<AuthScreen*>(host.current_screen());
        QVERIFY(auth);
        QVERIFY2(run_until([&] { return auth->flow().server_online(); }),
                 qPrintable(auth->health_label()->text()));
        settle_frames();
        QCOMPARE(auth->health_label()->text(), QStringLiteral("Online"));

        // Registration through the form, sent with Enter in the last field.
        click(host, auth->register_tab());
        QVERIFY(auth->is_register_mode());
        type_into(auth->register_username(), QStringLiteral("marisol"));
        type_into(auth->register_display_name(), QStringLiteral("Marisol"));
        type_into(auth->register_email(), QStringLiteral("marisol@example.com"));
        type_into(auth->register_password(), QStringLiteral("segredo1"));
        type_into(auth->register_confirm(), QStringLiteral("segredo1"));
        vd::test::press_enter(auth->register_confirm());
        QVERIFY(run_until([&] { return qobject_cast<MainMenu*>(host.current_screen()) != nullptr; }));
        QVERIFY(session.is_logged_in());
        QCOMPARE(session.player_name(), QStringLiteral("Marisol"));
        auto* menu = qobject_cast<MainMenu*>(host.current_screen());
        QVERIFY(run_until([&] { return menu->deck_list()->is_loaded() && session.is_ws_connected(); }));
        // A new account starts with one saved deck, the starter of the first hero, not yet equipped.
        QCOMPARE(menu->deck_gallery()->tiles().size(), 1);
        QVERIFY(!menu->deck_gallery()->tiles().constFirst()->is_equipped());

        // A deck saved with the session's own credentials, as the deck studio will save it.
        const QString bearer = QStringLiteral("Authorization: Bearer ") + session.auth_token();
        QVERIFY(session.get_auth_headers().contains(bearer));
        const QStringList cards = catalogue.catalogue.get_starter_deck_cards(QStringLiteral("CHUPACABRA"));
        QCOMPARE(cards.size(), SavedDeckGallery::DECK_SIZE);
        const auto saved = harness.post(MainMenu::DECKS_PATH,
                                        {{"name", "Maré Alta"},
                                         {"hero_class", "CHUPACABRA"},
                                         {"orixa_id", ""},
                                         {"has_conde_quest", false},
                                         {"cards", QJsonArray::fromStringList(cards)}},
                                        session.auth_token());
        QCOMPARE(saved.status, 200);
        const QString deck_id = SavedDeckGallery::deck_id(saved.object());
        QVERIFY(!deck_id.isEmpty());

        // Back from the collection, the lobby lists the deck; one tap on its tile equips it.
        click(host, menu->collection_button());
        QVERIFY(run_until([&] { return host.current_name() == ScreenNames::DECK_STUDIO; }));
        host.change_screen(ScreenNames::LOBBY);
        QVERIFY(run_until([&] {
            auto* lobby = qobject_cast<MainMenu*>(host.current_screen());
            return lobby && lobby->deck_list()->is_loaded() && lobby->deck_gallery()->tiles().size() == 2;
        }));
        menu = qobject_cast<MainMenu*>(host.current_screen());
        DeckTile* tile = menu->deck_gallery()->tiles().constLast();
        QCOMPARE(SavedDeckGallery::deck_id(tile->deck()), deck_id);
        QVERIFY(!tile->is_equipped());
        settle_frames();
        click(host, tile);
        QVERIFY(run_until([&] { return session.selected_deck_id == deck_id; }));
        QVERIFY(menu->has_saved_selection());
        QCOMPARE(session.selected_deck_name, QStringLiteral("Maré Alta"));
        QCOMPARE(session.selected_deck_cards, cards);
        QCOMPARE(menu->deck_name_label()->text(), QStringLiteral("Maré Alta"));

        // The match against the computer starts on the server and the lobby hands over to the
        // match screen, which shows the server's match.
        QCOMPARE(menu->pve_button()->text(), QStringLiteral("BATALHAR CONTRA A IA"));
        QVERIFY(run_until([&] { return session.is_ws_connected(); }));
        click(host, menu->pve_button());
        QVERIFY(run_until([&] { return host.current_name() == BattleBoard::SCREEN_NAME; }));
        const QString match_id = Json::get_string(Json::get_object(match_started, u"state"), u"match_id");
        QVERIFY(!match_id.isEmpty());
        auto* board = qobject_cast<BattleBoard*>(host.current_screen());
        QVERIFY(board);
        QCOMPARE(Json::get_string(board->_state, u"match_id"), match_id);
        QCOMPARE(board->_room_lbl->text(), QStringLiteral("Turno 1"));

        // Each command moves the scripted match on, the header with it; the last step is a win. The
        // computer's hero is drawn at random, and some heroes have longer matches of their own.
        for (int i = 0; i < 12 && !board->_game_over_overlay->is_visible(); ++i) {
            const QJsonObject before = board->_state;
            session.end_turn();
            QVERIFY(run_until([&] { return board->_state != before; }));
        }
        QVERIFY(board->_game_over_overlay->is_visible());
        QCOMPARE(board->_game_over_title->text(), BattleBoard::TEXT_VICTORY);
        QCOMPARE(board->_game_over_rematch_btn->text(), BattleBoard::TEXT_REMATCH_AI);
    }
};

VD_TEST(TestDevServerPlayThrough)
#include "test_dev_server_play_through.moc"
