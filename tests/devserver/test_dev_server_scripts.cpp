/*
 * Loads match scripts and fixtures from JSON folders and checks both the merged steps and what a
 * player receives when a server plays them. Loader tests read MatchScripts or MatchFixtures
 * directly; server tests start a harness over a folder, open a socket, send CREATE_PVE and read
 * the state out of the MATCH_STARTED and STATE_UPDATE packets. The scripts are written before the
 * load or the server start that reads them. Server timers run on the shared FrameClock, so timed
 * tests move it by hand instead of sleeping.
 */
#include "dev_server_harness.h"
#include "devserver/match_script.h"
#include "platform/json.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// MATCH_STARTED and STATE_UPDATE both carry the match under "state", so this serves either packet.
QJsonObject state_of(const QJsonObject& packet) {
    return Json::get_object(packet, u"state");
}

// Doubles as a step marker: the scripts written here give their steps distinct turn numbers, so
// the number in a packet tells which script or step produced it.
int turn_of(const QJsonObject& packet) {
    return Json::get_int(state_of(packet), u"global_turn_number");
}

// A folder of scripts: the shipped duel plus the named ones, each from its steps.
struct ScriptFolder {
    // Deleted with its contents when the folder goes out of scope. Tests declare the folder before
    // the harness or game that reads it, so it is destroyed after them.
    QTemporaryDir dir;
    ScriptFolder() {
        // Present in every folder, even when a test writes scripts of its own. In script_choice it
        // is the one script not stamped 11, 12 or 13, which is how a mode without a script can be
        // told apart by its turn 1.
        QFile::copy(QStringLiteral(VD_DEVSERVER_MATCHES_DIR "/duel.json"), dir.filePath("duel.json"));
    }
    // QVERIFY returns only from this helper: a failed open marks the test as failed, but the
    // caller carries on. The file is closed as the function returns, so the script is complete on
    // disk before anything loads it.
    void write(const QString& name, const QJsonArray& steps) const {
        QFile file(dir.filePath(name + QStringLiteral(".json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Json::compact(QJsonObject{{"steps", steps}}));
    }
    // Two fixture steps, the first starting at this turn, the last a game over.
    void write_marked(const QString& name, int turn, const QJsonObject& first_extra = {}) const {
        // The turn goes in after the extras are copied, so it replaces a global_turn_number that
        // first_extra might carry, and the marker stays reliable.
        QJsonObject overrides = first_extra;
        overrides.insert("global_turn_number", turn);
        write(name, QJsonArray{QJsonObject{{"fixture", "midgame"}, {"overrides", overrides}},
                               QJsonObject{{"fixture", "ai_loss"}}});
    }
};

// A server over a folder's scripts and one signed-in player who has started a match against the
// computer.
struct PveGame {
    // Declared before the player, so the socket is destroyed first and the server after it.
    DevServerHarness harness;
    // Held by pointer because the client needs the port and the token, which exist only once the
    // server has started and the account is registered.
    std::unique_ptr<SocketClient> player;
    QJsonObject started; // the MATCH_STARTED packet

    // Reports failure by its result, so that the QVERIFY in the calling test ends that test; a
    // QVERIFY in here could not do that. An empty MATCH_STARTED packet counts as a failure too.
    bool start(const QString& matches_dir) {
        if (!harness.start({}, matches_dir)) {
            return false;
        }
        const QString token = harness.register_user("ana");
        player = std::make_unique<SocketClient>(harness.server().port(), token);
        if (!player->wait_open()) {
            return false;
        }
        // Sent only once the socket is open. The script's first step, and any timer it has, begins
        // with this command, so tests measure their waiting from the return of start().
        player->send(match_command("CREATE_PVE", token));
        started = player->take("MATCH_STARTED");
        return !started.isEmpty();
    }
};

// Lets the server's timers and the sockets move by this much frame-clock time.
void advance(double seconds) {
    const double end = FrameClock::instance().time() + seconds;
    // The small margin absorbs rounding: eight steps of 0.05 may add up to slightly less than 0.4,
    // and without it a ninth step would run and could carry a timer past its limit.
    while (FrameClock::instance().time() < end - 1e-9) {
        FrameClock::instance().step(0.05);
        // Sockets deliver through the Qt event loop, so events are processed after each clock
        // step; moving the clock alone would leave packets undelivered.
        QCoreApplication::processEvents();
    }
}

} // namespace

class TestDevServerScripts : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row. The clock is one instance
    // for the whole process, so without the reset a test would start at the time the previous one
    // reached.
    void init() { FrameClock::instance().reset(); }

    void fixture_steps_merge_their_overrides_and_a_missing_fixture_refuses_the_script() {
        ScriptFolder folder;
        // The players override holds one object with only a health. It merges by position into the
        // fixture's first player: health becomes 7, while the name and the four cards in hand
        // stay. An array of events is treated differently and replaces the fixture's.
        folder.write("merged",
                     QJsonArray{QJsonObject{{"fixture", "midgame"},
                                            {"overrides",
                                             QJsonObject{{"players", QJsonArray{QJsonObject{{"health", 7}}}},
                                                         {"recent_events",
                                                          QJsonArray{QJsonObject{{"type", "HEAL"}}}}}},
                                            {"advance_after_ms", 1500}},
                                QJsonObject{{"fixture", "no_winner"}}});
        folder.write("missing", QJsonArray{QJsonObject{{"fixture", "no_such_fixture"}},
                                           QJsonObject{{"fixture", "ai_loss"}}});
        // A fixture name that climbs out of its folder is refused, although plain "midgame" loads
        // in the script above.
        folder.write("escaping", QJsonArray{QJsonObject{{"fixture", "../match_fixtures/midgame"}},
                                            QJsonObject{{"fixture", "ai_loss"}}});
        MatchScripts scripts;
        QStringList errors;
        // A refused script does not fail the whole load: the result is still true, the good script
        // is available, and each of the two refused ones adds one entry to the errors.
        QVERIFY(scripts.load(folder.dir.path(), &errors));
        QVERIFY(scripts.has("merged"));
        QVERIFY(!scripts.has("missing"));
        QVERIFY(!scripts.has("escaping"));
        QCOMPARE(errors.size(), 2);
        QVERIFY(errors.join(' ').contains("no_such_fixture"));
        const MatchScript* merged = scripts.script_for("merged");
        const QJsonArray players = Json::get_array(merged->step(0), u"players");
        QCOMPARE(Json::get_int(Json::to_object(players.at(0)), u"health"), 7);
        QCOMPARE(Json::get_string(Json::to_object(players.at(0)), u"name"),
                 QStringLiteral("Jogador")); // kept
        QCOMPARE(Json::get_array(Json::to_object(players.at(0)), u"hand").size(), 4);
        // The step's events replace the fixture's, they do not merge into them.
        QCOMPARE(Json::get_array(merged->step(0), u"recent_events"),
                 (QJsonArray{QJsonObject{{"type", "HEAL"}}}));
        // The delay sits beside "fixture" in the script and is read through its own accessor, 0
        // where a step gives none. It is not part of the state, so it must not show up in the step
        // itself.
        QCOMPARE(merged->advance_after_ms(0), 1500);
        QCOMPARE(merged->advance_after_ms(1), 0);
        QVERIFY(!merged->step(0).contains("advance_after_ms"));
        QVERIFY(Json::get_bool(merged->step(1), u"is_game_over"));
    }

    void the_crowded_hud_script_loads_and_stays_on_the_viewers_turn() {
        MatchScripts scripts;
        QStringList errors;
        // The result is not checked, since has() on the next line decides; the collected errors
        // become the failure message that says why the script was refused.
        scripts.load(QStringLiteral(VD_DEVSERVER_MATCHES_DIR), &errors);
        QVERIFY2(scripts.has("hud_crowded"), qPrintable(errors.join(u'\n')));
        const MatchScript* script = scripts.script_for("hud_crowded");
        // Stops before the last step, so the closing step is free of these rules. In all the
        // earlier ones player 0 has the turn, no delay moves the step on, and the opponent holds
        // 10 cards.
        for (int i = 0; i + 1 < script->step_count(); ++i) {
            QCOMPARE(Json::get_int(script->step(i), u"current_turn_player_index"), 0);
            QCOMPARE(script->advance_after_ms(i), 0);
            const QJsonArray players = Json::get_array(script->step(i), u"players");
            QCOMPARE(Json::get_int(Json::to_object(players.at(1)), u"hand_count"), 10);
        }
    }

    void the_opening_quests_script_opens_on_the_mulligan_and_names_every_history_title() {
        MatchScripts scripts;
        QStringList errors;
        scripts.load(QStringLiteral(VD_DEVSERVER_MATCHES_DIR), &errors);
        QVERIFY2(scripts.has("opening_quests"), qPrintable(errors.join(u'\n')));
        const MatchScript* script = scripts.script_for("opening_quests");
        const QJsonObject first = script->step(0);
        QVERIFY(first.value("mulligan").isObject());
        QStringList hand;
        for (const QJsonValue& card :
             Json::get_array(Json::to_object(Json::get_array(first, u"players").at(0)), u"hand")) {
            hand << Json::get_string(card.toObject(), u"uid");
        }
        // The order counts as well as the content: four ordinary ids, then "q1", then "coin".
        QCOMPARE(hand, (QStringList{"c1", "c2", "c3", "c4", "q1", "coin"}));
        // A set, because a type may recur in several steps or several times in one history; only
        // distinct types count towards the total.
        QSet<QString> types;
        for (int i = 0; i < script->step_count(); ++i) {
            for (const QJsonValue& entry : Json::get_array(script->step(i), u"match_history")) {
                types.insert(Json::get_string(entry.toObject(), u"type"));
            }
        }
        QCOMPARE(types.size(), 45); // the 44 titles and one type without a title
    }

    void the_opponents_secret_ids_never_reach_the_viewer() {
        ScriptFolder folder;
        // Both players get secret ids in the script, so the test can tell hiding the opponent's
        // from dropping everybody's.
        folder.write(
            "pve",
            QJsonArray{
                QJsonObject{
                    {"fixture", "midgame"},
                    {"overrides",
                     QJsonObject{{"players",
                                  QJsonArray{QJsonObject{{"secrets_count", 1},
                                                         {"active_secrets", QJsonArray{"s_own"}}},
                                             QJsonObject{{"secrets_count", 2},
                                                         {"active_secrets", QJsonArray{"s_a", "s_b"}}}}}}}},
                QJsonObject{{"fixture", "ai_loss"}}});
        DevServerHarness harness;
        QVERIFY(harness.start({}, folder.dir.path()));
        const QString token = harness.register_user("ana");
        SocketClient player(harness.server().port(), token);
        QVERIFY(player.wait_open());
        player.send(match_command("CREATE_PVE", token));
        // Read from the packet and not from the loaded script, since what matters is what goes
        // over the socket. Player 0 keeps "s_own"; player 1's two ids are gone, but the count of 2
        // still arrives.
        const QJsonArray players = Json::get_array(state_of(player.take("MATCH_STARTED")), u"players");
        QCOMPARE(Json::get_array(Json::to_object(players.at(0)), u"active_secrets"), QJsonArray{"s_own"});
        QCOMPARE(Json::get_array(Json::to_object(players.at(1)), u"active_secrets"), QJsonArray());
        QCOMPARE(Json::get_int(Json::to_object(players.at(1)), u"secrets_count"), 2);
    }

    void fixtures_that_name_each_other_in_a_loop_are_refused() {
        QTemporaryDir dir;
        // These files are fixtures, not scripts: "a" builds on "b" and "b" on "a". The load has to
        // end with an error about depth instead of following the loop for ever.
        for (const auto& [name, other] : {std::pair{"a", "b"}, std::pair{"b", "a"}}) {
            QFile file(dir.filePath(QString::fromLatin1(name) + ".json"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(Json::compact(QJsonObject{{"fixture", other}}));
        }
        QString error;
        QVERIFY(!MatchFixtures(dir.path()).load("a", {}, &error));
        QVERIFY(error.contains("too deeply"));
    }

    // Each row gives a forced script, a mode, an opponent and the turn that identifies the script
    // picked. For pve, hero_saci finds pve_hero_saci (11), while hero_curupira has no file of its
    // own and falls back to pve (12). A forced story wins over both and gives 13.
    void script_choice_data() {
        QTest::addColumn<QString>("forced");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("hero");
        QTest::addColumn<int>("turn");
        QTest::newRow("the opponent's own") << ""
                                            << "pve"
                                            << "hero_saci" << 11;
        QTest::newRow("computer fallback") << ""
                                           << "pve"
                                           << "hero_curupira" << 12;
        QTest::newRow("story") << ""
                               << "story"
                               << "" << 13;
        QTest::newRow("mode without a script") << ""
                                               << "pvp"
                                               << "" << 1;
        QTest::newRow("forced for all") << "story"
                                        << "pve"
                                        << "hero_saci" << 13;
    }
    void script_choice() {
        QFETCH(QString, forced);
        QFETCH(QString, mode);
        QFETCH(QString, hero);
        QFETCH(int, turn);
        ScriptFolder folder;
        folder.write_marked("pve_hero_saci", 11);
        folder.write_marked("pve", 12);
        folder.write_marked("story", 13);
        MatchScripts scripts;
        QVERIFY(scripts.load(folder.dir.path()));
        if (!forced.isEmpty()) {
            QVERIFY(scripts.force(forced));
        }
        // Forcing an unknown name is refused and leaves the earlier choice standing: the last row
        // still expects the story script's 13 after this call.
        QVERIFY(!scripts.force("not_there"));
        QCOMPARE(Json::get_int(scripts.script_for_match(mode, hero)->step(0), u"global_turn_number"), turn);
    }

    void a_forced_script_plays_and_its_hero_power_beats_the_catalogue() {
        ScriptFolder folder;
        // Present so that the forced script has a rival: this is the usual choice for a match
        // against the computer, and turn 9 instead of 12 shows that it was passed over.
        folder.write_marked("pve", 12);
        folder.write_marked("roteiro", 9,
                            {{"players", QJsonArray{QJsonObject{{"hero_power_name", "Poder do Roteiro"},
                                                                {"hero_power_type", "PASSIVE"}}}}});
        DevServerHarness harness;
        QVERIFY(harness.start({}, folder.dir.path(), "roteiro"));
        const QString token = harness.register_user("ana");
        SocketClient player(harness.server().port(), token);
        QVERIFY(player.wait_open());
        player.send(match_command("CREATE_PVE", token, {{"opponent_hero_id", "hero_seu_chupacabra"}}));
        const QJsonObject start = player.take("MATCH_STARTED");
        QCOMPARE(turn_of(start), 9);
        const QJsonArray players = Json::get_array(state_of(start), u"players");
        QCOMPARE(Json::get_string(Json::to_object(players.at(0)), u"hero_power_name"),
                 QStringLiteral("Poder do Roteiro"));
        QCOMPARE(Json::get_string(Json::to_object(players.at(0)), u"hero_power_type"),
                 QStringLiteral("PASSIVE"));
        QVERIFY(!Json::get_string(Json::to_object(players.at(1)), u"hero_power_name")
                     .isEmpty()); // the catalogue's
        // Forcing a script that the folder does not hold makes the server refuse to start, rather
        // than fall back to another script.
        DevServerHarness refused;
        QVERIFY(!refused.start({}, folder.dir.path(), "not_there"));
    }

    // A script whose server runs the clock stamps its time, counts the running side down after the
    // step's hold and answers a clock ping with both clocks.
    void a_server_clock_is_stamped_and_answered() {
        DevServerHarness harness;
        QVERIFY(harness.start({}, {}, "clock_server"));
        const QString token = harness.register_user("ana");
        SocketClient player(harness.server().port(), token);
        QVERIFY(player.wait_open());
        player.send(match_command("CREATE_PVE", token));
        const QJsonObject start = state_of(player.take("MATCH_STARTED"));
        const double shown = Json::get_double(start, u"server_utc_ms");
        QVERIFY(shown > 0);
        // The hold is sent as an absolute time, 3500 ms after the stamped one, and the script's
        // relative clock_pause_ms is absent from the state.
        QCOMPARE(Json::get_double(start, u"clock_paused_until_utc_ms"), shown + 3500);
        QVERIFY(!start.contains("clock_pause_ms"));
        advance(4.5); // the hold and one second of counting
        player.send(QJsonObject{{"action", "CLOCK_PING"}, {"client_send_ms", 77}});
        const QJsonObject pong = player.take("CLOCK_PONG");
        QCOMPARE(Json::get_int(pong, u"client_send_ms"), 77);
        QCOMPARE(Json::get_int(pong, u"active_player_index"), 0);
        // Of the 4.5 seconds, 3.5 are the hold and 1 is counted, which takes player 0 from 45 to
        // 44. The margin of 0.2 equals four clock steps. Player 1 is not on turn and keeps the
        // full 600, and with the hold over the answer names no pause.
        QVERIFY(qAbs(Json::get_double(pong, u"p0_clock_seconds") - 44.0) < 0.2);
        QCOMPARE(Json::get_double(pong, u"p1_clock_seconds"), 600.0);
        QVERIFY(!pong.contains("paused_until_utc_ms"));
    }

    // A step with its own time moves on by itself unless a command comes first; an old step's
    // timer never moves a newer step.
    void self_advancing_steps() {
        ScriptFolder folder;
        // With 0 ms the field is left out altogether, which makes a step that waits for a command.
        const auto step = [](int turn, int ms) {
            QJsonObject out{{"fixture", "midgame"}, {"overrides", QJsonObject{{"global_turn_number", turn}}}};
            if (ms > 0) {
                out.insert("advance_after_ms", ms);
            }
            return out;
        };
        folder.write("pve", QJsonArray{step(1, 1000), step(2, 3000), step(3, 1000), step(4, 0),
                                       QJsonObject{{"fixture", "ai_loss"}}});
        PveGame game;
        QVERIFY(game.start(folder.dir.path()));
        SocketClient& player = *game.player;
        QCOMPARE(turn_of(game.started), 1);
        // The first step lasts 1 second: nothing has come at 0.8, and the second step is there at
        // 1.2. The END_TURN then cuts the second step's 3 seconds short.
        advance(0.8);
        QCOMPARE(player.count("STATE_UPDATE"), 0);
        advance(0.4);
        QCOMPARE(turn_of(player.take("STATE_UPDATE")), 2); // by itself
        player.send(QJsonObject{{"action", "END_TURN"}});
        QCOMPARE(turn_of(player.take("STATE_UPDATE")), 3); // the command came first
        advance(1.2);
        QCOMPARE(turn_of(player.take("STATE_UPDATE")), 4);
        // 1.2 and 2.5 make 3.7 seconds since the second step was left, beyond its 3. The count
        // covers packets already taken, so 3 means the updates for turns 2, 3 and 4 and nothing
        // more.
        advance(2.5); // past the second step's own time: it is no longer current
        QCOMPARE(player.count("STATE_UPDATE"), 3);
        player.send(QJsonObject{{"action", "END_TURN"}});
        QVERIFY(Json::get_bool(state_of(player.take("STATE_UPDATE")), u"is_game_over"));
    }

    void an_opening_hand_choice_closes_at_its_deadline() {
        ScriptFolder folder;
        folder.write(
            "pve", QJsonArray{QJsonObject{{"fixture", "opening"},
                                          {"overrides",
                                           QJsonObject{{"mulligan", QJsonObject{{"deadline_in_ms", 2000}}}}}},
                              QJsonObject{{"fixture", "midgame"}}, QJsonObject{{"fixture", "ai_loss"}}});
        PveGame game;
        // Taken before the match starts, to give the lower bound. The script's relative 2000 ms
        // becomes an absolute time at some moment between this reading and the later one, so the
        // deadline must lie between the two, each plus 2000.
        const double before = FrameClock::instance().unix_time_ms_fractional();
        QVERIFY(game.start(folder.dir.path()));
        SocketClient& player = *game.player;
        const QJsonObject mulligan = Json::get_object(state_of(game.started), u"mulligan");
        QVERIFY(!mulligan.contains("deadline_in_ms"));
        const double deadline = Json::get_double(mulligan, u"deadline_utc_ms");
        QVERIFY(deadline >= before + 2000 &&
                deadline <= FrameClock::instance().unix_time_ms_fractional() + 2000);
        player.send(QJsonObject{{"action", "SET_MULLIGAN"}, {"card_uids", QJsonArray{"c1"}}});
        // 1.5 seconds fall short of the 2 second deadline and 0.7 more pass it. The player never
        // confirms, so the update that follows comes from the deadline alone.
        advance(1.5);
        QCOMPARE(player.count("STATE_UPDATE"), 0); // marking moves nothing
        advance(0.7);
        QVERIFY(!state_of(player.take("STATE_UPDATE")).contains("mulligan")); // on at the deadline
    }

    // The shipped match against the computer opens on a swap window that counts down.
    void the_shipped_pve_match_opens_on_a_timed_swap() {
        MatchScripts scripts;
        QVERIFY(scripts.load(QStringLiteral(VD_DEVSERVER_MATCHES_DIR)));
        // Looks at the loaded script, where the deadline is still relative; the absolute time
        // appears only in the state that the server sends.
        const QJsonObject first = scripts.script_for("pve")->step(0);
        QVERIFY(Json::get_int(Json::get_object(first, u"mulligan"), u"deadline_in_ms") > 0);
        QVERIFY(!Json::get_bool(Json::get_object(first, u"mulligan"), u"confirmed"));
    }

    // A step that gives the viewer a class of its own shows the viewer as that hero; the other
    // steps show the hero of the viewer's deck. Options naming a catalogue card show its art and
    // text, the step's own values standing.
    void a_step_keeps_its_viewer_class_and_options_show_their_cards() {
        ScriptFolder folder;
        const QJsonObject necro{{"hero_id", "hero_necromante"}, {"hero_class", "NECROMANTE"}};
        // Three cases: a card id alone takes name, text, attack and art from the catalogue; a card
        // id with a name keeps that name; an option without a card id gets no art.
        const QJsonObject choice{
            {"title", "Descubra"},
            {"choice_key", "ck"},
            {"options", QJsonArray{QJsonObject{{"option_index", 0}, {"card_id", "neutro_papagaio_falador"}},
                                   QJsonObject{{"option_index", 1},
                                               {"card_id", "neutro_papagaio_falador"},
                                               {"name", "Outro nome"}},
                                   QJsonObject{{"option_index", 2}, {"name", "Sem carta"}}}}};
        folder.write("pve",
                     QJsonArray{QJsonObject{{"fixture", "midgame"},
                                            {"overrides", QJsonObject{{"players", QJsonArray{necro}},
                                                                      {"pending_choice", choice}}}},
                                QJsonObject{{"fixture", "midgame"}}, QJsonObject{{"fixture", "ai_loss"}}});
        PveGame game;
        QVERIFY(game.start(folder.dir.path()));
        const QJsonObject state = state_of(game.started);
        const QJsonObject viewer = Json::to_object(Json::get_array(state, u"players").at(0));
        QCOMPARE(Json::get_string(viewer, u"hero_class"), QStringLiteral("NECROMANTE"));
        QCOMPARE(Json::get_string(viewer, u"hero_id"), QStringLiteral("hero_necromante"));
        const QJsonArray options = Json::get_array(Json::get_object(state, u"pending_choice"), u"options");
        const QJsonObject card = Json::to_object(options.at(0));
        QCOMPARE(Json::get_string(card, u"art_key"), QStringLiteral("neutro_papagaio_falador"));
        QCOMPARE(Json::get_string(card, u"name"), QStringLiteral("Papagaio Falador"));
        QVERIFY(Json::get_string(card, u"description").startsWith(QStringLiteral("<b>Aparição:</b>")));
        QCOMPARE(Json::get_int(card, u"attack"), 1);
        QCOMPARE(Json::get_string(Json::to_object(options.at(1)), u"name"), QStringLiteral("Outro nome"));
        QVERIFY(!Json::to_object(options.at(2)).contains("art_key"));
        // Moves to a plain midgame step without a class of its own, which shows that the first
        // step's hero does not carry over.
        game.player->send(QJsonObject{{"action", "END_TURN"}});
        const QJsonObject next =
            Json::to_object(Json::get_array(state_of(game.player->take("STATE_UPDATE")), u"players").at(0));
        QCOMPARE(Json::get_string(next, u"hero_class"), QStringLiteral("CHUPACABRA")); // the deck's hero
    }

    // A step marked echo_attack shows the pair of the ATTACK command that reached it in its
    // ATTACK and DAMAGE events (the counter-blow turned round); reached by another command, or
    // not marked, it shows its scripted pair.
    void an_echoing_step_shows_the_attack_that_reached_it() {
        ScriptFolder folder;
        // Uids "a" and "b" stand for the scripted pair. The third event is the blow coming back,
        // and the DEATH shows that other event types keep their uids even where they name "a".
        const QJsonArray events{QJsonObject{{"type", "ATTACK"}, {"source_uid", "a"}, {"target_uid", "b"}},
                                QJsonObject{{"type", "DAMAGE"}, {"source_uid", "a"}, {"target_uid", "b"}},
                                QJsonObject{{"type", "DAMAGE"}, {"source_uid", "b"}, {"target_uid", "a"}},
                                QJsonObject{{"type", "DEATH"}, {"source_uid", "a"}, {"target_uid", "a"}}};
        const auto echoing = [&](bool echo) {
            QJsonObject out{{"fixture", "midgame"}, {"overrides", QJsonObject{{"recent_events", events}}}};
            out.insert("echo_attack", echo);
            return out;
        };
        // One step for each case: echoing and reached by an attack, echoing but reached by
        // END_TURN, and not echoing though reached by an attack.
        folder.write("pve", QJsonArray{QJsonObject{{"fixture", "midgame"}}, echoing(true), echoing(true),
                                       echoing(false), QJsonObject{{"fixture", "ai_loss"}}});
        PveGame game;
        QVERIFY(game.start(folder.dir.path()));
        SocketClient& player = *game.player;
        // Takes one STATE_UPDATE per call, so it must be called exactly once after each command;
        // otherwise the results would belong to the wrong step.
        const auto pairs = [&]() {
            QStringList out;
            for (const QJsonValue& value :
                 Json::get_array(state_of(player.take("STATE_UPDATE")), u"recent_events")) {
                const QJsonObject event = Json::to_object(value);
                out << Json::get_string(event, u"source_uid") + "->" + Json::get_string(event, u"target_uid");
            }
            return out;
        };
        const QStringList scripted{"a->b", "a->b", "b->a", "a->a"};
        player.send(QJsonObject{{"action", "ATTACK"}, {"attacker_uid", "c2"}, {"target_uid", "e1"}});
        // The attacker c2 replaces "a" and the target e1 replaces "b": a->b turns into c2->e1, the
        // counter-blow b->a into e1->c2, and the death stays a->a.
        QCOMPARE(pairs(), (QStringList{"c2->e1", "c2->e1", "e1->c2", "a->a"}));
        player.send(QJsonObject{{"action", "END_TURN"}});
        QCOMPARE(pairs(), scripted);
        player.send(QJsonObject{{"action", "ATTACK"}, {"attacker_uid", "c2"}, {"target_uid", "e1"}});
        QCOMPARE(pairs(), scripted);
    }
};

VD_TEST(TestDevServerScripts)
#include "test_dev_server_scripts.moc"
