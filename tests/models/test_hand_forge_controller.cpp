// The hand forge: doubling, the extra attack, on a card in hand and on a card record.
#include "models/card_instance.h"
#include "models/hand_forge_controller.h"
#include "models/minion_instance.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QTest>

// Each row runs through both entry points, the CardInstance and the JSON record, with the same
// expected result, so the two must stay in step.
class TestHandForgeController : public QObject {
    Q_OBJECT
private slots:
    void forged_buffs_data() {
        QTest::addColumn<QString>("card_id");
        QTest::addColumn<QStringList>("keywords");
        QTest::addColumn<int>("atk");
        QTest::addColumn<int>("hp");
        QTest::addColumn<int>("applied_atk");
        QTest::addColumn<int>("applied_hp");
        QTest::newRow("doubling") << "vr_lobo_caca_forjado" << QStringList() << 2 << 2 << 4 << 4;
        QTest::newRow("extra attack") << "x" << QStringList{"FORJA_CARVAO_EXTRA_ATK"} << 1 << 1 << 2 << 1;
        // The order of the two rules shows here: attack 1 is doubled to 2 and then raised to 3.
        // Adding first would give 4.
        QTest::newRow("both") << "vr_golem_carvao_vivo" << QStringList{"FORJA_DOBRA_BONUS"} << 1 << 1 << 3
                              << 2;
        // The extra attack applies even when the buff itself has no attack part, so 0/2 becomes
        // 1/2.
        QTest::newRow("extra attack on a health buff")
            << "vr_golem_carvao_vivo" << QStringList() << 0 << 2 << 1 << 2;
        // Negative buffs pass through unclamped.
        QTest::newRow("plain") << "x" << QStringList() << -1 << 3 << -1 << 3;
    }
    void forged_buffs() {
        QFETCH(QString, card_id);
        QFETCH(QStringList, keywords);
        QFETCH(int, atk);
        QFETCH(int, hp);
        QFETCH(int, applied_atk);
        QFETCH(int, applied_hp);
        CardInstance card;
        card.card_id = card_id;
        card.keywords = keywords;
        card.attack = card.health = card.max_health = 2;
        QCOMPARE(HandForgeController::buff_card_in_hand(&card, atk, hp), qMakePair(applied_atk, applied_hp));
        QCOMPARE(card.hand_bonus_attack, applied_atk);
        // The buff is held apart in hand_bonus_attack while the card's own attack stays put; it is
        // added only when the minion is created from the card.
        QCOMPARE(card.attack, 2);
        const MinionInstance minion = MinionInstance::from_card_instance(card);
        QCOMPARE(minion.attack, 2 + applied_atk);

        // The record has neither attack nor max_health: attack counts from 0, and the maximum
        // starts from the health of 3.
        QJsonObject record{
            {"id", card_id}, {"keywords", QJsonArray::fromStringList(keywords)}, {"health", 3}};
        QCOMPARE(HandForgeController::apply_hand_buff_dict(record, atk, hp),
                 qMakePair(applied_atk, applied_hp));
        QCOMPARE(record.value("attack").toInt(), applied_atk);
        QCOMPARE(record.value("health").toInt(), 3 + applied_hp);
        QCOMPARE(record.value("max_health").toInt(), 3 + applied_hp);
        QCOMPARE(record.value("hand_bonus_health").toInt(), applied_hp);
    }

    void nothing_to_buff() {
        // With no card or an empty record, the reported buff is 0/0 and no fields are written.
        QCOMPARE(HandForgeController::buff_card_in_hand(nullptr, 2, 2), qMakePair(0, 0));
        QJsonObject empty;
        QCOMPARE(HandForgeController::apply_hand_buff_dict(empty, 2, 2), qMakePair(0, 0));
        QVERIFY(empty.isEmpty());
        // Health and maximum rise by the same amount, so 2 of 5 becomes 3 of 6 and the existing
        // damage of 3 is preserved.
        QJsonObject wounded{{"card_id", "x"}, {"health", 2}, {"max_health", 5}};
        HandForgeController::apply_hand_buff_dict(wounded, 1, 1);
        QCOMPARE(wounded.value("max_health").toInt(), 6);
        QCOMPARE(wounded.value("health").toInt(), 3);
    }
};

VD_TEST(TestHandForgeController)
#include "test_hand_forge_controller.moc"
