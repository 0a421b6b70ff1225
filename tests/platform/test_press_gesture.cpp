/*
 * Drives a PressGesture by hand, with points and time steps in place of real input, and checks the
 * Outcome that comes back from each stage. The table-driven test runs one press through a move, a
 * number of steps and a release, in that order, because the move settles what the steps and the
 * release can still report. The other two tests cover moves made after a long press has begun, and
 * a press ended while a drag is running.
 */
#include "platform/scene/press_gesture.h"
#include "support/test_registry.h"

#include <QTest>

using Outcome = PressGesture::Outcome;
using Beyond = PressGesture::Beyond;
// QTest keeps table cells by meta type, so the enums are declared to it before they serve as
// columns.
Q_DECLARE_METATYPE(PressGesture::Outcome)
Q_DECLARE_METATYPE(PressGesture::Beyond)

// The press, long press and drag shared by the card face and the board token.
class TestPressGesture : public QObject {
    Q_OBJECT
private slots:
    void a_press_becomes_what_its_moves_and_time_make_of_it_data() {
        QTest::addColumn<qreal>("move");
        QTest::addColumn<Beyond>("beyond");
        QTest::addColumn<double>("held");
        QTest::addColumn<Outcome>("at_move");
        QTest::addColumn<Outcome>("at_release");
        QTest::newRow("tap") << 2.0 << Beyond::Abandon << 0.1 << Outcome::None << Outcome::Clicked;
        QTest::newRow("exactly the tolerance")
            << 22.0 << Beyond::Abandon << 0.1 << Outcome::None << Outcome::Clicked;
        // Held for 0.5 s, longer than the 0.28 s of the last row, yet no long press comes: the
        // abandoned press is over.
        QTest::newRow("long move abandons")
            << 23.0 << Beyond::Abandon << 0.5 << Outcome::None << Outcome::None;
        QTest::newRow("long move that stays")
            << 23.0 << Beyond::Stay << 0.1 << Outcome::None << Outcome::Clicked;
        QTest::newRow("drag, and no long press during it")
            << 23.0 << Beyond::Drag << 1.0 << Outcome::DragStarted << Outcome::DragEnded;
        QTest::newRow("held still") << 0.0 << Beyond::Drag << 0.28 << Outcome::None
                                    << Outcome::LongPressEnded;
    }
    void a_press_becomes_what_its_moves_and_time_make_of_it() {
        QFETCH(qreal, move);
        QFETCH(Beyond, beyond);
        QFETCH(double, held);
        QFETCH(Outcome, at_move);
        QFETCH(Outcome, at_release);
        PressGesture gesture;
        gesture.press(QPointF(100, 100));
        QCOMPARE(gesture.move(QPointF(100 + move, 100), beyond), at_move);
        int long_presses = 0;
        // 0.28 s becomes 28 steps of 0.01 s; rounding keeps a product just below a whole number
        // from losing a step.
        for (int frame = 0; frame < qRound(held * 100); ++frame) {
            long_presses += gesture.step(0.01) == Outcome::LongPressStarted ? 1 : 0;
        }
        QCOMPARE(long_presses, at_release == Outcome::LongPressEnded ? 1 : 0);
        QCOMPARE(gesture.release(), at_release);
        QVERIFY(!gesture.is_pressed() && !gesture.is_dragging() && !gesture.is_long_press_active());
    }

    void moves_after_a_long_press_change_nothing() {
        PressGesture gesture;
        gesture.press(QPointF(0, 0));
        for (int frame = 0; frame < 28; ++frame) {
            gesture.step(0.01);
        }
        QVERIFY(gesture.is_long_press_active());
        QCOMPARE(gesture.move(QPointF(80, 0), Beyond::Drag), Outcome::None);
        QCOMPARE(gesture.move(QPointF(80, 0), Beyond::Abandon), Outcome::None);
        QCOMPARE(gesture.release(), Outcome::LongPressEnded);
    }

    void ending_the_press_keeps_a_drag() {
        PressGesture gesture;
        gesture.press(QPointF(0, 0));
        QCOMPARE(gesture.move(QPointF(30, 0), Beyond::Drag), Outcome::DragStarted);
        // False means no press was ended: the gesture is already a drag, which only the release
        // below finishes.
        QVERIFY(!gesture.end_press());
        QVERIFY(gesture.is_dragging());
        QCOMPARE(gesture.release(), Outcome::DragEnded);
        QVERIFY(!gesture.end_drag());
    }
};

VD_TEST(TestPressGesture)
#include "test_press_gesture.moc"
