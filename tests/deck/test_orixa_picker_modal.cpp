// The Orixá picker: tile order, texts and defaults, the highlight and what each press reports.
#include "core/card_database_fixture.h"
#include "core/session_rig.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_tree.h"
#include "studio_rig.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/deck/orixa_picker_modal.h"

#include <QSignalSpy>
#include <QTest>

using namespace vd::test;

namespace {
// The members depend on their order: the fixture directory must be in force before the catalogue
// is built, and the tree holding the picker is destroyed before both. The rig never deletes the
// picker itself; it hands it to the tree's root.
struct PickerRig {
    PackageDirScope scope{studio_fixture_dir()};
    CatalogueService catalogue;
    SceneTree tree;
    OrixaPickerModal* picker = nullptr;
    PickerRig() {
        tree.set_size(QSizeF(1920, 1080));
        picker = new OrixaPickerModal();
        tree.root()->add_child(picker);
    }
};
} // namespace

// The rig puts a lone picker in a tree, with no studio around it. Tests open it with an id, send
// pointer events through the tree and watch the orixa_chosen signal, the selected id and whether
// the picker is still shown.
class TestOrixaPickerModal : public QObject {
    Q_OBJECT
private slots:
    void tiles_in_order_with_the_no_patron_tile_last() {
        PickerRig rig;
        QVERIFY(!rig.picker->is_visible());
        // The empty id stands for having no patron. It is a tile like the others, so code that
        // walks tile_ids() must accept an empty string.
        QCOMPARE(rig.picker->tile_ids(),
                 (QStringList{"orixa_iroko", "orixa_oxumare", "orixa_novo", "orixa_exu", "orixa_ogum", ""}));
        QVERIFY(rig.picker->panel_box()->minimum_size().width() >= 1520.0);
        QVERIFY(rig.picker->panel_box()->minimum_size().height() >= 820.0);
    }

    void texts_and_colours_with_their_defaults_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("ritual");
        QTest::addColumn<QString>("blessing");
        QTest::addColumn<QColor>("bg");
        QTest::addColumn<QColor>("border");
        QTest::newRow("table entry") << "orixa_exu"
                                     << QString::fromUtf8("Ritual: Jogue 4 cartas de custo 0 ou 1")
                                     << QString::fromUtf8(
                                            "Sua 1ª carta por turno custa 2 a menos e ativa Aparição 2 "
                                            "vezes.")
                                     << QColor(0x26, 0x12, 0x14) << QColor(0xF0, 0x62, 0x5D);
        // The ritual line and both colours fall back to defaults, so a patron new to the catalogue
        // still gets a complete tile.
        QTest::newRow("patron without an entry")
            << "orixa_novo" << QString::fromUtf8("Ritual: Concluir Ritual do Orixá") << "Novo poder"
            << QColor(0x1E, 0x1A, 0x16) << QColor(0x94, 0x7B, 0x52);
    }
    void texts_and_colours_with_their_defaults() {
        QFETCH(QString, id);
        // The texts and colours come from static functions, so no picker is built; a card database
        // over the fixture directory is enough.
        PackageDirScope scope(studio_fixture_dir());
        CardDatabase db;
        QTEST(OrixaPickerModal::ritual_line(id), "ritual");
        QTEST(OrixaPickerModal::blessing_text(id, db.get_card(id)), "blessing");
        QTEST(OrixaPickerModal::tile_background(id, false), "bg");
        QTEST(OrixaPickerModal::tile_border(id, false), "border");
        // The selected border is the same green for each id, with or without an entry of its own.
        QCOMPARE(OrixaPickerModal::tile_border(id, true), QColor(0x63, 0xFF, 0xA8));
    }

    void highlight_follows_the_opened_id() {
        PickerRig rig;
        // Opening both shows the picker and sets the highlight. It sends no choice.
        rig.picker->open_with_selected(QStringLiteral("orixa_iroko"));
        QVERIFY(rig.picker->is_visible());
        // The selected tile differs in three ways: a green border, a width of 4 instead of 2 and a
        // lighter fill. For the fill, each channel moves 8% of its distance to 255: 24 becomes 42,
        // 33 becomes 51 and 21 becomes 40, which is #2A3328.
        const StyleBoxFlat iroko = rig.picker->tile(QStringLiteral("orixa_iroko"))->style_box();
        QCOMPARE(iroko.border_color, QColor(0x63, 0xFF, 0xA8));
        QCOMPARE(iroko.border_width_left, 4);
        // #182115 moved 8% towards white.
        QCOMPARE(iroko.bg_color, QColor(0x2A, 0x33, 0x28));
        QCOMPARE(rig.picker->tile(QString())->style_box().border_width_left, 2);

        // The id given on opening wins over the last choice. After choosing orixa_exu, opening
        // with an empty id lights the no-patron tile and turns orixa_exu's off.
        rig.picker->choose(QStringLiteral("orixa_exu"));
        rig.picker->open_with_selected(QString());
        QCOMPARE(rig.picker->tile(QString())->style_box().border_width_left, 4);
        QCOMPARE(rig.picker->tile(QStringLiteral("orixa_exu"))->style_box().border_width_left, 2);
        rig.picker->open_with_selected(QStringLiteral("orixa_gone")); // no tile: none lit
        for (const QString& id : rig.picker->tile_ids()) {
            QCOMPARE(rig.picker->tile(id)->style_box().border_width_left, 2);
        }
    }

    void presses_hide_and_report_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("reports");
        QTest::newRow("a tile") << "orixa_exu" << 1;
        // Pressing the tile that is already selected still reports, so a listener must accept an
        // id equal to the current one.
        QTest::newRow("the selected tile again") << "orixa_ogum" << 1;
        QTest::newRow("the no-patron tile") << "" << 1;
        QTest::newRow("close button") << "close" << 0;
        QTest::newRow("backdrop") << "backdrop" << 0;
        QTest::newRow("panel outside the tiles") << "panel" << 0;
    }
    void presses_hide_and_report() {
        QFETCH(QString, target);
        QFETCH(int, reports);
        PickerRig rig;
        rig.picker->open_with_selected(QStringLiteral("orixa_ogum"));
        // One frame lays the tiles out; before it their positions could not be relied on for a
        // click.
        FrameClock::instance().step(1.0 / 60.0);
        QSignalSpy spy(rig.picker, &OrixaPickerModal::orixa_chosen);
        // Taken inside the signal handler, because a check after the click could not tell whether
        // the picker was hidden before or after the report. A listener may count on it being
        // hidden already.
        bool hidden_when_reported = false;
        connect(rig.picker, &OrixaPickerModal::orixa_chosen, this,
                [&] { hidden_when_reported = !rig.picker->is_visible(); });
        if (target == QLatin1String("close")) {
            click(rig.tree, rig.picker->close_button());
        } else if (target == QLatin1String("backdrop")) {
            // A point near the window's corner, outside the centred panel.
            rig.tree.input().pointer_press(QPointF(5, 5), Qt::LeftButton);
            rig.tree.input().pointer_release(QPointF(5, 5), Qt::LeftButton);
        } else if (target == QLatin1String("panel")) {
            PanelContainer* panel = rig.picker->panel_box();
            // 8 pixels in from the panel's lower right corner: on the panel itself, but in the
            // margin around the tiles.
            const QPointF inside =
                panel->to_global(QPointF(panel->size().width() - 8, panel->size().height() - 8));
            rig.tree.input().pointer_press(inside, Qt::LeftButton);
            rig.tree.input().pointer_release(inside, Qt::LeftButton);
        } else {
            // The remaining targets are tile ids, including the empty one for no patron.
            click(rig.tree, rig.picker->tile(target));
        }
        QCOMPARE(spy.count(), reports);
        // A press on the panel's bare area is swallowed: it neither closes the picker nor falls
        // through to the backdrop behind.
        QCOMPARE(rig.picker->is_visible(), target == QLatin1String("panel"));
        if (reports) {
            QCOMPARE(spy.first().first().toString(), target);
            QVERIFY(hidden_when_reported);
            QCOMPARE(rig.picker->selected_id(), target);
        } else {
            // Closing without a choice keeps the id the picker was opened with.
            QCOMPARE(rig.picker->selected_id(), QStringLiteral("orixa_ogum"));
        }
    }

    // Every text of a tile inside it, none over another, in a window of the client's first size too.
    void tile_texts_stay_inside_their_tile_data() {
        QTest::addColumn<QSizeF>("window");
        QTest::newRow("1920x1080") << QSizeF(1920, 1080);
        QTest::newRow("1280x720") << QSizeF(1280, 720);
    }
    void tile_texts_stay_inside_their_tile() {
        QFETCH(QSizeF, window);
        PickerRig rig;
        rig.tree.set_size(window);
        rig.picker->open_with_selected(QString());
        // Several frames, not one, so that wrapped texts and the sizes that depend on them can
        // settle before measuring.
        for (int i = 0; i < 4; ++i) {
            FrameClock::instance().step(1.0 / 60.0);
        }
        save_screenshot(rig.tree,
                        QStringLiteral("orixa_picker_%1x%2").arg(window.width()).arg(window.height()));
        // Maps through the whole transform, so any scaling of the panel is part of the measured
        // rectangle.
        const auto global = [](Element* e) { return e->global_transform().mapRect(e->rect()); };
        // 1280x720 is smaller than the 1520 by 820 minimum the panel has at 1920x1080, so the
        // picker has to adapt to the window to pass here.
        QVERIFY(QRectF(QPointF(0, 0), window).contains(global(rig.picker->panel_box())));
        for (const QString& id : rig.picker->tile_ids()) {
            PanelContainer* tile = rig.picker->tile(id);
            // Half a pixel of slack outwards, so rounding at an edge does not count as text
            // sticking out.
            const QRectF box = global(tile).adjusted(-0.5, -0.5, 0.5, 0.5);
            const QList<Label*> labels = tile->findChildren<Label*>();
            // Without this, a tile that had lost its labels would pass, as the loops below would
            // check nothing.
            QVERIFY(!labels.isEmpty());
            for (Label* label : labels) {
                const QRectF mine = global(label);
                QVERIFY2(box.contains(mine), qPrintable(id + QStringLiteral(": ") + label->text()));
                for (Label* other : labels) {
                    // Each label is shrunk by half a pixel per side before the test, so neighbours
                    // that merely touch are not taken for overlapping. The pair of a label with
                    // itself is skipped.
                    QVERIFY2(other == label || !mine.adjusted(0.5, 0.5, -0.5, -0.5).intersects(global(other)),
                             qPrintable(label->text() + QStringLiteral(" / ") + other->text()));
                }
            }
        }
    }
};

VD_TEST(TestOrixaPickerModal)
#include "test_orixa_picker_modal.moc"
