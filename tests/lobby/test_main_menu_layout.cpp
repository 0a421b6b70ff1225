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
        QTest::addColumn<bool>("bonds");
        QTest::newRow("pc") << false << QSizeF(1600, 900) << 92.0 << 40.0 << 460.0 << false;
        QTest::newRow("phone") << true << QSizeF(1920, 1080) << 104.0 << 52.0 << 560.0 << false;
        // A patron and the Count make the longest hero line; the page still fits the window.
        QTest::newRow("phone 1280x720, long hero line")
            << true << QSizeF(1280, 720) << 104.0 << 52.0 << 560.0 << true;
    }
    void layouts() {
        QFETCH(bool, phone);
        QFETCH(QSizeF, size);
        QFETCH(qreal, play_height);
        QFETCH(qreal, play_font);
        QFETCH(qreal, menu_width);
        QFETCH(bool, bonds);
        LobbyRig lobby(size, phone ? QStringList{QStringLiteral("--android-layout-test")} : QStringList{});
        CardDatabase& catalogue = lobby.catalogue.catalogue;
        QJsonObject first = lobby.deck("d1");
        QString patron_id;
        for (const QJsonObject& card : catalogue.get_all_orixas()) {
            const QString id = Json::get_string(card, u"id");
            if (patron_id.isEmpty() || Json::get_string(card, u"name").size() >
                                           Json::get_string(catalogue.get_card(patron_id), u"name").size()) {
                patron_id = id;
            }
        }
        if (bonds) {
            first["orixa_id"] = patron_id;
            first["has_conde_quest"] = true;
        }
        QJsonObject second = lobby.deck("d2", QStringLiteral("MESTRE_GINGA"));
        second["name"] = "<b>Ginga</b> & cia";
        lobby.serve_decks({first, second});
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
        const QString hero_name = Json::get_string(catalogue.get_hero(QStringLiteral("CHUPACABRA")), u"name");
        if (bonds) {
            const QString patron =
                Json::get_string(catalogue.get_card(patron_id), u"name").section(u',', 0, 0);
            QCOMPARE(menu->_deck_sub_lbl->text(),
                     hero_name + "  ·  Patrono: " + patron.trimmed() + "  ·  com O Conde");
        } else {
            QCOMPARE(menu->_deck_sub_lbl->text(), hero_name);
            QVERIFY(menu->_patron_summary_lbl->text().endsWith(QStringLiteral("30 na partida")));
        }
        // Nothing makes the page wider than the window; all but the scrolling menu column's
        // lower pieces lie on the screen.
        const QRectF screen(QPointF(0, 0), size);
        const auto global_rect = [](Control* piece) {
            return QRectF(piece->to_global(QPointF(0, 0)), piece->size());
        };
        for (Control* piece :
             {static_cast<Control*>(menu->_play_btn), static_cast<Control*>(menu->_deck_gallery),
              static_cast<Control*>(menu->_menu_column), static_cast<Control*>(menu->_deck_sub_lbl),
              static_cast<Control*>(menu->_account_chip)}) {
            QVERIFY2(screen.contains(global_rect(piece)), piece->metaObject()->className());
        }
        const QRectF toast = global_rect(menu->_toast_label);
        QVERIFY(toast.left() >= 0 && toast.right() <= size.width());
        const QString shot = bonds   ? QStringLiteral("lobby_phone_small")
                             : phone ? QStringLiteral("lobby_phone")
                                     : QStringLiteral("lobby_pc");
        QVERIFY(!lobby.screenshot(shot).isEmpty());

        menu->_toggle_account_popup();
        lobby.run_for(0.1);
        const QRectF chip(menu->_account_chip->to_global(QPointF(0, 0)), menu->_account_chip->size());
        const QRectF popup(menu->_account_popup->to_global(QPointF(0, 0)), menu->_account_popup->size());
        QCOMPARE(popup.right(), chip.right());
        QCOMPARE(popup.top(), chip.bottom() + 10);
        QVERIFY(popup.width() >= (phone ? 500 : 380));
        // Drawn opaque: nothing of the page shows through its padding.
        const QImage drawn = SceneRenderer::render(lobby.host.tree(), size.toSize());
        QCOMPARE(drawn.pixelColor(QPoint(int(popup.left()) + 7, int(popup.center().y()))).rgb(),
                 QColor(0x10, 0x16, 0x1A).rgb());
        menu->_show_matchmaking_searching(2, QStringLiteral("Buscando oponente online..."));
        lobby.run_for(1.2);
        QVERIFY(!lobby.screenshot(shot + QStringLiteral("_search")).isEmpty());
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
