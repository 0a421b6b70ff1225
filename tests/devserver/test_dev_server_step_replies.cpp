// A scripted step's own replies: the target lists it answers to queries and the commands it
// refuses with an ERROR instead of moving on; neither shows in the players' snapshots.
#include "dev_server_harness.h"
#include "devserver/step_replies.h"
#include "platform/json.h"
#include "platform/time/frame_clock.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

// The action goes in last, so it replaces an "action" key already among the fields.
// command("ATTACK", {{"attacker_uid", "c2"}}) gives an object holding both keys.
QJsonObject command(const QString& action, const QJsonObject& fields = {}) {
    QJsonObject out = fields;
    out.insert(QStringLiteral("action"), action);
    return out;
}

// One step carrying the three kinds of reply. "t1" is a card's key in target_lists and
// "ENEMY_MINION" a mode's, while valid_targets belongs to the step as a whole. The second refusal
// leaves out its message so that the default wording can be checked too.
const QJsonObject STEP{
    {"valid_targets", QJsonArray{"HERO_0"}},
    {"target_lists", QJsonObject{{"t1", QJsonArray{"e1", "HERO_1"}}, {"ENEMY_MINION", QJsonArray{"e2"}}}},
    {"refusals", QJsonArray{QJsonObject{{"action", "ATTACK"}, {"attacker_uid", "c2"}, {"message", "Não."}},
                            QJsonObject{{"action", "PLAY_CARD"}, {"card_uid", "c6"}}}},
};

} // namespace

class TestDevServerStepReplies : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and data row. The clock is a shared instance,
    // so without the reset the time stepped by one test would carry into the next.
    void init() { FrameClock::instance().reset(); }

    void the_step_answers_by_its_lists_data() {
        QTest::addColumn<QJsonObject>("query");
        QTest::addColumn<QJsonArray>("targets");
        // Both keys of this query have a list of their own; the expected answer is the one under
        // "t1", so the card comes before the mode.
        QTest::newRow("by card") << QJsonObject{{"card_uid", "t1"}, {"mode", "ENEMY_MINION"}}
                                 << QJsonArray{"e1", "HERO_1"};
        QTest::newRow("by mode") << QJsonObject{{"mode", "ENEMY_MINION"}} << QJsonArray{"e2"};
        // Neither "t9" nor "ANY" is a key of target_lists, so the answer falls back to
        // valid_targets.
        QTest::newRow("the step's one list")
            << QJsonObject{{"card_uid", "t9"}, {"mode", "ANY"}} << QJsonArray{"HERO_0"};
    }
    void the_step_answers_by_its_lists() {
        QFETCH(QJsonObject, query);
        QFETCH(QJsonArray, targets);
        QCOMPARE(StepReplies::targets(STEP, query).value_or(QJsonArray()), targets);
        // A step that names no targets gives no value at all, which a caller can tell apart from
        // an empty list.
        QVERIFY(!StepReplies::targets(QJsonObject(), query));
    }

    void refusals_match_every_key_they_name() {
        // The refusal names the action and attacker c2. The command's extra target_uid does not
        // stop the match, because the keys compared are the refusal's and not the command's.
        QCOMPARE(StepReplies::refusal(STEP, "ATTACK", {{"attacker_uid", "c2"}, {"target_uid", "HERO_1"}}),
                 std::optional<QString>(QStringLiteral("Não.")));
        // Same action but another attacker: one key that differs is enough to let the command
        // through.
        QVERIFY(!StepReplies::refusal(STEP, "ATTACK", {{"attacker_uid", "c3"}}));
        QVERIFY(!StepReplies::refusal(STEP, "END_TURN", {}));
        QCOMPARE(StepReplies::refusal(STEP, "PLAY_CARD", {{"card_uid", "c6"}}),
                 std::optional<QString>(QStringLiteral("Jogada recusada.")));
        // STEP holds nothing but reply keys, so taking them out must leave an empty object.
        const QJsonObject shown = StepReplies::without_replies(STEP);
        QVERIFY(shown.isEmpty());
    }

    void the_match_against_the_computer_waits_aims_and_refuses() {
        DevServerHarness harness;
        QVERIFY(harness.start());
        const QString token = harness.register_user("bia");
        SocketClient player(harness.server().port(), token);
        QVERIFY(player.wait_open());
        player.send(match_command("CREATE_PVE", token, {{"opponent_hero_id", "hero_seu_chupacabra"}}));
        QVERIFY(!player.take("MATCH_STARTED").isEmpty());
        player.send(command("CONFIRM_MULLIGAN"));
        // The first state after the mulligan is the snapshot a player sees, so the step's reply
        // keys must already be gone from it.
        const QJsonObject turn = Json::get_object(player.take("STATE_UPDATE"), u"state");
        QVERIFY(!turn.contains("target_lists") && !turn.contains("refusals"));
        player.send(command("QUERY_TARGETS", {{"mode", "ANY"}, {"insert_index", 0}, {"card_uid", "t1"}}));
        QCOMPARE(Json::get_array(player.take("VALID_TARGETS"), u"target_uids"),
                 (QJsonArray{"e1", "e2", "HERO_1"}));
        player.send(command("ATTACK", {{"attacker_uid", "c2"}, {"target_uid", "HERO_1"}}));
        QCOMPARE(Json::get_string(player.take("ERROR"), u"message"),
                 QStringLiteral("Um Guardião protege o herói inimigo."));
        // The viewer's turn waits: nothing moves it on but a command.
        FrameClock::instance().step(30.0);
        // An empty object from take means that no STATE_UPDATE came, even after a single clock
        // step of 30 s.
        QCOMPARE(player.take("STATE_UPDATE", 300), QJsonObject());
        // The attacker refused against HERO_1 is accepted against e1. The refusal therefore left
        // the match on its step, and this command moves it on to a state with a pending choice.
        player.send(command("ATTACK", {{"attacker_uid", "c2"}, {"target_uid", "e1"}}));
        const QJsonObject choice = Json::get_object(player.take("STATE_UPDATE"), u"state");
        QCOMPARE(Json::get_string(Json::get_object(choice, u"pending_choice"), u"choice_key"),
                 QStringLiteral("ck_window_1"));
    }
};

VD_TEST(TestDevServerStepReplies)
#include "test_dev_server_step_replies.moc"
