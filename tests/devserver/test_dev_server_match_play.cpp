// A whole match against the computer played on the match screen through the development
// server's script: a refused card shown as a toast, a spell aimed at a token, a window choice and
// a field choice, a minion dragged onto the board, the hero's attack, the end of the turn and the
// result panel.
#include "core/session_rig.h"
#include "core/session_test_env.h"
#include "dev_server_harness.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/services.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/board/arena/hero_niche.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/token/board_minion.h"
#include "ui/match/battle_board.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

namespace {

QPointF centre(const Element* element) {
    return element->global_transform().mapRect(element->rect()).center();
}

CardUI* hand_card(BattleBoard* board, const QString& uid) {
    for (CardUI* card : std::as_const(board->_hand_card_uis)) {
        if (card && card->card_data.value("uid").toString() == uid) {
            return card;
        }
    }
    return nullptr;
}

void tap(InputRouter& input, const Element* element) {
    input.pointer_press(centre(element), Qt::LeftButton);
    input.pointer_release(centre(element), Qt::LeftButton);
}

// Lets the screen lay itself out for a few frames.
void settle() {
    int frames = 0;
    run_frames_until([&] { return ++frames > 6; });
}

int turn_of(BattleBoard* board) {
    return Json::get_int(board->_state, u"global_turn_number");
}

} // namespace

class TestDevServerMatchPlay : public QObject {
    Q_OBJECT

private slots:
    void a_match_against_the_computer_is_played_on_the_screen() {
        qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
        SessionTestEnv env(false);
        DevServerHarness harness;
        QVERIFY(harness.start());
        const QString token = harness.register_user("duda");
        env.point_at(harness.server().port());
        vd::test::CatalogueService catalogue;
        GameSession session;
        session.set_authenticated_session(token, QJsonObject{{"display_name", "Duda"}}, false);
        session.selected_opponent_hero_id = QStringLiteral("hero_seu_chupacabra");
        Services::add(GameSession::SERVICE_NAME, &session);
        const auto offered = qScopeGuard([] { Services::remove(GameSession::SERVICE_NAME); });

        ScreenHost host;
        host.tree().set_size(QSizeF(1920, 1080));
        BattleBoard::register_screen(host);
        for (const QString& name : {BattleBoard::LOBBY_SCREEN, BattleBoard::STORY_SCREEN}) {
            host.register_screen(name, [] { return new Element(); });
        }
        connect(&session, &GameSession::match_started, this,
                [&host] { host.change_screen(BattleBoard::SCREEN_NAME); });
        InputRouter& input = host.tree().input();
        int updates = 0; // each command moves the script on by one snapshot
        connect(&session, &GameSession::state_updated, this, [&updates] { ++updates; });
        const auto run_until = [](const std::function<bool()>& condition) {
            return run_frames_until(condition);
        };
        session.start_pve_match();
        QVERIFY(run_until([&] { return qobject_cast<BattleBoard*>(host.current_screen()); }));
        auto* board = qobject_cast<BattleBoard*>(host.current_screen());
        session.send_command({{"action", "CONFIRM_MULLIGAN"}});
        QVERIFY(run_until([&] { return hand_card(board, "t1"); }));

        // A refused card comes back as a toast and the turn waits.
        vd::test::click(host.tree(), hand_card(board, "c6"));
        QVERIFY(run_until([&] {
            return board->_toast_lbl->text() == QStringLiteral("Mana insuficiente para esta carta agora.");
        }));
        QVERIFY(hand_card(board, "t1"));

        // The spell aims at a token the server lists.
        vd::test::click(host.tree(), hand_card(board, "t1"));
        QCOMPARE(board->_pending_mode, QStringLiteral("PLAY_CARD_TARGET"));
        QVERIFY(run_until([&] {
            return board->_board_tokens.value("e1") && board->_board_tokens.value("e1")->is_valid_target;
        }));
        vd::test::click(host.tree(), board->_board_tokens.value("e1"));

        // The window choice, then the field choice on the board.
        QVERIFY(run_until([&] { return board->_choice_overlay->is_visible(); }));
        settle();
        vd::test::click(host.tree(),
                        vd::test::button_with_text(board->_choice_row, QStringLiteral("ESCOLHER")));
        QVERIFY(run_until([&] { return board->_pending_mode == QStringLiteral("CHOICE_TARGET"); }));
        settle();
        vd::test::click(host.tree(), board->_board_tokens.value("e1"));

        // The opponent's turn moves on by itself; on the next one a minion is dragged onto the board.
        QVERIFY(run_until([&] { return turn_of(board) == 7 && hand_card(board, "c3"); }));
        settle();
        int before = updates;
        const QPointF from = centre(hand_card(board, "c3"));
        const QPointF over(960, 480);
        input.pointer_press(from, Qt::LeftButton);
        input.pointer_move(from + QPointF(0, -40), Qt::LeftButton);
        settle();
        input.pointer_move(over, Qt::LeftButton);
        settle();
        QVERIFY(board->_drop_preview_slot->is_visible());
        input.pointer_release(over, Qt::LeftButton);
        QVERIFY(run_until([&] { return updates > before; }));

        // The hero attacks the opponent's hero, then the turn ends and the match is won.
        settle();
        before = updates;
        tap(input, board->_player_hero_btn);
        QCOMPARE(board->_pending_mode, QStringLiteral("ATTACK_TARGET"));
        QVERIFY(run_until([&] { return board->_valid_target_uids.contains(QStringLiteral("HERO_1")); }));
        tap(input, board->_enemy_hero_btn);
        QVERIFY(run_until([&] { return updates > before; }));
        settle();
        vd::test::click(host.tree(), board->_end_turn_btn);
        QVERIFY(run_until([&] { return board->_game_over_overlay->is_visible(); }));
        QCOMPARE(board->_game_over_title->text(), BattleBoard::TEXT_VICTORY);
    }
};

VD_TEST(TestDevServerMatchPlay)
#include "test_dev_server_match_play.moc"
