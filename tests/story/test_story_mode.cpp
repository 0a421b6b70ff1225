// The story screen's frame: its one dialog at a time, and screenshots of the screen and its dialogs.
#include "platform/scene/controls/modal_layer.h"
#include "story_rig.h"
#include "support/screen_input.h"
#include "support/test_registry.h"

#include <QTest>

using namespace vd::test;

// Checks the frame shared by the briefing and the reward dialogs. The dialogs are opened by direct
// calls, so these tests do not depend on where their buttons are.
class TestStoryMode : public QObject {
    Q_OBJECT
private slots:
    // With chained arg() calls, a marker inside an inserted text is filled by the next call: "%1 ·
    // %2 cartas" given "Teste %1" and then 30 would end up with the 30 inside the name. The second
    // row does the same with other numbers, and the third has a percent sign without a digit.
    void outside_text_is_substituted_once_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("placeholder") << QStringLiteral("Teste %1");
        QTest::newRow("two placeholders") << QStringLiteral("%2%3");
        QTest::newRow("percent sign") << QStringLiteral("100%");
    }
    // Deck names typed by players and catalogue names are shown as they stand, never filled in.
    void outside_text_is_substituted_once() {
        QFETCH(QString, text);
        StoryRig story;
        QJsonObject deck = story.deck("mine", QStringLiteral("CHUPACABRA"));
        deck["name"] = text;
        story.serve_decks({deck});
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        QVERIFY(pump_until([&] { return screen->_briefing->_available_decks.size() == 1; }));
        const QString item = QStringLiteral("[Salvo] ") + text + QStringLiteral(" · 30 cartas");
        QVERIFY2(story.item_texts().contains(item), qPrintable(story.item_texts().join(u'|')));
        // A copy of the catalogue's stage. The fields that appear in the lines are overwritten, so
        // the expected texts do not depend on catalogue data.
        QJsonObject stage = story.stages(QStringLiteral("CHUPACABRA"), 2).first();
        stage["enemy_name"] = text;
        stage["act"] = 2;
        stage["enemy_health"] = 35;
        stage["enemy_starting_mana"] = 1;
        screen->_briefing->_show_stage_briefing(stage);
        // item_of searches the deck row, and the index fits the briefing's list because the two
        // hold the same items.
        QVERIFY(screen->_briefing->_briefing_deck_choice->items().item_text(story.item_of("mine")) == item);
        // From here on the text builders are called directly with the awkward name, without going
        // through controls.
        QCOMPARE(StoryBriefing::enemy_line(stage),
                 QStringLiteral("Ato 2 · ") + text +
                     QStringLiteral(" · 35 de Vida · 1 de Mana extra inicial"));
        QVERIFY(StoryStageCard::enemy_text(stage, QString())
                    .startsWith(QStringLiteral("Inimigo: ") + text + QStringLiteral(" (35 Vida)")));
        QCOMPARE(StoryStageBrowser::class_button_text(true, text, 20, 20),
                 QStringLiteral("★ ") + text + QStringLiteral(" (20/20)"));
        // The card given has attack and health but no cost, so the "5 Mana" belongs to the line
        // itself.
        QCOMPARE(StoryProgress::reward_line({{"name", text}, {"attack", 4}, {"health", 5}}),
                 QStringLiteral("RECOMPENSA: ") + text + QStringLiteral(" · 5 Mana · 4/5"));
    }

    void a_dialog_replaces_the_open_one_and_closes_only_by_its_button() {
        StoryRig story;
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        screen->_progress->_show_reward();
        // Kept for comparison, to tell a new layer from the old one with its contents changed.
        ModalLayer* first = screen->_dialog->layer();
        QVERIFY(first);
        screen->_progress->_show_class_reward();
        QVERIFY(screen->_dialog->layer() && screen->_dialog->layer() != first);
        // A frame passes before the count, which gives a replaced layer the chance to leave the
        // tree.
        story.step();
        int layers = 0;
        // Only direct children of the screen are looked at, since that is where a dialog's layer
        // is expected.
        for (Element* child : screen->children()) {
            layers += qobject_cast<ModalLayer*>(child) != nullptr;
        }
        QCOMPARE(layers, 1);
        // A press on the shade outside the panel leaves it open; a refresh underneath too.
        story.host.tree().input().pointer_press(QPointF(5, 5), Qt::LeftButton);
        // Press and release together make a full click near the window's corner, away from the
        // centred panel.
        story.host.tree().input().pointer_release(QPointF(5, 5), Qt::LeftButton);
        screen->_refresh_campaign_list();
        QVERIFY(screen->is_details_open());
        click(story.host.tree(), screen->_dialog->close_button());
        QVERIFY(!screen->is_details_open());
    }

    void screenshots() {
        StoryRig story;
        // Seven stages are cleared, so index 7 below is the eighth stage, the next one to play.
        // The record is set before entry so that the first picture shows it.
        story.session().campaign_progress =
            StoryRig::progress(story.stage_ids("CHUPACABRA", 2, 7), {}, {QStringLiteral("Herói do Sertão")});
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        QVERIFY(!story.screenshot(QStringLiteral("story_pc")).isEmpty());
        screen->_briefing->_show_stage_briefing(story.stages("CHUPACABRA", 2)[7]);
        story.screenshot(QStringLiteral("story_briefing"));
        // Opened over the briefing without closing it, relying on the replacement tested above.
        screen->_progress->_show_reward();
        story.screenshot(QStringLiteral("story_epic_reward"));
        screen->_progress->_show_class_reward();
        story.screenshot(QStringLiteral("story_class_reward"));
        // Closed first, so that the season 1 picture shows the bare screen.
        screen->_close_details();
        screen->_browser->_select_season(1);
        story.screenshot(QStringLiteral("story_pc_season1"));
    }
};

VD_TEST(TestStoryMode)
#include "test_story_mode.moc"
