/*
 * Feeds hand-written state snapshots to the quest and secret event router and checks which
 * notifications come out, in which order and with which values. Events are matched to a player
 * through the hero uid in target_uid, while quest cards and targets come from the snapshot's
 * player records. Card names need the CardDatabase service, so tests register a local catalogue
 * around the calls that look cards up. Secret reveals take a separate path: they are collected
 * into a list first and emitted one at a time by the caller.
 */
#include "core/card_database.h"
#include "platform/services.h"
#include "support/test_registry.h"
#include "ui/hud/quest_secret_event_router.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString QUEST = QStringLiteral("s2_missao_chupacabra");
const QString SECRET = QStringLiteral("neutro_corsario_do_mar_tenebroso");

// Player 0 has a quest at 4 of 20, player 1 has an empty record, and the third entry is a number,
// to show that a non-object in the list does no harm. Text that is not valid JSON parses to an
// empty event list, so a typo in a row looks like "no events".
QJsonObject snapshot(const char* events) {
    const QJsonObject quest{{"card_id", QUEST}, {"progress", 4}, {"target", 20}};
    return QJsonObject{{"players", QJsonArray{QJsonObject{{"legendary_quest", quest}}, QJsonObject{}, 3}},
                       {"recent_events", QJsonDocument::fromJson(events).array()}};
}

// Every notification as one line: "<signal> <player> <arguments>".
struct Log {
    QStringList lines;
    // The lambdas capture this and have no context object to end the connections. The Log must
    // therefore stay where it was built, and the router must not emit after the Log is gone.
    explicit Log(QuestSecretEventRouter& router) {
        using R = QuestSecretEventRouter;
        QObject::connect(&router, &R::quest_started, [this](int p, const QJsonObject& card, int c, int t) {
            lines << QStringLiteral("started %1 %2 %3/%4")
                         .arg(p)
                         .arg(card.value("name").toString())
                         .arg(c)
                         .arg(t);
        });
        QObject::connect(&router, &R::quest_progressed, [this](int p, int c, int t) {
            lines << QStringLiteral("progress %1 %2/%3").arg(p).arg(c).arg(t);
        });
        QObject::connect(&router, &R::quest_completed, [this](int p, const QJsonObject& card) {
            lines << QStringLiteral("completed %1 %2").arg(p).arg(card.value("name").toString());
        });
        QObject::connect(&router, &R::secret_added, [this](int p, const QJsonObject& secret) {
            // The whole object is written out, so an extra or missing key changes the line and
            // fails the comparison.
            lines << QStringLiteral("secret %1 %2")
                         .arg(p)
                         .arg(QString::fromUtf8(QJsonDocument(secret).toJson(QJsonDocument::Compact)));
        });
    }
};

} // namespace

class TestQuestSecretEventRouter : public QObject {
    Q_OBJECT

private slots:
    void hero_uids_are_exact_data() {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<int>("player");
        QTest::newRow("HERO_0") << "HERO_0" << 0;
        QTest::newRow("HERO_1") << "HERO_1" << 1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("HERO_2") << "HERO_2" << -1;
        QTest::newRow("lower case") << "hero_0" << -1;
        // HERO_01 would give 1 if the digits were parsed as a number. The expected -1 shows that
        // the whole uid has to match.
        QTest::newRow("padded") << "HERO_01" << -1;
        QTest::newRow("card uid") << "c_17" << -1;
    }
    void hero_uids_are_exact() {
        QFETCH(QString, uid);
        QFETCH(int, player);
        QCOMPARE(QuestSecretEventRouter::player_from_hero_uid(uid), player);
    }

    void route_sends_the_four_notifications_data() {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QStringList>("lines");
        // The snapshot already stands at 4, yet a start reports 0; only the target of 20 is taken
        // from the snapshot.
        QTest::newRow("a start reports 0 and the snapshot's target")
            << R"([{"type":"QUEST_STARTED","target_uid":"HERO_0"}])"
            << QStringList{"started 0 A Fome do Sertão 0/20"};
        // The 7 comes from the event's value, not from the snapshot's progress of 4.
        QTest::newRow("progress, then completion")
            << R"([{"type":"QUEST_PROGRESS","target_uid":"HERO_0","value":7},{"type":"QUEST_COMPLETED","target_uid":"HERO_0"}])"
            << QStringList{"progress 0 7/20", "completed 0 A Fome do Sertão"};
        // Without a quest record the card name is empty, hence the two spaces, and the target
        // falls back to 1. The missing event value counts as 0.
        QTest::newRow("a player without a quest")
            << R"([{"type":"QUEST_STARTED","target_uid":"HERO_1"},{"type":"QUEST_PROGRESS","target_uid":"HERO_1"}])"
            << QStringList{"started 1  0/1", "progress 1 0/1"};
        QTest::newRow("secrets set")
            << R"([{"type":"SECRET_SET","target_uid":"HERO_0","value":1},{"type":"SECRET_SET","target_uid":"HERO_1"}])"
            << QStringList{R"(secret 0 {"count":1})", R"(secret 1 {"count":0})"};
        // Entries that are not objects, types with no notification here and targets that are no
        // hero uid are all skipped without stopping the route.
        QTest::newRow("nothing for a reveal, a stranger or a player without a record")
            << R"([{"type":"SECRET_REVEALED","source_uid":"x","target_uid":"HERO_0"},
                   {"type":"SECRET_SET","target_uid":"c_1","value":2},{"type":"SECRET_SET","target_uid":"HERO_2","value":2},
                   7,"QUEST_STARTED",{"type":"SELF_CHECK","target_uid":"HERO_0"},{"type":"QUEST_STARTED","target_uid":null}])"
            << QStringList();
    }
    void route_sends_the_four_notifications() {
        QFETCH(QString, events);
        QFETCH(QStringList, lines);
        CardDatabase catalogue;
        Services::add(QStringLiteral("CardDatabase"), &catalogue);
        QuestSecretEventRouter router;
        Log log(router);
        // The temporary byte array lives until the end of this full expression, so the pointer
        // stays valid while snapshot() parses it.
        router.route(snapshot(events.toUtf8().constData()));
        // Removed before the comparison because a failing QCOMPARE returns at once, which would
        // leave the service pointing at a destroyed local catalogue.
        Services::remove(QStringLiteral("CardDatabase"));
        QCOMPARE(log.lines, lines);
    }

    void reveals_in_event_order_with_their_cards() {
        QuestSecretEventRouter router;
        // Four events give two reveals: c_9 is no hero uid and the showcase is another type,
        // despite its message. The reveal with a null source is kept, with an empty secret id.
        const QJsonObject state = snapshot(R"([
            {"type":"SECRET_REVEALED","source_uid":"neutro_corsario_do_mar_tenebroso","target_uid":"HERO_1"},
            {"type":"SECRET_REVEALED","source_uid":"x","target_uid":"c_9"},
            {"type":"CARD_SHOWCASE","source_uid":"x","message":"SEGREDO REVELADO||x"},
            {"type":"SECRET_REVEALED","source_uid":null,"target_uid":"HERO_0"}])");
        // Without the catalogue the cards are empty.
        QList<QJsonObject> reveals = router.collect_secret_reveals(state);
        QCOMPARE(reveals.size(), 2);
        QCOMPARE(reveals[0].value("card_data").toObject(), QJsonObject());
        CardDatabase catalogue;
        Services::add(QStringLiteral("CardDatabase"), &catalogue);
        reveals = router.collect_secret_reveals(state);
        Services::remove(QStringLiteral("CardDatabase"));
        QCOMPARE(reveals.size(), 2);
        QCOMPARE(reveals[0].value("player_id").toInt(), 1);
        QCOMPARE(reveals[0].value("secret_id").toString(), SECRET);
        QCOMPARE(reveals[0].value("card_data").toObject().value("name").toString(),
                 QStringLiteral("Corsário do Mar"));
        QCOMPARE(reveals[1].value("player_id").toInt(), 0);
        QCOMPARE(reveals[1].value("secret_id").toString(), QString());
        QCOMPARE(reveals[1].value("card_data").toObject(), QJsonObject());
        // A recent_events value that is not an array counts as no events.
        QVERIFY(router.collect_secret_reveals(QJsonObject{{"recent_events", "x"}}).isEmpty());

        QSignalSpy triggered(&router, &QuestSecretEventRouter::secret_triggered);
        router.emit_secret_triggered(reveals[0]);
        // An empty reveal is still emitted, with player -1 and an empty secret id, so a receiver
        // must be ready for both.
        router.emit_secret_triggered(QJsonObject());
        QCOMPARE(triggered.size(), 2);
        QCOMPARE(triggered[0][0].toInt(), 1);
        QCOMPARE(triggered[1][0].toInt(), -1);
        QCOMPARE(triggered[1][1].value<QJsonObject>().value("secret_id").toString(), QString());
    }
};

VD_TEST(TestQuestSecretEventRouter)
#include "test_quest_secret_event_router.moc"
