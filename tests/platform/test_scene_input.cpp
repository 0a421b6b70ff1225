/*
 * Feeds pointer, wheel and key input into a scene and checks which element receives it, in whose
 * coordinates, and what hover, cursor and tip follow. Most tests call the tree's InputRouter
 * directly in scene coordinates; the last two send Qt mouse and touch events to a
 * RasterSceneWidget, which has to turn them into the same input. Probe elements record what
 * arrives, and the checks read those records. Each test builds its own SceneTree, but the frame
 * clock and the shown tip are shared, so the clock is reset before each test and the tip hidden
 * after it.
 */
#include "platform/scene/element.h"
#include "platform/scene/input_router.h"
#include "platform/scene/raster_scene_widget.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/tooltip.h"
#include "platform/scene/tooltip_layer.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"

#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

namespace {

// Records what it receives; optionally accepts, which stops the passing on.
class Probe : public Element {
public:
    // The mode is set here because a plain Element takes no pointer of its own. With the default,
    // Consume, the probe is hit and its parents do not hear of the press.
    explicit Probe(Element* parent = nullptr, PointerMode mode = PointerMode::Consume) : Element(parent) {
        set_pointer_mode(mode);
    }
    // Copies in order of arrival, so a test can still read an event after the call that delivered
    // it has returned. Cancel and Wheel land in the same list as presses and moves.
    std::vector<PointerEvent> events;
    bool accept = false;
    void pointer_event(PointerEvent& event) override {
        // Copied before accepted is set, so the record shows the event as it arrived and not as
        // the probe left it.
        events.push_back(event);
        // Written to the caller's event, not to the copy: that is how the router learns not to
        // pass it on to the parents.
        if (accept) {
            event.accepted = true;
        }
    }
    int count(PointerEvent::Type type) const {
        return int(std::count_if(events.begin(), events.end(),
                                 [&](const PointerEvent& e) { return e.type == type; }));
    }
};

// The rectangle is in the parent's coordinates: a probe at (80, 0) in a panel at (100, 100) starts
// at (180, 100) in the scene. The parent owns the probe, so a test deletes one only after
// remove_child.
Probe* probe_at(Element* parent, const QRectF& r, PointerMode mode = PointerMode::Consume) {
    auto* p = new Probe(parent, mode);
    p->set_position(r.topLeft());
    p->set_size(r.size());
    return p;
}

} // namespace

class TestSceneInput : public QObject {
    Q_OBJECT
private slots:
    void init() { FrameClock::instance().reset(); }
    // Qt Test calls this after each test, also when a failed check has ended it early. A tip left
    // shown would otherwise be found by the next test, since TooltipLayer::shown is static.
    void cleanup() { TooltipLayer::hide_shown(); }

    void hits_go_through_rotated_and_scaled_transforms() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        // A card 180 × 252, scaled 1.4 about its centre and turned 30° clockwise.
        auto* card = probe_at(tree.root(), QRectF(300, 200, 180, 252));
        // Scaling and turning about the centre leave that point in place: local (90, 126) stays at
        // (390, 326) in the scene. The local corner (3, 3) lies 87 and 123 away from it, which the
        // scale makes 121.8 and 172.2 before the turn.
        card->set_pivot_centered();
        card->set_scale(1.4);
        card->set_rotation(0.5236);
        InputRouter& input = tree.input();
        // The card's own corners, just inside, hit wherever the transform takes them.
        for (const QPointF& local : {QPointF(3, 3), QPointF(177, 3), QPointF(177, 249), QPointF(3, 249)}) {
            QCOMPARE(input.element_at(card->to_global(local)), card);
        }
        // 4 to the left of the card's edge, which the scale makes 5.6 in the scene: near enough to
        // catch a hit area that is too wide.
        QVERIFY(!input.element_at(card->to_global(QPointF(-4, 126))));
        // Inside the card's bounding box but outside the turned card.
        const QRectF box = card->global_transform().mapRect(card->rect());
        // The box starts at about (193, 110) in the scene, where the turned card has no corner. A
        // hit test by bounding box alone would find the card here.
        QVERIFY(!input.element_at(box.topLeft() + QPointF(2, 2)));

        input.pointer_press(card->to_global(QPointF(90, 126)), Qt::LeftButton);
        QCOMPARE(card->count(PointerEvent::Type::Press), 1);
        // The router has to take the scene point back through the inverse transform. The sines and
        // cosines round, hence the tolerance in place of an exact comparison.
        const QPointF local = card->events.back().local;
        QVERIFY(std::abs(local.x() - 90) < 1e-6 && std::abs(local.y() - 126) < 1e-6);
    }

    void the_topmost_in_drawing_order_wins_and_ignoring_elements_are_transparent() {
        SceneTree tree;
        auto* low = probe_at(tree.root(), QRectF(0, 0, 100, 100));
        auto* high = probe_at(tree.root(), QRectF(0, 0, 100, 100));
        low->set_z_index(10); // drawn above the later sibling
        QCOMPARE(tree.input().element_at(QPointF(50, 50)), low);
        // With low ignoring the pointer, the same point falls through to high, and to nothing once
        // high is hidden, although the mode of high still consumes.
        low->set_pointer_mode(PointerMode::Ignore);
        QCOMPARE(tree.input().element_at(QPointF(50, 50)), high);
        high->hide();
        QVERIFY(!tree.input().element_at(QPointF(50, 50)));

        // A clip hides the clipped part from the pointer too.
        auto* window = tree.root()->add_child(new Element(), QStringLiteral("Window"));
        window->set_size(50, 50);
        window->set_position(200, 0);
        window->set_clip(ClipShape::Rect);
        // The probe spans x 200 to 300 in the scene, but its parent clips at 250. So (220, 20)
        // hits and (270, 20) does not, though it lies within the probe's own rectangle. The parent
        // is a plain element and is not hit itself.
        auto* inside = probe_at(window, QRectF(0, 0, 100, 100));
        QCOMPARE(tree.input().element_at(QPointF(220, 20)), inside);
        QVERIFY(!tree.input().element_at(QPointF(270, 20)));
    }

    void a_press_that_moves_is_captured_by_the_pressed_element() {
        SceneTree tree;
        auto* a = probe_at(tree.root(), QRectF(0, 0, 100, 100));
        auto* b = probe_at(tree.root(), QRectF(100, 0, 100, 100));
        InputRouter& input = tree.input();
        input.pointer_press(QPointF(50, 50), Qt::LeftButton);
        // Outside a and over b, yet a gets this move and the release, because the press made it
        // the holder. Hover does not go through pointer_event, so b has recorded nothing even once
        // it is hovered.
        input.pointer_move(QPointF(150, 50), Qt::LeftButton);
        input.pointer_release(QPointF(150, 50), Qt::LeftButton);
        QCOMPARE(a->count(PointerEvent::Type::Press), 1);
        QCOMPARE(a->count(PointerEvent::Type::Move), 1);
        QCOMPARE(a->count(PointerEvent::Type::Release), 1);
        QVERIFY(b->events.empty());
        QVERIFY(!input.captured());
        QVERIFY(!a->is_hovered());
        QVERIFY(b->is_hovered()); // after the release the hover follows the pointer again

        // A capture holder that leaves the screen is forgotten.
        input.pointer_press(QPointF(150, 50), Qt::LeftButton);
        // remove_child hands b back to the test, which deletes it at the end. It has to live until
        // then, because its records are read after the release.
        tree.root()->remove_child(b);
        input.pointer_release(QPointF(150, 50), Qt::LeftButton);
        QCOMPARE(b->count(PointerEvent::Type::Press), 1);
        QCOMPARE(b->count(PointerEvent::Type::Release), 0);
        QVERIFY(!input.captured());
        delete b;
    }

    void a_lost_release_does_not_keep_the_pointer_captured() {
        SceneTree tree;
        auto* a = probe_at(tree.root(), QRectF(0, 0, 100, 100));
        auto* b = probe_at(tree.root(), QRectF(100, 0, 100, 100));
        InputRouter& input = tree.input();
        input.pointer_press(QPointF(50, 50), Qt::LeftButton);
        input.pointer_move(QPointF(150, 50), Qt::NoButton); // the button is up, no release was seen
        // One move does two things: a is told with Cancel and not Release, so it need not take the
        // lost press for a click, and the same move then goes to b under the pointer.
        QCOMPARE(a->count(PointerEvent::Type::Cancel), 1);
        QVERIFY(!input.captured());
        QCOMPARE(b->count(PointerEvent::Type::Move), 1);
        input.pointer_press(QPointF(150, 50), Qt::LeftButton);
        QCOMPARE(b->count(PointerEvent::Type::Press), 1);
    }

    void pass_on_lets_the_containing_element_see_the_drag_data() {
        QTest::addColumn<int>("card_mode");
        QTest::addColumn<bool>("card_accepts");
        QTest::addColumn<int>("list_presses");
        // The last column is how often the list sees each of press, move and release. The ignore
        // row gives 1 by another way than this one: the card is not hit at all, so the list
        // beneath it is hit directly.
        QTest::newRow("consume and pass") << int(PointerMode::ConsumeAndPass) << false << 1;
        QTest::newRow("consume") << int(PointerMode::Consume) << false << 0;
        QTest::newRow("pass but accepted") << int(PointerMode::ConsumeAndPass) << true << 0;
        QTest::newRow("ignore") << int(PointerMode::Ignore) << false << 1;
    }

    void pass_on_lets_the_containing_element_see_the_drag() {
        QFETCH(int, card_mode);
        QFETCH(bool, card_accepts);
        QFETCH(int, list_presses);
        SceneTree tree;
        auto* list = probe_at(tree.root(), QRectF(0, 0, 300, 300));
        auto* row = new Element(list); // a plain element in between takes no part
        row->set_size(300, 300);
        auto* card = probe_at(row, QRectF(10, 10, 100, 100), PointerMode(card_mode));
        card->accept = card_accepts;
        InputRouter& input = tree.input();
        input.pointer_press(QPointF(50, 50), Qt::LeftButton, true);
        input.pointer_move(QPointF(50, 90), Qt::LeftButton, true);
        input.pointer_release(QPointF(50, 90), Qt::LeftButton, true);
        // The three counts share one expected value: whether the list hears of the press holds for
        // the whole drag.
        QCOMPARE(list->count(PointerEvent::Type::Press), list_presses);
        QCOMPARE(list->count(PointerEvent::Type::Move), list_presses);
        QCOMPARE(list->count(PointerEvent::Type::Release), list_presses);
        if (list_presses) {
            QVERIFY(list->events.front().is_touch);
            // events[1] is the move. The list starts at the origin, so y is 90; the card starts at
            // 10 and would give 80, which is what an event passed on without conversion would
            // show.
            QVERIFY(std::abs(list->events[1].local.y() - 90) < 1e-6); // in the list's own coordinates
        }
    }

    void a_container_can_take_the_pointer_from_a_pressed_child() {
        SceneTree tree;
        auto* list = probe_at(tree.root(), QRectF(0, 0, 300, 300));
        auto* card = probe_at(list, QRectF(10, 10, 100, 100), PointerMode::ConsumeAndPass);
        InputRouter& input = tree.input();
        // The card holds the pointer from here, and the list sees the press too, because the card
        // passes it on.
        input.pointer_press(QPointF(50, 50), Qt::LeftButton, true);
        input.take_capture(list); // the list starts scrolling
        input.pointer_move(QPointF(50, 120), Qt::LeftButton, true);
        input.pointer_release(QPointF(50, 120), Qt::LeftButton, true);
        // The card gets Cancel in place of a release, so its press ends without looking like a
        // tap. From then on the list is the holder and gets the move once, not a second time by
        // way of the card.
        QCOMPARE(card->count(PointerEvent::Type::Cancel), 1);
        QCOMPARE(card->count(PointerEvent::Type::Release), 0);
        QCOMPARE(list->count(PointerEvent::Type::Move), 1);
        QCOMPARE(list->count(PointerEvent::Type::Release), 1);
    }

    void hover_enters_and_leaves() {
        SceneTree tree;
        auto* a = probe_at(tree.root(), QRectF(0, 0, 100, 100));
        QSignalSpy entered(a, &Element::pointer_entered);
        QSignalSpy exited(a, &Element::pointer_exited);
        InputRouter& input = tree.input();
        input.pointer_move(QPointF(10, 10), Qt::NoButton);
        // Still inside a, so it must not count as a second entry. The path in, out, in, off the
        // window then gives 2 entries and 2 exits, the last exit without any move.
        input.pointer_move(QPointF(20, 20), Qt::NoButton);
        QCOMPARE(entered.count(), 1);
        QVERIFY(a->is_hovered());
        input.pointer_move(QPointF(150, 20), Qt::NoButton);
        QCOMPARE(exited.count(), 1);
        input.pointer_move(QPointF(20, 20), Qt::NoButton);
        input.pointer_left_window();
        QCOMPARE(entered.count(), 2);
        QCOMPARE(exited.count(), 2);
    }

    void wheel_goes_up_to_whoever_takes_it() {
        SceneTree tree;
        auto* scroller = probe_at(tree.root(), QRectF(0, 0, 300, 300));
        scroller->accept = true;
        auto* button = probe_at(scroller, QRectF(10, 10, 100, 40));
        // The point is on the button, which does not accept, so the step goes on to its parent.
        // The button's mode is Consume, which keeps a press from the parent but does not hold back
        // the wheel.
        tree.input().wheel(QPointF(50, 20), QPointF(0, -1));
        QCOMPARE(button->count(PointerEvent::Type::Wheel), 1);
        QCOMPARE(scroller->count(PointerEvent::Type::Wheel), 1);
        QCOMPARE(scroller->events.back().wheel_steps, QPointF(0, -1));
    }

    void back_requests_reach_key_takers_first() {
        SceneTree tree;
        QSignalSpy back(&tree.input(), &InputRouter::back_requested);
        KeyEvent escape;
        escape.key = Qt::Key_Escape;
        // The event goes in by reference and brings the answer back in accepted. With no element
        // wanting keys, Escape ends as a back request.
        tree.input().key(escape);
        QCOMPARE(back.count(), 1);

        auto* dialog = new Element(tree.root());
        dialog->set_wants_keys(true);
        // The connection is direct, so the lambda runs inside key() and accepted is set before the
        // router decides whether to signal a back request.
        connect(dialog, &Element::key_input, this, [](KeyEvent* e) { e->accepted = e->is_back(); });
        KeyEvent android_back;
        android_back.key = Qt::Key_Back;
        tree.input().key(android_back);
        QCOMPARE(back.count(), 1); // the dialog took it
        QVERIFY(android_back.accepted);
    }

    // Filters see raw input first, in their order; one that takes an event keeps it from every
    // element, and a filter ends with its owner.
    void filters_see_raw_input_before_the_elements() {
        SceneTree tree;
        tree.set_size(QSizeF(400, 300));
        auto* button = probe_at(tree.root(), QRectF(0, 0, 200, 200));
        QStringList seen;
        // On the heap so that its life can end in the middle of the test, and its filter's with
        // it.
        auto early = std::make_unique<QObject>();
        QObject late;
        // Added first but with the higher number, which shows that the number sets the order and
        // not the order of adding. The first function sees pointer events and the second sees
        // keys; returning true takes the event.
        tree.input().add_filter(&late, 1,
                                {[&](PointerEvent& e) {
                                     seen << QStringLiteral("late");
                                     return e.button == Qt::RightButton;
                                 },
                                 {}});
        tree.input().add_filter(early.get(), 0,
                                {[&](PointerEvent&) {
                                     seen << QStringLiteral("early");
                                     return false;
                                 },
                                 [&](KeyEvent& k) { return k.key == Qt::Key_Back; }});
        tree.input().pointer_press(QPointF(50, 50), Qt::LeftButton);
        tree.input().pointer_release(QPointF(50, 50), Qt::LeftButton);
        // Press and release each pass both filters, so seen holds four entries; the first two
        // belong to the press.
        QCOMPARE(seen.mid(0, 2), (QStringList{"early", "late"}));
        QCOMPARE(button->count(PointerEvent::Type::Press), 1);
        QCOMPARE(button->count(PointerEvent::Type::Release), 1);
        tree.input().pointer_press(QPointF(50, 50), Qt::RightButton);
        QCOMPARE(button->count(PointerEvent::Type::Press), 1); // taken
        // A taken press must not leave a holder behind, or later moves would go to an element that
        // never got the press.
        QVERIFY(!tree.input().captured());

        QSignalSpy back(&tree.input(), &InputRouter::back_requested);
        KeyEvent android_back;
        android_back.key = Qt::Key_Back;
        tree.input().key(android_back);
        // The filter itself just returns true; the router turns that into accepted, and no back
        // request follows.
        QVERIFY(android_back.accepted);
        QCOMPARE(back.count(), 0);
        // With early gone, its key function is too. The late filter was given none, so the next
        // back key gets past it and becomes a request.
        early.reset();
        seen.clear();
        KeyEvent again;
        again.key = Qt::Key_Back;
        tree.input().key(again);
        QCOMPARE(back.count(), 1);
        tree.input().pointer_move(QPointF(60, 60), Qt::NoButton);
        QCOMPARE(seen, QStringList{"late"});
    }

    void any_element_shows_its_tip_after_the_hover_delay_data() {
        // Chooses between a built element and a plain text. Delay, place and ending are checked
        // the same way for both.
        QTest::addColumn<bool>("built");
        QTest::newRow("a text") << false;
        QTest::newRow("a built element") << true;
    }

    void any_element_shows_its_tip_after_the_hover_delay() {
        QFETCH(bool, built);
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        auto* token = new Element(tree.root()); // a plain element: it takes no pointer of its own
        token->set_position(100, 100);
        token->set_size(80, 80);
        // Lies above the token in drawing order but covers y 0 to 50, while the token starts at y
        // 100, so the pointer positions used here miss it.
        auto* veil = probe_at(tree.root(), QRectF(0, 0, 800, 50));
        veil->set_z_index(10);
        if (built) {
            token->set_tooltip_builder([] {
                auto* panel = new Element();
                panel->set_name("Effects");
                panel->set_size(200, 90);
                return panel;
            });
        } else {
            token->set_tooltip_text("Lacaio (2/3)");
        }
        // Setting a tip has made the plain element one that can be hovered. It still passes on, so
        // the elements that contain it keep getting their presses.
        QCOMPARE(token->pointer_mode(), PointerMode::ConsumeAndPass);
        InputRouter& input = tree.input();
        input.pointer_move(QPointF(120, 120), Qt::NoButton);
        // Stops 0.1 s short of the delay; the 0.15 s that follow carry the clock 0.05 s past it.
        // The margins keep rounding from deciding the result.
        FrameClock::instance().advance(Tooltip::HOVER_DELAY - 0.1);
        QVERIFY(!TooltipLayer::shown());
        FrameClock::instance().advance(0.15);
        QPointer<Element> tip = TooltipLayer::shown();
        QVERIFY(tip);
        QCOMPARE(tip->layer(), TooltipLayer::LAYER);
        // A tip that took the pointer could come under it and end the very hover that shows it.
        QCOMPARE(tip->pointer_mode(), PointerMode::Ignore);
        // The pointer is at (120, 120), so the tip stands 12 to the right and 20 down from it.
        QCOMPARE(tip->position(), QPointF(132, 140));
        if (built) {
            QCOMPARE(tip->name(), QString("Effects"));
        } else {
            QCOMPARE(Tooltip::current()->text(), QString("Lacaio (2/3)"));
            token->set_tooltip_text("Lacaio (3/3)"); // a new text replaces the tip shown
            QCOMPARE(Tooltip::current()->text(), QString("Lacaio (3/3)"));
            tip = TooltipLayer::shown();
            token->set_tooltip_text(QString()); // no tip any more
            QVERIFY(!TooltipLayer::shown());
            // The pointer has not moved since the text was cleared: resting on the token is enough
            // to start the delay anew.
            token->set_tooltip_text("Lacaio (3/3)");
            FrameClock::instance().advance(Tooltip::HOVER_DELAY + 0.05);
            tip = TooltipLayer::shown();
            QVERIFY(tip);
        }
        input.pointer_press(QPointF(120, 120), Qt::LeftButton); // a press takes it away
        QVERIFY(!TooltipLayer::shown());
        input.pointer_release(QPointF(120, 120), Qt::LeftButton);
        // Hiding takes effect at once, but the tip element may live on until the frame ends, so
        // the QPointer is checked after one step.
        FrameClock::instance().step(1.0 / 60);
        QVERIFY(!tip);

        // Leaving before the delay, or the element leaving the screen, shows nothing.
        input.pointer_move(QPointF(300, 300), Qt::NoButton);
        input.pointer_move(QPointF(120, 120), Qt::NoButton);
        FrameClock::instance().advance(0.2);
        input.pointer_move(QPointF(300, 300), Qt::NoButton);
        FrameClock::instance().advance(1.0);
        QVERIFY(!TooltipLayer::shown());
        input.pointer_move(QPointF(120, 120), Qt::NoButton);
        FrameClock::instance().advance(0.2);
        // The token goes while the delay is running and the pointer rests, so leaving the tree has
        // to end the wait by itself. The test owns the token from here and deletes it below.
        tree.root()->remove_child(token);
        FrameClock::instance().advance(1.0);
        QVERIFY(!TooltipLayer::shown());
        delete token;
    }

    void the_topmost_element_naming_a_pointer_shape_wins_data() {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("shape");
        // The panel covers (100, 100) to (400, 200) and the tag its first 40 × 40, so this point
        // is on both and the tag, being on top, decides.
        QTest::newRow("a tag inside a panel") << QPointF(110, 110) << int(CursorShape::Help);
        QTest::newRow("the panel around it") << QPointF(180, 180) << int(CursorShape::PointingHand);
        // This child covers (180, 100) to (220, 140). As it names no shape, the search goes up to
        // its parent.
        QTest::newRow("a child naming none takes its parent's")
            << QPointF(190, 110) << int(CursorShape::PointingHand);
        // The point is on the panel too, but the veil starts at x 300 and lies above it. What is
        // merely beneath the topmost element does not count, so the arrow shows and not the hand.
        // The point (700, 500) of the next row is on the veil as well, away from the panel.
        QTest::newRow("a veil above naming none") << QPointF(310, 110) << int(CursorShape::Arrow);
        QTest::newRow("nothing") << QPointF(700, 500) << int(CursorShape::Arrow);
    }

    void the_topmost_element_naming_a_pointer_shape_wins() {
        QFETCH(QPointF, at);
        QFETCH(int, shape);
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        auto* panel = probe_at(tree.root(), QRectF(100, 100, 300, 100));
        panel->set_cursor_shape(CursorShape::PointingHand);
        auto* tag = probe_at(panel, QRectF(0, 0, 40, 40));
        tag->set_cursor_shape(CursorShape::Help);
        probe_at(panel, QRectF(80, 0, 40, 40)); // names none
        auto* veil = probe_at(tree.root(), QRectF(300, 0, 500, 600));
        veil->set_z_index(5);
        QSignalSpy changed(&tree.input(), &InputRouter::cursor_changed);
        tree.input().pointer_move(at, Qt::NoButton);
        QCOMPARE(int(tree.input().cursor()), shape);
        // The router starts with the arrow and signals changes, so the rows that expect the arrow
        // expect no signal.
        QCOMPARE(changed.count(), shape == int(CursorShape::Arrow) ? 0 : 1);
    }

    void a_pointer_shape_follows_changes_and_presses_and_reaches_the_window() {
        SceneTree tree;
        // Declared after the tree it points to, so it is destroyed before it.
        RasterSceneWidget widget(&tree);
        widget.resize(400, 300);
        widget.show();
        auto* power = probe_at(tree.root(), QRectF(100, 100, 100, 100));
        power->set_cursor_shape(CursorShape::PointingHand);
        tree.input().pointer_move(QPointF(150, 150), Qt::NoButton);
        QCOMPARE(widget.cursor().shape(), Qt::PointingHandCursor);
        // No pointer event follows, so the change of shape itself has to make the router look
        // again.
        power->set_cursor_shape(CursorShape::Unset); // used: back to the arrow at once
        QCOMPARE(widget.cursor().shape(), Qt::ArrowCursor);
        power->set_cursor_shape(CursorShape::Drag);
        // A drag keeps its holder's shape wherever the pointer goes until it ends.
        tree.input().pointer_press(QPointF(150, 150), Qt::LeftButton);
        tree.input().pointer_move(QPointF(350, 250), Qt::LeftButton);
        // The pointer is far outside the element, which ends at (200, 200). The shape holds
        // because the press is still captured; after the release the empty spot gives the arrow.
        QCOMPARE(widget.cursor().shape(), Qt::ClosedHandCursor);
        tree.input().pointer_release(QPointF(350, 250), Qt::LeftButton);
        QCOMPARE(widget.cursor().shape(), Qt::ArrowCursor);
    }

    void a_screen_too_big_for_its_window_is_shown_scaled_down() {
        SceneTree tree;
        tree.set_least_size(QSizeF(400, 300));
        RasterSceneWidget widget(&tree);
        widget.resize(200, 200); // the height has room, the width half of what is needed
        widget.show();
        // The width allows 200 / 400 = 0.5 and the height 200 / 300 = 0.67; the smaller one is
        // used so that both fit. The window divided by 0.5 gives 400 × 400, so the spare height
        // goes to the scene.
        QCOMPARE(tree.size(), QSizeF(400, 400));
        QCOMPARE(tree.content_scale(), 0.5);
        auto* target = probe_at(tree.root(), QRectF(300, 300, 100, 100));
        target->set_pointer_mode(PointerMode::Consume);
        QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(190, 190));
        QCOMPARE(target->count(PointerEvent::Type::Press), 1);
        // Input is converted the opposite way to drawing: 190 / 0.5 = 380, inside the target's 300
        // to 400. Without the conversion 190 would miss it.
        QCOMPARE(target->events.back().position, QPointF(380, 380));
        QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(190, 190));
        // Every finger too: the pointer's, and the others the filters see.
        QPointF second;
        QObject owner;
        // Returns false, so watching the second finger takes nothing away from the elements.
        tree.input().add_filter(&owner, 0,
                                {[&second](PointerEvent& event) {
                                     if (event.touch_id == 1) {
                                         second = event.position;
                                     }
                                     return false;
                                 },
                                 {}});
        std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
        // Each touchEvent statement is one event, sent when the temporary is destroyed at its end.
        // In the next one, stationary(0) keeps the first finger down while the second lands.
        QTest::touchEvent(&widget, screen.get()).press(0, QPoint(190, 190));
        QTest::touchEvent(&widget, screen.get()).stationary(0).press(1, QPoint(20, 40));
        QCOMPARE(second, QPointF(40, 80));
        QTest::touchEvent(&widget, screen.get()).release(0, QPoint(190, 190)).release(1, QPoint(20, 40));
        // One press came from the mouse and one from the first finger; the second finger added
        // none.
        QCOMPARE(target->count(PointerEvent::Type::Press), 2);
        QCOMPARE(target->events.back().position, QPointF(380, 380));
        // Drawn where the window shows it.
        auto* block = new ShapeElement(ShapeElement::Kind::Rect, tree.root());
        block->set_colour(Qt::white);
        block->set_position(200, 0);
        block->set_size(200, 100);
        // At half size the block covers x 100 to 200 and y 0 to 50 of the image, so (150, 20) is
        // on it, (90, 20) is left of it and (150, 60) is below it. Drawn unscaled it would start
        // at x 200, outside the image.
        const QImage shot = SceneRenderer::render(tree, QSize(200, 200));
        QCOMPARE(shot.pixelColor(150, 20), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(90, 20), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(150, 60), QColor(Qt::black));
        // A window with room shows it at its own size again.
        widget.resize(800, 600);
        // The scale is not raised above 1: 800 / 400 and 600 / 300 would allow 2, but the extra
        // room makes the scene larger instead.
        QCOMPARE(tree.size(), QSizeF(800, 600));
        QCOMPARE(tree.content_scale(), 1.0);
        // With the least size cleared, the same small window as before gives a small scene and no
        // scaling.
        tree.set_least_size(QSizeF());
        widget.resize(200, 200);
        QCOMPARE(tree.size(), QSizeF(200, 200));
    }

    void the_window_turns_mouse_and_touch_into_scene_input() {
        SceneTree tree;
        RasterSceneWidget widget(&tree);
        widget.resize(400, 300);
        widget.show();
        QCOMPARE(tree.size(), QSizeF(400, 300));
        QCOMPARE(tree.overlay_parent(), &widget);
        auto* target = probe_at(tree.root(), QRectF(100, 100, 100, 100));
        std::vector<PointerEvent> filtered;
        QObject owner;
        // Records what the window sends in, with the id of the finger or mouse it came from, and
        // takes none of it.
        tree.input().add_filter(&owner, 0,
                                {[&](PointerEvent& event) {
                                     filtered.push_back(event);
                                     return false;
                                 },
                                 {}});

        QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
        QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
        QCOMPARE(target->count(PointerEvent::Type::Press), 1);
        QCOMPARE(target->count(PointerEvent::Type::Release), 1);
        QVERIFY(!target->events.front().is_touch);

        QCOMPARE(filtered.size(), size_t(2));
        // The mouse has id -1, which keeps it apart from the fingers, numbered 0 and 1 below.
        QCOMPARE(filtered.front().touch_id, -1);

        // The first finger is the pointer; a second finger reaches the filters only. Each is
        // named by its touch point id.
        filtered.clear();
        std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
        QTest::touchEvent(&widget, screen.get()).press(0, QPoint(120, 120));
        QTest::touchEvent(&widget, screen.get()).move(0, QPoint(130, 140)).press(1, QPoint(10, 10));
        QTest::touchEvent(&widget, screen.get()).release(0, QPoint(130, 140)).move(1, QPoint(12, 10));
        QTest::touchEvent(&widget, screen.get()).release(1, QPoint(12, 10));
        // One press and one release are the mouse's and the others finger 0's, whose release at
        // (130, 140) is the last event recorded.
        QCOMPARE(target->count(PointerEvent::Type::Press), 2);
        QCOMPARE(target->count(PointerEvent::Type::Release), 2);
        QVERIFY(target->events.back().is_touch);
        QCOMPARE(target->events.back().touch_id, 0);
        QCOMPARE(target->events.back().position, QPointF(130, 140));
        QStringList seen;
        for (const PointerEvent& event : filtered) {
            QVERIFY(event.is_touch);
            // The type's number picks the sign, so press, release and move have to be 0, 1 and 2
            // in PointerEvent::Type. The four touch events give +0, then ~0 and +1, then -0 and
            // ~1, then -1.
            seen << QStringLiteral("%1%2").arg(QString("+-~").at(int(event.type))).arg(event.touch_id);
        }
        QCOMPARE(seen, QStringList({"+0", "~0", "+1", "-0", "~1", "-1"}));

        // A mouse event made from a touch reaches nothing: the touch itself was delivered.
        filtered.clear();
        // The point is on the target, so the source flag is what has to keep these events out; let
        // through, a tap would arrive twice. sendEvent delivers at once, so the checks can follow
        // directly.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent made(type, QPointF(150, 150), QPointF(150, 150),
                             widget.mapToGlobal(QPointF(150, 150)), Qt::LeftButton,
                             type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier,
                             Qt::MouseEventSynthesizedByQt);
            QCoreApplication::sendEvent(&widget, &made);
        }
        QVERIFY(filtered.empty());
        QCOMPARE(target->count(PointerEvent::Type::Press), 2);

        // A frame with a change asks for one repaint; a frame without asks for none.
        widget.view().frame();
        // Lets the repaint asked for by the frame above happen before the count is taken, or it
        // would be counted against the next frame, in which nothing has changed.
        QCoreApplication::sendPostedEvents();
        QTest::qWait(0);
        const int painted = widget.view().paints();
        widget.view().frame();
        QTest::qWait(0);
        QCOMPARE(widget.view().paints(), painted);
    }
};

VD_TEST(TestSceneInput)
#include "test_scene_input.moc"
