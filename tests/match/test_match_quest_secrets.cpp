/*
 * Checks how quest and secret events in a snapshot reach the HUDs of both sides, and that a
 * revealed secret delays the rest of the snapshot. State goes in as an overlay on the midgame
 * fixture, either straight to the event router or through a full STATE_UPDATE. On a full update
 * the router handles recent_events first, then the HUDs are synchronised with the snapshot's
 * counts, so the final badge number comes from the snapshot and not from the events. Side 0 is the
 * local player and side 1 the opponent.
 */
#include "match_rig.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/text_element.h"
#include "support/test_registry.h"
#include "ui/board/arena/stat_gem.h"
#include "ui/board/card/card_ui.h"
#include "ui/hud/chess_clock_controller.h"
#include "ui/hud/hero_quest_secret_hud.h"
#include "ui/hud/legendary_quest_panel.h"
#include "ui/hud/quest_secret_event_router.h"
#include "ui/hud/secret_badge.h"

#include <QTest>

using vd::test::MatchRig;

namespace {

// An overlay for the fixture: the first object belongs to side 0, the second to side 1, and an
// empty one names no changes for its side.
QJsonObject players(const QJsonObject& me, const QJsonObject& opp) {
    return {{"players", QJsonArray{me, opp}}};
}

QJsonObject game_event(const char* type, const char* target, int value = 0, const char* source = "") {
    return QJsonObject{{"type", type}, {"target_uid", target}, {"value", value}, {"source_uid", source}};
}

// Gives null when the side has no HUD or the stored object is of another class, which is why the
// first test checks both sides before using them.
HeroQuestSecretHUD* hud(BattleBoard* board, int side) {
    return qobject_cast<HeroQuestSecretHUD*>(board->_quest_secret_huds.value(side).data());
}

} // namespace

class TestMatchQuestSecrets : public QObject {
    Q_OBJECT

private slots:
    void the_real_satellites_are_wired() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        QVERIFY(hud(board, 0) && hud(board, 1));
        QVERIFY(hud(board, 0)->is_local_player);
        QVERIFY(!hud(board, 1)->is_local_player);
        QVERIFY(qobject_cast<QuestSecretEventRouter*>(board->_quest_secret_router.data()));
        QCOMPARE(board->_legendary_quest_panels.size(), 2);
        QVERIFY(qobject_cast<LegendaryQuestPanel*>(board->_legendary_quest_panels[0].data())->is_compact());
    }

    void secrets_set_add_badges_then_the_sync_sets_the_count() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        QCOMPARE(hud(board, 0)->secret_badge_count(), 0);
        // The opponent's entry has a count but no active_secrets, as its secrets are hidden from
        // the viewer.
        QJsonObject step =
            players({{"secrets_count", 2},
                     {"active_secrets", QJsonArray{"s_a", "s_b"}},
                     {"legendary_quest", QJsonObject{{"card_id", "s2_missao_chupacabra"}, {"target", 5}}}},
                    {{"secrets_count", 3}, {"legendary_quest", QJsonObject{{"target", 5}}}});
        step.insert("recent_events",
                    QJsonArray{game_event("QUEST_STARTED", "HERO_0"), game_event("QUEST_STARTED", "HERO_1"),
                               game_event("SECRET_SET", "HERO_0", 1), game_event("SECRET_SET", "HERO_0", 2),
                               game_event("SECRET_SET", "HERO_1", 3)});
        // The notifications alone: one badge per event.
        const QJsonObject state = match.fixture(QStringLiteral("midgame"), step);
        board->_quest_secret_router->route(state);
        QCOMPARE(hud(board, 0)->secret_badge_count(), 2);
        // The event's value is not a number of badges: one SECRET_SET with value 3 adds a single
        // badge.
        QCOMPARE(hud(board, 1)->secret_badge_count(), 1);
        // The snapshot applied: its synchronisation follows the routing.
        for (int side : {0, 1}) {
            // Both HUDs are emptied first, so that what is checked after the delivery cannot be
            // left over from the direct routing.
            hud(board, side)->sync_secrets(0, {});
            hud(board, side)->sync_quest(std::nullopt);
        }
        match.deliver(QStringLiteral("STATE_UPDATE"), state);
        match.settle();
        QCOMPARE(hud(board, 0)->secret_badge_count(), 2);
        // The one event gives the opponent one badge and the synchronisation fills up to
        // secrets_count, 3. For side 0 the events and the count both give 2.
        QCOMPARE(hud(board, 1)->secret_badge_count(), 3);
        QCOMPARE(hud(board, 0)->get_secret_badges()[1]->secret_id, QStringLiteral("s_b"));
        // The opponent's badge has no id, since the snapshot told only how many there are.
        QCOMPARE(hud(board, 1)->get_secret_badges()[0]->secret_id, QString());
        // The quest data has a target but no progress, which counts as 0.
        QCOMPARE(hud(board, 0)->quest_label->text(), QStringLiteral("0/5"));
        QCOMPARE(hud(board, 1)->quest_label->text(), QStringLiteral("0/5"));
        QVERIFY(hud(board, 0)->is_quest_visible() && hud(board, 1)->is_quest_visible());
    }

    void a_reveal_holds_the_board_until_its_card_has_shown() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"), players({}, {{"secrets_count", 3}}));
        match.settle();
        QCOMPARE(hud(board, 1)->secret_badge_count(), 3);
        QCOMPARE(board->_player_hp_gem->label->text(), QStringLiteral("28"));
        auto* clock = qobject_cast<ChessClockController*>(board->_chess_clock.data());
        QVERIFY(clock);
        // The same snapshot lowers the health from 28 to 20; the gem shows when the board takes it
        // over.
        QJsonObject step = players({{"health", 20}}, {{"secrets_count", 2}});
        step.insert("recent_events",
                    QJsonArray{game_event("SECRET_REVEALED", "HERO_1", 0, "neutro_corsario_do_mar_tenebroso"),
                               QJsonObject{{"type", "CARD_SHOWCASE"},
                                           {"source_uid", "neutro_corsario_do_mar_tenebroso"},
                                           {"message", "SEGREDO REVELADO||Corsário do Mar"},
                                           {"value", 1}}});
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"), step);
        match.step();
        QVERIFY(clock->is_animation_locked());
        QVERIFY(hud(board, 1)->is_revealing());
        match.run_for(2.2);
        // After 2.2 s the showcase still holds the snapshot back, so the health is the old one,
        // while the revealed badge has already left the HUD. Within the next 0.3 s the hold ends
        // and the clock is unlocked.
        QCOMPARE(board->_player_hp_gem->label->text(), QStringLiteral("28"));
        QCOMPARE(hud(board, 1)->secret_badge_count(), 2);
        match.run_for(0.3);
        QCOMPARE(board->_player_hp_gem->label->text(), QStringLiteral("20"));
        QVERIFY(!clock->is_animation_locked());
        QVERIFY(!hud(board, 1)->is_revealing());
        // Still 2: the synchronisation must not take away a second badge for the secret the reveal
        // has already removed.
        QCOMPARE(hud(board, 1)->secret_badge_count(), 2);
        match.settle();
        // The badge and card shown during the reveal are temporary children of the overlay; one
        // left behind would stay drawn over the board.
        for (Element* child : board->_vfx_overlay_layer->children()) {
            QVERIFY(!qobject_cast<SecretBadge*>(child) && !qobject_cast<CardUI*>(child));
        }
    }
};

VD_TEST(TestMatchQuestSecrets)
#include "test_match_quest_secrets.moc"
