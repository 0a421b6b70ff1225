// The mayor's aura: which boards hold an active mayor, and the random retargeting under it.
#include "models/minion_instance.h"
#include "models/target_resolver.h"
#include "platform/random_source.h"
#include "support/test_registry.h"

#include <QTest>

// Covers both forms of the mayor check, on JSON boards and on MinionInstance lists, and then the
// choice of a target. No case needs a scene or a clock; the one shared state is the global random
// source, which the last test seeds itself.
class TestTargetResolver : public QObject {
    Q_OBJECT
private slots:
    void an_active_mayor_data() {
        QTest::addColumn<QJsonArray>("boards");
        QTest::addColumn<bool>("active");
        const QJsonObject mayor{{"card_id", "vr_prefeito_ze_bambu"}};
        // The bare number in front of the mayor must be passed over, not end the scan of that
        // board.
        QTest::newRow("on the second board") << QJsonArray{QJsonArray{}, QJsonArray{1, mayor}} << true;
        QTest::newRow("by id under `id`")
            << QJsonArray{QJsonArray{QJsonObject{{"id", "vr_prefeito_ze_bambu"}}}} << true;
        QTest::newRow("by the aura keyword")
            << QJsonArray{QJsonArray{
                   QJsonObject{{"card_id", "x"}, {"keywords", QJsonArray{"PREFEITO_ZE_BAMBU_AURA"}}}}}
            << true;
        // The id still matches here; the flag alone turns the aura off.
        QTest::newRow("silenced") << QJsonArray{QJsonArray{QJsonObject{{"card_id", "vr_prefeito_ze_bambu"},
                                                                       {"is_silenced", true}}}}
                                  << false;
        QTest::newRow("a cocoon") << QJsonArray{QJsonArray{QJsonObject{{"card_id", "vr_prefeito_ze_bambu"},
                                                                       {"is_dormant_cocoon", true}}}}
                                  << false;
        // The mayor's object stands where a board should be, so it is not looked at as a minion.
        QTest::newRow("boards that are not lists") << QJsonArray{mayor, "x"} << false;
    }
    void an_active_mayor() {
        QFETCH(QJsonArray, boards);
        QTEST(TargetResolver::is_mayor_ze_bambu_active(boards), "active");
    }

    void a_mayor_among_instances() {
        MinionInstance mayor;
        mayor.card_id = TargetResolver::MAYOR_CARD;
        // An empty first board must not end the search.
        QVERIFY(TargetResolver::is_mayor_ze_bambu_active(QList<QList<MinionInstance>>{{}, {mayor}}));
        mayor.is_silenced = true;
        QVERIFY(!TargetResolver::is_mayor_ze_bambu_active(QList<QList<MinionInstance>>{{mayor}}));
    }

    void resolves_the_target() {
        const QJsonValue chosen(QStringLiteral("a"));
        // With no candidates the chosen target stays, even under the aura. Without the aura the
        // candidates are ignored, so "a" stays although the list lacks it.
        QCOMPARE(TargetResolver::resolve_target(chosen, {}, true), chosen);
        QCOMPARE(TargetResolver::resolve_target(chosen, QJsonArray{"b", "c"}, false), chosen);
        QCOMPARE(TargetResolver::resolve_target(chosen, QJsonArray{"b"}, true), QJsonValue("b"));
        // The fixed seed makes the 40 draws repeatable. With an even pick among three, a given one
        // would be missed with a chance of (2/3)^40, below one in a million. The list holds "a"
        // too: the original target may be drawn again.
        RandomSource::global().seed(3);
        QSet<QString> seen;
        for (int i = 0; i < 40; ++i) {
            seen << TargetResolver::resolve_target(chosen, QJsonArray{"b", "c", "a"}, true).toString();
        }
        QCOMPARE(seen, (QSet<QString>{"a", "b", "c"}));
    }
};

VD_TEST(TestTargetResolver)
#include "test_target_resolver.moc"
