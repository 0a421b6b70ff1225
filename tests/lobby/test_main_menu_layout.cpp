// The lobby's element tree on PC and phone: sizes, the play panel, the hero picture's swap and the
// screenshots written to the build folder.
#include "lobby_rig.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/controls/scroll_box.h"
#include "support/test_registry.h"

#include <QTest>

using namespace vd::test;

class TestMainMenuLayout : public QObject {
    Q_OBJECT
private slots:
    void layouts_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("play_height");
        QTest::addColumn<qreal>("play_font");
        QTest::addColumn<qreal>("menu_width");
        QTest::newRow("pc") << false << QSizeF(1600, 900) << 92.0 << 40.0 << 460.0;
        QTest::newRow("phone") << true << QSizeF(1920, 1080) << 104.0 << 52.0 << 560.0;
    }
    void layouts() {
        QFETCH(bool, phone);
        QFETCH(QSizeF, size);
        QFETCH(qreal, play_height);
        QFETCH(qreal, play_font);
        QFETCH(qreal, menu_width);
        LobbyRig lobby(size, phone ? QStringList{QStringLiteral("--android-layout-test")} : QStringList{});
        QJsonObject second = lobby.deck("d2", QStringLiteral("MESTRE_GINGA"));
        second["name"] = "<b>Ginga</b> & cia";
        lobby.serve_decks({lobby.deck("d1"), second});
        lobby.select(QStringLiteral("d1"));
        MainMenu* menu = lobby.enter();
        QVERIFY(menu);
        QCOMPARE(menu->_mobile, phone);
        QVERIFY(lobby.list_answered());
        QVERIFY(lobby.connected());
        lobby.run_for(1.0);
        QCOMPARE(menu->_play_btn->size().height(), play_height);
        QCOMPARE(menu->_play_btn->text_style().font.pixelSize(), int(play_font));
        QVERIFY(menu->_menu_column->size().width() >= menu_width);
        QVERIFY(menu->_account_chip->size().height() >= (phone ? 64 : 48));
        QCOMPARE(menu->_deck_kicker->text(), QStringLiteral("BARALHO EQUIPADO"));
        QCOMPARE(menu->_status_label->text(), QStringLiteral("Online"));
        QVERIFY(menu->_patron_summary_lbl->text().endsWith(QStringLiteral("30 na partida")));
        // Everything of the page lies on the screen.
        const QRectF screen(QPointF(0, 0), size);
        for (Control* piece :
             {static_cast<Control*>(menu->_play_btn), static_cast<Control*>(menu->_toast_label),
              static_cast<Control*>(menu->_deck_gallery)}) {
            const QRectF r(piece->to_global(QPointF(0, 0)), piece->size());
            QVERIFY2(screen.contains(r), qPrintable(piece->metaObject()->className()));
        }
        QVERIFY(
            !lobby.screenshot(phone ? QStringLiteral("lobby_phone") : QStringLiteral("lobby_pc")).isEmpty());

        menu->_toggle_account_popup();
        lobby.run_for(0.1);
        const QRectF chip(menu->_account_chip->to_global(QPointF(0, 0)), menu->_account_chip->size());
        const QRectF popup(menu->_account_popup->to_global(QPointF(0, 0)), menu->_account_popup->size());
        QCOMPARE(popup.right(), chip.right());
        QCOMPARE(popup.top(), chip.bottom() + 10);
        QVERIFY(popup.width() >= (phone ? 500 : 380));
        menu->_show_matchmaking_searching(2, QStringLiteral("Buscando oponente online..."));
        lobby.run_for(1.2);
        QVERIFY(
            !lobby
                 .screenshot(phone ? QStringLiteral("lobby_phone_search") : QStringLiteral("lobby_pc_search"))
                 .isEmpty());
    }

    void play_panel_closes_and_reopens_with_the_same_tab() {
        LobbyRig lobby;
        MainMenu* menu = lobby.enter();
        lobby.run_for(0.1);
        QVERIFY(menu->_play_panel->is_visible());
        QVERIFY(menu->_mode_tabs[0]->is_on());
        menu->_mode_tabs[2]->pressed();
        QCOMPARE(menu->_play_mode, 2);
        QVERIFY(menu->_mode_boxes[2]->is_visible());
        QVERIFY(!menu->_mode_boxes[0]->is_visible());
        menu->_play_btn->pressed();
        QVERIFY(!menu->_play_panel->is_visible());
        menu->_play_btn->pressed();
        QVERIFY(menu->_play_panel->is_visible());
        QCOMPARE(menu->_play_panel->opacity(), 0.0);
        lobby.run_for(0.3);
        QCOMPARE(menu->_play_panel->opacity(), 1.0);
        QCOMPARE(menu->_play_panel->scale(), QPointF(1, 1));
        QVERIFY(menu->_mode_tabs[2]->is_on());
        QVERIFY(menu->_mode_boxes[2]->is_visible());
    }

    void hero_picture_swaps_only_for_another_hero() {
        LobbyRig lobby;
        const QJsonObject same = lobby.deck("d1");
        const QJsonObject same_hero = lobby.deck("d3");
        const QJsonObject other = lobby.deck("d2", QStringLiteral("MESTRE_GINGA"));
        lobby.serve_decks({same, other, same_hero});
        lobby.select(QStringLiteral("d1"));
        MainMenu* menu = lobby.enter();
        QVERIFY(lobby.list_answered());
        lobby.run_for(1.0);
        QCOMPARE(menu->_hero_art->opacity(), 1.0);

        menu->_deck_gallery->deck_chosen(same_hero);
        QCOMPARE(menu->_hero_art->opacity(), 1.0);
        QCOMPARE(menu->_deck_name_lbl->text(), QStringLiteral("Deck d3"));

        const QImage before = menu->_hero_art->picture();
        menu->_deck_gallery->deck_chosen(other);
        QCOMPARE(menu->_hero_art->opacity(), 0.0);
        QCOMPARE(menu->_hero_art->x(), -40.0);
        QVERIFY(menu->_hero_art->picture() != before);
        lobby.run_for(0.6);
        QCOMPARE(menu->_hero_art->opacity(), 1.0);
        QCOMPARE(menu->_hero_art->x(), 0.0);
    }
};

VD_TEST(TestMainMenuLayout)
#include "test_main_menu_layout.moc"
