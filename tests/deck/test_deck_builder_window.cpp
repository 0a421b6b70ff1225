// The studio laid out to the window: the deck panel always inside it, the collection's columns from
// the width it gets, relaid out on resize, shrunk evenly (input following) where the window is too
// small for its fixed sizes; the Orixá picker fitted the same way.
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_renderer.h"
#include "studio_rig.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/deck/orixa_picker_modal.h"

#include <QFileInfo>
#include <QPainter>
#include <QTest>

using namespace vd::test;

namespace {
// Bounds of the element as drawn. A scale on the element or on a parent is included, which size()
// leaves out, so a shrunk panel measures smaller here than in its own units.
QRectF global_rect(Element* e) {
    return e->global_transform().mapRect(e->rect());
}
// Half a pixel of slack on each side absorbs rounding from scaled transforms: a right edge at
// 1280.4 still counts as inside a 1280 wide window, 1280.6 does not.
bool inside(const QRectF& outer, const QRectF& inner) {
    constexpr qreal EPS = 0.5;
    return inner.left() >= outer.left() - EPS && inner.top() >= outer.top() - EPS &&
           inner.right() <= outer.right() + EPS && inner.bottom() <= outer.bottom() + EPS;
}
QString describe(const QRectF& r) {
    return QStringLiteral("(%1, %2  %3 × %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
// A fixed number of frames, not a wait for a condition: a layout that needed more than four would
// be measured halfway.
void settle(StudioRig& rig) {
    for (int i = 0; i < 4; ++i) {
        rig.step();
    }
}
QString size_name(const QSizeF& s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}
} // namespace

// Both layout tests compare two kinds of size: drawn bounds through global_rect, for what must lie
// on the screen, and size() in the control's own units, for what the layout computed. They agree
// only where nothing is scaled, so choose deliberately when adding a check.
class TestDeckBuilderWindow : public QObject {
    Q_OBJECT
private slots:
    // The studio is entered at entered_at and then given window. Where the two differ the row
    // tests a live resize, and full_size always describes the final window.
    void studio_fits_the_window_data() {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<QSizeF>("entered_at");
        QTest::addColumn<bool>("full_size"); // nothing shrunk
        QTest::newRow("1280x720") << QSizeF(1280, 720) << QSizeF(1280, 720) << false;
        QTest::newRow("1366x768") << QSizeF(1366, 768) << QSizeF(1366, 768) << true;
        QTest::newRow("1600x900") << QSizeF(1600, 900) << QSizeF(1600, 900) << true;
        QTest::newRow("1920x1080") << QSizeF(1920, 1080) << QSizeF(1920, 1080) << true;
        QTest::newRow("1920x1080 made 1280x720") << QSizeF(1280, 720) << QSizeF(1920, 1080) << false;
        // Entered small, then enlarged: the shrinking applied at 1280x720 has to be undone, not
        // just avoided.
        QTest::newRow("1280x720 made 1920x1080") << QSizeF(1920, 1080) << QSizeF(1280, 720) << true;
    }
    void studio_fits_the_window() {
        QFETCH(QSizeF, window);
        QFETCH(QSizeF, entered_at);
        QFETCH(bool, full_size);
        StudioRig rig(entered_at, {}, true);
        DeckBuilder* studio = rig.enter_with(rig.db().get_starter_deck_cards(QStringLiteral("CHUPACABRA")));
        QVERIFY(studio);
        rig.host.tree().set_size(window);
        settle(rig);
        // The studio itself takes the full window even when its contents are shrunk, so the scale
        // shows in the drawn bounds of its children and not in this size.
        QCOMPARE(studio->size(), window);

        const QRectF screen(QPointF(0, 0), window);
        // Each control is paired with a name because a failing check inside the loop would
        // otherwise not tell which one left the screen.
        const std::pair<const char*, Element*> deck_panel[] = {{"side panel", studio->_side_panel},
                                                               {"deck list", studio->_deck_scroll},
                                                               {"save", studio->_save_btn},
                                                               {"save copy", studio->_save_copy_btn},
                                                               {"back to selection", studio->_select_btn},
                                                               {"message line", studio->_toast_lbl},
                                                               {"back", studio->_back_btn},
                                                               {"hero", studio->_hero_option}};
        for (const auto& [what, control] : deck_panel) {
            QVERIFY2(
                inside(screen, global_rect(control)),
                qPrintable(
                    QStringLiteral("%1 at %2").arg(QLatin1String(what), describe(global_rect(control)))));
        }
        QVERIFY(studio->_deck_scroll->size().height() >= 120);
        const qreal shown_width = global_rect(studio->_side_panel).width();
        // Drawn width equals layout width only at scale 1, which is what the full_size rows
        // demand.
        if (full_size) {
            QCOMPARE(shown_width, studio->_side_panel->size().width());
        }
        QVERIFY(!studio->_rows.isEmpty());

        // The collection: more than one column, from the width the area gets, left of the panel.
        const qreal area = studio->_collection_scroll->size().width();
        QVERIFY2(studio->_collection_grid->columns() > 1, qPrintable(QString::number(area)));
        // The area is passed in the scroll box's own units, the same ones the column count is
        // computed from; its drawn width would be too small in a shrunk window.
        QCOMPARE(studio->_collection_grid->columns(), studio->_grid_columns_for(area));
        const QRectF collection = global_rect(studio->_collection_scroll);
        const qreal panel_left = global_rect(studio->_side_panel).left();
        QVERIFY(collection.right() <= panel_left);
        QCOMPARE(studio->_tiles.size(), DeckBuilder::PAGE_SIZE);
        const QRectF first = global_rect(studio->_tiles.first().slot->parent_element());
        int first_row = 0;
        for (const auto& tile : std::as_const(studio->_tiles)) {
            const QRectF box = global_rect(tile.slot->parent_element());
            QVERIFY2(box.left() >= collection.left() - 0.5 && box.right() <= collection.right() + 0.5,
                     qPrintable(describe(box)));
            QVERIFY(box.right() <= panel_left);
            QCOMPARE(box.width(), first.width());
            // Tiles whose top matches the first tile's form the first row. The first tile matches
            // itself, so the count starts at one, and it must reach the column count: this checks
            // the placed tiles, not only the grid's setting.
            first_row += qFuzzyCompare(box.top(), first.top()) ? 1 : 0;
        }
        QCOMPARE(first_row, studio->_collection_grid->columns());

        QVERIFY(QFileInfo::exists(rig.screenshot(QStringLiteral("deck_studio_pc_") + size_name(window))));

        // Input lands where the controls are drawn, on both sides of the page.
        click(rig.host.tree(), studio->_mana_buttons[3]);
        // The button at index 3 sets the filter to 2, so index and filter value differ by one
        // here.
        QCOMPARE(studio->_mana_filter, 2);
        studio->_on_view_patrons_pressed();
        settle(rig);
        QVERIFY(studio->_orixa_picker->is_visible());
        QVERIFY2(inside(screen, global_rect(studio->_orixa_picker->panel_box())),
                 qPrintable(describe(global_rect(studio->_orixa_picker->panel_box()))));
        click(rig.host.tree(), studio->_orixa_picker->close_button());
        QVERIFY(!studio->_orixa_picker->is_visible());
        // This click also shows that the closed picker no longer takes the input: it has to reach
        // the button in the deck panel.
        click(rig.host.tree(), studio->_select_btn);
        // The scene switch is looked up after one more frame.
        rig.step();
        QCOMPARE(rig.switched.last(), QStringLiteral("MainMenu"));
    }

    // The window system repaints the area a moved text field uncovered; the studio's new page of
    // tiles elsewhere still reaches the screen with the next frame's full paint.
    void a_partial_repaint_leaves_the_rest_for_the_next_paint() {
        StudioRig rig(QSizeF(1280, 720));
        DeckBuilder* studio = rig.enter_with({"f01"});
        settle(rig);
        SceneTree& tree = rig.host.tree();
        QImage target(tree.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        SceneRenderer renderer;
        {
            // The inner block ends the painter before the next one opens, as Qt allows one active
            // painter per image.
            QPainter painter(&target);
            renderer.paint(tree, painter);
        }
        // Starting point: a full paint leaves nothing pending, so a dirty tree further down can
        // only come from the filter change.
        QVERIFY(!tree.is_dirty());
        studio->_choose_mana(1);
        settle(rig);
        QVERIFY(tree.is_dirty());
        {
            QPainter painter(&target);
            // toAlignedRect rounds outwards to whole pixels, so the region covers the search field
            // completely. If this small paint cleared the dirty mark, the changed tiles would stay
            // stale on the screen.
            renderer.paint_area(tree, painter, QRegion(global_rect(studio->_search_edit).toAlignedRect()));
        }
        QVERIFY(tree.is_dirty());
        {
            QPainter painter(&target);
            // A region as large as the target counts as a full paint, so here paint_area does
            // clear the mark.
            renderer.paint_area(tree, painter, QRegion(QRect(QPoint(0, 0), target.size())));
        }
        QVERIFY(!tree.is_dirty());
    }

    void tiles_stay_as_wide_as_their_card_with_long_texts() {
        StudioRig rig(QSizeF(1600, 900));
        DeckBuilder* studio = rig.enter_with({"f01", "f01"});
        settle(rig);
        QVERIFY(studio->_tiles.size() > 6);
        bool locked_seen = false;
        for (const auto& tile : std::as_const(studio->_tiles)) {
            Control* box = static_cast<Control*>(tile.slot->parent_element());
            QCOMPARE(box->size().width(), studio->_tiles.first().slot->parent_element()->size().width());
            // The whole text stays on the button, wrapped inside the tile.
            QVERIFY(tile.button->size().width() <= box->size().width());
            // With its width bound to the tile, a long text has to grow downwards; a height below
            // the minimum would cut off lines.
            QVERIFY(tile.button->size().height() >= tile.button->minimum_size().height());
            locked_seen |= tile.button->text().startsWith(QStringLiteral("Season 2"));
        }
        // Without a tile carrying the longer "Season 2" text on this page, the checks above would
        // pass without testing the case they are for.
        QVERIFY(locked_seen);
    }
};

// A Q_OBJECT class defined in a source file needs its generated .moc included after it, under the
// name of this file.
VD_TEST(TestDeckBuilderWindow)
#include "test_deck_builder_window.moc"
