// The Count and patron tracker: player records to both readouts and details, and the devotee
// announcements against the stored count.
#include "core/card_database.h"
#include "core/card_database_fixture.h"
#include "platform/services.h"
#include "support/test_registry.h"
#include "ui/mechanics/conde_quest_controller.h"

#include <QJsonArray>
#include <QTest>
#include <memory>

namespace {

// Count values are nested under "counters", while the patron fields of the later rows sit at the
// top level of the player record.
QJsonObject counters(const QJsonObject& values) {
    return {{"counters", values}};
}

// The patron detail's lines from its status line on, for a body without extra lines.
QStringList patron_detail(const QString& name, const QString& status, const QString& ritual_line,
                          const QStringList& extra, const QString& blessing) {
    // The result has seven lines plus the extra ones, which go between the ritual line and the
    // blank line. Callers compare the whole list, so order and the empty entry matter.
    return QStringList{QStringLiteral("Patrono: ") + name, status, QStringLiteral("OBJETIVO DO RITUAL:"),
                       ritual_line} +
           extra +
           QStringList{QString(), QStringLiteral("BÊNÇÃO ETERNA (RECOMPENSA):"),
                       QStringLiteral("• ") + blessing};
}

// Shared by the Ogum rows and by the test without a catalogue, since the blessing text is expected
// to be the same in both cases.
const QString OGUM_BLESSING =
    QStringLiteral("Seus lacaios têm +2 de Ataque, Emboscada e ganham Corpo Fechado ao atacar.");

} // namespace

// Each test builds its own tracker, so counts and announcements do not carry over between rows.
// What the tests share is the catalogue, registered as a service for the whole run.
class TestCondeQuestController : public QObject {
    Q_OBJECT
    std::unique_ptr<PackageDirScope> _scope;
    // Owned here while the service registry is given the raw pointer, so it has to stay alive
    // until it is unregistered. Being declared after the scope, it is also destroyed before it.
    std::unique_ptr<CardDatabase> _catalogue;

private slots:
    // The package directory is switched to the fixtures before the database is created. The card
    // check stops the run here if the fixture did not load, because Qt Test skips the test
    // functions when initTestCase fails; otherwise the description rows would fail with a less
    // obvious cause.
    void initTestCase() {
        _scope = std::make_unique<PackageDirScope>(QFINDTESTDATA("fixtures/tracker_catalogue"));
        _catalogue = std::make_unique<CardDatabase>();
        QVERIFY(!_catalogue->get_card(QStringLiteral("orixa_ogum")).isEmpty());
        Services::add(QStringLiteral("CardDatabase"), _catalogue.get());
    }
    // Undoes the setup in reverse: the service entry goes first so that it does not outlast the
    // database it points to, and the directory scope goes last.
    void cleanupTestCase() {
        Services::remove(QStringLiteral("CardDatabase"));
        _catalogue.reset();
        _scope.reset();
    }

    void count_readout_follows_the_counters_data() {
        QTest::addColumn<QJsonObject>("values");
        QTest::addColumn<bool>("enemy");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<int>("value");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("status");
        // 4 of 9 is 44.4%, shown as 44%.
        QTest::newRow("four devotees")
            << QJsonObject{{"CONDE_QUEST_ACTIVE", 1}, {"CONDE_PECAS", 4}} << false << true
            << "SELO DOS DEVOTOS"
            << "4/9 Devotos" << 4 << QColor("#E63956") << "Sua Missão Ativa · 4 de 9 Devotos Únicos (44%)";
        // An active value of 2 counts as active just as 1 does. 5 of 9 is 55.6%, which rounds up
        // to 56%.
        QTest::newRow("five, opponent")
            << QJsonObject{{"CONDE_QUEST_ACTIVE", 2}, {"CONDE_PECAS", 5}} << true << true
            << "SELO DOS DEVOTOS"
            << "5/9 Devotos" << 5 << QColor("#E63956") << "Missão do Oponente · 5 de 9 Devotos Únicos (56%)";
        // With 11 found, the badge, bar and status all stop at 9, and the title and colour change
        // to the ready state.
        QTest::newRow("seal ready") << QJsonObject{{"CONDE_QUEST_ACTIVE", 1}, {"CONDE_PECAS", 11}} << false
                                    << true << "SELO PRONTO: O CONDE"
                                    << "9/9 DEVOTOS" << 9 << QColor("#FFB74D")
                                    << "Sua Missão Ativa · 9/9 DEVOTOS INVOCADOS — JOGUE O CONDE!";
        // The sovereign counter takes precedence over the count: with 2 found the bar is still
        // full at 9 and the badge shows no number.
        QTest::newRow("sovereign whatever the count")
            << QJsonObject{{"CONDE_QUEST_ACTIVE", 1}, {"CONDE_PECAS", 2}, {"CONDE_SOVEREIGN", 1}} << true
            << true << "SOBERANIA ABSOLUTA"
            << "DESTRAVADA" << 9 << QColor("#FFD166")
            << "Missão do Oponente · SOBERANIA ABSOLUTA DESTRAVADA (2 MANA)";
        // The texts keep the raw -3, which gives -33%, while the bar value is held at 0.
        QTest::newRow("below zero keeps the bar empty")
            << QJsonObject{{"CONDE_QUEST_ACTIVE", 1}, {"CONDE_PECAS", -3}} << false << true
            << "SELO DOS DEVOTOS"
            << "-3/9 Devotos" << 0 << QColor("#E63956") << "Sua Missão Ativa · -3 de 9 Devotos Únicos (-33%)";
        // For hidden rows the columns after "shown" are placeholders; the test returns before
        // comparing them.
        QTest::newRow("quest inactive") << QJsonObject{{"CONDE_PECAS", 4}} << false << false << ""
                                        << "" << 0 << QColor() << "";
        // The string "1" is not read as the number 1, so the quest stays inactive.
        QTest::newRow("mistyped counter") << QJsonObject{{"CONDE_QUEST_ACTIVE", "1"}} << false << false << ""
                                          << "" << 0 << QColor() << "";
    }
    void count_readout_follows_the_counters() {
        QFETCH(QJsonObject, values);
        QFETCH(bool, enemy);
        CondeQuestController tracker;
        tracker.is_enemy_tracker = enemy;
        // Before the first refresh a new tracker has nothing to show.
        QVERIFY(!tracker.get_readout(CondeQuestController::KIND_CONDE).shown);
        tracker.sync_from_player_snapshot(counters(values));
        const TrackerReadout readout = tracker.get_readout(CondeQuestController::KIND_CONDE);
        QTEST(readout.shown, "shown");
        if (!readout.shown) {
            return;
        }
        QTEST(readout.title, "title");
        QTEST(readout.badge, "badge");
        QTEST(readout.bar_value, "value");
        QCOMPARE(readout.bar_max, 9);
        QVERIFY(readout.bar_shown);
        QTEST(readout.bar_color, "color");
        QVERIFY(readout.sub.isEmpty());
        const QStringList lines = readout.tooltip.split(u'\n');
        // Checked before the lines are indexed: QCOMPARE leaves the function on failure, so the
        // accesses below stay in range.
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[0], QStringLiteral("Pacto Sombrio: Os 9 Devotos d'O Conde"));
        QTEST(lines[1], "status");
        // This line uses the stored count without the cap applied to the badge: a stored 10 would
        // read 10/9 here while the badge says 9/9.
        QCOMPARE(lines[4],
                 QStringLiteral("• Progresso atual: %1/9 Devotos únicos invocados (cópias repetidas não "
                                "contam duas vezes).")
                     .arg(tracker.pecas_encontradas()));
        QVERIFY(lines[5].isEmpty());
    }

    void devotees_are_announced_against_the_stored_count_data() {
        QTest::addColumn<QJsonArray>("steps"); // [active, count] per refresh
        QTest::addColumn<QStringList>("heard");
        // Each relic entry holds the new total and then the shadow level, which the test fixes at
        // 2. Reaching nine adds the awakening after the relic.
        QTest::newRow("eight to nine") << QJsonArray{QJsonArray{1, 8}, QJsonArray{1, 9}}
                                       << QStringList{"relic 8 2", "relic 9 2", "awakened"};
        // A jump from 0 to 9 in one refresh gives one relic announcement carrying the new total,
        // not one for each devotee.
        QTest::newRow("none to nine at once")
            << QJsonArray{QJsonArray{1, 9}} << QStringList{"relic 9 2", "awakened"};
        // Going from 9 to 10 is still a rise and is announced, but the awakening belongs to
        // crossing nine and is not repeated.
        QTest::newRow("beyond nine awakens once") << QJsonArray{QJsonArray{1, 9}, QJsonArray{1, 10}}
                                                  << QStringList{"relic 9 2", "awakened", "relic 10 2"};
        // The count is stored even while the quest is inactive. When it turns active at 3 the
        // stored value is already 3, so there is no rise to announce.
        QTest::newRow("a rise while inactive")
            << QJsonArray{QJsonArray{0, 3}, QJsonArray{1, 3}} << QStringList{};
        // Falling from 5 to 0 is silent but lowers the stored count, so the later 1 is a rise
        // again. Against a remembered maximum of 5 it would go unheard.
        QTest::newRow("a rematch falls back, then rises")
            << QJsonArray{QJsonArray{1, 5}, QJsonArray{1, 0}, QJsonArray{1, 1}}
            << QStringList{"relic 5 2", "relic 1 2"};
    }
    void devotees_are_announced_against_the_stored_count() {
        QFETCH(QJsonArray, steps);
        CondeQuestController tracker;
        QStringList heard;
        // From nine on the badge is fixed at 9/9 and cannot contain a total such as 10, hence the
        // exemption. A failed check returns from the lambda alone, so that entry would also be
        // missing from the list compared at the end.
        connect(&tracker, &ClassTracker::relic_discovered, this, [&heard, &tracker](int found, int level) {
            // The readout is already the new one when the announcement is heard.
            QVERIFY(tracker.get_readout(CondeQuestController::KIND_CONDE)
                        .badge.contains(QString::number(found)) ||
                    found >= 9);
            heard << QStringLiteral("relic %1 %2").arg(found).arg(level);
        });
        // Both handlers append to the same list, so the comparison also checks that the awakening
        // comes after its relic.
        connect(&tracker, &ClassTracker::conde_awakened, this,
                [&heard] { heard << QStringLiteral("awakened"); });
        // One tracker takes all the steps in turn, because each refresh is judged against the
        // count left by the one before it.
        for (const QJsonValue& step : steps) {
            tracker.sync_from_player_snapshot(counters(
                {{"CONDE_QUEST_ACTIVE", step[0]}, {"CONDE_PECAS", step[1]}, {"CONDE_SHADOW_LEVEL", 2}}));
        }
        QTEST(heard, "heard");
        // The stored count follows the last refresh whether it rose, fell, passed nine or came
        // while inactive.
        QCOMPARE(tracker.pecas_encontradas(), steps.last()[1].toInt());
    }

    // With no shadow counter in the record, both the signal and the accessor give 1. The local
    // level starts at 0, so a signal that was not raised would fail the test too.
    void shadow_level_defaults_to_one() {
        CondeQuestController tracker;
        int level = 0;
        connect(&tracker, &ClassTracker::relic_discovered, this,
                [&level](int, int shadow) { level = shadow; });
        tracker.sync_from_player_snapshot(counters({{"CONDE_QUEST_ACTIVE", 1}, {"CONDE_PECAS", 1}}));
        QCOMPARE(level, 1);
        QCOMPARE(tracker.shadow_level(), 1);
    }

    void patron_readout_and_detail_data() {
        QTest::addColumn<QJsonObject>("player");
        QTest::addColumn<bool>("enemy");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("max");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QStringList>("detail");
        // 8 of 15 is 53.3%, shown as 53%. This patron adds two lines of its own, with healing and
        // silences read from the match counters.
        QTest::newRow("ossain halfway")
            << QJsonObject{{"orixa_id", "orixa_ossain"},
                           {"orixa_name", "Ossain"},
                           {"orixa_ritual_progress", 8},
                           {"orixa_ritual_target", 15},
                           {"counters", QJsonObject{{"HEALING_MATCH", 8}, {"SILENCES_MATCH", 1}}}}
            << false << "PATRONO: OSSAIN"
            << "8/15" << 8 << 15 << QColor("#94FFB8")
            << patron_detail("Ossain", "Sua Missão Ativa · Ritual 8/15 (53%)",
                             "• Curar 15+ de Vida e Silenciar 2 lacaios inimigos/aliados. (Progresso: 8/15)",
                             {"• Cura acumulada: 8 / 15", "• Silenciamentos: 1 / 2"},
                             "Purifica o campo inimigo ao completar e dispara Feixe de Luz Purificadora no "
                             "início do turno.");
        // Without a healing counter, the healing line falls back to the ritual progress of 40.
        // Badge, bar and ritual line are capped at the target of 15, but the two extra lines keep
        // 40 / 15 and 5 / 2.
        QTest::newRow("ossain's lines uncapped, healing from the progress")
            << QJsonObject{{"orixa_id", "orixa_ossain"},
                           {"orixa_name", "Ossain"},
                           {"orixa_ritual_progress", 40},
                           {"orixa_ritual_target", 15},
                           {"counters", QJsonObject{{"SILENCES_MATCH", 5}}}}
            << false << "PATRONO: OSSAIN"
            << "15/15" << 15 << 15 << QColor("#94FFB8")
            << patron_detail("Ossain", "Sua Missão Ativa · Ritual 15/15 (100%)",
                             "• Curar 15+ de Vida e Silenciar 2 lacaios inimigos/aliados. (Progresso: 15/15)",
                             {"• Cura acumulada: 40 / 15", "• Silenciamentos: 5 / 2"},
                             "Purifica o campo inimigo ao completar e dispara Feixe de Luz Purificadora no "
                             "início do turno.");
        // Progress of 20 is capped to 15 of 15. The extra line is the card's description from the
        // fixture catalogue.
        QTest::newRow("beyond the target, with the catalogue's description")
            << QJsonObject{{"orixa_id", "orixa_ogum"},
                           {"orixa_name", "Ogum"},
                           {"orixa_ritual_progress", 20},
                           {"orixa_ritual_target", 15}}
            << true << "PATRONO: OGUM"
            << "15/15" << 15 << 15 << QColor("#FF9A52")
            << patron_detail("Ogum", "Missão do Oponente · Ritual 15/15 (100%)",
                             "• Atacar 5 vezes na partida. (Progresso: 15/15)",
                             {"Patrono da guerra: seus lacaios ficam mais fortes."}, OGUM_BLESSING);
        // 1 of 8 is exactly 12.5%, which must become 13; truncation or rounding halves to even
        // would give 12.
        QTest::newRow("a half rounds away from zero")
            << QJsonObject{{"orixa_id", "orixa_ogum"},
                           {"orixa_name", "Ogum"},
                           {"orixa_ritual_progress", 1},
                           {"orixa_ritual_target", 8}}
            << false << "PATRONO: OGUM"
            << "1/8" << 1 << 8 << QColor("#FF9A52")
            << patron_detail("Ogum", "Sua Missão Ativa · Ritual 1/8 (13%)",
                             "• Atacar 5 vezes na partida. (Progresso: 1/8)",
                             {"Patrono da guerra: seus lacaios ficam mais fortes."}, OGUM_BLESSING);
        // A target of 0 is raised to 1, which avoids a division by zero, and progress 3 is then
        // capped to 1, giving 1/1 and 100%. An unknown id gets the generic ritual, blessing and
        // colour, and markup in the name is kept as it is, upper-cased in the title.
        QTest::newRow("unknown patron, no target, bold-only description")
            << QJsonObject{{"orixa_id", "orixa_novo"},
                           {"orixa_name", "Orixá <i>Novo</i>"},
                           {"orixa_ritual_progress", 3},
                           {"orixa_ritual_target", 0}}
            << false << "PATRONO: ORIXÁ <I>NOVO</I>"
            << "1/1" << 1 << 1 << QColor("#FFE073")
            << patron_detail("Orixá <i>Novo</i>", "Sua Missão Ativa · Ritual 1/1 (100%)",
                             "• Conclua o objetivo do Orixá. (Progresso: 1/1)", {},
                             "Concede Bênção Eterna permanente.");
        // With no first patron the second one takes its place in every text, while the progress
        // and target fields stay the same.
        QTest::newRow("only a second patron")
            << QJsonObject{{"secondary_orixa_id", "orixa_ogum"},
                           {"secondary_orixa_name", "Ogum"},
                           {"orixa_ritual_progress", 2},
                           {"orixa_ritual_target", 5}}
            << false << "PATRONO: OGUM"
            << "2/5" << 2 << 5 << QColor("#FF9A52")
            << patron_detail("Ogum", "Sua Missão Ativa · Ritual 2/5 (40%)",
                             "• Atacar 5 vezes na partida. (Progresso: 2/5)",
                             {"Patrono da guerra: seus lacaios ficam mais fortes."}, OGUM_BLESSING);
        // The badge counts the entries of the blessings array, the number 7 included, so it says
        // 2. An active blessing fills the bar to 5 of 5, yet the ritual line still reports the
        // real 2/5. The first patron is the one shown.
        QTest::newRow("blessing beside a second patron")
            << QJsonObject{{"orixa_id", "orixa_ogum"},
                           {"orixa_name", "Ogum"},
                           {"secondary_orixa_id", "orixa_xango"},
                           {"secondary_orixa_name", "Xangô"},
                           {"active_blessings", QJsonArray{7, "orixa_ogum"}},
                           {"orixa_ritual_progress", 2},
                           {"orixa_ritual_target", 5}}
            << true << "BÊNÇÃO: OGUM"
            << "2 ATIVAS" << 5 << 5 << QColor("#FFE473")
            << patron_detail("Ogum", "Missão do Oponente · BÊNÇÃO ETERNA ATIVA!",
                             "• Atacar 5 vezes na partida. (Progresso: 2/5)",
                             {"Patrono da guerra: seus lacaios ficam mais fortes."}, OGUM_BLESSING);
        // A single blessing drops the number from the badge. With progress and target absent, they
        // count as 0 and 1, so the ritual line reads 0/1 beside a full bar.
        QTest::newRow("unnamed patron goes by its id")
            << QJsonObject{{"orixa_id", "orixa_ogum"}, {"active_blessings", QJsonArray{"orixa_ogum"}}}
            << false << "BÊNÇÃO: ORIXA_OGUM"
            << "ATIVA" << 1 << 1 << QColor("#FFE473")
            << patron_detail("orixa_ogum", "Sua Missão Ativa · BÊNÇÃO ETERNA ATIVA!",
                             "• Atacar 5 vezes na partida. (Progresso: 0/1)",
                             {"Patrono da guerra: seus lacaios ficam mais fortes."}, OGUM_BLESSING);
    }
    void patron_readout_and_detail() {
        QFETCH(QJsonObject, player);
        QFETCH(bool, enemy);
        CondeQuestController tracker;
        tracker.is_enemy_tracker = enemy;
        tracker.sync_from_player_snapshot(player);
        const TrackerReadout readout = tracker.get_readout(CondeQuestController::KIND_ORIXA);
        QVERIFY(readout.shown);
        QTEST(readout.title, "title");
        QTEST(readout.badge, "badge");
        QTEST(readout.bar_value, "value");
        QTEST(readout.bar_max, "max");
        QVERIFY(readout.bar_shown);
        QTEST(readout.bar_color, "color");
        // Compares every line of the tooltip in order, so a missing blank line or an additional
        // description line fails as well.
        QTEST(readout.tooltip.split(u'\n'), "detail");
        // A patron does not bring up the count readout, which needs its own active counter even
        // when the record has other counters.
        QVERIFY(!tracker.get_readout(CondeQuestController::KIND_CONDE).shown);
    }

    void no_patron_and_no_catalogue() {
        CondeQuestController tracker;
        // An id that is an array is not taken as a patron, even though a valid name stands beside
        // it.
        tracker.sync_from_player_snapshot({{"orixa_id", QJsonArray{"orixa_ogum"}}, {"orixa_name", "Ogum"}});
        QVERIFY(!tracker.get_readout(CondeQuestController::KIND_ORIXA).shown);
        QVERIFY(!tracker.get_readout(QStringLiteral("OUTRO")).shown);
        // The service is absent just for the next refresh and is put back before the comparison,
        // because a failing QCOMPARE would return early and leave later code without it. The
        // readout is taken after it is back and still has no description line, so the description
        // is looked up during the refresh and not when the readout is requested.
        Services::remove(QStringLiteral("CardDatabase"));
        tracker.sync_from_player_snapshot({{"orixa_id", "orixa_ogum"}, {"orixa_name", "Ogum"}});
        Services::add(QStringLiteral("CardDatabase"), _catalogue.get());
        QCOMPARE(tracker.get_readout(CondeQuestController::KIND_ORIXA).tooltip.split(u'\n'),
                 patron_detail("Ogum", "Sua Missão Ativa · Ritual 0/1 (0%)",
                               "• Atacar 5 vezes na partida. (Progresso: 0/1)", {}, OGUM_BLESSING));
        // Compares addresses, not contents: the class member has to refer to the shared table
        // itself, and an equal copy would fail.
        QCOMPARE(&CondeQuestController::ORIXA_META, &ORIXA_META);
    }
};

// As the class uses Q_OBJECT inside a .cpp file, its generated .moc is included below, once the
// class is complete.
VD_TEST(TestCondeQuestController)
#include "test_conde_quest_controller.moc"
