/*
 * Checks how blitz clock seconds become display text, increment labels and half-second tick
 * numbers. The three rules are static functions without state, each fed from its own table. The
 * rows gather at the borders: the ten-second mark, zero, and values that are not finite or too
 * large for an integer.
 */
#include "models/blitz_clock_rules.h"
#include "support/test_registry.h"

#include <QTest>
#include <limits>

using Rules = BlitzClockRules;

class TestBlitzClockRules : public QObject {
    Q_OBJECT

private slots:
    void time_format_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("600") << 600.0 << "10:00";
        QTest::newRow("45.9") << 45.9 << "00:45";
        QTest::newRow("10") << 10.0 << "00:10";
        // Under ten seconds the text has one decimal. The format is chosen before rounding, so
        // 9.96 reads "10.0" and not "00:10".
        QTest::newRow("9.8") << 9.8 << "09.8";
        QTest::newRow("9.96") << 9.96 << "10.0";
        QTest::newRow("0") << 0.0 << "00.0";
        QTest::newRow("-3") << -3.0 << "00.0";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "00.0";
        QTest::newRow("hours") << 7325.0 << "122:05";
        // Seconds are capped at 9e18 before the conversion to an integer, and 9e18 / 60 gives
        // these minutes. The infinite increment below meets the same cap.
        QTest::newRow("huge") << 1e300 << "150000000000000000:00";
    }
    void time_format() {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(Rules::format_time(seconds), text);
    }

    void increment_text_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("4") << 4.0 << "+4s";
        QTest::newRow("2.4") << 2.4 << "+2s";
        QTest::newRow("inf") << std::numeric_limits<double>::infinity() << "+9000000000000000000s";
    }
    void increment_text() {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(Rules::increment_text(seconds), text);
    }

    void tick_buckets_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("bucket");
        // Buckets are half seconds rounded up: 9.4 * 2 = 18.8 gives 19, and 0.1 gives 1. Zero and
        // anything above 10 give -1, meaning no tick.
        QTest::newRow("10") << 10.0 << 20;
        QTest::newRow("9.5") << 9.5 << 19;
        QTest::newRow("9.4") << 9.4 << 19;
        QTest::newRow("0.1") << 0.1 << 1;
        QTest::newRow("0") << 0.0 << -1;
        QTest::newRow("10.01") << 10.01 << -1;
    }
    void tick_buckets() {
        QFETCH(double, seconds);
        QFETCH(int, bucket);
        QCOMPARE(Rules::tick_bucket(seconds), bucket);
    }
};

VD_TEST(TestBlitzClockRules)
#include "test_blitz_clock_rules.moc"
