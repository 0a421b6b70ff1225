// Choices: the window with one face per option, the field choice picked on the board, each
// selection answered once under the key of the choice on screen, and refusals asking again.
#include "interaction_kit.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/scroll_box.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/board/arena/hero_niche.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/token/board_minion.h"

#include <QTest>

using namespace vd::test;

namespace {

// Keeps the order of sending and drops the other commands, so tests can compare the whole list or
// look at its last entry.
QStringList choice_answers(MatchRig& match) {
    return sent_commands(match).filter("RESOLVE_CHOICE");
}

// The comparison is on text, so the order of the keys and the lack of spaces matter. answer("k",
// 2) gives {"action":"RESOLVE_CHOICE","choice_key":"k","insert_index":2}.
QString answer(const QString& key, int index) {
    return QStringLiteral(R"({"action":"RESOLVE_CHOICE","choice_key":"%1","insert_index":%2})")
        .arg(key)
        .arg(index);
}

// Returns the faces in option order. A face is either a direct child of its holder or the first
// child of a slot inside the holder, as in the phone layout; both are searched so the tests need
// not know which layout is in use.
QList<CardUI*> faces(BattleBoard* board) {
    QList<CardUI*> out;
    for (Element* holder : board->_choice_row->children()) {
        // Holders of an earlier window stay in the row until their deletion runs; counting them
        // would mix old faces with the new ones.
        if (holder->is_queued_for_deletion()) {
            continue;
        }
        for (Element* child : holder->children()) {
            if (auto* face = qobject_cast<CardUI*>(child)) {
                out << face;
            } else if (!child->children().empty()) {
                if (auto* slotted = qobject_cast<CardUI*>(child->children().front())) {
                    out << slotted;
                }
            }
        }
    }
    return out;
}

// An override replaces a whole value of pending_choice, not parts of it: passing "options" drops
// the fixture's list entirely. Keys not named keep the fixture's value, which is why the answers
// still carry ck_field_1.
QJsonObject field_choice(MatchRig& match, const QJsonObject& overrides = {}) {
    QJsonObject snapshot = match.fixture(QStringLiteral("field_choice"));
    QJsonObject choice = snapshot.value("pending_choice").toObject();
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        choice.insert(it.key(), it.value());
    }
    snapshot.insert("pending_choice", choice);
    return snapshot;
}

} // namespace

class TestMatchChoices : public QObject {
    Q_OBJECT

private slots:
    // Follows one question through its life: shown, answered, repeated by the server, refused,
    // answered again, then replaced by a new selection. What counts as the same question is the
    // selection_id, not the choice_key.
    void the_window_answers_once_per_selection() {
        MatchRig match;
        QVERIFY(match.rig.online());
        BattleBoard* board = match.enter();
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("window_choice"));
        match.settle();
        QVERIFY(board->_choice_overlay->is_visible());
        // A window choice sets no pending mode; the board is not being asked for a target.
        QVERIFY(board->_pending_mode.isEmpty());
        QCOMPARE(board->_choice_title->text(), QStringLiteral("Descubra uma carta"));
        QList<CardUI*> shown = faces(board);
        QCOMPARE(shown.size(), 3);
        // The uid is made from the option's index, so the face in the middle is choice_1 and its
        // answer below carries insert_index 1.
        QCOMPARE(shown[1]->card_data.value("uid").toString(), QStringLiteral("choice_1"));
        QCOMPARE(shown[1]->card_data.value("tribe").toString(), QStringLiteral("ESCOLHA"));
        QCOMPARE(shown[1]->card_data.value("rarity").toString(), QStringLiteral("LENDARIA"));
        QCOMPARE(shown[1]->card_data.value("base_health").toInt(), 2);
        QCOMPARE(shown[2]->card_data.value("card_type").toString(), QStringLiteral("SPELL"));
        QCOMPARE(shown[2]->card_data.value("hero_class").toString(), QStringLiteral("NEUTRO"));
        QVERIFY(button_with_text(board->_choice_row, QStringLiteral("ESCOLHER")));
        // A click on the face itself answers, as does the button under it that is used further
        // down.
        click(match.host.tree(), shown[1]);
        QVERIFY(!board->_choice_overlay->is_visible());
        // Three more snapshots of the same selection: no window, no second answer.
        for (int i = 0; i < 3; ++i) {
            match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("window_choice"));
            QVERIFY(!board->_choice_overlay->is_visible());
        }
        // This face belongs to the window that was just closed. Clicking it must not send a second
        // answer, so the list still holds the one for index 1.
        click(match.host.tree(), shown[0]);
        QCOMPARE(choice_answers(match), QStringList{answer("ck_window_1", 1)});
        // A refusal shows the window again and it can be answered anew.
        server_error(match, QStringLiteral("Escolha recusada."));
        QVERIFY(board->_choice_overlay->is_visible());
        match.step();
        // The button is looked up afresh after the refusal instead of using anything kept from the
        // first showing.
        Button* pick = button_with_text(board->_choice_row, QStringLiteral("ESCOLHER"));
        click(match.host.tree(), pick);
        QCOMPARE(choice_answers(match).size(), 2);
        // A new selection of the same choice key is a new question.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("window_choice"),
                              {{"pending_choice", QJsonObject{{"selection_id", "sel_window_2"}}}});
        QVERIFY(board->_choice_overlay->is_visible());
        match.step();
        click(match.host.tree(), faces(board)[2]);
        // The override changed selection_id alone and the rest of pending_choice stayed as in the
        // fixture, so the key is the same while the question is answered for a third time.
        QCOMPARE(choice_answers(match).last(), answer("ck_window_1", 2));
    }

    // Neither 1 nor "x" is an object, so no face is made, yet the window still opens and falls
    // back to the default title.
    void a_window_without_a_title_or_usable_options() {
        MatchRig match;
        BattleBoard* board = match.enter();
        QJsonObject snapshot = match.fixture(QStringLiteral("midgame"));
        snapshot.insert("pending_choice", QJsonObject{{"choice_key", "k"}, {"options", QJsonArray{1, "x"}}});
        match.deliver(QStringLiteral("STATE_UPDATE"), snapshot);
        QCOMPARE(board->_choice_title->text(), QStringLiteral("ESCOLHA UMA OPÇÃO"));
        QVERIFY(board->_choice_overlay->is_visible());
        QVERIFY(faces(board).isEmpty());
    }

    void the_answer_carries_the_key_on_screen_during_a_reveal_hold() {
        MatchRig match;
        QVERIFY(match.rig.online());
        BattleBoard* board = match.enter();
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("window_choice"));
        // While this flag is set, an arriving snapshot is held back and not shown, which puts the
        // session one choice ahead of the screen.
        match.settle();
        // A newer snapshot waits behind a reveal: the session holds it, the screen does not.
        board->_state_pump_busy = true;
        match.deliver_fixture(
            QStringLiteral("STATE_UPDATE"), QStringLiteral("window_choice"),
            {{"pending_choice", QJsonObject{{"choice_key", "ck_newer"}, {"selection_id", "s2"}}}});
        board->_state_pump_busy = false;
        click(match.host.tree(), faces(board)[0]);
        // The index means something only together with the options the player saw. Sending 0 under
        // ck_newer would answer a question that was not on screen, so the key has to come from the
        // window and not from the newest snapshot.
        QCOMPARE(choice_answers(match), QStringList{answer("ck_window_1", 0)});
    }

    // The second argument of the rig selects the phone layout. Seven slots of 306 are 2142 wide
    // even without gaps, more than the 1920 of the screen, so the row has to scroll inside the
    // window.
    void phone_faces_sit_in_slots_that_scroll_sideways() {
        MatchRig match(QSizeF(1920, 1080), true);
        BattleBoard* board = match.enter();
        QJsonArray options;
        for (int i = 0; i < 7; ++i) {
            options.append(QJsonObject{{"option_index", i}, {"name", QStringLiteral("Opção %1").arg(i)}});
        }
        QJsonObject snapshot = match.fixture(QStringLiteral("midgame"));
        snapshot.insert("pending_choice", QJsonObject{{"choice_key", "k7"}, {"options", options}});
        match.deliver(QStringLiteral("STATE_UPDATE"), snapshot);
        match.settle();
        const QList<CardUI*> shown = faces(board);
        QCOMPARE(shown.size(), 7);
        // The face is enlarged by its scale, and the slot around it gives the row a size to lay
        // out. The position is the face's inset within that slot.
        QCOMPARE(shown[0]->scale(), QPointF(1.65, 1.65));
        QCOMPARE(shown[0]->position(), QPointF(5, 4));
        QCOMPARE(shown[0]->parent_element()->size(), QSizeF(306, 430));
        auto* scroller = qobject_cast<ScrollBox*>(board->_choice_row->parent_element());
        QVERIFY(scroller);
        // The row is wider than the box it scrolls in, while the overlay itself stays within the
        // screen.
        QVERIFY(board->_choice_row->size().width() > scroller->size().width());
        QVERIFY(board->_choice_overlay->size().width() <= 1920);
        QVERIFY(button_with_text(board->_choice_row, QStringLiteral("ESCOLHER")));
    }

    // The pick is made on the tokens instead of in a window. Clicks on what is not offered are
    // ignored, an offered token answers with its option's index, and the pass option is taken with
    // Escape.
    void a_field_choice_is_picked_on_the_board() {
        MatchRig match;
        BattleBoard* board = enter_online(match, field_choice(match));
        QVERIFY(board);
        QVERIFY(!board->_choice_overlay->is_visible());
        QCOMPARE(board->_pending_mode, QStringLiteral("CHOICE_TARGET"));
        QCOMPARE(board->_prompt_banner_lbl->text(),
                 QStringLiteral("Selecione no campo: Escolha um lacaio inimigo"));
        // The button that cancels in other modes ends the selection here, because the fixture
        // offers a pass.
        QCOMPARE(board->_prompt_cancel_btn->text(), QStringLiteral("✓ Concluir"));
        QVERIFY(board->_prompt_cancel_btn->is_visible());
        // The arrow starts at the source token.
        BoardMinion* source = board->_board_tokens.value("c2");
        QCOMPARE(board->_arrow_origin, source->to_global(source->rect().center()));
        QVERIFY(board->_board_tokens.value("e1")->is_valid_target);
        board->_on_board_token_clicked("c2"); // not offered
        QVERIFY(choice_answers(match).isEmpty());
        // The enemy hero is not among the options either; neither click may send anything or end
        // the mode.
        board->_on_hero_clicked(1);
        QVERIFY(choice_answers(match).isEmpty());
        board->_on_board_token_clicked("e2");
        QVERIFY(board->_pending_mode.isEmpty());
        // The same selection again enters nothing; a refusal enters it anew.
        match.deliver(QStringLiteral("STATE_UPDATE"), field_choice(match));
        QVERIFY(board->_pending_mode.isEmpty());
        server_error(match, QStringLiteral("Alvo recusado."));
        QCOMPARE(board->_pending_mode, QStringLiteral("CHOICE_TARGET"));
        QCOMPARE(board->_toast_lbl->text(), QStringLiteral("Alvo recusado."));
        match.key(Qt::Key_Escape); // the pass option
        // Index 1 is the click on e2 and index 2 the pass after the refusal. The repeated snapshot
        // in between added no answer.
        QCOMPARE(choice_answers(match), (QStringList{answer("ck_field_1", 1), answer("ck_field_1", 2)}));
    }

    // With a single option and no pass there is no way out but to pick: the button is hidden, and
    // Escape and the right click leave the mode in place. Anything sent here would answer for the
    // player.
    void a_field_choice_without_a_pass_must_be_picked() {
        MatchRig match;
        QVERIFY(match.rig.online());
        BattleBoard* board = match.enter();
        QJsonObject snapshot = field_choice(
            match, {{"options", QJsonArray{QJsonObject{{"option_index", 0}, {"target_uid", "e1"}}}},
                    {"source_uid", QJsonValue()}});
        match.deliver(QStringLiteral("STATE_UPDATE"), snapshot);
        match.settle();
        QCOMPARE(board->_pending_mode, QStringLiteral("CHOICE_TARGET"));
        QVERIFY(!board->_prompt_cancel_btn->is_visible());
        // A null source_uid names no card, so the arrow falls back to the centre of the viewer's
        // hero.
        QCOMPARE(board->_arrow_origin,
                 board->_player_hero_btn->to_global(board->_player_hero_btn->rect().center()));
        match.key(Qt::Key_Escape);
        match.host.tree().input().pointer_press(QPointF(50, 50), Qt::RightButton);
        match.host.tree().input().pointer_release(QPointF(50, 50), Qt::RightButton);
        QCOMPARE(board->_pending_mode, QStringLiteral("CHOICE_TARGET"));
        QVERIFY(choice_answers(match).isEmpty());
    }

    // None of these options has a target_uid, so there is nothing to click on the board. Each row
    // gives the options and the answers expected for them.
    void a_field_choice_without_targets_answers_at_once_data() {
        QTest::addColumn<QJsonArray>("options");
        QTest::addColumn<QStringList>("answers");
        // Option 5 wins over option 3 although it comes second, because it is marked as the pass.
        QTest::newRow("the pass option") << QJsonArray{QJsonObject{{"option_index", 3}},
                                                       QJsonObject{{"option_index", 5}, {"is_pass", true}}}
                                         << QStringList{answer("ck_field_1", 5)};
        // Without a pass the first entry is taken, here index 4; the empty record after it plays
        // no part.
        QTest::newRow("else the first option") << QJsonArray{QJsonObject{{"option_index", 4}}, QJsonObject{}}
                                               << QStringList{answer("ck_field_1", 4)};
        QTest::newRow("nothing without options") << QJsonArray{} << QStringList{};
    }
    // Runs once per row with its own rig, so no answer or pending mode is carried over from one
    // row to the next.
    void a_field_choice_without_targets_answers_at_once() {
        QFETCH(QJsonArray, options);
        QFETCH(QStringList, answers);
        MatchRig match;
        QVERIFY(match.rig.online());
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), field_choice(match, {{"options", options}}));
        QCOMPARE(choice_answers(match), answers);
        // Holds in both directions: an answer sent at once leaves no mode behind, while with no
        // options nothing is sent and the board stays in its pending mode.
        QCOMPARE(board->_pending_mode.isEmpty(), !answers.isEmpty());
    }

    // When source_uid matches the last played card, the arrow starts at the recorded position. The
    // test sets both fields by hand, so it needs no card to be played.
    void the_arrow_of_a_choice_starts_where_its_card_was_played() {
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"));
        board->_last_played_card_uid = QStringLiteral("s9");
        board->_last_played_origin_pos = QPointF(640, 700);
        match.deliver(QStringLiteral("STATE_UPDATE"), field_choice(match, {{"source_uid", "s9"}}));
        QCOMPARE(board->_arrow_origin, QPointF(640, 700));
    }
};

VD_TEST(TestMatchChoices)
#include "test_match_choices.moc"
