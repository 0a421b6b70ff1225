/*
 * Checks which hero and deck a GameSession holds at start-up, after a switch of class starter,
 * after writes through the session and after sign-out. SessionTestEnv is built before each
 * GameSession, and a CatalogueService, where the case wants deck data, before both. Writes made
 * through update_deck_selection, set_deck_selection or a match start are counted by a spy on
 * deck_selection_changed, while the sign-out case writes the public fields directly.
 */
#include "core/deck_selection.h"
#include "core/game_session.h"
#include "session_rig.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using vd::test::CatalogueService;

class TestGameSessionDeckSelection : public QObject {
    Q_OBJECT
private slots:
    void start_up_equips_the_chupacabra_starter() {
        CatalogueService service;
        SessionTestEnv env(false);
        GameSession session;
        QCOMPARE(session.selected_hero_id, QString("hero_seu_chupacabra"));
        QCOMPARE(session.selected_deck_id, QString("starter_chupacabra"));
        QCOMPARE(session.selected_deck_name, QString("Inicial: Seu Chupacabra"));
        // The expected cards are read from the same catalogue, so the case keeps passing when the
        // starter list itself is edited.
        QCOMPARE(session.selected_deck_cards, service.catalogue.get_starter_deck_cards("CHUPACABRA"));
        QVERIFY(session.holds_full_deck());
        QCOMPARE(session.selected_orixa_id, QString());
        QVERIFY(!session.selected_has_conde_quest);
        QVERIFY(!session.selected_deck_dirty);
        QCOMPARE(session.selected_opponent_hero_id, QString());
        // -1 stands for no opponent deck chosen, in line with the empty opponent hero id.
        QCOMPARE(session.selected_opponent_deck_index, -1);
        QCOMPARE(session.selected_story_stage_id, QString());
        QVERIFY(session.story_deck_selection_by_class.isEmpty());
        QVERIFY(!session.auto_find_match);
        QCOMPARE(session.campaign_progress, CampaignProgress::default_record());
    }

    // Hero and deck ids do not depend on the catalogue, but the name and cards do: the name falls
    // back to "Inicial Chupacabra" and the card list stays empty, so the deck cannot count as
    // full.
    void start_up_without_a_catalogue() {
        SessionTestEnv env(false);
        GameSession session;
        QCOMPARE(session.selected_hero_id, QString("hero_seu_chupacabra"));
        QCOMPARE(session.selected_deck_id, QString("starter_chupacabra"));
        QCOMPARE(session.selected_deck_name, QString("Inicial Chupacabra"));
        QVERIFY(session.selected_deck_cards.isEmpty());
        QVERIFY(!session.holds_full_deck());
    }

    void another_class_starter() {
        CatalogueService service;
        DeckSelection selection;
        // Both fields start out filled, so the checks below prove that use_starter_deck resets
        // them.
        selection.selected_deck_dirty = true;
        selection.selected_orixa_id = "orixa_teste";
        selection.use_starter_deck(&service.catalogue, "O_BISPO");
        QCOMPARE(selection.selected_deck_id, QString("starter_o_bispo"));
        QCOMPARE(selection.selected_deck_name, QString("Inicial: O Bispo"));
        QCOMPARE(selection.selected_deck_cards, service.catalogue.get_starter_deck_cards("O_BISPO"));
        QCOMPARE(selection.selected_orixa_id, QString());
        QVERIFY(!selection.selected_deck_dirty);
        // A class the catalogue has no starter deck for.
        selection.use_starter_deck(nullptr, "CAPITAO_CANGACO");
        // The catalogue pointer is null here, so the name is made from the class key alone:
        // CAPITAO_CANGACO becomes "Capitao Cangaco" after the prefix "Inicial".
        QCOMPARE(selection.selected_deck_name, QString("Inicial Capitao Cangaco"));
        QVERIFY(selection.selected_deck_cards.isEmpty());
    }

    void writers_are_heard_when_the_selection_changes() {
        CatalogueService service;
        SessionTestEnv env(false);
        GameSession session;
        QSignalSpy changed(&session, &GameSession::deck_selection_changed);
        session.update_deck_selection([](DeckSelection& s) { s.selected_opponent_deck_index = 2; });
        QCOMPARE(changed.count(), 1);
        // Writing the value already held must stay silent, so the count remains 1.
        session.update_deck_selection([](DeckSelection& s) { s.selected_opponent_deck_index = 2; });
        QCOMPARE(changed.count(), 1); // no change, nothing told
        QCOMPARE(session.selected_opponent_deck_index, 2);

        // A saved deck of another class: its hero, id (a number as text), cards and flags.
        DeckSelection copy = session.deck_selection();
        // Equipping works on a copy; the session sees nothing until set_deck_selection, which then
        // tells of all the changed fields with one signal.
        copy.equip_deck({{"id", 42},
                         {"name", "Maré"},
                         {"hero_class", "O_BISPO"},
                         {"cards", QJsonArray{"a", 5, "b"}},
                         {"orixa_id", "orixa_x"},
                         {"has_conde_quest", true},
                         {"is_session_override", true}},
                        &service.catalogue);
        session.set_deck_selection(copy);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(session.selected_hero_id, Json::get_string(service.catalogue.get_hero("O_BISPO"), u"id"));
        QCOMPARE(session.selected_deck_id, QString("42"));
        // The number 5 in the card list is no string and is dropped, leaving a and b.
        QCOMPARE(session.selected_deck_cards, (QStringList{"a", "b"}));
        QVERIFY(session.selected_has_conde_quest);
        // The is_session_override flag of the deck is what turns up as selected_deck_dirty.
        QVERIFY(session.selected_deck_dirty);
        QCOMPARE(session.selected_opponent_deck_index, 2); // the opponent choice is not the deck's

        // A match start clears the story stage; a story start sets it.
        session.start_story_match("story_chupacabra_03");
        QCOMPARE(changed.count(), 3);
        session.start_pve_match();
        // Clearing the stage counts as a change only because the story start had set one, hence 3
        // and then 4.
        QCOMPARE(changed.count(), 4);
        QVERIFY(session.selected_story_stage_id.isEmpty());
    }

    void sign_out_keeps_the_selection_and_forgets_the_story_choices() {
        SessionTestEnv env(false);
        GameSession session;
        session.set_authenticated_session("tok", {{"id", "u1"}, {"username", "ana"}});
        // Each value differs from its start-up default, so a reset by logout would show in the
        // checks below.
        session.selected_hero_id = "hero_o_bispo";
        session.selected_deck_id = "d-42";
        session.selected_deck_cards = {"a", "b"};
        session.selected_deck_dirty = true;
        session.selected_story_stage_id = "story_chupacabra_03";
        session.auto_find_match = true;
        session.story_deck_selection_by_class.insert("O_BISPO", {{"id", "d-42"}, {"source", "Salvo"}});
        session.campaign_progress.insert("gold", 300);

        session.logout();
        QVERIFY(session.story_deck_selection_by_class.isEmpty());
        // Campaign progress and story choices belong to the user and go back to their defaults;
        // the equipped deck, the story stage and auto_find_match stay.
        QCOMPARE(session.campaign_progress, CampaignProgress::default_record());
        QCOMPARE(session.selected_hero_id, QString("hero_o_bispo"));
        QCOMPARE(session.selected_deck_id, QString("d-42"));
        QCOMPARE(session.selected_deck_cards, (QStringList{"a", "b"}));
        QVERIFY(session.selected_deck_dirty);
        QCOMPARE(session.selected_story_stage_id, QString("story_chupacabra_03"));
        QVERIFY(session.auto_find_match);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
VD_TEST(TestGameSessionDeckSelection)
#include "test_game_session_deck_selection.moc"
