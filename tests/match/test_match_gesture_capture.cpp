/*
 * Feeds scripted pointer events into the input router of a phone-sized match and checks, after
 * each one, whether the board's screen took it and whether the hand or the preview is still open.
 * A row of the table is a small script: the steps are parsed one by one, sent as touch or mouse
 * input, and compared with one expected digit per step. A counting filter placed behind the
 * screen's own tells taken events from passed ones. Together the rows describe a capture that
 * starts with a press, follows that pointer, and closes what is open once the last captured
 * pointer lifts, if one was pressed outside.
 */
#include "match_rig.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/token/board_minion.h"

#include <QTest>

using vd::test::MatchRig;

// On the phone, while the expanded hand or an enlarged card shows, the screen captures every
// pointer pressed outside them, each finger by its own id and the mouse as one more.
class TestMatchGestureCapture : public QObject {
    Q_OBJECT

private slots:
    // showing: what is open ("hand", "preview", both, nothing, or the hand while dragging).
    // steps: <pointer><op><place>: f0 the finger that is the pointer, f1 another finger, m the
    // mouse, r its right button; + press, ~ move, - release; o outside, c a hand card, z the
    // enlarged card, d its detail text, e the effects panel. taken and open: after each step, whether the
    // screen took the event, and whether the hand or the preview is still open.
    void the_phone_captures_each_pointer_data() {
        QTest::addColumn<QString>("showing");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("open");
        // The third digit of open is the first 0: the press outside is taken at once, but the hand
        // closes on the lift, so the whole gesture stays with the screen.
        QTest::newRow("a captured finger's drag") << "hand"
                                                  << "f0+o f0~o f0-o"
                                                  << "111"
                                                  << "110";
        // A move without an earlier press has no capture to follow, so it passes through and the
        // hand stays.
        QTest::newRow("an uncaptured finger's drag") << "hand"
                                                     << "f0~o"
                                                     << "0"
                                                     << "1";
        QTest::newRow("a captured mouse's motion") << "hand"
                                                   << "m+o m~o m-o"
                                                   << "111"
                                                   << "110";
        // The right button starts no capture, unlike the left one in the row before the last.
        QTest::newRow("a right press") << "hand"
                                       << "r+o"
                                       << "0"
                                       << "1";
        // A lift whose press was not captured must not close the hand, although it happens
        // outside.
        QTest::newRow("an uncaptured release") << "hand"
                                               << "f0-o"
                                               << "0"
                                               << "1";
        // The first finger's lift leaves one pointer captured, so the hand is still open after
        // step 3 and closes at step 4.
        QTest::newRow("two fingers: the last lift closes") << "hand"
                                                           << "f0+o f1+o f0-o f1-o"
                                                           << "1111"
                                                           << "1110";
        // The finger and the mouse reach the router through the same calls and the same last
        // argument; the touch flag alone tells them apart. If they shared one capture, the
        // finger's lift would already close the hand.
        QTest::newRow("a finger and the mouse") << "hand"
                                                << "f0+o m+o f0-o m-o"
                                                << "1111"
                                                << "1110";
        // The repeated press replaces the first one instead of adding to it. Counted twice, the
        // single lift would leave one capture behind and the hand would stay open.
        QTest::newRow("a captured finger pressed again") << "hand"
                                                         << "f1+o f1+o f1-o"
                                                         << "111"
                                                         << "110";
        QTest::newRow("nothing showing") << "none"
                                         << "f0+o f0-o"
                                         << "00"
                                         << "00";
        // The hand is expanded, but a card is being dragged, so a second finger passes through and
        // does not fold the hand away.
        QTest::newRow("while dragging") << "drag"
                                        << "f1+o f1-o"
                                        << "00"
                                        << "11";
        // A press on the preview is taken as well, so it does not reach what lies beneath, but its
        // lift closes nothing.
        QTest::newRow("on the enlarged card") << "preview"
                                              << "f0+z f0-z"
                                              << "11"
                                              << "11";
        // The screen leaves a press on a hand card alone, so that the card can answer it.
        QTest::newRow("on a hand card") << "hand"
                                        << "f0+c f0-c"
                                        << "00"
                                        << "11";
        QTest::newRow("on the detail text") << "preview"
                                            << "f0+d f0-d"
                                            << "11"
                                            << "11";
        QTest::newRow("on the effects panel") << "preview"
                                              << "m+e m-e"
                                              << "11"
                                              << "11";
        // One press outside is enough to close, but the closing waits for the finger on the card.
        // That finger lifts last, inside the preview, and this still closes both.
        QTest::newRow("one on the card, one outside") << "both"
                                                      << "f0+z f1+o f1-o f0-z"
                                                      << "1111"
                                                      << "1110";
    }
    // Sets up what the row wants open, works out a screen point for each place letter, then plays
    // the steps.
    void the_phone_captures_each_pointer() {
        QFETCH(QString, showing);
        QFETCH(QString, steps);
        QFETCH(QString, taken);
        QFETCH(QString, open);
        MatchRig match(QSizeF(1920, 1080), true);
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        match.settle();
        // The place c and the drag row both use the first hand card, so the hand must not be
        // empty.
        QVERIFY(!board->_hand_card_uis.isEmpty());
        // The flag is set directly, without the expanding animation. A drag also starts from an
        // expanded hand, which shows that the drag, and not a folded hand, is what stops the
        // capture.
        board->_android_hand_expanded = showing == u"hand" || showing == u"both" || showing == u"drag";
        if (showing == u"preview" || showing == u"both") {
            // An own token's preview: the enlarged card, its detail panel and the effects panel.
            BoardMinion* token = board->_board_tokens.value(QStringLiteral("c2"));
            QVERIFY(token);
            board->_show_enlarged_card_preview(token->card_data, token, token);
            match.settle();
            QVERIFY(board->_long_press_detail_panel->is_visible() &&
                    board->_board_effects_tooltip->is_visible());
        }
        // Marks the first card as dragged on the board without playing the gesture that would
        // start a drag.
        if (showing == u"drag") {
            board->_dragging_card = board->_hand_card_uis[0];
        }
        // The points are global and are read after the layout has settled. Those for z, d and e
        // mean something only in rows that open the preview, and no other row uses them.
        const QHash<QChar, QPointF> places{
            {u'o', QPointF(960, 40)},
            {u'c', board->_hand_card_uis[0]->to_global(board->_hand_card_uis[0]->rect().center())},
            {u'z', board->_hover_inspector->to_global(QPointF(100, 100))},
            {u'd', board->_lp_desc_lbl->to_global(board->_lp_desc_lbl->rect().center())},
            {u'e', board->_board_effects_tooltip->to_global(board->_board_effects_tooltip->rect().center())}};

        // A filter after the screen's sees what the screen did not take.
        InputRouter& input = match.host.tree().input();
        int seen = 0;
        QObject owner;
        // The counter is at least 1 once raised, so the filter returns true for each event it
        // sees. It holds seen by reference, so seen has to outlive it.
        input.add_filter(&owner, 1000, {[&seen](PointerEvent&) { return bool(++seen); }, {}});

        const QStringList list = steps.split(u' ');
        // The digits are read by step number, so a row needs as many of them as it has steps.
        QCOMPARE(taken.size(), list.size());
        for (int i = 0; i < list.size(); ++i) {
            const QString step = list[i];
            // A step is read from its end because pointer names differ in length: "f0+o" gives
            // place o, operation + and pointer f0, while "m+o" gives pointer m. A letter missing
            // from the table would yield the point (0, 0) without an error.
            const QPointF at = places.value(step.back());
            const QChar op = step[step.size() - 2];
            const QString pointer = step.left(step.size() - 2);
            const int before = seen;
            // The second finger goes in as a touch point with id 1. The first finger and the mouse
            // use the pointer calls below, where touch separates them.
            if (pointer == u"f1") {
                input.touch_point(op == u'+'   ? PointerEvent::Type::Press
                                  : op == u'-' ? PointerEvent::Type::Release
                                               : PointerEvent::Type::Move,
                                  at, 1);
            } else {
                const bool touch = pointer == u"f0";
                const Qt::MouseButton button = pointer == u"r" ? Qt::RightButton : Qt::LeftButton;
                if (op == u'+') {
                    input.pointer_press(at, button, touch, 0);
                } else if (op == u'-') {
                    input.pointer_release(at, button, touch, 0);
                } else {
                    input.pointer_move(at, button, touch, 0);
                }
            }
            // An unchanged count means that the event did not get past the screen, so it was
            // taken.
            QCOMPARE(QString(seen == before ? u'1' : u'0'), QString(taken[i]));
            // One digit covers the hand and the preview together, so in the row that shows both, a
            // 0 proves that both have closed.
            const bool still_open = board->_android_hand_expanded || board->_long_press_active;
            QCOMPARE(QString(still_open ? u'1' : u'0'), QString(open[i]));
        }
    }
};

VD_TEST(TestMatchGestureCapture)
#include "test_match_gesture_capture.moc"
