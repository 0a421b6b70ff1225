#include "platform/scene/controls/drop_down_items.h"
#include "platform/scene/controls/scroll_gesture.h"
#include "platform/scene/controls/scroll_range.h"
#include "support/test_registry.h"

#include <QTest>

class TestControlsModels : public QObject {
    Q_OBJECT

private slots:
    void drop_down_selection_by_code_and_pick() {
        DropDownItems items;
        QCOMPARE(items.selected(), -1);
        QCOMPARE(items.add_item("Todas"), 0);
        items.add_item("Chupacabra", 7, QString("CHUPACABRA"));
        items.add_item("Bloqueada", -1, QString("LOCKED"));
        items.set_item_disabled(2, true);
        QCOMPARE(items.item_id(0), 0);
        QCOMPARE(items.item_id(2), 2);
        QCOMPARE(items.index_of_id(7), 1);
        QCOMPARE(items.index_of_data(QString("LOCKED")), 2);

        QVERIFY(items.select(1));
        QVERIFY(!items.select(1)); // no change
        QCOMPARE(items.selected_data().toString(), QString("CHUPACABRA"));
        // Code may select a disabled item (a saved choice shown as it stands); the user may not.
        QVERIFY(items.select(2));
        QVERIFY(!items.pick(2));
        QCOMPARE(items.selected(), 2);
        QVERIFY(items.pick(0));
        QVERIFY(items.pick(0)); // picking the selected item again is still a pick
        QVERIFY(!items.pick(3));
        QVERIFY(!items.pick(-1));
        QCOMPARE(items.selected(), 0);
        QVERIFY(items.select(99)); // out of range clears the selection
        QCOMPARE(items.selected(), -1);
        QVERIFY(!items.selected_data().isValid());
    }

    void drop_down_removal_keeps_selection_on_its_item() {
        DropDownItems items;
        for (const char* text : {"a", "b", "c"}) {
            items.add_item(text);
        }
        items.select(2);
        items.remove_item(0);
        QCOMPARE(items.selected(), 1);
        QCOMPARE(items.item_text(1), QString("c"));
        items.remove_item(1);
        QCOMPARE(items.selected(), -1);
        items.remove_item(5);
        QCOMPARE(items.count(), 1);
        items.clear();
        QVERIFY(items.is_empty());
        QCOMPARE(items.item_text(0), QString());
    }

    void dead_zone_data() {
        QTest::addColumn<QPointF>("drag");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("17 px is a tap") << QPointF(0, 17) << false;
        QTest::newRow("18 px is a tap") << QPointF(0, 18) << false;
        QTest::newRow("19 px scrolls") << QPointF(0, -19) << true;
        QTest::newRow("sideways on a column does not count") << QPointF(40, 10) << false;
    }
    void dead_zone() {
        QFETCH(QPointF, drag);
        QFETCH(bool, scrolls);
        ScrollGesture gesture;
        gesture.set_axes(false, true);
        gesture.set_dead_zone(18);
        gesture.press(QPointF(100, 100), QPointF(0, 50));
        // Moving there in small steps: only the distance from the press counts.
        ScrollGesture::Step step;
        bool started = false;
        for (int i = 1; i <= 4; ++i) {
            step = gesture.move(QPointF(100, 100) + drag * i / 4.0);
            started = started || step.started;
        }
        QCOMPARE(started, scrolls);
        QCOMPARE(step.scrolled, scrolls);
        if (scrolls) {
            // The content follows the pointer from where it was pressed.
            QCOMPARE(step.scroll, QPointF(0, 50 - drag.y()));
        }
        QCOMPARE(gesture.release(), scrolls);
        QCOMPARE(gesture.state(), ScrollGesture::State::Idle);
    }

    void scrolling_starts_once_and_follows() {
        ScrollGesture gesture;
        gesture.set_axes(true, false);
        gesture.set_dead_zone(18);
        gesture.press(QPointF(0, 0), QPointF(10, 0));
        QVERIFY(gesture.move(QPointF(-30, 0)).started);
        const auto back = gesture.move(QPointF(-5, 0)); // back inside the dead zone: still scrolling
        QVERIFY(!back.started);
        QVERIFY(back.scrolled);
        QCOMPARE(back.scroll, QPointF(15, 0));
        gesture.cancel();
        QVERIFY(!gesture.move(QPointF(-50, 0)).scrolled);
        QVERIFY(!gesture.release());

        ScrollGesture locked;
        locked.set_axes(false, false);
        locked.press(QPointF(), QPointF());
        QVERIFY(!locked.move(QPointF(100, 100)).scrolled);
    }

    void scroll_range() {
        QCOMPARE(ScrollRange::max_value(300, 100), 200.0);
        QCOMPARE(ScrollRange::max_value(80, 100), 0.0);
        QCOMPARE(ScrollRange::clamp(-5, 300, 100), 0.0);
        QCOMPARE(ScrollRange::clamp(250, 300, 100), 200.0);

        // A page of a third of the content: a grabber a third of the track.
        auto g = ScrollRange::grabber(90, 300, 100, 100, 10);
        QCOMPARE(g.length, 30.0);
        QCOMPARE(g.position, 30.0);
        QCOMPARE(ScrollRange::value_for_grabber(90, 300, 100, 30, 10), 100.0);
        QCOMPARE(ScrollRange::value_for_grabber(90, 300, 100, 500, 10), 200.0);
        // A very long content keeps the grabber at its minimum length.
        g = ScrollRange::grabber(90, 100000, 100, 99900, 16);
        QCOMPARE(g.length, 16.0);
        QCOMPARE(g.position, 74.0);
        // Content that fits: the grabber fills the track and nothing moves.
        g = ScrollRange::grabber(90, 50, 100, 0, 16);
        QCOMPARE(g.length, 90.0);
        QCOMPARE(ScrollRange::value_for_grabber(90, 50, 100, 40, 16), 0.0);
        QVERIFY(ScrollRange::wheel_step(800) > ScrollRange::wheel_step(100));
    }
};

VD_TEST(TestControlsModels)
#include "test_controls_models.moc"
