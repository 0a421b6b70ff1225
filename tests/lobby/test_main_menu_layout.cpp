// The lobby's element tree on PC and phone: sizes, the play panel, the hero picture's swap and the
// screenshots written to the build folder.
#include "lobby_rig.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/controls/scroll_box.h"
#include "support/test_registry.h"
#include "ui/lobby/deck_tile.h"
#include <QSet>

#include <QTest>
#include <cmath>

using namespace vd::test;

// Drives the whole lobby through LobbyRig and measures the element tree instead of comparing
// stored pictures. A typical test prepares decks and a selection, enters, runs the clock until the
// entrance is over, then acts on the menu's own controls and reads back rectangles, texts, opacity
// or scale. Entering comes after the preparation, and animated values are read either straight
// after an action, to see the starting state, or after enough time for them to settle. The last
// two tests step single frames to check how the idle animations change and repaint.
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
        QTest::addColumn<bool>("shrunk");
        // Heights, fonts and widths are in the page's own units, so a shrunk phone row expects the
        // same 104 and 52 as the full-size one; only the last column tells them apart.
        QTest::newRow("pc") << false << QSizeF(1600, 900) << 92.0 << 40.0 << 460.0 << false << false;
        QTest::newRow("pc 1280x720") << false << QSizeF(1280, 720) << 92.0 << 40.0 << 460.0 << false << false;
        QTest::newRow("phone") << true << QSizeF(1920, 1080) << 104.0 << 52.0 << 560.0 << false << false;
        // A patron and the Count make the longest hero line; the page still fits the window.
        QTest::newRow("phone 1280x720, long hero line")
            << true << QSizeF(1280, 720) << 104.0 << 52.0 << 560.0 << true << true;
        QTest::newRow("phone 1366x768")
            << true << QSizeF(1366, 768) << 104.0 << 52.0 << 560.0 << false << true;
    }
    void layouts() {
        QFETCH(bool, phone);
        QFETCH(QSizeF, size);
        QFETCH(qreal, play_height);
        QFETCH(qreal, play_font);
        QFETCH(qreal, menu_width);
        QFETCH(bool, bonds);
        QFETCH(bool, shrunk);
        // The command-line switch is what selects the phone layout, not the window's size: 1280 by
        // 720 appears in the table both with and without it.
        LobbyRig lobby(size, phone ? QStringList{QStringLiteral("--android-layout-test")} : QStringList{});
        CardDatabase& catalogue = lobby.catalogue.catalogue;
        QJsonObject first = lobby.deck("d1");
        QString patron_id;
        // Finds the patron with the longest name, to make the hero line wide. The first one found
        // wins a tie, because only a longer name replaces it.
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
        // Tags and an ampersand in a deck's name put markup characters on the page; the equipped
        // deck is the other one, so the text checks below do not read this name.
        second["name"] = "<b>Ginga</b> & cia";
        // Decks and selection are in place before enter(), so the page already has an equipped
        // deck when it is built. The answered list and the open connection are then confirmed
        // before a second is run and anything is measured.
        lobby.serve_decks({first, second});
        lobby.select(QStringLiteral("d1"));
        MainMenu* menu = lobby.enter();
        QVERIFY(menu);
        QCOMPARE(menu->is_mobile(), phone);
        QVERIFY(lobby.list_answered());
        QVERIFY(lobby.connected());
        lobby.run_for(1.0);
        QCOMPARE(menu->play_button()->size().height(), play_height);
        QCOMPARE(menu->play_button()->text_style().font.pixelSize(), int(play_font));
        QVERIFY(menu->menu_column()->size().width() >= menu_width);
        QVERIFY(menu->account_chip()->size().height() >= (phone ? 64 : 48));
        QCOMPARE(menu->deck_kicker()->text(), QStringLiteral("BARALHO EQUIPADO"));
        QCOMPARE(menu->status_label()->text(), QStringLiteral("Online"));
        const QString hero_name = Json::get_string(catalogue.get_hero(QStringLiteral("CHUPACABRA")), u"name");
        if (bonds) {
            const QString patron =
                Json::get_string(catalogue.get_card(patron_id), u"name").section(u',', 0, 0);
            // The patron is cut at the first comma, so the expected line has the hero, the short
            // patron name and the Count, joined by the same dots.
            QCOMPARE(menu->deck_sub_label()->text(),
                     hero_name + "  ·  Patrono: " + patron.trimmed() + "  ·  com O Conde");
        } else {
            // Without a patron or the Count, the match holds just the deck's 30 cards.
            QCOMPARE(menu->deck_sub_label()->text(), hero_name);
            QVERIFY(menu->patron_summary_label()->text().endsWith(QStringLiteral("30 na partida")));
        }
        // Nothing makes the page wider than the window, and every piece lies on the screen: the menu
        // column (which scrolls, without a bar) shows its whole content, down to the feedback line,
        // the page shrinking evenly in a window too short for it.
        const QRectF screen(QPointF(0, 0), size);
        // Mapping through the global transform takes in the page's shrinking, so the result can be
        // compared with the window itself.
        const auto global_rect = [](Control* piece) {
            return piece->global_transform().mapRect(piece->rect());
        };
        for (Control* piece :
             {static_cast<Control*>(menu->play_button()), static_cast<Control*>(menu->deck_gallery()),
              static_cast<Control*>(menu->menu_column()), static_cast<Control*>(menu->deck_sub_label()),
              static_cast<Control*>(menu->account_chip())}) {
            QVERIFY2(screen.contains(global_rect(piece)), piece->metaObject()->className());
        }
        // Half a unit of slack on each side absorbs the fractions that a shrunk page gives its
        // edges.
        const QRectF column = global_rect(menu->menu_column()).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (Control* piece :
             {static_cast<Control*>(menu->story_button()), static_cast<Control*>(menu->collection_button()),
              static_cast<Control*>(menu->toast_label())}) {
            QVERIFY2(column.contains(global_rect(piece)), piece->metaObject()->className());
        }
        // The page shrinks only when it must.
        QCOMPARE(menu->play_button()->global_scale().y() < 1.0, shrunk);
        // "lobby_pc", "lobby_phone", "lobby_phone_1280x720" and the like, beside the test.
        const QString shot =
            QStringLiteral("lobby_") +
            QString::fromLatin1(QTest::currentDataTag()).section(u',', 0, 0).replace(u' ', u'_');
        QVERIFY(!lobby.screenshot(shot).isEmpty());

        // Opened only after the page is measured and its picture saved, so the popup covers
        // nothing in that screenshot. The short run lets it be laid out before its rectangle is
        // read.
        menu->_toggle_account_popup();
        lobby.run_for(0.1);
        const QRectF chip = global_rect(menu->account_chip());
        const QRectF popup = global_rect(menu->account_popup());
        QCOMPARE(popup.right(), chip.right());
        // The gap is 10 in window units, even in the rows where the page is shrunk.
        QCOMPARE(popup.top(), chip.bottom() + 10);
        QVERIFY(popup.width() >= (phone ? 500 : 380));
        // Drawn opaque: nothing of the page shows through its padding.
        const QImage drawn = SceneRenderer::render(lobby.host.tree(), size.toSize());
        // Samples a point 7 pixels in from the popup's left edge at mid-height, which lies in its
        // padding. The render has one pixel per window unit, so the global rectangle can be used
        // as pixel coordinates.
        QCOMPARE(drawn.pixelColor(QPoint(int(popup.left()) + 7, int(popup.center().y()))).rgb(),
                 QColor(0x10, 0x16, 0x1A).rgb());
        // Called directly, so the searching view appears for its screenshot without a real search
        // being started.
        menu->_show_matchmaking_searching(2, QStringLiteral("Buscando oponente online..."));
        lobby.run_for(1.2);
        QVERIFY(!lobby.screenshot(shot + QStringLiteral("_search")).isEmpty());
    }

    void the_page_holds_still_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("1280x720") << QSizeF(1280, 720);
        QTest::newRow("1920x1080") << QSizeF(1920, 1080);
    }
    // Neither the opponent chosen nor the equipped deck's name moves the menu column or the carousel.
    void the_page_holds_still() {
        QFETCH(QSizeF, size);
        LobbyRig lobby(size);
        QJsonObject long_name = lobby.deck("d2", QStringLiteral("MESTRE_GINGA"));
        long_name["name"] = QStringLiteral("Frota Imortal dos Sete Mares do Sertão Encantado e Além");
        MainMenu* menu = lobby.enter_online({lobby.deck("d1"), long_name, lobby.deck("d3"), lobby.deck("d4")},
                                            QStringLiteral("d1"));
        QVERIFY(menu);
        lobby.run_for(0.5);
        // Uses the unscaled size, which is enough here because the PC layout is not shrunk at
        // either window size, as the rows of layouts() expect.
        const auto global_rect = [](Control* piece) {
            return QRectF(piece->to_global(QPointF(0, 0)), piece->size());
        };
        // Measures afresh at each call, so the list taken before can be compared with the page as
        // it stands later.
        const auto pieces = [&] {
            return QList<QRectF>{global_rect(menu->menu_column()), global_rect(menu->play_button()),
                                 global_rect(menu->opponent_option()), global_rect(menu->deck_gallery()),
                                 global_rect(menu->deck_gallery()->scroll_box())};
        };
        const QList<QRectF> before = pieces();
        QVERIFY(QRectF(QPointF(0, 0), size).contains(before[0]));
        // The carousel shows whole tiles: each is seen entirely or not at all, two at least.
        const QRectF shown = global_rect(menu->deck_gallery()->scroll_box());
        // A tile outside the carousel has an empty intersection and a tile fully inside has one
        // equal to itself. A tile cut by the edge gives neither, and that fails.
        int whole = 0;
        for (DeckTile* tile : menu->deck_gallery()->tiles()) {
            const QRectF seen = global_rect(tile).intersected(shown);
            QVERIFY2(seen.isEmpty() || seen == global_rect(tile), qPrintable(tile->objectName()));
            whole += seen.isEmpty() ? 0 : 1;
        }
        QVERIFY(whole >= 2);
        QVERIFY(QRectF(QPointF(0, 0), size).contains(shown));
        for (int hero = 0; hero < menu->opponent_option()->item_count(); ++hero) {
            QVERIFY(menu->opponent_option()->pick(hero));
            // The count is read again on each turn because picking a hero changes the deck list,
            // for instance to the seven items of the random hero.
            for (int deck = 0; deck < menu->opponent_deck_option()->item_count(); ++deck) {
                QVERIFY(menu->opponent_deck_option()->pick(deck));
                // One frame lets the new texts be laid out, so a piece they push aside would have
                // moved by the time of the comparison.
                lobby.step();
                QVERIFY2(pieces() == before, qPrintable(menu->opponent_deck_option()->text()));
            }
        }
        // Called on the gallery itself, in place of a click on the tile. This deck has another
        // hero, so the hero picture is swapped as well, and the 0.7 seconds outlast that swap.
        menu->deck_gallery()->deck_chosen(long_name);
        lobby.run_for(0.7);
        QCOMPARE(menu->deck_name_label()->text(), Json::get_string(long_name, u"name"));
        QCOMPARE(pieces(), before);
    }

    // In a window too short for the phone's menu column the page is shown shrunk, at one scale
    // whichever tab is chosen and whether the play panel is open; the column still shows its foot.
    void shrunk_page_holds_its_scale() {
        LobbyRig lobby(QSizeF(1280, 720), {QStringLiteral("--android-layout-test")});
        MainMenu* menu = lobby.enter_online({lobby.deck("d1")}, QStringLiteral("d1"));
        QVERIFY(menu);
        lobby.run_for(0.5);
        // The play button stands for the whole page: its global scale includes whatever shrinking
        // is applied above it.
        const auto scale = [menu] { return menu->play_button()->global_scale().y(); };
        const qreal shrunk = scale();
        QVERIFY(shrunk < 1.0);
        // Visits every tab, returns to the first and ends on the last, so the panel is closed and
        // reopened below with tab 2 chosen.
        for (int tab : {1, 2, 0, 2}) {
            menu->mode_tabs()[tab]->pressed();
            lobby.run_for(0.1);
            QCOMPARE(scale(), shrunk);
        }
        // The panel is open on entry, so the first press closes it and the second opens it again.
        menu->play_button()->pressed();
        lobby.run_for(0.1);
        QVERIFY(!menu->play_panel()->is_visible());
        QCOMPARE(scale(), shrunk);
        menu->play_button()->pressed();
        // Longer than the opening animation, so the scale is read with the panel fully back.
        lobby.run_for(0.5);
        QCOMPARE(scale(), shrunk);
        const auto on_window = [](const Element* e) { return e->global_transform().mapRect(e->rect()); };
        QVERIFY(on_window(menu->menu_column())
                    .adjusted(-0.5, -0.5, 0.5, 0.5)
                    .contains(on_window(menu->toast_label())));
    }

    void play_panel_closes_and_reopens_with_the_same_tab() {
        LobbyRig lobby;
        MainMenu* menu = lobby.enter();
        lobby.run_for(0.1);
        QVERIFY(menu->play_panel()->is_visible());
        QVERIFY(menu->mode_tabs()[0]->is_on());
        menu->mode_tabs()[2]->pressed();
        // The mode and the boxes are read without stepping a frame: a tab has to take effect
        // within its press.
        QCOMPARE(menu->play_mode(), 2);
        QVERIFY(menu->mode_boxes()[2]->is_visible());
        QVERIFY(!menu->mode_boxes()[0]->is_visible());
        menu->play_button()->pressed();
        // Closing hides the panel at once, while opening shows it at once but fully transparent.
        QVERIFY(!menu->play_panel()->is_visible());
        menu->play_button()->pressed();
        QVERIFY(menu->play_panel()->is_visible());
        QCOMPARE(menu->play_panel()->opacity(), 0.0);
        // Enough time for the opening to finish; opacity and scale must both end at exactly 1, or
        // the panel would stay faint or slightly resized.
        lobby.run_for(0.3);
        QCOMPARE(menu->play_panel()->opacity(), 1.0);
        QCOMPARE(menu->play_panel()->scale(), QPointF(1, 1));
        QVERIFY(menu->mode_tabs()[2]->is_on());
        QVERIFY(menu->mode_boxes()[2]->is_visible());
    }

    void hero_picture_swaps_only_for_another_hero() {
        LobbyRig lobby;
        // d1 and d3 share the rig's default hero and d2 has another, which gives one change of
        // deck without a change of hero and one with it.
        const QJsonObject same = lobby.deck("d1");
        const QJsonObject same_hero = lobby.deck("d3");
        const QJsonObject other = lobby.deck("d2", QStringLiteral("MESTRE_GINGA"));
        lobby.serve_decks({same, other, same_hero});
        lobby.select(QStringLiteral("d1"));
        MainMenu* menu = lobby.enter();
        QVERIFY(lobby.list_answered());
        lobby.run_for(1.0);
        QCOMPARE(menu->hero_art()->opacity(), 1.0);

        menu->deck_gallery()->deck_chosen(same_hero);
        // Read before any frame runs. A swap would drop the opacity to 0 at once, as it does for
        // the other deck below, so 1 here means that no swap began.
        QCOMPARE(menu->hero_art()->opacity(), 1.0);
        QCOMPARE(menu->deck_name_label()->text(), QStringLiteral("Deck d3"));

        // Keeps the old picture for comparison, because the new one replaces it within the next
        // call.
        const QImage before = menu->hero_art()->picture();
        menu->deck_gallery()->deck_chosen(other);
        QCOMPARE(menu->hero_art()->opacity(), 0.0);
        // The new picture starts invisible and 40 units to the left, then slides in to 0 as it
        // fades up.
        QCOMPARE(menu->hero_art()->x(), -40.0);
        QVERIFY(menu->hero_art()->picture() != before);
        lobby.run_for(0.6);
        QCOMPARE(menu->hero_art()->opacity(), 1.0);
        QCOMPARE(menu->hero_art()->x(), 0.0);
    }

    void the_breathing_and_the_pulse_change_only_in_visible_steps() {
        LobbyRig lobby(QSizeF(1920, 1080));
        MainMenu* menu = lobby.enter();
        lobby.run_for(1.0); // the entrance is over
        const PictureRect* art = menu->hero_art();
        const Button* play = menu->play_button();
        const qreal width = art->size().width();
        QVERIFY(width > 1000);
        int art_changes = 0, tint_changes = 0;
        QSet<QString> seen_tints;
        // Starting values are taken once the entrance is over, so its movement is not counted
        // among the steps below.
        qreal scale = art->scale().x();
        QVector4D tint = play->modulate();
        for (int frame = 0; frame < 240; ++frame) {
            lobby.step();
            if (art->scale().x() != scale) {
                // Its edge, half the width from the middle, moves by a whole pixel at least.
                QVERIFY(std::abs(art->scale().x() - scale) * width / 2 > 0.99);
                scale = art->scale().x();
                ++art_changes;
            }
            if (play->modulate() != tint) {
                // Every channel steps together, by at most two colour levels, along one line from
                // the button's own colours to the peak of the pulse.
                const QVector4D step = (play->modulate() - tint) * 128.0f;
                // Red has to move by more than 0.5 / 128, about 0.004, at each change. Green and
                // blue only have an upper limit, since their share of the pulse is smaller.
                QVERIFY(std::abs(step.x()) > 0.5f && std::abs(step.x()) <= 2.0f);
                QVERIFY(std::abs(step.y()) <= 2.0f && std::abs(step.z()) <= 2.0f);
                const QVector4D along = play->modulate() - QVector4D(1, 1, 1, 1);
                // At the peak red gains 0.12, green gains 0.08 and blue loses 0.02. Multiplying
                // crosswise checks that ratio without dividing, so it also holds at rest where all
                // three are 0. Halfway, at 0.06 and 0.04, both products are 0.0048.
                QVERIFY(std::abs(along.y() * 0.12f - along.x() * 0.08f) < 1e-4f);
                QVERIFY(std::abs(along.z() * 0.12f + along.x() * 0.02f) < 1e-4f);
                tint = play->modulate();
                // Red alone identifies a tint because the other channels follow it, and six
                // decimals as text make equal tints the same key.
                seen_tints.insert(QString::number(double(tint.x()), 'f', 6));
                ++tint_changes;
            }
        }
        // Four seconds: both move, in far fewer steps than frames.
        QVERIFY(art_changes > 4 && art_changes < 80);
        // The lower limit shows that the pulse runs at all; the upper one keeps it to fewer than
        // half of the 240 frames.
        QVERIFY(tint_changes > 4 && tint_changes < 120);
        QVERIFY2(seen_tints.size() <= 16, "each pulse shows the same few tints"); // over more than one pulse
        QVERIFY(art->scale().x() > 1.0);
    }

    // Painted as the window paints it, only where something changed, through steps of the breathing
    // and the pulse: the hero stage, veils and page over it, shows what a whole render shows.
    void the_lobby_painted_where_it_changed_shows_a_whole_render() {
        const QSize size(1280, 720);
        LobbyRig lobby{QSizeF(size)};
        lobby.enter();
        lobby.run_for(1.0);
        SceneTree& tree = lobby.host.tree();
        // Whole-number arithmetic gives 1280 × 64 / 100 = 819, so the compared part is 819 by 720.
        const QRect stage(0, 0, size.width() * 64 / 100, size.height()); // the hero stage's part
        SceneRenderer renderer;
        QImage screen(size, QImage::Format_ARGB32_Premultiplied);
        // A colour to stand out: any spot of the stage that the damage never covers stays magenta
        // and fails the comparison.
        screen.fill(Qt::magenta);
        int painted = 0;
        for (int frame = 0; frame < 150; ++frame) {
            lobby.step();
            const QRegion part = renderer.damage(tree, size);
            if (part.isEmpty()) {
                // No paint_area call follows on this path, so the marks are cleared here and do
                // not carry over into the next frame.
                tree.clear_dirty();
                continue;
            }
            QPainter p(&screen);
            // The damaged part is reset to black first, because translucent pieces painted over
            // the previous frame's pixels would otherwise build up.
            for (const QRect& r : part) {
                p.fillRect(r, Qt::black);
            }
            renderer.paint_area(tree, p, part);
            ++painted;
            // Every tenth frame is compared, counting from frame 9, and only if it painted
            // something, since an idle frame has already left the loop.
            if (frame % 10 == 9) {
                QCOMPARE(screen.copy(stage), SceneRenderer::render(tree, size).copy(stage));
            }
        }
        // At least 31 of the 150 frames must need no painting, while more than 10 must paint, so
        // the test neither passes on a still page nor on one repainted every frame.
        QVERIFY(painted > 10 && painted < 120);
    }
};

VD_TEST(TestMainMenuLayout)
#include "test_main_menu_layout.moc"
