// The alchemy line: the elixir label, the gems, when the line shows and when the stone is announced.
#include "platform/scene/element.h"
#include "support/test_registry.h"
#include "ui/mechanics/alchemy_elixir_controller.h"

#include <QJsonArray>
#include <QTest>

namespace {

// The given record sits in slot 0 beside an empty second player. The index is written out without
// moving the record, so an index of 2 points past both entries.
QJsonObject snapshot(const QJsonObject& viewer, int index = 0) {
    return {{"viewer_player_index", index}, {"players", QJsonArray{viewer, QJsonObject()}}};
}

} // namespace

class TestAlchemyElixirController : public QObject {
    Q_OBJECT
private slots:
    void the_line_data() {
        QTest::addColumn<QJsonObject>("viewer");
        QTest::addColumn<QString>("line"); // empty: not shown
        // 5 is binary 00101, so the first and third gems are filled, lowest bit leftmost, and two
        // are counted.
        QTest::newRow("mask 5") << QJsonObject{{"hero_class", "O_ALQUIMISTA"},
                                               {"drunk_elixirs_mask", 5},
                                               {"active_elixir_index", 2}}
                                << "⚗ Ácido (2 Dano/Corrói)  ·  Gemas: ♦◇♦◇◇ (2/5)";
        // 0xE3 is binary 11100011: bits 0 and 1 fill two gems, while bits 5 to 7 have no gem and
        // must not raise the count.
        QTest::newRow("high bits ignored, index 7") << QJsonObject{{"hero_class", "O_ALQUIMISTA"},
                                                                   {"drunk_elixirs_mask", 0xE3},
                                                                   {"active_elixir_index", 7}}
                                                    << "⚗ Éter (-1 Custo x2)  ·  Gemas: ♦♦◇◇◇ (2/5)";
        QTest::newRow("index -2") << QJsonObject{{"hero_class", "O_ALQUIMISTA"}, {"active_elixir_index", -2}}
                                  << "⚗ Fúria (+3 Atq)  ·  Gemas: ◇◇◇◇◇ (0/5)";
        // 16 is bit 4, the last gem. One drunk elixir is enough to show the line for a class other
        // than O_ALQUIMISTA.
        QTest::newRow("another class with a mask")
            << QJsonObject{{"hero_class", "O_PIRATA"}, {"drunk_elixirs_mask", 16}}
            << "⚗ Fúria (+3 Atq)  ·  Gemas: ◇◇◇◇♦ (1/5)";
        // The flag alone fills all five gems, with no mask given, and its text takes the place of
        // the count.
        QTest::newRow("the stone") << QJsonObject{{"hero_class", "O_PIRATA"}, {"stone_forged", true}}
                                   << "⚗ Fúria (+3 Atq)  ·  Gemas: ♦♦♦♦♦ Pedra Filosofal Forjada!";
        QTest::newRow("another class, nothing drunk") << QJsonObject{{"hero_class", "O_PIRATA"}} << "";
    }
    void the_line() {
        QFETCH(QJsonObject, viewer);
        Element parent;
        AlchemyElixirController tracker;
        // A parent has to be set before the readout can show; the stone test below checks that it
        // stays hidden without one.
        tracker.setup_hud(&parent);
        tracker.sync_from_snapshot(snapshot(viewer), 0);
        const TrackerReadout readout = tracker.get_readout();
        QFETCH(QString, line);
        // The expected text doubles as the visibility flag: an empty line means hidden.
        QCOMPARE(readout.shown, !line.isEmpty());
        QCOMPARE(readout.badge, line);
        QVERIFY(readout.title.isEmpty() && readout.sub.isEmpty() && !readout.bar_shown &&
                readout.tooltip.isEmpty());
    }

    void the_stone_is_announced_once() {
        AlchemyElixirController tracker;
        int heard = 0;
        connect(&tracker, &ClassTracker::stone_forged, this, [&heard] { ++heard; });
        const QJsonObject forged{{"hero_class", "O_ALQUIMISTA"}, {"stone_forged", true}};
        // Before the screen sets the tracker up nothing shows, but the milestone is raised.
        tracker.sync_from_snapshot(snapshot(forged), 0);
        QCOMPARE(heard, 1);
        QVERIFY(!tracker.get_readout().shown);
        tracker.setup_hud(nullptr);
        // The same class without the flag keeps the announcement marked as made, so the forged
        // record that follows raises nothing.
        tracker.sync_from_snapshot(snapshot(QJsonObject{{"hero_class", "O_ALQUIMISTA"}}), 0); // a rematch
        tracker.sync_from_snapshot(snapshot(forged), 0);
        QCOMPARE(heard, 1);
        QVERIFY(!tracker.get_readout().shown);
        // A viewer index outside the players shows and raises nothing and forgets nothing.
        tracker.sync_from_snapshot(snapshot(QJsonObject{{"hero_class", "O_PIRATA"}}, 2), 2);
        QVERIFY(tracker.stone_announced());
        // At a valid index, another class with no stone clears the mark, and the next forged
        // record is announced again.
        tracker.sync_from_snapshot(snapshot(QJsonObject{{"hero_class", "O_PIRATA"}}), 0);
        QVERIFY(!tracker.stone_announced());
        tracker.sync_from_snapshot(snapshot(forged), 0);
        QCOMPARE(heard, 2);
    }
};

// Q_OBJECT in a .cpp file needs the generated .moc included after the class.
VD_TEST(TestAlchemyElixirController)
#include "test_alchemy_elixir_controller.moc"
