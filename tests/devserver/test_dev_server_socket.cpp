/*
 * Drives a running DevServer through real socket clients and checks the packets that come back,
 * along with the hub's counts of rooms, matches and queued players. Each test starts its own
 * DevServerHarness, registers the accounts it needs, connects a SocketClient per player and then
 * alternates send and take. Because take waits for one named packet, it also paces the test: a
 * check on the hub's counts or on client.count means something only after the reply to the last
 * command has been taken. Snapshots arrive under "state" in MATCH_STARTED and STATE_UPDATE, and
 * the small helpers at the top unpack them. The campaign test also reads progress over HTTP and
 * starts the harness a second time to see what was kept.
 */
#include "dev_server_harness.h"
#include "platform/json.h"
#include "platform/time/frame_clock.h"
#include "support/network_pump.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

// The action goes in after the fields are copied, so it wins over an "action" key in fields:
// command("PING", {{"action", "X"}}) still sends PING.
QJsonObject command(const QString& action, const QJsonObject& fields = {}) {
    QJsonObject out = fields;
    out.insert(QStringLiteral("action"), action);
    return out;
}

// Callers read an empty result as "no snapshot came", which is how play_to_the_end notices a take
// that brought nothing.
QJsonObject state_of(const QJsonObject& packet) {
    return Json::get_object(packet, u"state");
}

// The index is the seat, the same number that viewer_player_index and winner_player_index use. In
// a private room the host has seat 0 and the guest seat 1; against the computer the bot has seat
// 1.
QJsonObject player_of(const QJsonObject& state, int index) {
    return Json::to_object(Json::get_array(state, u"players").at(index));
}

} // namespace

// Qt Test finds the tests through the meta-object: private slots run as tests, except init and
// slots ending in _data. That is why Q_OBJECT and the .moc include at the end of the file are both
// needed, and why play_to_the_end stands outside the slots section. A failed QVERIFY or QCOMPARE
// returns from the slot at once, so later steps can rely on the earlier ones.
class TestDevServerSocket : public QObject {
    Q_OBJECT

    // Sends END_TURN until the game over arrives; returns the game-over snapshot.
    static QJsonObject play_to_the_end(SocketClient& client, int* updates = nullptr) {
        // The bound keeps a match that never ends from hanging the run. Running out of turns gives
        // the same empty object as a lost reply, and callers then fail on is_game_over or on the
        // reward.
        for (int i = 0; i < 50; ++i) {
            client.send(command("END_TURN"));
            const QJsonObject state = state_of(client.take("STATE_UPDATE"));
            if (state.isEmpty()) {
                return {};
            }
            // Counts the game-over snapshot too, since the count is raised before the check that
            // returns it.
            if (updates) {
                ++*updates;
            }
            if (Json::get_bool(state, u"is_game_over")) {
                return state;
            }
        }
        return {};
    }

private slots:
    // Qt Test calls this before every test function and every data row. The clock is one shared
    // instance, so without the reset one test's clock state would carry into the next.
    void init() { FrameClock::instance().reset(); }

    void the_token_of_the_address_is_checked() {
        DevServerHarness harness;
        QVERIFY(harness.start());
        SocketClient stranger(harness.server().port(), "forged-token");
        // The refusal is read after the close, so the server has to send the ERROR before it drops
        // the connection.
        QVERIFY(stranger.wait_closed());
        QCOMPARE(Json::get_string(stranger.take("ERROR"), u"message"),
                 QString("Sessão inválida. Entre novamente."));

        // A visitor may connect and probe the clock, but starts no match.
        SocketClient visitor(harness.server().port());
        QVERIFY(visitor.wait_open());
        // The number is arbitrary; the pong must carry the same 52311 back beside the server's own
        // time.
        visitor.send(command("CLOCK_PING", {{"client_send_ms", 52311}}));
        const QJsonObject pong = visitor.take("CLOCK_PONG");
        QCOMPARE(Json::get_int64(pong, u"client_send_ms"), 52311);
        QVERIFY(Json::get_int64(pong, u"server_utc_ms") > 0);
        visitor.send(match_command("CREATE_PVE", ""));
        QCOMPARE(Json::get_string(visitor.take("ERROR"), u"message"),
                 QString("Entre na sua conta para jogar."));
        QCOMPARE(visitor.count("MATCH_STARTED"), 0);

        const QString token = harness.register_user("ana");
        SocketClient player(harness.server().port(), token);
        QVERIFY(player.wait_open());
        player.send(command("PING"));
        // Neither a PING nor an object without an action may produce an ERROR or end the
        // connection. The match command that follows proves the connection still works, and its
        // reply is taken before errors are counted so that an earlier complaint has had time to
        // arrive.
        player.send(QJsonObject{{"not", "a command"}});
        player.send(match_command("CREATE_PVE", token));
        QVERIFY(!player.take("MATCH_STARTED").isEmpty());
        QCOMPARE(player.count("ERROR"), 0);
    }

    void an_oversized_message_closes_the_connection() {
        DevServerHarness harness;
        QVERIFY(harness.start());
        const QString token = harness.register_user("ana");
        SocketClient player(harness.server().port(), token);
        QVERIFY(player.wait_open());
        // The name alone is MAX_MESSAGE_BYTES long, one byte for each x, so the JSON around it
        // takes the whole message over the limit.
        player.send(match_command("CREATE_PVE", token,
                                  {{"player_name", QString(DevServer::MAX_MESSAGE_BYTES, 'x')}}));
        QVERIFY(player.wait_closed());
        QCOMPARE(player.count("MATCH_STARTED"), 0);
        QCOMPARE(harness.server().hub()->match_count(), 0);
    }

    // The rows separate two kinds of refusal. A value of the wrong JSON type, such as hero_id 3 or
    // a deck given as text, gets the general "Comando inválido."; a value of the right type with
    // unusable content, such as a list of one card where 30 are needed, gets a message of its own.
    void bad_match_commands_get_an_error_data() {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("message");
        QTest::newRow("short deck") << QJsonObject{{"deck_cards", QJsonArray{"neutro_papagaio_falador"}}}
                                    << "Baralho inválido: são precisas 30 cartas conhecidas.";
        QTest::newRow("deck not a list")
            << QJsonObject{{"deck_cards", "neutro_papagaio_falador"}} << "Comando inválido.";
        QTest::newRow("unknown hero")
            << QJsonObject{{"hero_id", "hero_que_nao_existe"}} << "Herói desconhecido.";
        QTest::newRow("hero not text") << QJsonObject{{"hero_id", 3}} << "Comando inválido.";
    }

    void bad_match_commands_get_an_error() {
        // QFETCH looks a column up by name and type, so both must match the addColumn calls in the
        // data function.
        QFETCH(QJsonObject, fields);
        QFETCH(QString, message);
        DevServerHarness harness;
        QVERIFY(harness.start());
        const QString token = harness.register_user("ana");
        SocketClient player(harness.server().port(), token);
        QVERIFY(player.wait_open());
        player.send(match_command("CREATE_PVE", token, fields));
        QCOMPARE(Json::get_string(player.take("ERROR"), u"message"), message);
        QCOMPARE(player.count("MATCH_STARTED"), 0);
        QCOMPARE(harness.server().hub()->match_count(), 0);
    }

    void a_private_room_is_joined_by_a_second_player() {
        DevServerHarness harness;
        QVERIFY(harness.start());
        const QString ana = harness.register_user("ana");
        const QString bia = harness.register_user("bia");
        SocketClient host(harness.server().port(), ana);
        SocketClient guest(harness.server().port(), bia);
        QVERIFY(host.wait_open() && guest.wait_open());

        host.send(match_command("CREATE_PVP", ana, {{"player_name", "Ana"}}));
        const QString code = Json::get_string(host.take("ROOM_CREATED"), u"room_code");
        QCOMPARE(code.size(), 6);
        QVERIFY(code == code.toUpper());

        guest.send(match_command("JOIN_PVP", bia, {{"room_code", "ZZZZZZ"}}));
        QCOMPARE(Json::get_string(guest.take("ERROR"), u"message"), QString("Sala não encontrada."));
        // The refusal must leave the room open, because the guest joins it with the same code just
        // below.
        host.send(match_command("JOIN_PVP", ana, {{"room_code", code}}));
        QCOMPARE(Json::get_string(host.take("ERROR"), u"message"),
                 QString("Você não pode entrar na sua própria sala."));

        // The code is sent in lower case with a space at each end, as a person might type it:
        // "ABC123" would go out as " abc123 ". The server has to trim and upper-case it to find
        // the room, and both players then get the original form back.
        guest.send(match_command("JOIN_PVP", bia,
                                 {{"room_code", " " + code.toLower() + " "}, {"player_name", "Bia"}}));
        const QJsonObject host_start = host.take("MATCH_STARTED");
        const QJsonObject guest_start = guest.take("MATCH_STARTED");
        QCOMPARE(Json::get_string(host_start, u"room_code"), code);
        QCOMPARE(Json::get_string(guest_start, u"room_code"), code);
        const QJsonObject host_view = state_of(host_start);
        const QJsonObject guest_view = state_of(guest_start);
        QCOMPARE(Json::get_int(host_view, u"viewer_player_index"), 0);
        QCOMPARE(Json::get_int(guest_view, u"viewer_player_index"), 1);
        QCOMPARE(Json::get_string(host_view, u"match_id"), Json::get_string(guest_view, u"match_id"));
        QCOMPARE(Json::get_string(player_of(host_view, 1), u"name"), QString("Bia"));
        QVERIFY(!Json::get_bool(player_of(host_view, 1), u"is_bot"));
        // Each sees only their own hand.
        QVERIFY(!Json::get_array(player_of(host_view, 0), u"hand").isEmpty());
        QVERIFY(Json::get_array(player_of(host_view, 1), u"hand").isEmpty());
        QVERIFY(Json::get_array(player_of(guest_view, 0), u"hand").isEmpty());
        QVERIFY(!Json::get_array(player_of(guest_view, 1), u"hand").isEmpty());
        // The room is used up once its match starts, so it no longer counts as one waiting for a
        // guest.
        QCOMPARE(harness.server().hub()->room_count(), 0);

        // A command of either player moves both on; the one who leaves loses.
        guest.send(command("END_TURN"));
        // Both clients take this update so that the host's next STATE_UPDATE is the one caused by
        // the guest leaving.
        QVERIFY(!host.take("STATE_UPDATE").isEmpty());
        QVERIFY(!guest.take("STATE_UPDATE").isEmpty());
        // The two sides hear of it differently: the one who leaves gets MATCH_LEFT, while the one
        // who stays gets a final snapshot naming seat 0 as the winner.
        guest.send(command("LEAVE_MATCH"));
        QVERIFY(!guest.take("MATCH_LEFT").isEmpty());
        const QJsonObject over = state_of(host.take("STATE_UPDATE"));
        QVERIFY(Json::get_bool(over, u"is_game_over"));
        QCOMPARE(Json::get_int(over, u"winner_player_index"), 0);
        QCOMPARE(harness.server().hub()->match_count(), 0);
    }

    void matchmaking_pairs_two_waiting_players() {
        DevServerHarness harness;
        QVERIFY(harness.start());
        const QString ana = harness.register_user("ana");
        const QString bia = harness.register_user("bia");
        const QString caio = harness.register_user("caio");
        SocketClient first(harness.server().port(), ana);
        SocketClient second(harness.server().port(), bia);
        SocketClient third(harness.server().port(), caio);
        QVERIFY(first.wait_open() && second.wait_open() && third.wait_open());

        first.send(match_command("FIND_MATCH", ana));
        const QJsonObject searching = first.take("MATCHMAKING_SEARCHING");
        QCOMPARE(Json::get_int(searching, u"queue_size"), 1);
        QCOMPARE(Json::get_string(searching, u"message"), QString("Buscando oponente..."));
        first.send(match_command("FIND_MATCH", ana)); // asking again does not pair one with oneself
        QVERIFY(!first.take("MATCHMAKING_SEARCHING").isEmpty());
        // Two requests from one account still make one entry; a second entry here would let the
        // account be matched with itself.
        QCOMPARE(harness.server().hub()->queue_size(), 1);

        second.send(match_command("FIND_MATCH", bia));
        const QJsonObject a = first.take("MATCH_STARTED");
        const QJsonObject b = second.take("MATCH_STARTED");
        QCOMPARE(Json::get_string(state_of(a), u"match_id"), Json::get_string(state_of(b), u"match_id"));
        QCOMPARE(Json::get_int(state_of(b), u"viewer_player_index"), 1);
        QCOMPARE(harness.server().hub()->queue_size(), 0);

        // The queue is empty again at this point, so the third player waits alone and can cancel
        // without being paired.
        third.send(match_command("FIND_MATCH", caio));
        QVERIFY(!third.take("MATCHMAKING_SEARCHING").isEmpty());
        third.send(command("CANCEL_MATCHMAKING"));
        QVERIFY(!third.take("MATCHMAKING_CANCELLED").isEmpty());
        QCOMPARE(harness.server().hub()->queue_size(), 0);
        // A dropped connection leaves the queue too.
        {
            // The inner scope exists to destroy the client, which drops the connection without a
            // CANCEL_MATCHMAKING. Taking the SEARCHING reply first makes sure the player really
            // was in the queue.
            SocketClient dropped(harness.server().port(), caio);
            QVERIFY(dropped.wait_open());
            dropped.send(match_command("FIND_MATCH", caio));
            QVERIFY(!dropped.take("MATCHMAKING_SEARCHING").isEmpty());
        }
        // The server learns of the disconnect only when its events are processed, so the count is
        // polled while the loop runs instead of being compared once.
        QVERIFY(vd::test::pump_until([&] { return harness.server().hub()->queue_size() == 0; }));
    }

    void a_scripted_match_runs_to_its_game_over() {
        DevServerHarness harness;
        QVERIFY(harness.start());
        const QString token = harness.register_user("ana");
        SocketClient player(harness.server().port(), token);
        QVERIFY(player.wait_open());
        player.send(match_command("CREATE_PVE", token, {{"opponent_hero_id", "hero_seu_chupacabra"}}));
        const QJsonObject started = player.take("MATCH_STARTED");
        const QJsonObject opening = state_of(started);
        QVERIFY(Json::get_string(started, u"room_code").isEmpty()); // only a private room has a code
        QCOMPARE(Json::get_int(opening, u"viewer_player_index"), 0);
        QVERIFY(!Json::get_bool(opening, u"is_game_over"));
        QCOMPARE(Json::get_string(player_of(opening, 0), u"hero_id"), QString("hero_seu_chupacabra"));
        QCOMPARE(Json::get_string(player_of(opening, 0), u"hero_class"), QString("CHUPACABRA"));
        QVERIFY(Json::get_bool(player_of(opening, 1), u"is_bot"));

        // Queries answer without moving the match on.
        player.send(command("QUERY_TARGETS", {{"mode", "ANY"}, {"insert_index", 0}, {"card_uid", "c1"}}));
        const QJsonArray targets = Json::get_array(player.take("VALID_TARGETS"), u"target_uids");
        QVERIFY(targets.contains("HERO_0") && targets.contains("HERO_1"));
        player.send(command("QUERY_ATTACK_TARGETS", {{"attacker_uid", "c1"}}));
        // Compared as a whole list, unlike the check above: the enemy hero must be the one target,
        // and one's own hero must not appear.
        QCOMPARE(Json::get_array(player.take("VALID_ATTACK_TARGETS"), u"target_uids"), QJsonArray{"HERO_1"});
        // No reply is taken here. The next STATE_UPDATE has to show the played card on the board,
        // so a snapshot sent for the mulligan would be taken in its place and fail that check.
        player.send(command("SET_MULLIGAN", {{"card_uids", QJsonArray()}}));

        // One step per command, each a snapshot with its events.
        player.send(
            command("PLAY_CARD", {{"card_uid", "c1"}, {"entry_player_index", -1}, {"insert_index", -1}}));
        const QJsonObject second = state_of(player.take("STATE_UPDATE"));
        QCOMPARE(Json::get_string(second, u"match_id"), Json::get_string(opening, u"match_id"));
        QVERIFY(!Json::get_array(second, u"recent_events").isEmpty());
        QCOMPARE(Json::get_array(player_of(second, 0), u"board").size(), 1);

        // Starts at 1 for the PLAY_CARD snapshot already taken. Reaching 3 therefore needs at
        // least two END_TURN snapshots, so the match cannot end on the first of them.
        int updates = 1;
        const QJsonObject over = play_to_the_end(player, &updates);
        QVERIFY(Json::get_bool(over, u"is_game_over"));
        QCOMPARE(Json::get_int(over, u"winner_player_index"), 0);
        QVERIFY(updates >= 3);
        QVERIFY(!over.contains("story_reward")); // only story matches reward
        QCOMPARE(harness.server().hub()->match_count(), 0);

        // The connection outlives the match, but a finished match takes no more commands.
        player.send(command("END_TURN"));
        QCOMPARE(Json::get_string(player.take("ERROR"), u"message"),
                 QString("Nenhuma partida em andamento."));
    }

    void a_won_story_match_records_progress_once() {
        DevServerHarness harness;
        QVERIFY(harness.start());
        const QString token = harness.register_user("ana");
        SocketClient player(harness.server().port(), token);
        QVERIFY(player.wait_open());

        player.send(match_command("CREATE_STORY", token, {{"stage_id", "story_que_nao_existe"}}));
        QCOMPARE(Json::get_string(player.take("ERROR"), u"message"), QString("Fase desconhecida."));

        player.send(match_command("CREATE_STORY", token, {{"stage_id", "story_chupacabra_01"}}));
        const QJsonObject opening = state_of(player.take("MATCH_STARTED"));
        const QJsonObject stage = Json::get_object(opening, u"story_stage");
        QCOMPARE(Json::get_string(stage, u"stage_id"), QString("story_chupacabra_01"));
        QCOMPARE(Json::get_string(stage, u"enemy_name"), QString("Coronel Bento"));
        QCOMPARE(Json::get_string(player_of(opening, 1), u"name"), QString("Coronel Bento"));

        // The loop is written out here because play_to_the_end returns just the last snapshot,
        // while this test must see that exactly one snapshot along the way carries the reward.
        int with_reward = 0;
        QJsonObject reward;
        for (int i = 0; i < 50; ++i) {
            player.send(command("END_TURN"));
            const QJsonObject state = state_of(player.take("STATE_UPDATE"));
            QVERIFY(!state.isEmpty());
            if (state.contains("story_reward")) {
                ++with_reward;
                reward = Json::get_object(state, u"story_reward");
            }
            if (Json::get_bool(state, u"is_game_over")) {
                break;
            }
        }
        QCOMPARE(with_reward, 1);
        QCOMPARE(Json::get_string(reward, u"stage_id"), QString("story_chupacabra_01"));
        QVERIFY(Json::get_bool(reward, u"first_time_clear"));
        QCOMPARE(Json::get_int(reward, u"gold_awarded"), 25);
        QCOMPARE(Json::get_int(reward, u"xp_awarded"), 40);
        // The total equals the award, 25 and 25, because the new account starts with no gold. The
        // 40 xp are not enough to leave level 1.
        QCOMPARE(Json::get_int(reward, u"new_total_gold"), 25);
        QCOMPARE(Json::get_int(reward, u"new_level"), 1);

        // Reads the stored record by another route, so the reward shown in the match must also
        // have been saved to the account.
        const QJsonObject progress = harness.http("GET", "/api/campaign/progress", {}, token).object();
        QCOMPARE(Json::get_int(progress, u"gold"), 25);
        QCOMPARE(Json::get_int(progress, u"xp"), 40);
        QCOMPARE(Json::get_array(progress, u"completed_stages"), QJsonArray{"story_chupacabra_01"});
        QVERIFY(progress.value("completed_campaigns").isArray());

        // Winning the same stage again grants nothing more; the record survives a restart.
        player.send(match_command("CREATE_STORY", token, {{"stage_id", "story_chupacabra_01"}}));
        QVERIFY(!player.take("MATCH_STARTED").isEmpty());
        const QJsonObject again = Json::get_object(play_to_the_end(player), u"story_reward");
        // The default of true makes an absent reward fail here as well; with false, an empty
        // object would pass as a repeat win.
        QVERIFY(!Json::get_bool(again, u"first_time_clear", true));
        QCOMPARE(Json::get_int(again, u"gold_awarded"), 0);
        QVERIFY(harness.start());
        // The token issued before the restart must still be accepted. Comparing the whole object
        // also shows that the second win added nothing: gold is still 25 and the stage is listed
        // once.
        QCOMPARE(harness.http("GET", "/api/campaign/progress", {}, token).object(), progress);
    }

    void a_player_who_comes_back_sees_the_running_match() {
        DevServerHarness harness;
        QVERIFY(harness.start());
        const QString token = harness.register_user("ana");
        QJsonObject before;
        {
            // Leaving this scope drops the connection in mid-match without a LEAVE_MATCH, so the
            // match has to stay alive with no client attached.
            SocketClient player(harness.server().port(), token);
            QVERIFY(player.wait_open());
            player.send(match_command("CREATE_PVE", token));
            QVERIFY(!player.take("MATCH_STARTED").isEmpty());
            player.send(command("END_TURN"));
            before = state_of(player.take("STATE_UPDATE"));
            QVERIFY(!before.isEmpty());
        }
        SocketClient back(harness.server().port(), token);
        // Nothing is sent before this take: connecting with the token of a player in a match is
        // enough to be given the current snapshot.
        const QJsonObject resumed = state_of(back.take("STATE_UPDATE"));
        // Whole snapshots are compared, so a field that changed merely with time or with the new
        // connection would break this check.
        QCOMPARE(resumed, before);
        back.send(command("END_TURN"));
        QVERIFY(state_of(back.take("STATE_UPDATE")) != before);
    }
};

VD_TEST(TestDevServerSocket)
#include "test_dev_server_socket.moc"
