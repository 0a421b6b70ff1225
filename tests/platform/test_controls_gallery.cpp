/*
 * Draws a sheet of scene controls, one row per entry of rows() and one column per Look, and saves
 * it as a PNG in a folder beside the test program. For a cell, the entry's maker builds its
 * control in a new SceneTree, cell() steps the clock, sends the input for the look and renders the
 * tree, and the test copies the picture into the sheet. A cell passes when enough pixels differ
 * from the background, so judging how a control looks is left to whoever opens the sheet. Frame
 * clock, platform identity, tooltip and random source are process-wide and shared by the cells.
 */
#include "platform/platform_identity.h"
#include "platform/random_source.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/particle_emitter.h"
#include "platform/scene/controls/progress_bar.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/controls/text_area.h"
#include "platform/scene/controls/text_field.h"
#include "platform/scene/controls/toggle.h"
#include "platform/scene/fonts.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/tooltip.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <functional>

namespace {

enum class Look { Normal, Hover, Pressed, Disabled, Phone };
// A column number indexes both this list and LOOK_NAMES, so the two must keep one order and
// length. The gallery test also has the count written out as 5, in the sheet width and both column
// loops; a sixth look has to change those too.
constexpr Look LOOKS[] = {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled, Look::Phone};
const char* const LOOK_NAMES[] = {"normal", "hover", "pressed", "disabled", "phone layout"};

// Both the screen size of the tree and the picture size at scale 1.0, so pictures go into the
// sheet unscaled.
constexpr QSize CELL(300, 170);

using Maker = std::function<Control*(Element* root)>;

QImage icon_picture() {
    QImage icon(24, 24, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor("#C6A15B"));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    return icon;
}

// Counts samples, not pixels: it looks at every second pixel both ways, so a 300 × 170 cell gives
// 150 × 85 = 12750 samples. The colour must equal the one cell() hands to the renderer; if the two
// drift apart, an empty cell counts as fully drawn.
int drawn_pixels(const QImage& picture) {
    const QRgb background = QColor("#101318").rgb();
    int count = 0;
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2) {
            count += picture.pixel(x, y) != background ? 1 : 0;
        }
    }
    return count;
}

void frame() {
    FrameClock::instance().step(1.0 / 60.0);
}

// One control in one look, drawn on a dark screen of one cell.
QImage cell(const Maker& make, Look look) {
    PlatformIdentity::instance().reset();
    if (look == Look::Phone) {
        // Has to come before make(), because controls read the layout while they are constructed.
        PlatformIdentity::instance().set_user_args({"--android-layout-test"});
    }
    SceneTree tree;
    tree.set_size(QSizeF(CELL));
    Control* control = make(tree.root());
    const QSizeF minimum = control->minimum_size();
    if (!qobject_cast<ModalLayer*>(control)) // a modal layer covers the screen wherever it is made
        control->set_rect(
            QRectF(QPointF(16, 16), QSizeF(std::max(minimum.width(), control->size().width()),
                                           std::max(minimum.height(), control->size().height()))));
    // Two frames give containers time to lay out and let calls queued with defer() run, such as
    // opening the drop-down's list, before the centre is measured.
    frame();
    frame();
    const QPointF centre = control->to_global(control->rect().center());
    switch (look) {
    case Look::Hover:
        tree.input().pointer_move(centre, Qt::NoButton);
        break;
    case Look::Pressed:
        tree.input().pointer_move(centre, Qt::NoButton);
        // There is no release, so the control is still held down when the picture is taken.
        tree.input().pointer_press(centre, Qt::LeftButton);
        break;
    case Look::Disabled:
        // Goes to the control the maker returned, which for some rows is a container, such as the
        // column of labels or the particle holder.
        control->set_disabled(true);
        break;
    case Look::Normal:
    case Look::Phone:
        break;
    }
    // The burst starts in its maker, so with the two frames above it is about 0.73 s old here,
    // inside its lifetime of 1.2 s. A much longer wait could leave that cell empty and fail the
    // test.
    FrameClock::instance().advance(0.7); // tooltips show, particles fly
    const QImage picture = SceneRenderer::render(tree, CELL, 1.0, QColor("#101318"));
    // Done while the tree still exists, so that the tooltip of a hovered control does not outlast
    // its cell. The reset after it keeps the phone argument from later tests, as init() here
    // resets the clock but not the identity.
    Tooltip::hide_current();
    PlatformIdentity::instance().reset();
    return picture;
}

// The maker runs five times, once per look, so it has to build a fresh control under the given
// root on each call. The name labels the row and is the message of a failed check.
struct Row {
    const char* name;
    Maker make;
};

std::vector<Row> rows() {
    return {
        {"Button", [](Element* root) { return new Button("JOGAR", root); }},
        {"Button with icon",
         [](Element* root) {
             auto* b = new Button(QString::fromUtf8("Coleção & Baralhos"), root);
             b->set_icon(icon_picture());
             b->set_tooltip_text("Montar, editar e importar");
             return b;
         }},
        {"Toggle (on) and tooltip",
         [](Element* root) {
             auto* t = new Toggle("Som", root);
             t->set_on(true);
             t->set_tooltip_text("Liga e desliga todos os sons");
             return t;
         }},
        {"Drop-down",
         [](Element* root) {
             auto* d = new DropDown(root);
             d->add_item("Todas as classes");
             d->add_item("Chupacabra");
             d->add_item("Curupira (bloqueada)");
             // Items count from 0, so this disables the third one, while select(1) puts the second
             // on the closed button.
             d->set_item_disabled(2, true);
             d->select(1);
             return d;
         }},
        {"Drop-down list open",
         [](Element* root) {
             auto* d = new DropDown(root);
             for (const char* text : {"Todas as classes", "Chupacabra", "Curupira (bloqueada)", "Saci"}) {
                 d->add_item(QString::fromUtf8(text));
             }
             d->set_item_disabled(2, true);
             d->select(1);
             // cell() sets the rectangle after the maker returns, so opening the list here would
             // be too early; the call waits until the clock is stepped.
             FrameClock::instance().defer(d, [d] { d->open_popup(); });
             return d;
         }},
        {"Text field",
         [](Element* root) {
             auto* f = new TextField(root);
             f->set_placeholder(QString::fromUtf8("Usuário"));
             f->set_custom_minimum_size(QSizeF(240, 0));
             return f;
         }},
        {"Secret text field",
         [](Element* root) {
             auto* f = new TextField(root);
             f->set_secret(true);
             f->set_text("segredo");
             f->set_custom_minimum_size(QSizeF(240, 0));
             return f;
         }},
        {"Text area",
         [](Element* root) {
             auto* a = new TextArea(root);
             a->set_placeholder(QString::fromUtf8("Cole aqui o código do baralho"));
             a->set_custom_minimum_size(QSizeF(260, 0));
             return a;
         }},
        {"Labels",
         [](Element* root) {
             auto* column = BoxContainer::column(root, 4);
             column->set_custom_minimum_size(QSizeF(260, 0));
             new Label(QString::fromUtf8("Texto simples ✦ ★ 🔒"), 16, column);
             auto* outlined = new Label("Contorno", 22, column);
             outlined->set_outline(3, QColor("#5A1020"));
             auto* elided = new Label("Um nome de baralho comprido demais para caber", 15, column);
             // With an ellipsis the label asks for no width of its own, so the 260 px column
             // decides where the text is cut; a plain label would ask for its whole line.
             elided->set_ellipsis(true);
             auto* rule =
                 new Label("[b]Grito de Guerra:[/b] cause [color=#FFAE3D]2[/color] de dano <b>", 15, column);
             rule->set_markup(true);
             return column;
         }},
        {"Progress bar",
         [](Element* root) {
             auto* bar = new ProgressBar(root);
             // The range comes first because the bar clamps values to it; 21 of 30 is 70 %.
             bar->set_range(0, 30);
             bar->set_value(21);
             bar->set_show_percentage(true);
             bar->set_custom_minimum_size(QSizeF(260, 22));
             return bar;
         }},
        {"Scroll box",
         [](Element* root) {
             auto* box = new ScrollBox(root);
             box->set_custom_minimum_size(QSizeF(260, 110));
             auto* column = BoxContainer::column(box, 4);
             for (int i = 1; i <= 6; ++i) {
                 auto* b = new Button(QStringLiteral("Baralho %1").arg(i), column);
                 b->set_pass_drags(true);
             }
             box->set_scroll_y(30);
             return box;
         }},
        {"Panel",
         [](Element* root) {
             StyleBoxFlat style;
             style.bg_color = QColor("#232834");
             style.border_color = QColor("#C6A15B");
             style.set_border_width_all(2);
             style.set_corner_radius_all(12);
             style.shadow_size = 8;
             Control::set_content_margins(style, QMarginsF(12, 10, 12, 10));
             auto* panel = new PanelContainer(style, root);
             new Label("Painel com sombra", 16, panel);
             return panel;
         }},
        {"Modal layer",
         [](Element* root) {
             // Made before the modal layer, so it lies underneath and shows how much of the screen
             // the layer lets through.
             new Label("Tela por baixo", 20, root);
             auto* modal = new ModalLayer(root);
             auto* panel = new PanelContainer(modal);
             panel->set_rect(QRectF(60, 30, 180, 90));
             modal->set_panel(panel);
             new Button(QString::fromUtf8("✕ Fechar"), panel);
             return modal;
         }},
        {"Particle burst",
         [](Element* root) {
             // Seeding on each call restarts the shared random source, so the burst does not
             // depend on cells or tests that drew numbers before it.
             RandomSource::global().seed(3);
             auto* holder = new Control(root);
             holder->set_custom_minimum_size(QSizeF(260, 110));
             auto* emitter = new ParticleEmitter(holder);
             emitter->set_position(130, 90);
             ParticleSettings s;
             s.amount = 40;
             s.lifetime = 1.2;
             s.explosiveness = 1.0;
             s.one_shot = true;
             s.direction = QPointF(0, -1);
             s.spread = 60;
             s.speed_min = 60;
             s.speed_max = 140;
             s.colour = QColor("#E0BE7A");
             s.dot_size = QSizeF(6, 6);
             emitter->set_settings(s);
             emitter->restart();
             return holder;
         }},
    };
}

} // namespace

class TestControlsGallery : public QObject {
    Q_OBJECT

private slots:
    void init() { FrameClock::instance().reset(); }

    void gallery_of_every_control_in_every_look() {
        const auto all = rows();
        const int label_width = 190;
        const int header = 30;
        // With the 14 rows above, the sheet is 190 + 5 × 300 = 1690 wide and 30 + 14 × 170 = 2410
        // high.
        QImage sheet(label_width + CELL.width() * 5, header + CELL.height() * int(all.size()),
                     QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor("#06080B"));
        QPainter p(&sheet);
        p.setFont(Fonts::font(14, true));
        p.setPen(QColor("#F2EBDD"));
        for (int c = 0; c < 5; ++c) {
            p.drawText(QRect(label_width + c * CELL.width(), 0, CELL.width(), header), Qt::AlignCenter,
                       LOOK_NAMES[c]);
        }
        for (size_t r = 0; r < all.size(); ++r) {
            const int y = header + int(r) * CELL.height();
            p.drawText(QRect(8, y, label_width - 8, CELL.height()), Qt::AlignVCenter | Qt::TextWordWrap,
                       all[r].name);
            for (int c = 0; c < 5; ++c) {
                const QImage picture = cell(all[r].make, LOOKS[c]);
                // Something was drawn besides the background.
                QVERIFY2(drawn_pixels(picture) > 100, all[r].name);
                p.drawImage(label_width + c * CELL.width(), y, picture);
                p.setPen(QColor("#2A2F3A"));
                // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so
                // 299 × 169 outlines exactly the 300 × 170 cell.
                p.drawRect(label_width + c * CELL.width(), y, CELL.width() - 1, CELL.height() - 1);
                p.setPen(QColor("#F2EBDD"));
            }
        }
        p.end();
        const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots");
        // mkpath() also succeeds when the folder exists, so a later run overwrites the earlier
        // sheet.
        QVERIFY(QDir().mkpath(dir));
        const QString path = QDir(dir).filePath("controls_gallery.png");
        QVERIFY(sheet.save(path));
        qInfo("gallery written to %s", qPrintable(path));
    }
};

VD_TEST(TestControlsGallery)
#include "test_controls_gallery.moc"
