/*
 * Checks layout and text measurement by comparing positions and minimum sizes with figures worked
 * out by hand or from font metrics. The tests build controls, change them, call frame() so that
 * the change travels through the containers, and then compare. Buttons and drop-downs can be
 * measured without a frame, but a wrapping label in a column first needs one to get its width and
 * another for the height that follows from it. PlatformIdentity and FrameClock are process-wide,
 * so init() resets both.
 */
#include "platform/platform_identity.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/center_container.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/progress_bar.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"

#include <QFontMetricsF>
#include <QTest>
#include <cmath>

namespace {

void frame() {
    FrameClock::instance().step(1.0 / 60.0);
}

// A plain control with a fixed minimum and no text to measure, so layout figures depend on the
// numbers in the test and not on fonts.
Control* block(Element* parent, const QSizeF& minimum, int h_flags = SIZE_FILL, int v_flags = SIZE_FILL) {
    auto* c = new Control(parent);
    c->set_custom_minimum_size(minimum);
    c->set_h_size_flags(h_flags);
    c->set_v_size_flags(v_flags);
    return c;
}

} // namespace

class TestControlsLayout : public QObject {
    Q_OBJECT

private slots:
    void init() {
        FrameClock::instance().reset();
        PlatformIdentity::instance().reset();
    }
    // The phone test ends with the android feature set, and a failed check leaves its slot early;
    // this clears the identity either way.
    void cleanup() { PlatformIdentity::instance().reset(); }

    void nested_containers_lay_out_in_one_frame() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        auto* margins = new MarginContainer(QMarginsF(10, 20, 10, 20), tree.root());
        margins->set_rect(QRectF(0, 0, 400, 300));
        auto* column = BoxContainer::column(margins, 6);
        auto* header = block(column, QSizeF(0, 40));
        auto* row = BoxContainer::row(column, 8);
        // Expanding gives the row the height left over in the column: 260 - 40 - 30 - 2 gaps of 6
        // = 178.
        row->set_v_size_flags(SIZE_EXPAND_FILL);
        auto* left = block(row, QSizeF(50, 0), SIZE_EXPAND_FILL);
        auto* right = block(row, QSizeF(0, 0), SIZE_EXPAND_FILL);
        // The left child keeps a ratio of 1, so it gets a quarter of the 380 px less the gap of 8.
        right->set_stretch_ratio(3);
        auto* footer = block(column, QSizeF(100, 30), SIZE_SHRINK_END);
        frame();
        QCOMPARE(column->rect(), QRectF(0, 0, 380, 260));
        QCOMPARE(column->position(), QPointF(10, 20));
        QCOMPARE(header->position(), QPointF(0, 0));
        QCOMPARE(header->size(), QSizeF(380, 40));
        QCOMPARE(row->position(), QPointF(0, 46));
        QCOMPARE(row->size(), QSizeF(380, 260 - 40 - 30 - 12));
        // 372 to share 1:3, the left child's share (93) above its minimum.
        QCOMPARE(left->size().width(), 93.0);
        QCOMPARE(right->position().x(), 101.0);
        QCOMPARE(right->size().width(), 279.0);
        // Shrunk to its 100 px and pushed to the end: x = 380 - 100 = 280. Down the column, y = 46
        // + 178 + 6 = 230.
        QCOMPARE(footer->position(), QPointF(280, 230));
        QCOMPARE(margins->minimum_size(), QSizeF(100 + 20, 40 + 30 + 12 + 40)); // the footer is the widest

        // A child's new minimum reaches every container above it.
        header->set_custom_minimum_size(QSizeF(500, 40));
        frame();
        QCOMPARE(margins->minimum_size().width(), 520.0);
        // Nothing is ever smaller than its minimum: the column overflows its margins.
        QCOMPARE(column->size().width(), 500.0);
        QCOMPARE(header->size().width(), 500.0);
        // No container above sets this one's size, so it stays at what set_rect() gave it.
        QCOMPARE(margins->size().width(), 400.0);

        // Removed and destroyed children leave room for the others.
        delete header;
        frame();
        // The gap goes with the child: the row starts at 0, not 6, and the width is back to the
        // footer's 100 + 20.
        QCOMPARE(row->position(), QPointF(0, 0));
        QCOMPARE(margins->minimum_size().width(), 120.0);
    }

    void hidden_controls_leave_the_layout() {
        SceneTree tree;
        auto* column = BoxContainer::column(tree.root(), 10);
        auto* first = new Control(column);
        first->set_custom_minimum_size(QSizeF(10, 30));
        auto* second = new Control(column);
        second->set_custom_minimum_size(QSizeF(10, 30));
        frame();
        QCOMPARE(second->y(), 40.0);
        first->hide();
        frame();
        // A hidden child gives up its gap as well as its height, 30 + 10.
        QCOMPARE(second->y(), 0.0);
        QCOMPARE(column->minimum_size().height(), 30.0);
        first->show();
        frame();
        QCOMPARE(second->y(), 40.0);
    }

    void grid_and_centre() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        auto* grid = new GridContainer(3, tree.root());
        grid->set_separation(10, 5);
        grid->set_rect(QRectF(0, 0, 500, 200));
        std::vector<Control*> cells;
        for (int i = 0; i < 7; ++i) {
            // Widths run from 40 to 100 and fill row by row, so column 0 holds 40, 70 and 100,
            // column 1 holds 50 and 80, column 2 holds 60 and 90.
            cells.push_back(block(grid, QSizeF(40 + i * 10, 20), SIZE_FILL, SIZE_FILL));
        }
        frame();
        // Columns as wide as their widest cells: 100, 80 and 90.
        QCOMPARE(grid->minimum_size(), QSizeF((100 + 80 + 90) + 20, 3 * 20 + 10));
        // Cell 4 is in the second row and column: x = 100 + 10, y = 20 + 5. The grid's 210 px of
        // spare width is not shared out, as the cells fill but do not expand.
        QCOMPARE(cells[4]->position(), QPointF(110, 25));
        QCOMPARE(cells[6]->position(), QPointF(0, 50));
        grid->set_columns(2);
        frame();
        QCOMPARE(cells[2]->position(), QPointF(0, 25));

        auto* centre = new CenterContainer(tree.root());
        centre->set_rect(QRectF(0, 0, 301, 200));
        auto* child = block(centre, QSizeF(100, 50));
        frame();
        QCOMPARE(child->rect(), QRectF(0, 0, 100, 50));
        // (301 - 100) / 2 = 100.5 comes down to a whole pixel, 100; y is (200 - 50) / 2 = 75.
        QCOMPARE(child->position(), QPointF(100, 75));
    }

    void buttons_and_drop_downs_measure_their_text() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        auto* one = new Button("+ NOVO BARALHO", tree.root());
        auto* two = new Button("+ NOVO\nBARALHO", tree.root());
        // A caption with a line break is as wide as its widest line, one line high per line.
        const QFontMetricsF metrics(two->text_style().font);
        // The broken caption is narrower by the difference between the full line and its widest
        // line, BARALHO; the button's margins are the same in both and drop out. One pixel is
        // allowed for rounding.
        const qreal saved =
            metrics.horizontalAdvance("+ NOVO BARALHO") - metrics.horizontalAdvance("BARALHO");
        QVERIFY(std::abs(one->minimum_size().width() - saved - two->minimum_size().width()) <= 1.0);
        QVERIFY(two->minimum_size().height() >= one->minimum_size().height() + metrics.height() - 1);
        auto* drop = new DropDown(tree.root());
        drop->add_item("Um nome de baralho muito comprido demais para caber");
        drop->select(0);
        const qreal asked = drop->minimum_size().width();
        QVERIFY(asked > 300);
        drop->set_fit_to_items(false);
        QVERIFY(drop->minimum_size().width() < asked / 4); // only its margins and the arrow
        QVERIFY(drop->minimum_size().height() > 0);
    }

    void a_label_of_few_lines_counts_wrapped_ones() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        auto* column = BoxContainer::column(tree.root(), 0);
        column->set_rect(QRectF(0, 0, 120, 400));
        auto* label =
            new Label("Um título muito comprido\nOutro título muito comprido\nTerceiro", 15, column);
        label->set_autowrap(true);
        // The first frame gives the label the column's 120 px, the second passes on the height
        // that this width needs.
        frame();
        frame();
        const qreal line = QFontMetricsF(label->style().font).height();
        QVERIFY(label->minimum_size().height() > 4 * line); // two paragraphs wrap at 120 px
        label->set_max_lines(3);
        frame();
        frame();
        // The limit counts drawn lines, not paragraphs; the text has three paragraphs and would
        // otherwise take more than four lines.
        QCOMPARE(label->minimum_size().height(), std::ceil(3 * line));
        // 0 lifts the limit; one frame is enough, as the width is already known.
        label->set_max_lines(0);
        frame();
        QVERIFY(label->minimum_size().height() > 4 * line);
    }

    // Before any layout has given it a width, a wrapping label with a least width is as tall as
    // its text at that width, so a panel fitted to it at once gets its real height.
    void a_wrapping_label_measures_at_its_least_width() {
        SceneTree tree;
        for (const bool markup : {false, true}) {
            auto* wrapped =
                new Label("Montar, editar e importar baralhos de todas as classes", 15, tree.root());
            wrapped->set_autowrap(true);
            wrapped->set_markup(markup);
            wrapped->set_custom_minimum_size(QSizeF(300, 0));
            const qreal line = QFontMetricsF(wrapped->style().font).height();
            // No frame has run, so the label has no width from layout; wrapping to something much
            // narrower than 300 px would take more than three lines.
            QVERIFY2(wrapped->minimum_size().height() <= 3 * line + 1, markup ? "markup" : "plain");
            QVERIFY(wrapped->minimum_size().height() >= line);
        }
    }

    void labels_measure_their_text() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        auto* column = BoxContainer::column(tree.root(), 0);
        column->set_rect(QRectF(0, 0, 120, 400));
        auto* plain = new Label("Coleção & Baralhos", 18, column);
        auto* wrapped =
            new Label("Montar, editar e importar baralhos de todas as classes do jogo", 15, column);
        wrapped->set_autowrap(true);
        auto* elided = new Label("Um nome de baralho muito comprido demais", 15, column);
        elided->set_ellipsis(true);
        frame();
        frame();
        QVERIFY(plain->minimum_size().width() > 120); // a plain label asks for its whole line
        // Its text can be cut at any width, so it asks for none; its height is one line and serves
        // as the unit below.
        QCOMPARE(elided->minimum_size().width(), 0.0);
        const qreal line = elided->minimum_size().height();
        QVERIFY(wrapped->minimum_size().height() >= 3 * line - 1); // several lines at 120 px
        // The plain label is wider than the column but does not widen it for its siblings.
        QCOMPARE(wrapped->size().width(), 120.0);
        const qreal tall = wrapped->minimum_size().height();
        column->set_size(QSizeF(700, 400));
        frame();
        frame();
        QVERIFY(wrapped->minimum_size().height() < tall);
        QCOMPARE(elided->position().y(), plain->size().height() + wrapped->size().height());
        // Words are not split to save a line: each of these needs most of the width, so four
        // lines are drawn and measured.
        wrapped->set_text("Vinteecinco Vinteecinco Vinteecinco Vinteecinco");
        // The space is counted in, so at 1.5 times this width one word fits and a second does not.
        const qreal word = QFontMetricsF(wrapped->style().font).horizontalAdvance("Vinteecinco ");
        column->set_size(QSizeF(std::ceil(word * 1.5), 400));
        frame();
        frame();
        QCOMPARE(wrapped->minimum_size().height(),
                 std::ceil(4 * QFontMetricsF(wrapped->style().font).height()));
        // Markup from outside is never switched on by itself.
        plain->set_text("<b>x</b> [b]y[/b]");
        QVERIFY(!plain->is_markup());
    }

    void phone_layout_makes_touch_targets_larger() {
        Button small("✕");
        const QSizeF desktop = small.minimum_size();
        PlatformIdentity::instance().set_user_args({"--android-layout-test"});
        QVERIFY(Control::is_phone_layout());
        Button phone("✕"); // controls read the layout when they are made
        // expandedTo() takes the larger value on each axis, so a side that already reaches the
        // touch minimum is not changed.
        QCOMPARE(phone.minimum_size(),
                 desktop.expandedTo(QSizeF(Button::TOUCH_MINIMUM, Button::TOUCH_MINIMUM)));
        // Cleared in between, so the second check rests on the feature alone and not on the
        // argument.
        PlatformIdentity::instance().reset();
        PlatformIdentity::instance().set_features({"android"});
        QVERIFY(Control::is_phone_layout());
    }

    void progress_bar_clamps_its_value() {
        ProgressBar bar;
        bar.set_range(0, 30);
        bar.set_value(15);
        QCOMPARE(bar.ratio(), 0.5);
        bar.set_value(99);
        QCOMPARE(bar.value(), 30.0);
        // Comparisons with NaN are false, so a plain clamp could let it through; the bar falls
        // back to 0.
        bar.set_value(qQNaN());
        QCOMPARE(bar.value(), 0.0);
        // An empty range leaves nothing to divide by; the ratio has to be 0 and not NaN.
        bar.set_range(10, 10);
        QCOMPARE(bar.ratio(), 0.0);
    }
};

VD_TEST(TestControlsLayout)
#include "test_controls_layout.moc"
