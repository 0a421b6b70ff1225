/*
 * Checks how MatchEventType filters a snapshot's recent_events, reads single fields of an event
 * and lists its known types. The readers take a plain QJsonObject and answer with a default where
 * a field has the wrong type, so callers need no checks of their own.
 */
#include "models/match_event_type.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using T = MatchEventType;

class TestMatchEventType : public QObject {
    Q_OBJECT

private slots:
    // Of nine entries two survive, in their original order. "SELF_CHECK" and the lower-case
    // "damage" are dropped as unknown types, and {} has no type at all.
    void known_events_skip_non_records_and_unknown_types() {
        const QJsonObject snapshot{{"recent_events", QJsonDocument::fromJson(R"([
            7, "DAMAGE", null, {"type":"SELF_CHECK"}, {"type":"DAMAGE","source_uid":null,"target_uid":"HERO_1"},
            [], {"type":"damage"}, {"type":"QUEST_REWARD"}, {}
        ])")
                                                         .array()}};
        const QList<QJsonObject> events = T::known_events(snapshot);
        QCOMPARE(events.size(), 2);
        QCOMPARE(T::type(events[0]), T::DAMAGE);
        QCOMPARE(T::source(events[0]), QString());
        QCOMPARE(T::target(events[0]), QStringLiteral("HERO_1"));
        QCOMPARE(T::type(events[1]), T::QUEST_REWARD);
        // A list of the wrong type reads as no events.
        QVERIFY(T::known_events(QJsonObject{{"recent_events", "x"}}).isEmpty());
    }

    void fields_read_leniently() {
        const QJsonObject event{{"type", 3}, {"source_uid", 12}, {"value", 2.9}, {"message", true}};
        QCOMPARE(T::type(event), QString());
        QCOMPARE(T::source(event), QString());
        // Fractions are cut, not rounded: 2.9 gives 2.
        QCOMPARE(T::value(event), 2);
        QCOMPARE(T::value(QJsonObject{}, -1), -1);
        // The text "4" is not converted; the caller's default 5 comes back.
        QCOMPARE(T::value(QJsonObject{{"value", "4"}}, 5), 5);
        QCOMPARE(T::message(event), QString());
    }

    void every_type_is_listed_once_in_upper_case() {
        const QStringList& all = T::all();
        // A set drops duplicates, so equal sizes prove that no type is listed twice.
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), all.size());
        for (const QString& type : all) {
            QCOMPARE(type, type.toUpper());
            QVERIFY(T::is_known(type));
        }
        QVERIFY(T::is_known(T::SECRET_REVEALED));
        QVERIFY(!T::is_known(QStringLiteral("Damage")));
    }
};

VD_TEST(TestMatchEventType)
#include "test_match_event_type.moc"
