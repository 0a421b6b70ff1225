/*
 * Drives a GameSession through its public operations and compares the JSON that reaches the rig's
 * server with texts written out by hand. Tables pair an operation, held as a SessionOp, with the
 * expected outcome, and a test function runs that operation on a new Rig for its row, so no
 * session state passes between rows. The starter decks and the stage id are loaded once in
 * initTestCase(), which Qt Test runs before any data function reads them. Further tests cover the
 * remembered story stage, leaving a match while open and closed, and queued cancels that a new
 * search must drop.
 */
#include "core/game_session.h"
#include "session_rig.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QTest>
#include <functional>
#include <limits>
#include <memory>

using SessionOp = std::function<void(GameSession&)>;
// Lets a QTest table keep the function in a QVariant, which addColumn and QFETCH need. The macro
// specialises a Qt template, so it must stand at global scope, outside the namespaces below.
Q_DECLARE_METATYPE(SessionOp)

using vd::test::CatalogueService;
using vd::test::Rig;

namespace {
// The expected texts spell this value out as "t0k" instead of using the constant, so a change here
// has to be made in them too.
const QByteArray TOKEN = "t0k";

// A JSON list of plain ids, written out by hand so the test does not share the client's writer.
QByteArray list(const QStringList& ids) {
    // A size above 1 means an id already follows the bracket and a comma is due: a, b gives
    // ["a","b"], and no ids gives []. Ids are not escaped, so they must hold no quotes or
    // backslashes.
    QByteArray out = "[";
    for (const QString& id : ids) {
        out += (out.size() > 1 ? ",\"" : "\"") + id.toUtf8() + "\"";
    }
    return out + "]";
}

// Gives prefix0 to prefix29, exactly 30 cards. The count matters: the row with 29 cards expects
// the deck to be replaced, while 30 pass through unchanged.
QStringList numbered_deck(const QString& prefix) {
    QStringList deck;
    for (int i = 0; i < 30; ++i) {
        deck << prefix + QString::number(i);
    }
    return deck;
}

// The match-start fields that sort before "orixa_id".
QByteArray match_fields(const QStringList& deck, bool conde, const QString& hero) {
    // The expected texts hold their keys in alphabetical order after "action". This fragment has
    // no brace and no comma at either end, so the row adds what comes before and after, including
    // the opponent keys, which sort between "hero_id" and "orixa_id".
    return "\"deck_cards\":" + list(deck) + ",\"has_conde_quest\":" + (conde ? "true" : "false") +
           ",\"hero_id\":\"" + hero.toUtf8() + "\"";
}

// Adds one entry for each text even if it does not parse, so a malformed command shows up as a
// difference in the list instead of disappearing from it.
QStringList actions_of(const QList<QByteArray>& texts) {
    QStringList actions;
    for (const QByteArray& text : texts) {
        actions << Json::get_string(Json::parse_object(text).value_or(QJsonObject()), u"action");
    }
    return actions;
}
} // namespace

// The members are filled once and only read by the tests. Rigs are local to each test function, so
// a row can change its session's selection freely.
class TestGameSessionCommands : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<CatalogueService> _catalogue;
    // Both decks serve as expected values: they are what the session should send when it falls
    // back to a class starter.
    QStringList _chupacabra;
    QStringList _bispo;
    // Taken from the catalogue at run time, so the tests depend only on O_BISPO having such a
    // stage, not on its id.
    QString _bispo_stage;

    // Returns null when the rig fails to launch or to get online. QVERIFY returns from the
    // enclosing function without a value, so it cannot be used here; callers check the pointer
    // with it instead.
    std::unique_ptr<Rig> signed_in_rig() {
        auto rig = std::make_unique<Rig>(false);
        if (!rig->launch()) {
            return nullptr;
        }
        // The sign-in comes before going online. The expected texts carry the display name "Ana"
        // as player_name, not the username "ana", so the two must stay different for the rows to
        // tell them apart.
        rig->session->set_authenticated_session(TOKEN,
                                                {{"id", "u1"}, {"username", "ana"}, {"display_name", "Ana"}});
        return rig->online() ? std::move(rig) : nullptr;
    }

private slots:
    void initTestCase() {
        _catalogue = std::make_unique<CatalogueService>();
        _chupacabra = _catalogue->catalogue.get_starter_deck_cards("CHUPACABRA");
        _bispo = _catalogue->catalogue.get_starter_deck_cards("O_BISPO");
        // The rows rely on these checks: removing one card must leave 29, and a fallback to the
        // wrong class is only visible if the two starters differ.
        QCOMPARE(_chupacabra.size(), 30);
        QCOMPARE(_bispo.size(), 30);
        QVERIFY(_chupacabra != _bispo);
        // value(0) yields a default object when the list is empty, so a missing stage is reported
        // by the check below instead of reading past the end.
        _bispo_stage =
            Json::get_string(_catalogue->catalogue.get_stages_for_hero_class("O_BISPO", 2).value(0), u"id");
        QVERIFY(!_bispo_stage.isEmpty());
    }
    void cleanupTestCase() { _catalogue.reset(); }

    // This function has returned by the time exact_text() runs an operation, so the lambdas
    // capture the decks and the stage id by value. A reference to a local would dangle.
    void exact_text_data() {
        QTest::addColumn<SessionOp>("op");
        QTest::addColumn<QByteArray>("text");
        // The usual tail of a match-start text, closing brace included. Rows with "room_code" or
        // "stage_id" write their own tail, because those keys sort between "player_name" and
        // "token".
        const QByteArray who = ",\"player_name\":\"Ana\",\"token\":\"t0k\"}";
        const QStringList own = numbered_deck("own_");
        // Drops the first card, which leaves 29. Finding that card in the sent text proves the
        // deck was replaced.
        const QStringList short_deck = _bispo.mid(1);
        // A local copy lets the lambda capture the string itself and not the test object.
        const QString bispo_stage = _bispo_stage;

        // Nothing is selected here, so this row pins the defaults: CHUPACABRA's starter and hero,
        // an empty opponent id, and no "opponent_deck_index" key at all.
        QTest::newRow("CREATE_PVE with the start-up deck and a random opponent")
            << SessionOp([](GameSession& s) { s.start_pve_match(); })
            << "{\"action\":\"CREATE_PVE\"," + match_fields(_chupacabra, false, "hero_seu_chupacabra") +
                   ",\"opponent_hero_id\":\"\",\"orixa_id\":\"\"" + who;
        QTest::newRow("CREATE_PVE with a chosen opponent deck 0")
            << SessionOp([](GameSession& s) {
                   s.selected_opponent_hero_id = "hero_o_bispo";
                   // Index 0 is a real choice and must be written. Treating 0 as "not set" would
                   // drop the key and fail this row.
                   s.selected_opponent_deck_index = 0;
                   s.start_pve_match();
               })
            << "{\"action\":\"CREATE_PVE\"," + match_fields(_chupacabra, false, "hero_seu_chupacabra") +
                   ",\"opponent_deck_index\":0,\"opponent_hero_id\":\"hero_o_bispo\",\"orixa_id\":\"\"" + who;
        QTest::newRow("FIND_MATCH with 29 cards takes the class starter, keeps patron and flag")
            << SessionOp([short_deck](GameSession& s) {
                   s.selected_hero_id = "hero_o_bispo";
                   s.selected_deck_cards = short_deck;
                   s.selected_orixa_id = "orixa_teste";
                   s.selected_has_conde_quest = true;
                   s.find_online_match();
               })
            << "{\"action\":\"FIND_MATCH\"," + match_fields(_bispo, true, "hero_o_bispo") +
                   ",\"orixa_id\":\"orixa_teste\"" + who;
        // The own_ ids belong to no starter, so seeing them in the text shows that a deck of 30 is
        // sent as selected.
        QTest::newRow("CREATE_PVP with an own deck of 30")
            << SessionOp([own](GameSession& s) {
                   s.selected_hero_id = "hero_o_bispo";
                   s.selected_deck_cards = own;
                   s.create_pvp_room();
               })
            << "{\"action\":\"CREATE_PVP\"," + match_fields(own, false, "hero_o_bispo") +
                   ",\"orixa_id\":\"\"" + who;
        // The two leading spaces and the trailing space and tab go, and ab12cd becomes AB12CD.
        QTest::newRow("JOIN_PVP trims the code and writes it in upper case")
            << SessionOp([](GameSession& s) { s.join_pvp_room("  ab12cd \t"); })
            << "{\"action\":\"JOIN_PVP\"," + match_fields(_chupacabra, false, "hero_seu_chupacabra") +
                   ",\"orixa_id\":\"\",\"player_name\":\"Ana\",\"room_code\":\"AB12CD\",\"token\":\"t0k\"}";
        // The hero is left at its start-up value, which matches the stage's class, so the deck,
        // the patron and the flag all stay.
        QTest::newRow("CREATE_STORY with a deck of the stage's class")
            << SessionOp([own](GameSession& s) {
                   s.selected_deck_cards = own;
                   s.selected_orixa_id = "orixa_teste";
                   s.selected_has_conde_quest = true;
                   s.start_story_match("story_chupacabra_01");
               })
            << "{\"action\":\"CREATE_STORY\"," + match_fields(own, true, "hero_seu_chupacabra") +
                   ",\"orixa_id\":\"orixa_teste\",\"player_name\":\"Ana\",\"stage_id\":\"story_chupacabra_"
                   "01\","
                   "\"token\":\"t0k\"}";
        // The start-up hero does not match this stage's class. The deck is replaced, and the
        // patron and flag are dropped with it: "orixa_teste" becomes "" and true becomes false.
        // The row with 29 cards differs, as it keeps both because the class is unchanged.
        QTest::newRow("CREATE_STORY with another class's deck takes the stage class's starter")
            << SessionOp([own, bispo_stage](GameSession& s) {
                   s.selected_deck_cards = own;
                   s.selected_orixa_id = "orixa_teste";
                   s.selected_has_conde_quest = true;
                   s.start_story_match(bispo_stage);
               })
            << "{\"action\":\"CREATE_STORY\"," + match_fields(_bispo, false, "hero_o_bispo") +
                   ",\"orixa_id\":\"\",\"player_name\":\"Ana\",\"stage_id\":\"" + bispo_stage.toUtf8() +
                   "\",\"token\":\"t0k\"}";
        // O_BISPO is selected on purpose, so CHUPACABRA in the text can only come from the
        // fallback for the stage. The unknown stage id is still sent as given.
        QTest::newRow("CREATE_STORY for an unknown stage plays CHUPACABRA")
            << SessionOp([own](GameSession& s) {
                   s.selected_hero_id = "hero_o_bispo";
                   s.selected_deck_cards = own;
                   s.start_story_match("fase_inexistente");
               })
            << "{\"action\":\"CREATE_STORY\"," + match_fields(_chupacabra, false, "hero_seu_chupacabra") +
                   ",\"orixa_id\":\"\",\"player_name\":\"Ana\",\"stage_id\":\"fase_inexistente\",\"token\":"
                   "\"t0k\"}";
        QTest::newRow("CANCEL_MATCHMAKING") << SessionOp([](GameSession& s) { s.cancel_matchmaking(); })
                                            << QByteArray("{\"action\":\"CANCEL_MATCHMAKING\"}");
        // Indexes left out of the call are still written, as -1, whereas empty targets lose their
        // keys.
        QTest::newRow("PLAY_CARD without a target has no target keys")
            << SessionOp([](GameSession& s) { s.play_card("c17"); })
            << QByteArray(
                   R"({"action":"PLAY_CARD","card_uid":"c17","entry_player_index":-1,"insert_index":-1})");
        QTest::newRow("PLAY_CARD with a target")
            << SessionOp([](GameSession& s) { s.play_card("c17", 2, "HERO_1"); })
            << QByteArray(
                   R"({"action":"PLAY_CARD","card_uid":"c17","entry_player_index":-1,"insert_index":2,"target_uid":"HERO_1"})");
        // The arguments run card, insert index, target, second target, entry board, while the text
        // is in key order. Insert index 0 is a position and differs from the default -1.
        QTest::newRow("PLAY_CARD with both targets and the entry board")
            << SessionOp([](GameSession& s) { s.play_card("c17", 0, "m1", "m2", 1); })
            << QByteArray(R"({"action":"PLAY_CARD","card_uid":"c17","entry_player_index":1,"insert_index":0,)"
                          R"("secondary_target_uid":"m2","target_uid":"m1"})");
        QTest::newRow("PREPARE_CARD carries the mana as insert_index")
            << SessionOp([](GameSession& s) { s.prepare_card("c5", 3); })
            << QByteArray(R"({"action":"PREPARE_CARD","card_uid":"c5","insert_index":3})");
        QTest::newRow("USE_HERO_POWER without a target")
            << SessionOp([](GameSession& s) { s.use_hero_power(); })
            << QByteArray(R"({"action":"USE_HERO_POWER"})");
        QTest::newRow("USE_HERO_POWER at a target")
            << SessionOp([](GameSession& s) { s.use_hero_power("HERO_0"); })
            << QByteArray(R"({"action":"USE_HERO_POWER","target_uid":"HERO_0"})");
        QTest::newRow("PRIMORDIAL_POWER by default")
            << SessionOp([](GameSession& s) { s.use_primordial_power("m3"); })
            << QByteArray(R"({"action":"PRIMORDIAL_POWER","card_uid":"m3","insert_index":-1})");
        QTest::newRow("PRIMORDIAL_POWER with its index")
            << SessionOp([](GameSession& s) { s.use_primordial_power("m3", 2); })
            << QByteArray(R"({"action":"PRIMORDIAL_POWER","card_uid":"m3","insert_index":2})");
        QTest::newRow("ATTACK") << SessionOp([](GameSession& s) {
            s.attack_target("m1", "HERO_1");
        }) << QByteArray(R"({"action":"ATTACK","attacker_uid":"m1","target_uid":"HERO_1"})");
        // The default insert_index is 0 here, not -1 as for PLAY_CARD, and the empty card id is
        // left out.
        QTest::newRow("QUERY_TARGETS for the hero power")
            << SessionOp([](GameSession& s) { s.query_targets("ENEMY_MINION"); })
            << QByteArray(R"({"action":"QUERY_TARGETS","insert_index":0,"mode":"ENEMY_MINION"})");
        QTest::newRow("QUERY_TARGETS for a card")
            << SessionOp([](GameSession& s) { s.query_targets("ANY", 3, "c9"); })
            << QByteArray(R"({"action":"QUERY_TARGETS","card_uid":"c9","insert_index":3,"mode":"ANY"})");
        QTest::newRow("QUERY_ATTACK_TARGETS")
            << SessionOp([](GameSession& s) { s.query_attack_targets("m1"); })
            << QByteArray(R"({"action":"QUERY_ATTACK_TARGETS","attacker_uid":"m1"})");
        // An empty choice key is still written as "", unlike an empty target.
        QTest::newRow("RESOLVE_CHOICE without a key")
            << SessionOp([](GameSession& s) { s.resolve_choice(2, QString()); })
            << QByteArray(R"({"action":"RESOLVE_CHOICE","choice_key":"","insert_index":2})");
        QTest::newRow("RESOLVE_CHOICE carries the key of the choice answered, not the newest")
            << SessionOp([](GameSession& s) {
                   // Two updates arrive before the answer, so k-2 is the pending key by then. The
                   // text must still hold k-1, the key passed by the caller.
                   s._handle_packet(
                       R"({"type":"STATE_UPDATE","state":{"pending_choice":{"choice_key":"k-1"}}})");
                   s._handle_packet(
                       R"({"type":"STATE_UPDATE","state":{"pending_choice":{"choice_key":"k-2"}}})");
                   s.resolve_choice(0, QStringLiteral("k-1"));
               })
            << QByteArray(R"({"action":"RESOLVE_CHOICE","choice_key":"k-1","insert_index":0})");
        QTest::newRow("END_TURN without seconds")
            << SessionOp([](GameSession& s) { s.end_turn(); }) << QByteArray(R"({"action":"END_TURN"})");
        // Zero seconds is a reading and keeps its key; only a call without a value omits it.
        QTest::newRow("END_TURN with 0 seconds")
            << SessionOp([](GameSession& s) { s.end_turn(0.0); })
            << QByteArray(R"({"action":"END_TURN","reported_clock_seconds":0})");
        QTest::newRow("END_TURN with whole seconds")
            << SessionOp([](GameSession& s) { s.end_turn(46.0); })
            << QByteArray(R"({"action":"END_TURN","reported_clock_seconds":46})");
        QTest::newRow("END_TURN with a fraction")
            << SessionOp([](GameSession& s) { s.end_turn(12.5); })
            << QByteArray(R"({"action":"END_TURN","reported_clock_seconds":12.5})");
        // JSON has no form for NaN, so the key is left out and the text equals that of a call
        // without seconds.
        QTest::newRow("END_TURN with a clock that is not a number")
            << SessionOp([](GameSession& s) { s.end_turn(std::numeric_limits<double>::quiet_NaN()); })
            << QByteArray(R"({"action":"END_TURN"})");
        QTest::newRow("CLOCK_TIMEOUT") << SessionOp([](GameSession& s) { s.report_clock_timeout(); })
                                       << QByteArray(R"({"action":"CLOCK_TIMEOUT"})");
        QTest::newRow("SET_MULLIGAN through send_command keeps the marking order")
            << SessionOp([](GameSession& s) {
                   s.send_command({{"action", "SET_MULLIGAN"}, {"card_uids", QJsonArray{"c2", "c1"}}});
               })
            << QByteArray(R"({"action":"SET_MULLIGAN","card_uids":["c2","c1"]})");
        // Quotes and backslashes gain a backslash and the newline becomes \n, while the slash
        // stays bare and é goes out as its UTF-8 bytes C3 A9. The space after \xA9 in the literal
        // also ends the hex escape.
        QTest::newRow("texts are escaped and kept whole")
            << SessionOp([](GameSession& s) {
                   s.set_player_name(QString::fromUtf8("Zé \"Bala\" \\ /\n"));
                   s.create_pvp_room();
               })
            << "{\"action\":\"CREATE_PVP\"," + match_fields(_chupacabra, false, "hero_seu_chupacabra") +
                   ",\"orixa_id\":\"\",\"player_name\":\"Z\xC3\xA9 \\\"Bala\\\" \\\\ "
                   "/\\n\",\"token\":\"t0k\"}";
        // Signing out empties the token but keeps the name, and the token key is still written.
        QTest::newRow("a signed-out player sends an empty token")
            << SessionOp([](GameSession& s) {
                   s.logout();
                   s.create_pvp_room();
               })
            << "{\"action\":\"CREATE_PVP\"," + match_fields(_chupacabra, false, "hero_seu_chupacabra") +
                   ",\"orixa_id\":\"\",\"player_name\":\"Ana\",\"token\":\"\"}";
    }

    // Runs one operation on a signed-in, connected session and compares the last text the server
    // received, byte for byte.
    void exact_text() {
        QFETCH(SessionOp, op);
        QFETCH(QByteArray, text);
        auto rig = signed_in_rig();
        QVERIFY(rig);
        GameSession& session = *rig->session;
        op(session);
        // A command sent while closed (after a sign-out) goes out on the next connection.
        QVERIFY(rig->drive->run_until(
            [&] { return session.is_ws_connected() && session.socket().pending_commands().isEmpty(); }, 2.0));
        QVERIFY(rig->drive->sync());
        // Read from the newest connection, because the sign-out row reconnects before its command
        // goes out. Only the last text counts, so earlier ones on that connection do not matter.
        const QList<QByteArray> sent = rig->commands(rig->server.last_connection());
        QCOMPARE(sent.last(), text);
    }

    // The test presets story_chupacabra_01. An empty result therefore means the stage was
    // forgotten and 01 means it was kept, while the story row uses 02 so that its change is
    // visible.
    void story_stage_selection_data() {
        QTest::addColumn<SessionOp>("op");
        QTest::addColumn<QString>("stage_after");
        QTest::newRow("story start remembers its stage")
            << SessionOp([](GameSession& s) { s.start_story_match("story_chupacabra_02"); })
            << "story_chupacabra_02";
        QTest::newRow("a match against the computer forgets it")
            << SessionOp([](GameSession& s) { s.start_pve_match(); }) << "";
        QTest::newRow("an online search forgets it")
            << SessionOp([](GameSession& s) { s.find_online_match(); }) << "";
        QTest::newRow("a private room keeps it")
            << SessionOp([](GameSession& s) { s.create_pvp_room(); }) << "story_chupacabra_01";
        QTest::newRow("joining a room keeps it")
            << SessionOp([](GameSession& s) { s.join_pvp_room("ABC123"); }) << "story_chupacabra_01";
    }

    void story_stage_selection() {
        QFETCH(SessionOp, op);
        QFETCH(QString, stage_after);
        Rig rig(false);
        QVERIFY(rig.launch());
        GameSession& session = *rig.session;
        session.selected_story_stage_id = "story_chupacabra_01";
        op(session);
        QCOMPARE(session.selected_story_stage_id, stage_after);
        // This rig never goes online, so the command stays in the queue, and a size of 1 shows
        // that the operation issued exactly one.
        QCOMPARE(session.socket().pending_commands().size(), 1);
    }

    void leave_match_clears_at_once_and_is_never_queued() {
        auto rig = signed_in_rig();
        QVERIFY(rig);
        GameSession& session = *rig->session;
        session._handle_packet(R"({"type":"MATCH_STARTED","room_code":"AB12CD","state":{"match_id":"m1"}})");
        QCOMPARE(session.current_room_code(), QString("AB12CD"));

        // Open: cleared first, then told to the server.
        session.leave_match();
        // Checked before sync(), so the clearing has to come from leave_match() itself and not
        // from a server reply.
        QVERIFY(session.current_room_code().isEmpty());
        QVERIFY(session.current_state().isEmpty());
        QVERIFY(rig->drive->sync());
        QCOMPARE(rig->commands(rig->server.last_connection()).last(),
                 QByteArray(R"({"action":"LEAVE_MATCH"})"));

        // Closed: cleared, and nothing sent then or on the next connection.
        session._handle_packet(R"({"type":"MATCH_STARTED","room_code":"ZZ","state":{"match_id":"m2"}})");
        // The second match is set up first because the leave above emptied the state; without it
        // the checks below would pass trivially.
        session.disconnect_from_server();
        session.leave_match();
        QVERIFY(session.current_room_code().isEmpty());
        QVERIFY(session.current_state().isEmpty());
        QVERIFY(session.socket().pending_commands().isEmpty());
        // Leaving while closed must not start a connection either.
        QVERIFY(!session.socket().is_connecting());
        QVERIFY(rig->online());
        // Reads the new connection, where a LEAVE_MATCH held back from the closed period would
        // appear.
        QVERIFY(rig->commands(rig->server.last_connection()).isEmpty());
    }

    // Each row is an operation that starts a search or match, with the action name expected as the
    // last text sent.
    void a_new_search_drops_a_queued_cancel_data() {
        QTest::addColumn<SessionOp>("op");
        QTest::addColumn<QString>("action");
        QTest::newRow("FIND_MATCH") << SessionOp([](GameSession& s) { s.find_online_match(); })
                                    << "FIND_MATCH";
        QTest::newRow("CREATE_PVE") << SessionOp([](GameSession& s) { s.start_pve_match(); }) << "CREATE_PVE";
        QTest::newRow("CREATE_PVP") << SessionOp([](GameSession& s) { s.create_pvp_room(); }) << "CREATE_PVP";
        QTest::newRow("JOIN_PVP") << SessionOp([](GameSession& s) { s.join_pvp_room("X1"); }) << "JOIN_PVP";
        QTest::newRow("CREATE_STORY")
            << SessionOp([](GameSession& s) { s.start_story_match("story_chupacabra_01"); })
            << "CREATE_STORY";
        // Passes a finished command straight to send_command(), so dropping the cancel must not
        // depend on going through find_online_match().
        QTest::newRow("ready-made FIND_MATCH")
            << SessionOp([](GameSession& s) { s.send_command(s._build_match_command("FIND_MATCH")); })
            << "FIND_MATCH";
    }

    void a_new_search_drops_a_queued_cancel() {
        QFETCH(SessionOp, op);
        QFETCH(QString, action);
        Rig rig(false);
        QVERIFY(rig.launch());
        GameSession& session = *rig.session;
        // Searched, cancelled and searched again before the socket opened.
        session.find_online_match();
        session.cancel_matchmaking();
        session.play_card("c1");
        session.cancel_matchmaking();
        op(session);
        QVERIFY(rig.drive->open());
        QVERIFY(rig.drive->sync());
        // Five commands were issued while closed: FIND_MATCH, cancel, PLAY_CARD, cancel, then the
        // row's own. Both cancels go, not just the latest, and the rest keep their order. A cancel
        // left in the queue would reach the server with the new search.
        QCOMPARE(actions_of(rig.commands(rig.server.last_connection())),
                 (QStringList{"FIND_MATCH", "PLAY_CARD", action}));

        // A cancel issued after the search still goes out after it.
        session.find_online_match();
        session.cancel_matchmaking();
        QVERIFY(rig.drive->sync());
        // The connection's record still holds the three earlier texts, so mid(3) leaves just the
        // two sent since.
        QCOMPARE(actions_of(rig.commands(rig.server.last_connection())).mid(3),
                 (QStringList{"FIND_MATCH", "CANCEL_MATCHMAKING"}));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the class definition.
VD_TEST(TestGameSessionCommands)
#include "test_game_session_commands.moc"
