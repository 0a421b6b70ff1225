/*
 * Builds small scene trees, draws them into images and compares the pixels, either with a known
 * colour at a probe point or with a full render of the same tree. The one-off
 * SceneRenderer::render is the reference, while a SceneRenderer kept over several frames is what
 * the repaint tests examine, because it remembers what it last showed. Those tests change the
 * tree, ask damage() for the outdated region and then hand that region to paint_area(), in that
 * order. PartRepaintedWindow and BackdropScreen are two richer scenes shared by several tests. The
 * frame clock is one instance for the whole process, so it is reset before a test runs.
 */
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/particle_emitter.h"
#include "platform/scene/custom_draw_element.h"
#include "platform/scene/element.h"
#include "platform/scene/fonts.h"
#include "platform/scene/input_router.h"
#include "platform/scene/polyline_element.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/shape_element.h"
#include "platform/scene/sprite_element.h"
#include "platform/scene/style_box_element.h"
#include "platform/scene/svg_icon_element.h"
#include "platform/scene/svg_icons.h"
#include "platform/scene/text_drawing.h"
#include "platform/scene/text_element.h"
#include "platform/scene/tint_cache.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QPointer>
#include <QTest>
#include <cmath>
#include <numbers>

namespace {

// Premultiplied ARGB is also the format of the images the tests paint into. It keeps an alpha
// channel even for an opaque colour, so a translucent colour such as (255, 0, 0, 250) works here
// too.
QImage solid(int w, int h, const QColor& colour) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// The rectangle is in the parent's coordinates, and the new element goes last among the parent's
// children, so at equal z it is drawn over its earlier siblings. Callers keep the raw pointer only
// to change the element later; it lives in the tree under its parent.
ShapeElement* rect_at(Element* parent, const QRectF& r, const QColor& colour) {
    auto* e = new ShapeElement(ShapeElement::Kind::Rect, parent);
    e->set_position(r.topLeft());
    e->set_size(r.size());
    e->set_colour(colour);
    return e;
}

// At a ratio of 1.0 a pixel of the image is one scene unit, so tests can probe with the same
// numbers they placed elements by. Black stands for "nothing drawn here" in the probes. Pictures
// cached by the elements themselves outlast a call, which the cached subtree test relies on.
QImage render(SceneTree& tree, int w = 200, int h = 200, const QColor& background = Qt::black) {
    return SceneRenderer::render(tree, QSize(w, h), 1.0, background);
}

// Compares red, green and blue one by one and leaves alpha out. The default tolerance takes up
// rounding in blending and tinting: 100 against 103 passes, 100 against 104 does not.
bool close_to(const QColor& actual, const QColor& expected, int tolerance = 3) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// This has to be a macro, because a failing QVERIFY2 returns from the function it stands in;
// inside a helper it would leave just the helper and the test would run on. The image expression
// is written twice, in the check and in the message, so a render passed straight in can run again
// and must give the same result.
#define QVERIFY_COLOUR(image, x, y, expected)                                                                \
    QVERIFY2(close_to((image).pixelColor(x, y), expected),                                                   \
             qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")                                  \
                            .arg(x)                                                                          \
                            .arg(y)                                                                          \
                            .arg((image).pixelColor(x, y).name(), QColor(expected).name())))

// A picture of four vertical stripes, red, green, blue and yellow, 50 × 100 each.
QImage stripes() {
    // Stripe i starts at x = 50 i, so blue (i = 2) covers x 100 to 149. The stretch tests trace
    // their probes back to these numbers, and with a grid of 4 × 1 each stripe is exactly one
    // frame of a sheet.
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    const QColor colours[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    QPainter p(&image);
    for (int i = 0; i < 4; ++i) {
        p.fillRect(i * 50, 0, 50, 100, colours[i]);
    }
    return image;
}

// The size in logical units. Tests at a higher pixel ratio multiply it for the image but still
// pass it unscaled to damage() and render().
constexpr QSize WINDOW(300, 200);

// Sets a minimum size and no position, because the column places its children itself. The height
// is what pushes the following blocks down, so hiding one block shifts the ones after it.
Panel* block(Element* parent, qreal height, const QColor& colour) {
    StyleBoxFlat box;
    box.bg_color = colour;
    auto* panel = new Panel(box, parent);
    panel->set_custom_minimum_size(QSizeF(100, height));
    return panel;
}

// Takes the element's own rectangle through its parents' transforms. For a turned element the
// result is the upright box around it, which is larger than the element.
QRectF on_screen(const Element* e) {
    return e->global_transform().mapRect(e->rect());
}

// A window that repaints only what changed, frame by frame as the raster window does: the frame
// asks for the changed part first, the frame's deferred work (layouts) runs after, and the window
// system paints the part asked for once the frame is over.
struct PartRepaintedWindow {
    // The tree is declared before the renderer and so is destroyed after it. The pointers below
    // refer to elements inside this tree and hold no ownership.
    SceneTree tree;
    SceneRenderer renderer;
    // Keeps its pixels from frame to frame and is not wiped as a whole. A place the renderer
    // forgets to ask for therefore keeps its old pixels and shows up in the comparison with a full
    // render.
    QImage screen{WINDOW, QImage::Format_ARGB32_Premultiplied};
    QRegion asked; // every part asked for since the last settle

    Element* background = nullptr;
    BoxContainer* column = nullptr;
    Panel* form = nullptr;
    Panel* footer = nullptr;
    Element* pair = nullptr; // two that overlap
    ShapeElement* low = nullptr;
    // The Freed change deletes this element, so it is held by a QPointer, which turns null by
    // itself. The other pointers belong to elements that live as long as the tree.
    QPointer<ShapeElement> high;
    Element* viewport = nullptr; // clips its content, which scrolls
    Element* content = nullptr;
    Element* card = nullptr; // drawn from a cached picture
    ShapeElement* card_mark = nullptr;
    CustomDrawElement* spark = nullptr; // draws without a size of its own

    PartRepaintedWindow() {
        tree.set_size(QSizeF(WINDOW));
        // Magenta appears nowhere in this scene, so a pixel the first frame failed to paint cannot
        // pass for a correct one.
        screen.fill(Qt::magenta);
        background = rect_at(tree.root(), QRectF(QPointF(0, 0), QSizeF(WINDOW)), QColor(30, 30, 30));
        column = BoxContainer::column(tree.root(), 4);
        column->set_rect(QRectF(10, 10, 100, 180));
        block(column, 20, Qt::red);
        form = block(column, 40, Qt::green);
        footer = block(column, 20, Qt::blue);
        // The squares cover (150, 20) to (210, 80) and (170, 40) to (230, 100). They share the
        // area from (170, 40) to (210, 80), the one place where swapping their order or raising
        // one of them can be seen.
        pair = new Element(tree.root());
        low = rect_at(pair, QRectF(150, 20, 60, 60), Qt::red);
        high = rect_at(pair, QRectF(170, 40, 60, 60), Qt::yellow);
        viewport = new Element(tree.root());
        viewport->set_position(150, 110);
        viewport->set_size(100, 60);
        viewport->set_clip(ClipShape::Rect);
        // Two 40 px rows at y 0 and 45 in a viewport 60 px high: the second row is cut after 15
        // px. Scrolled by -30 they stand at -30 to 10 and 15 to 55, so the first is then cut at
        // the top and the second shows whole.
        content = new Element(viewport);
        rect_at(content, QRectF(0, 0, 100, 40), Qt::cyan);
        rect_at(content, QRectF(0, 45, 100, 40), Qt::darkCyan);
        card = rect_at(tree.root(), QRectF(240, 20, 50, 50), Qt::white);
        card->set_cached(true);
        card_mark = rect_at(card, QRectF(5, 5, 20, 20), Qt::black);
        // Gives the element no size but paints at (280, 180). The renderer cannot tell from the
        // element's rectangle how far such a drawing reaches, so a redraw of it asks for the whole
        // window; the AfterTheFrame change makes use of that.
        spark = new CustomDrawElement([](QPainter& p, const DrawState&,
                                         const CustomDrawElement&) { p.fillRect(280, 180, 6, 6, Qt::white); },
                                      tree.root());
    }

    // Blacks out the area first, because scene items blend over what is already there: a
    // translucent edge painted twice would come out denser than in a full render. Black is also
    // the ground that render leaves wherever the scene covers nothing.
    void paint(const QRegion& area) {
        QPainter p(&screen);
        for (const QRect& r : area) {
            p.fillRect(r, Qt::black);
        }
        renderer.paint_area(tree, p, area);
    }

    // The order matters: damage() is asked before the clock steps, and painting comes last. Work
    // deferred into the step can thus change the tree after the region was fixed. Such a change
    // must leave the tree dirty, so that the next frame asks for the rest of it.
    void frame() {
        QRegion part;
        if (tree.is_dirty()) {
            part = renderer.damage(tree, WINDOW);
            // A dirty tree may have nothing to repaint. No paint follows in that case, so the flag
            // is cleared by hand; otherwise the tree would stay dirty and settle() would not leave
            // it as the tests expect.
            if (part.isEmpty()) {
                tree.clear_dirty();
            }
        }
        FrameClock::instance().step(1.0 / 60.0);
        // Gathered before painting, so that a test can check afterwards which places were asked
        // for over several frames, even when a layout spreads one change over two of them.
        asked += part;
        if (!part.isEmpty()) {
            paint(part);
        }
    }

    // A few frames, by which everything changed is shown.
    void settle() {
        // Forgets the earlier regions, so that asked covers just the change made since. A change
        // that needs a layout is laid out in the first frame's step and found by damage() in the
        // second; four frames leave room to spare.
        asked = QRegion();
        for (int i = 0; i < 4; ++i) {
            frame();
        }
    }
};

// Each value is one row of the comparison test, which makes the change, settles the window, then
// calls apply() again to take it back.
enum class Change {
    Relayout,         // the form leaves the column: what follows it moves up
    Freed,            // an element deleted
    Hidden,           // an element hidden
    Moved,            // an element placed elsewhere
    Reordered,        // overlapping siblings swap their order
    RaisedZ,          // a z index lifts one over the other
    Faded,            // made fully transparent
    Clipped,          // the clip shrinks
    Scrolled,         // clipped content scrolls
    CachedContent,    // a child of a cached picture moves
    ContentScale,     // the screen is shown scaled down in the window
    AfterTheFrame,    // moved after the frame asked for the whole window, then moved back at once
    WindowSystemPart, // the window system repaints a part of its own before the frame
};

// With back false the change is made, with back true the starting values are restored. The values
// written here for the way back must match those in the PartRepaintedWindow constructor.
void apply(PartRepaintedWindow& w, Change change, bool back) {
    switch (change) {
    case Change::Relayout:
        w.form->set_visible(back);
        break;
    // Has no way back: the element stays deleted, and the second round checks that a window with
    // nothing new to show still matches the full render.
    case Change::Freed:
        if (!back) {
            delete w.high.data();
        }
        break;
    case Change::Hidden:
        w.low->set_visible(back);
        break;
    case Change::Moved:
        w.low->set_position(back ? QPointF(150, 20) : QPointF(20, 120));
        break;
    case Change::Reordered:
        // The pair holds low at index 0 and high at index 1. Moving high to 0 puts it under low,
        // and moving it to 1 restores the order.
        w.pair->move_child(w.high, back ? 1 : 0);
        break;
    case Change::RaisedZ:
        // Both squares start at z 0, where the later one in the tree wins. At z 1 low is drawn
        // over high although it still comes first in the tree.
        w.low->set_z_index(back ? 0 : 1);
        break;
    case Change::Faded:
        // At alpha 0 the square draws nothing any more, yet the place it leaves has to be
        // repainted once, or its yellow would stay on the screen.
        w.high->set_modulate(1, 1, 1, back ? 1.0 : 0.0);
        break;
    case Change::Clipped:
        w.viewport->set_size(back ? QSizeF(100, 60) : QSizeF(60, 30));
        break;
    case Change::Scrolled:
        w.content->set_position(0, back ? 0 : -30);
        break;
    case Change::CachedContent:
        w.card_mark->set_position(back ? QPointF(5, 5) : QPointF(25, 25));
        break;
    case Change::ContentScale:
        // 600 × 400 is twice the window both ways, so the scene is shown at half scale and
        // practically everything on the screen changes place. A default QSizeF is an invalid size
        // and stands for no least size.
        w.tree.set_least_size(back ? QSizeF() : QSizeF(600, 400));
        break;
    case Change::AfterTheFrame:
        if (back) {
            w.low->set_position(150, 20);
        } else {
            // The spark has no size, so its redraw makes the frame ask for the whole window. The
            // deferred move then runs in the clock's step, after the asking and before the
            // painting, so the square is painted at a place the question knew nothing about. The
            // next damage() must start from what was really painted.
            w.spark->queue_redraw();
            // The lambda runs after apply() has returned, so it captures a copy of the element
            // pointer instead of a reference to w.
            ShapeElement* low = w.low;
            FrameClock::instance().defer(low, [low] { low->set_position(20, 120); });
        }
        break;
    case Change::WindowSystemPart:
        w.low->set_position(back ? QPointF(150, 20) : QPointF(20, 120));
        // The area from (0, 0) to (40, 40) touches neither the square's old place at (150, 20) nor
        // its new one at (20, 120). Were the renderer to take the whole tree as shown after this
        // partial paint, the move would be lost and the old square would stay on the screen.
        w.paint(QRegion(0, 0, 40, 40));
        break;
    }
}

// Does for an element of another type what rect_at does for a new rectangle; the coordinates are
// again the parent's.
void place(Element* e, const QRectF& r) {
    e->set_position(r.topLeft());
    e->set_size(r.size());
}

// A screen over an opaque backdrop, as the match screen is: still shapes, a text, an additive glow,
// a clipped panel and a cached card, with one square that moves between them
// every frame (under some, over others) and one text that changes now and then.
struct BackdropScreen {
    SceneTree tree;
    SpriteElement* backdrop = nullptr;
    ShapeElement* mover = nullptr;
    TextElement* counter = nullptr;
    // Freed part way through change(), so a QPointer watches it. Afterwards it is null, and
    // deleting a null pointer does nothing.
    QPointer<ShapeElement> doomed;

    BackdropScreen() {
        tree.set_size(QSizeF(WINDOW));
        backdrop = new SpriteElement(tree.root());
        QImage picture = stripes();
        picture.setPixelColor(0, 0, QColor(0, 0, 0)); // opaque, with an alpha channel
        backdrop->set_picture(picture);
        backdrop->set_size(QSizeF(WINDOW));
        for (int i = 0; i < 6; ++i) {
            // Alpha 200 lets the backdrop show through. A wrong order, or an item blended once too
            // often, therefore changes the pixels instead of hiding under a solid colour.
            rect_at(tree.root(), QRectF(10 + i * 45, 20, 40, 60), QColor::fromHsv(i * 50, 200, 220, 200));
        }
        // The place in the creation order counts: after the six shapes and before the blue one
        // below, so the mover passes over the former and under the latter. A renderer that keeps
        // still items in one picture has to respect both sides.
        mover = rect_at(tree.root(), QRectF(0, 40, 30, 30), Qt::white);
        rect_at(tree.root(), QRectF(100, 50, 60, 40), QColor(0, 0, 255, 160));
        counter = new TextElement(QStringLiteral("0"), 18, tree.root());
        counter->set_position(20, 120);
        counter->set_size(80, 30);
        counter->set_outline(2);
        auto* glow = new SpriteElement(tree.root());
        glow->set_picture(solid(20, 20, QColor(80, 40, 0)));
        place(glow, QRectF(120, 110, 50, 50));
        glow->set_additive(true);
        auto* viewport = new Element(tree.root());
        place(viewport, QRectF(230, 150, 60, 40));
        viewport->set_clip(ClipShape::RoundedRect, 8);
        // Larger than the 60 × 40 viewport on all four sides, so the visible outline is the
        // rounded clip's alone.
        rect_at(viewport, QRectF(-10, -10, 80, 60), QColor(200, 200, 0));
        auto* card = rect_at(tree.root(), QRectF(60, 150, 50, 40), QColor(240, 240, 240));
        card->set_cached(true, 2);
        rect_at(card, QRectF(5, 5, 20, 20), Qt::black);
        doomed = rect_at(tree.root(), QRectF(150, 160, 30, 30), Qt::magenta);
    }

    // What frame `f` changes: the square moves, the text changes every seventh frame, one shape
    // is freed on frame 12 and another made on frame 18.
    void change(int f) {
        // x wraps around within 5 to 254 and y goes through 40, 60 and 80. Frame 19 gives 5 + 247
        // = 252, and frame 20 gives 5 + (260 % 250) = 15 with y = 40 + 2 * 20 = 80.
        mover->set_position(5 + (f * 13) % 250, 40 + (f % 3) * 20);
        if (f % 7 == 0) {
            counter->set_text(QString::number(f));
        }
        if (f == 12) {
            delete doomed.data();
        }
        if (f == 18) {
            // Appended last, so it is drawn over the rest. Together with the deletion on frame 12
            // it makes the number of items change both down and up within a run of 30 frames.
            rect_at(tree.root(), QRectF(20, 160, 30, 30), Qt::green);
        }
    }
};

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and the slot without that ending then runs once for each row, reading its columns with QFETCH by
// name and exact type.
class TestSceneRender : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row. The clock is
    // shared by the whole process, so without the reset work deferred or time passed in one test
    // could reach the next.
    void init() { FrameClock::instance().reset(); }

    void a_brightening_tint_doubles_mid_grey_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("cached");
        QTest::newRow("picture") << "picture" << false;
        QTest::newRow("shape") << "shape" << false;
        // Here the doubling falls on the element that holds the cached picture, so a finished
        // picture has to be brightened, not merely the drawing that goes into it.
        QTest::newRow("cached subtree") << "picture" << true;
    }

    void a_brightening_tint_doubles_mid_grey() {
        QFETCH(QString, kind);
        QFETCH(bool, cached);
        SceneTree tree;
        auto* holder = tree.root()->add_child(new Element(), QStringLiteral("Holder"));
        holder->set_size(100, 100);
        holder->set_cached(cached);
        if (kind == u"picture") {
            auto* sprite = new SpriteElement(holder);
            sprite->set_picture(solid(10, 10, QColor(100, 100, 100)));
            sprite->set_size(100, 100);
        } else {
            rect_at(holder, QRectF(0, 0, 100, 100), QColor(100, 100, 100));
        }
        // Factors above 1 cannot be had from the painter's opacity, which can only weaken a
        // drawing. 100 * 2 must really come out as 200.
        holder->set_modulate(2, 2, 2);
        const QImage image = render(tree);
        QVERIFY_COLOUR(image, 50, 50, QColor(200, 200, 200));
        QVERIFY_COLOUR(image, 150, 150, QColor(Qt::black));

        // Tints multiply down the tree and clamp at white.
        tree.root()->set_modulate(2, 1, 0.5);
        // Root and holder multiply: red is 100 * 2 * 2 = 400, held at 255; green is 100 * 1 * 2 =
        // 200; blue is 100 * 0.5 * 2 = 100.
        QVERIFY_COLOUR(render(tree), 50, 50, QColor(255, 200, 100));
    }

    void additive_blending_adds() {
        SceneTree tree;
        rect_at(tree.root(), QRectF(0, 0, 200, 200), QColor(0, 80, 0));
        // Added to the ground of (0, 80, 0) this gives (100, 110, 0). The plain square below has
        // the same colour, so the two probes differ only by the blending.
        auto* glow = rect_at(tree.root(), QRectF(50, 50, 100, 100), QColor(100, 30, 0));
        glow->set_additive(true);
        auto* plain = rect_at(tree.root(), QRectF(0, 150, 50, 50), QColor(100, 30, 0));
        Q_UNUSED(plain);
        const QImage image = render(tree);
        QVERIFY_COLOUR(image, 100, 100, QColor(100, 110, 0));
        QVERIFY_COLOUR(image, 25, 175, QColor(100, 30, 0)); // normal blending covers
        QVERIFY_COLOUR(image, 10, 10, QColor(0, 80, 0));
    }

    void drawing_order_is_global_across_subtrees() {
        SceneTree tree;
        // Subtree A comes first in tree order; its deep child has order 120.
        auto* a = tree.root()->add_child(new Element(), QStringLiteral("A"));
        auto* deep = a->add_child(new Element(), QStringLiteral("Deep"));
        auto* deeper = rect_at(deep, QRectF(0, 0, 100, 100), Qt::red);
        // The z of a child counts on top of its parents' by default. A and Deep stand at 0, so
        // this one ends at 120, above the 50 of everything under B.
        deeper->set_z_index(120);
        // Subtree B comes later with order 50: it would cover A in tree order.
        auto* b = tree.root()->add_child(new Element(), QStringLiteral("B"));
        b->set_z_index(50);
        rect_at(b, QRectF(0, 0, 100, 100), Qt::blue);
        rect_at(b, QRectF(100, 0, 100, 100), Qt::green);
        QImage image = render(tree);
        QVERIFY_COLOUR(image, 50, 50, QColor(Qt::red));

        // Ties keep tree order; an absolute order ignores the parents'.
        deeper->set_z_index(50);
        // Both are at 50 now, and B comes later in the tree, so blue covers red.
        QVERIFY_COLOUR(render(tree), 50, 50, QColor(Qt::blue));
        // With A at 100 the child's 10 means two things: taken as absolute it is 10, below B's 50,
        // and blue shows; taken as relative it is 100 + 0 + 10 = 110, and red shows.
        a->set_z_index(100);
        deeper->set_z_relative(false);
        deeper->set_z_index(10);
        QVERIFY_COLOUR(render(tree), 50, 50, QColor(Qt::blue));
        deeper->set_z_relative(true);
        QVERIFY_COLOUR(render(tree), 50, 50, QColor(Qt::red));
    }

    void a_top_level_child_ignores_its_parents_transform() {
        SceneTree tree;
        auto* rig = tree.root()->add_child(new Element(), QStringLiteral("Rig"));
        rig->set_position(100, 100);
        // Moved, turned and scaled threefold, the child would land far from (20, 20) if it
        // followed its parent. Set to top level it covers 10 to 30 both ways, so (20, 20) is lit
        // and (35, 20) is not.
        rig->set_rotation(std::numbers::pi / 4);
        rig->set_scale(3.0);
        auto* effect = rect_at(rig, QRectF(10, 10, 20, 20), Qt::white);
        effect->set_top_level(true);
        const QImage image = render(tree);
        QVERIFY_COLOUR(image, 20, 20, QColor(Qt::white));
        QVERIFY_COLOUR(image, 35, 20, QColor(Qt::black));

        // It keeps its owner's tint and visibility.
        rig->set_modulate(1, 0, 0);
        // White times the owner's (1, 0, 0) is red. Leaving the parent's transform behind does not
        // cut the child off from the rest of what it inherits.
        QVERIFY_COLOUR(render(tree), 20, 20, QColor(Qt::red));
        rig->hide();
        QVERIFY_COLOUR(render(tree), 20, 20, QColor(Qt::black));
    }

    void an_overlay_layer_draws_above_the_screen_in_screen_coordinates() {
        SceneTree tree;
        auto* button = tree.root()->add_child(new Element(), QStringLiteral("Button"));
        button->set_position(100, 100);
        button->set_rotation(0.7);
        // The black tint, the turn and the clip would each spoil the yellow panel if the layer
        // took them over from the button. Yellow at (20, 20) shows that none of them reaches it;
        // hiding the button further down does.
        button->set_modulate(0, 0, 0);
        button->set_size(50, 50);
        button->set_clip(ClipShape::Rect);
        auto* layer = button->add_child(new Element(), QStringLiteral("PanelLayer"));
        layer->set_layer(40);
        auto* panel = rect_at(layer, QRectF(0, 0, 40, 40), Qt::yellow);
        panel->set_pointer_mode(PointerMode::Consume);
        // Covers the screen and consumes the pointer as well. The test thus checks both drawing
        // and pointer lookup: the layer has to win over the highest z the screen allows.
        auto* top = rect_at(tree.root(), QRectF(0, 0, 200, 200), Qt::blue);
        top->set_z_index(Element::Z_MAX); // the highest order of the screen stays under the layer
        top->set_pointer_mode(PointerMode::Consume);
        QImage image = render(tree);
        QVERIFY_COLOUR(image, 20, 20, QColor(Qt::yellow));
        QVERIFY_COLOUR(image, 60, 60, QColor(Qt::blue));
        QCOMPARE(tree.input().element_at(QPointF(20, 20)), panel); // and above it for the pointer
        button->hide();
        image = render(tree);
        QVERIFY_COLOUR(image, 20, 20, QColor(Qt::blue));
    }

    void clipping_cuts_children_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QPoint>("inside");
        QTest::addColumn<QPoint>("cut");
        // The box is 100 × 100, so x = 105 lies just past its right edge while (95, 95) is still
        // inside a plain rectangle.
        QTest::newRow("rectangle") << int(ClipShape::Rect) << QPoint(95, 95) << QPoint(105, 50);
        // (95, 95) is 45 px from the centre both ways, a distance of about 64 against a radius of
        // 50: inside the box but outside the ellipse.
        QTest::newRow("ellipse") << int(ClipShape::Ellipse) << QPoint(50, 50) << QPoint(95, 95);
        // With radius 30 the lower right corner turns about (70, 70). (98, 98) is about 40 px from
        // there and cut off, while (50, 98) lies on the straight part of the bottom edge.
        QTest::newRow("rounded") << int(ClipShape::RoundedRect) << QPoint(50, 98) << QPoint(98, 98);
    }

    void clipping_cuts_children() {
        QFETCH(int, shape);
        QFETCH(QPoint, inside);
        QFETCH(QPoint, cut);
        SceneTree tree;
        auto* window = tree.root()->add_child(new Element(), QStringLiteral("Window"));
        window->set_size(100, 100);
        window->set_clip(ClipShape(shape), 30);
        auto* content = rect_at(window, QRectF(0, 0, 200, 200), Qt::green);
        content->set_z_index(200); // a clip holds whatever the drawing order
        const QImage image = render(tree);
        QVERIFY_COLOUR(image, inside.x(), inside.y(), QColor(Qt::green));
        QVERIFY_COLOUR(image, cut.x(), cut.y(), QColor(Qt::black));
    }

    void clipping_cuts_an_elements_own_drawing_data() { clipping_cuts_children_data(); }

    // A drawing that reaches past its 100 × 100 box (as outlines and glows do).
    void clipping_cuts_an_elements_own_drawing() {
        QFETCH(int, shape);
        QFETCH(QPoint, inside);
        QFETCH(QPoint, cut);
        SceneTree tree;
        // Paints 200 × 200 from an element of 100 × 100, so every cut point of the data table is
        // green as long as the element's own drawing is not clipped.
        auto* square =
            new CustomDrawElement([](QPainter& p, const DrawState&,
                                     const CustomDrawElement&) { p.fillRect(0, 0, 200, 200, Qt::green); },
                                  tree.root());
        square->set_size(100, 100);
        square->set_pointer_mode(PointerMode::Consume);
        square->set_clip(ClipShape(shape), 30);
        // Lies wholly outside the parent's box, so it must not be seen whether or not the parent
        // clips its own drawing.
        rect_at(square, QRectF(100, 100, 50, 50), Qt::red);
        QVERIFY_COLOUR(render(tree), cut.x(), cut.y(), QColor(Qt::green)); // by default only the children
        square->set_clips_own_drawing(true);
        const QImage image = render(tree);
        QVERIFY_COLOUR(image, inside.x(), inside.y(), QColor(Qt::green));
        QVERIFY_COLOUR(image, cut.x(), cut.y(), QColor(Qt::black));
        QVERIFY_COLOUR(image, 120, 120, QColor(Qt::black)); // the children are still cut
        QCOMPARE(tree.input().element_at(QPointF(inside)), square);
        // The cut points of the ellipse and the rounded rows lie inside the box, where nothing but
        // the clip's shape can keep the pointer out. The rectangle row's point at x = 105 is
        // outside the box anyway and would prove nothing.
        if (QRectF(0, 0, 100, 100).contains(QPointF(cut))) {
            QVERIFY(tree.input().element_at(QPointF(cut)) == nullptr); // the pointer goes by the shape
        }
    }

    void picture_stretch_modes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<QColor>("expected");
        // The stripes (200 × 100) into a 100 × 100 box at (0, 0).
        QTest::newRow("covered crops the sides: green")
            << int(StretchMode::KeepAspectCovered) << QPoint(25, 90) << QColor(Qt::green);
        // To cover the box the larger of 100/200 and 100/100 is taken, so the picture stays 200 px
        // wide and loses 50 px at each side. Box x 75 is then picture x 125, which is blue.
        QTest::newRow("covered crops the sides: blue")
            << int(StretchMode::KeepAspectCovered) << QPoint(75, 10) << QColor(Qt::blue);
        QTest::newRow("scale squeezes: red") << int(StretchMode::Scale) << QPoint(10, 50) << QColor(Qt::red);
        // Squeezed to half its width, the picture shows its x 180 at box x 90, in the yellow
        // stripe.
        QTest::newRow("scale squeezes: yellow")
            << int(StretchMode::Scale) << QPoint(90, 50) << QColor(Qt::yellow);
        // To fit, the smaller ratio of 0.5 is taken. The picture becomes 100 × 50 and sits at y 25
        // to 75, so y 10 is in the empty band above it.
        QTest::newRow("keep aspect centred leaves bands")
            << int(StretchMode::KeepAspectCentered) << QPoint(50, 10) << QColor(Qt::black);
        QTest::newRow("keep aspect centred shows all")
            << int(StretchMode::KeepAspectCentered) << QPoint(90, 50) << QColor(Qt::yellow);
        // Drawn unscaled from the top left corner, so x 90 is picture x 90, the green stripe, and
        // the picture runs on past the box.
        QTest::newRow("keep draws at size") << int(StretchMode::Keep) << QPoint(90, 50) << QColor(Qt::green);
        // Unscaled and centred, the 200 px picture starts at x -50, so box x 10 is picture x 60.
        QTest::newRow("keep centred")
            << int(StretchMode::KeepCentered) << QPoint(10, 50) << QColor(Qt::green);
        QTest::newRow("tile repeats") << int(StretchMode::Tile) << QPoint(60, 50) << QColor(Qt::green);
    }

    void picture_stretch_modes() {
        QFETCH(int, mode);
        QFETCH(QPoint, probe);
        QFETCH(QColor, expected);
        SceneTree tree;
        auto* sprite = new SpriteElement(tree.root());
        sprite->set_picture(stripes());
        sprite->set_size(100, 100);
        sprite->set_stretch(StretchMode(mode));
        const QImage image = render(tree);
        QVERIFY_COLOUR(image, probe.x(), probe.y(), expected);
        // These two modes draw the picture at its full 200 px. With Keep it still covers x 150,
        // outside the 100 px box, so the check for black holds for the other modes only.
        if (mode != int(StretchMode::Keep) && mode != int(StretchMode::KeepCentered)) {
            QVERIFY_COLOUR(image, 150, 50, QColor(Qt::black)); // nothing outside the rectangle
        }
    }

    void sprite_sheet_frames_and_nine_slices() {
        SceneTree tree;
        auto* sheet = new SpriteElement(tree.root());
        sheet->set_picture(stripes(), false);
        sheet->set_grid(4, 1);
        // Frames count from 0 along the row, so frame 2 of four is x 100 to 149 of the sheet, the
        // blue stripe.
        sheet->set_frame(2);
        sheet->set_size(40, 40);
        QVERIFY_COLOUR(render(tree), 20, 20, QColor(Qt::blue));
        QCOMPARE(sheet->property("frame").toInt(), 2);
        sheet->set_frame(99);
        // A frame past the end is held at the last one of the grid, 4 * 1 - 1 = 3, and is not
        // refused or wrapped around.
        QCOMPARE(sheet->frame(), 3);

        // Nine-slice: a 30 × 30 picture with a 10 px red frame around white keeps its frame 10 px
        // wide when stretched to 120 × 60.
        QImage framed = solid(30, 30, Qt::red);
        // The painter is a temporary and ends with this statement, so the drawing is finished
        // before the picture is handed over.
        QPainter(&framed).fillRect(10, 10, 10, 10, Qt::white);
        SceneTree nine_tree;
        auto* nine = new SpriteElement(nine_tree.root());
        nine->set_picture(framed);
        nine->set_nine_slice(QMarginsF(10, 10, 10, 10));
        nine->set_size(120, 60);
        nine->set_smooth(false);
        const QImage image = render(nine_tree);
        // The probes tell slicing from plain stretching. Stretched as a whole, 30 px to 120 px,
        // the frame would be 40 px wide and x 15 and x 105 would be red; sliced, it stays 10 px
        // wide and both are white.
        QVERIFY_COLOUR(image, 5, 30, QColor(Qt::red));
        QVERIFY_COLOUR(image, 15, 30, QColor(Qt::white));
        QVERIFY_COLOUR(image, 105, 30, QColor(Qt::white));
        QVERIFY_COLOUR(image, 115, 30, QColor(Qt::red));
    }

    // A tinted frame of a sheet is tinted alone: it shows its own colours tinted, never its
    // neighbour's, whether drawn stretched, nine-sliced or tiled.
    void tinted_sheet_frames_show_their_own_frame_data() {
        QTest::addColumn<int>("frame");
        QTest::addColumn<QColor>("expected");
        // Half of 255 is 127.5, so a channel of 128 meets the result whichever way it is rounded.
        QTest::newRow("first") << 0 << QColor(128, 0, 0);
        QTest::newRow("inner") << 2 << QColor(0, 0, 128);
        QTest::newRow("last") << 3 << QColor(128, 128, 0);
    }
    void tinted_sheet_frames_show_their_own_frame() {
        QFETCH(int, frame);
        QFETCH(QColor, expected);
        SceneTree tree;
        auto* sheet = new SpriteElement(tree.root());
        sheet->set_picture(stripes(), false);
        sheet->set_grid(4, 1);
        sheet->set_frame(frame);
        sheet->set_size(40, 40);
        sheet->set_modulate(0.5, 0.5, 0.5);
        const QImage image = render(tree);
        // Probes one or two pixels from the edge are where smoothing would mix in the neighbouring
        // stripe, if the tint were applied to the whole sheet and the frame cut out while scaling.
        QVERIFY_COLOUR(image, 1, 1, expected);
        QVERIFY_COLOUR(image, 20, 20, expected);
        QVERIFY_COLOUR(image, 38, 38, expected);

        auto* nine = new SpriteElement(tree.root());
        nine->set_picture(stripes(), false);
        nine->set_grid(4, 1);
        nine->set_frame(frame);
        nine->set_nine_slice(QMarginsF(10, 10, 10, 10));
        nine->set_position(50, 0);
        nine->set_size(120, 60);
        nine->set_modulate(0.5, 0.5, 0.5);
        const QImage sliced = render(tree);
        // The box covers x 50 to 170 and y 0 to 60, so these probes hit the first corner slice,
        // the stretched middle and the opposite corner slice.
        QVERIFY_COLOUR(sliced, 52, 2, expected);
        QVERIFY_COLOUR(sliced, 110, 30, expected);
        QVERIFY_COLOUR(sliced, 167, 57, expected);

        // The tinted picture is the frame's size, not the sheet's.
        const QImage part =
            TintCache::tinted(stripes(), QVector4D(0.5f, 0.5f, 0.5f, 1.0f), QRect(frame * 50, 0, 50, 100));
        QCOMPARE(part.size(), QSize(50, 100));
        QVERIFY_COLOUR(part, 25, 50, expected);
    }

    void style_boxes_fill_border_and_cast_shadows() {
        SceneTree tree;
        StyleBoxFlat box;
        box.bg_color = QColor(0, 0, 200);
        box.border_color = QColor(255, 255, 0);
        box.set_border_width_all(4);
        box.set_corner_radius_all(12);
        box.shadow_color = QColor(255, 0, 0);
        box.shadow_size = 10;
        auto* panel = new StyleBoxElement(box, tree.root());
        panel->set_position(40, 40);
        panel->set_size(100, 80);
        const QImage image = render(tree);
        QVERIFY_COLOUR(image, 90, 80, QColor(0, 0, 200));
        // The box runs from x 40 to 140 with a border 4 px wide, so x 42 is inside the border and
        // the probe before it is well inside the fill.
        QVERIFY_COLOUR(image, 42, 80, QColor(255, 255, 0));
        QVERIFY(image.pixelColor(41, 41).green() < 60); // the corner is rounded off: only shadow there
        QVERIFY(image.pixelColor(36, 80).red() > 20);   // the shadow spills out
        // x 36 is 4 px outside the box and within the 10 px of the shadow. Red must lie between
        // nothing and full strength there, because the shadow fades out.
        QVERIFY(image.pixelColor(36, 80).red() < 255);
        QVERIFY_COLOUR(image, 190, 190, QColor(Qt::black));

        // A pill rounds its ends whatever its height.
        StyleBoxFlat pill;
        pill.bg_color = Qt::white;
        // The radius is far beyond half the height, so it must be cut down to what fits, here 10
        // px. The end then turns about (10, 10), and (1, 1) is about 12 px away from there,
        // outside the pill.
        pill.set_corner_radius_all(1000);
        SceneTree pill_tree;
        auto* p = new StyleBoxElement(pill, pill_tree.root());
        p->set_size(100, 20);
        const QImage pill_image = render(pill_tree);
        QVERIFY_COLOUR(pill_image, 1, 1, QColor(Qt::black));
        QVERIFY_COLOUR(pill_image, 50, 10, QColor(Qt::white));
    }

    void shapes_fill_where_they_should_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPoint>("filled");
        QTest::addColumn<QPoint>("empty");
        // (5, 5) is 45 px from the centre both ways, about 64 px in all and more than the radius
        // of 50.
        QTest::newRow("circle") << int(ShapeElement::Kind::Circle) << QPoint(50, 50) << QPoint(5, 5);
        // The triangle (0, 0), (0, 100), (100, 100) is the half of the box where y is greater than
        // x, so (20, 80) is inside and (80, 20) outside.
        QTest::newRow("polygon") << int(ShapeElement::Kind::Polygon) << QPoint(20, 80) << QPoint(80, 20);
        // A quarter arc from the top clockwise to the right, 10 px wide on the circle's edge.
        QTest::newRow("arc") << int(ShapeElement::Kind::Arc) << QPoint(80, 20) << QPoint(20, 80);
    }

    void shapes_fill_where_they_should() {
        QFETCH(int, kind);
        QFETCH(QPoint, filled);
        QFETCH(QPoint, empty);
        SceneTree tree;
        auto* shape = new ShapeElement(ShapeElement::Kind(kind), tree.root());
        shape->set_size(100, 100);
        shape->set_colour(Qt::cyan);
        // Points and an arc are given to all three kinds, which keeps the setup common. What does
        // not belong to a kind must leave its drawing alone.
        shape->set_points(QPolygonF({QPointF(0, 0), QPointF(0, 100), QPointF(100, 100)}));
        // y points down, so -π/2 is the top, and a sweep of π/2 goes on to the right side. (80,
        // 20) is about 42 px from the centre, inside the band from 40 to 50 px; (20, 80) is just
        // as far away but in the opposite quarter.
        shape->set_arc(-std::numbers::pi / 2, std::numbers::pi / 2, 10);
        const QImage image = render(tree);
        QVERIFY_COLOUR(image, filled.x(), filled.y(), QColor(Qt::cyan));
        QVERIFY_COLOUR(image, empty.x(), empty.y(), QColor(Qt::black));
        // The hit test has to agree with the drawing: a point that is filled also counts as part
        // of the shape.
        QVERIFY(shape->has_point(QPointF(filled)));
    }

    void polylines_run_a_gradient_along_their_length() {
        SceneTree tree;
        auto* line = new PolylineElement(tree.root());
        line->set_points(QPolygonF({QPointF(20, 100), QPointF(100, 100), QPointF(180, 100)}));
        line->set_width(12);
        line->set_colours({Qt::red, Qt::blue});
        const QImage image = render(tree);
        // The line is 160 px long, and x 30 is 10 px along it, about 6 % of the way from red to
        // blue. The bounds are loose, so they check the direction of the gradient and not its
        // exact course.
        QVERIFY(image.pixelColor(30, 100).red() > 150);
        QVERIFY(image.pixelColor(30, 100).blue() < 120);
        QVERIFY(image.pixelColor(170, 100).blue() > 150);
        QVERIFY(image.pixelColor(170, 100).red() < 120);
        QVERIFY(image.pixelColor(16, 100).red() > 100); // the round cap reaches past the end point
        // At a width of 12 the line covers y 94 to 106, so y 120 is clear of it.
        QVERIFY_COLOUR(image, 100, 120, QColor(Qt::black));
    }

    void text_is_plain_elided_and_markup_is_safe() {
        SceneTree tree;
        auto* title = new TextElement(QStringLiteral("Guardião da Floresta Encantada"), 16, tree.root());
        title->set_size(80, 24);
        title->set_ellipsis(true);
        title->set_outline(2);
        const QImage image = render(tree);
        int lit = 0;
        for (int x = 0; x < 80; ++x) {
            for (int y = 0; y < 24; ++y) {
                lit += image.pixelColor(x, y).lightness() > 200 ? 1 : 0;
            }
        }
        // The count only shows that there is bright text in the box at all. Its exact value
        // depends on the fonts of the machine, so the bound is low.
        QVERIFY(lit > 30);
        for (int y = 0; y < 200; ++y) {
            // The column x = 85 lies 5 px past the box. The full title is much wider than 80 px
            // and has an outline too, so anything not held back would cross this column.
            QVERIFY_COLOUR(image, 85, y, QColor(Qt::black)); // clipped to its box
        }
        QVERIFY(TextDrawing::fitted(title->text(), title->style(), 80).endsWith(QChar(0x2026)));

        SceneTree rich_tree;
        auto* rule = new TextElement(QStringLiteral("[center][b][color=#FF0000]Grito[/color][/b][/center]"),
                                     20, rich_tree.root());
        rule->set_markup(true);
        rule->set_size(200, 40);
        rule->set_alignment(Qt::AlignTop);
        const QImage rich = render(rich_tree);
        // Red bold text, centred: lit pixels only in the middle, red ones among them.
        int red = 0, left_lit = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 200; ++x) {
                const QColor c = rich.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 80 ? 1 : 0;
                // Counts lit pixels in the left quarter. The one short word is centred in 200 px
                // and cannot reach there, so anything lit means the alignment was ignored or the
                // tags were drawn as text.
                left_lit += x < 50 && c.lightness() > 40 ? 1 : 0;
            }
        }
        QVERIFY(red > 20);
        QCOMPARE(left_lit, 0);

        // Plain text never reads markup: the tags show, so the drawing reaches further than the word.
        auto rightmost_lit = [&](const QString& text) {
            // Gives the largest x with a lit pixel, or -1 if nothing was drawn. A fresh tree for
            // each text keeps one measurement out of the next.
            SceneTree plain_tree;
            auto* plain = new TextElement(text, 14, plain_tree.root());
            plain->set_size(200, 30);
            const QImage drawn = render(plain_tree);
            int right = -1;
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 200; ++x) {
                    right = drawn.pixelColor(x, y).lightness() > 60 ? std::max(right, x) : right;
                }
            }
            return right;
        };
        // The tags add a dozen characters to the single x. A lead of more than 60 px is far beyond
        // what a difference between fonts could explain.
        QVERIFY(rightmost_lit(QStringLiteral("<b>[b]x[/b]</b>")) > rightmost_lit(QStringLiteral("x")) + 60);
    }

    void an_empty_wrapped_line_is_one_line_high() {
        SceneTree tree;
        auto* text = new TextElement(QStringLiteral("x\n\nx"), 16, tree.root());
        text->set_wrap(true);
        text->set_alignment(Qt::AlignLeft | Qt::AlignTop);
        // Taken from the element's own font, so the three rows fit whatever font the machine
        // supplies. The box is made exactly three lines high to leave no spare room that could
        // shift them.
        const qreal line = QFontMetricsF(text->style().font).height();
        text->set_size(200, 3 * line);
        const QImage image = render(tree);
        auto lit_rows = [&](int from, int to) {
            int lit = 0;
            for (int y = from; y < to; ++y) {
                for (int x = 0; x < 40; ++x) {
                    lit += image.pixelColor(x, y).lightness() > 100 ? 1 : 0;
                }
            }
            return lit;
        };
        QVERIFY(lit_rows(0, int(line)) > 0);
        // The height of a line can be a fraction, and letters may blur over its edge. One pixel is
        // therefore left out at each side of the empty row before it is expected to be dark.
        QCOMPARE(lit_rows(int(line) + 1, int(2 * line) - 1), 0);
        QVERIFY(lit_rows(int(2 * line), int(3 * line)) > 0); // the last line on the third row
    }

    void svg_icons_are_rasterised_once_per_text() {
        // The store of icons is shared by the process. Unless it is emptied first, the counts
        // below would depend on which tests ran before.
        SvgIcons::clear();
        const QString svg = QStringLiteral(
            "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>"
            "<rect x='0' y='0' width='24' height='24' fill='#00ff00'/></svg>");
        QVERIFY(!SvgIcons::rasterise(svg).isNull());
        QVERIFY(!SvgIcons::rasterise(svg).isNull());
        // Two requests with the same text must leave one entry, so the second was answered from
        // the first.
        QCOMPARE(SvgIcons::cached_count(), 1);
        QVERIFY(SvgIcons::rasterise(QStringLiteral("<svg broken")).isNull());
        QCOMPARE(SvgIcons::cached_count(), 1); // a failure stores nothing

        SceneTree tree;
        auto* icon = new SvgIconElement(tree.root());
        icon->set_svg(svg);
        icon->set_size(48, 48);
        QVERIFY_COLOUR(render(tree), 24, 24, QColor(Qt::green));
    }

    void a_cached_subtree_is_redrawn_only_when_its_content_changes() {
        SceneTree tree;
        auto* card = tree.root()->add_child(new Element(), QStringLiteral("Card"));
        card->set_size(60, 80);
        card->set_cached(true, 4);
        int draws = 0;
        auto* face = new CustomDrawElement(
            [&](QPainter& p, const DrawState& state, const CustomDrawElement& self) {
                // Counts how often the contents are really drawn. The pixels alone could not tell
                // a kept picture from one made again.
                ++draws;
                p.fillRect(self.rect(), state.apply(QColor(200, 0, 0)));
            },
            card);
        face->set_size(60, 80);
        QVERIFY_COLOUR(render(tree), 30, 40, QColor(200, 0, 0));
        QCOMPARE(draws, 1);

        // Moving, turning or tinting the cached element reuses its picture.
        card->set_position(100, 100);
        card->set_modulate(1, 1, 1, 1);
        QImage image = render(tree);
        // The card now starts at (100, 100), so the middle of its 60 × 80 face is at (130, 140),
        // and the old middle at (30, 40) must be empty.
        QVERIFY_COLOUR(image, 130, 140, QColor(200, 0, 0));
        QVERIFY_COLOUR(image, 30, 40, QColor(Qt::black));
        QCOMPARE(draws, 1);

        // A change inside redraws it.
        face->set_size(30, 80);
        image = render(tree);
        QCOMPARE(draws, 2);
        // The face has shrunk from 60 to 30 px and ends at x 130. x 145 was red before, so black
        // there shows that the kept picture was replaced and not reused.
        QVERIFY_COLOUR(image, 145, 140, QColor(Qt::black));

        // Shown larger than it was made, it is made again so it stays sharp.
        card->set_scale(2.0);
        render(tree);
        QCOMPARE(draws, 3);
    }

    void a_still_turned_cached_element_is_shown_from_its_turned_picture() {
        SceneTree tree;
        tree.set_size(QSizeF(200, 200));
        auto* card = tree.root()->add_child(new Element(), QStringLiteral("Card"));
        card->set_size(100, 100);
        card->set_position(50, 50);
        // The card turns about its middle, which stays at (100, 100) at whatever angle. That makes
        // the middle a good place to compare the two ways of drawing.
        card->set_pivot_centered();
        card->set_cached(true);
        auto* face = new SpriteElement(card);
        face->set_picture(stripes());
        face->set_size(100, 100);
        card->set_rotation(0.3);
        SceneRenderer renderer;
        QImage first(200, 200, QImage::Format_ARGB32_Premultiplied);
        // One renderer serves all these paints and the target is wiped first, so differences
        // between two paints come from how the card is drawn and not from leftover pixels.
        auto paint = [&](QImage& target) {
            target.fill(Qt::black);
            QPainter p(&target);
            renderer.paint(tree, p);
        };
        paint(first); // turning: drawn transformed
        QVERIFY(card->_posed_picture().image.isNull());
        QImage still(200, 200, QImage::Format_ARGB32_Premultiplied);
        paint(still); // held still: drawn from a turned picture, at the same pixels
        QVERIFY(!card->_posed_picture().image.isNull());
        // A QImage's cache key stays the same as long as its pixels are not touched or replaced.
        // Comparing keys thus tells whether the turned picture was kept or made anew, even if both
        // would look alike.
        const qint64 made = card->_posed_picture().image.cacheKey();
        int differing = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                differing += close_to(first.pixelColor(x, y), still.pixelColor(x, y), 40) ? 0 : 1;
            }
        }
        // The turned picture is sampled differently from a direct drawing, mostly where two
        // stripes meet and along the outline. 800 of the 40000 pixels, or 2 %, may differ by more
        // than 40 in a channel.
        QVERIFY2(differing < 800, qPrintable(QString::number(differing))); // along the edges at most
        QVERIFY_COLOUR(still, 100, 100, first.pixelColor(100, 100));
        card->set_position(60, 50); // moving keeps the turned picture
        paint(still);
        QCOMPARE(card->_posed_picture().image.cacheKey(), made);
        QVERIFY_COLOUR(still, 110, 100, first.pixelColor(100, 100));
        card->set_rotation(0.5); // turning again draws transformed, then makes a new one
        paint(still);
        paint(still);
        QVERIFY(card->_posed_picture().image.cacheKey() != made);
    }

    void only_the_part_that_changed_is_repainted() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        rect_at(tree.root(), QRectF(0, 0, 800, 600), QColor(20, 20, 20));
        auto* figure = rect_at(tree.root(), QRectF(100, 100, 50, 50), Qt::red);
        SceneRenderer renderer;
        QImage scratch(800, 600, QImage::Format_ARGB32_Premultiplied);
        // Asking and painting go together here: damage() by itself does not mark anything as
        // shown, so without the painting the next call would name the same region again.
        const auto painted = [&] { // what a frame asks for, then paints
            const QRegion part = renderer.damage(tree, QSize(800, 600));
            QPainter p(&scratch);
            renderer.paint_area(tree, p, part);
            return part;
        };
        QCOMPARE(painted(), QRegion(0, 0, 800, 600)); // first: all of it
        QVERIFY(painted().isEmpty());                 // nothing moved
        figure->set_position(120, 100);
        // Asked without painting, so that the region can be checked first and then painted onto a
        // separate target below.
        const QRegion moved = renderer.damage(tree, QSize(800, 600));
        // The square went from x 100 to 120 and is 50 wide, so both places together span 70.
        // Taking the region away from them must leave nothing; the region itself may be a little
        // larger, which the next check keeps within bounds.
        QVERIFY((QRegion(100, 100, 70, 50) - moved).isEmpty()); // where it was and where it is
        QVERIFY(moved.boundingRect().width() < 200 && moved.boundingRect().height() < 200);

        // Painting that part leaves the rest of the picture as it was.
        QImage target = render(tree, 800, 600);
        // Blue is not in the scene, so a pixel still blue afterwards was not touched by the
        // partial paint.
        target.fill(Qt::blue);
        {
            QPainter p(&target);
            renderer.paint_area(tree, p, moved);
        }
        QVERIFY_COLOUR(target, 130, 120, QColor(Qt::red));
        QVERIFY_COLOUR(target, 105, 120, QColor(20, 20, 20));
        QVERIFY_COLOUR(target, 600, 400, QColor(Qt::blue));

        // An element that draws without a size of its own repaints everything when it changes.
        auto* spark =
            new CustomDrawElement([](QPainter&, const DrawState&, const CustomDrawElement&) {}, tree.root());
        QCOMPARE(painted(), QRegion(0, 0, 800, 600));
        spark->set_position(5, 5);
        QCOMPARE(painted(), QRegion(0, 0, 800, 600));
        figure->set_modulate(1, 1, 1, 0.5);
        // The spark is still in the tree but did not change this time, so it must not widen the
        // region beyond the figure.
        QVERIFY(painted().boundingRect().width() < 200);
    }

    // A subtree drawn in visible steps repaints once its drawing moved a device pixel or its tint
    // changed by 1/128, and until then is drawn where it was shown; the rest repaints every change.
    void a_subtree_drawn_in_steps_repaints_only_visible_changes() {
        SceneTree tree;
        tree.set_size(QSizeF(400, 300));
        rect_at(tree.root(), QRectF(0, 0, 400, 300), QColor(20, 20, 20));
        auto* holder = new Element(tree.root());
        holder->set_drawn_in_steps(true);
        auto* stepped = rect_at(holder, QRectF(0, 0, 40, 40), Qt::red);
        stepped->set_position(100, 100);
        auto* plain = rect_at(tree.root(), QRectF(300, 100, 40, 40), Qt::green);
        SceneRenderer renderer;
        QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
        const auto painted = [&] {
            const QRegion part = renderer.damage(tree, QSize(400, 300));
            QPainter p(&target);
            renderer.paint_area(tree, p, part);
            return part;
        };
        painted();
        int repaints = 0;
        for (int i = 1; i <= 20; ++i) {
            // After three frames the square is 0.9 px away from where it was shown, which is under
            // a pixel, and nothing is asked for. The fourth makes it 1.2 px and repaints. The
            // distance is then counted from the new place, giving 20 / 4 = 5 repaints.
            stepped->set_position(100 + 0.3 * i, 100); // 0.3 px a frame
            repaints += painted().isEmpty() ? 0 : 1;
            // Drawn where it was last shown: never more than a pixel behind, so the pixel 38 px
            // past where it is now is still red (it turns grey if the square stops following).
            QVERIFY_COLOUR(target, int(100 + 0.3 * i) + 38, 120, QColor(Qt::red));
        }
        QCOMPARE(repaints, 5); // at 1.2, 2.4, 3.6, 4.8 and 6.0 px (every fourth frame)
        // The last repaint was at 6.0 px, so the left edge stands at x 106 and x 105 shows the
        // ground again.
        QVERIFY_COLOUR(target, 106, 120, QColor(Qt::red));
        QVERIFY_COLOUR(target, 105, 120, QColor(20, 20, 20));

        // Alpha is held to the same steps as the colours. Half a step goes unnoticed, and one and
        // a half steps, counted from the tint last shown, ask for a repaint.
        stepped->set_modulate(1, 1, 1, 1.0f - 0.5f / 128.0f); // under a visible step
        QVERIFY(painted().isEmpty());
        stepped->set_modulate(1, 1, 1, 1.0f - 1.5f / 128.0f);
        QVERIFY(!painted().isEmpty());
        // The corner farthest from the turning point is a diagonal of about 56.6 px away. It moves
        // by the angle times that distance, 0.057 px here and 1.7 px at an angle of 0.03.
        stepped->set_rotation(0.001); // a corner moves 0.06 px
        QVERIFY(painted().isEmpty());
        stepped->set_rotation(0.03); // 1.7 px
        QVERIFY(!painted().isEmpty());

        plain->set_position(300.3, 100); // not stepped: every change repaints
        QVERIFY(!painted().isEmpty());
    }

    // A pulsing tint inside a subtree drawn in steps is drawn at 1/128 steps of its colour, the same
    // in a full render and a repainted part: tints a step apart look the same, the next step not.
    void a_tint_drawn_in_steps_takes_steps_of_1_128() {
        SceneTree tree;
        tree.set_size(QSizeF(120, 80));
        rect_at(tree.root(), QRectF(0, 0, 120, 80), QColor(20, 20, 20));
        auto* holder = new Element(tree.root());
        holder->set_drawn_in_steps(true);
        auto* sprite = new SpriteElement(holder);
        sprite->set_picture(solid(40, 40, QColor(100, 150, 200)));
        place(sprite, QRectF(10, 10, 40, 40));
        auto* plain = new SpriteElement(tree.root());
        plain->set_picture(solid(40, 40, QColor(100, 150, 200)));
        place(plain, QRectF(60, 10, 40, 40));
        // Both sprites get the same tint, so a difference between them can only come from one of
        // them being drawn in steps.
        const auto shown = [&](float red) {
            sprite->set_self_modulate(QVector4D(red, 1, 1, 1));
            plain->set_self_modulate(QVector4D(red, 1, 1, 1));
            return SceneRenderer::render(tree, QSize(120, 80));
        };
        // 1.0601 * 128 is 135.7 and 1.0660 * 128 is 136.4, both rounded to 136, while 1.0703 * 128
        // is 137.0. For the plain sprite the red values are 106.0 and 106.6, which round to
        // different numbers.
        const QImage a = shown(1.0601f);
        const QImage b = shown(1.0660f); // the same step: 136/128
        QCOMPARE(a.pixelColor(30, 30), b.pixelColor(30, 30));
        QCOMPARE(a.pixelColor(30, 30).red(), 106);                          // 100 * 136/128
        QVERIFY(a.pixelColor(80, 30) != b.pixelColor(80, 30));              // not drawn in steps: exact
        QVERIFY(shown(1.0703f).pixelColor(30, 30) != a.pixelColor(30, 30)); // 137/128

        DrawList list;
        list.build(tree.root(), QTransform(), DrawList::Mode::Render);
        for (const DrawItem& item : list.items) {
            if (item.element == sprite) {
                // 137/128 has an exact float value, because the divisor is a power of two, so the
                // two can be compared without a tolerance.
                QCOMPARE(item.drawn_tint().x(), 137.0f / 128.0f);
            }
        }
        QCOMPARE(sprite->self_modulate().x(), 1.0703f); // the element keeps its exact tint
    }

    void shapes_without_a_size_repaint_only_around_their_points_data() {
        QTest::addColumn<bool>("polyline");
        QTest::newRow("polygon") << false;
        QTest::newRow("polyline") << true;
    }

    void shapes_without_a_size_repaint_only_around_their_points() {
        QFETCH(bool, polyline);
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        rect_at(tree.root(), QRectF(0, 0, 800, 600), QColor(20, 20, 20));
        // The points span x 300 to 360 and y 200 to 260. The region allowed below is 10 px larger
        // on each side, room for half the line's width of 8 and for blurred edges.
        const QPolygonF points{QPointF(300, 200), QPointF(360, 210), QPointF(330, 260)};
        Element* shape = nullptr;
        if (polyline) {
            auto* line = new PolylineElement(tree.root());
            line->set_points(points);
            line->set_width(8);
            shape = line;
        } else {
            auto* polygon = new ShapeElement(ShapeElement::Kind::Polygon, tree.root());
            polygon->set_points(points);
            shape = polygon;
        }
        SceneRenderer renderer;
        QImage screen(800, 600, QImage::Format_ARGB32_Premultiplied);
        const auto painted = [&] {
            const QRegion part = renderer.damage(tree, QSize(800, 600));
            QPainter p(&screen);
            renderer.paint_area(tree, p, part);
            return part;
        };
        QCOMPARE(painted(), QRegion(0, 0, 800, 600));
        shape->set_opacity(0.5); // a pulse
        const QRegion faded = painted();
        QVERIFY(!faded.isEmpty());
        QVERIFY2((faded - QRect(290, 190, 80, 80)).isEmpty(), "only around its points");
        // A region that is too small would satisfy the check before this one; the comparison with
        // the full render catches it, as old pixels would be left on the screen.
        QCOMPARE(screen, SceneRenderer::render(tree, QSize(800, 600)));
    }

    void particles_repaint_only_around_themselves() {
        SceneTree tree;
        tree.set_size(QSizeF(800, 600));
        rect_at(tree.root(), QRectF(0, 0, 800, 600), QColor(20, 20, 20));
        auto* holder = new Element(tree.root());
        holder->set_position(400, 300);
        holder->set_scale(2.0);
        auto* sparks = new ParticleEmitter(holder);
        ParticleSettings settings;
        settings.amount = 6;
        settings.lifetime = 0.5;
        // One fixed speed, no gravity and a spread to all sides make the reach of the particles
        // known beforehand, although their directions are not.
        settings.speed_min = settings.speed_max = 60.0;
        settings.spread = 180.0;
        settings.gravity = QPointF(0, 0);
        settings.dot_size = QSizeF(6, 6);
        sparks->set_settings(settings);
        SceneRenderer renderer;
        QImage screen(800, 600, QImage::Format_ARGB32_Premultiplied);
        screen.fill(Qt::magenta);
        const auto frame = [&] { // as the window: the frame runs, then what it changed is painted
            // Here the clock steps before damage() is asked, the other way round from
            // PartRepaintedWindow. The particles move in the step, so the region already covers
            // their new places when it is painted.
            FrameClock::instance().step(1.0 / 60);
            const QRegion part = renderer.damage(tree, QSize(800, 600));
            QPainter p(&screen);
            for (const QRect& r : part) {
                p.fillRect(r, Qt::black);
            }
            renderer.paint_area(tree, p, part);
            return part;
        };
        frame(); // the first paint covers it all
        // Particles travel 60 units a second for half a second, scaled by 2: within 60 units and
        // their size of the holder, whatever their direction.
        const QRect reach(400 - 80, 300 - 80, 160, 160);
        int frames_with_particles = 0;
        // 40 frames are about 0.67 s, longer than the lifetime of 0.5 s, so particles also die and
        // leave places to repaint during the loop.
        for (int i = 0; i < 40; ++i) {
            const QRegion part = frame();
            QVERIFY2((part - reach).isEmpty(), "repainted only around the particles");
            frames_with_particles += sparks->active_count() > 0 ? 1 : 0;
        }
        QVERIFY(frames_with_particles > 20);
        frame();
        QCOMPARE(screen, SceneRenderer::render(tree, QSize(800, 600)));

        // Once stopped, the last particles' places are repainted and then nothing more.
        sparks->set_emitting(false);
        // Particles already in flight live on after the emitter stops. 40 frames outlast the
        // lifetime of 0.5 s, or 30 frames, so none is left at the end.
        for (int i = 0; i < 40; ++i) {
            frame();
        }
        QCOMPARE(sparks->active_count(), 0);
        QVERIFY(frame().isEmpty());
        QCOMPARE(screen, SceneRenderer::render(tree, QSize(800, 600)));
    }

    void painting_only_what_changed_shows_what_a_full_render_shows_data() {
        QTest::addColumn<Change>("change");
        // True marks the changes that empty an element's old place altogether. The others are
        // checked by their pixels alone.
        QTest::addColumn<bool>("old_place_damaged"); // where the footer, or the red square, was
        QTest::newRow("relayout") << Change::Relayout << true;
        QTest::newRow("freed") << Change::Freed << true;
        QTest::newRow("hidden") << Change::Hidden << true;
        QTest::newRow("moved") << Change::Moved << true;
        QTest::newRow("reordered") << Change::Reordered << false;
        QTest::newRow("z index") << Change::RaisedZ << false;
        QTest::newRow("faded") << Change::Faded << false;
        QTest::newRow("clipped") << Change::Clipped << false;
        QTest::newRow("scrolled") << Change::Scrolled << false;
        QTest::newRow("cached content") << Change::CachedContent << false;
        QTest::newRow("content scale") << Change::ContentScale << false;
        QTest::newRow("after the frame asked") << Change::AfterTheFrame << false;
        QTest::newRow("window system part") << Change::WindowSystemPart << false;
    }

    void painting_only_what_changed_shows_what_a_full_render_shows() {
        QFETCH(Change, change);
        QFETCH(bool, old_place_damaged);
        PartRepaintedWindow w;
        w.settle();
        // Checked before the change as well, so a failure further down is down to the change and
        // not to the first paint.
        QCOMPARE(w.screen, SceneRenderer::render(w.tree, WINDOW));
        // Worked out before apply(), because the footer moves and the high square is deleted by
        // the change. The casts give the three branches one common pointer type, which the
        // conditional operator needs.
        const QRectF old_place = on_screen(change == Change::Relayout ? static_cast<Element*>(w.footer)
                                           : change == Change::Freed  ? static_cast<Element*>(w.high)
                                                                      : w.low);
        for (const bool back : {false, true}) {
            apply(w, change, back);
            w.settle();
            QVERIFY(!w.tree.is_dirty());
            if (!back && old_place_damaged) {
                // The rectangle is rounded outwards to whole pixels before it is compared. Nothing
                // left after the subtraction means the old place was asked for in full, perhaps
                // over several frames.
                QVERIFY2((QRegion(old_place.toAlignedRect()) - w.asked).isEmpty(),
                         "its old place is repainted");
            }
            QCOMPARE(w.screen, SceneRenderer::render(w.tree, WINDOW));
        }
    }

    void a_part_repainted_inside_or_across_a_clip_shows_what_a_full_render_shows_data() {
        QTest::addColumn<ClipShape>("shape");
        QTest::newRow("rectangle") << ClipShape::Rect;
        QTest::newRow("rounded") << ClipShape::RoundedRect;
        QTest::newRow("ellipse") << ClipShape::Ellipse;
    }

    // Content larger than its clip, under a square moving well inside the clip (the clip lets all
    // of the part through), then across its edge and out (the clip still cuts the content there),
    // under a scaled clip and a turned one; a drawing without a size of its own over it.
    void a_part_repainted_inside_or_across_a_clip_shows_what_a_full_render_shows() {
        QFETCH(ClipShape, shape);
        SceneTree tree;
        tree.set_size(QSizeF(WINDOW));
        rect_at(tree.root(), QRectF(QPointF(0, 0), QSizeF(WINDOW)), QColor(30, 30, 30));
        auto* outer = new Element(tree.root());
        outer->set_position(40, 30);
        // Different scales for the two axes: the 140 × 100 clip covers 210 × 125 px on the screen,
        // and rounded corners become elliptical.
        outer->set_scale(QPointF(1.5, 1.25));
        auto* viewport = new Element(outer);
        viewport->set_size(140, 100);
        viewport->set_clip(shape, 30);
        rect_at(viewport, QRectF(-30, -30, 200, 160), QColor(0, 160, 200));
        ShapeElement* mover = rect_at(viewport, QRectF(60, 40, 12, 12), Qt::yellow);
        // Translucent and on top of the mover, so painting it twice over a pixel, or leaving it
        // out of a part, would show as a different colour. It does not change itself and so does
        // not ask for the whole window.
        new CustomDrawElement( // draws without a size of its own, over the mover
            [](QPainter& p, const DrawState&, const CustomDrawElement&) {
                p.fillRect(QRectF(-50, -50, 300, 250), QColor(120, 0, 0, 90));
            },
            viewport);
        auto* turned = new Element(tree.root());
        turned->set_position(250, 150);
        turned->set_rotation(0.4);
        turned->set_size(40, 40);
        turned->set_clip(shape, 10);
        rect_at(turned, QRectF(-10, -10, 60, 60), Qt::green);
        ShapeElement* spinner = rect_at(turned, QRectF(14, 14, 8, 8), Qt::red);
        SceneRenderer renderer;
        QImage screen(WINDOW, QImage::Format_ARGB32_Premultiplied);
        screen.fill(Qt::magenta);
        const auto frame = [&] {
            const QRegion part = renderer.damage(tree, WINDOW);
            QPainter p(&screen);
            for (const QRect& r : part) {
                p.fillRect(r, Qt::black);
            }
            renderer.paint_area(tree, p, part);
        };
        frame();
        // The first two places lie well inside the clip. At x -6 the 12 px square is cut in half
        // by the left edge, at (130, 90) it sticks out over the lower right corner by 2 px both
        // ways, and at last it returns to where it began.
        const QPointF places[] = {{64, 44}, {70, 46}, {-6, 40}, {130, 90}, {60, 40}};
        for (const QPointF& at : places) {
            mover->set_position(at);
            // A fifth of the same steps suits the smaller clip and puts the spinner on fractions
            // of a pixel: (64, 44) becomes (12.8, 8.8).
            spinner->set_position(at / 5);
            frame();
            QCOMPARE(screen, SceneRenderer::render(tree, WINDOW));
        }
    }

    void a_moving_picture_repaints_all_it_drew_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("nine");
        QTest::addColumn<bool>("turning");
        for (const bool turning : {true, false}) {
            const char* how = turning ? "turned and scaled" : "moved and scaled";
            // Adds one row per way of drawing, run once for turning and once for upright movement,
            // twelve rows in all.
            const auto row = [&](const char* name, int mode, bool nine) {
                QTest::addRow("%s, %s", name, how) << mode << nine << turning;
            };
            row("kept at its size, past its rectangle", int(StretchMode::Keep), false);
            row("kept centred, past its rectangle", int(StretchMode::KeepCentered), false);
            row("scaled", int(StretchMode::Scale), false);
            row("covering", int(StretchMode::KeepAspectCovered), false);
            row("tiled", int(StretchMode::Tile), false);
            row("nine slices", int(StretchMode::Scale), true);
        }
    }
    // Repainted only where it was and is: the same pixels as a full render, also when drawn from a
    // copy scaled to the device pixels it covers.
    void a_moving_picture_repaints_all_it_drew() {
        QFETCH(int, mode);
        QFETCH(bool, nine);
        QFETCH(bool, turning);
        SceneTree tree;
        tree.set_size(QSizeF(WINDOW));
        rect_at(tree.root(), QRectF(QPointF(0, 0), QSizeF(WINDOW)), QColor(30, 30, 30));
        auto* sprite = new SpriteElement(tree.root());
        // The picture is 44 × 30 and the element only 20 × 16. In the Keep modes it reaches far
        // beyond the element's rectangle, so a region taken from that rectangle would leave traces
        // behind.
        sprite->set_picture(stripes().scaled(44, 30));
        sprite->set_stretch(StretchMode(mode));
        if (nine) {
            sprite->set_nine_slice(QMarginsF(6, 6, 6, 6));
        }
        sprite->set_size(20, 16);
        // Brightens red and darkens green, so the picture cannot be drawn as it is and has to be
        // tinted as well as scaled.
        sprite->set_modulate(1.3f, 0.8f, 1, 1);
        SceneRenderer renderer;
        QImage screen(WINDOW, QImage::Format_ARGB32_Premultiplied);
        screen.fill(Qt::magenta);
        const QPointF places[] = {{40, 40}, {47, 43}, {120, 60}, {121.5, 90.25}, {200, 100}};
        for (int step = 0; step < 5; ++step) {
            sprite->set_position(places[step]);
            sprite->set_rotation(turning ? step * 0.3 : 0.0);
            // Scale and angle change along with the place. At step 4 the scale is 1.8 and the
            // angle 1.2, so the old and the new outline differ in size and not just in position.
            sprite->set_scale(1.0 + step * 0.2);
            const QRegion part = renderer.damage(tree, WINDOW);
            QPainter p(&screen);
            for (const QRect& r : part) {
                p.fillRect(r, Qt::black);
            }
            renderer.paint_area(tree, p, part);
            p.end();
            QCOMPARE(screen, SceneRenderer::render(tree, WINDOW));
        }
    }

    void a_moving_box_or_text_repaints_all_it_drew_data() {
        QTest::addColumn<bool>("text");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("turning");
        QTest::newRow("style box with a soft shadow") << false << 1.0 << false;
        QTest::newRow("text with an outline") << true << 1.0 << false;
        QTest::newRow("style box, high DPI") << false << 1.5 << false;
        QTest::newRow("text, high DPI") << true << 1.5 << false;
        QTest::newRow("style box, turned") << false << 1.0 << true;
        QTest::newRow("text, turned, high DPI") << true << 1.5 << true;
    }
    // Moved to fractions of a pixel, scaled by steps that are no quarter and turned: repainted in
    // part, the same pixels as a full render.
    void a_moving_box_or_text_repaints_all_it_drew() {
        QFETCH(bool, text);
        QFETCH(qreal, ratio);
        QFETCH(bool, turning);
        SceneTree tree;
        tree.set_size(QSizeF(WINDOW));
        rect_at(tree.root(), QRectF(QPointF(0, 0), QSizeF(WINDOW)), QColor(30, 30, 30));
        Element* mover = nullptr;
        if (text) {
            auto* label = new TextElement(QStringLiteral("7 ⚔ 12"), 18, tree.root());
            label->set_outline(2);
            label->set_size(60, 26);
            mover = label;
        } else {
            StyleBoxFlat box;
            // Box and shadow are both translucent, so a pixel painted twice, or once without the
            // ground beneath it, differs from the full render.
            box.bg_color = QColor(200, 120, 40, 220);
            box.set_corner_radius_all(9);
            box.shadow_size = 6;
            box.shadow_color = QColor(255, 220, 80, 200);
            mover = new StyleBoxElement(box, tree.root());
            mover->set_size(QSizeF(44, 52));
        }
        mover->set_modulate(1.2f, 0.9f, 0.7f, 1);
        // At a ratio of 1.5 the image is 450 × 300 pixels. The region stays in logical units, so
        // its edges can fall between two device pixels there.
        const QSize pixels(int(WINDOW.width() * ratio), int(WINDOW.height() * ratio));
        SceneRenderer renderer;
        QImage screen(pixels, QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, the painter takes logical coordinates, so the same region and
        // fillRect calls serve both ratios.
        screen.setDevicePixelRatio(ratio);
        screen.fill(Qt::magenta);
        const QPointF places[] = {{40, 40}, {47.3, 43.6}, {120.2, 60.9}, {121.5, 90.25}, {200.7, 100.1}};
        for (int step = 0; step < 5; ++step) {
            mover->set_position(places[step]);
            mover->set_scale(1.0 + step * 0.13);
            mover->set_rotation(turning ? 0.2 + step * 0.35 : 0.0);
            const QRegion part = renderer.damage(tree, WINDOW);
            QPainter p(&screen);
            for (const QRect& r : part) {
                p.fillRect(r, Qt::black);
            }
            renderer.paint_area(tree, p, part, ratio);
            p.end();
            QImage whole = SceneRenderer::render(tree, WINDOW, ratio);
            // QCOMPARE also looks at the pixel ratio of two images, so both must carry the same
            // one to count as equal.
            whole.setDevicePixelRatio(ratio);
            QCOMPARE(screen, whole);
        }
    }

    // A whole paint between asking what changed and painting it: the part painted after it still
    // shows what a full render shows, and the next question sees only what changed since.
    void a_whole_paint_between_asking_and_painting_a_part_is_taken_into_account() {
        BackdropScreen screen;
        SceneRenderer renderer;
        QImage target(WINDOW, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::black);
        for (int f = 0; f < 4; ++f) {
            screen.change(f);
            const QRegion part = renderer.damage(screen.tree, WINDOW);
            if (f == 2) {
                // This painter ends with its block, before the next one starts: an image can have
                // just one active painter. No wiping is needed for this full paint, because the
                // opaque backdrop covers the whole window.
                QPainter whole(&target);
                renderer.paint(screen.tree, whole);
            }
            QPainter p(&target);
            for (const QRect& r : part) {
                p.fillRect(r, Qt::black);
            }
            renderer.paint_area(screen.tree, p, part);
            p.end();
            QVERIFY2(target == SceneRenderer::render(screen.tree, WINDOW), qPrintable(QString::number(f)));
        }
        screen.mover->set_position(200, 60);
        const QRegion next = renderer.damage(screen.tree, WINDOW);
        // The mover is now at (200, 60) and 30 px wide, and the rectangle checked lies 5 px inside
        // it. The check after it makes sure the region is still less than the whole window, so the
        // full paint did not make the renderer forget what it showed.
        QVERIFY(next.contains(QRect(205, 65, 20, 20)));
        QVERIFY(!(QRegion(QRect(QPoint(0, 0), WINDOW)) - next).isEmpty());
    }

    void what_held_still_comes_from_a_kept_picture_with_the_same_pixels() {
        BackdropScreen screen;
        SceneRenderer renderer;
        QImage target(WINDOW, QImage::Format_ARGB32_Premultiplied);
        int from_picture = 0;
        for (int f = 0; f < 30; ++f) {
            screen.change(f);
            target.fill(Qt::black);
            QPainter p(&target);
            renderer.paint(screen.tree, p);
            p.end();
            // Counts a frame when at most half of its items were drawn one by one, which means the
            // rest came from the kept picture.
            from_picture += renderer.last_drawn_count() <= renderer.last_item_count() / 2 ? 1 : 0;
            QCOMPARE(target, SceneRenderer::render(screen.tree, WINDOW)); // drawn by a renderer without it
        }
        // Half of the 30 frames is enough. The others are left for frames in which the picture is
        // first made or has to change, as when the text, the deletion or the new shape comes in.
        QVERIFY2(from_picture >= 15, qPrintable(QString::number(from_picture)));
    }

    // Thirty dots move over forty still squares; ten of them stop (too few to make the picture
    // again: it stands for what it holds and the stopped dots are drawn one by one), then all of
    // them stop and, once they have held still for two seconds of frames, the picture is made
    // again with them.
    void the_kept_picture_stands_while_a_few_items_come_to_rest() {
        SceneTree tree;
        tree.set_size(QSizeF(WINDOW));
        auto* backdrop = new SpriteElement(tree.root());
        backdrop->set_picture(solid(8, 8, QColor(20, 30, 40)));
        backdrop->set_size(QSizeF(WINDOW));
        for (int i = 0; i < 40; ++i) {
            rect_at(tree.root(), QRectF(4 + (i % 10) * 30, 4 + (i / 10) * 22, 20, 14),
                    QColor::fromHsv(i * 9, 180, 200, 220));
        }
        std::vector<ShapeElement*> dots;
        for (int i = 0; i < 30; ++i) {
            dots.push_back(
                rect_at(tree.root(), QRectF(10 + (i % 10) * 30, 110 + (i / 10) * 30, 6, 6), Qt::white));
        }
        SceneRenderer renderer;
        QImage target(WINDOW, QImage::Format_ARGB32_Premultiplied);
        for (int f = 0; f < 156; ++f) {
            // All thirty dots move up to frame 11, the last twenty up to frame 23 and none after
            // that. The loop below starts at 30 - moving, so with 20 moving the dots 0 to 9 stand
            // still.
            const int moving = f < 12 ? 30 : f < 24 ? 20 : 0;
            for (int i = 30 - moving; i < 30; ++i) {
                // f % 5 differs from one frame to the next, so a dot that is meant to move does
                // change its place in every frame.
                dots[size_t(i)]->set_position(10 + (i % 10) * 30 + (f % 5), 110 + (i / 10) * 30 + (f % 3));
            }
            target.fill(Qt::black);
            QPainter p(&target);
            renderer.paint(tree, p);
            p.end();
            QCOMPARE(target, SceneRenderer::render(tree, WINDOW));
            if (f >= 4 && f < 24) {
                // The limit is the number of dots, moving or stopped. The backdrop and the forty
                // squares must come from the picture; the first four frames are left out because
                // it has to be made first.
                QVERIFY2(renderer.last_drawn_count() <= 30, qPrintable(QString::number(f)));
            }
            if (f >= 150) {
                // The last move is on frame 23. Two seconds are 120 frames, so by frame 150 the
                // picture has been made again with all the dots in it and nothing is drawn singly.
                QCOMPARE(renderer.last_drawn_count(), 0);
            }
        }
    }

    // A square that moves every third frame (as a figure drawn in steps does) stays out of the kept
    // picture while it keeps moving: the rest holds still from frame to frame and comes from it.
    void what_moves_now_and_then_stays_out_of_the_kept_picture() {
        BackdropScreen screen;
        SceneRenderer renderer;
        QImage target(WINDOW, QImage::Format_ARGB32_Premultiplied);
        int from_picture = 0;
        for (int f = 0; f < 40; ++f) {
            if (f % 3 == 0) {
                // Switches between x 5 on frames 0, 6, 12 and x 25 on frames 3, 9, 15, so the
                // value is a new one each time and counts as a change.
                screen.mover->set_position(f % 6 == 0 ? 5 : 25, 40);
            }
            target.fill(Qt::black);
            QPainter p(&target);
            renderer.paint(screen.tree, p);
            p.end();
            from_picture += f >= 10 && renderer.last_drawn_count() <= renderer.last_item_count() / 2 ? 1 : 0;
            QCOMPARE(target, SceneRenderer::render(screen.tree, WINDOW));
        }
        // Frames 10 to 39 are 30 frames, so not one of them may fall back to drawing item by item.
        // Taking the square into the picture during its two still frames would force a new picture
        // at its next move.
        QCOMPARE(from_picture, 30);
    }

    void a_screen_without_an_opaque_backdrop_is_drawn_item_by_item() {
        BackdropScreen screen;
        // Just under full opacity: the ground shows through the backdrop, so a picture made from
        // it could not stand in for everything beneath.
        screen.backdrop->set_modulate(1, 1, 1, 0.99);
        SceneRenderer renderer;
        QImage target(WINDOW, QImage::Format_ARGB32_Premultiplied);
        for (int f = 0; f < 6; ++f) {
            screen.change(f);
            target.fill(Qt::black);
            QPainter p(&target);
            renderer.paint(screen.tree, p);
            p.end();
            QVERIFY(renderer.last_drawn_count() > renderer.last_item_count() / 2);
            QCOMPARE(target, SceneRenderer::render(screen.tree, WINDOW));
        }
    }

    void what_an_opaque_picture_covers_is_not_drawn_data() {
        QTest::addColumn<QRectF>("under");
        QTest::addColumn<QColor>("cover");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("wholly under")
            << QRectF(60, 60, 40, 40) << QColor(Qt::red) << false << QColor(Qt::red);
        // Starts at x 20, while the cover starts at x 30, so 10 px of it remain visible and it has
        // to be drawn.
        QTest::newRow("reaching out") << QRectF(20, 60, 40, 40) << QColor(Qt::red) << true << QColor(Qt::red);
        // The cover lets 5 of 255 through: red is 255 * 250 / 255 = 250, and green is 5, from the
        // hidden element. Leaving that element out would lose the green.
        QTest::newRow("under a translucent one")
            << QRectF(60, 60, 40, 40) << QColor(255, 0, 0, 250) << true << QColor(250, 5, 0);
    }

    void what_an_opaque_picture_covers_is_not_drawn() {
        QFETCH(QRectF, under);
        QFETCH(QColor, cover);
        QFETCH(bool, drawn);
        QFETCH(QColor, shown);
        SceneTree tree;
        int draws = 0;
        auto* hidden = new CustomDrawElement(
            [&](QPainter& p, const DrawState&, const CustomDrawElement& self) {
                ++draws;
                p.fillRect(self.rect(), Qt::green);
            },
            tree.root());
        place(hidden, under);
        auto* picture = new SpriteElement(tree.root());
        picture->set_picture(solid(10, 10, cover));
        place(picture, QRectF(30, 30, 120, 120));
        const QImage image = render(tree);
        // Only whether it was drawn matters, not how often.
        QCOMPARE(draws > 0, drawn);
        QVERIFY_COLOUR(image, 90, 90, shown);
    }

    void asking_for_the_changed_part_changes_nothing() {
        PartRepaintedWindow w;
        w.settle();
        w.low->set_position(20, 120);
        const QRegion first = w.renderer.damage(w.tree, WINDOW);
        QVERIFY(first.contains(QRect(150, 20, 60, 60)) && first.contains(QRect(20, 120, 60, 60)));
        // The question has no effect on what the renderer holds as shown. Asking twice gives the
        // same region until paint_area() has run.
        QCOMPARE(w.renderer.damage(w.tree, WINDOW), first); // not painted yet: still to be painted
        w.paint(first);
        QVERIFY(!w.tree.is_dirty());
        QVERIFY(w.renderer.damage(w.tree, WINDOW).isEmpty());
    }

    void a_frame_without_changes_paints_nothing() {
        SceneTree tree;
        auto* box = rect_at(tree.root(), QRectF(0, 0, 10, 10), Qt::white);
        QImage target(50, 50, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        SceneRenderer renderer;
        // The first call has nothing shown before it to compare with, so it paints even though
        // nothing was changed since the tree was built.
        QVERIFY(renderer.paint_if_changed(tree, painter));
        QVERIFY(!renderer.paint_if_changed(tree, painter));
        box->set_position(1, 0);
        QVERIFY(renderer.paint_if_changed(tree, painter));
        box->set_position(1, 0); // the same value is no change
        QVERIFY(!renderer.paint_if_changed(tree, painter));
        box->set_colour(Qt::red);
        QVERIFY(renderer.paint_if_changed(tree, painter));
    }

    void a_broken_placement_hides_only_its_subtree() {
        SceneTree tree;
        rect_at(tree.root(), QRectF(0, 0, 50, 50), Qt::white);
        auto* broken = rect_at(tree.root(), QRectF(0, 0, 100, 100), Qt::red);
        // A scale that is not a number gives no usable place on the screen. The element must drop
        // out of the drawing and of the pointer lookup without taking its siblings along.
        broken->set_scale(QPointF(qQNaN(), 1));
        auto* negative = rect_at(tree.root(), QRectF(60, 60, 10, 10), Qt::red);
        negative->set_size(-5, 10);
        // A negative width is held at 0 when it is set, and the height is left as given.
        QCOMPARE(negative->size(), QSizeF(0, 10));
        const QImage image = render(tree);
        // The broken element comes later in the tree and would cover the white one here with red
        // if it were drawn at its plain size.
        QVERIFY_COLOUR(image, 25, 25, QColor(Qt::white));
        QVERIFY_COLOUR(image, 75, 75, QColor(Qt::black));
        QVERIFY(!tree.input().element_at(QPointF(75, 75)));
    }

    // A large picture growing a pixel at a time and shrinking back, as a breathing figure does, is
    // drawn from scaled copies made in the memory of older ones: every frame shows exactly what a
    // fresh copy of that size shows, a partly see-through picture too.
    void a_large_picture_growing_and_shrinking_shows_fresh_scaled_pixels() {
        QImage picture(300, 200, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // Alpha runs from 128 to 255 with x, so no pixel is fully transparent but most
                // blend with the ground. Old contents left in reused memory would shine through
                // and change the result.
                picture.setPixelColor(x, y,
                                      QColor((x * 7) % 256, (y * 5) % 256, (x + y) % 256, 128 + (x % 128)));
            }
        }
        const QSize window(1100, 760);
        SceneTree tree;
        tree.set_size(QSizeF(window));
        auto* sprite = new SpriteElement(tree.root());
        sprite->set_picture(picture);
        sprite->set_position(20, 30);
        SceneRenderer renderer;
        QImage screen(window, QImage::Format_ARGB32_Premultiplied);
        for (int step = 0; step < 80; ++step) {
            // Grows from 0 to 40 by step 40 and falls back to 1 at step 79. The sizes go from 900
            // × 600 to 940 × 640 and back, so most of them occur twice, once after a smaller copy
            // and once after a larger one.
            const int grown = step < 40 ? step : 80 - step;
            const QSize size(900 + grown, 600 + grown);
            sprite->set_size(QSizeF(size));
            screen.fill(Qt::darkGray);
            QPainter p(&screen);
            renderer.paint(tree, p);
            p.end();
            QImage scaled(size, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds whatever was in its memory, and the see-through picture would
            // blend with that, so the reference starts from full transparency.
            scaled.fill(Qt::transparent);
            QPainter s(&scaled);
            s.setRenderHint(QPainter::SmoothPixmapTransform, true);
            s.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), picture);
            s.end();
            QImage expected(window, QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::darkGray);
            QPainter e(&expected);
            // Placed at a whole pixel and without scaling, so this second drawing adds no
            // smoothing of its own.
            e.drawImage(QPoint(20, 30), scaled);
            e.end();
            QVERIFY2(screen == expected,
                     qPrintable(QStringLiteral("at %1 × %2").arg(size.width()).arg(size.height())));
        }
    }

    void high_dpi_renders_at_device_pixels() {
        SceneTree tree;
        rect_at(tree.root(), QRectF(10, 10, 20, 20), Qt::white);
        const QImage image = SceneRenderer::render(tree, QSize(50, 50), 2.0);
        QCOMPARE(image.size(), QSize(100, 100));
        // The square from 10 to 30 covers device pixels 20 to 60 at a ratio of 2. Probes 2 px on
        // either side of its edge show that it is drawn at that scale.
        QVERIFY_COLOUR(image, 58, 58, QColor(Qt::white));
        QVERIFY_COLOUR(image, 62, 62, QColor(Qt::black));
    }

    void demo_scene_screenshot() {
        SceneTree tree;
        rect_at(tree.root(), QRectF(0, 0, 800, 450), QColor(12, 28, 22));
        StyleBoxFlat panel_style;
        panel_style.bg_color = QColor(9, 13, 11, 230);
        panel_style.border_color = QColor(201, 150, 58);
        panel_style.set_border_width_all(3);
        panel_style.set_corner_radius_all(20);
        panel_style.shadow_color = QColor(0, 0, 0, 160);
        panel_style.shadow_size = 8;
        panel_style.shadow_offset = QPointF(0, 4);
        auto* panel = new StyleBoxElement(panel_style, tree.root());
        panel->set_position(20, 20);
        panel->set_size(260, 110);
        auto* caption = new TextElement(QStringLiteral("✦ Objetivo ★ 🔒 👑 ⏳ ⚗ ⚒"), 20, panel);
        caption->set_position(16, 10);
        caption->set_size(230, 40);
        caption->set_colour(QColor(0xF3, 0xD5, 0x8A));
        auto* rule = new TextElement(QStringLiteral("[center][b][color=#FFAE3D]Grito:[/color][/b] cause "
                                                    "[i][color=#D9E8FF]2 de dano[/color][/i].[/center]"),
                                     15, panel);
        rule->set_markup(true);
        rule->set_position(16, 56);
        rule->set_size(230, 44);

        for (int i = 0; i < 5; ++i) {
            auto* card = new Element(tree.root());
            card->set_size(120, 168);
            // The turning point is the middle of the bottom edge, so the five cards spread like a
            // held hand. The angles run from -0.24 to 0.24 and the middle card stays upright.
            card->set_pivot(QPointF(60, 168));
            card->set_position(260 + i * 80, 230);
            card->set_rotation((i - 2) * 0.12);
            card->set_cached(true, 6);
            StyleBoxFlat face;
            face.bg_color = QColor(60 + i * 30, 40, 90);
            face.border_color = QColor(240, 220, 160);
            face.set_border_width_all(3);
            face.set_corner_radius_all(12);
            auto* body = new StyleBoxElement(face, card);
            body->set_size(120, 168);
            auto* name = new TextElement(QStringLiteral("Carta %1").arg(i + 1), 14, card);
            name->set_size(120, 30);
            name->set_alignment(Qt::AlignCenter);
            name->set_outline(2);
            if (i == 2) {
                // Brightened beyond its own colours and lifted over its neighbours, which would
                // otherwise cover it from the right because they come later in the tree.
                card->set_modulate(1.4, 1.4, 1.2);
                card->set_z_index(10);
            }
        }
        auto* glow = new ShapeElement(ShapeElement::Kind::Circle, tree.root());
        glow->set_position(600, 40);
        glow->set_size(140, 140);
        glow->set_colour(QColor(90, 60, 10));
        glow->set_additive(true);
        auto* glow2 = new ShapeElement(ShapeElement::Kind::Circle, tree.root());
        glow2->set_position(650, 70);
        glow2->set_size(140, 140);
        glow2->set_colour(QColor(10, 60, 90));
        glow2->set_additive(true);
        auto* trail = new PolylineElement(tree.root());
        QPolygonF points;
        for (int i = 0; i <= 40; ++i) {
            // 41 points, 18 px apart, run from x 40 to 760, and the wave stays between y 370 and
            // 430, inside the 800 × 450 picture.
            points << QPointF(40 + i * 18, 400 + 30 * std::sin(i * 0.35));
        }
        trail->set_points(points);
        trail->set_width(8);
        trail->set_colours({QColor(255, 80, 40), QColor(255, 220, 80), QColor(80, 200, 255)});

        const QImage image = SceneRenderer::render(tree, QSize(800, 450));
        const QString file =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("scene_demo.png"));
        // Written next to the test program and replaced on each run, so the test also fails where
        // that folder cannot be written to.
        QVERIFY(image.save(file));
        // (670, 110) is the centre of the first circle and about 58 px from that of the second,
        // whose radius is 70. Added up, red is 12 + 90 + 10 = 112 and blue 22 + 10 + 90 = 122.
        // With plain blending the second circle would cover the first and red would be 10.
        QVERIFY(image.pixelColor(670, 110).red() > 90); // the two glows add up
        QVERIFY(image.pixelColor(670, 110).blue() > 90);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the code moc makes for it has to be
// included at the end, after the class itself, or its slots could not be found and run.
VD_TEST(TestSceneRender)
#include "test_scene_render.moc"
