// The fleet line of the viewer: pirates and ships on the board, pirates in the hand, boarding, and
// the once-per-match triggers that a new match clears.
#include "support/test_registry.h"
#include "ui/board/pirate_fleet_controller.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Copied so the expected lines below can join it to their text with +.
const QString FLAG = PirateFleetController::PIRATE_FLAG;

// The viewer goes at index 1, after an empty player at index 0, so syncing with index 1 reads the
// viewer and index 2 is already past the end of the list.
QJsonObject snapshot(const QJsonObject& viewer, const QString& match_id = QString()) {
    return {{"match_id", match_id}, {"players", QJsonArray{QJsonObject(), viewer}}};
}

QJsonObject pirate(const QString& uid = QStringLiteral("p1")) {
    return {{"uid", uid}, {"tribe", "pirata"}};
}

} // namespace

class TestPirateFleetTracker : public QObject {
    Q_OBJECT
private slots:
    void the_line_data() {
        QTest::addColumn<QJsonObject>("viewer");
        QTest::addColumn<QString>("line"); // empty: not shown
        // A ship counts as a pirate and as a ship: one NAVIO gives 1 in both numbers, and boarding
        // is active with no PIRATA on the board.
        QTest::newRow("one ship") << QJsonObject{{"board", QJsonArray{QJsonObject{{"tribe", "NAVIO"}}}}}
                                  << FLAG + " Frota: 1 Pirata(s) (1 Navio) · ABORDAGEM ATIVA ⚔";
        QTest::newRow("a dormant pirate")
            << QJsonObject{{"board",
                            QJsonArray{QJsonObject{{"tribe", "PIRATA"}, {"is_dormant_cocoon", true}}}}}
            << "";
        // The bare 4 in the hand is not an object and must be passed over. The ABORDAGEM card is
        // enough to show the line, but not to make boarding active.
        QTest::newRow("boarding card in hand only")
            << QJsonObject{{"hand", QJsonArray{QJsonObject{{"keywords", QJsonArray{"ABORDAGEM"}}}, 4}}}
            << FLAG + " Frota: 0 Pirata(s) · Abordagem inativa";
        // The pirate is in the hand, so the count stays 0, yet boarding is active although
        // hero_can_attack is false.
        QTest::newRow("hero with attack it cannot use")
            << QJsonObject{{"hero_attack", 3}, {"hero_can_attack", false}, {"hand", QJsonArray{pirate()}}}
            << FLAG + " Frota: 0 Pirata(s) · ABORDAGEM ATIVA ⚔";
        // The tribe matches in mixed case, the PIRATA_TEMP status counts without a tribe, and the
        // string "x" is skipped: two pirates out of three entries.
        QTest::newRow("a pirate without uid, a temporary pirate")
            << QJsonObject{{"board", QJsonArray{QJsonObject{{"tribe", "Pirata"}},
                                                QJsonObject{{"statuses", QJsonArray{"PIRATA_TEMP"}}}, "x"}}}
            << FLAG + " Frota: 2 Pirata(s) · ABORDAGEM ATIVA ⚔";
        QTest::newRow("no pirate anywhere") << QJsonObject{{"hero_attacks_this_turn", 1}} << "";
    }
    void the_line() {
        QFETCH(QJsonObject, viewer);
        PirateFleetController tracker;
        QVERIFY(!tracker.get_readout().shown);
        tracker.sync_from_snapshot(snapshot(viewer), 1);
        QFETCH(QString, line);
        QCOMPARE(tracker.get_readout().shown, !line.isEmpty());
        QCOMPARE(tracker.get_readout().badge, line);
        QVERIFY(!tracker.get_readout().bar_shown);
        // Two players means index 2 does not exist. The readout must then hide, even when the sync
        // before it showed a line.
        tracker.sync_from_snapshot(snapshot(viewer), 2);
        QVERIFY(!tracker.get_readout().shown);
    }

    void boarding_leaves_out_only_a_named_entering_minion() {
        const QJsonObject viewer{{"board", QJsonArray{pirate("p1")}}};
        QVERIFY(PirateFleetController::is_abordagem_active(viewer));
        // p1 is the only pirate, so leaving it out as the entering minion leaves nothing to make
        // boarding active.
        QVERIFY(!PirateFleetController::is_abordagem_active(viewer, QStringLiteral("p1")));
        QVERIFY(PirateFleetController::is_abordagem_active(viewer, QStringLiteral("p2")));
        // A pirate without a uid cannot be matched with p2, so it is still counted.
        QVERIFY(PirateFleetController::is_abordagem_active(
            {{"board", QJsonArray{QJsonObject{{"tribe", "PIRATA"}}}}}, QStringLiteral("p2")));
        QVERIFY(!PirateFleetController::is_abordagem_active(QJsonObject()));
    }

    void a_new_match_clears_the_triggers() {
        PirateFleetController tracker;
        tracker.sync_from_snapshot(snapshot(QJsonObject(), QStringLiteral("m1")), 1);
        QVERIFY(tracker.try_trigger_once_per_match(0));
        QVERIFY(!tracker.try_trigger_once_per_match(0));
        // Triggers are kept by index: spending 0 leaves 1 unspent.
        QVERIFY(tracker.try_trigger_once_per_match(1));
        tracker.sync_from_snapshot(snapshot(QJsonObject(), QStringLiteral("m1")), 1);
        // Neither the same match id again nor an empty one counts as a new match, so trigger 0
        // stays spent. Only the change to m2 below frees it.
        tracker.sync_from_snapshot(snapshot(QJsonObject()), 1);
        QVERIFY(!tracker.try_trigger_once_per_match(0));
        tracker.sync_from_snapshot(snapshot(QJsonObject(), QStringLiteral("m2")), 1);
        QCOMPARE(tracker.last_match_id(), QStringLiteral("m2"));
        QVERIFY(tracker.try_trigger_once_per_match(0));
        // Clears the triggers without a snapshot; trigger 0 had just been spent again for m2.
        tracker.reset_for_match();
        QVERIFY(tracker.try_trigger_once_per_match(0));
    }
};

VD_TEST(TestPirateFleetTracker)
#include "test_pirate_fleet_tracker.moc"
