// The story screen's deck list per class, the hand-over of the chosen deck, the briefing's mirror of
// the deck row and the start of story matches against the fake game server.
#include "platform/scene/controls/scroll_box.h"
#include "story_rig.h"
#include "support/screen_input.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace vd::test;

namespace {
const QString C = QStringLiteral("CHUPACABRA");
// Stage 1 of the class's first season, the one card(1) starts once season 1 is chosen.
const QString S1_STAGE = QStringLiteral("story_chupacabra_01");
} // namespace

// Each test builds its own rig, so nothing carries over from one to the next. A slot ending in
// _data supplies the rows for the slot of the same name, which Qt Test then runs once per row.
class TestStoryBriefing : public QObject {
    Q_OBJECT
private slots:
    void the_list_holds_only_full_decks_of_the_class() {
        StoryRig story;
        // One deck should pass and four should not: another class, an id beginning with
        // "starter_", 29 cards, and 31 cards. The last is the extra "x" in front of a 30-card
        // starter, cut at 31.
        story.serve_decks({story.deck("mine", C), story.deck("other", QStringLiteral("MESTRE_GINGA")),
                           story.deck("starter_custom", C), story.deck("short", C, 29),
                           story.deck("long", C, 31, {QStringLiteral("x")})});
        // Made before entry, so that a hand-over during the screen's own start-up would be
        // counted.
        QSignalSpy changed(&story.session(), &GameSession::deck_selection_changed);
        StoryMode* screen = story.enter();
        // The briefing keeps the five decks as they came. The choosing happens when the items are
        // built, so this size says that the answer has arrived, not how many decks are listed.
        QVERIFY(pump_until([&] { return screen->_briefing->_available_decks.size() == 5; }));
        QCOMPARE(changed.count(), 0);
        const QStringList texts = story.item_texts();
        QVERIFY2(texts.first().startsWith(QStringLiteral("[Inicial] ")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("[Salvo] Deck mine · 30 cartas")));
        // Ready-made decks are counted against the catalogue, so the test holds when decks are
        // added to it.
        QVERIFY(texts.filter(QStringLiteral("[Estratégia pronta]")).size() ==
                story.db().get_bot_decks_for_hero(C).size());
        for (const char* left_out : {"other", "starter_custom", "short", "long"}) {
            QCOMPARE(story.item_of(QString::fromLatin1(left_out)), -1);
        }
        // The starter deck in use is selected; nothing was written into the selection.
        QCOMPARE(story.selected_deck_id(), QStringLiteral("starter_chupacabra"));
        QVERIFY(story.session().story_deck_selection_by_class.isEmpty());
        QVERIFY(
            screen->_briefing->_deck_info_lbl->text().startsWith(QStringLiteral("30 cartas regulares · ")));
    }

    // The columns are the session's deck id, whether that deck has unsaved changes, and the text
    // expected on the selected item.
    void the_deck_in_use_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<QString>("item");
        // The session's name for the deck is "Edited" in each row. Here the saved name is shown
        // instead, because an unchanged deck is represented by its saved item.
        QTest::newRow("saved deck, unchanged") << "mine" << false << "[Salvo] Deck mine · 30 cartas";
        QTest::newRow("saved deck with changes") << "mine" << true << "[Em uso] Edited · 30 cartas";
        QTest::newRow("never saved") << "" << true << "[Em uso] Edited · 30 cartas";
    }
    void the_deck_in_use() {
        QFETCH(QString, id);
        QFETCH(bool, dirty);
        QFETCH(QString, item);
        StoryRig story;
        story.serve_decks({story.deck("mine", C), story.deck("second", C)});
        GameSession& s = story.session();
        // The session is filled before entry, since the list built on entry has to find the deck
        // in use already there.
        s.selected_hero_id = story.hero_id(C);
        s.selected_deck_id = id;
        s.selected_deck_name = QStringLiteral("Edited");
        s.selected_deck_cards = story.db().get_starter_deck_cards(C);
        s.selected_deck_dirty = dirty;
        StoryMode* screen = story.enter();
        QVERIFY(pump_until([&] { return screen->_briefing->_available_decks.size() == 2; }));
        const int selected = screen->_briefing->_deck_choice->selected();
        QCOMPARE(story.item_texts()[selected], item);
        // A deck without an id still needs one to be found in the list, so its item carries a
        // made-up id with the class name in it.
        const QString expected_id = id.isEmpty() ? QStringLiteral("session_story_CHUPACABRA") : id;
        QCOMPARE(story.selected_deck_id(), expected_id);
        // A saved deck's own item gives way to the changed one in its place, never beside it.
        if (!id.isEmpty()) {
            // Both forms of the item carry the id "mine", so item_of finds whichever is there, and
            // it must stand directly before "second". With changes the text reads "[Em uso]
            // Edited", so no item is left with "Deck mine" in it; without changes there is exactly
            // one.
            QCOMPARE(story.item_of(QStringLiteral("mine")) + 1, story.item_of(QStringLiteral("second")));
            QCOMPARE(story.item_texts().filter(QStringLiteral("Deck mine")).size(), dirty ? 0 : 1);
        }
    }

    void the_choice_is_kept_per_class() {
        StoryRig story;
        story.serve_decks({story.deck("c1", C), story.deck("g1", QStringLiteral("MESTRE_GINGA"))});
        StoryMode* screen = story.enter();
        QVERIFY(pump_until([&] { return screen->_briefing->_available_decks.size() == 2; }));
        // Made after entry, so the count covers the picks alone.
        QSignalSpy changed(&story.session(), &GameSession::deck_selection_changed);
        screen->_briefing->_on_story_deck_picked(story.item_of(QStringLiteral("c1")));
        QCOMPARE(story.session().selected_deck_id, QStringLiteral("c1"));
        QCOMPARE(changed.count(), 1); // the others hear of the hand-over
        // The deck list follows the active class, so item_of("g1") finds its item only after the
        // switch.
        screen->_browser->_select_class(QStringLiteral("MESTRE_GINGA"));
        screen->_briefing->_on_story_deck_picked(story.item_of(QStringLiteral("g1")));
        QCOMPARE(story.session().selected_hero_id, story.hero_id(QStringLiteral("MESTRE_GINGA")));
        screen->_browser->_select_class(C);
        // By now the session's selected deck is g1, so c1 can only come from the choice remembered
        // for this class.
        QCOMPARE(story.selected_deck_id(), QStringLiteral("c1"));
        // Switching wrote nothing: the selection is still the second class's deck.
        QCOMPARE(story.session().selected_deck_id, QStringLiteral("g1"));
        // One entry per class in which a deck was picked. Showing a class without picking adds
        // none.
        QCOMPARE(story.session().story_deck_selection_by_class.size(), 2);
    }

    void a_picked_deck_starts_the_stage_with_its_cards_patron_and_count() {
        StoryRig story;
        QJsonObject mine = story.deck("mine", C);
        // The rig's decks have no patron and no quest flag. Setting both here means that the
        // values in the command must have come from this deck.
        mine["orixa_id"] = "orixa_oxossi";
        mine["has_conde_quest"] = true;
        story.serve_decks({mine});
        StoryMode* screen = story.enter();
        QVERIFY(pump_until([&] { return screen->_briefing->_available_decks.size() == 1; }));
        // The connection is up before the start, so the command goes out at once and does not wait
        // as a pending stage.
        QVERIFY(story.online());
        screen->_briefing->_on_story_deck_picked(story.item_of(QStringLiteral("mine")));
        screen->_browser->_select_season(1);
        // Changing the season must leave the picked deck selected.
        QCOMPARE(story.selected_deck_id(), QStringLiteral("mine"));
        // A frame passes between the season change and the click, so the pointer meets the new
        // cards in their places.
        story.step();
        click(story.host.tree(), story.card(1)->start_button());
        QVERIFY(!screen->is_details_open()); // the first season has no briefing
        const auto sent = story.story_commands();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(Json::get_string(sent[0], u"stage_id"), S1_STAGE);
        // Compared as lists, so the order of the cards counts as well as their ids.
        QCOMPARE(Json::get_string_list(sent[0], u"deck_cards"), Json::get_string_list(mine, u"cards"));
        QCOMPARE(Json::get_string(sent[0], u"orixa_id"), QStringLiteral("orixa_oxossi"));
        QVERIFY(Json::get_bool(sent[0], u"has_conde_quest"));
        QCOMPARE(story.session().selected_story_stage_id, S1_STAGE);

        // The server's answers: an error stays on the screen, a started match leaves for the board.
        story.server().push(story.server().last_connection(),
                            QJsonObject{{"type", "ERROR"}, {"message", "<b>cheio</b>"}});
        // The condition steps the rig itself: each try pumps events and advances a frame, until
        // the error pushed by the server shows up in the toast.
        QVERIFY(pump_until([&] {
            story.step();
            return !screen->_toast_lbl->text().isEmpty();
        }));
        // The server's message has tags in it. They must appear as typed, which is why the label
        // must not be reading markup.
        QCOMPARE(screen->_toast_lbl->text(), QStringLiteral("Erro: <b>cheio</b>"));
        QVERIFY(!screen->_toast_lbl->is_markup());
        story.server().push(
            story.server().last_connection(),
            QJsonObject{{"type", "MATCH_STARTED"}, {"state", QJsonObject{{"match_id", "m1"}}}});
        QVERIFY(pump_until([&] {
            story.step();
            return story.switched.contains(StoryMode::MATCH_SCREEN);
        }));
    }

    void offline_start_waits_for_the_connection_and_sends_once() {
        StoryRig story;
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        // Entering makes the HTTP requests but opens no connection, and this is the state the test
        // needs.
        QVERIFY(!story.session().is_ws_connected());
        screen->_browser->_select_season(1);
        screen->_briefing->_on_start_stage(S1_STAGE);
        // Without a connection the start is not lost: the stage is kept as pending and the toast
        // tells the player that the screen is reconnecting.
        QCOMPARE(screen->_toast_lbl->text(), StoryMode::TEXT_RECONNECTING);
        QCOMPARE(screen->_briefing->_pending_stage_id, S1_STAGE);
        // Counted before the connection opens, because opening it asks for the progress once more,
        // and exactly one extra request is expected.
        const int progress_before = story.requests(StoryMode::PROGRESS_PATH);
        QVERIFY(story.rig.drive->open());
        // Sending clears the pending stage, so a later opening has nothing left over to send from
        // here.
        QVERIFY(screen->_briefing->_pending_stage_id.isEmpty());
        QCOMPARE(story.story_commands().size(), 1);
        QVERIFY(pump_until([&] { return story.requests(StoryMode::PROGRESS_PATH) == progress_before + 1; }));
        // Another second of frames, to show that the command is not repeated while the connection
        // stays up.
        story.rig.drive->run_for(1.0);
        QCOMPARE(story.story_commands().size(), 1);
    }

    // `sent` is the total over both connections: 2 is the first command and its repeat after the
    // drop, 1 is the first command alone.
    void a_start_is_asked_again_on_reconnection_unless_refused_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("sent");
        QTest::newRow("no answer before the drop") << false << 2;
        QTest::newRow("refused before the drop") << true << 1;
    }
    void a_start_is_asked_again_on_reconnection_unless_refused() {
        QFETCH(bool, refused);
        QFETCH(int, sent);
        StoryRig story;
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        QVERIFY(story.online());
        screen->_browser->_select_season(1);
        screen->_briefing->_on_start_stage(S1_STAGE);
        QCOMPARE(story.story_commands().size(), 1);
        // The refusal has to be taken in before the drop, or the start would still count as
        // unanswered. The toast is the visible sign that it was.
        if (refused) {
            story.server().push(story.server().last_connection(),
                                QJsonObject{{"type", "ERROR"}, {"message", "Fase indisponível"}});
            QVERIFY(pump_until([&] {
                story.step();
                return !screen->_toast_lbl->text().isEmpty();
            }));
            QCOMPARE(screen->_toast_lbl->text(), QStringLiteral("Erro: Fase indisponível"));
        }
        // The drop does not bring the connection back by itself here: the test asks the session to
        // connect and then lets the drive open it.
        story.rig.drive->drop();
        QVERIFY(!story.session().is_ws_connected());
        story.session().connect_to_server();
        QVERIFY(story.rig.drive->open());
        story.rig.drive->run_for(0.5);
        QCOMPARE(story.story_commands().size(), sent);
        // Holds for both rows: a repeated start has gone out, and a refused one was not put back
        // in the queue.
        QVERIFY(screen->_briefing->_pending_stage_id.isEmpty());
    }

    void a_locked_deck_is_disabled_and_starts_nothing() {
        StoryRig story;
        // A reward card that the player does not have, since this test serves no progress record
        // that grants it.
        const QString quest = QStringLiteral("s2_missao_chupacabra");
        story.serve_decks({story.deck("locked", C, 30, {quest})});
        GameSession& s = story.session();
        // The deck in use holds the locked card too: it is selected all the same.
        s.selected_hero_id = story.hero_id(C);
        // The same deck is placed in the session and on the server, so its saved item is the one
        // that entry selects. The cards are the locked one and the starter's first 29.
        s.selected_deck_id = QStringLiteral("locked");
        s.selected_deck_cards = Json::get_string_list(story.deck("locked", C, 30, {quest}), u"cards");
        StoryMode* screen = story.enter();
        QVERIFY(pump_until([&] { return screen->_briefing->_available_decks.size() == 1; }));
        QVERIFY(story.online());
        const int item = story.item_of(QStringLiteral("locked"));
        // Disabled and selected are separate states: the item cannot be picked anew, yet the row
        // still shows the deck that is in use.
        QVERIFY(screen->_briefing->_deck_choice->items().is_item_disabled(item));
        QCOMPARE(screen->_briefing->_deck_choice->selected(), item);
        screen->_briefing->_show_stage_briefing(story.stages(C, 2)[0]);
        story.step();
        // Season 2 stages start from the briefing's own button, found here by its text.
        click(story.host.tree(),
              button_with_text(screen->_dialog->frame(), QStringLiteral("ENFRENTAR ESTA FASE →")));
        // The press closes the briefing and explains itself in the toast. Neither a command nor a
        // pending stage may remain, or the locked deck would go out on the next connection.
        QVERIFY(!screen->is_details_open());
        QCOMPARE(screen->_toast_lbl->text(), StoryMode::TEXT_LOCKED_DECK);
        QVERIFY(story.story_commands().isEmpty());
        QVERIFY(screen->_briefing->_pending_stage_id.isEmpty());
        // "Editar deck" still takes it to the studio, where the card can come out.
        click(story.host.tree(), screen->_briefing->_edit_deck_btn);
        story.step();
        QCOMPARE(story.switched.last(), StoryMode::DECK_STUDIO_SCREEN);
    }

    void a_long_deck_name_moves_nothing_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("1280x720") << QSizeF(1280, 720);
        QTest::newRow("1920x1080") << QSizeF(1920, 1080);
    }
    // The deck row's drop-down takes the row's width whatever the deck's name: picking a deck with a
    // long name moves neither the panels nor the deck row's button.
    void a_long_deck_name_moves_nothing() {
        // Run at a small and a large window, because a width taken from the text shows up
        // differently as the room shrinks.
        QFETCH(QSizeF, size);
        StoryRig story(size);
        QJsonObject long_name = story.deck("long", C);
        long_name["name"] =
            QStringLiteral("Frota Imortal dos Sete Mares do Sertão Encantado e dos Rios Além");
        story.serve_decks({long_name});
        StoryMode* screen = story.enter();
        QVERIFY(pump_until([&] { return screen->_briefing->_available_decks.size() == 1; }));
        story.step();
        // Positions are taken in the tree's coordinates, so pieces under different parents can be
        // compared with each other and with the window.
        const auto global_rect = [](Control* piece) {
            return QRectF(piece->to_global(QPointF(0, 0)), piece->size());
        };
        // The first two are the deck row's drop-down and button, the last two the scrolling class
        // and stage panels. It is a lambda so that the same four are measured before and after.
        const auto pieces = [&] {
            return QList<QRectF>{
                global_rect(screen->_briefing->_deck_choice), global_rect(screen->_briefing->_edit_deck_btn),
                global_rect(screen->_browser->_class_scroll), global_rect(screen->_browser->_stage_scroll)};
        };
        const QList<QRectF> before = pieces();
        for (const QRectF& piece : before) {
            // The starting layout must fit the window; otherwise an unchanged layout would prove
            // little.
            QVERIFY(QRectF(QPointF(0, 0), size).contains(piece));
        }
        screen->_briefing->_on_story_deck_picked(story.item_of(QStringLiteral("long")));
        // Two frames, so that a size change that needs a second pass to reach the neighbours is
        // seen too.
        story.step();
        story.step();
        // Confirms that the long name is really the one on show before the rectangles are
        // compared.
        QCOMPARE(story.selected_deck_id(), QStringLiteral("long"));
        QCOMPARE(pieces(), before);
    }

    void the_briefing_mirrors_the_deck_row() {
        StoryRig story;
        story.serve_decks({story.deck("mine", C)});
        StoryMode* screen = story.enter();
        QVERIFY(pump_until([&] { return screen->_briefing->_available_decks.size() == 1; }));
        const QJsonObject stage = story.stages(C, 2)[2];
        screen->_briefing->_show_stage_briefing(stage);
        // The pointer is kept to the end of the test: the refresh further down has to refill this
        // same drop-down while the briefing stays open.
        DropDown* mirror = screen->_briefing->_briefing_deck_choice;
        QVERIFY(mirror);
        QCOMPARE(mirror->item_count(), screen->_briefing->_deck_choice->item_count());
        QCOMPARE(mirror->selected(), screen->_briefing->_deck_choice->selected());
        const int mine = story.item_of(QStringLiteral("mine"));
        // From the briefing to the screen: picking in the mirror moves the row's selection and
        // hands the deck to the session, just as a pick in the row would. The shared index works
        // because both lists hold the same items in the same order.
        QVERIFY(mirror->pick(mine));
        QCOMPARE(screen->_briefing->_deck_choice->selected(), mine);
        QCOMPARE(story.session().selected_deck_id, QStringLiteral("mine"));
        // And the other way round: a pick in the row, here its first item, moves the mirror.
        screen->_briefing->_on_story_deck_picked(0);
        QCOMPARE(mirror->selected(), 0);
        // The saved decks arriving again rebuild both lists.
        screen->_briefing->_refresh_story_decks(screen->_browser->_active_hero_class);
        QCOMPARE(mirror->item_count(), screen->_briefing->_deck_choice->item_count());
        // Building a deck for the stage remembers the stage for the way back.
        screen->_briefing->_edit_story_deck(Json::get_string(stage, u"id"));
        story.step();
        QCOMPARE(story.switched.last(), StoryMode::DECK_STUDIO_SCREEN);
        QCOMPARE(story.session().selected_story_stage_id, Json::get_string(stage, u"id"));
    }
};

// The test class is declared in a source file, so its generated Qt code has to be included here,
// after the class.
VD_TEST(TestStoryBriefing)
#include "test_story_briefing.moc"
