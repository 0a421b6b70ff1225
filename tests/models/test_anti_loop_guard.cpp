// The trigger caps: per-player, per-source and turn-wide allowances, the once-per-match trigger,
// the cost floors and the cryogenic target test.
#include "models/anti_loop_guard.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QTest>
#include <functional>

using Check = std::function<bool(AntiLoopGuard&)>;
// Makes the function type storable in a QVariant, which a QTest column needs. It must stand at
// global scope and before the first addColumn<Check>.
Q_DECLARE_METATYPE(Check)

class TestAntiLoopGuard : public QObject {
    Q_OBJECT
private slots:
    // Each row carries a whole scenario as a function instead of plain values, because the caps
    // only show over a sequence of calls on one guard.
    void allowances_data() {
        QTest::addColumn<Check>("check");
        // The explicit Check(...) matters: a table cell must have exactly the column's type, and a
        // bare lambda has a type of its own.
        QTest::newRow("three auctioneer draws, then a new turn") << Check([](AntiLoopGuard& guard) {
            bool all = true;
            // The can_ calls are not mere questions: each granted one uses up an allowance.
            // Calling one twice to "look first" would spend two of the three draws.
            for (int i = 0; i < 3; ++i) {
                all = all && guard.can_leiloeiro_vila_rica_draw(0);
            }
            const bool fourth = guard.can_leiloeiro_vila_rica_draw(0);
            // The count is 1 at the end, not 4 or 5, because the reset clears the three earlier
            // draws and only the last one is counted.
            guard.reset_turn();
            return all && !fourth && guard.can_leiloeiro_vila_rica_draw(0) &&
                   guard.counts_this_turn().value(QStringLiteral("0_LEILOEIRO_VILA_RICA")) == 1;
        });
        QTest::newRow("leviathan per player") << Check([](AntiLoopGuard& guard) {
            // && runs from left to right and stops at the first failure, so the order of the terms
            // is the order in which allowances are used. Player 1 is still granted one after
            // player 0 has used both.
            return guard.can_trigger_encouracado_leviata(0) && guard.can_trigger_encouracado_leviata(0) &&
                   !guard.can_trigger_encouracado_leviata(0) && guard.can_trigger_encouracado_leviata(1);
        });
        QTest::newRow("crow escapes once, caravel twice") << Check([](AntiLoopGuard& guard) {
            return guard.can_capitao_corvo_escape(0) && !guard.can_capitao_corvo_escape(0) &&
                   guard.can_trigger_caravela_cruz(1) && guard.can_trigger_caravela_cruz(1) &&
                   !guard.can_trigger_caravela_cruz(1);
        });
        // This cap takes no player: all passives in the turn draw on one shared count.
        QTest::newRow("fifteen reactive passives for both players") << Check([](AntiLoopGuard& guard) {
            for (int i = 0; i < AntiLoopGuard::GLOBAL_MAX_REACTIVE_PASSIVES_PER_TURN; ++i) {
                if (!guard.can_trigger_reactive_passive()) {
                    return false;
                }
            }
            return !guard.can_trigger_reactive_passive();
        });
        // Two draws are used. Under a cap of 3 one remains, and under a cap of 1 the result stops
        // at 0 instead of going to -1. A refused consume must not leave a key behind in the
        // counts.
        QTest::newRow("remaining and a cap of 0") << Check([](AntiLoopGuard& guard) {
            guard.can_leiloeiro_vila_rica_draw(0);
            guard.can_leiloeiro_vila_rica_draw(0);
            const QString key = AntiLoopGuard::player_key(0, QStringLiteral("LEILOEIRO_VILA_RICA"));
            return guard.get_remaining(key, 3) == 1 && guard.get_remaining(key, 1) == 0 &&
                   !guard.try_consume(QStringLiteral("X"), 0) && !guard.counts_this_turn().contains("X");
        });
        // The turn reset leaves the once-per-match mark in place and the match reset removes it.
        // After that, player 0 can trigger again and the odd id 5 has no entry.
        QTest::newRow("once per match survives a turn, not a match") << Check([](AntiLoopGuard& guard) {
            const bool first = guard.try_trigger_once_per_match(0);
            guard.reset_turn();
            const bool again = guard.try_trigger_once_per_match(0);
            const bool other = guard.try_trigger_once_per_match(1);
            guard.try_trigger_once_per_match(5);
            guard.reset_match();
            return first && !again && other && guard.try_trigger_once_per_match(0) &&
                   !guard.once_per_match_triggered().contains(5);
        });
    }
    void allowances() {
        QFETCH(Check, check);
        // A fresh guard per row keeps one scenario's counts out of the next.
        AntiLoopGuard guard;
        QVERIFY(check(guard));
    }

    // The functions run while the table is built, so "value" already holds a result. That lets one
    // table cover several functions with different parameters.
    void cost_floors_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        // The floor depends on the printed cost: a card that costs something never drops below 1,
        // while a card printed at 0 may stay at 0 but not go negative.
        QTest::newRow("printed 3, candidate 0") << AntiLoopGuard::clamp_discounted_cost(3, 0) << 1;
        QTest::newRow("printed 0, candidate 0") << AntiLoopGuard::clamp_discounted_cost(0, 0) << 0;
        QTest::newRow("printed 0, candidate -2") << AntiLoopGuard::clamp_discounted_cost(0, -2) << 0;
        // Only the lower end is clamped. A candidate above the printed cost passes unchanged.
        QTest::newRow("printed 5, candidate 7") << AntiLoopGuard::clamp_discounted_cost(5, 7) << 7;
        QTest::newRow("pirate discount -3") << AntiLoopGuard::clamp_pirate_discount_cost(-3) << 1;
        QTest::newRow("equation 0") << AntiLoopGuard::clamp_equacao_sete_cores_cost(0) << 1;
        QTest::newRow("equation 4") << AntiLoopGuard::get_effective_equacao_cost(4) << 4;
        // The cast turns the bool into 0 or 1 to fit the int column.
        QTest::newRow("scout at 0") << int(AntiLoopGuard::can_batedor_generate_ouro(0)) << 0;
        QTest::newRow("scout at 1") << int(AntiLoopGuard::can_batedor_generate_ouro(1)) << 1;
    }
    void cost_floors() {
        QFETCH(int, value);
        QTEST(value, "expected");
    }

    void cryogenic_target_data() {
        QTest::addColumn<QJsonObject>("target");
        QTest::addColumn<bool>("valid");
        // An empty record means there is no minion, so it is refused before any flag is looked at.
        QTest::newRow("empty") << QJsonObject() << false;
        QTest::newRow("cocoon") << QJsonObject{{"is_dormant_cocoon", true}} << false;
        // The mark counts in either list, hence one row for statuses and one for keywords.
        QTest::newRow("parasited status") << QJsonObject{{"statuses", QJsonArray{"PARASITADO"}}} << false;
        QTest::newRow("parasited keyword") << QJsonObject{{"keywords", QJsonArray{"PARASITADO"}}} << false;
        // Silence does not rule a target out, and an empty status list is no obstacle.
        QTest::newRow("no statuses") << QJsonObject{{"statuses", QJsonArray{}}, {"is_silenced", true}}
                                     << true;
    }
    void cryogenic_target() {
        QFETCH(QJsonObject, target);
        QTEST(AntiLoopGuard::is_valid_cryogenic_spores_target(target), "valid");
    }
};

VD_TEST(TestAntiLoopGuard)
#include "test_anti_loop_guard.moc"
