/*
 * Checks the player's hand: where the fan puts its cards, which card faces survive a new snapshot,
 * and how the phone's hand expands, focuses and follows the arena's shake. Most tests take the
 * midgame fixture, replace the viewer's hand with generated cards and deliver it as a
 * STATE_UPDATE. Faces are matched to cards by uid, so keeping or changing a uid decides whether a
 * face is kept, made anew or treated as newly drawn. Layout is animated and old faces are freed
 * later, so the tests let time pass before they read final places or expect a face to be gone.
 */
#include "match_rig.h"
#include "platform/scene/controls/label.h"
#include "platform/time/tween.h"
#include "support/test_registry.h"
#include "ui/board/arena/hero_niche.h"
#include "ui/board/card/card_ui.h"

#include <QTest>
#include <QtMath>

using vd::test::MatchRig;

namespace {

// Makes cards with the uids h0, h1 and so on. The same call gives the same cards, so a longer hand
// begins with exactly the shorter one. Even indexes are playable and odd ones are not, which the
// hint texts of the phone hand depend on.
QJsonArray cards(int count, const QString& prefix = QStringLiteral("h"), const QString& card_id = {}) {
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        list.append(QJsonObject{{"uid", prefix + QString::number(i)},
                                {"card_id", card_id.isEmpty() ? QStringLiteral("neutro_marujo") : card_id},
                                {"name", QStringLiteral("Carta %1").arg(i)},
                                {"is_playable", i % 2 == 0}});
    }
    return list;
}

// Gives player 0 the hand and leaves the rest of the fixture alone. Qt's JSON containers hand out
// copies, so the change must be written back at each level: player into the array, array into the
// snapshot.
QJsonObject with_hand(MatchRig& match, const QJsonArray& hand) {
    QJsonObject snapshot = match.fixture(QStringLiteral("midgame"));
    QJsonArray players = snapshot.value("players").toArray();
    QJsonObject me = players[0].toObject();
    me.insert("hand", hand);
    players[0] = me;
    snapshot.insert("players", players);
    return snapshot;
}

} // namespace

class TestMatchHand : public QObject {
    Q_OBJECT

private slots:
    // Faces are 180 wide, so a collapsed fan is (count - 1) * spacing + 180: five cards give 4 *
    // 152 + 180 = 788, starting at (1920 - 788) / 2 = 566. Ten cards move closer, to 128, and give
    // 1332.
    void the_fan_by_its_table_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<qreal>("spacing");
        QTest::addColumn<qreal>("fan_width");
        QTest::addColumn<qreal>("first_x");
        QTest::newRow("one") << 1 << 1920.0 << false << 152.0 << 180.0 << 870.0;
        QTest::newRow("five") << 5 << 1920.0 << false << 152.0 << 788.0 << 566.0;
        QTest::newRow("ten") << 10 << 1920.0 << false << 128.0 << 1332.0 << 294.0;
        // A width of 0, before the container has been laid out, gives the same fan as 1920.
        QTest::newRow("unsized") << 10 << 0.0 << false << 128.0 << 1332.0 << 294.0;
        // Enlarged faces are 180 * 1.4 = 252 wide. Ten would not fit at a spacing of 195, so the
        // fan is held to 1800 and the spacing becomes 1548 / 9 = 172. The first x is (1920 - 1800)
        // / 2 = 60 plus 36, which is half the width gained by scaling, (252 - 180) / 2.
        QTest::newRow("ten expanded") << 10 << 1920.0 << true << (1800.0 - 252) / 9 << 1800.0 << 96.0;
        QTest::newRow("five expanded") << 5 << 1920.0 << true << 195.0 << 1032.0 << 480.0;
    }
    void the_fan_by_its_table() {
        QFETCH(int, count);
        QFETCH(qreal, width);
        QFETCH(bool, expanded);
        QFETCH(qreal, spacing);
        QFETCH(qreal, fan_width);
        QFETCH(qreal, first_x);
        // The layout is a static function of count, width and state, so its table needs no board.
        const BattleBoard::HandFan fan = BattleBoard::hand_fan(count, width, expanded);
        QCOMPARE(fan.scale, expanded ? 1.4 : 1.0);
        QCOMPARE(fan.spacing, spacing);
        QCOMPARE(fan.width, fan_width);
        QCOMPARE(fan.first_x, first_x);
    }

    // Reads the same fan from real faces, together with the arc, the turn and the stacking that
    // the table leaves out.
    void the_collapsed_fan_on_the_screen() {
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), with_hand(match, cards(10)));
        match.settle();
        QCOMPARE(board->_hand_card_uis.size(), 10);
        const qreal width = board->_player_hand_container->size().width();
        QCOMPARE(board->_hand_card_uis[0]->position().x(), (width - 1332) / 2);
        QCOMPARE(board->_hand_card_uis[1]->position().x() - board->_hand_card_uis[0]->position().x(), 128.0);
        // The first of ten cards is (10 - 1) / 2 = 4.5 places from the middle. A place lowers a
        // card by 5 and turns it by 2.3 degrees, so the outer cards sit at -14 + 22.5 = 8.5 and
        // turn by 10.35 degrees.
        QCOMPARE(board->_hand_card_uis[0]->position().y(), -14 + 4.5 * 5);
        QCOMPARE(qRadiansToDegrees(board->_hand_card_uis[9]->rotation()), 4.5 * 2.3);
        // The stacking order is 10 plus the index, so a card lies over its left neighbour.
        QCOMPARE(board->_hand_card_uis[3]->z_index(), 13);
        const QPointF niche = board->_player_hero_btn->to_global(board->_player_hero_btn->rect().center());
        // The hand must not claim the middle of the hero's button, or a pointer there would count
        // as being on the hand.
        QVERIFY(!board->_hand_contains_point(niche));
        // One card sits in the middle, unturned.
        match.deliver(QStringLiteral("STATE_UPDATE"), with_hand(match, cards(1)));
        QCOMPARE(board->_hand_card_uis[0]->rotation(), 0.0);
        QCOMPARE(board->_hand_card_uis[0]->position(), QPointF((width - 180) / 2, -14));
    }

    // A snapshot that arrives in the middle of a drag must not delete the face under the pointer.
    // Cards 0 and 1 both change: the dragged one keeps its object, its scale and its place on the
    // board and just takes the new data, while the other is replaced.
    void the_dragged_face_survives_a_snapshot() {
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), with_hand(match, cards(3)));
        // A QPointer turns null when its object is deleted, which is how the test sees that a face
        // was freed.
        const QPointer<CardUI> dragged = board->_hand_card_uis[1];
        const QPointer<CardUI> other = board->_hand_card_uis[0];
        // The card's own flag and the board's pointer together make up the drag, so both are set
        // by hand.
        dragged->is_dragging = true;
        board->_dragging_card = dragged;
        QJsonArray changed = cards(3);
        for (int i : {0, 1}) {
            QJsonObject card = changed[i].toObject();
            card.insert("name", QStringLiteral("Outra"));
            changed[i] = card;
        }
        match.deliver(QStringLiteral("STATE_UPDATE"), with_hand(match, changed));
        QCOMPARE(board->_hand_card_uis[1], dragged.data());
        QCOMPARE(dragged->card_data.value("name").toString(), QStringLiteral("Outra"));
        QVERIFY(board->_hand_card_uis[0] != other.data());
        QCOMPARE(board->_dragging_card, dragged.data());
        QCOMPARE(dragged->scale(), QPointF(1.05, 1.05));
        // The replaced face is checked after a step, which gives a deferred deletion time to run.
        match.step();
        QVERIFY(!other);
        // Gone from the hand: freed with the others.
        match.deliver(QStringLiteral("STATE_UPDATE"), with_hand(match, cards(2, QStringLiteral("n"))));
        QVERIFY(!board->_dragging_card);
        match.step();
        QVERIFY(!dragged);
    }

    // Delivers hands that differ in one card, in length, or not at all, and checks that untouched
    // faces remain the same objects. Remaking them would drop the hover and restart their movement
    // with each snapshot.
    void a_card_left_as_it_was_keeps_its_face() {
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), with_hand(match, cards(4)));
        match.settle();
        const QList<QPointer<CardUI>> before(board->_hand_card_uis.cbegin(), board->_hand_card_uis.cend());
        CardUI* hovered = board->_hand_card_uis[2];
        match.host.tree().input().pointer_move(hovered->to_global(hovered->rect().center()), Qt::NoButton);
        match.run_for(0.3);
        const QPointF lifted = hovered->position();
        QVERIFY(lifted.y() < hovered->base_hand_pos.y() - 40);

        // The same hand again, but for one card's cost, and one card more: only the changed card's
        // face is made anew, and the hovered face keeps its lift.
        QJsonArray hand = cards(5);
        QJsonObject card = hand[1].toObject();
        card.insert("cost", 7);
        hand[1] = card;
        match.deliver(QStringLiteral("STATE_UPDATE"), with_hand(match, hand));
        QCOMPARE(board->_hand_card_uis.size(), 5);
        QVERIFY(board->_hand_card_uis[1] != before[1].data());
        QCOMPARE(board->_hand_card_uis[1]->card_data.value("cost").toInt(), 7);
        match.step();
        QVERIFY(!before[1]);
        for (int i : {0, 2, 3}) {
            QCOMPARE(board->_hand_card_uis[i], before[i].data());
        }
        // Five cards fan otherwise than four: every face takes its new place, and the hovered one
        // moves to the lift above its own.
        QCOMPARE(board->_hand_card_uis[0]->position(), board->_hand_card_uis[0]->base_hand_pos);
        match.run_for(0.3);
        const QPointF lifted_again = hovered->position();
        QVERIFY(lifted_again != lifted);
        QCOMPARE(lifted_again, hovered->base_hand_pos + QPointF(0, -46));

        // Nothing changed: every face stays where it is, the hovered one lifted.
        const QPointF fanned = board->_hand_card_uis[0]->position();
        match.deliver(QStringLiteral("STATE_UPDATE"), with_hand(match, hand));
        QCOMPARE(board->_hand_card_uis[2], hovered);
        match.run_for(0.3);
        QCOMPARE(hovered->position(), lifted_again);
        QCOMPARE(board->_hand_card_uis[0]->position(), fanned);
        // Card 3 is still at 10 + 3, so hovering over card 2 has not disturbed its neighbour's
        // order.
        QCOMPARE(board->_hand_card_uis[3]->z_index(), 13);
    }

    void the_gold_flash_follows_the_uid_data() {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<bool>("flashes");
        QTest::newRow("same uid") << "h0" << true;
        QTest::newRow("new uid") << "g9" << false;
    }
    // The card in the hand turns from one gold token into another. Under the same uid this is a
    // change of the card being held, and it flashes; under a new uid it is a different card that
    // happens to take the same slot.
    void the_gold_flash_follows_the_uid() {
        QFETCH(QString, uid);
        QFETCH(bool, flashes);
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"),
                      with_hand(match, cards(1, QStringLiteral("h"), QStringLiteral("token_ouro_saqueado"))));
        QJsonArray gold = cards(1, QStringLiteral("h"), QStringLiteral("token_ouro_polvora"));
        QJsonObject card = gold[0].toObject();
        card.insert("uid", uid);
        gold[0] = card;
        match.deliver(QStringLiteral("STATE_UPDATE"), with_hand(match, gold));
        const QVector4D tint = board->_hand_card_uis[0]->modulate();
        // The green channel of the flash, blended 60% from white: 0x92 is 146, 146 / 255 is about
        // 0.573, and 1 - 0.427 * 0.6 gives about 0.743. The tint is read before time is run on,
        // because after 0.5 s it is white again.
        const double gold_green = 1.0 + (0x92 / 255.0 - 1.0) * 0.6;
        if (flashes) {
            QVERIFY(qAbs(tint.y() - gold_green) < 1e-3);
            match.run_for(0.5);
            QCOMPARE(board->_hand_card_uis[0]->modulate(), QVector4D(1, 1, 1, 1));
        } else {
            // A new uid is a drawn card: its draw flight may tint it, but never with the gold flash.
            QVERIFY(qAbs(tint.y() - gold_green) > 1e-3);
        }
    }

    // Focusing a card expands the whole fan, and collapsing it drops the focus and returns the
    // cards to where they rested.
    void the_phone_hand_expands_and_focuses() {
        MatchRig match(QSizeF(1920, 1080), true);
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), with_hand(match, cards(5)));
        match.settle();
        CardUI* second = board->_hand_card_uis[1];
        const qreal resting_y = second->position().y();
        board->_focus_hand_card(second);
        match.run_for(0.3);
        QVERIFY(board->_android_hand_expanded);
        QCOMPARE(second->scale(), QPointF(1.4, 1.4));
        QCOMPARE(board->_hand_card_uis[0]->scale(), QPointF(1.4, 1.4));
        // The focused card becomes the last child and its base order rises by 40, from 11 to 51,
        // so it lies over its neighbours.
        QCOMPARE(board->_player_hand_container->children().back(), second);
        QCOMPARE(second->base_hand_z, 11 + 40);
        // Cards 1 and 3 of five are equally far from the middle and so equally low on the arc. The
        // difference of 34 is therefore the lift of the focus alone.
        QCOMPARE(second->position().y(), board->_hand_card_uis[3]->position().y() - 34);
        QVERIFY(board->_lp_hint_lbl->is_visible());
        // h1 has an odd index and is not playable, so the hint says so. h0, focused next, is
        // playable and gets the hint on how to play it.
        QCOMPARE(board->_lp_hint_lbl->text(),
                 QStringLiteral("Ainda não dá para jogar esta carta (Mana ou turno)."));
        board->_focus_hand_card(board->_hand_card_uis[0]);
        QCOMPARE(board->_lp_hint_lbl->text(),
                 QStringLiteral("Toque de novo na carta para jogar, ou arraste para o campo."));
        // The expanded fan ends above the screen's bottom edge.
        for (const CardUI* card : std::as_const(board->_hand_card_uis)) {
            // An enlarged face is 252 * 1.4 = 352.8 high and must end at least 12 above the bottom
            // of a 1080 screen. The 1e-6 absorbs rounding.
            QVERIFY(card->base_hand_pos.y() + board->_player_hand_container->global_position().y() +
                        252 * 1.4 <=
                    1080 - 12 + 1e-6);
        }
        board->_set_android_hand_expanded(false);
        match.run_for(0.3);
        QVERIFY(board->_hand_focus_uid.isEmpty());
        QCOMPARE(second->scale(), QPointF(1, 1));
        QCOMPARE(second->position().y(), resting_y);
        // An empty hand collapses at once.
        board->_focus_hand_card(board->_hand_card_uis[2]);
        match.deliver(QStringLiteral("STATE_UPDATE"), with_hand(match, QJsonArray()));
        QVERIFY(!board->_android_hand_expanded);
    }

    // A tap on another card while the fan still moves takes the focus there; a second tap on the
    // moving focused card waits for the fan.
    void a_tap_during_the_fan_animation_moves_the_focus() {
        MatchRig match(QSizeF(1920, 1080), true);
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), with_hand(match, cards(5)));
        match.settle();
        // A first tap focuses the card. On a focused card at rest a further tap asks to play it,
        // so a tap that comes too early must not count as that second one.
        board->_on_hand_card_clicked(board->_hand_card_uis[1]);
        QCOMPARE(board->_hand_focus_uid, QStringLiteral("h1"));
        match.step(0.05);
        // Makes sure that the fan is still moving, as otherwise the next tap would not test the
        // case at all.
        QVERIFY(board->_hand_layout_tween && board->_hand_layout_tween->is_running());
        board->_on_hand_card_clicked(board->_hand_card_uis[3]);
        QCOMPARE(board->_hand_focus_uid, QStringLiteral("h3"));
        match.step(0.05);
        board->_on_hand_card_clicked(board->_hand_card_uis[3]); // still moving: ignored
        QCOMPARE(board->_hand_focus_uid, QStringLiteral("h3"));
        QVERIFY(board->_android_hand_expanded);
        match.run_for(0.3);
        QCOMPARE(board->_player_hand_container->children().back(), board->_hand_card_uis[3]);
        QVERIFY(match.sent(QStringLiteral("PLAY_CARD")).isEmpty());
    }

    // On the phone the hand is drawn outside the arena's column and shakes with it.
    void the_phone_hand_follows_the_arena_shake() {
        MatchRig match(QSizeF(1920, 1080), true);
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), with_hand(match, cards(3)));
        match.settle();
        const QPointF resting = board->_player_hand_container->global_position();
        const QPointF slot = board->_mobile_hand_slot->global_position();
        QCOMPARE(resting, slot);
        board->_shake_arena(8.0);
        for (int frame = 0; frame < 4; ++frame) {
            match.step(0.016);
            QCOMPARE(board->_player_hand_container->global_position(),
                     board->_mobile_hand_slot->global_position());
        }
        // Without this check the comparisons above would also pass if neither of the two had
        // moved.
        QVERIFY(board->_player_hand_container->global_position() != resting);
        match.run_for(0.3);
        QCOMPARE(board->_player_hand_container->global_position(), resting);
    }

    // A hit test against an upright or unscaled rectangle would miss the corners of this card or
    // claim points beside them. The test therefore takes points just inside and just outside each
    // corner and maps them through the transform used for drawing.
    void a_turned_enlarged_card_is_hit_where_it_is_drawn() {
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), with_hand(match, cards(1)));
        CardUI* card = board->_hand_card_uis[0];
        card->set_scale(QPointF(1.4, 1.4));
        card->set_rotation(qDegreesToRadians(12.0));
        const QTransform drawn = card->global_transform();
        const QPointF inside(4, 4);
        for (const QPointF& corner : {QPointF(0, 0), QPointF(180, 0), QPointF(180, 252), QPointF(0, 252)}) {
            // Moves 2% of the way to the middle: the corner (0, 0) gives (1.8, 2.52) inside, and
            // (-1.8, -2.52) for the matching point outside.
            const QPointF towards_middle = corner + (QPointF(90, 126) - corner) * 0.02;
            QVERIFY(board->_card_control_contains(card, drawn.map(towards_middle)));
            const QPointF outside = corner + (corner - QPointF(90, 126)) * 0.02;
            QVERIFY(!board->_card_control_contains(card, drawn.map(outside)));
        }
        (void)inside;
        // A hidden card is not hit even in its middle, and a null card is answered with false.
        card->hide();
        QVERIFY(!board->_card_control_contains(card, drawn.map(QPointF(90, 126))));
        QVERIFY(!board->_card_control_contains(nullptr, QPointF()));
    }
};

VD_TEST(TestMatchHand)
#include "test_match_hand.moc"
