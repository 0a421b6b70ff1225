// What the server's packets cannot do to the match screen: a lost server is said and a match the
// server forgot ends with a way back; absurd snapshots build no more than the screen can hold and
// free it again; a snapshot without sides changes nothing; numbers stay readable.
#include "match_rig.h"
#include "models/match_records.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/element_templates.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/token/board_minion.h"
#include "ui/effects/battle_effects.h"
#include "ui/effects/floating_number_effect.h"
#include "ui/hud/chess_clock_controller.h"

#include <QJsonArray>
#include <QTest>
#include <functional>

using vd::test::MatchRig;
using R = MatchRecords;

namespace {

// QJson containers hand out copies, so the changed record is written back into the array and the
// array into the state. The caller's own state stays as it was. The index has to exist in the list
// already.
QJsonObject edited(QJsonObject state, int player, const std::function<void(QJsonObject&)>& edit) {
    QJsonArray players = state.value("players").toArray();
    QJsonObject record = players.at(player).toObject();
    edit(record);
    players[player] = record;
    state.insert("players", players);
    return state;
}

// count copies of the list's first record, each under a uid of its own.
QJsonArray copies(const QJsonArray& list, int count, const QString& prefix) {
    QJsonArray out;
    // An empty list gives an empty model here, and the copies would then hold nothing but their
    // uids. For three copies with the prefix h those are h0, h1 and h2.
    const QJsonObject model = list.at(0).toObject();
    for (int i = 0; i < count; ++i) {
        QJsonObject record = model;
        record.insert("uid", prefix + QString::number(i));
        out.append(record);
    }
    return out;
}

// The upright rectangle around the element after its transforms, in the units of the tree's size.
QRectF screen_rect(const Element* element) {
    return element->global_transform().mapRect(element->rect());
}

// Tokens on their way out remain children of the row for a while. They are left out, so the count
// tells how many minions the board regards as present.
int live_tokens(const BoxContainer* row) {
    int count = 0;
    for (Element* child : row->children()) {
        const auto* token = qobject_cast<BoardMinion*>(child);
        count += token && !token->is_destroying && !token->is_queued_for_deletion() ? 1 : 0;
    }
    return count;
}

// Elements queued for deletion are still in the child list until the queue is worked off, so they
// are not counted.
int live_children(const Element* parent) {
    int count = 0;
    for (Element* child : parent->children()) {
        count += child->is_queued_for_deletion() ? 0 : 1;
    }
    return count;
}

// Looks at the direct children of the effect layer; effects of other classes there are ignored.
int floating_numbers(const BattleBoard* board) {
    int count = 0;
    for (Element* child : board->_vfx_layer->children()) {
        count += qobject_cast<FloatingNumberEffect*>(child) && !child->is_queued_for_deletion() ? 1 : 0;
    }
    return count;
}

// The result is null if the board has no clock or one of another class, so callers need a running
// match with the real controller.
ChessClockController* clock_of(BattleBoard* board) {
    return qobject_cast<ChessClockController*>(board->_chess_clock);
}

} // namespace

// The tests take the rig online and then play the server themselves, either by delivering packets
// or by emitting the session's signals. Time passes just when the rig is stepped or run, so limits
// of many seconds cost no real waiting.
class TestMatchOutsideInput : public QObject {
    Q_OBJECT

private slots:
    // The first column selects what the server does after the connection is back, and the second
    // tells whether the match is then given up.
    void a_lost_server_is_said_and_a_forgotten_match_ends_data() {
        QTest::addColumn<QString>("after_reconnecting");
        QTest::addColumn<bool>("ends");
        QTest::newRow("no snapshot within the limit") << "silence" << true;
        QTest::newRow("every move refused") << "refusal" << true;
        QTest::newRow("the match is sent again") << "snapshot" << false;
    }
    void a_lost_server_is_said_and_a_forgotten_match_ends() {
        QFETCH(QString, after_reconnecting);
        QFETCH(bool, ends);
        MatchRig match;
        QVERIFY(match.rig.online());
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        match.settle();
        QVERIFY(!board->_connection_lbl->is_visible());

        // The status text comes from the signal and is shown as it is. The second signal changes
        // it without a step in between, so the label is updated directly.
        emit match.session().connection_changed(false, GameSocket::STATUS_RECONNECTING);
        match.step();
        QVERIFY(board->_connection_lbl->is_visible());
        QCOMPARE(board->_connection_lbl->text(), GameSocket::STATUS_RECONNECTING);
        emit match.session().connection_changed(false, GameSocket::STATUS_CONNECTING);
        QCOMPARE(board->_connection_lbl->text(), GameSocket::STATUS_CONNECTING);
        match.run_for(20.0); // however long the socket stays down, nothing ends yet
        QVERIFY(!board->_game_over_overlay->is_visible());

        emit match.session().connection_changed(true, GameSocket::STATUS_ONLINE);
        QVERIFY(!board->_connection_lbl->is_visible());
        // Stops one second short of the limit. The wait starts with the restored connection, so
        // the 20 seconds offline must not count towards it.
        match.run_for(GameSocket::CONNECT_TIMEOUT_SEC - 1.0);
        QVERIFY(!board->_game_over_overlay->is_visible());
        if (after_reconnecting == u"refusal") {
            emit match.session().server_error(QStringLiteral("Nenhuma partida em andamento."));
        } else if (after_reconnecting == u"snapshot") {
            match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"));
        }
        // Takes the wait one second past the limit. Silence has therefore run out by now, and the
        // snapshot case shows that the delivered state called the wait off.
        match.run_for(2.0);
        QCOMPARE(board->_game_over_overlay->is_visible(), ends);
        if (!ends) {
            QVERIFY(!board->_end_turn_btn->is_disabled());
            QVERIFY(clock_of(board)->is_running);
            // A refusal once the match is back is a refusal of that move only.
            emit match.session().server_error(QStringLiteral("Mana insuficiente."));
            // A whole limit passes again, which would bring up the overlay if the refusal had
            // started or revived a wait.
            match.run_for(GameSocket::CONNECT_TIMEOUT_SEC + 1.0);
            QVERIFY(!board->_game_over_overlay->is_visible());
            return;
        }
        QCOMPARE(board->_game_over_title->text(), BattleBoard::TEXT_MATCH_LOST);
        QCOMPARE(board->_game_over_sub->text(), BattleBoard::TEXT_MATCH_LOST_DETAIL);
        // A match that is given up leaves nothing to play: the turn button is locked, the clock
        // stands still and the way back is within reach.
        QVERIFY(board->_end_turn_btn->is_disabled());
        QVERIFY(!clock_of(board)->is_running);
        QVERIFY(board->_game_over_back_btn->is_visible_in_tree());
        match.run_for(700.0); // a stopped clock reports no timeout of a match that is gone
        QCOMPARE(match.sent(QStringLiteral("CLOCK_TIMEOUT")).size(), 0);
        // Calling the signal acts as a press. The change of screen is looked for after one more
        // step.
        board->_game_over_back_btn->pressed();
        match.step();
        QCOMPARE(match.host.current_name(), BattleBoard::LOBBY_SCREEN);
    }

    // Sends the same refusal as the reconnecting case, but without a connection change before it.
    // This shows that the text alone does not end a match; it takes the wait for a snapshot as
    // well.
    void a_refusal_without_a_lost_connection_is_only_a_toast() {
        MatchRig match;
        QVERIFY(match.rig.online());
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        match.settle();
        emit match.session().server_error(QStringLiteral("Nenhuma partida em andamento."));
        match.run_for(GameSocket::CONNECT_TIMEOUT_SEC + 1.0);
        QVERIFY(!board->_game_over_overlay->is_visible());
    }

    // Each of the first three rows blows up one list and leaves the others small, so a failure
    // names its cause. The last row combines them.
    void absurd_snapshots_stay_within_the_screen_data() {
        QTest::addColumn<int>("hand");
        QTest::addColumn<int>("enemy_hand");
        QTest::addColumn<int>("minions");
        QTest::newRow("3,000 cards in hand") << 3000 << 3 << 1;
        QTest::newRow("3,000 enemy card backs") << 4 << 3000 << 1;
        QTest::newRow("2,000 enemy minions") << 4 << 3 << 2000;
        QTest::newRow("all at once") << 3000 << 3000 << 2000;
    }
    void absurd_snapshots_stay_within_the_screen() {
        QFETCH(int, hand);
        QFETCH(int, enemy_hand);
        QFETCH(int, minions);
        MatchRig match;
        QVERIFY(match.rig.online());
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        match.settle();
        const QJsonObject normal = match.fixture(QStringLiteral("midgame"));
        QJsonObject huge = edited(normal, 0, [&](QJsonObject& me) {
            me.insert("hand", copies(me.value("hand").toArray(), hand, "h"));
            me.insert("hand_count", hand);
        });
        // Works on the result of the first edit, not on the normal state, so both sides' changes
        // end up in one snapshot.
        huge = edited(huge, 1, [&](QJsonObject& opponent) {
            // The opponent's hand is known by its number alone, whereas the own hand above needs
            // its records and its count to agree.
            opponent.insert("hand_count", enemy_hand);
            opponent.insert("board", copies(opponent.value("board").toArray(), minions, "m"));
        });
        match.deliver(QStringLiteral("STATE_UPDATE"), huge);
        match.settle(30);

        // The own hand has to reach its cap exactly: 3,000 records give MAX_HAND_CARDS, and 4 give
        // the smaller of 4 and the cap. For the enemy row and the card backs the cap is an upper
        // bound.
        QCOMPARE(board->_hand_card_uis.size(), qMin(hand, R::MAX_HAND_CARDS));
        QVERIFY(live_tokens(board->_enemy_board_row) <= R::MAX_BOARD_MINIONS);
        QVERIFY(live_children(board->_enemy_hand_row) <= BattleBoard::MAX_ENEMY_CARD_BACKS);
        // What covers what: no card back lies over the menu button, and the own row and hand stay
        // on the screen.
        const QRectF menu = screen_rect(board->_match_menu_btn);
        for (Element* back : board->_enemy_hand_row->children()) {
            QVERIFY2(!screen_rect(back).intersects(menu), "a card back covers the menu button");
        }
        const QRectF screen(QPointF(0, 0), match.host.tree().size());
        QVERIFY(screen.contains(screen_rect(board->_player_board_row)));
        // The own row has to lie fully inside, but the hand and its cards may reach over the edge.
        // It is enough that some part of each is on the screen.
        QVERIFY(screen.intersects(screen_rect(board->_player_hand_container)));
        // as_const keeps the loop from detaching the Qt list, which would copy it.
        for (const CardUI* card : std::as_const(board->_hand_card_uis)) {
            QVERIFY(screen.intersects(screen_rect(card)));
        }

        // A normal snapshot afterwards: everything built for the absurd one is freed.
        match.deliver(QStringLiteral("STATE_UPDATE"), normal);
        // Surplus tokens and cards need time to leave, so the raw child counts below are taken
        // after that.
        match.run_for(4.0);
        QCOMPARE(board->_hand_card_uis.size(), R::hand(R::viewer_player(normal)).size());
        QCOMPARE(live_children(board->_player_hand_container), int(board->_hand_card_uis.size()));
        QCOMPARE(live_tokens(board->_enemy_board_row), int(R::board(R::opponent_player(normal)).size()));
        // Counts the children without the filter of live_tokens, so a token that was marked as
        // leaving but not removed would show up here.
        QCOMPARE(int(board->_enemy_board_row->children().size()),
                 int(R::board(R::opponent_player(normal)).size()));
        QCOMPARE(live_children(board->_enemy_hand_row), 3);
    }

    // The rows break the two things that decide the sides: a viewer index outside 0 and 1, or a
    // list that does not hold two records. The fourth row has the right length but numbers in
    // place of records.
    void a_snapshot_without_sides_changes_nothing_data() {
        QTest::addColumn<QJsonObject>("overrides");
        QTest::newRow("viewer 2") << QJsonObject{{"viewer_player_index", 2}};
        QTest::newRow("viewer -1") << QJsonObject{{"viewer_player_index", -1}};
        QTest::newRow("one player") << QJsonObject{{"players", QJsonArray{QJsonObject{}}}};
        QTest::newRow("players not records") << QJsonObject{{"players", QJsonArray{1, 2}}};
        QTest::newRow("no players") << QJsonObject{{"players", QJsonValue()}};
    }
    void a_snapshot_without_sides_changes_nothing() {
        QFETCH(QJsonObject, overrides);
        MatchRig match;
        QVERIFY(match.rig.online());
        // The viewer is player 1, so a fallback to index 0 would be noticed in the checks at the
        // end.
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"), {{"viewer_player_index", 1}});
        match.settle();
        const QJsonObject before = board->_state;
        const QString mana = board->_player_mana_lbl->text();
        const qsizetype hand = board->_hand_card_uis.size();
        QJsonObject broken = before;
        // Replaces whole top-level values in a copy of the accepted state, so the broken snapshot
        // differs from it in nothing else.
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            broken.insert(it.key(), it.value());
        }
        match.deliver(QStringLiteral("STATE_UPDATE"), broken);
        match.settle();
        // Compares the full stored state, then the label and hand built from it, so neither a
        // partial takeover nor a redraw with wrong data goes unnoticed.
        QCOMPARE(board->_state, before);
        QCOMPARE(R::viewer_index(board->_state), 1);
        QCOMPARE(board->_player_mana_lbl->text(), mana);
        QCOMPARE(board->_hand_card_uis.size(), hand);
    }

    // The label is current plus temporary mana over the maximum, with both numbers held between
    // -999 and 999. So 3 and 1 of 7 give 4/7, while 2147483647 plus 5 would not fit a 32-bit
    // integer and shows as 999.
    void numbers_are_held_for_display_data() {
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("temporary");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QString>("label");
        QTest::newRow("usual") << 3.0 << 1.0 << 7.0 << "4/7";
        QTest::newRow("sum past the integer range") << 2147483647.0 << 5.0 << 10.0 << "999/10";
        QTest::newRow("huge maximum") << 1.0 << 0.0 << 2147483647.0 << "1/999";
        QTest::newRow("very negative") << -2147483647.0 << -5.0 << 0.0 << "-999/0";
    }
    void numbers_are_held_for_display() {
        QFETCH(double, current);
        QFETCH(double, temporary);
        QFETCH(double, maximum);
        QFETCH(QString, label);
        MatchRig match;
        QVERIFY(match.rig.online());
        const QJsonObject state = edited(
            match.fixture(QStringLiteral("midgame"), {{"global_turn_number", -1}}), 0, [&](QJsonObject& me) {
                me.insert("current_mana", current);
                me.insert("temp_mana", temporary);
                me.insert("max_mana", maximum);
            });
        // The state arrives before the screen is opened, so the board is built from these numbers
        // instead of being updated to them.
        match.deliver(QStringLiteral("MATCH_STARTED"), state);
        BattleBoard* board = match.enter();
        match.settle();
        QCOMPARE(board->_player_mana_lbl->text(), label);
        QCOMPARE(board->_room_lbl->text(), QStringLiteral("Turno -1")); // as the server says
    }

    void a_timeout_after_a_story_win_shows_no_old_reward() {
        MatchRig match;
        QVERIFY(match.rig.online());
        BattleBoard* board = match.enter_with(QStringLiteral("story_win"));
        match.settle();
        QVERIFY(board->_game_over_reward_lbl->is_visible());
        QVERIFY(board->_game_over_reward_lbl->text().contains(QStringLiteral("PRIMEIRA VITÓRIA!")));
        // The next stage on the same screen is lost on time.
        QJsonObject next{
            {"match_id", "next_stage"}, {"is_game_over", false}, {"current_turn_player_index", 0}};
        // Half a second for the human side and plenty for the bot, so the run of one second below
        // lets the viewer's clock run out first.
        next.insert("players", QJsonArray{QJsonObject{{"chess_clock_seconds", 0.5}, {"is_bot", false}},
                                          QJsonObject{{"chess_clock_seconds", 300}, {"is_bot", true}}});
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("story_win"), next);
        match.run_for(1.0);
        QVERIFY(board->_game_over_overlay->is_visible());
        QCOMPARE(board->_game_over_sub->text(), QStringLiteral("Tempo Esgotado! (00.0s no Relógio Blitz)"));
        QVERIFY(!board->_game_over_reward_lbl->is_visible());
        // The clock has been at zero for about half a second by now, and the timeout must still
        // have been reported once and not on each frame.
        QCOMPARE(match.sent(QStringLiteral("CLOCK_TIMEOUT")).size(), 1);
    }

    void an_own_attack_shows_its_damage_only_with_the_answer_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("refused") << false;
        QTest::newRow("accepted") << true;
    }
    void an_own_attack_shows_its_damage_only_with_the_answer() {
        QFETCH(bool, accepted);
        // Registered before the board is entered, because the board gets its effects from this
        // template.
        BattleEffects::register_template();
        MatchRig match;
        QVERIFY(match.rig.online());
        // An empty event list keeps the entering snapshot from starting effects whose numbers
        // would be counted as the attack's.
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"), {{"recent_events", QJsonArray()}});
        match.run_for(1.5);
        QVERIFY(board->_battle_effects);
        board->_execute_player_attack("c2", "e1");
        QCOMPARE(match.sent(QStringLiteral("ATTACK")).size(), 1);
        int seen = 0;
        for (int frame = 0; frame < 30; ++frame) { // the swing lands and goes home
            match.step();
            // Keeps the highest count over the 30 frames, so a number that appears and goes again
            // within the swing is still caught.
            seen = std::max(seen, floating_numbers(board));
        }
        QCOMPARE(seen, 0);
        if (accepted) {
            // The answer names the same attacker and target along with a damage of 3. One number
            // is expected from it, and none after a refusal.
            match.deliver_fixture(
                QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"),
                {{"recent_events",
                  QJsonArray{QJsonObject{
                      {"type", "ATTACK"}, {"source_uid", "c2"}, {"target_uid", "e1"}, {"value", 3}}}}});
        } else {
            emit match.session().server_error(QStringLiteral("Este lacaio não pode atacar."));
        }
        match.step();
        QCOMPARE(floating_numbers(board), accepted ? 1 : 0);
        ElementTemplates::instance().unregister_template(BattleEffects::TEMPLATE_NAME);
    }

    // Generic shots: however many hits a snapshot reports, the effect layer gets a bounded number.
    void one_snapshot_starts_a_bounded_number_of_shots() {
        BattleEffects::register_template();
        MatchRig match;
        QVERIFY(match.rig.online());
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        match.settle();
        // Children that are in the layer before the delivery are subtracted later, so the bound
        // applies to what this snapshot adds.
        const int at_rest = int(board->_vfx_layer->children().size());
        QJsonArray events;
        for (int i = 0; i < 5000; ++i) {
            events.append(QJsonObject{
                {"type", "DAMAGE"}, {"source_uid", "HERO_1"}, {"target_uid", "HERO_0"}, {"value", 1}});
        }
        QJsonObject state = match.fixture(QStringLiteral("midgame"));
        state.insert("recent_events", events);
        match.deliver(QStringLiteral("STATE_UPDATE"), state);
        match.step();
        const int spawned = int(board->_vfx_layer->children().size()) - at_rest;
        QVERIFY(spawned > 0);
        // 5,000 hits may add at most 256 children. The check before it makes sure that the shots
        // are started at all, since a layer without effects would meet the bound too.
        QVERIFY2(spawned <= 64 * 4, qPrintable(QString::number(spawned)));
        ElementTemplates::instance().unregister_template(BattleEffects::TEMPLATE_NAME);
    }
};

VD_TEST(TestMatchOutsideInput)
#include "test_match_outside_input.moc"
