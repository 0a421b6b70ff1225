// A story stage played against the development server through the real story screen: a saved deck
// picked for the class, the second-season briefing, the scripted story match won, and back on the
// story screen the stage cleared, the next one open and the reward counted.
#include "core/screen_names.h"
#include "core/session_rig.h"
#include "core/session_test_env.h"
#include "dev_server_harness.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/element.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "support/network_pump.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/match/battle_board.h"
#include "ui/story/story_dialog.h"
#include "ui/story/story_mode.h"
#include "ui/story/story_stage_card.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QScopeGuard>
#include <QTest>

namespace {
// Runs frames until the condition holds and returns false if the time runs out first. Given a
// condition that is false throughout, it serves as a plain wait, as in the 50 ms calls below,
// whose result is not checked.
bool run_until(const std::function<bool()>& condition, int timeout_ms = 10000) {
    return run_frames_until(condition, timeout_ms);
}

// Finds a stage's card by the number in its data, not by its place in the list. It reads the
// screen's current cards on each call, so callers need not keep a pointer across a refresh. The
// result is null when the browser has no such card, and callers use it unchecked, so they must ask
// for a stage that is on show.
StoryStageCard* card(StoryMode* screen, int number) {
    for (StoryStageCard* card : screen->_browser->_stage_cards) {
        if (Json::get_int(card->stage(), u"stage_number") == number) {
            return card;
        }
    }
    return nullptr;
}

} // namespace

class TestDevServerStory : public QObject {
    Q_OBJECT
private slots:
    // One long path whose steps depend on each other: the server starts, a user and a deck are
    // made over HTTP, the session connects, and the screens then carry the player from briefing to
    // match and back. The session links the screens, holding the chosen deck, the chosen stage,
    // the match state and the campaign progress.
    void a_story_stage_is_briefed_played_won_and_counted() {
        // On Unix, Qt takes its runtime directory from this variable; the temporary directory
        // stands in for a login session's own.
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        SessionTestEnv env(false);
        DevServerHarness harness;
        QVERIFY(harness.start());
        // The port is known once the harness has started, and the address must be in place before
        // the session connects.
        env.point_at(harness.server().port());
        vd::test::CatalogueService catalogue;
        GameSession session;
        Services::add(GameSession::SERVICE_NAME, &session);
        // Locals are destroyed in reverse order. The host, declared further down, goes first, then
        // this guard withdraws the service, and the session itself goes after that, so Services
        // does not keep a pointer to a dead session.
        const auto offered = qScopeGuard([] { Services::remove(GameSession::SERVICE_NAME); });
        const QString token = harness.register_user(QStringLiteral("iara"));
        // The session signs in with the token that also posts the deck below, so the deck and the
        // story progress belong to the same user.
        session.set_authenticated_session(token, {{"id", "1"}, {"username", "iara"}}, false);
        const QString hero_class = QStringLiteral("CHUPACABRA");
        const QStringList cards = catalogue.catalogue.get_starter_deck_cards(hero_class);
        // The deck is saved before the story screen opens, so it is there when the screen asks for
        // its decks. The class's starter cards supply the list.
        const auto saved = harness.post(StoryMode::DECKS_PATH,
                                        {{"name", "Lua Cheia"},
                                         {"hero_class", hero_class},
                                         {"orixa_id", ""},
                                         {"has_conde_quest", false},
                                         {"cards", QJsonArray::fromStringList(cards)}},
                                        token);
        QCOMPARE(saved.status, 200);
        const QString deck_id = Json::get_string(saved.object(), u"id");
        session.connect_to_server();
        QVERIFY(run_until([&] { return session.is_ws_connected(); }));

        ScreenHost host;
        host.tree().set_size(QSizeF(1600, 900));
        // Plain elements are registered under these two names; the battle board and the story
        // screen are the real ones.
        for (const QString& name : {ScreenNames::LOBBY, ScreenNames::DECK_STUDIO}) {
            host.register_screen(name, [] { return new Element(); });
        }
        BattleBoard::register_screen(host);
        StoryMode::register_screen(host);
        host.change_screen(StoryMode::SCREEN_NAME);
        FrameClock::instance().step(1.0 / 60.0);
        auto* story = qobject_cast<StoryMode*>(host.current_screen());
        QVERIFY(story);
        // The decks arrive over the network, so the drop-down can be searched only after this
        // wait.
        QVERIFY(run_until([&] { return !story->_briefing->_available_decks.isEmpty(); }));
        QCOMPARE(story->_browser->_season, 2);

        // The saved deck picked in the deck row, then the first stage's briefing and its start.
        int item = -1;
        // The deck is looked up by the id the server gave it, since its place in the row is not
        // fixed by the test. An item of -1 after the loop means it was not offered.
        for (int i = 0; i < story->_briefing->_deck_choice->item_count(); ++i) {
            if (Json::get_string(story->_briefing->_deck_choice->item_data(i).toJsonObject(), u"id") ==
                deck_id) {
                item = i;
            }
        }
        QVERIFY(item >= 0);
        QVERIFY(story->_briefing->_deck_choice->pick(item));
        // Picking in the drop-down must reach the session, not just change the row's own text.
        QCOMPARE(session.selected_deck_id, deck_id);
        run_until([] { return false; }, 50);
        vd::test::click(host.tree(), card(story, 1)->start_button());
        // The card's start button opens the briefing; the match itself starts from the button
        // inside the dialog.
        QVERIFY(story->is_details_open());
        run_until([] { return false; }, 50);
        vd::test::click(host.tree(), vd::test::button_with_text(story->_dialog->frame(),
                                                                QStringLiteral("ENFRENTAR ESTA FASE →")));
        QVERIFY(run_until([&] { return host.current_name() == BattleBoard::SCREEN_NAME; }));
        const QString stage_id = QStringLiteral("story_s2_chupacabra_01");
        QCOMPARE(session.selected_story_stage_id, stage_id);

        // The scripted match runs one step per command, up to the player's win.
        auto* board = qobject_cast<BattleBoard*>(host.current_screen());
        QVERIFY(board);
        // The limit of 40 turns keeps a match that does not finish from looping for ever. A turn
        // whose state stays the same for 3 s is not a failure by itself; the overlay check after
        // the loop decides.
        for (int i = 0; i < 40 && !board->_game_over_overlay->is_visible(); ++i) {
            // The state is copied before the command goes out, so a quick reply still counts as a
            // change.
            const QJsonObject before = board->_state;
            session.end_turn();
            run_until([&] { return board->_state != before; }, 3000);
        }
        QVERIFY(board->_game_over_overlay->is_visible());
        QCOMPARE(board->_game_over_title->text(), BattleBoard::TEXT_VICTORY);
        // The default of -1 makes a state without a winner fail, where a default of 0 would pass
        // as the player's win.
        QCOMPARE(Json::get_int(session.current_state(), u"winner_player_index", -1), 0);

        // "Modo História" on the game-over panel: the stage is cleared, the next open, the reward in.
        QCOMPARE(board->_game_over_story_btn->text(), BattleBoard::TEXT_STORY_BUTTON);
        run_until([] { return false; }, 50);
        vd::test::click(host.tree(), board->_game_over_story_btn);
        QVERIFY(run_until([&] { return host.current_name() == StoryMode::SCREEN_NAME; }));
        // The earlier pointer was to the story screen left for the match, so it is taken again
        // from the host before use.
        story = qobject_cast<StoryMode*>(host.current_screen());
        QVERIFY(story);
        QVERIFY(run_until(
            [&] { return card(story, 1)->start_button()->text() == QStringLiteral("↻ Rejogar Fase"); }));
        QVERIFY(card(story, 2)->start_button()->is_enabled());
        // One win opens one stage: stage 2 can be started and stage 3 stays locked.
        QVERIFY(!card(story, 3)->start_button()->is_enabled());
        QVERIFY2(story->_progress->_progress_lbl->text().contains(QStringLiteral("Season 2: 1/300 fases")),
                 qPrintable(story->_progress->_progress_lbl->text()));
        QVERIFY(Json::get_int(session.campaign_progress, u"gold") > 0);
        QVERIFY(story->_progress->_rewards_summary->text().contains(QStringLiteral("1/300 vitórias")));
        // The server's own record says the same.
        const QJsonObject progress = harness.http("GET", StoryMode::PROGRESS_PATH, {}, token).object();
        // Asked for over HTTP, apart from the session, so this passes only if the win was recorded
        // on the server and not just shown by the client.
        QVERIFY(Json::get_string_list(progress, u"completed_stages").contains(stage_id));
    }
};

VD_TEST(TestDevServerStory)
#include "test_dev_server_story.moc"
