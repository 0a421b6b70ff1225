/*
 * Checks the flights shown when cards are drawn. A flight is a child of _vfx_layer, and the real
 * hand card stays at opacity 0 until it lands. Tests take the layer's child count after settle()
 * and compare against it, so effects that were there before do not matter. One test starts flights
 * through a snapshot; the others call the spawn methods directly to check the timing.
 */
#include "match_rig.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"

#include <QJsonArray>
#include <QTest>

using vd::test::MatchRig;

class TestMatchDraws : public QObject {
    Q_OBJECT

    // A hand card placed as the hand would place it, under the hand area.
    static CardUI* hand_card(BattleBoard* board) {
        // The container owns the card, but it is not entered in _hand_card_uis, so shown_card()
        // does not find it; tests use the returned pointer.
        auto* card = new CardUI(board->_player_hand_container);
        card->setup(QJsonObject{{"uid", "c9"}, {"card_id", "saci"}, {"name", "Saci"}, {"cost", 2}}, true);
        card->set_position(300, 10);
        card->base_hand_rot = 0.08;
        // A scale other than 1 makes it visible whether the landing returns the card to its own
        // resting scale.
        card->base_display_scale = QPointF(0.9, 0.9);
        card->set_scale(card->base_display_scale);
        return card;
    }

    // The hand card of that uid as the screen shows it; made (as the hand would make it) when the
    // screen shows no hand cards.
    static CardUI* shown_card(BattleBoard* board, const QString& uid) {
        // Entries can be null and are skipped. The const view keeps the loop from detaching the
        // list.
        for (CardUI* card : std::as_const(board->_hand_card_uis)) {
            if (card && card->card_data.value(u"uid").toString() == uid) {
                return card;
            }
        }
        return nullptr;
    }
    static void ensure_hand(BattleBoard* board, const QStringList& uids) {
        // A hand the board has already built is left as it is, so the cards are not doubled.
        if (!board->_hand_card_uis.isEmpty()) {
            return;
        }
        qreal x = 0;
        for (const QString& uid : uids) {
            auto* card = new CardUI(board->_player_hand_container);
            card->setup(QJsonObject{{"uid", uid}, {"card_id", "saci"}}, true);
            // The position is raised before use: the first card sits at 120, the second at 240.
            card->set_position(x += 120, 0);
            board->_hand_card_uis.append(card);
        }
    }

private slots:
    void a_snapshot_flies_drawn_cards_and_the_opponents_backs() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("opening"));
        match.settle();
        const int layer_children = board->_vfx_layer->child_count();
        const QJsonObject drawn{{"uid", "c5"}, {"card_id", "saci"}, {"name", "Saci"}};
        // Four empty objects hold the places of the cards already in hand, which makes the drawn
        // c5 the fifth entry and matches a hand_count of 5.
        const QJsonObject next = match.fixture(
            QStringLiteral("opening"),
            {{"players", QJsonArray{QJsonObject{{"deck_count", 25},
                                                {"hand_count", 5},
                                                {"hand", QJsonArray{QJsonObject(), QJsonObject(),
                                                                    QJsonObject(), QJsonObject(), drawn}}},
                                    QJsonObject{{"hand_count", 6}, {"deck_count", 24}}}}});
        ensure_hand(board, {"c1", "c2", "c3", "c4", "c5"});
        match.deliver(QStringLiteral("STATE_UPDATE"), next);
        match.step();
        CardUI* card = shown_card(board, QStringLiteral("c5"));
        QVERIFY(card);
        // Just the drawn card is hidden; c1 was in the hand before and must stay visible.
        QCOMPARE(card->opacity(), 0.0);
        QCOMPARE(shown_card(board, QStringLiteral("c1"))->opacity(), 1.0);
        QCOMPARE(board->_vfx_layer->child_count(), layer_children + 3); // one card, two backs
        match.run_for(0.6);
        QCOMPARE(card->opacity(), 1.0);
        match.settle();
        QCOMPARE(board->_vfx_layer->child_count(), layer_children);
        // The same snapshot again shows nothing new.
        match.deliver(QStringLiteral("STATE_UPDATE"), next);
        // c5 and the opponent's cards are known by now, so the repeated snapshot must start no
        // flight.
        match.step();
        QCOMPARE(board->_vfx_layer->child_count(), layer_children);
    }

    // The third card's delay shows that the hiding covers the wait before the flight as well as
    // the flight itself.
    void the_drawn_card_stays_hidden_until_its_flight_lands_data() {
        QTest::addColumn<double>("delay");
        QTest::newRow("first") << 0.0;
        QTest::newRow("third") << 0.22;
    }
    void the_drawn_card_stays_hidden_until_its_flight_lands() {
        QFETCH(double, delay);
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("opening"));
        match.settle();
        CardUI* card = hand_card(board);
        const int layer_children = board->_vfx_layer->child_count();
        board->_spawn_player_draw_flight(card, QPointF(80, 700), QPointF(400, 900), delay);
        QCOMPARE(board->_vfx_layer->child_count(), layer_children + 1);
        // The landing falls between 0.40 and 0.50 s after the delay. With a delay of 0.22 the card
        // is still hidden at 0.62 s and shown at 0.72 s.
        match.run_for(delay + 0.40);
        QCOMPARE(card->opacity(), 0.0);
        match.run_for(0.1);
        QCOMPARE(card->opacity(), 1.0);
        match.run_for(0.2);
        // The scale is checked 0.2 s later than the opacity, since the card may still be settling
        // when it appears.
        QCOMPARE(card->scale(), card->base_display_scale);
        match.settle();
        QCOMPARE(board->_vfx_layer->child_count(), layer_children);
    }

    void a_hand_rebuilt_before_the_landing_is_left_alone() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("opening"));
        match.settle();
        CardUI* old_card = hand_card(board);
        board->_spawn_player_draw_flight(old_card, QPointF(80, 700), QPointF(400, 900), 0.0);
        match.run_for(0.2);
        // Deleted 0.2 s into the flight, before the landing. The flight must cope with its card
        // being gone and must not touch the new card, even though it has the same uid.
        delete old_card;
        CardUI* new_card = hand_card(board);
        // Runs to 0.7 s in total, past the moment when the flight would have landed.
        match.run_for(0.5);
        QCOMPARE(new_card->opacity(), 1.0);
        QCOMPARE(new_card->scale(), new_card->base_display_scale);
    }

    void the_opponents_back_lands_and_goes() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("opening"));
        match.settle();
        const int layer_children = board->_vfx_layer->child_count();
        board->_spawn_enemy_draw_flight(QPointF(180, 32), QPointF(960, 42), 0.09);
        // With a delay of 0.09 the back is still on the layer at 0.3 s and removed by 0.5 s. No
        // hand card is involved, so the child count is what shows the landing.
        match.run_for(0.3);
        QCOMPARE(board->_vfx_layer->child_count(), layer_children + 1);
        match.run_for(0.2);
        QCOMPARE(board->_vfx_layer->child_count(), layer_children);
    }
};

VD_TEST(TestMatchDraws)
#include "test_match_draws.moc"
