// The lobby's play gating, saved-deck list, deck rules, deletion and matchmaking display against the
// fake game server, with the frame clock stepped by hand.
#include "lobby_rig.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/text_field.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QTest>

using namespace vd::test;

// Drives the lobby from deck list to match start, with a rig that holds the session, a scripted
// server and the host that switches screens. A typical case scripts the deck list and the
// session's selection, enters the lobby, waits for the list and the socket, then presses a button.
// It compares what the player reads in the toast or overlay with what the play gate keeps queued
// and which actions reached the server. Scripting comes before entering, because entering the
// lobby already asks for the list. Each pass or data row builds its own rig, so no session state
// carries over.
class TestMainMenuPlay : public QObject {
    Q_OBJECT
private slots:
    // Both passes use an id that matches no saved deck, so the card count alone decides. Thirty
    // cards keep the selection with its quest flag, while 29 cards are swapped for the chupacabra
    // starter, which brings the count back to 30.
    void entering_keeps_a_full_selection_and_replaces_a_short_one() {
        for (int cards : {30, 29}) {
            LobbyRig lobby;
            GameSession& s = lobby.session();
            s.selected_deck_id = QStringLiteral("not_saved");
            s.selected_deck_cards = lobby.full_deck().mid(0, cards);
            s.selected_has_conde_quest = true;
            MainMenu* menu = lobby.enter();
            QVERIFY(menu);
            if (cards == 30) {
                QCOMPARE(s.selected_deck_id, QStringLiteral("not_saved"));
                QVERIFY(s.selected_has_conde_quest);
            } else {
                QCOMPARE(s.selected_deck_id, QStringLiteral("starter_chupacabra"));
                QCOMPARE(s.selected_deck_cards.size(), 30);
            }
            // The kicker reads the same in both passes: neither a kept unsaved id nor the starter
            // is shown as an equipped saved deck.
            QCOMPARE(menu->deck_kicker()->text(), QStringLiteral("NENHUM BARALHO EQUIPADO"));
        }
    }

    // The gate has one slot for a waiting action, so a later press overwrites an earlier one. The
    // case follows that slot through two early presses, a list that times out, and a second
    // request that is answered.
    void presses_before_the_list_queue_only_the_last_action() {
        LobbyRig lobby;
        lobby.serve_decks({});
        // The held answer leaves the list request open, so both presses below land while the gate
        // cannot yet tell whether d1 is a saved deck.
        lobby.server().on_http("GET", MainMenu::DECKS_PATH, {200, {}, "application/json", true}); // held
        lobby.select(QStringLiteral("d1"));
        MainMenu* menu = lobby.enter();
        QVERIFY(lobby.connected());
        menu->pve_button()->pressed();
        QCOMPARE(menu->toast_label()->text(), MainMenu::TEXT_LOADING_DECKS);
        menu->create_room_button()->pressed();
        QCOMPARE(menu->play_gate()->pending_action(), MainMenu::CREATE_PVP);
        // Waits for the first request to arrive, then pumps 50 ms more. A second request caused by
        // either press would show up in that time and raise the count to 2.
        QVERIFY(pump_until([&] { return lobby.requests("GET", MainMenu::DECKS_PATH) == 1; }));
        pump_for(50);
        QCOMPARE(lobby.requests("GET", MainMenu::DECKS_PATH), 1); // one request under way

        // The list times out after 15 s: the flag clears, the action stays queued.
        lobby.run_for(15.1);
        // The fetching flag has to clear on a timeout, otherwise the next press would count the
        // dead request as still under way and the queued action would wait forever.
        QVERIFY(!menu->deck_list()->is_fetching());
        QCOMPARE(menu->play_gate()->pending_action(), MainMenu::CREATE_PVP);

        lobby.serve_decks({lobby.deck("d1")});
        // This press has a double role: it queues the same action again and starts a new list
        // request, which is now answered with d1.
        menu->create_room_button()->pressed();
        QVERIFY(lobby.list_answered());
        QVERIFY(menu->has_saved_selection());
        const QStringList sent = lobby.actions();
        // CREATE_PVP was queued before the timeout and pressed again after it, yet it goes out
        // once. The overwritten CREATE_PVE never goes out.
        QCOMPARE(sent.count("CREATE_PVP"), 1);
        QVERIFY(!sent.contains("CREATE_PVE"));
        QVERIFY(menu->play_gate()->pending_action().isEmpty());
    }

    // The list is already loaded with d1 equipped, so the missing socket is the one thing that can
    // hold the action back.
    void queued_action_waits_for_the_connection() {
        LobbyRig lobby;
        MainMenu* menu = lobby.enter_online({lobby.deck("d1")}, QStringLiteral("d1"));
        QVERIFY(menu);
        QVERIFY(menu->deck_list()->is_loaded());
        lobby.rig.drive->drop(); // no display: nothing reconnects by itself
        QVERIFY(!lobby.session().is_ws_connected());
        menu->find_button()->pressed();
        QCOMPARE(menu->toast_label()->text(), MainMenu::TEXT_CONNECTING);
        QCOMPARE(menu->play_gate()->pending_action(), MainMenu::FIND_MATCH);
        // With automatic reconnection out of play, the press itself has to bring the socket back.
        // The queued search then goes out without another press.
        QVERIFY(lobby.connected());
        QVERIFY(menu->is_searching());
        QVERIFY(lobby.actions().contains("FIND_MATCH"));
    }

    // One row selects an id the list lacks, the other an id the list has but marks as a starter.
    // They fail for different reasons and must end in the same refusal.
    void refusals_send_and_queue_nothing_data() {
        QTest::addColumn<QString>("selected");
        QTest::newRow("deck not in the list") << QStringLiteral("gone");
        QTest::newRow("starter listed by the server") << QStringLiteral("starter_chupacabra");
    }
    void refusals_send_and_queue_nothing() {
        QFETCH(QString, selected);
        LobbyRig lobby;
        QJsonObject starter = lobby.deck(QStringLiteral("starter_chupacabra"));
        starter["is_starter"] = true;
        lobby.serve_decks({lobby.deck("d1"), starter});
        lobby.select(selected);
        MainMenu* menu = lobby.enter();
        QVERIFY(lobby.list_answered());
        // List and socket are both in before the press, so nothing is left to wait for: the action
        // is either sent or refused. An empty queue therefore means a refusal, not a postponed
        // action.
        QVERIFY(lobby.connected());
        QVERIFY(!menu->has_saved_selection());
        menu->pve_button()->pressed();
        QCOMPARE(menu->toast_label()->text(), MainMenu::TEXT_CHOOSE_DECK);
        QVERIFY(menu->play_gate()->pending_action().isEmpty());
        QVERIFY(!lobby.actions().contains("CREATE_PVE"));
    }

    // A code of three spaces trims to nothing and is refused before the gate queues anything. The
    // second code, " ab12c ", becomes "AB12C" both in the gate and in the frame sent.
    void room_code_is_trimmed_and_upper_cased() {
        LobbyRig lobby;
        MainMenu* menu = lobby.enter_online({lobby.deck("d1")}, QStringLiteral("d1"));
        QVERIFY(menu);
        menu->room_code_field()->set_text(QStringLiteral("   "));
        menu->join_room_button()->pressed();
        QCOMPARE(menu->toast_label()->text(), MainMenu::TEXT_ROOM_CODE_EMPTY);
        QVERIFY(menu->play_gate()->pending_action().isEmpty());
        menu->room_code_field()->set_text(QStringLiteral(" ab12c "));
        menu->join_room_button()->pressed();
        QCOMPARE(menu->play_gate()->pending_room_code(), QStringLiteral("AB12C"));
        QVERIFY(lobby.actions().contains("JOIN_PVP"));
        bool found = false;
        // The list of actions holds names without their data, so the frames are searched for one
        // that carries both JOIN_PVP and the cleaned code. The |= keeps an earlier hit when later
        // frames do not match.
        for (const auto& frame : lobby.server().frames()) {
            found |= frame.action() == "JOIN_PVP" && Json::get_string(frame.json(), u"room_code") == "AB12C";
        }
        QVERIFY(found);
    }

    // Deck d2 belongs to another hero and carries the override flag, so choosing it has to change
    // the deck id, the hero id and the dirty mark together.
    void choosing_a_deck_applies_it_and_session_override_marks_it_dirty() {
        LobbyRig lobby;
        QJsonObject other = lobby.deck("d2", QStringLiteral("MESTRE_GINGA"));
        other["is_session_override"] = true;
        other["orixa_id"] = "x";
        lobby.serve_decks({lobby.deck("d1"), other});
        lobby.select(QStringLiteral("d1"));
        MainMenu* menu = lobby.enter();
        QVERIFY(lobby.list_answered());
        QVERIFY(menu->has_saved_selection());
        const QString before = lobby.session().selected_hero_id;
        // Raises the gallery's own signal, the one a tap on an unequipped tile gives, so the
        // lobby's handling is checked without any pointer events.
        menu->deck_gallery()->deck_chosen(other);
        QCOMPARE(lobby.session().selected_deck_id, QStringLiteral("d2"));
        QVERIFY(lobby.session().selected_deck_dirty);
        const QString hero = Json::get_string(lobby.catalogue.catalogue.get_hero("MESTRE_GINGA"), u"id");
        QCOMPARE(lobby.session().selected_hero_id, hero);
        // Without this check the comparison above could pass on a hero that had been selected from
        // the start.
        QVERIFY(hero != before);
        // The session is updated at once, while the gallery is given two frames to take over the
        // new id.
        lobby.step();
        lobby.step();
        QCOMPARE(menu->deck_gallery()->selected_id, QStringLiteral("d2"));
    }

    // Letters, digits and - . _ ~ stay as they are, and other characters become percent codes.
    // Left raw, the slash in "a/b?c#d" would add a path segment, the question mark would start a
    // query and the hash a fragment.
    void delete_path_encoding_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "abc-1_2.3~"
                               << "/api/decks/abc-1_2.3~";
        QTest::newRow("space") << "a b"
                               << "/api/decks/a%20b";
        QTest::newRow("slash and query") << "a/b?c#d"
                                         << "/api/decks/a%2Fb%3Fc%23d";
        // An id of one or two dots consists of characters that encoding leaves alone, yet in a URL
        // path it means this or the parent level: "/api/decks/.." resolves to "/api". Such ids get
        // an empty path, as does an empty id, which would name no deck.
        QTest::newRow("dot") << "."
                             << "";
        QTest::newRow("dot dot") << ".."
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void delete_path_encoding() {
        QFETCH(QString, id);
        QFETCH(QString, path);
        QCOMPARE(MainMenu::deck_delete_path(id), path);
    }

    // Follows a deletion from request to reloaded list, then a failed one and one that must not be
    // sent. The id has a space, which travels as %20, while the server's records show the decoded
    // path.
    void deleting_the_equipped_deck_clears_the_selection() {
        LobbyRig lobby;
        lobby.serve_decks({lobby.deck("my deck"), lobby.deck("d2")});
        lobby.server().on_http("DELETE", "/api/decks/my deck", {200, "{}"});
        lobby.select(QStringLiteral("my deck"));
        MainMenu* menu = lobby.enter();
        QVERIFY(lobby.list_answered());
        QVERIFY(menu->has_saved_selection());
        // The shorter list is scripted before the deletion, because a successful deletion reloads
        // the list by itself. Request 1 came from entering the lobby and request 2 is that reload.
        lobby.serve_decks({lobby.deck("d2")});
        menu->_delete_saved_deck(lobby.deck("my deck"));
        QVERIFY(pump_until([&] { return lobby.requests("GET", MainMenu::DECKS_PATH) == 2; }));
        QVERIFY(lobby.list_answered());
        QVERIFY(lobby.session().selected_deck_id.isEmpty());
        QCOMPARE(menu->toast_label()->text(),
                 QStringLiteral("Baralho excluído. Espaço liberado para criar outro."));
        QCOMPARE(menu->deck_kicker()->text(), QStringLiteral("NENHUM BARALHO EQUIPADO"));
        QCOMPARE(lobby.requests("DELETE", "/api/decks/my deck"), 1);

        // A failed deletion says so; a starter id sends nothing.
        lobby.server().on_http("DELETE", "/api/decks/d2", {500, "{}"});
        menu->_delete_saved_deck(lobby.deck("d2"));
        QVERIFY(pump_until([&] { return lobby.requests("DELETE", "/api/decks/d2") == 1; }));
        // The request reaching the server comes before its reply reaches the lobby, so the toast
        // needs a wait of its own.
        QVERIFY(pump_until([&] {
            return menu->toast_label()->text() ==
                   QStringLiteral("Não foi possível excluir. Tente novamente.");
        }));
        menu->_delete_saved_deck(lobby.deck("starter_saci"));
        // Gives a wrongly sent request 50 ms to reach the server; checking for zero straight away
        // would pass even if one were on its way.
        pump_for(50);
        QCOMPARE(lobby.requests("DELETE", "/api/decks/starter_saci"), 0);
    }

    // Visitors and signed-in players see different labels on the account button. Each row supplies
    // the label, which is checked both inside the toast and on the button, so the two cannot drift
    // apart.
    void deck_list_401_says_the_session_expired_data() {
        QTest::addColumn<bool>("signed_in");
        QTest::addColumn<QString>("button");
        QTest::newRow("visitor") << false << QStringLiteral("Entrar");
        QTest::newRow("signed in") << true << QStringLiteral("Sair da conta");
    }
    void deck_list_401_says_the_session_expired() {
        QFETCH(bool, signed_in);
        QFETCH(QString, button);
        LobbyRig lobby;
        if (signed_in) {
            lobby.session().set_authenticated_session("old", {{"id", 7}, {"username", "ana_m"}}, false);
        }
        lobby.serve_decks({}, 401);
        MainMenu* menu = lobby.enter();
        QVERIFY(lobby.list_answered());
        // The text names the button the account menu really shows, which leads to the sign-in screen.
        const QString expected =
            QStringLiteral("Sessão expirada. Toque na sua conta, no alto à direita, e em '") + button +
            QStringLiteral("' para entrar de novo.");
        QVERIFY(pump_until([&] { return menu->toast_label()->text() == expected; }));
        QCOMPARE(menu->account_popup()->account_button()->text(), button);
        // A refused list must not count as a loaded empty one, or a saved deck would look as if it
        // were missing from the list.
        QVERIFY(!menu->deck_list()->is_loaded());
    }

    // Runs the overlay through its life: shown by a press, updated by the server, timed, then
    // ended by a cancel, by an error and by leaving the lobby.
    void matchmaking_overlay_counts_queue_time() {
        LobbyRig lobby;
        MainMenu* menu = lobby.enter_online({lobby.deck("d1")}, QStringLiteral("d1"));
        QVERIFY(menu);
        menu->find_button()->pressed();
        QVERIFY(menu->matchmaking_overlay()->is_visible());
        QVERIFY(menu->matchmaking_overlay()->detail_label()->text().endsWith(
            QStringLiteral("Buscando oponente online... (1 na fila)")));
        // A reported queue of 0 is shown as 1, since the searching player is in the queue too.
        emit lobby.session().matchmaking_searching(0, QStringLiteral("Na fila"));
        QVERIFY(menu->matchmaking_overlay()->detail_label()->text().endsWith(
            QStringLiteral("Na fila (1 na fila)")));
        // 754 steps of 0.1 s make 75.4 s, and the fraction is dropped: 75 s reads 01:15. The spare
        // 0.4 s keeps rounding in the summed steps from tipping the result.
        for (int i = 0; i < 754; ++i) {
            FrameClock::instance().step(0.1);
        }
        QCOMPARE(menu->matchmaking_overlay()->timer_label()->text(), QStringLiteral("Tempo na fila: 01:15"));
        // The number of dots grows every half second and wraps after three. At 0.4 s there is one,
        // at 0.5 s two, at 1.2 s three, and at 1.5 s it is back to one.
        QCOMPARE(MainMenu::searching_heading(0.4), QStringLiteral("PROCURANDO INIMIGO ONLINE."));
        QCOMPARE(MainMenu::searching_heading(0.5), QStringLiteral("PROCURANDO INIMIGO ONLINE.."));
        QCOMPARE(MainMenu::searching_heading(1.2), QStringLiteral("PROCURANDO INIMIGO ONLINE..."));
        QCOMPARE(MainMenu::searching_heading(1.5), QStringLiteral("PROCURANDO INIMIGO ONLINE."));

        // The marker text shows that a cancel hides the overlay without writing a toast.
        menu->toast_label()->set_text(QStringLiteral("keep"));
        emit lobby.session().matchmaking_cancelled();
        QVERIFY(!menu->matchmaking_overlay()->is_visible());
        QCOMPARE(menu->toast_label()->text(), QStringLiteral("keep"));
        // Brings the overlay back so that the error has a search to end. The server's tags must
        // then appear as typed characters, which is why the toast must not be in markup mode.
        menu->_show_matchmaking_searching(3, QStringLiteral("x"));
        emit lobby.session().server_error(QStringLiteral("<b>falhou</b>"));
        QVERIFY(!menu->is_searching());
        QCOMPARE(menu->toast_label()->text(), QStringLiteral("Erro: <b>falhou</b>"));
        QVERIFY(!menu->toast_label()->is_markup());

        // Leaving while a search is shown cancels it first.
        menu->_show_matchmaking_searching(1, QStringLiteral("x"));
        menu->story_button()->pressed();
        QVERIFY(lobby.actions().contains("CANCEL_MATCHMAKING"));
        // The press only asks for the new screen; the switch is looked for after the next frame.
        lobby.step();
        QCOMPARE(lobby.switched.last(), QStringLiteral("StoryMode"));
    }

    // No deck is selected and no search is running here, so the session's signal alone has to move
    // the player to the match.
    void match_started_switches_to_the_match_screen() {
        LobbyRig lobby;
        MainMenu* menu = lobby.enter();
        QVERIFY(menu);
        emit lobby.session().match_started({{"match_id", "m1"}});
        lobby.step();
        QCOMPARE(lobby.host.current_name(), QStringLiteral("BattleBoard"));
    }

    // The flag stands in for a press made before the list is in: the search still needs both the
    // list and the socket before it starts.
    void rematch_flag_starts_a_search_once_the_list_is_in() {
        LobbyRig lobby;
        lobby.select(QStringLiteral("d1"));
        lobby.session().auto_find_match = true;
        lobby.serve_decks({lobby.deck("d1")});
        MainMenu* menu = lobby.enter();
        // The flag is used up on entry, so coming back to the lobby later does not start another
        // search.
        QVERIFY(!lobby.session().auto_find_match);
        QVERIFY(lobby.list_answered());
        QVERIFY(lobby.connected());
        lobby.step();
        QVERIFY(pump_until([&] { return menu->is_searching(); }));
        QVERIFY(lobby.actions().contains("FIND_MATCH"));
    }

    void visitor_account_button_signs_out_to_the_account_screen() {
        LobbyRig lobby;
        MainMenu* menu = lobby.enter();
        QCOMPARE(menu->account_chip()->text(), QStringLiteral("Visitante · Entrar"));
        QCOMPARE(menu->account_popup()->account_button()->text(), QStringLiteral("Entrar"));
        menu->account_popup()->player_name_field()->line_edit()->setText(QString());
        // An emptied name field must not leave the player nameless: the session falls back to
        // "Jogador".
        emit menu->account_popup()->player_name_field()->text_changed(QString());
        QCOMPARE(lobby.session().player_name(), QStringLiteral("Jogador"));
        menu->account_popup()->account_button()->pressed();
        lobby.step();
        QCOMPARE(lobby.host.current_name(), QStringLiteral("AuthScreen"));
    }

    // Names and messages may themselves contain placeholders. Chained QString::arg calls would
    // fill those too: "%1 · %2" given "%2" and then a hero name would show the hero twice.
    void outside_text_is_substituted_once_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("placeholder") << QStringLiteral("%1");
        QTest::newRow("two placeholders") << QStringLiteral("%2%3");
        QTest::newRow("percent sign") << QStringLiteral("100%");
    }
    void outside_text_is_substituted_once() {
        QFETCH(QString, text);
        LobbyRig lobby;
        QJsonObject deck = lobby.deck("d1");
        deck["name"] = text;
        MainMenu* menu = lobby.enter_online({deck}, QStringLiteral("d1"));
        QVERIFY(menu);
        lobby.session().set_player_name(text);
        // Pushes a real frame instead of emitting the signal, so the text also passes through the
        // session's parsing. The same text serves as player name, deck name and message, which
        // tries every slot of the overlay line.
        lobby.server().push(
            lobby.server().last_connection(),
            QJsonObject{{"type", "MATCHMAKING_SEARCHING"}, {"queue_size", 4}, {"message", text}});
        QVERIFY(pump_until([&] {
            lobby.step();
            return menu->is_searching();
        }));
        const QString hero = Json::get_string(lobby.catalogue.catalogue.get_hero("CHUPACABRA"), u"name");
        // The expected line is joined with +, which does not interpret placeholders. For "%1" it
        // starts with "%1 · ", followed by the hero's name.
        QCOMPARE(menu->matchmaking_overlay()->detail_label()->text(),
                 text + " · " + hero + " · " + text + "\n" + text + " (4 na fila)");

        lobby.server().push(lobby.server().last_connection(),
                            QJsonObject{{"type", "ROOM_CREATED"}, {"room_code", text}, {"message", text}});
        QVERIFY(pump_until([&] {
            lobby.step();
            return !lobby.session().current_room_code().isEmpty();
        }));
        QCOMPARE(menu->toast_label()->text(), text + " (Compartilhe o código: " + text + ")");
    }

    void a_text_that_came_before_the_socket_opened_stays() {
        // The rematch search is refused once the list is in, before the socket opens.
        LobbyRig lobby;
        lobby.select(QStringLiteral("gone"));
        lobby.session().auto_find_match = true;
        lobby.serve_decks({lobby.deck("d1")});
        MainMenu* menu = lobby.enter();
        // Closes the socket but leaves the list request running, so the refusal is written while
        // the lobby is offline.
        lobby.session().disconnect_from_server(false);
        QVERIFY(lobby.list_answered());
        lobby.step();
        QCOMPARE(menu->toast_label()->text(), MainMenu::TEXT_CHOOSE_DECK);
        QVERIFY(!lobby.session().is_ws_connected());
        lobby.session().connect_to_server();
        QVERIFY(lobby.connected());
        lobby.step();
        // Connecting may clear only the lobby's own waiting text. A refusal that was already
        // showing must survive, or the player would never learn why no search began.
        QCOMPARE(menu->toast_label()->text(), MainMenu::TEXT_CHOOSE_DECK);

        // The lobby's own waiting text goes once connected.
        lobby.session().disconnect_from_server(false);
        menu->room_code_field()->line_edit()->setText(QStringLiteral("abc"));
        lobby.serve_decks({lobby.deck("d1")});
        lobby.select(QStringLiteral("d1"));
        // The session's selection was changed behind the lobby's back, so the lobby has to match
        // it against the list again before it sees d1 as saved.
        menu->_refresh_deck_dropdown();
        QVERIFY(menu->has_saved_selection());
        menu->_on_join_pvp();
        QCOMPARE(menu->toast_label()->text(), MainMenu::TEXT_CONNECTING);
        QVERIFY(lobby.connected());
        QVERIFY(menu->toast_label()->text().isEmpty());
        QVERIFY(lobby.actions().contains("JOIN_PVP"));
    }

    // The popup has room for the display name and the @username, while the chip shows the display
    // name alone.
    void signed_in_account_bar() {
        LobbyRig lobby;
        lobby.session().set_authenticated_session(
            "tok", {{"id", 7}, {"username", "ana_m"}, {"display_name", "Ana Maria"}}, false);
        MainMenu* menu = lobby.enter();
        QCOMPARE(menu->account_popup()->account_label()->text(), QStringLiteral("Ana Maria (@ana_m)"));
        QCOMPARE(menu->account_popup()->account_button()->text(), QStringLiteral("Sair da conta"));
        QCOMPARE(menu->account_chip()->text(), QStringLiteral("Ana Maria"));
    }

    void a_deletion_that_cannot_start_says_there_is_no_connection() {
        // The host option is a single space, which leaves no server to reach. The deletion fails
        // before any request starts, so the toast is there without pumping.
        LobbyRig lobby(QSizeF(1600, 900), {QStringLiteral("--server-host= ")});
        MainMenu* menu = lobby.enter();
        menu->_delete_saved_deck(lobby.deck("d1"));
        QCOMPARE(menu->toast_label()->text(), QStringLiteral("Sem conexão para excluir o baralho."));
        QVERIFY(!menu->deck_gallery()->is_details_open());
    }
};

// Q_OBJECT in a .cpp needs the generated moc file included below the class; without it the class's
// meta-object code is missing and the test does not link.
VD_TEST(TestMainMenuPlay)
#include "test_main_menu_play.moc"
