/*
 * Checks the reading of a progress record with nine relics, a count, a state and a history.
 * CondeRelicTable holds the fixed order of ids and pictures. CondeRelic::read turns a JSON entry
 * into a relic or nothing, and as_seen_by hides what the viewer must not see before look, seal and
 * label are asked for. CondeProgress builds the relic list, the two state lines and the history
 * lines, and leaves out malformed entries.
 */
#include "models/conde_progress.h"
#include "models/conde_relic.h"
#include "models/conde_relic_table.h"
#include "platform/json.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QTest>

class TestCondeModels : public QObject {
    Q_OBJECT

    static QJsonObject record(const char* json) { return Json::parse_object(json).value_or(QJsonObject()); }

private slots:
    void relic_index_for_data() {
        QTest::addColumn<QString>("card_id");
        QTest::addColumn<int>("index");
        // The number inside the id counts from 1 and the index from 0, so 05 gives 4. The match is
        // exact, including case, and -1 stands for no relic.
        QTest::newRow("first") << "conde_peca_01_anel_rubi" << 0;
        QTest::newRow("dagger") << "conde_peca_05_adaga_cerimonial" << 4;
        QTest::newRow("silver chalice id") << "conde_peca_03_calice_prata" << 2;
        // For the third relic the id says calice_prata but its picture says calice_negro, so the
        // two names cannot be swapped.
        QTest::newRow("picture name is no id") << "conde_peca_03_calice_negro" << -1;
        QTest::newRow("last") << "conde_peca_09_coracao_imortal" << 8;
        QTest::newRow("other case") << "CONDE_PECA_05_ADAGA_CERIMONIAL" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("other card") << "curupira" << -1;
    }
    void relic_index_for() {
        QFETCH(QString, card_id);
        QFETCH(int, index);
        QCOMPARE(CondeRelicTable::relic_index_for(card_id), index);
    }

    void stage_for_count_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("stage");
        // Writing std::pair out in the first element fixes the list's type, so the others can be
        // plain braces. The counts fit one stage per three relics, held between 0 and 3: 8 gives
        // 2, and 12 would give 4 but stays at 3.
        for (const auto& [count, stage] :
             {std::pair{-1, 0}, {0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {8, 2}, {9, 3}, {12, 3}}) {
            QTest::addRow("%d", count) << count << stage;
        }
    }
    void stage_for_count() {
        QFETCH(int, count);
        QFETCH(int, stage);
        QCOMPARE(CondeRelicTable::stage_for_count(count), stage);
    }

    void the_two_lists_follow_the_relic_order() {
        QCOMPARE(CondeRelicTable::devotee_ids().size(), 9);
        QCOMPARE(CondeRelicTable::relic_textures().size(), 9);
        QCOMPARE(CondeRelicTable::relic_texture_path(2),
                 QString("assets/hero_power/count/relics/relic_03_calice_negro.png"));
        QVERIFY(CondeRelicTable::relic_texture_path(9).isEmpty());
        QVERIFY(CondeRelicTable::relic_texture_path(-1).isEmpty());
    }

    void entry_look_seal_and_label_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("is_owner");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("look");
        QTest::addColumn<bool>("seal");
        QTest::addColumn<QString>("label");
        QTest::newRow("missing state") << R"({"index": 0})" << true << true << 0 << false << "Não descoberta";
        QTest::newRow("in hand, own")
            << R"({"index": 7, "state": "IN_HAND"})" << true << true << 1 << false << "Na sua mão";
        // For the opponent a relic in hand must look like one not yet found, or the label would
        // give the hand away.
        QTest::newRow("in hand, opponent's")
            << R"({"index": 7, "state": "IN_HAND"})" << false << true << 0 << false << "Não descoberta";
        QTest::newRow("summoned") << R"({"index": 1, "state": "SUMMONED"})" << false << true << 2 << false
                                  << "Invocada";
        // The seal does not follow the look. PACT is sealed even with pact_used false; LOST needs
        // pact_used to be sealed; SUMMONED stays unsealed even with it.
        QTest::newRow("pact, not used") << R"({"index": 4, "state": "PACT", "pact_used": false})" << true
                                        << true << 0 << true << "Protegida pelo Pacto";
        QTest::newRow("summoned, pact used") << R"({"index": 4, "state": "SUMMONED", "pact_used": true})"
                                             << true << true << 2 << false << "Invocada";
        QTest::newRow("other state, pact used")
            << R"({"index": 3, "state": "LOST", "pact_used": true})" << true << true << 0 << true << "LOST";
        QTest::newRow("other state") << R"({"index": 3, "state": "LOST"})" << true << true << 0 << false
                                     << "LOST";
        // 8.7 is cut to 8, which is the last valid index.
        QTest::newRow("fractional index cut")
            << R"({"index": 8.7, "state": "SUMMONED"})" << true << true << 2 << false << "Invocada";
        // This entry and the ones below are rejected. Their look, seal and label columns are
        // filler, because the test returns once validity is checked.
        QTest::newRow("index 9") << R"({"index": 9, "state": "SUMMONED"})" << true << false << 0 << false
                                 << "";
        QTest::newRow("index -1") << R"({"index": -1})" << true << false << 0 << false << "";
        QTest::newRow("no index") << R"({"state": "SUMMONED"})" << true << false << 0 << false << "";
        QTest::newRow("a number") << "5" << true << false << 0 << false << "";
    }
    void entry_look_seal_and_label() {
        QFETCH(QString, entry);
        QFETCH(bool, is_owner);
        QFETCH(bool, valid);
        // The entry is wrapped in an array so that a bare value such as 5 can be parsed too and
        // reach read() as a QJsonValue.
        const QJsonArray list = Json::parse_array(("[" + entry + "]").toUtf8()).value_or(QJsonArray());
        const auto relic = CondeRelic::read(list.at(0));
        QCOMPARE(relic.has_value(), valid);
        if (!valid) {
            return;
        }
        const CondeRelic seen = relic->as_seen_by(is_owner);
        QTEST(seen.look(), "look");
        QTEST(seen.has_seal(), "seal");
        QTEST(seen.label(), "label");
        QCOMPARE(seen.name, QString("Devoto"));
    }

    void state_lines_follow_the_state_not_the_count_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("hover");
        QTest::addColumn<QString>("panel");
        QTest::newRow("empty") << "{}"
                               << "O Conde: trancado até 9/9"
                               << "O Conde: trancado até invocar os 9 Devotos (0/9).";
        // The state decides, not the count: nine relics with LOCKED still give the locked lines,
        // and the count just fills in the number of the panel line.
        QTest::newRow("locked at nine") << R"({"count": 9, "conde_state": "LOCKED"})"
                                        << "O Conde: trancado até 9/9"
                                        << "O Conde: trancado até invocar os 9 Devotos (9/9).";
        QTest::newRow("ready") << R"({"count": 9, "conde_state": "READY"})"
                               << "O Conde: pronto para ser jogado (custa 2 a menos)"
                               << "O Conde: pronto — pode ser jogado e custa 2 a menos.";
        QTest::newRow("unlocked")
            << R"({"count": 9, "conde_state": "UNLOCKED"})"
            << "O Conde: Soberania Absoluta destravada"
            << "O Conde: Soberania Absoluta destravada (Banquete de Sangue ou Guarda Real).";
        // States are matched exactly, so "ready" in small letters falls back to locked, as a
        // number does.
        QTest::newRow("unknown state") << R"({"count": 4, "conde_state": "ready"})"
                                       << "O Conde: trancado até 9/9"
                                       << "O Conde: trancado até invocar os 9 Devotos (4/9).";
        QTest::newRow("state of another type") << R"({"count": 2, "conde_state": 3})"
                                               << "O Conde: trancado até 9/9"
                                               << "O Conde: trancado até invocar os 9 Devotos (2/9).";
    }
    void state_lines_follow_the_state_not_the_count() {
        QFETCH(QString, json);
        const CondeProgress progress(record(json.toUtf8()));
        QTEST(progress.hover_state_line(), "hover");
        QTEST(progress.panel_state_line(), "panel");
    }

    void relics_keep_list_order_and_skip_malformed_entries() {
        // Of six entries two survive: 7, "x", null and index 9 are dropped. Both entries for index
        // 2 stay, in list order, so a later state does not replace an earlier one.
        const CondeProgress progress(record(R"({"relics": [{"index": 2, "state": "IN_HAND"}, 7, "x", null,
            {"index": 9}, {"index": 2, "state": "SUMMONED", "name": "Cálice"}]})"));
        const QList<CondeRelic> relics = progress.relics();
        QCOMPARE(relics.size(), 2);
        QCOMPARE(relics[0].state, QString("IN_HAND"));
        QCOMPARE(relics[1].state, QString("SUMMONED"));
        QCOMPARE(relics[1].name, QString("Cálice"));
        QVERIFY(CondeProgress(record(R"({"relics": {"index": 1}})")).relics().isEmpty());
    }

    void history_keeps_the_last_six_objects_oldest_first() {
        QJsonArray history;
        for (int turn = 1; turn <= 10; ++turn) {
            // The second arg() puts the literal text "%1" in place of %2, so the text ends in a
            // marker. If history_lines ran a further arg() over a string already holding this
            // text, the marker would be replaced and the line would differ.
            history.append(QJsonObject{{"turn", turn}, {"text", QString("linha %1 %2").arg(turn).arg("%1")}});
        }
        // The last six are taken first, turns 5 to 10, and turn 7 is dropped afterwards, so five
        // lines remain. Filtering first would bring in turn 4.
        history.replace(6, QJsonValue(42)); // turn 7 is not an object
        const QStringList lines = CondeProgress(QJsonObject{{"history", history}}).history_lines();
        QCOMPARE(lines, (QStringList{"T5 · linha 5 %1", "T6 · linha 6 %1", "T8 · linha 8 %1",
                                     "T9 · linha 9 %1", "T10 · linha 10 %1"}));
        // An empty object is still an object, so it yields a line with turn 0 and no text.
        QCOMPARE(CondeProgress(record(R"({"history": [{}]})")).history_lines(), QStringList{"T0 · "});
    }
};

VD_TEST(TestCondeModels)
#include "test_conde_models.moc"
