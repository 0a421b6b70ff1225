/*
 * Delivers STATE_UPDATE snapshots to a battle board and checks how its two rows of minion tokens
 * follow the lists: which tokens survive, which play a death, and when arrivals are added.
 * Snapshots come from boards(), time advances through run_for, and row_uids() reads the tokens in
 * row order. A dying token leaves the uid map _board_tokens at once but lives on until its death
 * has played, so row and map are checked separately. Tokens are held in QPointer, which reads as
 * null once the token is deleted.
 */
#include "match_rig.h"
#include "models/match_records.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/element_templates.h"
#include "support/test_registry.h"
#include "ui/board/token/board_minion.h"
#include "ui/board/token/board_minion_template.h"

#include <QTest>

using vd::test::MatchRig;

namespace {

// Attack is the length of the uid, so tests can tell records apart by name: "ab" has attack 2, "c"
// has attack 1. An empty list gives an empty array, which clears that side of the board.
QJsonArray minions(const QStringList& uids) {
    QJsonArray list;
    for (const QString& uid : uids) {
        list.append(QJsonObject{{"uid", uid},
                                {"card_id", "neutro_marujo"},
                                {"name", uid},
                                {"attack", uid.size()},
                                {"health", 2},
                                {"max_health", 2}});
    }
    return list;
}

// The midgame snapshot with these boards (the viewer is player 0).
QJsonObject boards(MatchRig& match, const QStringList& own, const QStringList& enemy) {
    // Starts from the fixture on each call, so a change a test made to an earlier snapshot is not
    // carried into the next one.
    QJsonObject snapshot = match.fixture(QStringLiteral("midgame"));
    QJsonArray players = snapshot.value("players").toArray();
    for (int i : {0, 1}) {
        // Qt's JSON values are copied on read, so the changed player has to be written back into
        // the array, and the array back into the snapshot.
        QJsonObject player = players[i].toObject();
        player.insert("board", minions(i == 0 ? own : enemy));
        players[i] = player;
    }
    snapshot.insert("players", players);
    return snapshot;
}

// Children that are not minion tokens, such as the drop slot, are skipped. By default dying tokens
// are left out too; with_dying shows what the row really holds, which proves that a death has
// ended.
QStringList row_uids(BoxContainer* row, bool with_dying = false) {
    QStringList uids;
    for (Element* child : row->children()) {
        auto* token = qobject_cast<BoardMinion*>(child);
        if (token && (with_dying || !token->is_destroying)) {
            uids << token->card_uid;
        }
    }
    return uids;
}

} // namespace

class TestMatchBoardRows : public QObject {
    Q_OBJECT

private slots:
    // Going from a, b, c, d to a, x, b, c removes d and adds x in one snapshot. The arrival has to
    // wait until the removed token is gone, while a, b and c keep their tokens.
    void survivors_stay_while_a_death_plays_before_the_arrival() {
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), boards(match, {"a", "b", "c", "d"}, {}));
        match.run_for(2.0);
        const QPointer<BoardMinion> a = board->_board_tokens.value("a");
        const QPointer<BoardMinion> d = board->_board_tokens.value("d");
        // Two seconds are enough for the summon to have played, so the death that follows starts
        // from a settled row.
        QVERIFY(a && a->has_played_summon);
        match.deliver(QStringLiteral("STATE_UPDATE"), boards(match, {"a", "x", "b", "c"}, {}));
        QCOMPARE(board->_board_tokens.value("a"), a);
        QVERIFY(d && d->is_destroying);
        QVERIFY(!board->_board_tokens.contains("d"));
        // Right after the delivery d has already left the map and x is not in it yet, so neither
        // uid can be looked up during the wait.
        QVERIFY(!board->_board_tokens.contains("x"));
        QCOMPARE(row_uids(board->_player_board_row), (QStringList{"a", "b", "c"}));
        match.run_for(0.2);
        QVERIFY(!board->_board_tokens.contains("x"));
        // That makes 0.5 s since the delivery: the wait is still on at 0.2 s and over by now. x
        // then takes the second place, as in the list, and is not appended at the end.
        match.run_for(0.3);
        QVERIFY(!d);
        QCOMPARE(row_uids(board->_player_board_row, true), (QStringList{"a", "x", "b", "c"}));
        QCOMPARE(board->_board_tokens.value("a"), a);
        QVERIFY(board->_board_tokens.value("x")->has_played_summon);
        QCOMPARE(board->_board_tokens.value("x")->use_native_tooltip, false);
    }

    // The second list comes 0.1 s after the first, while b is still dying and n is waiting to be
    // added. Both deaths must run to their end, and n must not appear, since the newest list holds
    // a alone.
    void two_removals_apart_both_play_and_the_newest_list_wins() {
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), boards(match, {}, {"a", "b", "c"}));
        match.run_for(2.0);
        const QPointer<BoardMinion> b = board->_board_tokens.value("b");
        const QPointer<BoardMinion> c = board->_board_tokens.value("c");
        match.deliver(QStringLiteral("STATE_UPDATE"), boards(match, {}, {"a", "c", "n"}));
        match.run_for(0.1);
        match.deliver(QStringLiteral("STATE_UPDATE"), boards(match, {}, {"a"}));
        // The second update marks c without cutting short the death of b: both tokens are still
        // alive here.
        QVERIFY(b->is_destroying);
        QVERIFY(c->is_destroying);
        match.run_for(0.6);
        QVERIFY(!b && !c);
        // The first reconciliation ended without adding its arrival.
        QCOMPARE(row_uids(board->_enemy_board_row, true), QStringList{"a"});
        QCOMPARE(board->_board_tokens.keys(), QStringList{"a"});
    }

    // Refreshing the target rings needs a token for each record, so it ends the wait: n is created
    // immediately although b has not finished dying.
    void a_ring_refresh_during_a_wait_completes_at_once() {
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), boards(match, {}, {"a", "b"}));
        match.run_for(2.0);
        const QPointer<BoardMinion> b = board->_board_tokens.value("b");
        match.deliver(QStringLiteral("STATE_UPDATE"), boards(match, {}, {"a", "n"}));
        // Shows that the wait is really on; without this the check after the refresh would prove
        // nothing.
        QVERIFY(!board->_board_tokens.contains("n"));
        board->_valid_target_uids = {"a"};
        board->_refresh_target_highlights();
        QVERIFY(board->_board_tokens.value("a")->is_valid_target);
        QVERIFY(board->_board_tokens.contains("n"));
        QVERIFY(b && b->is_destroying);
        match.run_for(0.6);
        QVERIFY(!b);
        // The death of b ends after n was added early. n must be there once, not added a second
        // time when the wait would have ended.
        QCOMPARE(row_uids(board->_enemy_board_row, true), (QStringList{"a", "n"}));
    }

    // Tokens are reused within a row and not across rows. When m moves from the viewer's list to
    // the enemy's, the map points to a new token in the enemy row at once, while the old one dies
    // under the same uid.
    void a_minion_that_changes_sides_gets_a_new_token() {
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), boards(match, {"a", "m"}, {"e"}));
        match.run_for(2.0);
        const QPointer<BoardMinion> old = board->_board_tokens.value("m");
        match.deliver(QStringLiteral("STATE_UPDATE"), boards(match, {"a"}, {"e", "m"}));
        const QPointer<BoardMinion> taken = board->_board_tokens.value("m");
        QVERIFY(taken && taken != old);
        QCOMPARE(taken->parent_element(), board->_enemy_board_row);
        QVERIFY(old->is_destroying);
        match.run_for(0.6);
        QVERIFY(!old);
        // The end of the old token must not remove the map entry, which by now belongs to the new
        // one.
        QCOMPARE(board->_board_tokens.value("m"), taken);
    }

    void an_identical_list_changes_only_the_flags() {
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), boards(match, {"a", "b"}, {}));
        const QPointer<BoardMinion> a = board->_board_tokens.value("a");
        const QPointer<BoardMinion> b = board->_board_tokens.value("b");
        // The drop slot sits in the row: it is taken out and kept, and takes no place.
        board->_player_board_row->add_child(board->_drop_preview_slot);
        // Index 0 puts the slot ahead of both tokens, where it would shift their places if it were
        // counted as one of the row's entries.
        board->_player_board_row->move_child(board->_drop_preview_slot, 0);
        board->_valid_target_uids = {"b"};
        board->_pending_attacker_uid = "a";
        // The map holds a count per uid; a count of 1 is enough to hide b.
        board->_strike_hidden_counts.insert("b", 1);
        board->_refresh_target_highlights();
        QCOMPARE(board->_board_tokens.value("a"), a);
        QCOMPARE(board->_board_tokens.value("b"), b);
        QVERIFY(a->is_selected_attacker && !a->is_valid_target && !a->is_strike_hidden);
        QVERIFY(b->is_valid_target && b->is_strike_hidden);
        QVERIFY(board->_drop_preview_slot);
        // Detached from the row but not deleted, so the board can put the same slot back later.
        QVERIFY(!board->_drop_preview_slot->parent_element());
        QCOMPARE(int(board->_player_board_row->children().size()), 2);
        QCOMPARE(board->_player_board_row->children().front(), a.data());
    }

    // Of the four entries, 7 and "x" are not objects and give no token. The record without a uid
    // gets a token with an empty uid, which is shown in the row but not entered in the map.
    void records_without_uid_and_entries_that_are_not_records() {
        MatchRig match;
        BattleBoard* board = match.enter();
        QJsonObject snapshot = boards(match, {"a"}, {});
        QJsonArray players = snapshot.value("players").toArray();
        QJsonObject me = players[0].toObject();
        me.insert("board", QJsonArray{7, QJsonObject{{"name", "sem uid"}}, "x", minions({"a"})[0]});
        players[0] = me;
        snapshot.insert("players", players);
        match.deliver(QStringLiteral("STATE_UPDATE"), snapshot);
        QCOMPARE(row_uids(board->_player_board_row), (QStringList{"", "a"}));
        QCOMPARE(board->_board_tokens.keys(), QStringList{"a"});
        // Kept as the server's contract has it: a token without uid is never kept.
        const QPointer<BoardMinion> nameless =
            qobject_cast<BoardMinion*>(board->_player_board_row->children().front());
        match.deliver(QStringLiteral("STATE_UPDATE"), snapshot);
        // With no uid there is nothing to match the token by, so even an identical snapshot
        // replaces it: the old one dies and a new one takes its place ahead of a.
        QVERIFY(nameless->is_destroying);
        match.run_for(0.6);
        QCOMPARE(row_uids(board->_player_board_row, true), (QStringList{"", "a"}));
    }

    void without_a_token_template_no_token_is_made() {
        MatchRig match;
        BattleBoard* board = match.enter();
        delete BoardMinion::instantiate(); // the template is registered on first use
        ElementTemplates::instance().unregister_template(QString::fromLatin1(BoardMinion::TEMPLATE_NAME));
        match.deliver(QStringLiteral("STATE_UPDATE"), boards(match, {"a"}, {"e"}));
        // Registered again before the checks, because a failing QVERIFY returns from the test and
        // would leave later tests without the template.
        BoardMinionTemplate::register_template();
        QVERIFY(board->_board_tokens.isEmpty());
        QVERIFY(board->_player_board_row->children().empty());
        // The same snapshot now makes both tokens, so the update that made none has not marked a
        // and e as done.
        match.deliver(QStringLiteral("STATE_UPDATE"), boards(match, {"a"}, {"e"}));
        QCOMPARE(board->_board_tokens.size(), 2);
    }

    // The capture maps a key to the values of each visual: heroes under HERO_ and the player
    // index, minions under their uid. Before a snapshot with minions it holds the two heroes
    // alone.
    void the_capture_of_places_before_a_snapshot() {
        MatchRig match;
        BattleBoard* board = match.enter();
        const PreUpdateVisuals first = board->_snapshot_combat_visuals();
        QCOMPARE(QSet<QString>(first.keyBegin(), first.keyEnd()), (QSet<QString>{"HERO_0", "HERO_1"}));
        QCOMPARE(first.value("HERO_0").value("attack").toInt(), 0);
        QVERIFY(first.value("HERO_1").value("is_hero").toBool());

        QJsonObject snapshot = boards(match, {"ab", "c"}, {"e"});
        QJsonArray players = snapshot.value("players").toArray();
        QJsonObject opp = players[1].toObject();
        opp.insert("hero_attack", 4);
        players[1] = opp;
        snapshot.insert("players", players);
        match.deliver(QStringLiteral("STATE_UPDATE"), snapshot);
        match.run_for(2.0);
        // Drops c, so the capture below is taken while c is dying. This snapshot is built afresh
        // and lacks the hero attack of 4 inserted above, which is why the last check expects 0.
        match.deliver(QStringLiteral("STATE_UPDATE"), boards(match, {"ab"}, {"e"}));
        const PreUpdateVisuals visuals = board->_snapshot_combat_visuals();
        QVERIFY(!visuals.contains("c")); // dying
        const QVariantMap ab = visuals.value("ab");
        QCOMPARE(ab.value("attack").toInt(), 2);
        QCOMPARE(ab.value("data").toJsonObject().value("uid").toString(), QStringLiteral("ab"));
        const BoardMinion* token = board->_board_tokens.value("ab");
        // The centre is in global coordinates, so it does not depend on the row the token sits in.
        QCOMPARE(ab.value("center").toPointF(), token->to_global(token->rect().center()));
        QVERIFY(visuals.contains("HAND_LEFT_1"));
        QCOMPARE(visuals.value("HERO_1").value("attack").toInt(), 0); // the snapshot applied last
    }
};

VD_TEST(TestMatchBoardRows)
#include "test_match_board_rows.moc"
