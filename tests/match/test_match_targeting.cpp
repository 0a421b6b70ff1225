// The interaction state machine: every command form a gesture sends, answers that come late or
// for another query, and the hero power figures' aim through stand-ins that record their calls.
#include "interaction_kit.h"
#include "models/hero_power_rig_selection.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/element_templates.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/token/board_minion.h"

#include <QTest>
#include <functional>

using namespace vd::test;

namespace {

// The viewer's side used by every row: a plain card, an aimed one, a two-target one, one whose
// target may not be skipped; an own minion that can attack and one with a primordial power.
QJsonObject arena(MatchRig& match, const QJsonObject& viewer = {}) {
    // The uids here are the ones the rows click and expect in commands: h0 and t1 to t3 in hand,
    // c2 and p1 on the own board.
    QJsonObject fields{
        {"hand", list_of({hand_card("h0"), hand_card("t1", {{"targeting_mode", "ANY"}, {"name", "Raio"}}),
                          hand_card("t2", {{"targeting_mode", "FRIENDLY_MINION"},
                                           {"secondary_targeting_mode", "ENEMY_MINION"},
                                           {"name", "Troca"}}),
                          hand_card("t3", {{"targeting_mode", "ANY_MINION"}, {"optional_if_none", false}})})},
        {"board",
         list_of({minion("c2", {{"can_attack", true}}),
                  minion("p1", {{"primordial_powers", QJsonArray{QJsonObject{{"available", true}}}}})})},
        {"hero_power_usable", true},
        {"hero_power_targeting", "ANY"},
        {"hero_power_name", "Flecha"},
    };
    // A viewer field replaces the whole value of the same key. A row that passes its own "board"
    // therefore loses both c2 and p1 from above and has to list the minions it needs.
    for (auto it = viewer.begin(); it != viewer.end(); ++it) {
        fields.insert(it.key(), it.value());
    }
    QJsonObject snapshot = with_player(match.fixture(QStringLiteral("midgame")), 0, fields);
    // The opponent's board is replaced as well, so e1 and e2 are the enemy tokens whatever the
    // fixture holds.
    return with_player(snapshot, 1, {{"board", list_of({minion("e1"), minion("e2")})}});
}

// Finds the card data as the board itself holds it in the hand. An unknown uid gives an empty
// object, not a failure.
QJsonObject card_of(BattleBoard* board, const QString& uid) {
    for (const CardUI* card : std::as_const(board->_hand_card_uis)) {
        if (card->card_data.value("uid").toString() == uid) {
            return card->card_data;
        }
    }
    return {};
}

// The index comes back as insert_index in the expected commands, so a row that passes none expects
// 1. The drop point does not appear in any of them.
void play(BattleBoard* board, const QString& uid, int index = 1) {
    board->_attempt_play_card(card_of(board, uid), index, QPointF(700, 600));
}

using Steps = std::function<void(MatchRig&, BattleBoard*)>;

// A figure that only records what the targeting asks of it.
class RecordingRig : public HeroPowerRig {
public:
    // Static, because the figures are created through a template factory and the test never holds
    // a pointer to one. All figures write into this one list, which keeps their calls in order but
    // has to be cleared before a step is measured.
    static inline QStringList calls;
    void begin_manual_aim() override { calls << name() + ":begin"; }
    void cancel_manual_aim() override { calls << name() + ":cancel"; }
    void hold_aim_at(const QPointF& point, double timeout) override {
        calls << QStringLiteral("%1:hold %2,%3 %4").arg(name()).arg(point.x()).arg(point.y()).arg(timeout);
    }
    // Stores the resolver as well as logging it; "this->" is needed because the parameter hides
    // the member.
    void set_hover_target_resolver(std::function<QPointF()> resolver) override {
        calls << name() + ":resolver";
        this->resolver = std::move(resolver);
    }
    std::function<QPointF()> resolver;
};

} // namespace

// Lets QTest carry a std::function in a data column. The macro specialises a Qt template, so it
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Steps)

class TestMatchTargeting : public QObject {
    Q_OBJECT

private slots:
    // A row gives the fields laid over the arena, the gestures to make and the full list of
    // commands expected in order. The commands are compared as text, so their keys must stand in
    // alphabetical order, as QJsonObject writes them, with no spaces.
    void every_command_form_data() {
        QTest::addColumn<QJsonObject>("viewer");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QStringList>("commands");
        const QJsonObject plain;
        QTest::newRow("an untargeted card")
            << plain << Steps([](MatchRig&, BattleBoard* b) { play(b, "h0", 2); })
            << QStringList{
                   R"({"action":"PLAY_CARD","card_uid":"h0","entry_player_index":-1,"insert_index":2})"};
        // Playing an aimed card sends only a query; the play follows the pick. e2 is not in the
        // answered list, so it raises the toast, sends nothing and leaves the mode pending, which
        // is why the click on e1 still works.
        QTest::newRow("an aimed card, an invalid pick, then a valid one")
            << plain << Steps([](MatchRig& m, BattleBoard* b) {
                   play(b, "t1");
                   answer_targets(m, {"e1", "HERO_1"});
                   b->_on_board_token_clicked("e2");
                   QCOMPARE(b->_toast_lbl->text(), QStringLiteral("Alvo inválido para esta carta."));
                   QCOMPARE(b->_pending_mode, QStringLiteral("PLAY_CARD_TARGET"));
                   b->_on_board_token_clicked("e1");
               })
            << QStringList{
                   R"({"action":"QUERY_TARGETS","card_uid":"t1","insert_index":1,"mode":"ANY"})",
                   R"({"action":"PLAY_CARD","card_uid":"t1","entry_player_index":-1,"insert_index":1,"target_uid":"e1"})"};
        // Heroes are targets under the uid HERO_ plus the player index, so clicking hero 1 matches
        // HERO_1 in the answer and is sent as target_uid.
        QTest::newRow("an aimed card at a hero")
            << plain << Steps([](MatchRig& m, BattleBoard* b) {
                   play(b, "t1", 0);
                   answer_targets(m, {"e1", "HERO_1"});
                   b->_on_hero_clicked(1);
               })
            << QStringList{
                   R"({"action":"QUERY_TARGETS","card_uid":"t1","insert_index":0,"mode":"ANY"})",
                   R"({"action":"PLAY_CARD","card_uid":"t1","entry_player_index":-1,"insert_index":0,"target_uid":"HERO_1"})"};
        // The first pick sends no play: c2 is kept and a second query goes out with the secondary
        // mode and no card_uid. The pick of e2 then completes one command with target_uid c2 and
        // secondary_target_uid e2.
        QTest::newRow("two targets")
            << plain << Steps([](MatchRig& m, BattleBoard* b) {
                   play(b, "t2");
                   answer_targets(m, {"c2"});
                   b->_on_board_token_clicked("c2");
                   QCOMPARE(b->_prompt_banner_lbl->text(),
                            QStringLiteral("Agora escolha o Lacaio Inimigo alvo de Troca"));
                   b->_on_board_token_clicked("c2"); // the first list is no longer offered
                   answer_targets(m, {"e1", "e2"});
                   b->_on_board_token_clicked("e2");
               })
            << QStringList{
                   R"({"action":"QUERY_TARGETS","card_uid":"t2","insert_index":1,"mode":"FRIENDLY_MINION"})",
                   R"({"action":"QUERY_TARGETS","insert_index":1,"mode":"ENEMY_MINION"})",
                   R"({"action":"PLAY_CARD","card_uid":"t2","entry_player_index":-1,"insert_index":1,"secondary_target_uid":"e2","target_uid":"c2"})"};
        // t1 does not set optional_if_none, and the missing key counts as allowed. The play then
        // carries no target_uid key at all, rather than an empty one.
        QTest::newRow("an empty answer with optional_if_none missing plays untargeted")
            << plain << Steps([](MatchRig& m, BattleBoard* b) {
                   play(b, "t1");
                   answer_targets(m, {});
                   QVERIFY(b->_pending_mode.isEmpty());
               })
            << QStringList{
                   R"({"action":"QUERY_TARGETS","card_uid":"t1","insert_index":1,"mode":"ANY"})",
                   R"({"action":"PLAY_CARD","card_uid":"t1","entry_player_index":-1,"insert_index":1})"};
        // The first target survives an empty second answer: c2 is still sent, and only
        // secondary_target_uid is left out.
        QTest::newRow("an empty second answer plays the first target")
            << plain << Steps([](MatchRig& m, BattleBoard* b) {
                   play(b, "t2");
                   answer_targets(m, {"c2"});
                   b->_on_board_token_clicked("c2");
                   answer_targets(m, {});
               })
            << QStringList{
                   R"({"action":"QUERY_TARGETS","card_uid":"t2","insert_index":1,"mode":"FRIENDLY_MINION"})",
                   R"({"action":"QUERY_TARGETS","insert_index":1,"mode":"ENEMY_MINION"})",
                   R"({"action":"PLAY_CARD","card_uid":"t2","entry_player_index":-1,"insert_index":1,"target_uid":"c2"})"};
        // t3 sets optional_if_none to false, so the empty answer ends the interaction with a
        // toast. The query stays the only command, and the cleared mode leaves the board free for
        // the next gesture.
        QTest::newRow("an empty answer for a card that needs a target")
            << plain << Steps([](MatchRig& m, BattleBoard* b) {
                   play(b, "t3");
                   answer_targets(m, {});
                   QCOMPARE(b->_toast_lbl->text(), QStringLiteral("Não há alvos válidos no campo."));
                   QVERIFY(b->_pending_mode.isEmpty());
               })
            << QStringList{
                   R"({"action":"QUERY_TARGETS","card_uid":"t3","insert_index":1,"mode":"ANY_MINION"})"};
        // With targeting NONE there is nothing to ask, so the press sends the power at once,
        // without a query.
        QTest::newRow("a hero power without a target")
            << QJsonObject{{"hero_power_targeting", "NONE"}}
            << Steps([](MatchRig&, BattleBoard* b) { b->_on_hero_power_pressed(); })
            << QStringList{R"({"action":"USE_HERO_POWER"})"};
        // The snapshot that arrives in enter_online already starts the aim and sends the query, so
        // the single press here finds the power aiming. It sends the power without waiting for the
        // answer, whereas a press on a power that is not armed opens the aim.
        QTest::newRow("an armed corrupted power is sent without a target")
            << QJsonObject{{"armed_corrupted_hero_power", true}}
            << Steps([](MatchRig&, BattleBoard* b) { b->_on_hero_power_pressed(); })
            << QStringList{
                   R"({"action":"QUERY_TARGETS","insert_index":0,"mode":"ANY"})", // armed by the snapshot
                   R"({"action":"USE_HERO_POWER"})"};
        // The arena's targeting is still ANY here, so the empty list shows that the usable flag is
        // checked before any query is sent.
        QTest::newRow("a power that cannot be used sends nothing")
            << QJsonObject{{"hero_power_usable", false}}
            << Steps([](MatchRig&, BattleBoard* b) { b->_on_hero_power_pressed(); }) << QStringList{};
        // Neither e2 nor HERO_1 is in the answer. Both clicks are swallowed without a command and
        // without ending the aim, so e1 can still be picked.
        QTest::newRow("an aimed hero power at a token, an invalid pick first")
            << plain << Steps([](MatchRig& m, BattleBoard* b) {
                   b->_on_hero_power_pressed();
                   QCOMPARE(b->_prompt_banner_lbl->text(), QStringLiteral("Escolha o alvo para Flecha"));
                   answer_targets(m, {"e1"});
                   b->_on_board_token_clicked("e2");
                   b->_on_hero_clicked(1);
                   b->_on_board_token_clicked("e1");
               })
            << QStringList{R"({"action":"QUERY_TARGETS","insert_index":0,"mode":"ANY"})",
                           R"({"action":"USE_HERO_POWER","target_uid":"e1"})"};
        // While a power is aiming, a click on the own hero is a target pick and not the start of a
        // hero attack.
        QTest::newRow("an aimed hero power at the own hero")
            << plain << Steps([](MatchRig& m, BattleBoard* b) {
                   b->_on_hero_power_pressed();
                   answer_targets(m, {"HERO_0"});
                   b->_on_hero_clicked(0);
               })
            << QStringList{R"({"action":"QUERY_TARGETS","insert_index":0,"mode":"ANY"})",
                           R"({"action":"USE_HERO_POWER","target_uid":"HERO_0"})"};
        // An empty answer fires the power without a target, as it does for a card that may skip
        // its target.
        QTest::newRow("an aimed hero power with no targets")
            << plain << Steps([](MatchRig& m, BattleBoard* b) {
                   b->_on_hero_power_pressed();
                   answer_targets(m, {});
               })
            << QStringList{R"({"action":"QUERY_TARGETS","insert_index":0,"mode":"ANY"})",
                           R"({"action":"USE_HERO_POWER"})"};
        // p1 has an available power and no can_attack set, so the click itself sends the power,
        // with no target query before it.
        QTest::newRow("a primordial power of a minion that cannot attack")
            << plain << Steps([](MatchRig&, BattleBoard* b) { b->_on_board_token_clicked("p1"); })
            << QStringList{R"({"action":"PRIMORDIAL_POWER","card_uid":"p1","insert_index":-1})"};
        // The viewer's board replaces the arena's, so c2 stands alone with both abilities. The
        // attack query shows that attacking wins over the primordial power when a minion could do
        // either.
        QTest::newRow("an attacker with a power still attacks")
            << QJsonObject{{"board",
                            list_of({minion("c2", {{"can_attack", true},
                                                   {"primordial_powers",
                                                    QJsonArray{QJsonObject{{"available", true}}}}})})}}
            << Steps([](MatchRig&, BattleBoard* b) { b->_on_board_token_clicked("c2"); })
            << QStringList{R"({"action":"QUERY_ATTACK_TARGETS","attacker_uid":"c2"})"};
        // Attacks have their own query and answer pair, separate from card and power targets. The
        // click on e2, which was not offered, sends nothing and keeps c2 as the attacker.
        QTest::newRow("a minion's attack")
            << plain << Steps([](MatchRig& m, BattleBoard* b) {
                   b->_on_board_token_clicked("c2");
                   QCOMPARE(b->_prompt_banner_lbl->text(),
                            QStringLiteral("Escolha o alvo do ataque de Marujo"));
                   answer_attack_targets(m, {"e1", "HERO_1"});
                   b->_on_board_token_clicked("e2");
                   b->_on_board_token_clicked("e1");
               })
            << QStringList{R"({"action":"QUERY_ATTACK_TARGETS","attacker_uid":"c2"})",
                           R"({"action":"ATTACK","attacker_uid":"c2","target_uid":"e1"})"};
        // Clicking the own hero with nothing pending starts an attack when hero_can_attack is set.
        // The attacker is named HERO_0 in both commands, in the same form as a hero target.
        QTest::newRow("the hero's attack")
            << QJsonObject{{"hero_can_attack", true}} << Steps([](MatchRig& m, BattleBoard* b) {
                   b->_on_hero_clicked(0);
                   QCOMPARE(b->_prompt_banner_lbl->text(),
                            QStringLiteral("Escolha o alvo do ataque do seu Herói"));
                   answer_attack_targets(m, {"HERO_1"});
                   b->_on_hero_clicked(1);
               })
            << QStringList{R"({"action":"QUERY_ATTACK_TARGETS","attacker_uid":"HERO_0"})",
                           R"({"action":"ATTACK","attacker_uid":"HERO_0","target_uid":"HERO_1"})"};
        QTest::newRow("the opponent's token and hero with nothing pending")
            << plain << Steps([](MatchRig&, BattleBoard* b) {
                   b->_on_board_token_clicked("e1");
                   b->_on_hero_clicked(1);
                   b->_on_hero_clicked(0); // the hero cannot attack
               })
            << QStringList{};
    }
    void every_command_form() {
        QFETCH(QJsonObject, viewer);
        QFETCH(Steps, steps);
        QFETCH(QStringList, commands);
        MatchRig match;
        BattleBoard* board = enter_online(match, arena(match, viewer));
        QVERIFY(board);
        // A check that fails inside the steps returns only from the lambda, so the comparison
        // below still runs for that row.
        steps(match, board);
        // The whole log is compared, so an extra command fails the row just as a missing one does.
        QCOMPARE(sent_commands(match), commands);
    }

    // Walks one board through answers that must be dropped and answers that must be taken. The
    // steps build on each other: the queries left open by one part are settled before the next
    // begins.
    void an_answer_counts_only_for_the_newest_query_of_its_interaction() {
        MatchRig match;
        BattleBoard* board = enter_online(match, arena(match));
        QVERIFY(board);
        // After a cancel: the late answer paints nothing and plays nothing.
        play(board, "t1");
        board->_on_target_cancel_requested();
        // The answer is empty on purpose. If it were still accepted, t1 would be played untargeted
        // and a PLAY_CARD would show up in the log.
        answer_targets(match, {});
        QVERIFY(sent_commands(match).filter("PLAY_CARD").isEmpty());
        answer_targets(match, {"e1"}); // no query at all
        QVERIFY(board->_valid_target_uids.isEmpty());
        QVERIFY(!board->_board_tokens.value("e1")->is_valid_target);
        // A newer query: the hero power's empty answer comes while the card waits for its own.
        board->_on_hero_power_pressed();
        // Two queries are now open, the power's and then the card's. The first answer below
        // belongs to the power and is dropped; taken for t1, its empty list would play the card
        // and clear the mode. The second answer is the card's own and fills the list.
        play(board, "t1");
        answer_targets(match, {});
        QCOMPARE(board->_pending_mode, QStringLiteral("PLAY_CARD_TARGET"));
        answer_targets(match, {"e1"});
        QCOMPARE(board->_valid_target_uids, QStringList{"e1"});
        QVERIFY(board->_board_tokens.value("e1")->is_valid_target);
        // An end outside a snapshot takes the rings away at once.
        board->_on_target_cancel_requested();
        QVERIFY(!board->_board_tokens.value("e1")->is_valid_target);
        // An attack answer is its own kind: a card's answer does not fill it.
        board->_on_board_token_clicked("c2");
        // The attack query is still open at this point, so e2 would become a valid target if the
        // two kinds of answer shared one queue.
        answer_targets(match, {"e2"});
        QVERIFY(board->_valid_target_uids.isEmpty());
        answer_attack_targets(match, {"e1"});
        QCOMPARE(board->_valid_target_uids, QStringList{"e1"});
        QVERIFY(board->_board_tokens.value("c2")->is_selected_attacker);
        // A dropped connection: nothing asked before it is answered.
        play(board, "t1");
        // The drop voids the query t1 is waiting for. The empty answer after it then matches
        // nothing, and the card stays in its aiming mode.
        match.rig.drive->drop();
        answer_targets(match, {});
        QCOMPARE(board->_pending_mode, QStringLiteral("PLAY_CARD_TARGET")); // not played untargeted
    }

    // The red arrow is drawn from the card to the pointer, over the board.
    void a_card_aiming_draws_its_arrow() {
        MatchRig match;
        BattleBoard* board = enter_online(match, arena(match));
        QVERIFY(board);
        play(board, "t1");
        answer_targets(match, {"e1", "e2"});
        // No button is held, so the arrow has to follow a bare pointer move and not only a drag.
        match.host.tree().input().pointer_move(QPointF(1100, 330), Qt::NoButton);
        match.settle();
        QVERIFY(board->_targeting_arrow->is_visible());
        SceneTree& tree = match.host.tree();
        const QImage image = SceneRenderer::render(tree, tree.window_size().toSize());
        // Samples halfway between the arrow's origin and the pointer, a point on the shaft. Scene
        // positions are used directly as image pixels, which holds only while the two share one
        // scale.
        const QColor middle = image.pixelColor(((board->_arrow_origin + QPointF(1100, 330)) / 2).toPoint());
        // The shaft only has to be clearly red, while the tip below must be exactly 255, 100, 92.
        QVERIFY2(middle.red() > 200 && middle.green() < 130 && middle.blue() < 130,
                 qPrintable(middle.name()));
        QCOMPARE(image.pixelColor(QPoint(1100, 330)), QColor(0xFF, 0x64, 0x5C)); // the head's tip
    }

    void a_new_match_forgets_the_queries_of_the_last() {
        MatchRig match;
        BattleBoard* board = enter_online(match, arena(match));
        QVERIFY(board);
        play(board, "t1");
        QJsonObject next = arena(match);
        // Only the match id differs from the snapshot before, so it alone must make the board drop
        // its open queries.
        next.insert("match_id", "another");
        match.deliver(QStringLiteral("STATE_UPDATE"), next);
        play(board, "t1");
        // The query of the first play was never answered. Had it been kept, two would be waiting
        // here, and the first answer in the new match would be spent on the old query.
        QCOMPARE(board->_target_answers.waiting(TargetAnswerRecord::Kind::Targets), 1);
    }

    void the_armed_corrupted_power_enters_by_itself_data() {
        QTest::addColumn<bool>("with_choice");
        QTest::newRow("without a choice") << false;
        QTest::newRow("not with a pending choice") << true;
    }
    void the_armed_corrupted_power_enters_by_itself() {
        QFETCH(bool, with_choice);
        MatchRig match;
        // Goes online and enters by hand instead of through enter_online, because the snapshot
        // still has to be given its pending choice before it is delivered.
        QVERIFY(match.rig.online());
        BattleBoard* board = match.enter();
        QJsonObject snapshot = arena(match, {{"armed_corrupted_hero_power", true}});
        if (with_choice) {
            snapshot.insert("pending_choice",
                            QJsonObject{{"title", "Descubra"},
                                        {"choice_key", "k1"},
                                        {"options", QJsonArray{QJsonObject{{"name", "A"}}}}});
        }
        match.deliver(QStringLiteral("STATE_UPDATE"), snapshot);
        // No gesture has been made yet: the mode comes from the snapshot alone. A pending choice
        // holds it back, and then no query may have gone out either.
        QCOMPARE(board->_pending_mode, with_choice ? QString() : QStringLiteral("HERO_POWER_TARGET"));
        if (with_choice) {
            QVERIFY(sent_commands(match).isEmpty());
            return;
        }
        // The answer fits the query that the snapshot sent, so a single click is enough to
        // complete the power.
        answer_targets(match, {"e2"});
        board->_on_board_token_clicked("e2");
        QCOMPARE(sent_commands(match),
                 (QStringList{R"({"action":"QUERY_TARGETS","insert_index":0,"mode":"ANY"})",
                              R"({"action":"USE_HERO_POWER","target_uid":"e2"})"}));
    }

    // The two flags say whether a pick of that kind makes the figure hold its aim at the target.
    // Hunter and invader hold for a token only, bishop and alchemist for a hero too, and the
    // necromancer for neither, though its aim must still begin.
    void the_figures_aim_with_the_hero_power_data() {
        QTest::addColumn<QString>("hero_class");
        QTest::addColumn<QString>("power_name");
        QTest::addColumn<bool>("holds_on_token");
        QTest::addColumn<bool>("holds_on_hero");
        QTest::newRow("hunter") << "TIBIRICA"
                                << "Flecha" << true << false;
        QTest::newRow("bishop") << "O_BISPO"
                                << "Bênção" << true << true;
        QTest::newRow("invader") << "INVASOR_MARCIANO"
                                 << "Colheita" << true << false;
        QTest::newRow("alchemist") << "O_ALQUIMISTA"
                                   << "Poção" << true << true;
        QTest::newRow("necromancer") << "NECROMANTE"
                                     << "Reanimar" << false << false;
    }
    void the_figures_aim_with_the_hero_power() {
        QFETCH(QString, hero_class);
        QFETCH(QString, power_name);
        QFETCH(bool, holds_on_token);
        QFETCH(bool, holds_on_hero);
        using Kind = HeroPowerRigSelection::Kind;
        QStringList registered;
        for (Kind kind : {Kind::Hunter, Kind::Bishop, Kind::Invader, Kind::Alchemist, Kind::Necro}) {
            const QString name = HeroPowerRigSelection::template_name(kind);
            ElementTemplates::instance().register_template(name, [] { return new RecordingRig(); });
            registered << name;
        }
        RecordingRig::calls.clear();
        {
            // The rig lives in its own block so that the board and its figures are gone before the
            // templates are unregistered below.
            MatchRig match;
            QVERIFY(match.rig.online());
            BattleBoard* board = match.enter();
            const QJsonObject viewer{{"hero_class", hero_class}, {"hero_power_name", power_name}};
            QJsonObject snapshot = arena(match, viewer);
            match.deliver(QStringLiteral("STATE_UPDATE"), snapshot);
            match.settle();
            // Drops whatever the figures logged while the match was entered, so that only the
            // press is counted.
            RecordingRig::calls.clear();
            board->_on_hero_power_pressed();
            QStringList begun = RecordingRig::calls.filter(":begin");
            // Exactly one begin: the press must reach the aiming figure once and no second figure.
            QCOMPARE(begun.size(), 1);
            if (hero_class == u"INVASOR_MARCIANO") {
                // The resolver is set before the aim begins, and finds only a hovered valid target.
                QVERIFY(RecordingRig::calls.indexOf(QRegularExpression(".*:resolver")) <
                        RecordingRig::calls.indexOf(begun.first()));
            }
            // Both a token and a hero are offered, so a missing hold comes from the figure's own
            // rule and not from an invalid pick.
            answer_targets(match, {"e1", "HERO_1"});
            RecordingRig::calls.clear();
            board->_on_board_token_clicked("e1");
            QCOMPARE(RecordingRig::calls.filter(":hold").size(), holds_on_token ? 1 : 0);
            QVERIFY(RecordingRig::calls.last().endsWith(":cancel")); // the end still relaxes
            // The first pick ended the aim, so the same power can be aimed again without a new
            // snapshot, this time at a hero.
            board->_on_hero_power_pressed();
            answer_targets(match, {"e1", "HERO_1"});
            RecordingRig::calls.clear();
            board->_on_hero_clicked(1);
            QCOMPARE(RecordingRig::calls.filter(":hold").size(), holds_on_hero ? 1 : 0);
        }
        for (const QString& name : std::as_const(registered)) {
            ElementTemplates::instance().unregister_template(name);
        }
    }
};

// The Q_OBJECT class is defined in a .cpp, so the moc output has to be included below it; without
// that its meta-object would be missing at link time.
VD_TEST(TestMatchTargeting)
#include "test_match_targeting.moc"
