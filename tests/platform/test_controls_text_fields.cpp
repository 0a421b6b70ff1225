/*
 * Exercises text controls whose typing is done by real Qt editors laid over a drawn scene. Each
 * test builds a host with a raster surface, changes the scene, steps the shared frame clock by
 * hand and then compares the editor's geometry, visibility and text with the element's. Some tests
 * also count light pixels, to show that the text is drawn by either the editor or the scene and
 * not by both. The clock must be stepped after a change, because editors are brought in line with
 * their elements by a frame.
 */
#include "platform/platform_identity.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/panel.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/controls/text_area.h"
#include "platform/scene/controls/text_field.h"
#include "platform/scene/raster_scene_widget.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/screen_host.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

namespace {

// Advances the shared clock by one sixtieth of a second, with no real waiting, so the tests do not
// depend on timing.
void frame() {
    FrameClock::instance().step(1.0 / 60.0);
}

// A screen host shown in a raster surface, with an account-like screen holding a field and an area.
struct Window {
    // The host is declared before the surface because the surface is given a pointer to the host's
    // tree. Members are destroyed in reverse order, so the surface goes first and never outlives
    // that tree.
    ScreenHost host;
    RasterSceneWidget surface{&host.tree()};
    // These become null when the elements are deleted with their screen, and the builder below
    // sets them anew whenever it runs.
    QPointer<TextField> field;
    QPointer<TextArea> area;

    Window() {
        surface.resize(800, 600);
        surface.show();
        host.register_screen("account", [this] {
            auto* screen = new Element;
            auto* column = BoxContainer::column(screen, 10);
            // At scale 1 scene units equal window pixels, so the field, first in the column, has
            // its corner at (100, 80). The tests below rely on that position.
            column->set_rect(QRectF(100, 80, 400, 300));
            field = new TextField(column);
            field->set_name("Login");
            area = new TextArea(column);
            area->set_name("Code");
            return screen;
        });
        host.register_screen("lobby", [] { return new Element; });
        host.change_screen("account");
        frame();
        frame();
    }
};

// Pixels as light as the fields' text inside a rectangle: the boxes and borders are all darker.
int light_pixels(const QImage& image, const QRect& area) {
    // The limit of 170 separates text from box: the text colour #e3e9d8 used below has a lightness
    // of about 224, the background #183332 about 37 and the border #496b5b 90. Blended glyph edges
    // may fall under the limit, so callers ask for zero or for more than 20, not for an exact
    // count.
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    // The bottom and right of a QRect are inclusive, hence <=. A rectangle wholly outside the
    // image gives an empty intersection, whose bottom is -1, so the loops do not run and the count
    // is 0.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            count += image.pixelColor(x, y).lightness() > 170 ? 1 : 0;
        }
    }
    return count;
}

// A screen holding one field on a page shown at a scale (the studio shrinks its page to fit).
struct ScaledField {
    ScreenHost host;
    RasterSceneWidget surface{&host.tree()};
    QPointer<TextField> field;
    QPointer<Element> cover;

    explicit ScaledField(qreal page_scale) {
        surface.resize(800, 600);
        surface.show();
        host.register_screen("studio", [this, page_scale] {
            auto* screen = new Element;
            auto* page = new Element(screen);
            page->set_scale(page_scale);
            page->set_position(QPointF(40, 40));
            field = new TextField(page);
            field->set_rect(QRectF(QPointF(60, 60), QSizeF(360, field->minimum_size().height())));
            // Added to the screen after the page, so it lies over the field once shown. It starts
            // hidden and lets a test cover and uncover the field without rebuilding the screen.
            auto* drawer = new Panel(screen);
            drawer->set_rect(QRectF(0, 0, 800, 600));
            drawer->set_pointer_mode(PointerMode::Consume);
            drawer->hide();
            cover = drawer;
            return screen;
        });
        host.change_screen("studio");
        frame();
        frame();
    }
    // The field's inside in window pixels, clear of its border.
    QRect inside() const { return field->widget_geometry().adjusted(4, 4, -4, -4); }
};

} // namespace

class TestControlsTextFields : public QObject {
    Q_OBJECT

private slots:
    // The clock is a singleton, so it is reset before every test and every table row to keep
    // frames from an earlier one out.
    void init() { FrameClock::instance().reset(); }
    // Undoes the arguments set by the phone row. Qt Test calls this even after a failed check,
    // which would have left the test slot before any reset at its end.
    void cleanup() { PlatformIdentity::instance().reset(); }

    void field_follows_its_element_over_the_window() {
        Window w;
        QVERIFY(w.field);
        QLineEdit* edit = w.field->line_edit();
        // As a child of the surface, the editor has its geometry in window pixels, comparable with
        // widget_geometry().
        QCOMPARE(edit->parentWidget(), &w.surface);
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->geometry(), w.field->widget_geometry());
        QCOMPARE(edit->geometry().topLeft(), QPoint(100, 80));
        // Only the column moves here, so the editor must follow its element's place in the scene
        // and not just the element's own rectangle.
        w.field->parent_element()->set_position(QPointF(150, 90));
        frame();
        QCOMPARE(edit->geometry().topLeft(), QPoint(150, 90));
        // A screen shown scaled down keeps its field over it.
        w.host.tree().set_least_size(QSizeF(1600, 1200));
        frame();
        // An 800 by 600 window showing at least 1600 by 1200 units scales by 0.5, so (150, 90)
        // lands on (75, 45).
        QCOMPARE(edit->geometry().topLeft(), QPoint(75, 45));
        QCOMPARE(edit->geometry().width(), int(std::round(w.field->size().width() / 2)));
        w.host.tree().set_least_size(QSizeF());
        frame();
        QCOMPARE(edit->geometry().topLeft(), QPoint(150, 90));
        w.field->hide();
        frame();
        QVERIFY(!edit->isVisible());
        w.field->show();
        // Disabling differs from hiding: the editor stays on view but accepts no input.
        w.field->set_disabled(true);
        frame();
        QVERIFY(edit->isVisible());
        QVERIFY(!edit->isEnabled());
    }

    void field_types_pastes_and_keeps_its_limit() {
        Window w;
        QSignalSpy changed(w.field.data(), &TextField::text_changed);
        QSignalSpy submitted(w.field.data(), &TextField::text_submitted);
        w.field->set_max_length(8);
        w.field->set_placeholder("Usuário");
        w.field->set_text("ab"); // by code: no notification
        QCOMPARE(changed.count(), 0);
        QLineEdit* edit = w.field->line_edit();
        edit->setFocus();
        // Puts the caret after "ab" without selecting, so the keys append instead of replacing
        // text.
        edit->end(false);
        QTest::keyClicks(edit, "cde");
        QCOMPARE(w.field->text(), QString("abcde"));
        // One notification per key typed.
        QCOMPARE(changed.count(), 3);
        QApplication::clipboard()->setText("fghijklmn");
        edit->paste();
        // Five of the eight characters are taken, so only "fgh" of the pasted text goes in.
        QCOMPARE(w.field->text(), QString("abcdefgh"));
        QCOMPARE(changed.last().at(0).toString(), QString("abcdefgh"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(submitted.count(), 1);
        QCOMPARE(submitted.at(0).at(0).toString(), QString("abcdefgh"));
        // Text set by code is cut to the limit as well, to its first eight characters.
        w.field->set_text("0123456789");
        QCOMPARE(w.field->text(), QString("01234567"));
    }

    void secret_field_hides_its_text() {
        Window w;
        w.field->set_secret(true);
        QTest::keyClicks(w.field->line_edit(), "s3nha");
        QCOMPARE(w.field->text(), QString("s3nha"));
        QVERIFY(!w.field->line_edit()->displayText().contains("s3nha"));
        // A secret cannot be copied out of the field.
        QApplication::clipboard()->setText("antes");
        // Without a selection a copy does nothing in any field, and the clipboard check would
        // prove nothing.
        w.field->line_edit()->selectAll();
        w.field->line_edit()->copy();
        QCOMPARE(QApplication::clipboard()->text(), QString("antes"));
    }

    void area_takes_pasted_codes_within_its_limit() {
        Window w;
        QSignalSpy changed(w.area.data(), &TextArea::text_changed);
        w.area->set_text("linha");
        QCOMPARE(changed.count(), 0);
        // The limit counts the text already there: "linha" takes 5 of 12, leaving 7, exactly
        // "VD1:abc". The line break and the second line are dropped.
        w.area->set_max_length(12);
        QApplication::clipboard()->setText("VD1:abc\ndefghijklmnop");
        w.area->text_edit()->moveCursor(QTextCursor::End);
        w.area->text_edit()->paste();
        QCOMPARE(w.area->text(), QString("linhaVD1:abc"));
        // The paste and its trimming together are reported as a single change.
        QCOMPARE(changed.count(), 1);
        QVERIFY(w.area->text_edit()->isVisible());
    }

    void widgets_go_with_their_screen() {
        Window w;
        // Guarded pointers to the editors themselves, so their deletion can be seen, and not
        // merely their hiding.
        QPointer<QLineEdit> edit = w.field->line_edit();
        QPointer<QPlainTextEdit> area = w.area->text_edit();
        // In the first round the editor is deleted while it has been asked to hold the focus.
        edit->setFocus();
        for (int i = 0; i < 3; ++i) {
            w.host.change_screen("lobby");
            frame();
            QVERIFY(!edit);
            QVERIFY(!area);
            QVERIFY(w.surface.findChildren<QLineEdit*>().isEmpty());
            QVERIFY(w.surface.findChildren<QPlainTextEdit*>().isEmpty());
            w.host.change_screen("account");
            frame();
            frame();
            edit = w.field->line_edit();
            area = w.area->text_edit();
            // Repeated rounds show that editors do not pile up on the surface: exactly one exists
            // after each return.
            QCOMPARE(w.surface.findChildren<QLineEdit*>().size(), 1);
        }
    }

    void a_covered_field_is_drawn_by_the_scene_and_takes_no_typing_data() {
        QTest::addColumn<QString>("cover");
        QTest::newRow("a veil over the screen") << QStringLiteral("veil");
        QTest::newRow("a drawer over part of it") << QStringLiteral("drawer");
        QTest::newRow("a picture beside it covers nothing") << QStringLiteral("beside");
    }

    void a_covered_field_is_drawn_by_the_scene_and_takes_no_typing() {
        QFETCH(QString, cover);
        Window w;
        QLineEdit* edit = w.field->line_edit();
        QVERIFY(edit->isVisible());
        Element* screen = w.host.current_screen();
        Element* over = nullptr;
        if (cover == u"veil") {
            // Each cover is the screen's last child, so it is drawn above the column. The veil and
            // the drawer count as covers, and the drawer shows that overlapping a part of the
            // field is enough.
            auto* veil = new ModalLayer(screen);
            veil->open();
            over = veil;
        } else if (cover == u"drawer") {
            auto* drawer = new Panel(screen);
            drawer->set_rect(QRectF(300, 0, 500, 600)); // over the right part of the field
            drawer->set_pointer_mode(PointerMode::Consume);
            over = drawer;
        } else {
            // The column ends at x = 500 and the picture starts at 520, so the two do not overlap.
            auto* art = new SpriteElement(screen); // takes no pointer, lies beside the field
            art->set_position(520, 80);
            art->set_size(100, 100);
            over = art;
        }
        frame();
        const bool covered = cover != u"beside";
        QCOMPARE(w.field->is_covered(), covered);
        QCOMPARE(edit->isVisible(), !covered);
        // The keys go to the surface, as the editor may be hidden. They must not reach the field
        // in any row, since its text is exactly "ok" at the end.
        QTest::keyClicks(&w.surface, "abc"); // typing while the field cannot be reached
        if (covered) {
            QVERIFY(w.field->text().isEmpty());
            const QImage shot = SceneRenderer::render(w.host.tree(), QSize(800, 600));
            // The point lies 3 pixels inside the field's left edge and well left of the drawer at
            // x = 300, so the drawer cannot supply its colour.
            QVERIFY(shot.pixelColor(103, 100) != QColor(Qt::black)); // its frame, drawn by the scene
        }
        over->hide();
        frame();
        QVERIFY(edit->isVisible());
        edit->setFocus();
        QTest::keyClicks(edit, "ok");
        QCOMPARE(w.field->text(), QString("ok"));
    }

    void field_shows_its_text_once_at_every_scale_data() {
        QTest::addColumn<qreal>("page_scale");
        QTest::addColumn<QSizeF>("least_size"); // a screen shown scaled down in a smaller window
        QTest::addColumn<bool>("phone");
        QTest::newRow("1.0") << 1.0 << QSizeF() << false;
        QTest::newRow("0.67") << 0.67 << QSizeF() << false;
        QTest::newRow("phone layout") << 0.8 << QSizeF(1000, 750) << true;
    }

    void field_shows_its_text_once_at_every_scale() {
        QFETCH(qreal, page_scale);
        QFETCH(QSizeF, least_size);
        QFETCH(bool, phone);
        // The arguments are set before the window is built, so the field is created with the phone
        // layout already in force.
        if (phone) {
            PlatformIdentity::instance().set_user_args({"--android-layout-test"});
        }
        ScaledField w(page_scale);
        w.host.tree().set_least_size(least_size);
        frame();
        frame();
        // The page's own scale and the window's scale multiply. The second is read from the tree,
        // so the font check below holds for whichever scale the layout yields.
        const qreal shown = page_scale * w.host.tree().content_scale();
        QLineEdit* edit = w.field->line_edit();
        // The studio's look: a focused field lets the page show through its editor.
        edit->setStyleSheet("QLineEdit { background: #183332; color: #e3e9d8; border: 2px solid #496b5b;"
                            " padding: 4px 8px; } QLineEdit:focus { background: transparent; }");
        w.field->set_text("pirata");
        edit->setFocus();
        frame();
        QVERIFY(edit->isVisible());
        QVERIFY(w.field->is_widget_shown());
        // The editor writes the text at the size the page is shown at, and it fits the editor.
        QCOMPARE(edit->font().pixelSize(), int(std::round(18 * shown)));
        QVERIFY(QFontMetrics(edit->font()).height() <= edit->contentsRect().height());
        // Under the editor the scene draws the box and no text; the window shows the editor's one copy.
        const QSize window = w.surface.size();
        QCOMPARE(light_pixels(SceneRenderer::render(w.host.tree(), window), w.inside()), 0);
        QVERIFY(light_pixels(w.surface.grab().toImage(), w.inside()) > 20);

        // Covered, the editor hides and the scene draws the one copy in its place.
        w.cover->show();
        // At an opacity of 0.02 the cover barely changes the picture, so the text the scene draws
        // beneath it can still be counted.
        w.cover->set_modulate(QVector4D(1, 1, 1, 0.02f)); // a veil that still takes the pointer
        frame();
        QVERIFY(!edit->isVisible());
        QVERIFY(!w.field->is_widget_shown());
        QVERIFY(light_pixels(SceneRenderer::render(w.host.tree(), window), w.inside()) > 20);
        w.cover->hide();
        frame();
        QVERIFY(edit->isVisible());
        QCOMPARE(light_pixels(SceneRenderer::render(w.host.tree(), window), w.inside()), 0);
    }

    void field_takes_typing_after_the_grid_below_it_scrolled() {
        Window w;
        Element* screen = w.host.current_screen();
        // A collection grid under the field (drawn after it), whose cards scroll up out of view
        // behind the field.
        auto* beside = new TextField(screen); // a field the grid's own area lies over
        beside->set_rect(QRectF(120, 400, 200, 40));
        auto* scroll = new ScrollBox(screen);
        scroll->set_rect(QRectF(100, 160, 400, 300));
        auto* grid = new GridContainer(4, scroll);
        // Forty cards in four columns make ten rows of at least 120, so 1200 units of content
        // scroll through a view of 300.
        for (int i = 0; i < 40; ++i) {
            auto* card = new Panel(grid);
            card->set_custom_minimum_size(QSizeF(90, 120));
            card->set_pointer_mode(PointerMode::Consume);
        }
        frame();
        frame();
        // The first row now starts at 160 - 260 = -100, so unclipped cards would lie across the
        // field at y = 80. Coverage has to respect the scroll box's clipping.
        scroll->set_scroll_y(260);
        frame();
        QLineEdit* edit = w.field->line_edit();
        QVERIFY(!w.field->is_covered()); // the cards scrolled above the grid are clipped away
        QVERIFY(edit->isVisible());
        QVERIFY(beside->is_covered()); // what the grid shows still covers
        QVERIFY(!beside->line_edit()->isVisible());
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->setFocus();
        QTest::keyClicks(edit, "pirata");
        QCOMPARE(w.field->text(), QString("pirata"));
        // Scrolled further, the field still types.
        scroll->set_scroll_y(scroll->max_scroll().y());
        frame();
        QVERIFY(edit->isVisible());
        QTest::keyClicks(edit, "s");
        QCOMPARE(w.field->text(), QString("piratas"));
    }

    void field_without_a_window_still_edits() {
        // This tree has no surface, so the editor has no window to appear in. Keys are sent
        // straight to the hidden editor, and the field must still take up its text.
        SceneTree tree;
        auto* field = new TextField(tree.root());
        field->set_rect(QRectF(0, 0, 200, 40));
        frame();
        QVERIFY(!field->line_edit()->isVisible());
        QTest::keyClicks(field->line_edit(), "ok");
        QCOMPARE(field->text(), QString("ok"));
        // Deleted while its tree is alive: the root must let go of it, or the tree would delete it
        // again on leaving the scope.
        delete field;
    }
};

VD_TEST(TestControlsTextFields)
#include "test_controls_text_fields.moc"
