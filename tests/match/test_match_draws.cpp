#include "match_rig.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"

#include <QTest>

using vd::test::MatchRig;

class TestMatchDraws : public QObject {
    Q_OBJECT

    // A hand card placed as the hand would place it, under the hand area.
    static CardUI* hand_card(BattleBoard* board) {
        auto* card = new CardUI(board->_player_hand_container);
        card->setup(QJsonObject{{"uid", "c9"}, {"card_id", "saci"}, {"name", "Saci"}, {"cost", 2}}, true);
        card->set_position(300, 10);
        card->base_hand_rot = 0.08;
        card->base_display_scale = QPointF(0.9, 0.9);
        card->set_scale(card->base_display_scale);
        return card;
    }

private slots:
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
        match.run_for(delay + 0.40);
        QCOMPARE(card->opacity(), 0.0);
        match.run_for(0.1);
        QCOMPARE(card->opacity(), 1.0);
        match.run_for(0.2);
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
        delete old_card;
        CardUI* new_card = hand_card(board);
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
        match.run_for(0.3);
        QCOMPARE(board->_vfx_layer->child_count(), layer_children + 1);
        match.run_for(0.2);
        QCOMPARE(board->_vfx_layer->child_count(), layer_children);
    }

    void screenshot_of_a_draw_at_its_swap() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("opening"));
        match.settle();
        board->_spawn_player_draw_flight(hand_card(board), QPointF(120, 700), QPointF(700, 880), 0.0);
        match.run_for(0.26);
        QVERIFY(!match.screenshot(QStringLiteral("match_draw_swap")).isEmpty());
    }
};

VD_TEST(TestMatchDraws)
#include "test_match_draws.moc"
