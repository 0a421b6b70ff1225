// Cards leaving the hand: the insert index and the drop slot over the viewer's row, drags that
// play or snap back, clicks that append, the blocked texts, and the phone's focus before play.
#include "interaction_kit.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/token/board_minion.h"

#include <QTest>

using namespace vd::test;

namespace {

// Builds the midgame snapshot with player 0's board and hand replaced. The tokens get the uids m0,
// m1 and so on from left to right, and the tests find them in _board_tokens by these names.
// Without a hand argument the hand is the single card h0.
QJsonObject board_of(MatchRig& match, int tokens, const QList<QJsonObject>& hand = {hand_card("h0")}) {
    QList<QJsonObject> board;
    for (int i = 0; i < tokens; ++i) {
        board << minion(QStringLiteral("m%1").arg(i));
    }
    return with_player(match.fixture(QStringLiteral("midgame")), 0,
                       {{"board", list_of(board)}, {"hand", list_of(hand)}});
}

// Maps the rect through the global transform, so a scale or offset of a parent counts too and the
// result is in the coordinates a pointer has.
qreal centre_x(BoardMinion* token) {
    return token->global_transform().mapRect(token->rect()).center().x();
}

QPointF centre(Element* element) {
    return element->global_transform().mapRect(element->rect()).center();
}

// A press on the card and a move past the drag threshold.
InputRouter& pick_up(MatchRig& match, CardUI* card) {
    InputRouter& input = match.host.tree().input();
    // The centre is read before the press, so the move is measured from the pressed point even if
    // the card reacts to the press by moving.
    const QPointF from = centre(card);
    input.pointer_press(from, Qt::LeftButton);
    // The button is still held on return; the caller goes on through the returned router and
    // decides where, or whether, the drag ends.
    input.pointer_move(from + QPointF(0, -40), Qt::LeftButton);
    return input;
}

// A drag of the card to the point, and the release there.
void drag(MatchRig& match, CardUI* card, const QPointF& to) {
    InputRouter& input = pick_up(match, card);
    match.step();
    input.pointer_move(to, Qt::LeftButton);
    match.step();
    input.pointer_release(to, Qt::LeftButton);
}

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from its _data twin, row by row. The
// test slots build their own MatchRig, so no board, hand or sent command carries over from one to
// the next.
class TestMatchPlay : public QObject {
    Q_OBJECT

private slots:
    void the_insert_index_over_a_full_row_data() {
        QTest::addColumn<int>("token");
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<int>("index");
        // The index is the number of tokens whose centre lies left of the point. One pixel left of
        // token 3 the centres of m0, m1 and m2 are passed, so the card goes in at 3 and pushes m3
        // to the right.
        for (int i = 0; i < 7; ++i) {
            QTest::addRow("1 px left of token %d", i) << i << -1.0 << i;
        }
        // Right of m6 all seven tokens lie to the left, which gives 7, one more than the last
        // token's index.
        QTest::newRow("right of the last centre") << 6 << 1.0 << 7;
    }
    void the_insert_index_over_a_full_row() {
        QFETCH(int, token);
        QFETCH(qreal, offset);
        QFETCH(int, index);
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), board_of(match, 7));
        match.settle();
        const qreal x = centre_x(board->_board_tokens.value(QStringLiteral("m%1").arg(token))) + offset;
        QCOMPARE(board->calculate_insert_index(x), index);
    }

    void a_dying_token_is_no_place_but_fills_the_row() {
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), board_of(match, 0));
        match.settle();
        QCOMPARE(board->calculate_insert_index(960), 0); // an empty row
        match.deliver(QStringLiteral("STATE_UPDATE"), board_of(match, 7));
        match.settle();
        // The flag is set by hand, so the token stays a child of the row and an entry of
        // _board_tokens while it counts as dying.
        board->_board_tokens.value("m2")->is_destroying = true;
        // m3 is the fourth child, but of the three tokens left of it only m0 and m1 live, so the
        // insert index is 2 and not 3.
        QCOMPARE(board->calculate_insert_index(centre_x(board->_board_tokens.value("m3")) - 1), 2);
        // Seven children, one of them dying: no slot.
        board->_update_drop_preview(true, 10);
        QVERIFY(!board->_drop_preview_slot->is_visible());
        // With six, the slot stands before the live token it pushes, past the dying one.
        MatchRig six;
        board = six.enter();
        six.deliver(QStringLiteral("STATE_UPDATE"), board_of(six, 6));
        six.settle();
        board->_board_tokens.value("m1")->is_destroying = true;
        // The slot's place among the children is not the insert index. Only m0 lives left of the
        // point, which gives insert index 1, yet the children become m0, m1, slot, m2, so the slot
        // is child 2.
        board->_update_drop_preview(true, centre_x(board->_board_tokens.value("m2")) - 1);
        QVERIFY(board->_drop_preview_slot->is_visible());
        QCOMPARE(board->_drop_preview_slot->index_in_parent(), 2);
        // Closing takes the slot out of the row instead of just hiding it; left among the children
        // it would still shift their indices.
        board->_update_drop_preview(false, 0);
        QVERIFY(!board->_drop_preview_slot->parent_element());
    }

    void a_dragged_minion_opens_the_slot_and_plays_where_it_drops() {
        MatchRig match;
        BattleBoard* board = enter_online(match, board_of(match, 3));
        QVERIFY(board);
        CardUI* card = board->_hand_card_uis[0];
        InputRouter& input = pick_up(match, card);
        QCOMPARE(board->_dragging_card, card);
        // One pixel left of m1's centre, so only m0 lies to the left and the expected index is 1.
        // The release later uses the same point.
        const QPointF over(centre_x(board->_board_tokens.value("m1")) - 1, 500);
        input.pointer_move(over, Qt::LeftButton);
        match.step();
        // The card's unscaled centre is on the pointer; the slot opened before the second token.
        const QPointF unscaled_centre = card->position() + QPointF(CardUI::WIDTH, CardUI::HEIGHT) / 2;
        // position() is the corner in the parent's coordinates, so half the unscaled size is added
        // before to_global. The tolerance absorbs the rounding of the transforms.
        QVERIFY(QLineF(card->parent_element()->to_global(unscaled_centre), over).length() < 1e-6);
        QVERIFY(board->_drop_preview_slot->is_visible());
        QCOMPARE(board->_drop_preview_slot->parent_element(), board->_player_board_row);
        QCOMPARE(board->_drop_preview_slot->index_in_parent(), 1);
        // Back over the hand the slot goes away.
        input.pointer_move(QPointF(over.x(), board->_player_hand_container->global_position().y() - 10),
                           Qt::LeftButton);
        match.step();
        QVERIFY(!board->_drop_preview_slot->is_visible());
        // The slot has to open again here: leaving the arena closed it without ending the drag.
        input.pointer_move(over, Qt::LeftButton);
        match.step();
        input.pointer_release(over, Qt::LeftButton);
        // No frame has run since the release, so the drag state and the slot must be cleared
        // within the release itself.
        QVERIFY(!board->_dragging_card);
        QVERIFY(!board->_drop_preview_slot->parent_element());
        // The commands are compared as compact JSON text, with the keys in the sorted order
        // QJsonObject gives them.
        QCOMPARE(sent_commands(match).filter("PLAY_CARD"),
                 QStringList{
                     R"({"action":"PLAY_CARD","card_uid":"h0","entry_player_index":-1,"insert_index":1})"});
    }

    void a_card_that_left_the_hand_during_its_drag_is_not_played() {
        MatchRig match;
        BattleBoard* board = enter_online(match, board_of(match, 1, {hand_card("h0"), hand_card("h1")}));
        QVERIFY(board);
        CardUI* card = board->_hand_card_uis[0];
        InputRouter& input = pick_up(match, card);
        input.pointer_move(QPointF(960, 480), Qt::LeftButton);
        // The snapshot drops h0 while the pointer still holds it, and applying it must clear
        // _dragging_card at once, before a frame runs.
        match.deliver(QStringLiteral("STATE_UPDATE"), board_of(match, 1, {hand_card("h1")}));
        QVERIFY(!board->_dragging_card);
        // The handler is called directly with the old pointer, and before step(), because the card
        // object does not outlive that frame.
        board->_on_hand_card_drag_ended(card); // its face goes at the end of the frame
        match.step();
        QVERIFY(sent_commands(match).filter("PLAY_CARD").isEmpty());
    }

    void a_spell_dropped_over_the_arena_plays_without_a_slot() {
        MatchRig match;
        BattleBoard* board =
            enter_online(match, board_of(match, 2, {hand_card("s1", {{"card_type", "SPELL"}})}));
        QVERIFY(board);
        CardUI* card = board->_hand_card_uis[0];
        InputRouter& input = pick_up(match, card);
        input.pointer_move(QPointF(960, 500), Qt::LeftButton);
        match.step();
        // A minion at this height opens the slot; a spell takes no place in the row, so none
        // shows.
        QVERIFY(!board->_drop_preview_slot->is_visible());
        input.pointer_release(QPointF(960, 500), Qt::LeftButton);
        QCOMPARE(sent_commands(match).filter("PLAY_CARD").size(), 1);
    }

    void a_drop_over_the_hand_snaps_back() {
        MatchRig match;
        BattleBoard* board = enter_online(match, board_of(match, 1));
        QVERIFY(board);
        CardUI* card = board->_hand_card_uis[0];
        const QPointF home = card->position();
        const qreal hand_top = board->_player_hand_container->global_position().y();
        drag(match, card, QPointF(700, hand_top - 19)); // not more than 20 px above the hand
        // The release starts a movement and does not put the card back at once, so it is still
        // away from home here.
        QVERIFY(card->position() != home);
        match.run_for(0.07);
        QVERIFY(card->position() != home); // on its way
        // The waits add up to 0.17 s: the return takes longer than 0.07 s and is over by then.
        // Scale and z index have to be back as well, or the card would stay drawn as if it were
        // held.
        match.run_for(0.1);
        QCOMPARE(card->position(), home);
        QCOMPARE(card->scale(), card->base_display_scale);
        QCOMPARE(card->z_index(), card->base_hand_z);
        QVERIFY(sent_commands(match).filter("PLAY_CARD").isEmpty());
    }

    void a_click_appends_to_the_row() {
        MatchRig match;
        BattleBoard* board = enter_online(match, board_of(match, 4));
        QVERIFY(board);
        // A click has no drop point, so the index is the number of tokens on the board: 4, behind
        // m0 to m3.
        click(match.host.tree(), board->_hand_card_uis[0]);
        QCOMPARE(sent_commands(match).filter("PLAY_CARD"),
                 QStringList{
                     R"({"action":"PLAY_CARD","card_uid":"h0","entry_player_index":-1,"insert_index":4})"});
        QCOMPARE(board->_last_played_card_uid, QStringLiteral("h0"));
        // No answer from the server is delivered, so the card is still in _hand_card_uis and its
        // centre can be compared with the stored origin.
        QCOMPARE(board->_last_played_origin_pos, centre(board->_hand_card_uis[0]));
    }

    // A reason in the card data is shown unchanged, a prepared_locked card has a text of its own,
    // and a card with just is_playable false gets the general one.
    void a_blocked_card_says_why_data() {
        QTest::addColumn<QJsonObject>("card");
        QTest::addColumn<QString>("toast");
        QTest::newRow("the server's reason")
            << QJsonObject{{"is_playable", false}, {"play_block_reason", "Só no seu turno."}}
            << QStringLiteral("Só no seu turno.");
        QTest::newRow("prepared and locked")
            << QJsonObject{{"is_playable", false}, {"prepared_locked", true}}
            << QStringLiteral("A carta preparada fica bloqueada até seu próximo turno.");
        QTest::newRow("neither") << QJsonObject{{"is_playable", false}}
                                 << QStringLiteral("Mana insuficiente ou não é seu turno.");
    }
    void a_blocked_card_says_why() {
        QFETCH(QJsonObject, card);
        QFETCH(QString, toast);
        MatchRig match;
        BattleBoard* board = enter_online(match, board_of(match, 1, {hand_card("b1", card)}));
        QVERIFY(board);
        click(match.host.tree(), board->_hand_card_uis[0]);
        QCOMPARE(board->_toast_lbl->text(), toast);
        QVERIFY(sent_commands(match).filter("PLAY_CARD").isEmpty());
    }

    void the_phone_focuses_before_it_plays() {
        MatchRig match(QSizeF(1920, 1080), true);
        BattleBoard* board = enter_online(
            match, board_of(match, 2, {hand_card("h0"), hand_card("h1", {{"is_playable", false}})}));
        QVERIFY(board);
        CardUI* card = board->_hand_card_uis[0];
        // The first tap only opens the fan and sets the focus; playing takes a second tap on the
        // focused card once the fan has come to rest.
        board->_on_hand_card_clicked(card);
        QVERIFY(board->_android_hand_expanded);
        QCOMPARE(board->_hand_focus_uid, QStringLiteral("h0"));
        board->_on_hand_card_clicked(card); // while the fan still moves: ignored
        QVERIFY(sent_commands(match).filter("PLAY_CARD").isEmpty());
        match.run_for(0.3);
        // A second tap on an unplayable focused card tells why and lays the hand out again.
        CardUI* blocked = board->_hand_card_uis[1];
        board->_on_hand_card_clicked(blocked);
        match.run_for(0.3);
        board->_on_hand_card_clicked(blocked);
        QVERIFY(board->_hand_focus_uid.isEmpty());
        QCOMPARE(board->_toast_lbl->text(), QStringLiteral("Mana insuficiente ou não é seu turno."));
        match.run_for(0.3);
        // The blocked tap cleared the focus, so h0 needs both taps again: the first focuses, the
        // second plays and folds the fan.
        board->_on_hand_card_clicked(card);
        match.run_for(0.3);
        board->_on_hand_card_clicked(card);
        QVERIFY(!board->_android_hand_expanded);
        QCOMPARE(sent_commands(match).filter("PLAY_CARD").size(), 1);
    }

    void a_phone_drag_expands_and_a_snap_back_keeps_it_expanded() {
        MatchRig match(QSizeF(1920, 1080), true);
        BattleBoard* board = enter_online(match, board_of(match, 2, {hand_card("h0"), hand_card("h1")}));
        QVERIFY(board);
        QVERIFY(!board->_android_hand_expanded);
        board->_on_hand_card_drag_started(board->_hand_card_uis[0]);
        QVERIFY(board->_android_hand_expanded);
        // The drag-end handler gets only the card, so the pointer is moved first: y 1070 is down
        // at the hand and snaps back, while y 400 further on is over the arena and plays.
        match.host.tree().input().pointer_move(QPointF(900, 1070), Qt::LeftButton);
        board->_on_hand_card_drag_ended(board->_hand_card_uis[0]);
        QVERIFY(board->_android_hand_expanded);
        board->_on_hand_card_drag_started(board->_hand_card_uis[1]);
        match.host.tree().input().pointer_move(QPointF(900, 400), Qt::LeftButton);
        board->_on_hand_card_drag_ended(board->_hand_card_uis[1]);
        QVERIFY(!board->_android_hand_expanded);
        QCOMPARE(sent_commands(match).filter("PLAY_CARD").size(), 1);
    }
};

VD_TEST(TestMatchPlay)
#include "test_match_play.moc"
