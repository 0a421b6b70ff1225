// The story screen's season and stage browser: entering on a season and class, the unlock chain,
// the act tabs, the class list's marks, the kept scroll position and phone swipes, with the frame
// clock stepped by hand.
#include "platform/scene/controls/scroll_box.h"
#include "story_rig.h"
#include "support/screen_input.h"
#include "support/test_registry.h"

#include <QTest>

using namespace vd::test;

// Each test builds its own StoryRig, prepares the session, enters the screen and then reads the
// browser's fields directly. Session values that decide the opening view, such as the stage, hero
// and progress, have to be set before enter(); progress changed later shows only after
// _refresh_stages_grid().
class TestStoryStageBrowser : public QObject {
    Q_OBJECT
private slots:
    // The rows fix the order of choice: a known stage id decides both season and class, otherwise
    // the hero's class is taken in season 2, and a hero without a campaign falls back to
    // CHUPACABRA. The totals follow from the other columns: 15 classes of 20 stages make 300, 8
    // classes of 10 make 80.
    void entering_picks_season_and_class_data() {
        QTest::addColumn<QString>("stage_id");
        QTest::addColumn<QString>("hero_class");
        QTest::addColumn<int>("season");
        QTest::addColumn<QString>("shown_class");
        QTest::addColumn<int>("classes");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("count");
        QTest::newRow("hero of a second-season class")
            << ""
            << "MESTRE_GINGA" << 2 << "MESTRE_GINGA" << 15 << 20 << "Season 2: 0/300 fases";
        QTest::newRow("hero without a campaign")
            << ""
            << "NECROMANTE" << 2 << "CHUPACABRA" << 15 << 20 << "Season 2: 0/300 fases";
        QTest::newRow("first-season stage wins over the hero")
            << "story_mestre_tatico_03"
            << "O_BISPO" << 1 << "MESTRE_TATICO" << 8 << 10 << "Season 1: 0/80 fases";
        QTest::newRow("second-season stage")
            << "story_s2_calisto_05"
            << "CHUPACABRA" << 2 << "CALISTO" << 15 << 20 << "Season 2: 0/300 fases";
        // An id that matches no stage must be ignored without a trace: the hero's class still
        // decides, and the toast stays empty as in the other rows.
        QTest::newRow("unknown stage")
            << "nope"
            << "CIPRIANO" << 2 << "CIPRIANO" << 15 << 20 << "Season 2: 0/300 fases";
    }
    void entering_picks_season_and_class() {
        QFETCH(QString, stage_id);
        QFETCH(QString, hero_class);
        QFETCH(int, season);
        QFETCH(QString, shown_class);
        QFETCH(int, classes);
        QFETCH(int, cards);
        QFETCH(QString, count);
        StoryRig story;
        story.session().selected_story_stage_id = stage_id;
        story.session().selected_hero_id = story.hero_id(hero_class);
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        QCOMPARE(screen->_browser->_season, season);
        QCOMPARE(screen->_browser->_active_hero_class, shown_class);
        QCOMPARE(screen->_browser->_class_buttons.size(), classes);
        QCOMPARE(screen->_browser->_stage_cards.size(), cards);
        // Only the count is looked for, so the label may carry more text around it; the full text
        // is printed on failure.
        QVERIFY2(screen->_progress->_progress_lbl->text().contains(count),
                 qPrintable(screen->_progress->_progress_lbl->text()));
        // The act tabs belong to season 2 alone; the first-season row expects them hidden.
        QCOMPARE(screen->_browser->_act_tabs->is_visible(), season == 2);
        QCOMPARE(screen->_toast_lbl->text(), QString());
        // Cards are asked for by stage number, counted from 1. With no progress, stage 1 is the
        // only possible start, and stage 2 names the stage that has to be cleared first.
        Button* first = story.card(1)->start_button();
        Button* second = story.card(2)->start_button();
        QCOMPARE(first->text(), QStringLiteral("▶ Enfrentar Fase 1"));
        QVERIFY(first->is_enabled());
        QCOMPARE(second->text(), QStringLiteral("🔒 Conclua Fase 1"));
        QVERIFY(second->is_disabled());
        QVERIFY(story.card(2)->title_label()->text().endsWith(QStringLiteral(" 🔒")));
        // Entering asks for progress and decks exactly once each, whichever way the season and
        // class were picked.
        QCOMPARE(story.requests(StoryMode::PROGRESS_PATH), 1);
        QCOMPARE(story.requests(StoryMode::DECKS_PATH), 1);
    }

    // A stage is open when it is the first, is itself cleared, or follows a cleared one. The rows
    // try this at the border between two acts and with a gap in the progress.
    void unlock_chain_data() {
        QTest::addColumn<QList<int>>("cleared");
        QTest::addColumn<int>("act");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QList<int>>("open");
        QList<int> first15;
        for (int i = 1; i <= 15; ++i) {
            first15 << i;
        }
        QTest::newRow("act 4 after stage 15")
            << first15 << 4 << QList<int>{16, 17, 18, 19, 20} << QList<int>{16};
        // mid(0, 14) keeps stages 1 to 14, so 16 lacks its cleared predecessor and the whole act
        // stays locked, although the missing stage lies in act 3.
        QTest::newRow("act 4, stage 15 not cleared")
            << first15.mid(0, 14) << 4 << QList<int>{16, 17, 18, 19, 20} << QList<int>{};
        // With only 3 cleared, 1 is open as the first stage, 3 as a cleared one and 4 as its
        // successor; 2 waits for 1, and 5 waits for 4.
        QTest::newRow("cleared after an uncleared stage")
            << QList<int>{3} << 1 << QList<int>{1, 2, 3, 4, 5} << QList<int>{1, 3, 4};
    }
    void unlock_chain() {
        QFETCH(QList<int>, cleared);
        QFETCH(int, act);
        QFETCH(QList<int>, shown);
        QFETCH(QList<int>, open);
        StoryRig story;
        const QStringList all = story.stage_ids("CHUPACABRA", 2, 20);
        QStringList completed;
        for (int n : cleared) {
            // Stage numbers start at 1 and the id list at 0, so stage 16 is all[15].
            completed << all[n - 1];
        }
        story.session().campaign_progress = StoryRig::progress(completed);
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        // An act holds five stages, so act 4 shows 16 to 20; the cards of the chosen act have to
        // be on screen before they are looked up by number.
        screen->_browser->_select_act(act);
        QCOMPARE(story.shown_numbers(), shown);
        for (int n : shown) {
            StoryStageCard* card = story.card(n);
            QCOMPARE(card->start_button()->is_enabled(), open.contains(n));
            if (cleared.contains(n)) {
                QCOMPARE(card->start_button()->text(), QStringLiteral("↻ Rejogar Fase"));
                QVERIFY(card->title_label()->text().endsWith(QStringLiteral(" ✓")));
            }
            // The portrait carries this tint exactly when its stage is locked. The comparison is
            // exact, so a changed tint in the card has to be changed here too.
            const QVector4D dim(0.45f, 0.45f, 0.5f, 1.0f);
            QCOMPARE(card->portrait()->modulate() == dim, !open.contains(n));
        }
    }

    void act_filter_stays_across_class_presses_and_resets_with_the_season() {
        StoryRig story;
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        // The index is the act number: act 3 starts at stage (3 - 1) * 5 + 1 = 11.
        click(story.host.tree(), screen->_browser->_act_buttons[3]);
        QCOMPARE(story.shown_numbers(), (QList<int>{11, 12, 13, 14, 15}));
        click(story.host.tree(), story.class_button("MESTRE_GINGA"));
        QCOMPARE(screen->_browser->_active_hero_class, QStringLiteral("MESTRE_GINGA"));
        QCOMPARE(story.shown_numbers(), (QList<int>{11, 12, 13, 14, 15}));
        screen->_browser->_select_class(QStringLiteral("CALISTO"));
        QVERIFY(screen->_browser->_campaign_header->text().startsWith(
            story.db().get_hero("CALISTO")["name"].toString()));
        // A class without first-season stages gives way to CHUPACABRA; the act filter goes back to all.
        click(story.host.tree(), screen->_browser->_season1_btn);
        QCOMPARE(screen->_browser->_season, 1);
        QCOMPARE(screen->_browser->_active_hero_class, QStringLiteral("CHUPACABRA"));
        QCOMPARE(screen->_browser->_active_act, 0);
        QCOMPARE(screen->_browser->_stage_cards.size(), 10);
        QCOMPARE(screen->_browser->_class_buttons.size(), 8);
        QVERIFY(screen->_progress->_progress_lbl->text().contains(QStringLiteral("Season 1: 0/80 fases")));
        QCOMPARE(screen->_browser->_season1_btn->style_box(Button::State::Normal).border_color,
                 QColor(0xED, 0xD1, 0x8B));
        QCOMPARE(screen->_browser->_season2_btn->style_box(Button::State::Normal).border_color,
                 QColor(0x71, 0x87, 0x77));
    }

    void finished_class_shows_its_star_and_border() {
        StoryRig story;
        story.session().campaign_progress = StoryRig::progress(story.stage_ids("CALISTO", 2, 20));
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        Button* calisto = story.class_button("CALISTO");
        QVERIFY(calisto->text().startsWith(QStringLiteral("★ ")));
        QVERIFY(calisto->text().endsWith(QStringLiteral("(20/20)")));
        // Gold marks a finished class only while another one is selected; CHUPACABRA, selected on
        // entering, has the green border below.
        QCOMPARE(calisto->style_box(Button::State::Normal).border_color, QColor(0xFF, 0xD1, 0x66));
        QVERIFY(story.class_button("CHUPACABRA")->text().endsWith(QStringLiteral("(0/20)")));
        QCOMPARE(story.class_button("CHUPACABRA")->style_box(Button::State::Normal).border_color,
                 QColor(0x57, 0xFF, 0x9C));
        screen->_browser->_select_class(QStringLiteral("CALISTO"));
        // Selection wins over completion, so the gold turns green. The pointer was taken before
        // the class changed, so the check also relies on the class list keeping its buttons.
        QCOMPARE(calisto->style_box(Button::State::Normal).border_color, QColor(0x57, 0xFF, 0x9C));
        // The boss stage's gold wins over the cleared green.
        QCOMPARE(story.card(20)->style_box().border_color, QColor(0xFF, 0xD1, 0x66));
        QCOMPARE(story.card(19)->style_box().border_color, QColor(0x59, 0xFF, 0x9F));
    }

    void a_refresh_keeps_the_scroll_position() {
        StoryRig story;
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        story.step();
        screen->_browser->_stage_scroll->set_scroll_y(200);
        // The position is read back instead of assuming 200, as the box may settle on another
        // value. It must be above 0, or a refresh that jumps to the top would pass unnoticed.
        const qreal before = screen->_browser->_stage_scroll->scroll().y();
        QVERIFY(before > 0);
        screen->_refresh_stages_grid();
        story.step();
        QCOMPARE(screen->_browser->_stage_scroll->scroll().y(), before);
        // Picking an act shows other stages, so unlike a refresh it starts again at the top.
        screen->_browser->_select_act(2);
        QCOMPARE(screen->_browser->_stage_scroll->scroll().y(), 0.0);
    }

    void a_refresh_builds_only_the_cards_of_stages_that_changed() {
        StoryRig story;
        const QStringList all = story.stage_ids("CHUPACABRA", 2, 20);
        story.session().campaign_progress = StoryRig::progress({all[0]});
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        // The list holds pointers, so comparing it with a later one tells whether the very same
        // card objects are still in use, not merely equal looking ones.
        const QList<StoryStageCard*> before = screen->_browser->_stage_cards;
        QCOMPARE(before.size(), 20);
        screen->_refresh_stages_grid();
        story.step();
        QCOMPARE(screen->_browser->_stage_cards, before); // nothing changed: every card kept

        // The second stage cleared: it and the third (now open) are built again, in their places.
        story.session().campaign_progress = StoryRig::progress({all[0], all[1]});
        screen->_refresh_stages_grid();
        story.step();
        const QList<StoryStageCard*> after = screen->_browser->_stage_cards;
        QCOMPARE(after.size(), 20);
        for (int i = 0; i < 20; ++i) {
            // Indexes 1 and 2 are stages 2 and 3, which went from open to cleared and from locked
            // to open. Both directions are checked: these two must be new objects, the other 18
            // the old ones.
            QCOMPARE(after[i] == before[i], i != 1 && i != 2);
        }
        QCOMPARE(story.card(2)->start_button()->text(), QStringLiteral("↻ Rejogar Fase"));
        QVERIFY(story.card(3)->start_button()->is_enabled());
        QVERIFY(story.card(4)->start_button()->is_disabled());
        // The grid's children are checked apart from the card list: a rebuilt card added at the
        // end would appear after stage 20, and a replaced card left in the grid would make the
        // count exceed 20.
        const std::vector<Element*>& order = screen->_browser->_stage_grid->children();
        QCOMPARE(order.size(), size_t(20));
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(order[size_t(i)], static_cast<Element*>(after[i]));
        }
    }

    void phone_swipes_scroll_and_open_nothing() {
        StoryRig story(QSizeF(1280, 720), {QStringLiteral("--android-layout-test")});
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        QVERIFY(screen->_mobile);
        QCOMPARE(screen->_browser->_stage_grid->columns(), 1);
        story.step();
        SceneTree& tree = story.host.tree();
        // Presses at the control's centre, moves in six equal steps and releases at the end; a dy
        // of -120 gives moves of 20 upwards. The start is worked out once in screen coordinates,
        // since the control itself moves away as the list scrolls.
        auto swipe = [&](Control* from, qreal dy) {
            const QPointF start = from->to_global(from->rect().center());
            tree.input().pointer_press(start, Qt::LeftButton, true);
            for (int i = 1; i <= 6; ++i) {
                tree.input().pointer_move(start + QPointF(0, dy * i / 6), Qt::LeftButton, true);
            }
            tree.input().pointer_release(start + QPointF(0, dy), Qt::LeftButton, true);
            story.step();
        };
        // The swipe begins on an enabled button, so the release must count as the end of a scroll
        // and neither open the briefing nor send a command.
        swipe(story.card(1)->start_button(), -120);
        QVERIFY(!screen->is_details_open());
        QVERIFY(screen->_browser->_stage_scroll->scroll().y() > 0);
        QVERIFY(story.story_commands().isEmpty());
        // The same holds for the class list: a swipe begun on another class must leave the
        // selection alone.
        swipe(story.class_button("MESTRE_TATICO"), -80);
        QCOMPARE(screen->_browser->_active_hero_class, QStringLiteral("CHUPACABRA"));
        // A tap still presses.
        screen->_browser->_stage_scroll->set_scroll_y(0);
        // The swipe moved card 1, so the list goes back to the top and a frame passes before the
        // card is tapped.
        story.step();
        click(tree, story.card(1)->start_button());
        QVERIFY(screen->is_details_open());
        story.screenshot(QStringLiteral("story_phone_briefing"));
        // The briefing is closed first so that the second picture shows the stage list.
        screen->_close_details();
        story.screenshot(QStringLiteral("story_phone"));
    }
};

VD_TEST(TestStoryStageBrowser)
#include "test_story_stage_browser.moc"
