/*
 * Builds small board snapshots and checks what CardDrawPlan::plan makes of them: which hand cards
 * fly in, which appear as conjured, and how many of each the opponent gets. Where a row has an
 * earlier snapshot, it goes through plan() first to fill the Baseline, and the later snapshot is
 * then compared with that same Baseline. describe() flattens the player's entries into one string,
 * so a failing row shows the whole hand. The viewer sits at player index 1, the opponent at 0.
 */
#include "models/card_draw_plan.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Rows fill this by position, so the field order matters: {start.hand, 20, 5, 18} is the same
// hand, own deck 20, enemy hand 5, enemy deck 18.
struct Side {
    QStringList hand;
    int deck = 20;
    int enemy_hand = 3;
    int enemy_deck = 20;
};

QJsonObject snap(const Side& side, const QJsonArray& events = {},
                 const QString& match = QStringLiteral("m1")) {
    QJsonArray hand;
    for (const QString& uid : side.hand) {
        hand.append(QJsonObject{{"uid", uid}});
    }
    return {
        {"match_id", match},
        {"viewer_player_index", 1},
        {"players", QJsonArray{QJsonObject{{"hand_count", side.enemy_hand}, {"deck_count", side.enemy_deck}},
                               QJsonObject{{"hand", hand}, {"deck_count", side.deck}}}},
        {"recent_events", events}};
}

QJsonObject draw(const QString& uid, const QJsonValue& value, const QString& target = {}) {
    QJsonObject event{{"type", "DRAW_CARD"}, {"source_uid", uid}, {"target_uid", target}};
    // An undefined value leaves the key out, which differs from 0, since 0 names player 0.
    if (!value.isUndefined()) {
        event.insert("value", value);
    }
    return event;
}

// "F0.11" a flight after 0.11 s, "C0" a conjure, "-" nothing; one per hand card.
QString describe(const CardDrawPlan& plan) {
    QStringList out;
    for (const CardDrawPlan::HandEntry& entry : plan.player) {
        switch (entry.kind) {
        case CardDrawPlan::Entry::Flight:
            out << QStringLiteral("F%1").arg(entry.delay);
            break;
        case CardDrawPlan::Entry::Conjure:
            out << QStringLiteral("C%1").arg(entry.delay);
            break;
        case CardDrawPlan::Entry::None:
            out << QStringLiteral("-");
        }
    }
    return out.join(u',');
}

} // namespace

class TestCardDrawPlan : public QObject {
    Q_OBJECT
private slots:
    void draws_and_conjures_data() {
        QTest::addColumn<QJsonObject>("before"); // empty: no earlier snapshot
        QTest::addColumn<QJsonObject>("now");
        QTest::addColumn<bool>("necro");
        QTest::addColumn<QString>("player");
        QTest::addColumn<int>("enemy_draws");
        QTest::addColumn<int>("enemy_conjures");

        const Side start{{"a", "b", "c"}};
        QTest::newRow("first snapshot") << QJsonObject() << snap(start) << false << "-,-,-" << 0 << 0;
        // Value 1 and target HERO_1 both point at the viewer, so a and c fly even without an
        // earlier snapshot. The second flight starts 0.11 s after the first; b takes no slot in
        // between.
        QTest::newRow("first snapshot with two draw events")
            << QJsonObject() << snap(start, {draw("a", 1), draw("c", QJsonValue::Undefined, "HERO_1")})
            << false << "F0,-,F0.11" << 0 << 0;
        QTest::newRow("deck drop, one new")
            << snap(start) << snap({{"a", "b", "c", "d"}, 19}) << false << "-,-,-,F0" << 0 << 0;
        // The size of the deck drop does not limit the flights: one card left the deck, yet both
        // new cards fly.
        QTest::newRow("deck drop by one, two new")
            << snap(start) << snap({{"a", "b", "c", "d", "e"}, 19}) << false << "-,-,-,F0,F0.11" << 0 << 0;
        // With the deck still at 20, new cards count as conjured, spaced 0.08 s apart instead of
        // 0.11 s.
        QTest::newRow("conjured") << snap(start) << snap({{"a", "d", "b", "c", "e"}}) << false
                                  << "-,C0,-,-,C0.08" << 0 << 0;
        QJsonObject construction{{"type", "NEC_CONSTRUCTION"}, {"source_uid", "HERO_1"}, {"target_uid", "d"}};
        QTest::newRow("necromancer construction")
            << snap(start) << snap({{"a", "b", "c", "d"}}, {construction}) << true << "-,-,-,-" << 0 << 0;
        QTest::newRow("construction without the necromancer")
            << snap(start) << snap({{"a", "b", "c", "d"}}, {construction}) << false << "-,-,-,C0" << 0 << 0;
        QTest::newRow("opponent draws two")
            << snap(start) << snap({start.hand, 20, 5, 18}) << false << "-,-,-" << 2 << 0;
        QTest::newRow("opponent conjures two")
            << snap(start) << snap({start.hand, 20, 5, 20}) << false << "-,-,-" << 0 << 2;
        // The event settles the count: hand growth alone would give two conjures, as in the row
        // above, but one draw event for player 0 gives one draw and no conjure.
        QTest::newRow("opponent event while the hand grows by two")
            << snap(start) << snap({start.hand, 20, 5, 20}, {draw("x", 0)}) << false << "-,-,-" << 1 << 0;
        QTest::newRow("missing value names nobody")
            << snap(start) << snap({{"a", "b", "c", "d"}}, {draw("d", QJsonValue::Undefined)}) << false
            << "-,-,-,C0" << 0 << 0;
        // Deck and hand sizes all differ, but they belong to another match, so comparing them
        // would be meaningless.
        QTest::newRow("a new match infers nothing")
            << snap(start) << snap({{"a", "b", "c", "d"}, 5, 9, 2}, {}, QStringLiteral("m2")) << false
            << "-,-,-,-" << 0 << 0;
    }
    void draws_and_conjures() {
        QFETCH(QJsonObject, before);
        QFETCH(QJsonObject, now);
        QFETCH(bool, necro);
        QFETCH(QString, player);
        QFETCH(int, enemy_draws);
        QFETCH(int, enemy_conjures);
        CardDrawPlan::Baseline baseline;
        // This first call fills the Baseline. It passes no hand uids, yet the rows expect a, b and
        // c to count as known, so the hand must come from the snapshot itself.
        if (!before.isEmpty()) {
            CardDrawPlan::plan(baseline, before, {}, {});
        }
        QStringList uids;
        for (const QJsonValue& card : now["players"][1]["hand"].toArray()) {
            uids << card["uid"].toString();
        }
        const CardDrawPlan plan = CardDrawPlan::plan(
            baseline, now, uids, necro ? CardDrawPlan::necro_constructions(now) : QSet<QString>());
        QCOMPARE(describe(plan), player);
        QCOMPARE(plan.enemy_draws, enemy_draws);
        QCOMPARE(plan.enemy_conjures, enemy_conjures);
        QVERIFY(baseline.has_initial_board_state);
        QCOMPARE(baseline.player_hand_uids.size(), uids.size());
    }
};

VD_TEST(TestCardDrawPlan)
#include "test_card_draw_plan.moc"
