// The story screen's progress fetch, its rewards area and the two reward dialogs.
#include "platform/scene/text_drawing.h"
#include "story_rig.h"
#include "support/screen_input.h"
#include "support/test_registry.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>

using namespace vd::test;

namespace {
const QString C = QStringLiteral("CHUPACABRA");
const QString EPIC = QStringLiteral("s2_guardiao_das_eras");
const QString QUEST = QStringLiteral("s2_missao_chupacabra");

QStringList summary_lines(StoryMode* screen) {
    // Tests address the summary by line number. An empty text still gives one line, an empty one.
    return screen->_progress->_rewards_summary->text().split(u'\n');
}
} // namespace

// Progress reaches the screen in two ways here: served and fetched, or written into the session
// and shown by a refresh.
class TestStoryProgress : public QObject {
    Q_OBJECT
private slots:
    // The class quest needs its 20 stages and the granted card; the epic card needs the 300 stages
    // and its grant. The rows stop just short of each condition in turn. The epic line says
    // "LIBERADO" as soon as the card is granted, even while its deck cannot be used yet, so text
    // and use are separate columns.
    void second_season_rewards_data() {
        QTest::addColumn<int>("class_cleared");
        QTest::addColumn<int>("others_cleared"); // of the other 14 classes, whole campaigns
        QTest::addColumn<int>("drop_from_others");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QString>("quest_button");
        QTest::addColumn<QString>("epic_line");
        QTest::addColumn<bool>("epic_usable");
        QTest::newRow("nothing") << 0 << 0 << 0 << false << "Missão da classe · 20 fases"
                                 << "Conclua as 15 campanhas · 0/300 vitórias" << false;
        QTest::newRow("19 of 20, granted") << 19 << 0 << 0 << true << "Missão da classe · 20 fases"
                                           << "LIBERADO · 19/300 vitórias" << false;
        QTest::newRow("20 of 20, granted") << 20 << 0 << 0 << true << "Missão da classe · LIBERADA"
                                           << "LIBERADO · 20/300 vitórias" << false;
        QTest::newRow("20 of 20, not granted") << 20 << 0 << 0 << false << "Missão da classe · 20 fases"
                                               << "Conclua as 15 campanhas · 20/300 vitórias" << false;
        // 20 stages of the class and 14 × 20 of the others make 300, and dropping one leaves 299.
        // The quest stays complete, so only the epic deck is held back.
        QTest::newRow("299 of 300, granted") << 20 << 14 << 1 << true << "Missão da classe · LIBERADA"
                                             << "LIBERADO · 299/300 vitórias" << false;
        QTest::newRow("300 of 300, granted") << 20 << 14 << 0 << true << "Missão da classe · LIBERADA"
                                             << "LIBERADO · 300/300 vitórias" << true;
    }
    void second_season_rewards() {
        QFETCH(int, class_cleared);
        QFETCH(int, others_cleared);
        QFETCH(int, drop_from_others);
        QFETCH(bool, granted);
        QFETCH(QString, quest_button);
        QFETCH(QString, epic_line);
        QFETCH(bool, epic_usable);
        StoryRig story;
        // The class's own stages go in first, so that the cut at the end takes from the other
        // classes.
        QStringList completed = story.stage_ids(C, 2, class_cleared);
        int added = 0;
        for (const QJsonObject& hero : story.db().all_heroes()) {
            const QString hero_class = Json::get_string(hero, u"hero_class");
            // Heroes without a season 2 campaign are passed over and do not count towards the
            // number asked for.
            if (hero_class != C && !story.stages(hero_class, 2).isEmpty() && added < others_cleared) {
                completed += story.stage_ids(hero_class, 2, 20);
                ++added;
            }
        }
        completed = completed.mid(0, completed.size() - drop_from_others);
        const QStringList cards = granted ? QStringList{EPIC, QUEST} : QStringList{};
        // The record comes from the server on entry.
        story.serve_progress(StoryRig::progress(completed, cards));
        // Each deck holds one reward card in front of 29 starter cards, so whether its item can be
        // picked shows the lock state of that single card.
        story.serve_decks({story.deck("epic", C, 30, {EPIC}), story.deck("quest", C, 30, {QUEST})});
        QSignalSpy notified(&story.session(), &GameSession::campaign_progress_changed);
        StoryMode* screen = story.enter();
        QVERIFY(pump_until([&] { return screen->_briefing->_available_decks.size() == 2; }));
        // Waits for the session's record and not just for the request. In the row with nothing
        // cleared this is true from the start, since 0 equals 0.
        QVERIFY(pump_until([&] {
            return Json::get_string_list(story.session().campaign_progress, u"completed_stages").size() ==
                   completed.size();
        }));
        // Taking in a fetched record must not raise the session's change signal.
        QCOMPARE(notified.count(), 0);
        QCOMPARE(screen->_progress->_quest_btn->text(), quest_button);
        const QStringList lines = summary_lines(screen);
        // A fixed number of lines, which is what allows the heading and the epic line to be read
        // by position.
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[0], QStringLiteral("RECOMPENSA DA SEASON 2"));
        QCOMPARE(lines[5], epic_line);
        // The season total covers the 15 campaigns, not just the class on show.
        QVERIFY(screen->_progress->_progress_lbl->text().contains(
            QStringLiteral("Season 2: %1/300 fases").arg(completed.size())));
        QVERIFY(screen->_progress->_quest_btn->is_visible() && screen->_progress->_epic_btn->is_visible());
        // The expected state of the quest deck is taken from the button's text, so the two must
        // agree: "LIBERADA" on the button means that the deck can be picked.
        const bool quest_usable = quest_button.endsWith(QStringLiteral("LIBERADA"));
        QCOMPARE(
            screen->_briefing->_deck_choice->items().is_item_disabled(story.item_of(QStringLiteral("quest"))),
            !quest_usable);
        QCOMPARE(
            screen->_briefing->_deck_choice->items().is_item_disabled(story.item_of(QStringLiteral("epic"))),
            !epic_usable);
    }

    void first_season_shows_titles_or_how_to_win_them() {
        StoryRig story;
        story.session().campaign_progress =
            StoryRig::progress({}, {}, {QStringLiteral("A"), QStringLiteral("B")});
        // A season 1 stage remembered in the session makes the screen open on season 1, with no
        // season picked by the test.
        story.session().selected_story_stage_id = QStringLiteral("story_chupacabra_02");
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        QCOMPARE(summary_lines(screen), (QStringList{QStringLiteral("Títulos Conquistados:"),
                                                     QStringLiteral("• A"), QStringLiteral("• B")}));
        // The quest, the epic card and the picture belong to season 2, so season 1 has to hide
        // them.
        QVERIFY(!screen->_progress->_quest_btn->is_visible() && !screen->_progress->_epic_btn->is_visible() &&
                !screen->_progress->_reward_picture->is_visible());
        story.session().campaign_progress = StoryRig::progress({});
        // Writing into the session does not redraw anything by itself in this test, so the refresh
        // is called by hand.
        screen->_refresh_campaign_list();
        QVERIFY(
            screen->_progress->_rewards_summary->text().startsWith(QStringLiteral("Vença as Fases 5 e 10")));
        QStringList many;
        for (int i = 0; i < 20; ++i) {
            many << QString::number(i);
        }
        story.session().campaign_progress = StoryRig::progress({}, {}, many);
        screen->_refresh_campaign_list();
        // Twenty titles would need 21 lines with the heading; the summary stops at 11.
        QCOMPARE(summary_lines(screen).size(), 11);

        // Titles long enough to wrap: the summary still takes eleven lines of height, no more.
        QStringList long_titles;
        // Six titles and the heading are seven lines of text, well under the limit on lines, so
        // here the height alone has to be held back.
        for (int i = 0; i < 6; ++i) {
            long_titles
                << QStringLiteral("Guardião Lendário das Veredas do Sertão e dos Rios Encantados %1").arg(i);
        }
        story.session().campaign_progress = StoryRig::progress({}, {}, long_titles);
        screen->_refresh_campaign_list();
        // Two frames, so that the wrapped height has reached the label's size before it is
        // measured.
        story.step();
        story.step();
        Label* summary = screen->_progress->_rewards_summary;
        QCOMPARE(summary_lines(screen).size(), 7);
        // The text must really need more than eleven lines at this width, or the limit would not
        // be tested. With a line height of 16, for example, the text needs over 184 while the
        // label must stay between 168 and 176.
        const qreal line = QFontMetricsF(summary->style().font).height();
        QVERIFY(TextDrawing::wrapped_height(summary->text(), summary->style(), summary->size().width()) >
                11.5 * line);
        QVERIFY2(summary->size().height() <= std::ceil(11 * line),
                 qPrintable(QString::number(summary->size().height())));
        // The lower bound keeps the label from passing by being far too small.
        QVERIFY(summary->size().height() >= 10.5 * line);
    }

    void each_sync_asks_again_and_the_last_answer_stays() {
        StoryRig story;
        // The first fetch, made on entry, is refused.
        story.serve_progress({}, 500);
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        // A refused fetch changes nothing.
        QCOMPARE(story.session().campaign_progress, CampaignProgress::default_record());
        const QString first = story.stage_ids(C, 2, 1).first();
        story.serve_progress(StoryRig::progress({first}));
        click(story.host.tree(), screen->_sync_btn);
        // The second request, because entry has already made one. Each sync adds exactly one more.
        QVERIFY(pump_until([&] { return story.requests(StoryMode::PROGRESS_PATH) == 2; }));
        // Seeing the request is not enough: the card's new text shows that the answer was taken in
        // and the list redrawn.
        QVERIFY(pump_until(
            [&] { return story.card(1)->start_button()->text() == QStringLiteral("↻ Rejogar Fase"); }));
        // Clearing a stage opens the next one, so one cleared stage enables card 2, and three
        // enable card 4 further down.
        QVERIFY(story.card(2)->start_button()->is_enabled());
        story.serve_progress(StoryRig::progress(story.stage_ids(C, 2, 3)));
        click(story.host.tree(), screen->_sync_btn);
        QVERIFY(pump_until([&] { return story.requests(StoryMode::PROGRESS_PATH) == 3; }));
        QVERIFY(pump_until([&] { return story.card(4)->start_button()->is_enabled(); }));
        QCOMPARE(Json::get_string_list(story.session().campaign_progress, u"completed_stages").size(), 3);
        // A body that is not an object is ignored.
        story.serve_progress({});
        // Valid JSON, but an array where the screen expects an object.
        story.server().on_http("GET", StoryMode::PROGRESS_PATH, {200, "[1,2]"});
        screen->_progress->_fetch_campaign_progress();
        QVERIFY(pump_until([&] { return story.requests(StoryMode::PROGRESS_PATH) == 4; }));
        // Nothing should change, so there is no state to wait for. The fixed time lets the answer
        // arrive before the record is checked.
        pump_for(80);
        QCOMPARE(Json::get_string_list(story.session().campaign_progress, u"completed_stages").size(), 3);
    }

    void the_progress_request_has_a_time_limit() {
        StoryRig story;
        // This answer is set up so that the request is still open after entry, and it has to be
        // ended from the screen's side.
        story.server().on_http("GET", StoryMode::PROGRESS_PATH, {200, "{}", "application/json", true});
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        QVERIFY(pump_until([&] { return story.requests(StoryMode::PROGRESS_PATH) == 1; }));
        // Driven time, not real waiting. The limit has to fall within these 15.2 seconds.
        story.rig.drive->run_for(15.2);
        // Looks at the requests anywhere below the screen, so the deck fetch must be finished as
        // well.
        for (const ScreenHttpRequest* request : screen->findChildren<ScreenHttpRequest*>()) {
            QVERIFY(!request->is_pending());
        }
        // Running out of time counts like a refusal: the record stays as it was.
        QCOMPARE(story.session().campaign_progress, CampaignProgress::default_record());
    }

    void the_class_quest_dialog_shows_its_reward() {
        StoryRig story;
        StoryMode* screen = story.enter();
        QVERIFY(screen);
        click(story.host.tree(), screen->_progress->_quest_btn);
        QVERIFY(screen->is_details_open());
        const QJsonObject quest = screen->_progress->_class_quest(C);
        QCOMPARE(Json::get_string(quest, u"id"), QUEST);
        // The quest is a card itself and names its reward by id, so the dialog's texts come from
        // two catalogue entries.
        const QJsonObject reward = story.db().get_card(Json::get_string(quest, u"quest_reward_card_id"));
        QStringList texts;
        // A std::function because the lambda calls itself by name. It walks depth first and adds
        // the text of each label below the given element to `texts`, which has to be cleared
        // before another dialog is read.
        const std::function<void(Element*)> collect = [&](Element* at) {
            for (Element* child : at->children()) {
                if (auto* label = qobject_cast<Label*>(child)) {
                    texts << label->text();
                }
                collect(child);
            }
        };
        collect(screen->_dialog->frame());
        QVERIFY(texts.contains(QStringLiteral("MISSÃO LENDÁRIA · ") +
                               Json::get_string(story.db().get_hero(C), u"name")));
        // Name, attack and health are read from the catalogue, while the 5 Mana is expected as a
        // fixed part of the line.
        QVERIFY(texts.contains(QStringLiteral("RECOMPENSA: %1 · 5 Mana · %2/%3")
                                   .arg(Json::get_string(reward, u"name"))
                                   .arg(Json::get_int(reward, u"attack"))
                                   .arg(Json::get_int(reward, u"health"))));
        // The description appears in its formatted form, so the raw catalogue text has to pass
        // through the same formatter before it is compared.
        QVERIFY(texts.contains(
            CardVisualTheme::format_description_bbcode(Json::get_string(reward, u"description"))));
        QVERIFY(texts.contains(QStringLiteral("Missão: ") + Json::get_string(quest, u"quest_objective")));
        // The epic dialog opens whatever the lock state, with its fixed texts, in place of the open one.
        screen->_progress->_show_reward();
        texts.clear();
        collect(screen->_dialog->frame());
        QVERIFY(texts.contains(QStringLiteral("8 Mana · 4 de Ataque · 9 de Vida")));
        // A class without a quest card opens nothing.
        screen->_close_details();
        screen->_browser->_select_class(QStringLiteral("NECROMANTE"));
        screen->_progress->_show_class_reward();
        QVERIFY(!screen->is_details_open());
    }
};

VD_TEST(TestStoryProgress)
#include "test_story_progress.moc"
