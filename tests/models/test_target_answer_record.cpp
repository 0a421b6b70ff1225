// Which target answer still counts: answers come in the order the queries left, and only the
// answer to the newest query of its kind names its interaction.
#include "models/target_answer_record.h"
#include "support/test_registry.h"

#include <QTest>

using Kind = TargetAnswerRecord::Kind;

class TestTargetAnswerRecord : public QObject {
    Q_OBJECT
private slots:
    void answers_in_the_order_of_their_queries() {
        TargetAnswerRecord record;
        QCOMPARE(record.answered(Kind::Targets), std::nullopt); // nothing was asked
        record.sent(Kind::Targets, 1);
        record.sent(Kind::Targets, 2);
        record.sent(Kind::AttackTargets, 3);
        QCOMPARE(record.answered(Kind::Targets), std::nullopt); // the first of two: replaced
        QCOMPARE(record.answered(Kind::Targets), std::optional<int>(2));
        QCOMPARE(record.answered(Kind::Targets), std::nullopt);
        QCOMPARE(record.answered(Kind::AttackTargets), std::optional<int>(3));
        record.sent(Kind::Targets, 4);
        record.restart();
        QCOMPARE(record.waiting(Kind::Targets), 0);
        QCOMPARE(record.answered(Kind::Targets), std::nullopt);
    }
};

VD_TEST(TestTargetAnswerRecord)
#include "test_target_answer_record.moc"
