/*
 * Plays pointer and wheel events into a SceneTree and checks what scroll boxes, buttons,
 * drop-downs, modal layers and tooltips do with them. A test builds its own tree, calls frame() so
 * that containers give their children places, turns an element into a screen point with
 * centre_of(), sends events through tree.input(), then compares signal counts and state. The
 * frame() must come before centre_of() for anything a container places, or the event goes to a
 * stale position. The frame clock and the current tooltip are process-wide, so init() and
 * cleanup() clear them between tests.
 */
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/button_group.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/scroll_bar.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/controls/scroll_range.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/tooltip.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

void frame() {
    FrameClock::instance().step(1.0 / 60.0);
}

// A touch drag from `from` by `by`, in small steps, then released there.
void touch_drag(SceneTree& tree, const QPointF& from, const QPointF& by) {
    InputRouter& input = tree.input();
    input.pointer_press(from, Qt::LeftButton, true);
    // The sixth step has i / 6.0 = 1 and so ends exactly at the release point. A 19 px drag moves
    // about 3.2 px at a time, so the box has to add up the distance since the press; no single
    // step comes near the threshold.
    for (int i = 1; i <= 6; ++i) {
        input.pointer_move(from + by * (i / 6.0), Qt::LeftButton, true);
    }
    input.pointer_release(from + by, Qt::LeftButton, true);
}

// Press and release share one point and leave out the touch flag, so this is a mouse click with no
// drag in it.
void click(SceneTree& tree, const QPointF& at) {
    tree.input().pointer_press(at, Qt::LeftButton);
    tree.input().pointer_release(at, Qt::LeftButton);
}

QPointF centre_of(const Element* e) {
    return e->to_global(e->rect().center());
}

// A list of ten 60 px buttons in a 300 × 200 scroll box at (50, 50).
struct ButtonList {
    // The tree holds the elements; box and buttons merely point at them, so an entry dangles once
    // a test has deleted its button.
    SceneTree tree;
    ScrollBox* box = nullptr;
    std::vector<Button*> buttons;

    ButtonList() {
        tree.set_size(QSizeF(800, 600));
        box = new ScrollBox(tree.root());
        box->set_rect(QRectF(50, 50, 300, 200));
        // No gap between buttons: the content is 10 × 60 = 600 high in a 200 px box, which leaves
        // a scroll range of 0 to 400.
        auto* column = BoxContainer::column(box, 0);
        for (int i = 0; i < 10; ++i) {
            auto* b = new Button(QStringLiteral("Baralho %1").arg(i), column);
            b->set_custom_minimum_size(QSizeF(0, 60));
            // Lets a drag that begins on a button reach the box; the buttons cover the whole
            // content, so there is nowhere else to begin one.
            b->set_pass_drags(true);
            buttons.push_back(b);
        }
        frame();
    }
};

} // namespace

class TestControlsInput : public QObject {
    Q_OBJECT

private slots:
    void init() { FrameClock::instance().reset(); }
    // Runs after a failed test as well, so a tooltip left on display cannot reach the next one.
    void cleanup() { Tooltip::hide_current(); }

    // Qt Test pairs this with drag_in_scroll_box() by its _data suffix and runs that slot once per
    // row. The rows place the threshold between 17 and 19 px and leave 18 undecided.
    void drag_in_scroll_box_data() {
        QTest::addColumn<qreal>("drag");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("17 px is a click") << 17.0 << false;
        QTest::newRow("19 px scrolls") << 19.0 << true;
        QTest::newRow("a long swipe scrolls") << 150.0 << true;
    }
    void drag_in_scroll_box() {
        QFETCH(qreal, drag);
        QFETCH(bool, scrolls);
        ButtonList list;
        QCOMPARE(list.box->content_size(), QSizeF(300, 600));
        Button* target = list.buttons[1];
        QSignalSpy pressed(target, &Button::pressed);
        QSignalSpy started(list.box, &ScrollBox::scroll_started);
        QSignalSpy ended(list.box, &ScrollBox::scroll_ended);
        // The target's centre is at y = 50 + 90 = 140, so the 150 px swipe ends at y = -10,
        // outside the box and the screen, and must still count in full.
        touch_drag(list.tree, centre_of(target), QPointF(0, -drag));
        QCOMPARE(pressed.count(), scrolls ? 0 : 1);
        QCOMPARE(started.count(), scrolls ? 1 : 0);
        QCOMPARE(ended.count(), scrolls ? 1 : 0);
        // The scroll equals the whole drag, 19 for 19: the distance covered before the threshold
        // is not lost.
        QCOMPARE(list.box->scroll().y(), scrolls ? drag : 0.0);
        QVERIFY(!target->is_pressing());
        QCOMPARE(list.buttons[0]->parent_element()->y(), -list.box->scroll().y());
    }

    void mouse_drags_do_not_scroll_unless_asked() {
        ButtonList list;
        InputRouter& input = list.tree.input();
        const QPointF at = centre_of(list.buttons[2]);
        input.pointer_press(at, Qt::LeftButton);
        input.pointer_move(at - QPointF(0, 60), Qt::LeftButton);
        input.pointer_release(at - QPointF(0, 60), Qt::LeftButton);
        QCOMPARE(list.box->scroll().y(), 0.0);
        list.box->set_drag_with_mouse(true);
        // The box is still at 0, so the same point hits the same button; with the option on, a
        // mouse drag of 60 px scrolls 60.
        input.pointer_press(at, Qt::LeftButton);
        input.pointer_move(at - QPointF(0, 60), Qt::LeftButton);
        input.pointer_release(at - QPointF(0, 60), Qt::LeftButton);
        QCOMPARE(list.box->scroll().y(), 60.0);
    }

    void wheel_scrolls_within_range_then_passes_on() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        auto* outer = new ScrollBox(tree.root());
        outer->set_rect(QRectF(0, 0, 400, 300));
        auto* column = BoxContainer::column(outer, 0);
        auto* inner = new ScrollBox(column);
        inner->set_custom_minimum_size(QSizeF(0, 200));
        auto* inner_content = new Control(inner);
        inner_content->set_custom_minimum_size(QSizeF(0, 250));
        auto* filler = new Control(column);
        filler->set_custom_minimum_size(QSizeF(0, 500));
        frame();
        // Inner box: 250 of content in 200 leaves 50. Outer box: 200 + 500 = 700 of content in 300
        // leaves 400.
        QCOMPARE(inner->max_scroll().y(), 50.0);
        QCOMPARE(outer->max_scroll().y(), 400.0);

        // The step is worked out from the height of the box, hence 200 here and 300 for the outer
        // one.
        const qreal step = ScrollRange::wheel_step(200);
        tree.input().wheel(QPointF(100, 100), QPointF(0, -1));
        QCOMPARE(inner->scroll().y(), step);
        QCOMPARE(outer->scroll().y(), 0.0);
        // Ten notches overshoot the inner box, which stops at 50. The rest is dropped: the outer
        // box is later found to have moved by just one step.
        tree.input().wheel(QPointF(100, 100), QPointF(0, -10));
        QCOMPARE(inner->scroll().y(), 50.0);
        // The inner box is at its end: the next notch scrolls the outer one.
        tree.input().wheel(QPointF(100, 100), QPointF(0, -1));
        QCOMPARE(outer->scroll().y(), ScrollRange::wheel_step(300));
        // Back up: the inner box first, then the outer one.
        tree.input().wheel(QPointF(100, 20), QPointF(0, 100));
        QCOMPARE(inner->scroll().y(), 0.0);
        // A hundred notches exceed the inner box's 50 px, yet none of the surplus reaches the
        // outer box in the same event.
        QCOMPARE(outer->scroll().y(), ScrollRange::wheel_step(300));
        tree.input().wheel(QPointF(100, 20), QPointF(0, 100));
        QCOMPARE(outer->scroll().y(), 0.0);
    }

    void scroll_position_is_kept_in_range_and_bars_follow() {
        ButtonList list;
        list.box->set_scroll_y(1000);
        QCOMPARE(list.box->scroll().y(), 400.0);
        ScrollBar* bar = list.box->bar(Qt::Vertical);
        QVERIFY(bar->is_visible());
        QVERIFY(!list.box->bar(Qt::Horizontal)->is_visible());
        // grabber_rect() is in the bar's own coordinates, so at the end of the range its bottom
        // meets the bar's height.
        QCOMPARE(bar->grabber_rect().bottom(), bar->size().height());
        // Dragging the grabber to the top scrolls back.
        const QPointF grabber = bar->to_global(bar->grabber_rect().center());
        list.tree.input().pointer_press(grabber, Qt::LeftButton);
        // 500 px is far more than the 200 px box is high; the scroll stops at 0 rather than going
        // negative.
        list.tree.input().pointer_move(grabber - QPointF(0, 500), Qt::LeftButton);
        list.tree.input().pointer_release(grabber - QPointF(0, 500), Qt::LeftButton);
        QCOMPARE(list.box->scroll().y(), 0.0);
        // Fewer children: the content shrinks and the position comes back into range.
        QSignalSpy range(list.box, &ScrollBox::range_changed);
        list.box->set_scroll_y(400);
        // Deletes seven buttons and leaves 3 × 60 = 180 px, less than the box. The content size is
        // then reported as the box's own 200, so the range is empty, the scroll falls to 0 and the
        // bar hides.
        for (int i = 9; i >= 3; --i) {
            delete list.buttons[size_t(i)];
        }
        frame();
        QCOMPARE(list.box->content_size().height(), 200.0);
        QCOMPARE(list.box->scroll().y(), 0.0);
        // Seven deletions give one signal, as the range is worked out again in the frame;
        // set_scroll_y() gives none.
        QCOMPARE(range.count(), 1);
        QVERIFY(!bar->is_visible());
    }

    void buttons_click_toggle_and_group() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        auto* row = BoxContainer::row(tree.root(), 8);
        ButtonGroup group;
        std::vector<Button*> buttons;
        for (const char* text : {"Rápida", "Ranqueada", "Amistosa"}) {
            auto* b = new Button(QString::fromUtf8(text), row);
            group.add(b);
            buttons.push_back(b);
        }
        frame();
        QVERIFY(buttons[0]->is_toggle_mode());
        QSignalSpy group_pressed(&group, &ButtonGroup::pressed);
        QSignalSpy toggled(buttons[0], &Button::toggled);
        click(tree, centre_of(buttons[0]));
        QVERIFY(buttons[0]->is_on());
        click(tree, centre_of(buttons[1]));
        QVERIFY(!buttons[0]->is_on());
        QVERIFY(buttons[1]->is_on());
        QCOMPARE(group.pressed_button(), buttons[1]);
        click(tree, centre_of(buttons[1])); // the one that is on stays on
        QVERIFY(buttons[1]->is_on());
        // The third click changes nothing but still counts for the group, so three. Button 0
        // toggled twice: on with its own click, off with its neighbour's.
        QCOMPARE(group_pressed.count(), 3);
        QCOMPARE(toggled.count(), 2);

        // A press that leaves the button before release is no click; a disabled button takes none.
        QSignalSpy pressed(buttons[2], &Button::pressed);
        tree.input().pointer_press(centre_of(buttons[2]), Qt::LeftButton);
        tree.input().pointer_move(QPointF(700, 500), Qt::LeftButton);
        tree.input().pointer_release(QPointF(700, 500), Qt::LeftButton);
        buttons[2]->set_disabled(true);
        click(tree, centre_of(buttons[2]));
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(buttons[2]->draw_state(), Button::State::Disabled);
        // Callers that know only QObject properties (the updater's package button) reach it too.
        QVERIFY(buttons[2]->setProperty("enabled", true));
        QVERIFY(!buttons[2]->is_disabled());
        // setProperty() returns true only for a declared property, so these checks also show that
        // "enabled" is a real one and not added on the fly. It is the reverse of is_disabled().
        QVERIFY(buttons[2]->setProperty("enabled", false));
        QVERIFY(buttons[2]->is_disabled());
    }

    void drop_down_notifies_only_user_picks() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        auto* drop = new DropDown(tree.root());
        drop->set_rect(QRectF(100, 100, 220, 40));
        drop->add_item("Todas as classes", -1, QString());
        drop->add_item("Chupacabra", -1, QString("CHUPACABRA"));
        drop->add_item("Curupira", -1, QString("CURUPIRA"));
        drop->set_item_disabled(2, true);
        // The signal carries the item's index, then the data given to add_item() as its third
        // argument.
        QSignalSpy selected(drop, &DropDown::item_selected);

        drop->select(1);
        QCOMPARE(drop->text(), QString("Chupacabra"));
        QCOMPARE(selected.count(), 0);

        click(tree, centre_of(drop));
        QVERIFY(drop->is_popup_open());
        frame();
        Element* panel = drop->popup()->panel();
        auto* disabled_row = panel->find_as<Button>("Scroll/Items/Item2");
        auto* first_row = panel->find_as<Button>("Scroll/Items/Item0");
        QVERIFY(disabled_row && first_row);
        QVERIFY(panel->size().height() <= DropDown::MAX_POPUP_HEIGHT);
        click(tree, centre_of(disabled_row));
        QCOMPARE(selected.count(), 0);
        QVERIFY(drop->is_popup_open());
        QVERIFY(!drop->pick(2));

        click(tree, centre_of(first_row));
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).toInt(), 0);
        QCOMPARE(selected.at(0).at(1).toString(), QString());
        QVERIFY(!drop->is_popup_open());
        QCOMPARE(drop->selected(), 0);
        frame();

        // A press outside the list closes it without a pick.
        click(tree, centre_of(drop));
        QVERIFY(drop->is_popup_open());
        click(tree, QPointF(700, 550));
        QVERIFY(!drop->is_popup_open());
        QCOMPARE(selected.count(), 1);
    }

    void drop_down_popup_is_bounded_and_scrolls() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        auto* drop = new DropDown(tree.root());
        drop->set_rect(QRectF(100, 500, 220, 40));
        for (int i = 0; i < 40; ++i) {
            drop->add_item(QStringLiteral("Baralho %1").arg(i), -1, i);
        }
        // Item 30 is far down the list of 40, so the opened list has to be scrolled already for
        // the click on its row to land.
        drop->select(30);
        drop->open_popup();
        frame();
        Element* panel = drop->popup()->panel();
        QCOMPARE(panel->size().height(), DropDown::MAX_POPUP_HEIGHT);
        // No room below the button: the list opens above it, and shows the selected item.
        QVERIFY(panel->to_global(panel->rect().bottomLeft()).y() <= 500);
        auto* scroll = panel->find_as<ScrollBox>("Scroll");
        QVERIFY(scroll->scroll().y() > 0);
        QSignalSpy selected(drop, &DropDown::item_selected);
        auto* row = panel->find_as<Button>("Scroll/Items/Item30");
        click(tree, centre_of(row));
        // The row clicked is the one already selected, and picking it still notifies.
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(1).toInt(), 30);

        // A list may be given its own bounds.
        drop->add_item(QString(60, u'x'));
        drop->set_max_popup_size(QSizeF(300, 200));
        drop->open_popup();
        frame();
        // The long item and the 41 rows ask for more than this, so the size comes out at the
        // bounds on both axes.
        QCOMPARE(drop->popup()->panel()->size(), QSizeF(300, 200));
    }

    // A screen may give the open list its own look, and a drop-down whose width must not follow its
    // items cuts its text short instead.
    void drop_down_popup_look_and_width_apart_from_items() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        auto* drop = new DropDown(tree.root());
        drop->set_rect(QRectF(100, 100, 220, 40));
        drop->add_item(QStringLiteral("Um"));
        drop->add_item(QStringLiteral("Dois"));
        DropDown::PopupLook look = DropDown::default_popup_look();
        look.panel.bg_color = QColor(0x15, 0x2c, 0x2b);
        look.panel.border_color = QColor(0x9e, 0x8a, 0x59);
        look.text = QColor(0xe4, 0xed, 0xdf);
        look.font_size = 17;
        drop->set_popup_look(look);
        drop->open_popup();
        frame();
        Element* panel = drop->popup()->panel();
        auto* row = panel->find_as<Button>("Scroll/Items/Item1");
        QCOMPARE(row->font_colour(Button::State::Normal), look.text);
        QCOMPARE(row->text_style().font.pixelSize(), 17);
        QImage shot(tree.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::black);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&shot);
            SceneRenderer().paint(tree, painter);
        }
        const QRectF box = panel->global_transform().mapRect(panel->rect());
        // A point 8 px in from the right edge, halfway down, lies clear of the border and of the
        // short row texts; 1 px in is the border itself.
        QCOMPARE(shot.pixelColor(QPoint(int(box.right()) - 8, int(box.center().y()))), look.panel.bg_color);
        QCOMPARE(shot.pixelColor(QPoint(int(box.right()) - 1, int(box.center().y()))).rgb(),
                 look.panel.border_color.rgb());
        drop->close_popup();

        const qreal fitted = drop->minimum_size().width();
        drop->add_item(QString(80, u'x'));
        QVERIFY(drop->minimum_size().width() > fitted);
        drop->set_fit_to_items(false);
        const qreal apart = drop->minimum_size().width();
        // Narrower even than the fit for "Um" and "Dois", so the items no longer count; selecting
        // item 3, the longest, does not widen it either.
        QVERIFY(apart < fitted);
        drop->add_item(QString(120, u'y'));
        drop->select(3);
        QCOMPARE(drop->minimum_size().width(), apart);
    }

    void modal_layer_blocks_the_screen_below() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        auto* under = new Button("Jogar", tree.root());
        under->set_rect(QRectF(0, 0, 800, 600));
        QSignalSpy under_pressed(under, &Button::pressed);
        auto* modal = new ModalLayer(tree.root());
        auto* panel = new PanelContainer(modal);
        panel->set_rect(QRectF(200, 150, 400, 300));
        modal->set_panel(panel);
        auto* inside = new Button("Fechar", panel);
        // Shrinking keeps the button to its own size in the middle, so the panel has bare space at
        // (300, 400) to click on.
        inside->set_h_size_flags(SIZE_SHRINK_CENTER);
        inside->set_v_size_flags(SIZE_SHRINK_CENTER);
        frame();
        QCOMPARE(modal->size(), QSizeF(800, 600));
        QSignalSpy outside(modal, &ModalLayer::outside_pressed);
        QSignalSpy closed(modal, &ModalLayer::closed);
        QSignalSpy inside_pressed(inside, &Button::pressed);

        click(tree, QPointF(50, 50));
        click(tree, QPointF(300, 400)); // the panel, beside its button
        tree.input().wheel(QPointF(50, 50), QPointF(0, 1));
        click(tree, centre_of(inside));
        // Four events, one outside press: the clicks in the panel and the wheel do not count as
        // outside, and no click gets through to the button below, which fills the screen.
        QCOMPARE(under_pressed.count(), 0);
        QCOMPARE(outside.count(), 1);
        QCOMPARE(inside_pressed.count(), 1);
        QCOMPARE(closed.count(), 0);
        QVERIFY(modal->is_visible());

        modal->set_close_on_outside_press(true);
        click(tree, QPointF(50, 50));
        QCOMPARE(closed.count(), 1);
        QVERIFY(!modal->is_visible());
        // The click that closed the layer was used up by it; this second one is the first to reach
        // the button below.
        click(tree, QPointF(50, 50));
        QCOMPARE(under_pressed.count(), 1);
        tree.set_size(QSizeF(1024, 768));
        // open() takes the new screen size at once, with no frame in between.
        modal->open();
        QCOMPARE(modal->size(), QSizeF(1024, 768));
    }

    void tooltip_shows_after_the_hover_delay() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        auto* button = new Button(QString::fromUtf8("‹"), tree.root());
        button->set_rect(QRectF(100, 100, 36, 48));
        button->set_tooltip_text("Baralhos anteriores");
        frame();
        tree.input().pointer_move(QPointF(110, 110), Qt::NoButton);
        FrameClock::instance().advance(Tooltip::HOVER_DELAY - 0.1);
        QVERIFY(!Tooltip::current());
        FrameClock::instance().advance(0.15);
        // A QPointer turns null when its object is destroyed. Leaving the button clears current()
        // at once, while the object itself has to be gone after the next frame, and this pointer
        // can tell the two apart.
        QPointer<Tooltip> tip = Tooltip::current();
        QVERIFY(tip);
        QCOMPARE(tip->text(), QString("Baralhos anteriores"));
        QVERIFY(tip->is_top_level());
        QVERIFY(tip->position().x() >= 110);
        tree.input().pointer_move(QPointF(500, 500), Qt::NoButton);
        QVERIFY(!Tooltip::current());
        frame();
        QVERIFY(!tip);

        // Leaving before the delay shows nothing.
        tree.input().pointer_move(QPointF(110, 110), Qt::NoButton);
        FrameClock::instance().advance(0.2);
        tree.input().pointer_move(QPointF(500, 500), Qt::NoButton);
        FrameClock::instance().advance(1.0);
        QVERIFY(!Tooltip::current());
    }
};

VD_TEST(TestControlsInput)
#include "test_controls_input.moc"
