// The studio's card preview (texts, places, who opens and closes it) and the touch rules of the
// phone layout, with synthetic pointer input and the frame clock stepped by hand.
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/input_router.h"
#include "studio_rig.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"

#include <QFileInfo>
#include <QTest>

using namespace vd::test;

namespace {
QRectF global_rect(Element* e) {
    return e->global_transform().mapRect(e->rect());
}
// Computed at the time of the call, so after a scroll it gives the element's new place. Ask again
// rather than keep a point across a scroll.
QPointF centre(Element* e) {
    return global_rect(e).center();
}
// A touch drag from a point by an offset, in steps, with a frame between moves.
void drag(StudioRig& rig, const QPointF& from, const QPointF& by, int steps = 10, bool touch = true) {
    InputRouter& input = rig.host.tree().input();
    // The press gets a frame of its own before the first move, so the controls see a resting
    // pointer first.
    input.pointer_press(from, Qt::LeftButton, touch);
    rig.step();
    for (int i = 1; i <= steps; ++i) {
        // Moves are spread evenly and the last one lands exactly on the end point: (0, -140) in 10
        // steps gives 14 px per frame. The cast to qreal keeps i / steps from being an integer
        // division, which would give 0 until the last step.
        input.pointer_move(from + by * (qreal(i) / steps), Qt::LeftButton, touch);
        rig.step();
    }
    input.pointer_release(from + by, Qt::LeftButton, touch);
    rig.step();
}
} // namespace

// Two ways lead to the preview here. Some tests call its show and hide methods directly, to check
// texts and geometry without pointer timing; the others send pointer input and step frames, to
// check who opens and closes it. Deck size is compared alongside, because the same press can mean
// a tap that edits, a hold that previews or a swipe that scrolls.
class TestDeckCardPreview : public QObject {
    Q_OBJECT
private slots:
    void preview_texts_and_the_normal_place() {
        StudioRig rig;
        // The two copies of c_cheap share one row with quantity 2, which is where the "2x" in the
        // text below comes from.
        DeckBuilder* studio = rig.enter_with({"c_cheap", "c_cheap", "f01"});
        const DeckEditor::Row& row = studio->_editor->_rows.first();
        QCOMPARE(row.id, QStringLiteral("c_cheap"));
        studio->_preview->_show_deck_card_tooltip(row.id, row.row, row.quantity);
        rig.step();
        QVERIFY(studio->_preview->_deck_hover_popup->is_visible());
        QCOMPARE(studio->_preview->_hovered_deck_cid, QStringLiteral("c_cheap"));
        QCOMPARE(studio->_preview->_preview_meta->text(),
                 QString::fromUtf8("Fera · Comum\nNo baralho: 2x · Use + e − para editar"));
        QCOMPARE(Json::get_string(studio->_preview->_preview_face->card_data, u"id"),
                 QStringLiteral("c_cheap"));
        const QRectF popup = global_rect(studio->_preview->_deck_hover_popup);
        const qreal panel_left = global_rect(studio->_side_panel).left();
        // The popup ends 14 px left of the side panel and is centred vertically on its row, so it
        // doesn't cover the list it describes.
        QCOMPARE(popup.right(), panel_left - 14);
        const QRectF anchor = global_rect(row.row);
        QCOMPARE(popup.center().y(), anchor.center().y());
        QCOMPARE(studio->_preview->_deck_hover_popup->scale().x(), 1.0);
        QVERIFY(studio->_preview->_deck_hover_popup->size().width() >= 226);

        // Hiding goes by card id: a late hide from a row the pointer has left can't close the
        // preview of the row it has entered.
        studio->_preview->_hide_deck_card_tooltip(QStringLiteral("f01")); // another card's: nothing
        QVERIFY(studio->_preview->_deck_hover_popup->is_visible());
        studio->_preview->_hide_deck_card_tooltip(QStringLiteral("c_cheap"));
        QVERIFY(!studio->_preview->_deck_hover_popup->is_visible());
        QVERIFY(studio->_preview->_hovered_deck_cid.isEmpty());

        // An id the catalogue doesn't know opens nothing, even with a valid anchor.
        studio->_preview->_show_deck_card_tooltip(QStringLiteral("unknown"), row.row);
        QVERIFY(!studio->_preview->_deck_hover_popup->is_visible());
        // A known rarity gets its accented Portuguese name; an unknown one falls back to its code
        // with underscores as spaces and each word capitalised.
        QCOMPARE(DeckCardPreview::_format_rarity_pt(QStringLiteral("EPICA")), QString::fromUtf8("Épica"));
        QCOMPARE(DeckCardPreview::_format_rarity_pt(QStringLiteral("MITICA_RARA")),
                 QStringLiteral("Mitica Rara"));
    }

    // The anchor's half of the window decides the side: the popup opens towards the other half,
    // where there is room. The third row puts the anchor close to the lower edge to test the
    // vertical limit as well.
    void enlarged_preview_opens_beside_its_anchor_data() {
        QTest::addColumn<QPointF>("anchor_at");
        QTest::addColumn<bool>("to_the_right");
        QTest::addColumn<bool>("at_bottom");
        QTest::newRow("left half") << QPointF(100, 300) << true << false;
        QTest::newRow("right half") << QPointF(1300, 300) << false << false;
        QTest::newRow("near the bottom") << QPointF(100, 860) << true << true;
    }
    void enlarged_preview_opens_beside_its_anchor() {
        QFETCH(QPointF, anchor_at);
        QFETCH(bool, to_the_right);
        QFETCH(bool, at_bottom);
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with({"f01"});
        // A bare control stands in for a tile or row, so the anchor can be put at exact
        // coordinates. It joins the studio's tree through add_child and is not deleted here.
        auto* anchor = new Control();
        studio->add_child(anchor);
        anchor->set_rect(QRectF(anchor_at, QSizeF(180, 30)));
        studio->_preview->_show_deck_card_tooltip(QStringLiteral("n_legend"), anchor, 1,
                                                  DeckCardPreview::HINT_FACE_HOLD, true);
        rig.step();
        QCOMPARE(studio->_preview->_deck_hover_popup->scale().x(), DeckCardPreview::ENLARGED_SCALE);
        QVERIFY(studio->_preview->_preview_meta->text().endsWith(DeckCardPreview::HINT_FACE_HOLD));
        const QRectF popup = global_rect(studio->_preview->_deck_hover_popup);
        if (to_the_right) {
            // The gap is 24 px from the anchor's near edge: an anchor at x 100 and 180 wide puts
            // the popup's left at 304, and one at x 1300 puts its right at 1276. These are drawn
            // edges, so the enlarged scale is already counted.
            QCOMPARE(popup.left(), anchor_at.x() + 180 + 24);
        } else {
            QCOMPARE(popup.right(), anchor_at.x() - 24);
        }
        if (at_bottom) {
            // Centred on an anchor at y 860 the popup would run off the window, so it is pushed up
            // until it ends at 888, 12 px above the lower edge.
            QCOMPARE(popup.bottom(), 900.0 - 12);
        }
    }

    void pc_hover_on_rows() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with({"c_cheap", "f01"});
        InputRouter& input = rig.host.tree().input();
        Button* first = studio->_editor->_rows[0].row;
        Button* second = studio->_editor->_rows[1].row;
        input.pointer_move(centre(first) - QPointF(100, 0), Qt::NoButton);
        rig.step();
        QCOMPARE(studio->_preview->_hovered_deck_cid, QStringLiteral("c_cheap"));
        QVERIFY(studio->_preview->_preview_meta->text().endsWith(
            QString::fromUtf8("No baralho: 1x · Use + e − para editar")));
        // The pointer goes straight from one row to the next, so the first row's leave and the
        // second row's enter fall together and the second card has to win.
        input.pointer_move(centre(second) - QPointF(100, 0), Qt::NoButton);
        rig.step();
        QCOMPARE(studio->_preview->_hovered_deck_cid, QStringLiteral("f01"));
        input.pointer_move(QPointF(5, 5), Qt::NoButton);
        rig.step();
        QVERIFY(!studio->_preview->_deck_hover_popup->is_visible());
    }

    void a_held_row_previews_and_a_rebuild_hides() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with({"c_cheap", "f01"});
        InputRouter& input = rig.host.tree().input();
        const QPointF at = centre(studio->_editor->_rows[0].row) - QPointF(100, 0);
        input.pointer_press(at, Qt::LeftButton, true);
        // The two waits bracket the hold time: not enlarged after 0.2 s, enlarged after 0.35 s in
        // total. A changed hold time has to stay between them or these numbers must move with it.
        rig.run_for(0.2);
        QVERIFY(!studio->_preview->_deck_tooltip_enlarged); // at most the hover preview
        rig.run_for(0.15);
        QVERIFY(studio->_preview->_deck_hover_popup->is_visible());
        QVERIFY(studio->_preview->_deck_tooltip_enlarged);
        QVERIFY(studio->_preview->_preview_meta->text().endsWith(DeckCardPreview::HINT_ROW_HOLD));
        input.pointer_release(at, Qt::LeftButton, true);
        rig.step();
        QVERIFY(!studio->_preview->_deck_hover_popup->is_visible());
        QCOMPARE(studio->_editor->_deck_cards.size(), 2); // the row itself never edits

        // The preview is opened on a row that the next call rebuilds. It has to be gone at once,
        // with no frame in between, since its anchor belongs to the old list.
        studio->_preview->_show_deck_card_tooltip(QStringLiteral("f01"), studio->_editor->_rows[1].row);
        studio->_editor->_add_card_to_deck(rig.db().get_card(QStringLiteral("f02")));
        QVERIFY(!studio->_preview->_deck_hover_popup->is_visible());
    }

    void phone_swipes_scroll_without_editing() {
        StudioRig rig(QSizeF(2400, 1080), {"--android-layout-test"});
        DeckBuilder* studio = rig.enter_with({"f01", "f02", "f03", "f04", "f05", "f06", "f07", "f08", "f09",
                                              "f10", "f11", "f12", "c_cheap", "n_potion", "n_pirate"});
        QVERIFY(studio->_mobile);
        // The scroll box and the preview share one dead zone, so a movement is a tap for both or a
        // scroll for both.
        QCOMPARE(studio->_browser->_collection_scroll->dead_zone(), DeckCardPreview::TOUCH_DEAD_ZONE);
        const int before = int(studio->_editor->_deck_cards.size());

        // 140 px from a face and from an add button: a scroll, no card.
        drag(rig, centre(studio->_browser->_tiles[6].face), QPointF(0, -140));
        QCOMPARE(studio->_editor->_deck_cards.size(), before);
        QVERIFY(studio->_browser->_collection_scroll->scroll().y() > 0);
        // The drag back down returns the list towards its top, so the tiles used further on are
        // within reach again.
        drag(rig, centre(studio->_browser->_tiles[7].button), QPointF(0, 140));
        QCOMPARE(studio->_editor->_deck_cards.size(), before);
        // The phone layout tried with a mouse scrolls the same way.
        drag(rig, centre(studio->_browser->_tiles[6].face), QPointF(0, -140), 10, false);
        QCOMPARE(studio->_editor->_deck_cards.size(), before);
        QVERIFY(studio->_browser->_collection_scroll->scroll().y() > 0);
        drag(rig, centre(studio->_browser->_tiles[7].button), QPointF(0, 140), 10, false);
        QCOMPARE(studio->_editor->_deck_cards.size(), before);

        // A 2 px tap adds one.
        const QString tapped = studio->_browser->_tiles[0].id;
        drag(rig, centre(studio->_browser->_tiles[0].face), QPointF(2, 0), 1);
        QCOMPARE(studio->_editor->_deck_cards.size(), before + 1);
        QCOMPARE(studio->_editor->_deck_cards.last(), tapped);

        // A hold shows the enlarged preview; its release adds nothing.
        InputRouter& input = rig.host.tree().input();
        const QPointF at = centre(studio->_browser->_tiles[1].face);
        input.pointer_press(at, Qt::LeftButton, true);
        rig.run_for(0.35);
        QVERIFY(studio->_preview->_deck_hover_popup->is_visible());
        QCOMPARE(studio->_preview->_deck_hover_popup->scale().x(), DeckCardPreview::ENLARGED_SCALE);
        // Taken while the finger is still down, because the release closes the preview.
        QVERIFY(QFileInfo::exists(rig.screenshot(QStringLiteral("deck_studio_enlarged_preview"))));
        input.pointer_release(at, Qt::LeftButton, true);
        rig.step();
        QVERIFY(!studio->_preview->_deck_hover_popup->is_visible());
        // Still only the tapped card: a release that ends a hold is not counted as a tap.
        QCOMPARE(studio->_editor->_deck_cards.size(), before + 1);

        // A long press followed by a drag: the scroll closes the preview and the release adds nothing.
        input.pointer_press(at, Qt::LeftButton, true);
        rig.run_for(0.35);
        QVERIFY(studio->_preview->_deck_hover_popup->is_visible());
        // Eight moves of 8 px reach 64 px, the same point at which the pointer is released. The
        // preview has to close during the moves, so it is checked before the release.
        for (int i = 1; i <= 8; ++i) {
            input.pointer_move(at + QPointF(0, -8.0 * i), Qt::LeftButton, true);
            rig.step();
        }
        QVERIFY(!studio->_preview->_deck_hover_popup->is_visible());
        input.pointer_release(at + QPointF(0, -64), Qt::LeftButton, true);
        rig.step();
        QCOMPARE(studio->_editor->_deck_cards.size(), before + 1);

        // 30 px over a row's minus and plus: nothing changes; plain taps change one copy.
        const int rows_before = int(studio->_editor->_deck_cards.size());
        drag(rig, centre(studio->_editor->_rows[2].minus), QPointF(0, -30));
        drag(rig, centre(studio->_editor->_rows[2].plus), QPointF(0, 30));
        drag(rig, centre(studio->_editor->_rows[2].row) - QPointF(150, 0), QPointF(0, -30));
        QCOMPARE(studio->_editor->_deck_cards.size(), rows_before);
        QVERIFY(!studio->_preview->_deck_hover_popup->is_visible());
        // One pixel stays a tap, so here the minus button does work and removes a single copy.
        drag(rig, centre(studio->_editor->_rows[2].minus), QPointF(1, 0), 1);
        QCOMPARE(studio->_editor->_deck_cards.size(), rows_before - 1);
    }
};

VD_TEST(TestDeckCardPreview)
#include "test_deck_card_preview.moc"
