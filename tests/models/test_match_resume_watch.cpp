// When a match counts as gone after the socket came back: only a refusal or a silence after a
// reconnection, never one before it or once the match was seen again.
#include "models/match_resume_watch.h"
#include "support/test_registry.h"

#include <QTest>

class TestMatchResumeWatch : public QObject {
    Q_OBJECT
private slots:
    void gone_only_after_a_reconnection_data() {
        // Steps: l lost, b back, s seen, r refused, a number of seconds waited.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("gone");
        QTest::newRow("silence after the return") << QStringList{"l", "b", "10"} << true;
        QTest::newRow("just under the limit") << QStringList{"l", "b", "9.9"} << false;
        QTest::newRow("refusal after the return") << QStringList{"l", "b", "r"} << true;
        QTest::newRow("refusal without a loss") << QStringList{"r", "30"} << false;
        QTest::newRow("refusal while down") << QStringList{"l", "r", "30"} << false;
        QTest::newRow("down for long") << QStringList{"l", "60"} << false;
        QTest::newRow("return without a loss") << QStringList{"b", "30"} << false;
        QTest::newRow("seen again") << QStringList{"l", "b", "5", "s", "30", "r"} << false;
        QTest::newRow("lost again while waiting") << QStringList{"l", "b", "8", "l", "8", "b", "8"} << false;
        QTest::newRow("second loss counts afresh") << QStringList{"l", "b", "8", "l", "b", "10"} << true;
        QTest::newRow("a frame that is not a number") << QStringList{"l", "b", "nan", "inf"} << false;
    }
    void gone_only_after_a_reconnection() {
        QFETCH(QStringList, steps);
        QFETCH(bool, gone);
        MatchResumeWatch watch(10.0);
        int reports = 0;
        for (const QString& step : steps) {
            if (step == "l") {
                watch.connection_lost();
            } else if (step == "b") {
                watch.connection_back();
            } else if (step == "s") {
                watch.match_seen();
            } else if (step == "r") {
                reports += watch.move_refused() ? 1 : 0;
            } else {
                reports += watch.step(step.toDouble()) ? 1 : 0;
                reports += watch.step(0.0) ? 1 : 0; // a gone match is told once
            }
        }
        QCOMPARE(watch.is_gone(), gone);
        QCOMPARE(reports, gone ? 1 : 0);
    }
};

VD_TEST(TestMatchResumeWatch)
#include "test_match_resume_watch.moc"
