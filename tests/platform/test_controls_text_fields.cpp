#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/panel.h"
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

void frame() {
    FrameClock::instance().step(1.0 / 60.0);
}

// A screen host shown in a raster surface, with an account-like screen holding a field and an area.
struct Window {
    ScreenHost host;
    RasterSceneWidget surface{&host.tree()};
    QPointer<TextField> field;
    QPointer<TextArea> area;

    Window() {
        surface.resize(800, 600);
        surface.show();
        host.register_screen("account", [this] {
            auto* screen = new Element;
            auto* column = BoxContainer::column(screen, 10);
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

} // namespace

class TestControlsTextFields : public QObject {
    Q_OBJECT

private slots:
    void init() { FrameClock::instance().reset(); }

    void field_follows_its_element_over_the_window() {
        Window w;
        QVERIFY(w.field);
        QLineEdit* edit = w.field->line_edit();
        QCOMPARE(edit->parentWidget(), &w.surface);
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->geometry(), w.field->widget_geometry());
        QCOMPARE(edit->geometry().topLeft(), QPoint(100, 80));
        w.field->parent_element()->set_position(QPointF(150, 90));
        frame();
        QCOMPARE(edit->geometry().topLeft(), QPoint(150, 90));
        // A screen shown scaled down keeps its field over it.
        w.host.tree().set_least_size(QSizeF(1600, 1200));
        frame();
        QCOMPARE(edit->geometry().topLeft(), QPoint(75, 45));
        QCOMPARE(edit->geometry().width(), int(std::round(w.field->size().width() / 2)));
        w.host.tree().set_least_size(QSizeF());
        frame();
        QCOMPARE(edit->geometry().topLeft(), QPoint(150, 90));
        w.field->hide();
        frame();
        QVERIFY(!edit->isVisible());
        w.field->show();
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
        edit->end(false);
        QTest::keyClicks(edit, "cde");
        QCOMPARE(w.field->text(), QString("abcde"));
        QCOMPARE(changed.count(), 3);
        QApplication::clipboard()->setText("fghijklmn");
        edit->paste();
        QCOMPARE(w.field->text(), QString("abcdefgh"));
        QCOMPARE(changed.last().at(0).toString(), QString("abcdefgh"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(submitted.count(), 1);
        QCOMPARE(submitted.at(0).at(0).toString(), QString("abcdefgh"));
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
        w.field->line_edit()->selectAll();
        w.field->line_edit()->copy();
        QCOMPARE(QApplication::clipboard()->text(), QString("antes"));
    }

    void area_takes_pasted_codes_within_its_limit() {
        Window w;
        QSignalSpy changed(w.area.data(), &TextArea::text_changed);
        w.area->set_text("linha");
        QCOMPARE(changed.count(), 0);
        w.area->set_max_length(12);
        QApplication::clipboard()->setText("VD1:abc\ndefghijklmnop");
        w.area->text_edit()->moveCursor(QTextCursor::End);
        w.area->text_edit()->paste();
        QCOMPARE(w.area->text(), QString("linhaVD1:abc"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(w.area->text_edit()->isVisible());
    }

    void widgets_go_with_their_screen() {
        Window w;
        QPointer<QLineEdit> edit = w.field->line_edit();
        QPointer<QPlainTextEdit> area = w.area->text_edit();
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
            auto* veil = new ModalLayer(screen);
            veil->open();
            over = veil;
        } else if (cover == u"drawer") {
            auto* drawer = new Panel(screen);
            drawer->set_rect(QRectF(300, 0, 500, 600)); // over the right part of the field
            drawer->set_pointer_mode(PointerMode::Consume);
            over = drawer;
        } else {
            auto* art = new SpriteElement(screen); // takes no pointer, lies beside the field
            art->set_position(520, 80);
            art->set_size(100, 100);
            over = art;
        }
        frame();
        const bool covered = cover != u"beside";
        QCOMPARE(w.field->is_covered(), covered);
        QCOMPARE(edit->isVisible(), !covered);
        QTest::keyClicks(&w.surface, "abc"); // typing while the field cannot be reached
        if (covered) {
            QVERIFY(w.field->text().isEmpty());
            const QImage shot = SceneRenderer::render(w.host.tree(), QSize(800, 600));
            QVERIFY(shot.pixelColor(103, 100) != QColor(Qt::black)); // its frame, drawn by the scene
        }
        over->hide();
        frame();
        QVERIFY(edit->isVisible());
        edit->setFocus();
        QTest::keyClicks(edit, "ok");
        QCOMPARE(w.field->text(), QString("ok"));
    }

    void field_without_a_window_still_edits() {
        SceneTree tree;
        auto* field = new TextField(tree.root());
        field->set_rect(QRectF(0, 0, 200, 40));
        frame();
        QVERIFY(!field->line_edit()->isVisible());
        QTest::keyClicks(field->line_edit(), "ok");
        QCOMPARE(field->text(), QString("ok"));
        delete field;
    }
};

VD_TEST(TestControlsTextFields)
#include "test_controls_text_fields.moc"
