/*
 * Drives a whole battle screen through the end of a match and out of it. MatchRig feeds in
 * snapshots and packets, the tests click the board's own buttons, and the checks read its overlay,
 * captions and toast, the session's state and the requests sent. A click acts on the session at
 * once, while a change of screen shows after a step, so the order of click, check and step
 * matters. Tests build a rig of their own, but the sound switch in BattleSfx is static and
 * outlives it, so it must be left on.
 */
#include "match_rig.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/rigs/count/conde_progress_panel.h"
#include "ui/rigs/count/count_hero_power_template.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QTest>

using vd::test::MatchRig;

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the rows for the
// slot of the same name, which then runs once per row.
class TestMatchResult : public QObject {
    Q_OBJECT

    static int plays_of(const MatchRig& match, const QString& fragment) {
        int count = 0;
        for (const auto& play : match.audio->plays()) {
            // contains() gives a bool, so a match adds 1 and a miss adds 0. The fragment is
            // matched case-sensitively against the whole file string, so a folder name holding it
            // would count as well.
            count += play.file.contains(fragment);
        }
        return count;
    }

private slots:
    // An empty reward stands for a hidden reward label, so that column gives both the text and
    // whether it shows. String literals streamed into a row are stored as QString, the type these
    // columns declare.
    void the_result_panel_follows_the_outcome_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("rematch");
        QTest::addColumn<bool>("story_button");
        QTest::addColumn<QString>("reward");
        // The one row with a reward: five lines in a single label, the prizes first, then a line
        // per unlocked card, the title won and the end of the campaign.
        QTest::newRow("story win")
            << "story_win"
            << "VITÓRIA!"
            << "O herói inimigo caiu.\nJogador venceu a batalha!"
            << "Revanche na Fase" << true
            << "PRIMEIRA VITÓRIA! (+50 Ouro · +120 XP · Nível 3 · Total: 250 Ouro)\n"
               "Carta Desbloqueada: Curupira Ancestral\nCarta Desbloqueada: Boitatá Flamejante\n"
               "Título Conquistado: \"Caçador da Lua\"\n★ CAMPANHA CONCLUÍDA! ★";
        QTest::newRow("story loss") << "story_loss"
                                    << "DERROTA!"
                                    << "Seu herói caiu.\nLobisomem do Cerrado venceu a batalha!"
                                    << "Revanche na Fase" << true << "";
        // Against a person the rematch caption offers a search for a new match, because the same
        // opponent can't simply be asked for again as a stage or the computer can.
        QTest::newRow("pvp loss") << "pvp_loss"
                                  << "DERROTA!"
                                  << "Seu herói caiu.\nBruno venceu a batalha!"
                                  << "Buscar Nova Partida" << false << "";
        QTest::newRow("ai loss") << "ai_loss"
                                 << "DERROTA!"
                                 << "Seu herói caiu.\nOponente venceu a batalha!"
                                 << "Jogar Novamente (IA)" << false << "";
        // A match without a winner keeps the defeat title; the line below it is what tells the
        // draw apart.
        QTest::newRow("no winner") << "no_winner"
                                   << "DERROTA!"
                                   << "Empate por exaustão."
                                   << "Jogar Novamente (IA)" << false << "";
    }
    void the_result_panel_follows_the_outcome() {
        QFETCH(QString, fixture);
        QFETCH(QString, title);
        QFETCH(QString, line);
        QFETCH(QString, rematch);
        QFETCH(bool, story_button);
        QFETCH(QString, reward);
        MatchRig match;
        // Entering in the middle of a match gives a board whose overlay is still hidden, so the
        // overlay seen later must come from the delivered update.
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        QVERIFY(!board->_game_over_overlay->is_visible());
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), fixture);
        QVERIFY(board->_game_over_overlay->is_visible());
        QCOMPARE(board->_game_over_title->text(), title);
        QCOMPARE(board->_game_over_sub->text(), line);
        QCOMPARE(board->_game_over_rematch_btn->text(), rematch);
        QCOMPARE(board->_game_over_story_btn->is_visible(), story_button);
        QCOMPARE(board->_game_over_reward_lbl->is_visible(), !reward.isEmpty());
        // The text is compared only when a reward is expected; for the other rows it is enough
        // that the label is hidden.
        if (!reward.isEmpty()) {
            QCOMPARE(board->_game_over_reward_lbl->text(), reward);
        }
        // Both labels carry names that come from data, so they have to show them as plain text,
        // with no tags interpreted.
        QVERIFY(!board->_game_over_sub->is_markup());
        QVERIFY(!board->_game_over_reward_lbl->is_markup());
    }

    void a_choice_with_the_game_over_shows_only_the_result() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("window_choice"));
        board->_choice_overlay->show(); // as the choice window would
        // Set by hand so that there is a key to clear; with an empty one the check below would
        // pass whatever the board did.
        board->_submitted_choice_key = QStringLiteral("sel_window_1");
        // The same snapshot again, with its choice still in it but the match now over. The winner
        // index 0 gives the victory title, so the viewer is player 0.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("window_choice"),
                              {{"is_game_over", true}, {"winner_player_index", 0}});
        QVERIFY(!board->_choice_overlay->is_visible());
        QVERIFY(board->_submitted_choice_key.isEmpty());
        QVERIFY(board->_game_over_overlay->is_visible());
        QCOMPARE(board->_game_over_title->text(), BattleBoard::TEXT_VICTORY);
    }

    // The captions follow the applied snapshot whenever the panel shows, a later flag fall too.
    void captions_follow_the_applied_snapshot() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("pvp_loss"));
        QCOMPARE(board->_game_over_rematch_btn->text(), BattleBoard::TEXT_REMATCH_ONLINE);
        // A match of another kind arrives with its end flag turned off: the panel goes away while
        // the applied snapshot changes from an online match to a story stage.
        match.deliver_fixture(QStringLiteral("MATCH_STARTED"), QStringLiteral("story_loss"),
                              {{"is_game_over", false}});
        QVERIFY(!board->_game_over_overlay->is_visible());
        // Called directly while the panel is hidden, so the captions are checked against the new
        // snapshot without a second game over.
        board->_refresh_game_over_buttons();
        QCOMPARE(board->_game_over_rematch_btn->text(), BattleBoard::TEXT_REMATCH_STAGE);
        QVERIFY(board->_game_over_story_btn->is_visible());
    }

    void rematch_against_the_computer_keeps_the_screen() {
        MatchRig match;
        // The rematch click sends a request, so the connection has to be up before the button is
        // pressed.
        QVERIFY(match.rig.online());
        BattleBoard* board = match.enter_with(QStringLiteral("ai_loss"));
        vd::test::click(match.host.tree(), board->_game_over_rematch_btn);
        QVERIFY(match.actions().contains("CREATE_PVE"));
        // A change of screen would show after a step, so the check that the board stays would
        // prove nothing before it.
        match.step();
        QCOMPARE(match.host.current_screen(), board);
        QVERIFY(board->_game_over_overlay->is_visible()); // until the new match's first snapshot
        // A half-made attack and a submitted choice are put in place so that the error has
        // something to reset.
        board->_pending_mode = QStringLiteral("ATTACK_TARGET");
        board->_submitted_choice_key = QStringLiteral("sel_1");
        // The message holds tags on purpose: the toast must show them letter by letter, which the
        // text and is_markup() checks below confirm.
        match.session()._handle_packet(R"({"type":"ERROR","message":"Servidor cheio <b>agora</b>"})");
        QCOMPARE(board->_toast_lbl->text(), QStringLiteral("Servidor cheio <b>agora</b>"));
        QCOMPARE(plays_of(match, QStringLiteral("error")), 1);
        QVERIFY(board->_pending_mode.isEmpty());
        QVERIFY(board->_submitted_choice_key.isEmpty());
        QVERIFY(!board->_toast_lbl->is_markup());
        // A refused rematch leaves the result up, so the player still has its buttons to try again
        // or leave.
        QVERIFY(board->_game_over_overlay->is_visible());
        // The new match id and a running match are what finally take the result down.
        match.deliver_fixture(QStringLiteral("MATCH_STARTED"), QStringLiteral("opening"),
                              {{"match_id", "fx_next"}});
        QVERIFY(!board->_game_over_overlay->is_visible());
    }

    void rematch_of_a_story_stage_asks_for_the_same_stage() {
        MatchRig match;
        QVERIFY(match.rig.online());
        BattleBoard* board = match.enter_with(QStringLiteral("story_loss"));
        vd::test::click(match.host.tree(), board->_game_over_rematch_btn);
        // The request is read on the server's side, so it must have got there before the frames
        // are fetched.
        match.rig.drive->sync();
        // The frames are kept in a local list so that begin, end and the found iterator belong to
        // one container and stay valid for the checks below.
        const auto frames = match.server().frames_of(match.server().last_connection());
        const auto story = std::find_if(frames.begin(), frames.end(), [](const FakeGameServer::Frame& f) {
            return f.action() == "CREATE_STORY";
        });
        // Checked before the iterator is used, since dereferencing end() is undefined when no such
        // request was sent.
        QVERIFY(story != frames.end());
        QCOMPARE(Json::get_string(story->json(), u"stage_id"), QStringLiteral("chupacabra_1_1"));
        match.step();
        QCOMPARE(match.host.current_screen(), board);
    }

    // The flag is true for one row alone: a rematch against a person goes through the main menu,
    // which is told to start a search. The plain way back to the same menu must not start one.
    void ways_out_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("auto_find");
        QTest::newRow("rematch against a person") << "pvp_loss"
                                                  << "RematchButton"
                                                  << "MainMenu" << true;
        QTest::newRow("back to the menu") << "ai_loss"
                                          << "BackButton"
                                          << "MainMenu" << false;
        QTest::newRow("story screen") << "story_win"
                                      << "StoryButton"
                                      << "StoryMode" << false;
    }
    void ways_out() {
        QFETCH(QString, fixture);
        QFETCH(QString, button);
        QFETCH(QString, screen);
        QFETCH(bool, auto_find);
        MatchRig match;
        QVERIFY(match.rig.online());
        BattleBoard* board = match.enter_with(fixture);
        Button* pressed = nullptr;
        for (Button* candidate :
             {board->_game_over_rematch_btn, board->_game_over_story_btn, board->_game_over_back_btn}) {
            // Keeps the earlier pick when the name differs, so a name that fits none of the three
            // buttons leaves null and fails the check after the loop.
            pressed = candidate->name() == button ? candidate : pressed;
        }
        QVERIFY(pressed);
        vd::test::click(match.host.tree(), pressed);
        // These three hold before any step: the click itself sends the leave request, sets the
        // search flag and empties the session's state. The new screen is looked at one step later.
        QVERIFY(match.actions().contains("LEAVE_MATCH"));
        QCOMPARE(match.session().auto_find_match, auto_find);
        QVERIFY(match.session().current_state().isEmpty());
        match.step();
        QCOMPARE(match.host.current_name(), screen);
    }

    void the_menu_leave_request_during_a_match_waits_for_confirmation() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        vd::test::click(match.host.tree(), board->_match_menu_btn);
        QVERIFY(board->_match_menu_panel->is_visible());
        // The panel opens 6 pixels under the button, with their left edges in line. A local
        // position is compared with a global one, which agrees as long as the panel's parent
        // starts at the screen's origin.
        QCOMPARE(board->_match_menu_panel->position(),
                 board->_match_menu_btn->global_position() +
                     QPointF(0, board->_match_menu_btn->size().height() + 6));
        match.step();
        vd::test::click(match.host.tree(), board->_leave_btn);
        QVERIFY(!board->_match_menu_panel->is_visible());
        match.step();
        QCOMPARE(match.host.current_name(), BattleBoard::SCREEN_NAME); // nothing to confirm with yet
        board->_on_menu_exit_pressed();
        // The match ends between two calls of the same handler, and the lobby is up one step after
        // the second.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("no_winner"));
        board->_on_menu_exit_pressed();
        match.step();
        QCOMPARE(match.host.current_name(), BattleBoard::LOBBY_SCREEN);
    }

    void the_sound_button_keeps_the_menu_open() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        // The switch is static, so this checks that earlier tests left it on; the second click
        // below leaves it on for later ones.
        QVERIFY(BattleSfx::is_enabled());
        QCOMPARE(board->_sound_btn->text(), BattleBoard::TEXT_SOUND_ON);
        vd::test::click(match.host.tree(), board->_match_menu_btn);
        match.step();
        vd::test::click(match.host.tree(), board->_sound_btn); // off: silent
        QVERIFY(!BattleSfx::is_enabled());
        QCOMPARE(board->_sound_btn->text(), BattleBoard::TEXT_SOUND_OFF);
        QVERIFY(board->_match_menu_panel->is_visible());
        // Taken before the sound returns. Plays are counted from the start of the test, so the 0
        // expected below also means that opening the menu made no click.
        const int clicks_off = plays_of(match, QStringLiteral("click"));
        match.run_for(0.2);
        vd::test::click(match.host.tree(), board->_sound_btn); // on: heard
        QVERIFY(BattleSfx::is_enabled());
        QCOMPARE(board->_sound_btn->text(), BattleBoard::TEXT_SOUND_ON);
        QCOMPARE(clicks_off, 0);
        QCOMPARE(plays_of(match, QStringLiteral("click")), 1);
        // Unlike the sound button, the history button closes the menu it sits in.
        vd::test::click(match.host.tree(), board->_history_btn);
        QVERIFY(!board->_match_menu_panel->is_visible());
    }

    // A toast written again within 3 s gets 3 s of its own; an announcement takes a serial too.
    void each_toast_stays_its_own_three_seconds() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        board->_show_toast(QStringLiteral("Mana insuficiente ou não é seu turno."));
        match.run_for(2.0);
        board->_show_toast(QStringLiteral("Mana insuficiente ou não é seu turno."));
        // Now at 3.5 s: the first toast ran out at 3.0, the second lasts until 5.0. Both have the
        // same text, so a timer that compared texts would have wiped the second one too early.
        match.run_for(1.5);
        QCOMPARE(board->_toast_lbl->text(), QStringLiteral("Mana insuficiente ou não é seu turno."));
        // At 5.1 s the second toast's own time is over.
        match.run_for(1.6);
        QVERIFY(board->_toast_lbl->text().isEmpty());
        board->_show_toast(QStringLiteral("Primeiro"));
        board->_write_toast_line(QStringLiteral("Aviso da trilha"));
        // By 3.2 s the timer of the toast before has fired; the announcement must survive it,
        // because the line was written anew in between.
        match.run_for(3.2);
        QCOMPARE(board->_toast_lbl->text(), QStringLiteral("Aviso da trilha"));
    }

    // The Count's relic panel lies above the whole screen: the result closes it.
    void the_game_over_closes_the_relic_panel() {
        // The templates have to be known before the board is built, or the hero button would have
        // no Count figure and no panel to open.
        CountHeroPowerTemplate::register_template();
        CondeProgressPanel::register_template();
        MatchRig match;
        // The same fields go into both snapshots, so the hero is still the Count when the result
        // arrives and the panel closes because of the result, not because the figure changed.
        const QJsonObject count{
            {"players",
             QJsonArray{QJsonObject{
                 {"hero_class", "NECROMANTE"},
                 {"conde_progress",
                  QJsonObject{{"rules_version", 2},
                              {"relics", QJsonArray{QJsonObject{{"index", 0}, {"state", "SUMMONED"}}}}}}}}}};
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"), count);
        match.settle();
        HeroPowerButton* medallion = board->_player_hero_power_btn;
        QVERIFY(medallion && medallion->has_count_power());
        medallion->toggle_conde_panel();
        QVERIFY(medallion->conde_panel() && medallion->conde_panel()->is_visible());
        match.deliver(QStringLiteral("STATE_UPDATE"), match.fixture(QStringLiteral("ai_loss"), count));
        match.settle();
        QVERIFY(board->_game_over_overlay->is_visible());
        QVERIFY(!medallion->conde_panel()->is_visible());
    }

    void the_result_panel_has_its_frame_data() {
        QTest::addColumn<bool>("phone");
        QTest::newRow("pc") << false;
        QTest::newRow("phone") << true;
    }
    // The panel holds its texts and buttons inside its gold frame, above everything else.
    void the_result_panel_has_its_frame() {
        QFETCH(bool, phone);
        MatchRig match(QSizeF(1920, 1080), phone);
        BattleBoard* board = match.enter_with(QStringLiteral("story_win"));
        match.run_for(1.0);
        match.screenshot(phone ? QStringLiteral("match_result_phone") : QStringLiteral("match_result_pc"));
        SceneTree& tree = match.host.tree();
        // Rendered at the window's own size, so that scene coordinates can be used directly as
        // pixel positions below.
        const QImage image = SceneRenderer::render(tree, tree.window_size().toSize());
        // Mapping the local rectangle through the global transform takes in position and scale,
        // which the phone layout may change.
        const QRectF panel =
            board->_game_over_overlay->global_transform().mapRect(board->_game_over_overlay->rect());
        QVERIFY(panel.width() >= 520 && panel.height() >= 300);
        // One pixel inside the left edge at half height, away from the corners, where the frame's
        // line should be.
        const QColor edge = image.pixelColor(QPointF(panel.left() + 1, panel.center().y()).toPoint());
        // Bounds instead of an exact colour: (212,175,55) passes, while white fails on its blue
        // and a dark panel on its red.
        QVERIFY2(edge.red() > 170 && edge.green() > 120 && edge.blue() < 110,
                 qPrintable(edge.name())); // gold
        // The list type is spelled out so that pointers to different control classes convert to
        // one element type; a bare braced list could not deduce it.
        for (Element* part :
             std::initializer_list<Element*>{board->_game_over_title, board->_game_over_back_btn}) {
            QVERIFY(panel.contains(part->global_transform().mapRect(part->rect())));
        }
    }
};

// Hands the class to the test registry. The .moc include that follows is needed because a class
// with Q_OBJECT is defined in a .cpp file.
VD_TEST(TestMatchResult)
#include "test_match_result.moc"
