/*
 * Plays scripted matches on a BattleBoard and checks how a match opens, passes turns and ends, on
 * the screen, in the sounds and in the frames sent to the server. A test builds a MatchRig, enters
 * the board with the midgame fixture, mostly with JSON overrides, then drives it by calling its
 * handlers, by clicks and keys, or by delivering another STATE_UPDATE. Durations are pinned by
 * looking shortly before and shortly after they should end. The clock's animation lock depth is
 * shared by the intro, the timed locks and the showcase, so several tests follow it back to 0.
 */
#include "match_rig.h"
#include "platform/platform_identity.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/hud/chess_clock_controller.h"

#include <QJsonArray>
#include <QTest>
#include <cmath>

using vd::test::MatchRig;

namespace {

// Builds the snapshot fields that the clock and turn tests vary, to be laid over a fixture. The
// position in the players array is the player index: p0 belongs to player 0, p1 to player 1. The
// default turn 5 is past the opening, so a board entered with it shows the turn flash at once
// instead of the intro.
QJsonObject clocks(const QString& match, double p0, double p1, int turn_player = 0, int global_turn = 5) {
    return {{"match_id", match},
            {"current_turn_player_index", turn_player},
            {"global_turn_number", global_turn},
            {"players",
             QJsonArray{QJsonObject{{"chess_clock_seconds", p0}}, QJsonObject{{"chess_clock_seconds", p1}}}}};
}

// Counts the plays logged since the rig was built whose file name contains the fragment.
// contains() yields a bool, so a play adds 0 or 1. The total is not reset between two calls in the
// same test.
int plays_of(const MatchRig& match, const QString& fragment) {
    int count = 0;
    for (const auto& play : match.audio->plays()) {
        count += play.file.contains(fragment);
    }
    return count;
}

// The list keeps growing within a test: the end-turn test finds 1 END_TURN frame first and 2 after
// the next send.
QList<QJsonObject> frames_of(MatchRig& match, const QString& action) {
    return match.sent(action);
}

// Searches below root depth first, looking at a child before that child's own descendants. The
// root itself is not examined, and null comes back when no Button has the name.
Button* button_named(Element* root, const QString& name) {
    for (Element* child : root->children()) {
        auto* button = qobject_cast<Button*>(child);
        if (button && button->name() == name) {
            return button;
        }
        if (Button* found = button_named(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The cast gives null if the board's clock is of another class. Callers use the result directly,
// so they rely on the board having been entered with this controller.
ChessClockController* clock_of(BattleBoard* board) {
    return qobject_cast<ChessClockController*>(board->_chess_clock);
}

// Lets the intro animate, as on a run with a display.
struct Animated {
    // The driver name is set on a process-wide singleton, so the object must exist before the
    // board is entered. The destructor resets the name, which keeps the setting from reaching the
    // next row or test, even when a failed check returns early.
    Animated() { PlatformIdentity::instance().set_display_driver_name(QStringLiteral("xcb")); }
    ~Animated() { PlatformIdentity::instance().reset(); }
};

} // namespace

// QtTest runs a private slot as a test and calls it once per row of the slot with the same name
// ending in _data. The tests build a MatchRig of their own, so the logs of sounds and frames start
// empty for each row.
class TestMatchFlow : public QObject {
    Q_OBJECT

private slots:
    void end_turn_reports_the_local_clock_once_data() {
        QTest::addColumn<bool>("server");
        QTest::newRow("local") << false;
        QTest::newRow("server") << true;
    }
    // With a local clock the frame carries the player's remaining time; with a server clock that
    // field is left out. Two presses in a row may send one frame and play one sound, and a new
    // snapshot is what allows the next send.
    void end_turn_reports_the_local_clock_once() {
        QFETCH(bool, server);
        MatchRig match;
        // The rig goes online before the board is entered, as in the other tests here that expect
        // sent frames.
        QVERIFY(match.rig.online());
        QJsonObject overrides = clocks(QStringLiteral("et"), 42, 300);
        overrides.insert("server_clock_enabled", server);
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"), overrides);
        board->push_animation_lock(); // the clock stands still
        board->_on_end_turn_pressed();
        board->_on_end_turn_pressed(); // before the server answers: ignored
        const QList<QJsonObject> sent = frames_of(match, QStringLiteral("END_TURN"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].contains("reported_clock_seconds"), !server);
        if (!server) {
            // The lock holds the clock at 42 s, and ending the turn adds 4 s, so both the frame
            // and the local clock must read 42 + 4 = 46. Had the ignored second press added time
            // as well, the clock would read 50.
            QVERIFY(qAbs(sent[0].value("reported_clock_seconds").toDouble() - 46.0) < 0.05);
            QVERIFY(qAbs(board->_chess_clock->get_remaining(0) - 46.0) < 0.05);
        }
        QCOMPARE(plays_of(match, QStringLiteral("end_turn")), 1);
        // The next snapshot lets the button send again.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"), overrides);
        board->_on_end_turn_pressed();
        QCOMPARE(frames_of(match, QStringLiteral("END_TURN")).size(), 2);
    }

    void a_clock_running_out_ends_the_match_data() {
        QTest::addColumn<int>("loser");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("reported");
        QTest::newRow("own") << 0 << BattleBoard::TEXT_DEFEAT << true;
        QTest::newRow("opponent") << 1 << BattleBoard::TEXT_VICTORY << false;
    }
    // The player on turn starts with 0.5 s and the match runs for 1 s, so the flag falls on the
    // way. The board shows the result by itself in both rows, but it sends CLOCK_TIMEOUT only when
    // the viewer, player 0, is the one who ran out.
    void a_clock_running_out_ends_the_match() {
        QFETCH(int, loser);
        QFETCH(QString, title);
        QFETCH(bool, reported);
        MatchRig match;
        QVERIFY(match.rig.online());
        QJsonObject overrides = loser == 0 ? clocks(QStringLiteral("to"), 0.5, 300, 0)
                                           : clocks(QStringLiteral("to"), 300, 0.5, 1);
        // Replaces the players written by clocks(), because the opponent's entry must also say
        // that it is not a bot. The match id and the player on turn are kept from clocks().
        overrides.insert("players", QJsonArray{QJsonObject{{"chess_clock_seconds", loser == 0 ? 0.5 : 300}},
                                               QJsonObject{{"chess_clock_seconds", loser == 0 ? 300 : 0.5},
                                                           {"is_bot", false}}});
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"), overrides);
        // An open choice overlay must be closed by the timeout, so that it does not remain over
        // the result.
        board->_choice_overlay->show();
        match.run_for(1.0);
        QVERIFY(clock_of(board)->is_flagged);
        QVERIFY(!board->_choice_overlay->is_visible());
        QCOMPARE(frames_of(match, QStringLiteral("CLOCK_TIMEOUT")).size(), reported ? 1 : 0);
        QVERIFY(board->_game_over_overlay->is_visible());
        QCOMPARE(board->_game_over_title->text(), title);
        QCOMPARE(board->_game_over_sub->text(), QStringLiteral("Tempo Esgotado! (00.0s no Relógio Blitz)"));
        match.run_for(1.0);
        QCOMPARE(
            plays_of(match, loser == 0 ? QStringLiteral("jingle_defeat") : QStringLiteral("jingle_victory")),
            1);

        // The server's game over of the same match: no second jingle nor pop-in, the backdrop stays.
        QJsonObject over = overrides;
        over.insert("is_game_over", true);
        // There are two players, so 1 - loser is the other index: loser 0 gives winner 1, which
        // agrees with the result already on the screen.
        over.insert("winner_player_index", 1 - loser);
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"), over);
        match.step();
        // One step after the snapshot, a pop-in started again would still show an opacity below 1.
        QCOMPARE(float(board->_game_over_overlay->opacity()), 1.0f);
        QVERIFY(board->_game_over_backdrop->is_visible());
        match.run_for(1.0);
        // Adding both jingles catches a repeat of the first one as well as the opposite one played
        // by mistake.
        QCOMPARE(plays_of(match, QStringLiteral("jingle_defeat")) +
                     plays_of(match, QStringLiteral("jingle_victory")),
                 1);
    }

    void the_intro_names_who_plays_first_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::newRow("viewer") << 0 << "Ana joga PRIMEIRO!"
                                << "Oponente joga por 2º e recebe A MOEDA (+1 Mana)";
        QTest::newRow("opponent") << 1 << "Oponente joga PRIMEIRO!"
                                  << "Ana joga por 2º e recebe A MOEDA (+1 Mana)";
    }
    // The overrides use turn 1, on which the intro opens. The second player's name is JSON null,
    // so the expected texts also cover the fallback "Oponente". The coin goes to whoever does not
    // start, so the two rows swap the names.
    void the_intro_names_who_plays_first() {
        QFETCH(int, first);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        MatchRig match;
        QJsonObject overrides = clocks(QStringLiteral("in"), 600, 600, 0, 1);
        overrides.insert("first_player_index", first);
        overrides.insert("players",
                         QJsonArray{QJsonObject{{"name", "Ana"}}, QJsonObject{{"name", QJsonValue()}}});
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"), overrides);
        QVERIFY(board->_intro_overlay->is_visible());
        QCOMPARE(board->_intro_coin_title_lbl->text(), title);
        QCOMPARE(board->_intro_coin_detail_lbl->text(), detail);
        // Headless: at rest, without a lock; the flash waits for the close.
        QVERIFY(!board->_intro_lock_held);
        // The flash control may not have been created yet, hence the null check before asking
        // whether it shows.
        QVERIFY(!board->_turn_flash || !board->_turn_flash->is_visible());
        board->_hide_match_intro();
        QVERIFY(board->_turn_flash->is_visible());
        // Once per match: a later snapshot of it shows nothing.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"), overrides);
        QVERIFY(!board->_intro_overlay->is_visible());
        // A new match joined at turn 3 shows none either.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"),
                              clocks(QStringLiteral("late"), 600, 600, 0, 3));
        QVERIFY(!board->_intro_overlay->is_visible());
        // The match id is recorded even though no intro was shown for it.
        QCOMPARE(board->_intro_shown_match_id, QStringLiteral("late"));
    }

    void every_close_of_the_intro_returns_its_lock_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("end") << "end";
        QTest::newRow("button") << "button";
        QTest::newRow("escape") << "escape";
        QTest::newRow("timeout") << "timeout";
        QTest::newRow("mulligan") << "mulligan";
    }
    // The animated intro takes one clock lock and must give it back whichever way it closes. A
    // lock left behind would keep the clock standing for the rest of the match, so both the depth
    // and the running time are checked.
    void every_close_of_the_intro_returns_its_lock() {
        QFETCH(QString, way);
        MatchRig match;
        Animated animated;
        const QJsonObject overrides = clocks(QStringLiteral("lk"), 600, 600, 0, 1);
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"), overrides);
        QVERIFY(board->_intro_lock_held);
        QCOMPARE(clock_of(board)->animation_lock_depth(), 1);
        const double before = clock_of(board)->get_time_remaining(0);
        match.run_for(1.0);
        QCOMPARE(clock_of(board)->get_time_remaining(0), before); // the intro holds the clock
        if (way == u"end") {
            // The rig has now run 1 + 0.96 = 1.96 s and the intro must still show. After another
            // 1.6 s, at 3.56 s, it must have closed without input.
            match.run_for(0.96);
            QVERIFY(board->_intro_overlay->is_visible());
            match.run_for(1.6);
        } else if (way == u"button") {
            auto* button = button_named(board->_intro_overlay, QStringLiteral("StartDuelButton"));
            QVERIFY(button);
            vd::test::click(match.host.tree(), button);
        } else if (way == u"escape") {
            match.key(Qt::Key_Escape);
        } else if (way == u"timeout") {
            board->end_match_by_timeout(1);
        } else {
            QJsonObject opening = overrides;
            // An empty object is enough here: the presence of the mulligan makes the snapshot
            // close the intro.
            opening.insert("mulligan", QJsonObject());
            match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"), opening);
        }
        QVERIFY(!board->_intro_overlay->is_visible());
        QVERIFY(!board->_intro_lock_held);
        QCOMPARE(clock_of(board)->animation_lock_depth(), 0);
        // The turn flash follows when play goes on to the turn. After a timeout the match is over,
        // and during a mulligan the turn has not begun, so neither may flash.
        const bool flash = way == u"end" || way == u"button" || way == u"escape";
        QCOMPARE(board->_turn_flash && board->_turn_flash->is_visible(), flash);
        // The match has ended in the timeout row, so a clock counting again is not expected there.
        if (way != u"timeout") {
            match.run_for(0.5);
            QVERIFY(clock_of(board)->get_time_remaining(0) < before); // counting again
        }
    }

    // The board remembers the last flashed turn as match:turn:player, here fl:5:0. A snapshot that
    // gives the same key shows nothing, and a change in one part, such as fl:5:1, flashes again.
    void the_turn_flash_plays_once_per_turn_and_player() {
        MatchRig match;
        BattleBoard* board =
            match.enter_with(QStringLiteral("midgame"), clocks(QStringLiteral("fl"), 600, 600, 0, 5));
        QCOMPARE(board->_sfx_turn_key, QStringLiteral("fl:5:0"));
        QVERIFY(board->_turn_flash->is_visible());
        QCOMPARE(board->_turn_flash_lbl->text(), QStringLiteral("SEU TURNO"));
        // The two runs add up to 1.5 s, just past the 1.47 s of an own flash. The opponent's
        // shorter one is given 0.5 + 0.75 = 1.25 s below.
        match.run_for(0.5);
        match.run_for(1.0);
        QVERIFY(!board->_turn_flash->is_visible()); // an own flash lasts 1.47 s
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"),
                              clocks(QStringLiteral("fl"), 600, 600, 0, 5));
        QVERIFY(!board->_turn_flash->is_visible());
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"),
                              clocks(QStringLiteral("fl"), 600, 600, 1, 5));
        QCOMPARE(board->_sfx_turn_key, QStringLiteral("fl:5:1"));
        QCOMPARE(board->_turn_flash_lbl->text(), QStringLiteral("TURNO DO OPONENTE"));
        QCOMPARE(board->_turn_flash_sub->text(), QStringLiteral("Turno 5"));
        match.run_for(0.5);
        match.run_for(0.75);
        QVERIFY(!board->_turn_flash->is_visible()); // 1.17 s
        // Turn 6 comes with a mulligan, so the key must stay at fl:5:1. If it were stored now, the
        // flash due after the mulligan would be taken for a repeat.
        QJsonObject mulligan = clocks(QStringLiteral("fl"), 600, 600, 0, 6);
        mulligan.insert("mulligan", QJsonObject());
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"), mulligan);
        QCOMPARE(board->_sfx_turn_key, QStringLiteral("fl:5:1"));
        match.run_for(0.2);
        // One own turn and one opponent's turn have flashed, yet the jingle has sounded once in
        // all.
        QCOMPARE(plays_of(match, QStringLiteral("jingle_turn")), 1);
    }

    // Both kinds of lock use the same depth counter. A timed lock returns itself, while the
    // showcase lock lasts until its state changes back.
    void timed_and_showcase_locks_hold_the_clock() {
        MatchRig match;
        BattleBoard* board =
            match.enter_with(QStringLiteral("midgame"), clocks(QStringLiteral("lo"), 300, 300));
        ChessClockController* clock = clock_of(board);
        board->_lock_clock_for_duration(0.36);
        QCOMPARE(clock->animation_lock_depth(), 1);
        const double held = clock->get_time_remaining(0);
        match.run_for(0.3);
        QCOMPARE(clock->get_time_remaining(0), held);
        // 0.3 + 0.1 = 0.4 s is past the 0.36 s of the lock.
        match.run_for(0.1);
        QCOMPARE(clock->animation_lock_depth(), 0);
        match.run_for(0.5);
        QVERIFY(clock->get_time_remaining(0) < held);
        // A duration of 0 must leave no lock behind, so the depth of 1 below comes from the
        // showcase alone. The showcase state is reported twice each way, and a repeat may neither
        // add a second lock nor return one too many.
        board->_lock_clock_for_duration(0);
        board->_on_showcase_playback_state_changed(true);
        board->_on_showcase_playback_state_changed(true);
        QCOMPARE(clock->animation_lock_depth(), 1);
        board->_on_showcase_playback_state_changed(false);
        board->_on_showcase_playback_state_changed(false);
        QCOMPARE(clock->animation_lock_depth(), 0);
    }

    void effect_primitives_and_the_shake() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        // The child count is taken after 1.6 s and serves as the baseline, since later checks
        // expect exactly the effects spawned below on top of it.
        match.run_for(1.6);
        const int before = int(board->_vfx_layer->children().size());
        board->_spawn_expanding_ring_vfx(QPointF(500, 500), 100, Qt::yellow, Qt::red, 1.45, 0.24, 3, 47, 0.2);
        Element* ring = board->_vfx_layer->children().back();
        match.run_for(0.15);
        QCOMPARE(ring->opacity(), 0.0); // hidden through its delay
        match.run_for(0.1);
        // At 0.15 s the ring was hidden and at 0.25 s it is past half opacity, so its delay ended
        // in between.
        QVERIFY(ring->opacity() > 0.5);
        board->_spawn_radial_sparks_vfx(QPointF(500, 500), 1, 40, Qt::white, Qt::blue);
        board->_spawn_radial_sparks_vfx(QPointF(500, 500), 0, 40, Qt::white, Qt::blue);
        // The two children are the ring and a single spark: a count of 0 adds none.
        QCOMPARE(int(board->_vfx_layer->children().size()), before + 2);
        match.run_for(0.5);
        QCOMPARE(int(board->_vfx_layer->children().size()), before); // each frees itself

        board->_shake_arena(10);
        match.step();
        match.step();
        QVERIFY(board->_main_vbox->position() != QPointF(0, 0));
        // It jitters on whole device pixels, so that the column's pictures are drawn unfiltered.
        const qreal device = board->tree()->content_scale() * board->tree()->device_pixel_ratio();
        for (int frame = 0; frame < 8; ++frame) {
            // Scene units times this factor give device pixels. At a factor of 1.5, a shift of 2
            // units is 3 pixels and passes, while a shift of 1 is 1.5 pixels and fails.
            const QPointF pixels = board->_main_vbox->position() * device;
            QCOMPARE(QPointF(std::round(pixels.x()), std::round(pixels.y())), pixels);
            match.step(0.007);
        }
        match.run_for(0.05);
        board->_shake_arena(10); // from rest, its full length again
        QCOMPARE(board->_main_vbox->position(), QPointF(0, 0));
        match.run_for(0.15);
        QVERIFY(board->_main_vbox->position() != QPointF(0, 0));
        // The column still moves 0.15 s after the second call and is back at the origin at 0.2 s,
        // so the shake ends between the two.
        match.run_for(0.05);
        QCOMPARE(board->_main_vbox->position(), QPointF(0, 0));
    }

    // The exit button toggles the question: the first press opens it, the second closes it, and
    // neither leaves the match. Only the button inside the overlay sends LEAVE_MATCH and brings
    // back the lobby.
    void the_leave_confirmation_asks_before_forfeiting() {
        MatchRig match;
        QVERIFY(match.rig.online());
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        board->_on_menu_exit_pressed();
        QVERIFY(board->_leave_confirm_overlay->is_visible());
        board->_on_menu_exit_pressed();
        QVERIFY(!board->_leave_confirm_overlay->is_visible());
        board->_on_menu_exit_pressed();
        match.step();
        vd::test::click(match.host.tree(),
                        button_named(board->_leave_confirm_overlay, QStringLiteral("StayButton")));
        QVERIFY(!board->_leave_confirm_overlay->is_visible());
        board->_on_menu_exit_pressed();
        match.step();
        vd::test::click(match.host.tree(),
                        button_named(board->_leave_confirm_overlay, QStringLiteral("LeaveButton")));
        QVERIFY(frames_of(match, QStringLiteral("LEAVE_MATCH")).size() == 1);
        match.step();
        QCOMPARE(match.host.current_name(), BattleBoard::LOBBY_SCREEN);
    }
};

// Q_OBJECT is used in a .cpp file here, so moc's output has to be included after the class.
VD_TEST(TestMatchFlow)
#include "test_match_flow.moc"
