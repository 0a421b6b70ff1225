// The saved-deck gallery in both presentations: tiles, notices, taps against drags, the carousel's
// arrows, and the detail drawer with its slide and two-press delete.
#include "core/session_rig.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/input_router.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "support/test_registry.h"
#include "ui/lobby/deck_tile.h"
#include "ui/lobby/saved_deck_gallery.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace vd::test;

namespace {

// Puts one saved-deck gallery on a sized screen in a scene tree and works it with pointer events,
// key events and hand-stepped frames. A case picks the carousel or the grid, hands over a list of
// decks and runs a few frames so that tiles exist and have places before anything is tapped.
// Results are read from the gallery's signals, its tiles and the entries of its detail drawer.
// Tiles are looked up again after a selection changes, since a list taken earlier may be out of
// date. The frame clock is one shared instance, so frames step whatever is attached to it.
struct GalleryRig {
    // Members are built in this order and destroyed in reverse: the environment is ready before
    // the catalogue and the tree, and outlives both.
    SessionTestEnv env{false};
    CatalogueService catalogue;
    SceneTree tree;
    Element* screen = new Element();
    SavedDeckGallery* gallery = new SavedDeckGallery();

    explicit GalleryRig(bool strip, const QSizeF& size = QSizeF(1200, 800), const QRectF& area = QRectF()) {
        tree.set_size(size);
        tree.root()->add_child(screen);
        screen->set_size(size);
        // The presentation is chosen before the gallery joins the tree, so it enters already
        // knowing whether it is a carousel or a grid.
        gallery->strip = strip;
        screen->add_child(gallery);
        // A default-constructed area counts as "not given" and selects the standard rectangle, so
        // an area of zero width and height cannot be requested.
        gallery->set_rect(area.isNull() ? QRectF(20, 400, 900, 300) : area);
        frames(2);
    }
    void frames(int count = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            FrameClock::instance().step(dt);
        }
    }
    QJsonObject deck(const QString& id, int cards = 30, const QString& orixa = {}, bool conde = false) {
        // Takes the first cards of a starter deck, so the ids are real ones. A count above the
        // starter's size yields no more cards than the starter has.
        const QStringList all = catalogue.catalogue.get_starter_deck_cards(QStringLiteral("CHUPACABRA"));
        return {{"id", id},
                {"name", QStringLiteral("Deck ") + id},
                {"hero_class", "CHUPACABRA"},
                {"cards", QJsonArray::fromStringList(all.mid(0, cards))},
                {"orixa_id", orixa},
                {"has_conde_quest", conde}};
    }
    QJsonArray decks(int count) {
        QJsonArray out;
        for (int i = 0; i < count; ++i) {
            out.append(deck(QStringLiteral("d%1").arg(i)));
        }
        return out;
    }
    QPointF centre_of(Element* element) const { return element->to_global(element->rect().center()); }
    // Press and release share one point, so no movement can turn the tap into a drag. The frame
    // afterwards lets the gallery react.
    void tap(Element* element, bool touch = true) {
        const QPointF at = centre_of(element);
        tree.input().pointer_press(at, Qt::LeftButton, touch);
        tree.input().pointer_release(at, Qt::LeftButton, touch);
        frames();
    }
    // Moves in ten equal parts, as a finger would: for dx = -180 the pointer goes 18 further left
    // each time. The start point is taken once, because the element itself may scroll away under
    // the pointer.
    void drag(Element* element, qreal dx) {
        QPointF at = centre_of(element);
        tree.input().pointer_press(at, Qt::LeftButton, true);
        for (int i = 1; i <= 10; ++i) {
            tree.input().pointer_move(at + QPointF(dx * i / 10.0, 0), Qt::LeftButton, true);
        }
        tree.input().pointer_release(at + QPointF(dx, 0), Qt::LeftButton, true);
        frames();
    }
};

// The texts a drawer entry shows, its labels' and buttons' in tree order.
QString entry_text(Element* entry) {
    QStringList texts;
    // The lambda calls itself, which is why it is held in a std::function and captured by
    // reference. A parent's text comes before its children's, so an entry with two labels reads
    // "first | second".
    std::function<void(Element*)> walk = [&](Element* e) {
        if (auto* label = qobject_cast<Label*>(e)) {
            texts << label->text();
        } else if (auto* button = qobject_cast<Button*>(e)) {
            texts << button->text();
        }
        for (Element* child : e->children()) {
            walk(child);
        }
    };
    walk(entry);
    return texts.join(" | ");
}

// An entry without any label or button still adds an empty string, so positions in the result
// match positions in the drawer.
QStringList entry_texts(const QList<Control*>& entries) {
    QStringList out;
    for (Control* entry : entries) {
        out << entry_text(entry);
    }
    return out;
}

} // namespace

// Cases that need a scene build their own GalleryRig, while the static helpers are checked on
// plain values without one.
class TestSavedDeckGallery : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other cases. Qt on Linux looks for its runtime directory in this
    // variable and warns when it is unset, so it is pointed at a directory that exists.
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8()); }

    // The rows cover both sides of the limit of ten. Twelve saved decks show ten tiles but are
    // still counted as "12 / 10", and the tile for a new deck is offered at 0 and 3 decks but not
    // at 10 or 12.
    void tiles_count_and_notice_data() {
        QTest::addColumn<bool>("strip");
        QTest::addColumn<int>("saved");
        QTest::addColumn<bool>("with_starter");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("new_tile");
        const QString carousel_empty =
            QStringLiteral("Nenhum baralho salvo ainda. Toque em \"+ Novo baralho\" para montar o primeiro.");
        const QString too_many = QStringLiteral(
            "Você tem decks anteriores ao limite. Exclua os que não usa na Coleção para liberar espaço.");
        QTest::newRow("ten saved and a starter") << true << 10 << true << 10 << "10 / 10"
                                                 << "" << false;
        QTest::newRow("twelve saved") << true << 12 << false << 10 << "12 / 10" << too_many << false;
        QTest::newRow("empty carousel") << true << 0 << false << 0 << "0 / 10" << carousel_empty << true;
        QTest::newRow("three in the carousel") << true << 3 << true << 3 << "3 / 10"
                                               << "" << true;
        // In this row new_tile has no effect: the grid has a button that opens the collection, and
        // that is checked instead.
        QTest::newRow("empty grid") << false << 0 << false << 0 << "0 / 10"
                                    << "Sua coleção começa aqui. Crie e salve um baralho para jogar."
                                    << false;
    }
    void tiles_count_and_notice() {
        QFETCH(bool, strip);
        QFETCH(int, saved);
        QFETCH(bool, with_starter);
        QFETCH(int, tiles);
        QFETCH(QString, count);
        QFETCH(QString, notice);
        QFETCH(bool, new_tile);
        GalleryRig rig(strip);
        // Before any list is handed over the gallery says it is loading, which differs from the
        // notice for an empty list.
        QCOMPARE(rig.gallery->notice_label()->text(), QStringLiteral("Carregando seus baralhos…"));
        QJsonArray items = rig.decks(saved);
        // Adds three items that must not count: a flagged starter at the front, one recognisable
        // only by its id, and a string that is no record. With three saved decks the list has six
        // items and still gives "3 / 10".
        if (with_starter) {
            QJsonObject starter = rig.deck(QStringLiteral("x"));
            starter["is_starter"] = true;
            items.insert(0, starter);
            items.append(rig.deck(QStringLiteral("starter_saci")));
            items.append(QStringLiteral("not a record"));
        }
        rig.gallery->set_decks(items, QString());
        rig.frames(2);
        QCOMPARE(rig.gallery->tiles().size(), tiles);
        // The gallery keeps the full list even when it shows fewer tiles: for twelve saved decks
        // this is 12 while tiles() has 10.
        QCOMPARE(rig.gallery->decks.size(), saved);
        QCOMPARE(rig.gallery->count_label()->text(), count);
        QCOMPARE(rig.gallery->notice_label()->is_visible(), !notice.isEmpty());
        if (!notice.isEmpty()) {
            QCOMPARE(rig.gallery->notice_label()->text(), notice);
        }
        if (strip) {
            QCOMPARE(rig.gallery->new_deck_tile()->is_visible(), new_tile);
        } else {
            QVERIFY(rig.gallery->open_collection_button());
        }
    }

    // The list arrives while the gallery is outside the tree, so it has to be kept and shown on
    // entry, equipped mark included. The late gallery ends at y = 340, clear of the rig's own,
    // which starts at 400.
    void list_handed_over_before_entering_is_shown() {
        GalleryRig rig(true);
        auto* late = new SavedDeckGallery();
        late->strip = true;
        late->set_decks(rig.decks(3), QStringLiteral("d1"));
        rig.screen->add_child(late);
        late->set_rect(QRectF(20, 40, 900, 300));
        rig.frames(2);
        QCOMPARE(late->tiles().size(), 3);
        QVERIFY(late->tiles()[1]->is_equipped());
        QVERIFY(!late->notice_label()->is_visible());
    }

    // Ids may come as text or as whole numbers, and 42 becomes "42". A fraction, a boolean or a
    // missing id gives an empty string, which cannot be mistaken for a deck.
    void deck_ids_as_text() {
        QCOMPARE(SavedDeckGallery::deck_id({{"id", "a b"}}), QStringLiteral("a b"));
        QCOMPARE(SavedDeckGallery::deck_id({{"id", 42}}), QStringLiteral("42"));
        QCOMPARE(SavedDeckGallery::deck_id({{"id", 4.5}}), QString());
        QCOMPARE(SavedDeckGallery::deck_id({{"id", true}}), QString());
        QCOMPARE(SavedDeckGallery::deck_id({}), QString());
    }

    // In the carousel the hint tells what a tap will do, so 29 cards read as incomplete. The grid
    // does not judge the count: a deck of 12 cards gets the ordinary hint to view it.
    void tile_hints_data() {
        QTest::addColumn<bool>("strip");
        QTest::addColumn<bool>("equipped");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("hint");
        QTest::newRow("carousel equipped") << true << true << 30 << "EQUIPADO · DETALHES";
        QTest::newRow("carousel complete") << true << false << 30 << "TOQUE PARA EQUIPAR";
        QTest::newRow("carousel incomplete") << true << false << 29 << "INCOMPLETO · VER";
        QTest::newRow("grid selected") << false << true << 30 << "SELECIONADO";
        QTest::newRow("grid other") << false << false << 12 << "VER BARALHO  →";
    }
    void tile_hints() {
        QFETCH(bool, strip);
        QFETCH(bool, equipped);
        QFETCH(int, cards);
        QFETCH(QString, hint);
        // The hint depends on how many cards there are, not on which, so one repeated id is
        // enough.
        QJsonArray list;
        for (int i = 0; i < cards; ++i) {
            list.append(QStringLiteral("c"));
        }
        QCOMPARE(SavedDeckGallery::tile_hint({{"cards", list}}, equipped, strip), hint);
    }

    // Width and device both matter: 600 on a desktop already gives two columns, and a phone has
    // two at 1200. The phone row at 379 drops to one.
    void grid_columns_follow_the_width_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<int>("columns");
        QTest::newRow("narrow desktop") << 200.0 << false << 1;
        QTest::newRow("two desktop") << 600.0 << false << 2;
        QTest::newRow("wide desktop") << 2000.0 << false << 3;
        QTest::newRow("phone") << 1200.0 << true << 2;
        QTest::newRow("narrow phone") << 379.0 << true << 1;
    }
    void grid_columns_follow_the_width() {
        QFETCH(qreal, width);
        QFETCH(bool, mobile);
        QFETCH(int, columns);
        QCOMPARE(SavedDeckGallery::grid_columns(width, mobile), columns);
    }

    // One pointer gesture has three outcomes: a drag scrolls, a tap on another complete deck
    // equips it, and a tap on the equipped deck opens its details.
    void drag_scrolls_and_taps_equip_or_open() {
        GalleryRig rig(true);
        QSignalSpy chosen(rig.gallery, &SavedDeckGallery::deck_chosen);
        rig.gallery->set_decks(rig.decks(6), QStringLiteral("d0"));
        rig.frames(3);
        QList<DeckTile*> tiles = rig.gallery->tiles();
        QCOMPARE(tiles.size(), 6);
        QCOMPARE(tiles[0]->hint(), QStringLiteral("EQUIPADO · DETALHES"));

        // The drag starts on a tile, so its release must not count as a tap on that tile. Of the
        // 180 travelled, more than 100 has to arrive as scrolling.
        rig.drag(tiles[1], -180);
        QCOMPARE(chosen.count(), 0);
        QVERIFY(!rig.gallery->is_details_open());
        QVERIFY(rig.gallery->scroll_box()->scroll().x() > 100);

        // Returns to the start so that tile 1 is back in view; a tap aimed at a tile scrolled out
        // of sight would miss it.
        rig.gallery->scroll_box()->set_scroll_x(0);
        rig.frames();
        rig.tap(rig.gallery->tiles()[1]);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(Json::get_string(chosen[0][0].toJsonObject(), u"id"), QStringLiteral("d1"));
        QVERIFY(!rig.gallery->is_details_open());
        // The gallery marks the deck itself as soon as it is tapped, since there is no lobby here
        // to answer the signal.
        QCOMPARE(rig.gallery->selected_id, QStringLiteral("d1"));
        rig.frames(2);
        tiles = rig.gallery->tiles();
        QVERIFY(tiles[1]->is_equipped());
        // The second tap lands on a deck that is now equipped: the signal count stays at 1 and the
        // drawer opens.
        rig.tap(tiles[1]);
        QCOMPARE(chosen.count(), 1);
        QVERIFY(rig.gallery->is_details_open());
    }

    // Equipping changes the tiles, and the tap right after it must still register. Both pointer
    // kinds are tried, because a mouse also hovers between taps.
    void the_first_tap_after_equipping_equips_the_next_deck_data() {
        QTest::addColumn<bool>("touch");
        QTest::newRow("touch") << true;
        QTest::newRow("mouse") << false;
    }
    void the_first_tap_after_equipping_equips_the_next_deck() {
        QFETCH(bool, touch);
        GalleryRig rig(true);
        QSignalSpy chosen(rig.gallery, &SavedDeckGallery::deck_chosen);
        rig.gallery->set_decks(rig.decks(6), QStringLiteral("d0"));
        rig.frames(3);
        const qreal scroll = rig.gallery->scroll_box()->scroll().x();
        // Starting from d0, each id in the sequence is the one not equipped at that moment, so
        // every tap has to equip and none may open the drawer.
        for (const QString id : {"d1", "d0", "d1"}) { // the tiles in view
            // The tile is looked up by deck id on each pass, so no pointer or position from before
            // the last equip is relied on.
            DeckTile* tile = nullptr;
            for (DeckTile* t : rig.gallery->tiles()) {
                if (SavedDeckGallery::deck_id(t->deck()) == id) {
                    tile = t;
                }
            }
            QVERIFY(tile);
            if (!touch) {
                // The mouse travels to the next tile without a button held.
                rig.tree.input().pointer_move(rig.centre_of(tile), Qt::NoButton, false);
            }
            rig.tap(tile, touch);
            rig.frames(3);
            QCOMPARE(Json::get_string(chosen.last()[0].toJsonObject(), u"id"), id);
            QCOMPARE(rig.gallery->scroll_box()->scroll().x(), scroll); // the strip stays where it was
            // A drag still marked as running would swallow the next press, which is the failure
            // this sequence watches for.
            QVERIFY(!rig.gallery->scroll_box()->is_drag_scrolling());
        }
        // Three taps give exactly three signals, so no tap was lost and none counted twice.
        QCOMPARE(chosen.count(), 3);
        QVERIFY(!rig.gallery->is_details_open());
    }

    void arrows_walk_the_carousel() {
        GalleryRig rig(true);
        rig.gallery->set_decks(rig.decks(10), QString());
        rig.frames(4);
        Button* prev = rig.gallery->previous_arrow();
        Button* next = rig.gallery->next_arrow();
        QVERIFY(prev && next);
        QVERIFY(prev->is_disabled());
        QVERIFY(!next->is_disabled());
        int presses = 0;
        // The cap of 20 presses ends the loop if the arrow never becomes disabled, so the check
        // below fails instead of the test hanging.
        while (!next->is_disabled() && presses < 20) {
            next->pressed();
            rig.frames();
            ++presses;
        }
        QVERIFY(next->is_disabled());
        ScrollBox* scroll = rig.gallery->scroll_box();
        DeckTile* last = rig.gallery->tiles().last();
        // Both edges are converted to global coordinates before they are compared, since tile and
        // scroll box have different origins. Half a pixel is allowed for rounding.
        const qreal last_right = last->to_global(last->rect().topRight()).x();
        const qreal view_right = scroll->to_global(scroll->rect().topRight()).x();
        QVERIFY2(last_right <= view_right + 0.5, qPrintable(QString::number(last_right - view_right)));
        QVERIFY(!prev->is_disabled());

        // A new list keeps the position.
        const qreal position = scroll->scroll().x();
        rig.gallery->set_decks(rig.decks(10), QStringLiteral("d3"));
        rig.frames(3);
        QCOMPARE(scroll->scroll().x(), position);

        // The forward count serves as the budget for the way back, with five to spare: after 4
        // presses forward, up to 9 back are allowed.
        while (!prev->is_disabled() && presses-- > -5) {
            prev->pressed();
            rig.frames();
        }
        QCOMPARE(scroll->scroll().x(), 0.0);
        QVERIFY(prev->is_disabled());
        // From 0 one press travels 254. From 100 that would reach 354 and stops at the limit of
        // 300; backwards it would reach -154 and stops at 0.
        QCOMPARE(SavedDeckGallery::arrow_target(100, true, 300, false), 300.0);
        QCOMPARE(SavedDeckGallery::arrow_target(100, false, 300, false), 0.0);
        QCOMPARE(SavedDeckGallery::arrow_target(0, true, 1000, false), 254.0);
    }

    void drawer_slides_in_and_lists_the_bonds() {
        GalleryRig rig(true);
        // Falls back to a made-up id if the catalogue has no orixás, so the deck record is still
        // filled in.
        const QString orixa = Json::get_string(rig.catalogue.catalogue.get_all_orixas().value(0), u"id",
                                               QStringLiteral("orixa_x"));
        const QJsonObject full = rig.deck(QStringLiteral("d0"), 30, orixa, true);
        const QJsonObject short_deck = rig.deck(QStringLiteral("d1"), 29);
        rig.gallery->set_decks(QJsonArray{full, short_deck}, QString());
        rig.frames(2);
        rig.gallery->open_details(full);
        PanelContainer* drawer = rig.gallery->drawer();
        // Read before any frame has run: the drawer starts 20 beyond the right edge of the 1200
        // wide screen.
        QCOMPARE(drawer->x(), 1200.0 + 20.0);
        // The height leaves 24 above and below. The width is 680 here and shrinks on small
        // screens: 500 leaves 460, with 20 on each side.
        QCOMPARE(drawer->size(), QSizeF(680, 800 - 48));
        rig.frames(20, 0.02); // 0.4 s
        // After the slide the drawer is centred, (1200 - 680) / 2 = 260. The tolerance of 2 leaves
        // room for the end of the easing.
        QVERIFY(qAbs(drawer->x() - (1200 - 680) / 2.0) < 2.0);
        QCOMPARE(drawer->y(), 24.0);
        const QJsonObject hero = rig.catalogue.catalogue.get_hero(QStringLiteral("CHUPACABRA"));
        const QString hero_name = Json::get_string(hero, u"name");
        const QString patron = Json::get_string(rig.catalogue.catalogue.get_card(orixa), u"name");
        // Compares the whole drawer in order, so a missing, extra or misplaced entry fails. The
        // empty string is an entry that holds no label or button.
        QCOMPARE(entry_texts(rig.gallery->drawer_entries()),
                 (QStringList{"← VOLTAR AOS BARALHOS", "", "Deck d0", hero_name, "30 / 30 CARTAS REGULARES",
                              patron + " | Patrono do baralho",
                              "O CONDE | Incluído · Conde + 9 Devotos fora das 30", "USAR ESTE BARALHO",
                              "EDITAR NA COLEÇÃO", "EXCLUIR BARALHO"}));
        QVERIFY(!rig.gallery->drawer_use_button()->is_disabled());
        const QString dir =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
        // QImage::save does not create directories, so the folder has to exist first or the check
        // on the saved picture fails.
        QDir().mkpath(dir);
        rig.frames(2);
        QVERIFY(
            SceneRenderer::render(rig.tree, QSize(1200, 800)).save(QDir(dir).filePath("gallery_drawer.png")));

        // Escape closes the drawer and is consumed.
        KeyEvent escape;
        escape.key = Qt::Key_Escape;
        rig.tree.input().key(escape);
        // An accepted event tells other handlers that the key is used up, so closing the drawer
        // does not also trigger something behind it.
        QVERIFY(escape.accepted);
        QVERIFY(!rig.gallery->is_details_open());

        // Scrolled down in one deck's details, another deck's start at the top.
        auto* list_scroll = drawer->findChild<ScrollBox*>();
        QVERIFY(list_scroll);
        list_scroll->set_scroll_y(120);
        rig.gallery->open_details(short_deck);
        // Checked without running a frame, so the scroll position has to be reset by open_details
        // itself.
        QCOMPARE(list_scroll->scroll(), QPointF(0, 0));
        // A deck of 29 cards can be viewed, edited and deleted but not used, because a playable
        // deck has 30.
        QVERIFY(rig.gallery->drawer_use_button()->is_disabled());
        QCOMPARE(entry_texts(rig.gallery->drawer_entries()),
                 (QStringList{"← VOLTAR AOS BARALHOS", "", "Deck d1", hero_name, "29 / 30 CARTAS REGULARES",
                              "SEM ORIXÁ VINCULADO", "SEM O CONDE", "USAR ESTE BARALHO", "EDITAR NA COLEÇÃO",
                              "EXCLUIR BARALHO"}));

        // A press on the veil outside the drawer closes it.
        rig.frames(20, 0.02);
        // At rest the drawer spans x from 260 to 940, so a press at x = 5 is well outside it.
        rig.tree.input().pointer_press(QPointF(5, 400), Qt::LeftButton, true);
        rig.tree.input().pointer_release(QPointF(5, 400), Qt::LeftButton, true);
        QVERIFY(!rig.gallery->is_details_open());

        // A smaller screen places the drawer within it.
        QCOMPARE(SavedDeckGallery::drawer_rest_rect(QSizeF(500, 700)), QRectF(20, 24, 460, 652));
    }

    // The first press only arms the button and changes its text, the second asks for the deletion.
    // The gallery emits a request and does not remove the deck itself.
    void delete_needs_two_presses() {
        GalleryRig rig(true);
        const QJsonObject deck = rig.deck(QStringLiteral("d0"));
        rig.gallery->set_decks(QJsonArray{deck}, QString());
        rig.frames(2);
        QSignalSpy deleted(rig.gallery, &SavedDeckGallery::delete_requested);
        QSignalSpy chosen(rig.gallery, &SavedDeckGallery::deck_chosen);
        QSignalSpy edit(rig.gallery, &SavedDeckGallery::edit_requested);
        rig.gallery->open_details(deck);
        Button* del = rig.gallery->drawer_delete_button();
        del->pressed();
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(del->text(), QStringLiteral("CONFIRMAR EXCLUSÃO DESTE BARALHO"));
        // The third press finds the button already disabled, so an impatient player sends one
        // request, not two.
        del->pressed();
        del->pressed();
        QCOMPARE(deleted.count(), 1);
        QVERIFY(del->is_disabled());
        QVERIFY(rig.gallery->is_details_open());

        // Opening the details again disarms the button, so a press made earlier cannot count as
        // the first half of a later deletion.
        rig.gallery->open_details(deck);
        QVERIFY(!rig.gallery->is_delete_armed());
        rig.gallery->drawer_edit_button()->pressed();
        // Editing also chooses the deck, so both signals fire from one press and the collection
        // opens on the deck that was being viewed.
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(edit.count(), 1);
        rig.gallery->drawer_use_button()->pressed();
        // Using the deck adds a second choice and closes the drawer, while the edit signal is not
        // part of this path.
        QCOMPARE(chosen.count(), 2);
        QVERIFY(!rig.gallery->is_details_open());
    }
};

VD_TEST(TestSavedDeckGallery)
#include "test_saved_deck_gallery.moc"
