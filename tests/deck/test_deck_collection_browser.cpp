// The studio's collection over the fixture catalogue: the tiles by kind and campaign lock, the
// mana filter from its buttons and the curve, and a tapped face adding its card.
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/text_field.h"
#include "studio_rig.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"
#include "ui/deck/deck_code_codec.h"
#include "ui/deck/deck_mana_curve.h"
#include "ui/deck/orixa_picker_modal.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace vd::test;

// Drives the studio's card collection through a rig and reads the result back from the browser's
// own members. Most tests set up the session, enter with a deck, act by raising the signal a click
// would raise, then check tiles, filters or the toast at once. Session values such as the patron
// and the Count are written before entering, because the studio is opened on them. The element
// test and the layout test also step frames, since freeing and sizing are checked after frames
// have run.
class TestDeckCollectionBrowser : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this first and then the test of the same name once per row. Cells are matched
    // to columns by position, so a new column needs a value in every row and in the same place.
    void tiles_show_their_kind_and_lock_data() {
        QTest::addColumn<QStringList>("deck");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("status");
        const QStringList full = full_fixture_deck();
        QTest::newRow("active patron") << QStringList() << "orixa_exu"
                                       << "Equipar Patrono" << true << QString::fromUtf8("✦ PATRONO ATIVO");
        QTest::newRow("other patron") << QStringList() << "orixa_ogum"
                                      << "Equipar Patrono" << true << "Clique p/ Equipar Patrono";
        // With the ship in the deck only the button reports the lock. The status keeps its usual
        // invitation, so the two texts are checked separately.
        QTest::newRow("patron under the ship")
            << QStringList{"capitao_o_navio_pirata"} << "orixa_ogum" << QString::fromUtf8("🔒 Sem Orixá")
            << false << "Clique p/ Equipar Patrono";
        QTest::newRow("devotion of the patron")
            << QStringList() << "dev_exu_1" << QString::fromUtf8("Ver vínculo") << true
            << QString::fromUtf8("✦ ACOPLADA AO BARALHO");
        QTest::newRow("the Count on") << QStringList() << "conde_o_conde"
                                      << "Adicionado" << false << QString::fromUtf8("ADICIONADO · EXTRA");
        QTest::newRow("legend at its limit")
            << QStringList{"n_legend"} << "n_legend" << QString::fromUtf8("No deck · limite atingido")
            << false << "No Baralho: 1 / 1";
        // Here the 30-card total blocks the add, not the copy limit: the status still reads 0 / 2
        // and the button keeps its normal text, but it is disabled.
        QTest::newRow("full deck") << full << "c_cheap"
                                   << "+ Adicionar" << false << "No Baralho: 0 / 2";
        QTest::newRow("season reward")
            << QStringList() << "s2_reward" << QString::fromUtf8("Season 2 · Conclua 300 fases") << false
            << "RECOMPENSA BLOQUEADA";
        QTest::newRow("class quest") << QStringList() << "s2_quest"
                                     << QString::fromUtf8("Season 2 · Conclua 20 fases da classe") << false
                                     << "RECOMPENSA BLOQUEADA";
    }

    // Each row is judged with Exu as patron and the Count switched on. That is why orixa_exu reads
    // as active, its devotion as attached and the Count as already added, even with no cards in
    // the deck.
    void tiles_show_their_kind_and_lock() {
        QFETCH(QStringList, deck);
        QFETCH(QString, card);
        StudioRig rig;
        rig.session().selected_orixa_id = QStringLiteral("orixa_exu");
        rig.session().selected_has_conde_quest = true;
        // A row with no deck still enters with one card, and the list is emptied afterwards. The
        // tile is then looked up against a deck of zero cards.
        DeckBuilder* studio = rig.enter_with(deck.isEmpty() ? QStringList{"f01"} : deck);
        if (deck.isEmpty()) {
            studio->_editor->_deck_cards.clear();
        }
        const DeckCollectionBrowser::Tile* tile = show_tile(studio, rig.db(), card);
        QVERIFY(tile);
        QTEST(tile->button->text(), "button");
        QTEST(tile->button->is_enabled(), "enabled");
        QTEST(tile->status->text(), "status");
        QVERIFY(!tile->face->interactive_in_hand);
        // The face carries the catalogue cost under base_cost, so the comparison crosses two
        // different keys.
        QCOMPARE(Json::get_int(tile->face->card_data, u"base_cost"),
                 Json::get_int(rig.db().get_card(card), u"cost"));
    }

    void filters_buttons_and_curve_toggle_the_mana() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with({"f01"});
        // Button i stands for mana i - 1: index 0 gives -1, meaning no filter, and index 4 gives
        // 3. Raising the signal runs directly connected slots before it returns, so the filter can
        // be read on the next line.
        studio->_browser->_mana_buttons[4]->pressed(); // "3"
        QCOMPARE(studio->_browser->_mana_filter, 3);
        QCOMPARE(studio->_browser->_mana_curve->selected, 3);
        studio->_browser->_mana_buttons[4]->pressed();
        QCOMPARE(studio->_browser->_mana_filter, -1);
        // The curve follows the same toggle rule as the buttons: mana 2 sets the filter, and 2
        // again returns it to -1.
        studio->_browser->_mana_curve->mana_selected(2);
        QCOMPARE(studio->_browser->_mana_filter, 2);
        studio->_browser->_mana_curve->mana_selected(2);
        QCOMPARE(studio->_browser->_mana_filter, -1);
        studio->_browser->_mana_buttons[0]->pressed(); // "Todas"
        QCOMPARE(studio->_browser->_mana_filter, -1);

        studio->_browser->_collection_option->pick(
            index_of(studio->_browser->_collection_option, QStringLiteral("ORIXAS")));
        QCOMPARE(studio->_browser->_tiles.first().id, QStringLiteral("orixa_iroko"));
        studio->_browser->_mana_buttons[7]->pressed(); // "6+"
        // Two patrons remain, Oxumare and Iroko. They are the ones that the query test lists both
        // under ORIXAS and at six mana and more.
        QCOMPARE(studio->_browser->_tiles.size(), 2);
        studio->_browser->_clear_filters_btn->pressed();
        QCOMPARE(studio->_browser->_class_filter, DeckCollectionQuery::ALL);
        QCOMPARE(studio->_browser->_mana_filter, -1);
        QCOMPARE(studio->_browser->_collection_option->selected(), 0);
        // With the filters cleared the list fills a whole page again, and 30 tiles is the most one
        // page shows.
        QCOMPARE(studio->_browser->_tiles.size(), 30);

        studio->_browser->_search_edit->set_text(QStringLiteral("zzz"));
        // Padding and capitals in the typed text must not reach the stored query: "  ZZZ " is kept
        // as "zzz".
        studio->_browser->_on_search_changed(QStringLiteral("  ZZZ "));
        QCOMPARE(studio->_browser->_search_query, QStringLiteral("zzz"));
        QVERIFY(studio->_browser->_tiles.isEmpty());
        QVERIFY(studio->_browser->_empty_lbl);
        QVERIFY(studio->_browser->_prev_page_btn->is_disabled() &&
                studio->_browser->_next_page_btn->is_disabled());
    }

    // Tiles of a page turned away go at the end of the frame, without an event loop to run late
    // deletions, and the studio left leaves nothing of itself behind.
    void turned_pages_and_a_left_studio_free_their_elements() {
        StudioRig rig(QSizeF(1600, 900), {}, true); // the packaged catalogue: pages of 30
        // One step is one frame of a sixtieth of a second. Live counts that follow a page turn or
        // a screen change are read after it, because replaced elements still count until the frame
        // ends.
        const auto frame = [&rig] { rig.rig.drive->step(1.0 / 60.0); };
        rig.host.change_screen(QStringLiteral("MainMenu"));
        frame();
        const qint64 lobby = Element::live_count();
        DeckCollectionBrowser* browser = rig.enter()->_browser;
        const qint64 first_page = Element::live_count();
        // Guards the last comparison: if entering the studio created no elements, returning to the
        // lobby count would prove nothing.
        QVERIFY(first_page > lobby);
        QVERIFY(!browser->_next_page_btn->is_disabled());
        emit browser->_next_page_btn->pressed();
        frame();
        QCOMPARE(browser->_page_index, 1);
        // The second page has to be full as well. With fewer tiles the live count would differ
        // from the first page even if every old tile had been freed.
        QCOMPARE(browser->_tiles.size(), 30);
        QCOMPARE(Element::live_count(), first_page);
        emit browser->_prev_page_btn->pressed();
        frame();
        QCOMPARE(Element::live_count(), first_page);
        // The browser pointer belongs to the studio being left, so it must not be used from here
        // on.
        rig.host.change_screen(QStringLiteral("MainMenu"));
        frame();
        QCOMPARE(Element::live_count(), lobby);
    }

    void tapping_a_face_adds_and_campaign_progress_unlocks() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with({"f01"});
        const DeckCollectionBrowser::Tile* tile = show_tile(studio, rig.db(), QStringLiteral("s2_reward"));
        QVERIFY(tile);
        tile->face->card_clicked(tile->face); // the face still runs the add, which explains
        QCOMPARE(studio->_toast_lbl->text(),
                 QString::fromUtf8("Conclua as 300 fases da Season 2 para liberar Guardião das Eras."));
        // The reward is listed as unlocked in the session's progress, and the change is then
        // announced by the signal. The tile is looked up again afterwards, because the earlier
        // pointer describes the collection as it was before the change.
        rig.session().campaign_progress[QStringLiteral("unlocked_cards")] = QJsonArray{"s2_reward"};
        rig.session().campaign_progress[QStringLiteral("completed_stages")] = QJsonArray{"s2_chupa_1"};
        rig.session().campaign_progress_changed();
        tile = find_tile(studio, QStringLiteral("s2_reward"));
        QVERIFY(tile && tile->button->is_enabled());
        tile->face->card_clicked(tile->face);
        QCOMPARE(studio->_editor->_deck_cards.count(QStringLiteral("s2_reward")), 1);
    }

    void tiles_stay_as_wide_as_their_card_with_long_texts() {
        StudioRig rig(QSizeF(1600, 900));
        DeckBuilder* studio = rig.enter_with({"f01", "f01"});
        // A few frames are run so that layout has been applied before any size is read.
        for (int i = 0; i < 4; ++i) {
            rig.step();
        }
        QVERIFY(studio->_browser->_tiles.size() > 6);
        bool locked_seen = false;
        for (const auto& tile : std::as_const(studio->_browser->_tiles)) {
            Control* box = static_cast<Control*>(tile.slot->parent_element());
            QCOMPARE(box->size().width(),
                     studio->_browser->_tiles.first().slot->parent_element()->size().width());
            // The whole text stays on the button, wrapped inside the tile.
            QVERIFY(tile.button->size().width() <= box->size().width());
            // A button lower than its minimum height would cut off the last lines of its wrapped
            // text.
            QVERIFY(tile.button->size().height() >= tile.button->minimum_size().height());
            locked_seen |= tile.button->text().startsWith(QStringLiteral("Season 2"));
        }
        // Without a locked tile on the page the long requirement texts would not have been
        // measured, and the loop would pass on short labels alone.
        QVERIFY(locked_seen);
    }
};

VD_TEST(TestDeckCollectionBrowser)
#include "test_deck_collection_browser.moc"
