// The mycelium tracker: both boards to the parasited count, the class gate, the frost wording and
// the hijack announcements.
#include "support/test_registry.h"
#include "ui/mechanics/mycelium_network_controller.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Checks how the mycelium tracker turns two player records into a count, a bar, a subtitle and a
// tooltip, and when it announces hijacks. The helpers build minions and player records of the one
// hero class for which the tracker is shown. Most checks sync once and read the readout. The
// hijack test instead sends a run of snapshots to one tracker, because an announcement depends on
// the total remembered from the earlier ones.
const QString SPORES = QStringLiteral("SOBERANO_DOS_ESPOROS");

// Keywords and statuses are separate lists, so a row can put the parasite mark in either one or in
// both.
QJsonObject minion(const QJsonArray& keywords, const QJsonArray& statuses = {}) {
    return {{"keywords", keywords}, {"statuses", statuses}};
}

// The board is any JSON value and not an array, so that a row can pass one of the wrong type.
QJsonObject side(const QJsonValue& board, const QJsonObject& counters = {}, bool corrupted = false) {
    return {{"hero_class", SPORES}, {"board", board}, {"counters", counters}, {"is_corrupted", corrupted}};
}

} // namespace

class TestMyceliumNetworkController : public QObject {
    Q_OBJECT
private slots:
    void counts_the_network_data() {
        QTest::addColumn<QJsonObject>("player");
        QTest::addColumn<QJsonObject>("other");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<int>("bar");
        QTest::addColumn<QString>("sub");
        const QJsonArray parasited{minion({"PARASITADO"})};
        // A counter that is present wins even at 0: counting the boards would have given 2.
        QTest::newRow("counter 0 against counted boards")
            << side(parasited, {{"PARASITADOS_CAMPO", 0}}) << side(parasited) << "0 Parasitados" << 0
            << "Sequestros: 0 · Incubando: 0";
        // Without the counter both boards are counted, 1 + 1 = 2.
        QTest::newRow("one on each board") << side(parasited) << QJsonObject{{"board", parasited}}
                                           << "2 Parasitados" << 2 << "Sequestros: 0 · Incubando: 0";
        // The mark stands in both lists of one minion and still counts as 1. The number and the
        // string on the board are passed over, and three incubation keywords on two minions give
        // only 1 incubating.
        QTest::newRow("a record counts once")
            << side(QJsonArray{minion({"PARASITADO", "INCUBACAO_1", "INCUBACAO_2"}, {"PARASITADO"}), 7, "x",
                               minion({"INCUBACAO"})},
                    {{"SEQUESTRADOS_MATCH", 2}})
            << QJsonObject() << "1 Parasitados" << 1 << "Sequestros: 2 · Incubando: 1";
        // The badge keeps the full total, 3 + 2 = 5, while the bar stops at its maximum of 3.
        QTest::newRow("five parasited fill three of three")
            << side(
                   QJsonArray{minion({}, {"PARASITADO"}), minion({}, {"PARASITADO"}), minion({"PARASITADO"})})
            << QJsonObject{{"board", QJsonArray{minion({"PARASITADO"}), minion({"PARASITADO"})}}}
            << "5 Parasitados" << 3 << "Sequestros: 0 · Incubando: 0";
        // Boards that are an object or a string count as empty, and the counter of -4 is shown as
        // 0.
        QTest::newRow("a board that is not a list")
            << side(QJsonObject{{"a", 1}}, {{"PARASITADOS_CAMPO", -4}}) << QJsonObject{{"board", "none"}}
            << "0 Parasitados" << 0 << "Sequestros: 0 · Incubando: 0";
    }
    void counts_the_network() {
        QFETCH(QJsonObject, player);
        QFETCH(QJsonObject, other);
        MyceliumNetworkController tracker;
        tracker.sync_from_player_snapshot(player, other);
        const TrackerReadout readout = tracker.get_readout();
        QVERIFY(readout.shown);
        QCOMPARE(readout.title, QStringLiteral("REDE DE MICÉLIO"));
        QTEST(readout.badge, "badge");
        QTEST(readout.bar_value, "bar");
        QCOMPARE(readout.bar_max, 3);
        QVERIFY(readout.bar_shown);
        QCOMPARE(readout.bar_color, QColor("#A6E22E"));
        QTEST(readout.sub, "sub");
        const QStringList lines = readout.tooltip.split(u'\n');
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].startsWith(QStringLiteral("Inocular Esporos (2 Mana)")));
        QCOMPARE(lines[3], QStringLiteral("Rede de Micélio: Bônus em 1 aliado Parasitado propagam a todos."));
    }

    void frost_changes_wording_and_palette_only() {
        MyceliumNetworkController normal;
        MyceliumNetworkController frost;
        // The counter supplies the 2 parasited on an empty board, so both trackers have equal,
        // nonzero numbers to compare.
        const QJsonObject counters{{"PARASITADOS_CAMPO", 2}, {"SEQUESTRADOS_MATCH", 1}};
        normal.sync_from_player_snapshot(side(QJsonArray{}, counters));
        frost.sync_from_player_snapshot(side(QJsonArray{}, counters, true));
        const TrackerReadout a = normal.get_readout();
        const TrackerReadout b = frost.get_readout();
        QCOMPARE(b.title, QStringLiteral("GEADA FÚNGICA (MICÉLIO)"));
        QCOMPARE(b.bar_color, QColor("#6CE5FF"));
        QVERIFY(b.tooltip.startsWith(
            QStringLiteral("Esporos Criogênicos (2 Mana): Parasita e Paralisa 1 "
                           "não-Parasitado; Parasitados causam 2 de dano nos vizinhos.\n")));
        QCOMPARE(b.badge, a.badge);
        QCOMPARE(b.sub, a.sub);
        // Only the first tooltip line may differ, so the comparison starts after the first line
        // break.
        QCOMPARE(b.tooltip.section(u'\n', 1), a.tooltip.section(u'\n', 1));
    }

    void hijacks_are_announced_on_a_rise() {
        MyceliumNetworkController tracker;
        QList<int> heard;
        connect(&tracker, &ClassTracker::neural_hijack_recorded, this,
                [&heard](int total) { heard << total; });
        const auto refresh = [&tracker](const QJsonObject& player) {
            tracker.sync_from_player_snapshot(player);
        };
        refresh(side(QJsonArray{}, {{"SEQUESTRADOS_MATCH", 2}})); // entering a match in progress
        refresh(side(QJsonArray{}, {{"SEQUESTRADOS_MATCH", 2}}));
        // Another class hides the tracker but must not touch the remembered total: its counter of
        // 0 is ignored and 2 stays.
        refresh({{"hero_class", "O_ALQUIMISTA"}, {"counters", QJsonObject{{"SEQUESTRADOS_MATCH", 0}}}});
        QVERIFY(!tracker.get_readout().shown);
        QCOMPARE(tracker.last_hijack_count(), 2);
        refresh(QJsonObject());
        QVERIFY(!tracker.get_readout().shown);
        // The rise is measured from the 2 kept through both hidden refreshes, so 3 is announced.
        refresh(side(QJsonArray{}, {{"SEQUESTRADOS_MATCH", 3}}));
        refresh(side(QJsonArray{})); // a new match follows down
        refresh(side(QJsonArray{}, {{"SEQUESTRADOS_MATCH", 1}}));
        // The first 2 counts as a rise from zero. The drop to 0 is silent but is remembered, which
        // is why the 1 after it is announced although it is below the earlier 3.
        QCOMPARE(heard, (QList<int>{2, 3, 1}));
    }
};

VD_TEST(TestMyceliumNetworkController)
#include "test_mycelium_network_controller.moc"
