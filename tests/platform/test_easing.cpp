/*
 * Checks easing curves at their ends, at their centre and at a few known points. Two tests run
 * once per curve, on rows that add_curves() builds from the enum's numbers, so they lean on the
 * order of the enum. The last test compares named curves with worked values and sampled peaks.
 */
#include "platform/time/easing.h"
#include "support/test_registry.h"

#include <QTest>
#include <cmath>

class TestEasing : public QObject {
    Q_OBJECT

    static void add_curves(bool only_two_sided) {
        QTest::addColumn<int>("curve");
        for (int c = 0; c <= static_cast<int>(Easing::BounceOutIn); ++c) {
            // Relies on value 0 standing alone and the rest coming in groups of four, with the
            // two-sided curves third and fourth. For 3 and 4, (c - 1) % 4 gives 2 and 3, so both
            // count; 5 gives 0 and starts the next group.
            const bool two_sided = c > 0 && (c - 1) % 4 >= 2;
            if (!only_two_sided || two_sided) {
                QTest::addRow("curve %d", c) << c;
            }
        }
    }

private slots:
    void every_curve_starts_at_0_and_ends_exactly_at_1_data() { add_curves(false); }
    void every_curve_starts_at_0_and_ends_exactly_at_1() {
        QFETCH(int, curve);
        const auto e = static_cast<Easing>(curve);
        QCOMPARE(ease(e, 0.0), 0.0);
        QCOMPARE(ease(e, 1.0), 1.0);
        QCOMPARE(ease(e, -0.5), 0.0);
        QCOMPARE(ease(e, 1.5), 1.0);
        // NaN fails every ordered comparison, so clamping with < and > alone would let it through.
        QCOMPARE(ease(e, std::nan("")), 0.0);
        // No jump at either end: the curve is continuous there.
        QVERIFY(std::abs(ease(e, 1e-6)) < 1e-2);
        QVERIFY(std::abs(ease(e, 1.0 - 1e-6) - 1.0) < 1e-2);
    }

    void two_sided_curves_are_point_symmetric_data() { add_curves(true); }
    void two_sided_curves_are_point_symmetric() {
        QFETCH(int, curve);
        const auto e = static_cast<Easing>(curve);
        for (double t = 0.05; t < 1.0; t += 0.1) {
            QVERIFY2(std::abs(ease(e, t) + ease(e, 1.0 - t) - 1.0) < 1e-9, qPrintable(QString::number(t)));
        }
        // The loop's samples step over the centre, from 0.45 to 0.55, so 0.5 gets its own check.
        QVERIFY(std::abs(ease(e, 0.5) - 0.5) < 1e-9);
    }

    void curves_have_their_usual_shapes() {
        QVERIFY(std::abs(ease(Easing::QuadIn, 0.5) - 0.25) < 1e-12);
        // 1 - (1 - 0.5)^3 = 0.875.
        QVERIFY(std::abs(ease(Easing::CubicOut, 0.5) - 0.875) < 1e-12);
        QVERIFY(std::abs(ease(Easing::SineInOut, 0.25) - (1.0 - std::cos(M_PI / 4.0)) / 2.0) < 1e-12);
        // Out curves mirror their in curves.
        QVERIFY(std::abs(ease(Easing::ExpoOut, 0.3) - (1.0 - ease(Easing::ExpoIn, 0.7))) < 1e-12);
        // Back overshoots by about 10 %, elastic swings past the target, bounce never does.
        double back_peak = 0.0, elastic_peak = 0.0, bounce_peak = 0.0, back_in_low = 0.0;
        // The peaks are sampled in steps of 0.001, so the checks below use bands rather than exact
        // values.
        for (double t = 0.0; t <= 1.0; t += 0.001) {
            back_peak = std::max(back_peak, ease(Easing::BackOut, t));
            back_in_low = std::min(back_in_low, ease(Easing::BackIn, t));
            elastic_peak = std::max(elastic_peak, ease(Easing::ElasticOut, t));
            bounce_peak = std::max(bounce_peak, ease(Easing::BounceOut, t));
        }
        QVERIFY(back_peak > 1.09 && back_peak < 1.11);
        QVERIFY(back_in_low < -0.09 && back_in_low > -0.11);
        QVERIFY(elastic_peak > 1.2);
        QVERIFY(bounce_peak <= 1.0 + 1e-12);
        // The out-in curve rushes to the middle, rests, then rushes to the end.
        QVERIFY(ease(Easing::QuadOutIn, 0.25) > 0.25 && ease(Easing::QuadOutIn, 0.75) < 0.75);
    }
};

VD_TEST(TestEasing)
#include "test_easing.moc"
