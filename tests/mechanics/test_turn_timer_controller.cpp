// The Irokô tracker: its five states, the bar, the seals with their chips, the announcement once
// per life and the aura's rules.
#include "support/test_registry.h"
#include "ui/mechanics/turn_timer_controller.h"

#include <QJsonArray>
#include <QTest>

namespace {

const QJsonObject IROKO{{"card_id", "orixa_iroko"}};
// It differs from IROKO only by the flag. A silenced Irokô on the board does not bring up the aura
// state, which the two rows that use this record rely on.
const QJsonObject SILENCED_IROKO{{"card_id", "orixa_iroko"}, {"is_silenced", true}};

} // namespace

// Each slot builds its own tracker, and so does each data row. Activation counts and the ritual's
// "already announced" mark therefore cannot pass from one case to the next.
class TestTurnTimerController : public QObject {
    Q_OBJECT
private slots:
    void five_states_data() {
        QTest::addColumn<QJsonObject>("player");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<int>("value");
        // The bare 7 is no seal object, yet rows using this list expect "2 Selo(s)". The badge
        // counts the entries of the array, not the well-formed ones.
        const QJsonArray two_seals{QJsonObject{{"name", "A"}}, 7};
        // Both sources are present here and the board title wins, so the board is tested ahead of
        // the blessing.
        QTest::newRow("on the board beside the blessing")
            << QJsonObject{{"board", QJsonArray{IROKO}}, {"active_blessings", QJsonArray{"orixa_iroko"}}}
            << true << "⏳ IROKÔ EM CAMPO (AURA 2x)"
            << "0 Selo(s)"
            << "Início/Fim ativam 2x (1 carga) · Contagens -2/turno" << true << 0;
        // Blessing and seals together give the blessing's title. The seals only feed the badge.
        QTest::newRow("blessing") << QJsonObject{{"active_blessings", QJsonArray{"orixa_iroko"}},
                                                 {"active_time_seals", two_seals}}
                                  << true << "⏳ BÊNÇÃO ETERNA DE IROKÔ"
                                  << "2 Selo(s)"
                                  << "Fim do turno invoca lacaio aleatório de custo 8" << true << 0;
        // The bar value is held at the maximum of 6 while the text keeps the real count of 9. From
        // the completed ritual on, the badge no longer reads "n / 6".
        QTest::newRow("nine activations")
            << QJsonObject{{"orixa_id", "orixa_iroko"},
                           {"counters", QJsonObject{{"TEMPORAL_ACTIVATIONS_MATCH", 9}}}}
            << true << "⏳ RITUAL DE IROKÔ"
            << "IROKÔ NA MÃO"
            << "Ritual completo (9 ativações) · 0 Selo(s) ativos" << true << 6;
        // With the silenced card passed over, the patron's ritual is shown. There is no counters
        // object, so the 4 comes from orixa_ritual_progress.
        QTest::newRow("a silenced Irokô and the patron's progress")
            << QJsonObject{{"orixa_id", "orixa_iroko"},
                           {"board", QJsonArray{SILENCED_IROKO}},
                           {"orixa_ritual_progress", 4}}
            << true << "⏳ RITUAL DE IROKÔ"
            << "4 / 6"
            << "Ativações temporais: 4/6 · Selos ativos: 0" << true << 4;
        QTest::newRow("seals only, no bar")
            << QJsonObject{{"active_time_seals", two_seals}} << true << "⏳ SELOS TEMPORAIS ATIVOS"
            << "2 Selo(s)"
            << "Resolvem no início do turno quando chegam a 0" << false << 0;
        QTest::newRow("a silenced Irokô alone")
            << QJsonObject{{"board", QJsonArray{SILENCED_IROKO}}} << false << ""
            << ""
            << "" << false << 0;
    }
    void five_states() {
        QFETCH(QJsonObject, player);
        TurnTimerController tracker;
        tracker.sync_from_player_snapshot(player);
        const TrackerReadout readout = tracker.get_readout();
        QTEST(readout.shown, "shown");
        // A hidden readout ends the check here, so the empty texts in the last row are only
        // fillers for the columns and are not compared.
        if (!readout.shown) {
            return;
        }
        QTEST(readout.title, "title");
        QTEST(readout.badge, "badge");
        QTEST(readout.sub, "sub");
        QTEST(readout.bar_shown, "bar");
        QTEST(readout.bar_value, "value");
        // Maximum and colour have no column because they are the same in every shown state, even
        // in the seals-only state that hides its bar.
        QCOMPARE(readout.bar_max, 6);
        QCOMPARE(readout.bar_color, QColor("#E8C252"));
    }

    void seals_with_their_chips() {
        TurnTimerController tracker;
        // A chip keeps at most 14 UTF-16 units of the name, so this one is cut to "Selo da
        // Ampulh". The tooltip and the hover text keep it whole.
        const QString long_name = QStringLiteral("Selo da Ampulheta ♦é"); // 20 characters
        // "Selo do Tempo" fills units 0 to 12 and the clock is a surrogate pair at 13 and 14. A
        // plain cut at 14 would leave half a character, so the chip ends after 13.
        const QString emoji_name = QStringLiteral("Selo do Tempo🕰 Antigo");
        // Four entries: a full seal, a string, a seal with only a name and an empty object. The
        // badge counts all four, while tooltip and chips skip the string. Missing turns read as 1
        // and a missing name as "Selo".
        tracker.sync_from_player_snapshot(
            {{"active_time_seals",
              QJsonArray{QJsonObject{{"name", long_name},
                                     {"remaining_turns", 2},
                                     {"description", "<b>Congela</b> <i>tudo</i>"}},
                         "not a seal", QJsonObject{{"name", emoji_name}}, QJsonObject()}}});
        QCOMPARE(tracker.get_readout().badge, QStringLiteral("4 Selo(s)"));
        QCOMPARE(tracker.get_readout().tooltip.split(u'\n'),
                 (QStringList{"Irokô & Selos Temporais:", "• [⏳ 2t] " + long_name + ": Congela tudo",
                              "• [⏳ 1t] " + emoji_name + ": ", "• [⏳ 1t] Selo: "}));
        const QList<TurnTimerController::SealChip> chips = tracker.seal_chips();
        // QCOMPARE leaves the slot on a mismatch, so the indexes below are not reached with a
        // shorter list.
        QCOMPARE(chips.size(), 3);
        QCOMPARE(chips[0].text, QStringLiteral("⏳2t Selo da Ampulh"));
        QCOMPARE(chips[0].hover, long_name + QStringLiteral(" (⏳ 2 turno(s))\nCongela tudo"));
        // The clock is two units at the cut: the chip stops before it.
        QCOMPARE(chips[1].text, QStringLiteral("⏳1t Selo do Tempo"));
        // Each snapshot replaces the last one. Without the active_time_seals key the old chips
        // must go, not linger.
        tracker.sync_from_player_snapshot({{"orixa_id", "orixa_iroko"}});
        QVERIFY(tracker.seal_chips().isEmpty());
    }

    void the_ritual_is_announced_once_in_a_life() {
        TurnTimerController tracker;
        int heard = 0;
        // Sender and receiver live in the same thread, so the slot runs inside the emitting call
        // and heard is up to date on the next line.
        connect(&tracker, &ClassTracker::iroko_ritual_unlocked, this, [&heard] { ++heard; });
        const auto refresh = [&tracker](int activations) {
            tracker.sync_from_player_snapshot(
                {{"orixa_id", "orixa_iroko"},
                 {"counters", QJsonObject{{"TEMPORAL_ACTIVATIONS_MATCH", activations}}}});
        };
        // The fall to 0 followed by 7 crosses the threshold of 6 a second time. If a lower count
        // re-armed the announcement, heard would end at 2.
        refresh(5);
        refresh(6);
        refresh(0);
        refresh(7);
        QCOMPARE(heard, 1);
    }

    void aura_rules() {
        TurnTimerController tracker;
        int heard = 0;
        connect(&tracker, &ClassTracker::iroko_ritual_unlocked, this, [&heard] { ++heard; });
        QJsonObject limited{{"max_turn_triggers", 3}};
        // The result is how often the effect fires, and the record keeps the charges. With no
        // remaining field the count starts from the maximum of 3. The aura fires it twice but
        // takes one charge, which leaves 2.
        QCOMPARE(tracker.trigger_limited_turn_effect(limited, 0, true), 2);
        QCOMPARE(limited.value("remaining_turn_triggers").toInt(), 2);
        // A stored 0 means spent and must not be mistaken for a missing field, which would refill
        // it from the maximum.
        QJsonObject spent{{"max_turn_triggers", 2}, {"remaining_turn_triggers", 0}};
        QCOMPARE(tracker.trigger_limited_turn_effect(spent, 0), 0);
        QCOMPARE(spent.value("remaining_turn_triggers").toInt(), 0);
        // Without a maximum the effect fires once and nothing is written to the record, so an
        // uncapped card does not gain a charge field.
        QJsonObject unlimited;
        QCOMPARE(tracker.trigger_limited_turn_effect(unlimited, 0), 1);
        QVERIFY(unlimited.isEmpty());
        // Under the aura a countdown loses two per step, so 2 reaches 0 at once and triggers.
        const TurnTimerController::CountdownStep step = tracker.advance_countdown_step(2, 0, true);
        QVERIFY(step.remaining == 0 && step.triggered);
        QVERIFY(!tracker.advance_countdown_step(3, 0).triggered);
        // Only the step that arrives at 0 triggers. A countdown already at 0 does not fire again.
        QVERIFY(!tracker.advance_countdown_step(0, 0).triggered);
        // The calls above already left three activations on the count for 0, so this one returns
        // 4. Adding or removing a call above shifts these numbers.
        QCOMPARE(tracker.register_temporal_activation(0), 4);
        QCOMPARE(heard, 0);
        QCOMPARE(tracker.register_temporal_activation(0), 5);
        QCOMPARE(tracker.register_temporal_activation(0), 6);
        QCOMPARE(tracker.register_temporal_activation(0), 7);
        // The sixth activation completes the ritual, and the seventh must not announce it again.
        QCOMPARE(heard, 1);
        // Each argument has its own count: 4 starts at 1 although 0 already stands at 7.
        QCOMPARE(tracker.register_temporal_activation(4), 1);
    }
};

VD_TEST(TestTurnTimerController)
#include "test_turn_timer_controller.moc"
