/*
 * Tests the campaign record that GameSession keeps: folding match rewards into it, deciding which
 * campaign cards are unlocked, and fetching it from the server. Reward tests feed packets straight
 * to _handle_packet(), lock tests edit the public record directly, and refresh tests use a Rig
 * with a scripted server and the FrameClock. One card catalogue is loaded for the whole class,
 * because the season and class of a stage come from it. Signing in or out during a fetch decides
 * whether its answer may still be used.
 */
#include "core/campaign_progress.h"
#include "core/game_session.h"
#include "session_rig.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using vd::test::CatalogueService;
using vd::test::pump_for;
using vd::test::pump_until;
using vd::test::Rig;

namespace {
// Text that does not parse becomes an object with an "unparsed" key, so a mistyped row fails its
// comparison visibly instead of passing for an empty record.
QJsonObject object(const QByteArray& text) {
    return Json::parse_object(text).value_or(QJsonObject{{"unparsed", QString::fromUtf8(text)}});
}

// The reward is spliced in as raw JSON, which lets a row pass something that is not an object.
QByteArray snapshot_with(const QByteArray& match_id, const QByteArray& reward) {
    return "{\"type\":\"STATE_UPDATE\",\"state\":{\"match_id\":\"" + match_id +
           "\",\"story_reward\":" + reward + "}}";
}

// One id is text and the other a number, so switching users is tested across both kinds.
const QJsonObject USER_A{{"id", "a"}, {"username", "ana"}};
const QJsonObject USER_B{{"id", 2}, {"username", "bia"}};
} // namespace

class TestGameSessionCampaign : public QObject {
    Q_OBJECT
private:
    // Lives from initTestCase() to cleanupTestCase(). It is also found through Services under
    // "CardDatabase", which is how code outside this class reaches it.
    std::unique_ptr<CatalogueService> _catalogue;
    QString _season1_stage;
    QString _last_chupacabra_season2_stage;
    QStringList _chupacabra_season2;
    QStringList _season2;

    const CardDatabase& catalogue() const { return _catalogue->catalogue; }

private slots:
    // Runs once, before the data functions, which need these stage lists to build their rows.
    void initTestCase() {
        _catalogue = std::make_unique<CatalogueService>();
        for (const QJsonObject& stage : catalogue().get_stages_for_hero_class("CHUPACABRA", 2)) {
            _chupacabra_season2 << Json::get_string(stage, u"id");
        }
        for (const QJsonValue& stage : catalogue().campaign_stages()) {
            // A stage without a season counts as season 1 and so stays out of this list.
            if (Json::get_int(stage.toObject(), u"season", 1) == 2) {
                _season2 << Json::get_string(stage.toObject(), u"id");
            }
        }
        // The lock rows are built as "one short" of 20 and of 300, so a changed catalogue should
        // fail here first. The check also comes before last(), which must not be called on an
        // empty list.
        QCOMPARE(_chupacabra_season2.size(), 20);
        QCOMPARE(_season2.size(), 300);
        _last_chupacabra_season2_stage = _chupacabra_season2.last();
        // value(0) gives an empty object when there are no stages, which the check below catches
        // as an empty id.
        _season1_stage =
            Json::get_string(catalogue().get_stages_for_hero_class("CHUPACABRA", 1).value(0), u"id");
        QVERIFY(!_season1_stage.isEmpty());
    }
    void cleanupTestCase() { _catalogue.reset(); }

    void reward_folding_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("reward");
        QTest::addColumn<QByteArray>("after");
        // $S1 and $S2 stand for a season-1 and a season-2 stage of CHUPACABRA.
        const auto stages = [this](QByteArray text) {
            // The text is taken by value because replace() edits it in place.
            return text.replace("$S1", _season1_stage.toUtf8())
                .replace("$S2", _last_chupacabra_season2_stage.toUtf8());
        };

        // Gold goes from 20 to 150 and not to 170, and level from 1 to 2, because the reward
        // carries new totals. Experience is added: 100 + 40 = 140.
        QTest::newRow("gold and level are totals, experience a delta")
            << QByteArray(R"({"gold":20,"xp":100,"level":1,"completed_stages":[],"unlocked_cards":[],)"
                          R"("unlocked_titles":[],"completed_campaigns":[]})")
            << stages(R"({"stage_id":"$S1","new_total_gold":150,"new_level":2,"xp_awarded":40,)"
                      R"("unlocked_card_id":"c_x","unlocked_title":"Caçador"})")
            << stages(R"({"completed_campaigns":[],"completed_stages":["$S1"],"gold":150,"level":2,)"
                      R"("unlocked_cards":["c_x"],"unlocked_titles":["Caçador"],"xp":140})");
        // A zero total means "not given": gold stays 500 and level 4, while experience goes from
        // 10 to 15.
        QTest::newRow("zero gold and level leave theirs and the experience still adds")
            << QByteArray(R"({"gold":500,"level":4,"xp":10})")
            << QByteArray(R"({"new_total_gold":0,"new_level":0,"xp_awarded":5})")
            << QByteArray(R"({"gold":500,"level":4,"xp":15})");
        // The three lists behave as sets, but experience has no such guard and still grows from 10
        // to 15.
        QTest::newRow("entries already held are not repeated")
            << QByteArray(
                   R"({"completed_stages":["s1"],"unlocked_cards":["c1"],"unlocked_titles":["T"],"xp":10})")
            << QByteArray(R"({"stage_id":"s1","unlocked_card_id":"c1","unlocked_title":"T","xp_awarded":5})")
            << QByteArray(
                   R"({"completed_stages":["s1"],"unlocked_cards":["c1"],"unlocked_titles":["T"],"xp":15})");
        // The reward names only the stage; class and season are looked up in the catalogue. The
        // result has "xp":0 because experience is written even when none was awarded, whereas gold
        // and level stay absent.
        QTest::newRow("a season-2 campaign is written with its season")
            << QByteArray("{}") << stages(R"({"stage_id":"$S2","campaign_completed":true})")
            << stages(R"({"completed_campaigns":["S2:CHUPACABRA"],"completed_stages":["$S2"],"xp":0})");
        // Season 1 carries no "S1:" prefix, and the new entry goes after those already held.
        QTest::newRow("a season-1 campaign is written as its class")
            << QByteArray(R"({"completed_campaigns":["O_BISPO"]})")
            << stages(R"({"stage_id":"$S1","campaign_completed":true})")
            << stages(
                   R"({"completed_campaigns":["O_BISPO","CHUPACABRA"],"completed_stages":["$S1"],"xp":0})");
        // Without a catalogue entry there is no class to name the campaign by, so the completed
        // flag adds nothing, but the stage, gold and experience are still kept.
        QTest::newRow("a stage the catalogue lacks is kept, without a campaign")
            << QByteArray("{}")
            << QByteArray(
                   R"({"stage_id":"fase_x","campaign_completed":true,"new_total_gold":10,"xp_awarded":3})")
            << QByteArray(R"({"completed_stages":["fase_x"],"gold":10,"xp":3})");
        // A text where a list belongs is replaced by a new list, so "s0" is lost. Experience that
        // is not a number counts as 0, giving 0 + 2 = 2.
        QTest::newRow("lists of another type start over")
            << QByteArray(R"({"completed_stages":"s0","xp":"muito"})")
            << QByteArray(R"({"stage_id":"s1","xp_awarded":2})")
            << QByteArray(R"({"completed_stages":["s1"],"xp":2})");
        // The sum would be 18000000000000000000, beyond a signed 64-bit integer, so it stops at
        // the maximum instead of wrapping to a negative number.
        QTest::newRow("experience stops at the largest whole number")
            << QByteArray(R"({"xp":9000000000000000000})")
            << QByteArray(R"({"xp_awarded":9000000000000000000})")
            << QByteArray(R"({"xp":9223372036854775807})");
        // Unlike a reward with a stage, an empty one does not even touch the experience key.
        QTest::newRow("an empty reward changes nothing")
            << QByteArray(R"({"xp":1})") << QByteArray("{}") << QByteArray(R"({"xp":1})");
        QTest::newRow("a reward that is no object changes nothing")
            << QByteArray(R"({"xp":1})") << QByteArray(R"("s1")") << QByteArray(R"({"xp":1})");
    }

    void reward_folding() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, reward);
        QFETCH(QByteArray, after);
        SessionTestEnv env(false);
        GameSession session;
        session.campaign_progress = object(before);
        // Attached after the record is set, so it sees only what the packet causes.
        QSignalSpy changed(&session, &GameSession::campaign_progress_changed);
        session._handle_packet(snapshot_with("m1", reward));
        // Both sides are compared as compact text. Qt keeps object keys sorted, so the order in
        // which a row lists them does not matter.
        QCOMPARE(Json::compact(session.campaign_progress), Json::compact(object(after)));
        // Folding a reward changes the record silently; campaign_progress_changed belongs to the
        // refresh from the server.
        QCOMPARE(changed.size(), 0);
    }

    // The match id tells a repeat from a new win. Experience is added, so a repeated packet would
    // count it twice: m1 gives 40 however often it arrives, and m2 brings it to 80. The stage list
    // and the gold total come out the same either way.
    void reward_is_counted_once_per_match() {
        SessionTestEnv env(false);
        GameSession session;
        const QByteArray reward = R"({"stage_id":"s1","xp_awarded":40,"new_total_gold":90})";
        session._handle_packet(snapshot_with("m1", reward));
        // The game-over sent again after a reconnection, as a start and as an update.
        session._handle_packet(R"({"type":"MATCH_STARTED","state":{"match_id":"m1","story_reward":)" +
                               reward + "}}");
        session._handle_packet(snapshot_with("m1", reward));
        QCOMPARE(Json::get_int(session.campaign_progress, u"xp"), 40);
        // The same stage won again in a new match counts again.
        session._handle_packet(snapshot_with("m2", reward));
        QCOMPARE(Json::get_int(session.campaign_progress, u"xp"), 80);
        QCOMPARE(Json::get_string_list(session.campaign_progress, u"completed_stages"), QStringList{"s1"});
        QCOMPARE(Json::get_int(session.campaign_progress, u"gold"), 90);
    }

    // A campaign card needs two things at once: every stage it asks for, and its id in
    // unlocked_cards. A class quest asks for that class's 20 season-2 stages, the epic reward for
    // all 300 of the season. Rows fail one condition at a time to show that neither is enough
    // alone.
    void card_lock_data() {
        QTest::addColumn<QString>("card_id");
        QTest::addColumn<QStringList>("completed");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<bool>("unlocked");
        const QString quest = "s2_missao_chupacabra";
        const QString epic = "s2_guardiao_das_eras";
        const QStringList nineteen = _chupacabra_season2.mid(0, 19);
        QStringList all_but_one = _season2;
        // Drops one stage of the 300, so the near-complete case differs from the complete one by
        // that stage alone.
        all_but_one.removeOne(_last_chupacabra_season2_stage);

        QTest::newRow("class quest, 19 of 20 stages, granted")
            << quest << nineteen << QStringList{quest} << false;
        QTest::newRow("class quest, 20 stages, granted")
            << quest << _chupacabra_season2 << QStringList{quest} << true;
        QTest::newRow("class quest, 20 stages, not granted")
            << quest << _chupacabra_season2 << QStringList{} << false;
        // The number of stages is right but they belong to another class, so the check has to
        // match ids and not just count them.
        QTest::newRow("class quest, another class's stages")
            << "s2_missao_o_bispo" << _chupacabra_season2 << QStringList{"s2_missao_o_bispo"} << false;
        QTest::newRow("epic reward, one class's 20 stages, granted")
            << epic << _chupacabra_season2 << QStringList{epic} << false;
        QTest::newRow("epic reward, 300 stages, not granted") << epic << _season2 << QStringList{} << false;
        QTest::newRow("epic reward, 299 stages, granted")
            << epic << all_but_one << QStringList{epic} << false;
        QTest::newRow("epic reward, 300 stages, granted") << epic << _season2 << QStringList{epic} << true;
        // A card with no campaign requirement is unlocked without any progress or grant.
        QTest::newRow("an ordinary card")
            << "neutro_garimpeira_da_fogueira" << QStringList{} << QStringList{} << true;
        QTest::newRow("no card at all") << "" << QStringList{} << QStringList{} << true;
    }

    void card_lock() {
        QFETCH(QString, card_id);
        QFETCH(QStringList, completed);
        QFETCH(QStringList, granted);
        QFETCH(bool, unlocked);
        SessionTestEnv env(false);
        GameSession session;
        session.campaign_progress = CampaignProgress::default_record();
        session.campaign_progress.insert("completed_stages", QJsonArray::fromStringList(completed));
        session.campaign_progress.insert("unlocked_cards", QJsonArray::fromStringList(granted));
        const QJsonObject card = catalogue().get_card(card_id);
        // Guards the rows themselves: a mistyped id would give an empty card, and an empty card
        // counts as unlocked.
        QCOMPARE(card.isEmpty(), card_id.isEmpty());
        QCOMPARE(session.is_campaign_card_unlocked(card), unlocked);
    }

    // The record is public and edited in place without any signal, so an answer kept from an
    // earlier call has to be dropped whenever the content changes. Each step changes one thing and
    // asks again, in both directions: 19 stages locked, 20 unlocked, grant removed locked.
    void the_lock_follows_each_change_of_the_record() {
        SessionTestEnv env(false);
        GameSession session;
        const QString quest = "s2_missao_chupacabra";
        const QJsonObject card = catalogue().get_card(quest);
        session.campaign_progress.insert("completed_stages",
                                         QJsonArray::fromStringList(_chupacabra_season2.mid(0, 19)));
        session.campaign_progress.insert("unlocked_cards", QJsonArray{quest});
        QVERIFY(!session.is_campaign_card_unlocked(card));
        // The last stage won: the record is changed in place, between two asks.
        session.campaign_progress.insert("completed_stages", QJsonArray::fromStringList(_chupacabra_season2));
        QVERIFY(session.is_campaign_card_unlocked(card));
        // The static check, given the same record and catalogue, must agree with the session's own
        // answer.
        QVERIFY(CampaignProgress::is_card_unlocked(session.campaign_progress, card, &catalogue()));
        session.campaign_progress.insert("unlocked_cards", QJsonArray{});
        QVERIFY(!session.is_campaign_card_unlocked(card));
        // Replaces the whole object rather than one key, which has to be noticed as well.
        session.campaign_progress = CampaignProgress::default_record();
        QVERIFY(!session.is_campaign_card_unlocked(card));
    }

    void a_season_without_stages_stays_locked() {
        SessionTestEnv env(false);
        GameSession session;
        // The card is granted, so the stages are all that can keep it locked: having finished zero
        // out of zero must not count as a completed season.
        session.campaign_progress.insert("unlocked_cards", QJsonArray{"future"});
        QVERIFY(!session.is_campaign_card_unlocked({{"id", "future"}, {"required_campaign_season", 3}}));
        // Without a catalogue nothing can be checked: a campaign card stays locked.
        Services::remove("CardDatabase");
        // catalogue() still works here because it goes through the member and not through
        // Services.
        QVERIFY(!session.is_campaign_card_unlocked(catalogue().get_card("s2_guardiao_das_eras")));
        // Later tests in this class share the registration, so it has to be put back.
        Services::add("CardDatabase", &_catalogue->catalogue);
    }

    void lock_messages() {
        SessionTestEnv env(false);
        GameSession session;
        // The player sees the hero's display name, "Seu Chupacabra", and not the class id. The 20
        // here and the 300 below are the stage counts checked in initTestCase().
        QCOMPARE(
            session.campaign_card_lock_message(catalogue().get_card("s2_missao_chupacabra")),
            QString("Conclua as 20 fases de Seu Chupacabra na Season 2 para liberar esta missão lendária."));
        QCOMPARE(session.campaign_card_lock_message(catalogue().get_card("s2_guardiao_das_eras")),
                 QString("Conclua as 300 fases da Season 2 para liberar Guardião das Eras."));
    }

    void refresh_replaces_the_record_whole() {
        Rig rig(false);
        QVERIFY(rig.launch());
        GameSession& session = *rig.session;
        session.set_authenticated_session("tok-a", USER_A);
        // Scripted after the sign-in and before the refresh, so the answer is ready when the
        // request arrives.
        rig.server.on_http("GET", "/api/campaign/progress", {200, R"({"gold":7,"completed_stages":["s9"]})"});
        QSignalSpy changed(&session, &GameSession::campaign_progress_changed);
        session.refresh_campaign_progress();
        // The pending flag is set within the call itself, before any event runs.
        QVERIFY(session.is_campaign_progress_request_pending());
        QVERIFY(pump_until([&] { return !session.is_campaign_progress_request_pending(); }));
        QCOMPARE(changed.size(), 1);
        // The answer replaces the record and is not merged into it, so default keys that the
        // server left out are gone.
        QCOMPARE(Json::compact(session.campaign_progress),
                 QByteArray(R"({"completed_stages":["s9"],"gold":7})"));
        // One request in total, which also shows that signing in did not fetch the record by
        // itself.
        QCOMPARE(rig.server.http_requests().size(), 1);
        const auto& request = rig.server.http_requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QString("/api/campaign/progress"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-a"));
    }

    // A usable answer needs status 200, a JSON object and an acceptable size. Several rows carry a
    // readable {"gold":1} under a bad status, so that taking the body regardless would show.
    void refresh_failures_change_nothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray(R"({"gold":1})");
        QTest::newRow("refused") << 401 << QByteArray(R"({"error":"no"})");
        QTest::newRow("a redirect") << 302 << QByteArray(R"({"gold":1})");
        QTest::newRow("a list") << 200 << QByteArray(R"([{"gold":1}])");
        QTest::newRow("broken text") << 200 << QByteArray(R"({"gold":1)");
        // The padding alone is 4194304 bytes and the JSON around it adds 19 more. The text is
        // otherwise valid, so only its size can cause the refusal.
        QTest::newRow("over 4 MiB") << 200
                                    << QByteArrayLiteral("{\"gold\":1,\"pad\":\"") +
                                           QByteArray(4 * 1024 * 1024, 'x') + QByteArrayLiteral("\"}");
    }

    void refresh_failures_change_nothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Rig rig(false);
        QVERIFY(rig.launch());
        GameSession& session = *rig.session;
        session.set_authenticated_session("tok-a", USER_A);
        rig.server.on_http("GET", "/api/campaign/progress", {status, body});
        QSignalSpy changed(&session, &GameSession::campaign_progress_changed);
        session.refresh_campaign_progress();
        // A failure raises no signal, so the end of the request is seen through the pending flag.
        QVERIFY(pump_until([&] { return !session.is_campaign_progress_request_pending(); }));
        QCOMPARE(session.campaign_progress, CampaignProgress::default_record());
        QCOMPARE(changed.size(), 0);
        // The next call asks again.
        session.refresh_campaign_progress();
        // A second request can go out only if the failed one released the pending state.
        QVERIFY(pump_until([&] { return rig.server.http_requests().size() == 2; }));
    }

    void refresh_one_at_a_time_and_gives_up_after_fifteen_seconds() {
        Rig rig(false);
        QVERIFY(rig.launch());
        GameSession& session = *rig.session;
        // Signed out: nothing is asked.
        session.refresh_campaign_progress();
        QVERIFY(!session.is_campaign_progress_request_pending());

        session.set_authenticated_session("tok-a", USER_A);
        FakeGameServer::HttpReply silent;
        silent.silent = true;
        rig.server.on_http("GET", "/api/campaign/progress", silent);
        session.refresh_campaign_progress();
        session.refresh_campaign_progress();
        // Wait for the first request to reach the server, so that the third call is made while it
        // is known to be unanswered.
        QVERIFY(pump_until([&] { return rig.server.http_requests().size() == 1; }));
        session.refresh_campaign_progress();
        // Gives a wrongly sent second request time to arrive; checking at once would pass too
        // early.
        pump_for(50);
        QCOMPARE(rig.server.http_requests().size(), 1);

        // The limit runs on FrameClock, so the test does not wait in real time. After 14.9 seconds
        // the request is still pending, and at 15.1 it has been given up.
        FrameClock::instance().advance(14.9, 0.1);
        QVERIFY(session.is_campaign_progress_request_pending());
        FrameClock::instance().advance(0.2, 0.1);
        QVERIFY(!session.is_campaign_progress_request_pending());
        QCOMPARE(session.campaign_progress, CampaignProgress::default_record());
        session.refresh_campaign_progress();
        // Giving up must also allow a new request, even though the server never answered the
        // first.
        QVERIFY(pump_until([&] { return rig.server.http_requests().size() == 2; }));
    }

    void an_answer_for_the_previous_user_is_discarded() {
        Rig rig(false);
        QVERIFY(rig.launch());
        GameSession& session = *rig.session;
        session.set_authenticated_session("tok-a", USER_A);
        rig.server.on_http("GET", "/api/campaign/progress", {200, R"({"gold":999})"});
        QSignalSpy changed(&session, &GameSession::campaign_progress_changed);
        session.refresh_campaign_progress();
        // Another user signs in before the answer is taken.
        session.set_authenticated_session("tok-b", USER_B);
        // Long enough for a late answer to arrive and be applied by mistake, which would show as
        // 999 gold.
        pump_for(100);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(session.campaign_progress, CampaignProgress::default_record());
        QVERIFY(!session.is_campaign_progress_request_pending());

        // The new user's own fetch is not held up by the old one.
        rig.server.on_http("GET", "/api/campaign/progress", {200, R"({"gold":5})"});
        session.refresh_campaign_progress();
        // The count is still zero before this fetch, so reaching one can only come from the second
        // user's answer.
        QVERIFY(pump_until([&] { return changed.size() == 1; }));
        QCOMPARE(rig.server.http_requests().last().header("Authorization"), QByteArray("Bearer tok-b"));
        QCOMPARE(Json::get_int(session.campaign_progress, u"gold"), 5);

        // Signed out meanwhile: the answer is dropped and the record is the default one.
        rig.server.on_http("GET", "/api/campaign/progress", {200, R"({"gold":6})"});
        session.refresh_campaign_progress();
        session.logout();
        pump_for(100);
        // Still one from the earlier fetch: neither the dropped answer nor the logout sends the
        // signal.
        QCOMPARE(changed.size(), 1);
        // The 5 gold fetched before is gone too, so the next user does not start with someone
        // else's progress.
        QCOMPARE(session.campaign_progress, CampaignProgress::default_record());
    }
};

VD_TEST(TestGameSessionCampaign)
#include "test_game_session_campaign.moc"
