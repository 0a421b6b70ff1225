// The incubation line: cocoons, hatched count and second pantheon, its announcements and the
// passive advance cap per source.
#include "platform/scene/element.h"
#include "support/test_registry.h"
#include "ui/mechanics/incubate_quest_controller.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Checks the incubation tracker from snapshot to badge text, to announcement, and to its allowance
// per source. This helper wraps one player as the whole player list, so the tests sync with index
// 0. The badge test attaches a HUD first, since the readout stays hidden without one, while the
// announcement test shows that signals are sent even so. The tracker keeps the last pantheon id
// and the used allowances between calls, so the order of calls inside a test matters.
QJsonObject snapshot(const QJsonObject& viewer) {
    return {{"players", QJsonArray{viewer}}};
}

} // namespace

class TestIncubateQuestController : public QObject {
    Q_OBJECT
private slots:
    void the_line_data() {
        QTest::addColumn<QJsonObject>("viewer");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("line");
        // No name and a target of 0: the line falls back to "Casulo" and shows the target as 1,
        // giving (0/1).
        const QJsonObject cocoon{{"is_dormant_cocoon", true}, {"incubate_target", 0}};
        QTest::newRow("unnamed cocoon")
            << QJsonObject{{"board", QJsonArray{cocoon, 5}}} << true << "🥚 Casulos: Casulo (0/1)";
        // A cocoon is known by its flag or by the DORMENCIA status; Lacaio has neither and is left
        // out. The "%1" inside the name must come through untouched, which would break if later
        // values were filled into text that already holds the name.
        QTest::newRow("three segments")
            << QJsonObject{{"board", QJsonArray{QJsonObject{{"name", "Ovo %1"},
                                                            {"statuses", QJsonArray{"DORMENCIA"}},
                                                            {"incubate_current", 2},
                                                            {"incubate_target", 3}},
                                                cocoon, QJsonObject{{"name", "Lacaio"}}}},
                           {"counters", QJsonObject{{"HATCHED_COUNT", 2}}},
                           {"secondary_orixa_id", "orixa_xango"},
                           {"secondary_orixa_name", "Xangô"}}
            << true
            << "🥚 Casulos: Ovo %1 (2/3) · Casulo (0/1)  |  Eclodidos: 2  |  ✦ 2º Panteão: Xangô";
        // The id alone is enough to show the tracker, but without a name there is no text for the
        // badge.
        QTest::newRow("a pantheon without a name")
            << QJsonObject{{"secondary_orixa_id", "orixa_xango"}} << true << "";
        QTest::newRow("nothing to list")
            << QJsonObject{{"counters", QJsonObject{{"HATCHED_COUNT", -1}}}} << false << "";
    }
    void the_line() {
        QFETCH(QJsonObject, viewer);
        Element parent;
        IncubateQuestController tracker;
        tracker.setup_hud(&parent);
        tracker.sync_from_snapshot(snapshot(viewer), 0);
        QTEST(tracker.get_readout().shown, "shown");
        QTEST(tracker.get_readout().badge, "line");
    }

    void a_new_pantheon_is_announced_again() {
        IncubateQuestController tracker;
        QStringList heard;
        connect(&tracker, &ClassTracker::secondary_orixa_activated, this,
                [&heard](const QString& id, const QString& name) { heard << id + u':' + name; });
        // The name stays "N" throughout, so only a change of id can cause an announcement.
        const auto refresh = [&tracker](const QString& id) {
            tracker.sync_from_snapshot(snapshot({{"secondary_orixa_id", id}, {"secondary_orixa_name", "N"}}),
                                       0);
        };
        refresh("orixa_xango");
        QVERIFY(!tracker.get_readout().shown); // no HUD yet
        refresh("orixa_xango");
        refresh("orixa_iansa");
        tracker.sync_from_snapshot({{"players", QJsonArray{}}}, 0); // outside: remembered
        refresh("orixa_iansa");
        refresh("");
        refresh("orixa_iansa");
        // Six refreshes with a player give three announcements: xango, silence on its repeat,
        // iansa, silence after the empty player list, nothing for the empty id, then iansa again
        // because the empty id cleared the memory.
        QCOMPARE(heard, (QStringList{"orixa_xango:N", "orixa_iansa:N", "orixa_iansa:N"}));
    }

    void passive_advances_per_source() {
        IncubateQuestController tracker;
        // Each call that returns true uses up one of two allowances for that source, so the third
        // "a" fails while "b" still has its own two.
        QVERIFY(tracker.can_passive_advance("a") && tracker.can_passive_advance("a"));
        QVERIFY(!tracker.can_passive_advance("a"));
        QVERIFY(tracker.can_passive_advance("b") && tracker.can_passive_advance("b"));
        tracker.reset_turn_allowances();
        QVERIFY(tracker.can_passive_advance("a"));
    }
};

VD_TEST(TestIncubateQuestController)
#include "test_incubate_quest_controller.moc"
