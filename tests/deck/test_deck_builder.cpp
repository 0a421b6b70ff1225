// The deck studio as a screen: entering with the session's selection, leaving to the lobby, and the
// page laid out to the window (the deck panel always inside it, the collection's columns from the
// width it gets, shrunk evenly where the window is too small; the Orixá picker fitted the same way).
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/grid_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/controls/text_field.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_renderer.h"
#include "studio_rig.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"
#include "ui/deck/deck_code_codec.h"
#include "ui/deck/deck_mana_curve.h"
#include "ui/deck/orixa_picker_modal.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace vd::test;

namespace {
// Goes through the element's transform, so any scaling of the page is included: a panel 400 wide
// drawn at 0.9 gives 360 here, while its size() still says 400.
QRectF global_rect(Element* e) {
    return e->global_transform().mapRect(e->rect());
}
// Half a unit of slack on every edge absorbs rounding from scaled layouts: in a window 1280 wide,
// a right edge at 1280.5 still passes and one at 1280.6 does not.
bool inside(const QRectF& outer, const QRectF& inner) {
    constexpr qreal EPS = 0.5;
    return inner.left() >= outer.left() - EPS && inner.top() >= outer.top() - EPS &&
           inner.right() <= outer.right() + EPS && inner.bottom() <= outer.bottom() + EPS;
}
// Serves as failure text and, in layout_holds_still, as the value compared. The numbers are
// written with six significant digits, so 1234.5678 becomes 1234.57 and smaller differences do not
// count as movement.
QString describe(const QRectF& r) {
    return QStringLiteral("(%1, %2  %3 × %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
// Four frames of 1/60 s, about 67 ms on the frame clock, let layout and deferred deletes finish
// before geometry is read or input is sent.
void settle(StudioRig& rig) {
    for (int i = 0; i < 4; ++i) {
        rig.step();
    }
}
QString size_name(const QSizeF& s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}
} // namespace

// The tests reach straight into the studio's parts (_editor, _browser, _saved). Each builds its
// own StudioRig, which registers its session under one service name and removes it when destroyed,
// so two rigs must not be alive at once.
class TestDeckBuilder : public QObject {
    Q_OBJECT
private slots:
    // The first four columns are what the session holds on entry; the other six are what the
    // studio must show afterwards, matched by column name through QTEST.
    void entering_reads_the_selection_data() {
        QTest::addColumn<QString>("hero");
        QTest::addColumn<QString>("deck_id");
        QTest::addColumn<QString>("deck_name");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("editing");
        QTest::addColumn<QString>("save_text");
        QTest::addColumn<QString>("name_field");
        QTest::addColumn<int>("deck_size");
        QTest::addColumn<QString>("orixa");
        QTest::addColumn<bool>("conde");
        // The test puts orixa_ogum and no package into the session, yet this row expects orixa_exu
        // and true: with 0 cards the starter replaces the patron and package as well, while d1
        // stays the deck being edited.
        QTest::newRow("no cards: the class starter with its patron and package")
            << "hero_seu_chupacabra"
            << "d1"
            << "" << 0 << "d1"
            << "ATUALIZAR BARALHO"
            << "Meu Baralho Seu Chupacabra" << 30 << "orixa_exu" << true;
        // The starter's id is dropped, so the save button offers a new deck instead of an update,
        // but its name, its four cards and the session's patron are kept.
        QTest::newRow("a starter id is edited as a new deck") << "hero_seu_chupacabra"
                                                              << "starter_chupacabra"
                                                              << "Inicial" << 4 << ""
                                                              << "SALVAR BARALHO"
                                                              << "Inicial" << 4 << "orixa_ogum" << false;
        // With two cards in the selection no starter is filled in, so the patron stays orixa_ogum.
        // The empty deck name is replaced by one built on the hero's name.
        QTest::newRow("an unknown hero gives the first hero")
            << "hero_gone"
            << ""
            << "" << 2 << ""
            << "SALVAR BARALHO"
            << "Meu Baralho Seu Chupacabra" << 2 << "orixa_ogum" << false;
    }

    void entering_reads_the_selection() {
        QFETCH(QString, hero);
        QFETCH(QString, deck_id);
        QFETCH(QString, deck_name);
        QFETCH(int, cards);
        StudioRig rig;
        // The selection has to be in place before the studio is entered, since that is when it is
        // read. These lines override the defaults set by the rig's constructor.
        GameSession& s = rig.session();
        s.selected_hero_id = hero;
        s.selected_deck_name = deck_name;
        s.selected_orixa_id = QStringLiteral("orixa_ogum");
        s.selected_has_conde_quest = false;
        // The fixture deck lists its cards in pairs, so 4 gives f01, f01, f02, f02, and 0 gives
        // the empty list that calls for the starter.
        DeckBuilder* studio = rig.enter_with(full_fixture_deck().mid(0, cards), deck_id);
        QVERIFY(studio);
        QCOMPARE(studio->_editor->_active_hero_class, QStringLiteral("CHUPACABRA"));
        QTEST(studio->_editor->_editing_deck_id, "editing");
        QTEST(studio->_saved->_save_btn->text(), "save_text");
        // The delete button is tied to the editing id: a starter or a new deck has nothing saved
        // that could be deleted.
        QCOMPARE(studio->_saved->_delete_btn->is_visible(), !studio->_editor->_editing_deck_id.isEmpty());
        QTEST(studio->_editor->_deck_name_edit->text(), "name_field");
        QTEST(int(studio->_editor->_deck_cards.size()), "deck_size");
        QTEST(studio->_editor->_active_orixa_id, "orixa");
        QTEST(studio->_editor->_has_conde_quest, "conde");
        // Filling the deck on entry, even with a starter, must not count as an edit that can be
        // undone.
        QVERIFY(studio->_editor->_undo_btn->is_disabled());
        // Just the leading count is compared, which leaves the wording after it free to change.
        QCOMPARE(studio->_browser->_page_summary_lbl->text().left(2),
                 QStringLiteral("30")); // all a class may take
    }

    // Nothing on the page moves when the class, the saved decks, the deck's name or the message
    // change: widths and heights that follow content have fixed shares or caps.
    void layout_holds_still_data() {
        QTest::addColumn<QSizeF>("window");
        QTest::newRow("1280x720") << QSizeF(1280, 720);
        QTest::newRow("1920x1080") << QSizeF(1920, 1080);
    }
    void layout_holds_still() {
        QFETCH(QSizeF, window);
        // The last argument selects the packaged catalogue, so the loop over the drop-down meets
        // the packaged heroes rather than the fixture's.
        StudioRig rig(window, {}, true);
        // Entered with no cards, so the deck is filled from the class starter; the later
        // _deck_cards.first() needs a deck that is not empty.
        DeckBuilder* studio = rig.enter();
        settle(rig);
        const QList<Element*> watched = {studio->_title_lbl,
                                         studio->_side_panel,
                                         studio->_editor->_deck_name_edit,
                                         studio->_saved->_saved_deck_option,
                                         studio->_browser->_collection_scroll,
                                         studio->_editor->_hero_option,
                                         studio->_select_btn};
        // Joins all watched rectangles and the column count into one string, so a single
        // comparison covers the page and a failure prints both states in full.
        auto geometry = [&] {
            QStringList shown;
            for (Element* e : watched) {
                shown << describe(global_rect(e));
            }
            return shown.join(u' ') +
                   QStringLiteral(" columns %1").arg(studio->_browser->_collection_grid->columns());
        };
        const QString before = geometry();

        DropDown* hero = studio->_editor->_hero_option;
        // Every hero is compared with the geometry from before the loop, not with the previous
        // hero's, so small shifts cannot add up unnoticed.
        for (int i = 0; i < hero->item_count(); ++i) {
            hero->pick(i);
            settle(rig);
            QCOMPARE(geometry(), before);
        }
        const QString long_name =
            QStringLiteral("Frota dos Sete Mares do Sertão Profundo e Encantado do Norte");
        // Built from the class and cards the editor holds after the loop, so the saved deck
        // belongs to the hero now shown.
        const QJsonObject deck{{"id", "d1"},
                               {"name", long_name},
                               {"hero_class", studio->_editor->_active_hero_class},
                               {"cards", QJsonArray::fromStringList(studio->_editor->_deck_cards)}};
        // Hands the list straight to the answer handler as an HTTP 200 body, with no request to
        // the fake server and no waiting.
        studio->_saved->_on_saved_decks_answer(200, Json::compact(QJsonArray{deck}));
        settle(rig);
        QCOMPARE(geometry(), before);
        // The answer holds one deck and it sits at index 1, because the entry at 0 is not a saved
        // deck.
        QVERIFY(studio->_saved->_saved_deck_option->pick(1)); // loaded: "Excluir" and a long message
        settle(rig);
        QVERIFY(studio->_saved->_delete_btn->is_visible());
        QCOMPARE(geometry(), before);
        // The 60-character name is doubled to 120, far more than the field can show, to prove that
        // its width does not follow its text.
        studio->_editor->_deck_name_edit->set_text(long_name + long_name);
        studio->_editor->_add_card_to_deck(rig.db().get_card(studio->_editor->_deck_cards.first()));
        settle(rig);
        QCOMPARE(geometry(), before);
        // The name field keeps half of its row beside the drop-down.
        const qreal field = studio->_editor->_deck_name_edit->size().width();
        // One unit is allowed for rounding: beside a drop-down 200 wide, a field of 199 passes.
        QVERIFY2(field >= studio->_saved->_saved_deck_option->size().width() - 1, qPrintable(before));
    }

    // The drop-downs open in the studio's boxes, and the curve and the patron tiles show they take
    // a click.
    void menus_and_pointers_look_like_the_studio() {
        StudioRig rig(QSizeF(1600, 900));
        DeckBuilder* studio = rig.enter();
        settle(rig);
        for (DropDown* drop : {studio->_editor->_hero_option, studio->_browser->_collection_option,
                               studio->_browser->_type_option, studio->_saved->_saved_deck_option,
                               studio->_editor->_orixa_option}) {
            drop->open_popup();
            settle(rig);
            auto* panel = qobject_cast<PanelContainer*>(drop->popup()->panel());
            QCOMPARE(panel->style_box().bg_color, QColor(0x15, 0x2c, 0x2b));
            QCOMPARE(panel->style_box().border_color, QColor(0x9e, 0x8a, 0x59));
            // The path leads to the popup's first row, so each of the five drop-downs needs at
            // least one entry, including the one for saved decks, which this test gives no decks.
            auto* row = panel->find_as<Button>("Scroll/Items/Item0");
            QCOMPARE(row->font_colour(Button::State::Normal), QColor(0xe4, 0xed, 0xdf));
            QCOMPARE(row->text_style().font.pixelSize(), 17);
            // Closed before the next one opens, so that no popup is left over the page when the
            // pointer is moved below.
            drop->close_popup();
        }
        InputRouter& input = rig.host.tree().input();
        // A move without a button is a plain hover. The centre is taken from the drawn rectangle,
        // so the pointer meets the curve even on a scaled page.
        input.pointer_move(global_rect(studio->_browser->_mana_curve).center(), Qt::NoButton);
        QCOMPARE(input.cursor(), CursorShape::PointingHand);
        studio->_editor->_on_view_patrons_pressed();
        settle(rig);
        PanelContainer* tile = studio->_editor->_orixa_picker->tile(QStringLiteral("orixa_iroko"));
        QVERIFY(tile);
        input.pointer_move(global_rect(tile).center(), Qt::NoButton);
        QCOMPARE(input.cursor(), CursorShape::PointingHand);
    }

    // A hero id the catalogue does not know is built as its first hero, shown in the drop-down and
    // handed back under that hero's own id.
    void an_unknown_hero_is_shown_and_handed_back_as_the_first() {
        StudioRig rig;
        // Set after the rig is built, because its constructor selects a known hero.
        rig.session().selected_hero_id = QStringLiteral("hero_nobody");
        DeckBuilder* studio = rig.enter_with(full_fixture_deck());
        // Read from the catalogue instead of written out, so the test follows a change in the
        // order of the heroes.
        const QString first = Json::get_string(rig.db().all_heroes().first(), u"id");
        QCOMPARE(studio->_editor->_active_hero_id, first);
        // Index, text and id are checked together: the drop-down must show the hero that is really
        // being built, not just fall back to its first row.
        QCOMPARE(studio->_editor->_hero_option->selected(), 0);
        QCOMPARE(studio->_editor->_hero_option->text(), Json::get_string(rig.db().get_hero(first), u"name"));
        // Leaving writes the selection back, and that is where the unknown id in the session gets
        // replaced.
        studio->_on_back_pressed();
        rig.step();
        QCOMPARE(rig.session().selected_hero_id, first);
    }

    void back_buttons_go_to_the_lobby() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with({"f01"});
        // Goes through the button rather than calling _on_back_pressed(), so the connection
        // between the two is covered as well. The studio pointer must not be used after the step,
        // as the screen has changed by then.
        studio->_back_btn->pressed();
        rig.step();
        QCOMPARE(rig.switched.last(), QStringLiteral("MainMenu"));
    }

    void screenshots_pc_phone_and_picker() {
        for (const bool phone : {false, true}) {
            // Declared inside the loop, so the PC rig is gone, and its session unregistered,
            // before the phone rig registers its own.
            StudioRig rig(phone ? QSizeF(2400, 1080) : QSizeF(1920, 1080),
                          phone ? QStringList{"--android-layout-test"} : QStringList{}, true);
            rig.session().selected_hero_id = QStringLiteral("hero_seu_chupacabra");
            DeckBuilder* studio =
                rig.enter_with(rig.db().get_starter_deck_cards(QStringLiteral("CHUPACABRA")));
            QVERIFY(studio);
            QCOMPARE(studio->_mobile, phone);
            // The page holds as many cards on the phone as on the PC; the layout changes their
            // arrangement, not their number.
            QCOMPARE(studio->_browser->_tiles.size(), 30);
            // Taking the screenshot steps one more frame and then saves. The check is that a file
            // was written; the picture itself is not compared.
            QVERIFY(QFileInfo::exists(rig.screenshot(phone ? "deck_studio_phone" : "deck_studio_pc")));
            if (!phone) {
                studio->_editor->_on_view_patrons_pressed();
                QVERIFY(QFileInfo::exists(rig.screenshot("deck_studio_orixa_picker")));
            }
        }
    }

    void studio_fits_the_window_data() {
        QTest::addColumn<QSizeF>("window");
        // Where this differs from window, the studio is built at one size and then resized. The
        // last two rows do so in both directions, since a layout could shrink correctly and fail
        // to grow back.
        QTest::addColumn<QSizeF>("entered_at");
        QTest::addColumn<bool>("full_size"); // nothing shrunk
        QTest::newRow("1280x720") << QSizeF(1280, 720) << QSizeF(1280, 720) << false;
        QTest::newRow("1366x768") << QSizeF(1366, 768) << QSizeF(1366, 768) << true;
        QTest::newRow("1600x900") << QSizeF(1600, 900) << QSizeF(1600, 900) << true;
        QTest::newRow("1920x1080") << QSizeF(1920, 1080) << QSizeF(1920, 1080) << true;
        QTest::newRow("1920x1080 made 1280x720") << QSizeF(1280, 720) << QSizeF(1920, 1080) << false;
        QTest::newRow("1280x720 made 1920x1080") << QSizeF(1920, 1080) << QSizeF(1280, 720) << true;
    }

    void studio_fits_the_window() {
        QFETCH(QSizeF, window);
        QFETCH(QSizeF, entered_at);
        QFETCH(bool, full_size);
        StudioRig rig(entered_at, {}, true);
        DeckBuilder* studio = rig.enter_with(rig.db().get_starter_deck_cards(QStringLiteral("CHUPACABRA")));
        QVERIFY(studio);
        // In the rows with equal sizes this changes nothing; in the others it is the resize under
        // test, and everything below reads the page after it.
        rig.host.tree().set_size(window);
        settle(rig);
        QCOMPARE(studio->size(), window);

        const QRectF screen(QPointF(0, 0), window);
        // Each control carries a name, so a failure says which one left the window and where it
        // was.
        const std::pair<const char*, Element*> deck_panel[] = {{"side panel", studio->_side_panel},
                                                               {"deck list", studio->_editor->_deck_scroll},
                                                               {"save", studio->_saved->_save_btn},
                                                               {"save copy", studio->_saved->_save_copy_btn},
                                                               {"back to selection", studio->_select_btn},
                                                               {"message line", studio->_toast_lbl},
                                                               {"back", studio->_back_btn},
                                                               {"hero", studio->_editor->_hero_option}};
        for (const auto& [what, control] : deck_panel) {
            QVERIFY2(
                inside(screen, global_rect(control)),
                qPrintable(
                    QStringLiteral("%1 at %2").arg(QLatin1String(what), describe(global_rect(control)))));
        }
        // size() is in the page's own units, before any shrinking: at a scale of 0.9, a list of
        // 120 would cover 108 on the screen.
        QVERIFY(studio->_editor->_deck_scroll->size().height() >= 120);
        const qreal shown_width = global_rect(studio->_side_panel).width();
        if (full_size) {
            // The drawn width equals the panel's own width when the scale is 1, which is how a
            // page that was not shrunk is recognised.
            QCOMPARE(shown_width, studio->_side_panel->size().width());
        }
        QVERIFY(!studio->_editor->_rows.isEmpty());

        // The collection: more than one column, from the width the area gets, left of the panel.
        const qreal area = studio->_browser->_collection_scroll->size().width();
        QVERIFY2(studio->_browser->_collection_grid->columns() > 1, qPrintable(QString::number(area)));
        // The grid must agree with the width it has now; a column count left over from the size
        // the studio was entered at would fail here.
        QCOMPARE(studio->_browser->_collection_grid->columns(), studio->_browser->_grid_columns_for(area));
        const QRectF collection = global_rect(studio->_browser->_collection_scroll);
        const qreal panel_left = global_rect(studio->_side_panel).left();
        QVERIFY(collection.right() <= panel_left);
        QCOMPARE(studio->_browser->_tiles.size(), DeckCollectionBrowser::PAGE_SIZE);
        // The slot's parent is the box the grid places, so that is what gets measured. The first
        // box sets the width all others must share.
        const QRectF first = global_rect(studio->_browser->_tiles.first().slot->parent_element());
        int first_row = 0;
        // std::as_const keeps the loop from detaching the list, which a range loop over a
        // non-const Qt container may do.
        for (const auto& tile : std::as_const(studio->_browser->_tiles)) {
            const QRectF box = global_rect(tile.slot->parent_element());
            QVERIFY2(box.left() >= collection.left() - 0.5 && box.right() <= collection.right() + 0.5,
                     qPrintable(describe(box)));
            QVERIFY(box.right() <= panel_left);
            QCOMPARE(box.width(), first.width());
            // Counts the tiles whose top edge matches the first one's: with 5 columns, tiles 1 to
            // 5 match and the sixth starts the next row.
            first_row += qFuzzyCompare(box.top(), first.top()) ? 1 : 0;
        }
        // Ties the column count to what is really drawn, so a grid that reports 5 columns but
        // wraps after 4 fails.
        QCOMPARE(first_row, studio->_browser->_collection_grid->columns());

        QVERIFY(QFileInfo::exists(rig.screenshot(QStringLiteral("deck_studio_pc_") + size_name(window))));

        // Input lands where the controls are drawn, on both sides of the page.
        click(rig.host.tree(), studio->_browser->_mana_buttons[3]);
        // The button at index 3 sets the filter to 2, so index and filter value are not the same
        // number. A click mapped without the page's scale could land on a neighbour and give
        // another value.
        QCOMPARE(studio->_browser->_mana_filter, 2);
        studio->_editor->_on_view_patrons_pressed();
        settle(rig);
        QVERIFY(studio->_editor->_orixa_picker->is_visible());
        QVERIFY2(inside(screen, global_rect(studio->_editor->_orixa_picker->panel_box())),
                 qPrintable(describe(global_rect(studio->_editor->_orixa_picker->panel_box()))));
        // The picker is closed by its own button first, so that nothing lies over the page when
        // the select button is clicked.
        click(rig.host.tree(), studio->_editor->_orixa_picker->close_button());
        QVERIFY(!studio->_editor->_orixa_picker->is_visible());
        click(rig.host.tree(), studio->_select_btn);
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
        // As large as the tree, so that a region covering the whole image also covers the whole
        // page in the last paint.
        QImage target(tree.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        SceneRenderer renderer;
        {
            // The block ends the painter before the next one starts, because an image can have one
            // active painter at a time.
            QPainter painter(&target);
            renderer.paint(tree, painter);
        }
        // A full paint clears the dirty mark; without this baseline the checks below would prove
        // nothing.
        QVERIFY(!tree.is_dirty());
        // Changes the tiles, which lie outside the search field that is repainted next.
        studio->_browser->_choose_mana(1);
        settle(rig);
        QVERIFY(tree.is_dirty());
        {
            QPainter painter(&target);
            // toAlignedRect() rounds outward, so edges at 10.4 and 20.2 become 10 and 21 and the
            // field is covered entirely.
            renderer.paint_area(tree, painter,
                                QRegion(global_rect(studio->_browser->_search_edit).toAlignedRect()));
        }
        // The mark has to survive: if painting the small area cleared it, the new tiles would stay
        // off the screen until something else changed.
        QVERIFY(tree.is_dirty());
        {
            QPainter painter(&target);
            // The same call as before, now with a region over the whole page. What clears the mark
            // is the area covered, not which paint function was used.
            renderer.paint_area(tree, painter, QRegion(QRect(QPoint(0, 0), target.size())));
        }
        QVERIFY(!tree.is_dirty());
    }
};

VD_TEST(TestDeckBuilder)
#include "test_deck_builder.moc"
