/*
 * Drives the placement controls of a match screen from end to end: the bar a card opens, the
 * choice of a field in it, and the release over a row that plays the card. Small builders make
 * JSON hand cards and minions, which go into a fixture snapshot seen by player 1; a rig then
 * connects, enters the match and delivers it. The tests offer the card to the board, press buttons
 * through the input router, and check the state of the controls and the messages sent. A frame has
 * to run between opening a bar and pressing in it, since button positions come from its layout.
 */
#include "match_rig.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/board/token/board_minion.h"
#include "ui/match/zirodire_battle_controls.h"

#include <QPointer>
#include <QTest>

using vd::test::MatchRig;

namespace {

// Passed as the origin with every offer. Later checks look for this same point in the arrow's
// origin and in the last played card's origin, which shows that it survives the way through the
// bar.
const QPointF ORIGIN{900, 950};

// Builds a playable card of cost 4 with default fields; the uid is what the sent messages are
// later matched against.
QJsonObject hand_card(const QString& uid, const QStringList& keywords, const QVariantMap& fields = {}) {
    QJsonObject card{{"uid", uid},          {"card_id", "neutro_marujo"},
                     {"name", "Saci"},      {"cost", 4},
                     {"attack", 2},         {"health", 3},
                     {"is_playable", true}, {"keywords", QJsonArray::fromStringList(keywords)}};
    // Runs after the defaults are in place, and insert replaces an existing key, so a caller can
    // override them: {"is_playable", false} turns the default true into false.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        card.insert(it.key(), QJsonValue::fromVariant(it.value()));
    }
    return card;
}

// Lights both field buttons of the infiltrate bar; a card without one of these flags gets that
// button disabled.
const QVariantMap BOTH_FIELDS{{"infiltrate_own_allowed", true}, {"infiltrate_enemy_allowed", true}};
// The two numbers come back in button texts: 2 in "Preparar · −2 mana" and 5 in "Confirmar ·
// gastar 5 mana". Changing them here means changing those texts in the tests too.
const QVariantMap PREPARABLE{{"can_prepare", true}, {"prepare_discount", 2}, {"prepare_mana_cost", 5}};

// Minions that differ only in uid. The order of the list is the order of the row, and the uids are
// the keys under which the tests look up board tokens.
QJsonArray minions(const QStringList& uids) {
    QJsonArray list;
    for (const QString& uid : uids) {
        list.append(QJsonObject{
            {"uid", uid}, {"card_id", "neutro_marujo"}, {"attack", 1}, {"health", 2}, {"max_health", 2}});
    }
    return list;
}

// The midgame snapshot as player 1 sees it on its own turn: its hand and both boards.
QJsonObject seen_by_second(MatchRig& match, const QJsonArray& hand,
                           const QStringList& own = {"a", "b", "x", "c"},
                           const QStringList& enemy = {"p", "q"}) {
    QJsonObject snapshot = match.fixture(QStringLiteral("midgame"));
    snapshot.insert("viewer_player_index", 1);
    snapshot.insert("current_turn_player_index", 1);
    // Qt's JSON values are copied on reading, so the edited player objects must go back into the
    // array, and the array into the snapshot, or the changes would be lost. The index in the array
    // is the player index, so the fixture needs at least two players.
    QJsonArray players = snapshot.value("players").toArray();
    QJsonObject me = players[1].toObject();
    me.insert("hand", hand);
    me.insert("board", minions(own));
    QJsonObject opponent = players[0].toObject();
    opponent.insert("board", minions(enemy));
    players[0] = opponent;
    players[1] = me;
    snapshot.insert("players", players);
    return snapshot;
}

// Online, on the match screen showing the snapshot; null when the session cannot connect.
BattleBoard* enter(MatchRig& match, const QJsonObject& snapshot) {
    // A null result leaves Placing::controls null as well, so each test checks that pointer before
    // it touches the board.
    if (!match.rig.online()) {
        return nullptr;
    }
    // The screen is entered before the snapshot is delivered, so that there is a board to take it.
    BattleBoard* board = match.enter();
    match.deliver(QStringLiteral("MATCH_STARTED"), snapshot);
    match.run_for(2.0); // the summons end and the rows settle
    return board;
}

// One match screen showing a hand of this card, as player 1 sees it on its turn.
struct Placing {
    // The tests unpack these four members with a structured binding, which goes by position:
    // adding, removing or reordering a member breaks each of them. The rig also has to stay ahead
    // of the two pointers, which refer to objects of its screen and own nothing.
    MatchRig match;
    QJsonObject card;
    BattleBoard* board = nullptr;
    ZirodireBattleControls* controls = nullptr;

    explicit Placing(const QJsonObject& hand_card, const QSizeF& size = QSizeF(1920, 1080),
                     bool phone = false)
        : match(size, phone), card(hand_card) {
        // The hand holds exactly this card; the own row gets the default a, b, x, c and the enemy
        // row p, q.
        board = enter(match, seen_by_second(match, {card}));
        controls = board ? board->_zirodire_controls.data() : nullptr;
    }
};

// Depth-first search that tests a child before going into its subtree and returns the first match
// of both type and name, or null. The root itself is not tested and must not be null.
template <class T> T* descendant(Element* root, const QString& name) {
    for (Element* child : root->children()) {
        if (auto* found = qobject_cast<T*>(child); found && child->name() == name) {
            return found;
        }
        if (T* found = descendant<T>(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The buttons in the order of the row, so that an index means the same button in the expected
// lists. Needs an open bar. A child that is no Button would enter as null, which keeps the length
// equal to the number of children.
QList<Button*> bar_buttons(ZirodireBattleControls* controls) {
    QList<Button*> buttons;
    if (auto* row = descendant<BoxContainer>(controls->bar(), QStringLiteral("Buttons"))) {
        for (Element* child : row->children()) {
            buttons << qobject_cast<Button*>(child);
        }
    }
    return buttons;
}

// Gives an empty string when there is no bar or no such label, so a match with a non-empty text
// also proves that the bar is open.
QString bar_text(ZirodireBattleControls* controls, const QString& part) {
    const Label* label = controls->bar() ? descendant<Label>(controls->bar(), part) : nullptr;
    return label ? label->text() : QString();
}

// After a frame, so that the bar is laid out.
void press_bar_button(MatchRig& match, ZirodireBattleControls* controls, const QString& text,
                      bool touch = false) {
    match.step();
    Button* button = vd::test::button_with_text(controls->bar(), text);
    // On failure this returns from the helper alone; the calling test is marked as failed but goes
    // on with its next line.
    QVERIFY2(button, qPrintable(text));
    const QPointF centre = button->to_global(button->rect().center());
    // The press goes through the router at the button's centre instead of calling the button, so
    // whatever lies above it, or its being disabled, counts as it would for a player.
    match.host.tree().input().pointer_press(centre, Qt::LeftButton, touch);
    match.host.tree().input().pointer_release(centre, Qt::LeftButton, touch);
}

// Maps the whole rectangle to global coordinates first, so that a scaled or moved parent is taken
// into account.
QPointF centre_of(const Element* element) {
    return element->global_transform().mapRect(element->rect()).center();
}

} // namespace

// Qt Test runs each private slot as a test, and runs it once per row when a slot with the same
// name plus "_data" exists. The names in QFETCH must match the added columns in name and type.
// Each run builds its own rig, so no match state passes from one row to the next.
class TestMatchPlacement : public QObject {
    Q_OBJECT

private slots:
    // Made last on entering, over the whole screen and every other element, passing the pointer on.
    void the_controls_lie_over_the_screen() {
        MatchRig match;
        BattleBoard* board = match.enter();
        ZirodireBattleControls* controls = board->_zirodire_controls;
        QVERIFY(controls);
        QCOMPARE(board->children().back(), static_cast<Element*>(controls));
        QCOMPARE(controls->effective_z(), 210);
        QCOMPARE(controls->pointer_mode(), PointerMode::Ignore);
        match.step();
        QCOMPARE(controls->size(), QSizeF(1920, 1080));
        QCOMPARE(match.host.tree().input().element_at(QPointF(960, 540)) == controls, false);
    }

    void a_card_gets_the_bar_of_its_keyword_data() {
        QTest::addColumn<QStringList>("keywords");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("title"); // empty: the controls leave the card alone
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QStringList>("buttons");
        // One character per button in row order, '1' for enabled: "101" means that only the middle
        // one is disabled.
        QTest::addColumn<QString>("enabled");
        // PREPARAR stands first in the list and can_prepare is true, yet the infiltrate bar is
        // expected, so neither list order nor permission decides. Only the own field is allowed,
        // which disables "Campo inimigo" and gives "101".
        QTest::newRow("both keywords: infiltrate first")
            << QStringList{"PREPARAR", "INFILTRAR"}
            << QVariantMap{{"infiltrate_own_allowed", true}, {"can_prepare", true}}
            << QStringLiteral("Infiltrar · Saci")
            << QStringLiteral("Escolha o campo. Depois toque na posição da fileira. A mana só será paga ao "
                              "confirmar a posição.")
            << QStringList{"Seu campo", "Campo inimigo", "Cancelar"} << QStringLiteral("101");
        // can_prepare is missing, which counts as refused: the middle button is disabled and the
        // reason is appended to the explanation.
        QTest::newRow("prepare, refused with its reason")
            << QStringList{"PREPARAR"}
            << QVariantMap{{"prepare_discount", 2}, {"prepare_reason", "Uma preparação por turno."}}
            << QStringLiteral("Saci")
            << QStringLiteral("Jogue agora ou prepare para seu próximo turno. Uma preparação por turno.")
            << QStringList{"Jogar · 4 mana", "Preparar · −2 mana", "Cancelar"} << QStringLiteral("101");
        // Being unplayable disables only the first button, hence "011"; the card can still be
        // prepared. With no prepare_discount given, the label shows a discount of 0.
        QTest::newRow("prepare, not playable now")
            << QStringList{"PREPARAR"} << QVariantMap{{"is_playable", false}, {"can_prepare", true}}
            << QStringLiteral("Saci") << QStringLiteral("Jogue agora ou prepare para seu próximo turno.")
            << QStringList{"Jogar · 4 mana", "Preparar · −0 mana", "Cancelar"} << QStringLiteral("011");
        // The keyword alone is not enough: a card that is already prepared is turned down, just
        // like one without a keyword in the next row.
        QTest::newRow("already prepared") << QStringList{"PREPARAR"} << QVariantMap{{"is_prepared", true}}
                                          << QString() << QString() << QStringList() << QString();
        QTest::newRow("no keyword") << QStringList{} << QVariantMap{} << QString() << QString()
                                    << QStringList() << QString();
    }
    void a_card_gets_the_bar_of_its_keyword() {
        QFETCH(QStringList, keywords);
        QFETCH(QVariantMap, fields);
        QFETCH(QString, title);
        QFETCH(QString, explanation);
        QFETCH(QStringList, buttons);
        QFETCH(QString, enabled);
        Placing placing(hand_card(QStringLiteral("k"), keywords, fields));
        QVERIFY(placing.controls);
        auto& [match, card, board, controls] = placing;
        // Set beforehand so that both outcomes can be told apart: an accepted offer clears the
        // mode, a refused one leaves it as it was.
        board->_pending_mode = QStringLiteral("ATTACK_TARGET");

        // The return value says whether the controls took the card; the board goes on with it
        // itself when they did not.
        QCOMPARE(board->_offer_card_to_placement(card, 1, ORIGIN), !title.isEmpty());
        match.step();
        if (title.isEmpty()) {
            QVERIFY(!controls->bar());
            QCOMPARE(board->_pending_mode, QStringLiteral("ATTACK_TARGET")); // nothing changed
            return;
        }
        QVERIFY(board->_pending_mode.isEmpty()); // the interaction before it ended
        QCOMPARE(controls->action_uid, QStringLiteral("k"));
        QCOMPARE(bar_text(controls, QStringLiteral("Title")), title);
        QCOMPARE(bar_text(controls, QStringLiteral("Explanation")), explanation);
        const QList<Button*> shown = bar_buttons(controls);
        QCOMPARE(shown.size(), buttons.size());
        for (int i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown[i]->text(), buttons[i]);
            QCOMPARE(!shown[i]->is_disabled(), enabled[i] == u'1');
        }
        // Centred, its top at 0.48 of the height, taking the pointer.
        const QRectF bar(controls->bar()->global_position(), controls->bar()->size());
        // On the 1920 px screen the bar has its full width of 800, so its left edge is at (1920 −
        // 800) / 2 = 560. The top is at 0.48 × 1080 = 518.4.
        QCOMPARE(bar.left(), 560.0);
        QCOMPARE(bar.width(), 800.0);
        QCOMPARE(bar.top(), 0.48 * 1080);
        QCOMPARE(controls->bar()->pointer_mode(), PointerMode::Consume);
        // A disabled button ignores presses.
        press_bar_button(match, controls, shown[enabled.indexOf(u'0')]->text());
        QVERIFY(controls->bar());
    }

    // The bar keeps 24 px free on each side of a narrow screen; the phone's bar and buttons are larger.
    void the_bar_fits_the_screen_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<qreal>("bar_width");
        QTest::addColumn<qreal>("button_height");
        // The width is the smaller of the screen less 48 and a cap. For the pc, 847 − 48 = 799 is
        // just under the cap of 800, which 848 reaches exactly.
        QTest::newRow("pc 847") << 847.0 << false << 799.0 << 52.0;
        QTest::newRow("pc 848") << 848.0 << false << 800.0 << 52.0;
        // The phone's cap is 940: 987 − 48 = 939 falls one short of it, while 1920 is far above
        // and gets the cap.
        QTest::newRow("phone 987") << 987.0 << true << 939.0 << 66.0;
        QTest::newRow("phone 1920") << 1920.0 << true << 940.0 << 66.0;
    }
    void the_bar_fits_the_screen() {
        QFETCH(qreal, width);
        QFETCH(bool, phone);
        QFETCH(qreal, bar_width);
        QFETCH(qreal, button_height);
        Placing placing(hand_card(QStringLiteral("k"), {"INFILTRAR"}, BOTH_FIELDS), QSizeF(width, 1080),
                        phone);
        QVERIFY(placing.controls);
        auto& [match, card, board, controls] = placing;
        // The screen in its own units as small as the window (no scaling down to its least size).
        match.host.tree().set_least_size(QSizeF());
        match.settle();
        // Confirms that the window width reached the board unscaled; the widths expected below
        // mean nothing otherwise.
        QCOMPARE(board->size().width(), width);
        QVERIFY(board->_offer_card_to_placement(card, 0, ORIGIN));
        match.step();
        PanelContainer* bar = board->_zirodire_controls->bar();
        QCOMPARE(bar->size().width(), bar_width);
        // Half of what remains on each side: (847 − 799) / 2 = 24 on the narrow pc screen, (1920 −
        // 940) / 2 = 490 on the wide phone.
        QCOMPARE(bar->global_position().x(), (width - bar_width) / 2);
        const QList<Button*> buttons = bar_buttons(board->_zirodire_controls);
        QCOMPARE(buttons[0]->size().height(), button_height);
        QVERIFY(buttons[0]->size().width() >= 150);
        // The looks: primary and plain buttons, lit and disabled.
        QCOMPARE(buttons[0]->style_box(Button::State::Normal).bg_color, QColor(0x28, 0x65, 0x50));
        QCOMPARE(buttons[0]->style_box(Button::State::Normal).border_color, QColor(0xD9, 0xBF, 0x7B));
        QCOMPARE(buttons[2]->style_box(Button::State::Pressed).bg_color, QColor(0x18, 0x3D, 0x37));
        QCOMPARE(buttons[2]->style_box(Button::State::Normal).border_color, QColor(0x74, 0x9B, 0x8B));
        QCOMPARE(buttons[2]->style_box(Button::State::Hover).bg_color, QColor(0x36, 0x7D, 0x66));
        // The box of a state can be read whatever state the button is in; this one is enabled
        // here, as both fields are allowed.
        QCOMPARE(buttons[1]->style_box(Button::State::Disabled).bg_color, QColor(0x25, 0x35, 0x31));
        QCOMPARE(bar->style_box().border_color, QColor(0xD9, 0xBF, 0x7B));
        QCOMPARE(bar->style_box().shadow_size, 18);
    }

    // Tokens A, B, a dying X and C in the own row (the viewer is player 1); P and Q in the enemy's.
    void a_release_in_the_area_plays_at_its_row_position_data() {
        QTest::addColumn<bool>("own_field");
        QTest::addColumn<QString>("token");
        // Offset in pixels from the token's centre. One pixel to either side is enough to change
        // the index, which pins the boundary to the centre.
        QTest::addColumn<qreal>("dx");
        QTest::addColumn<int>("index");
        QTest::newRow("left of A") << true << "a" << -1.0 << 0;
        QTest::newRow("right of A") << true << "a" << 1.0 << 1;
        // The index counts the living tokens to the left of the release. Right of X these are A
        // and B, so 2 and not 3; right of C they are A, B and C, so 3 although four tokens stand
        // in the row.
        QTest::newRow("right of the dying X") << true << "x" << 1.0 << 2;
        QTest::newRow("right of C") << true << "c" << 1.0 << 3;
        QTest::newRow("enemy field, left of Q") << false << "q" << -1.0 << 1;
    }
    void a_release_in_the_area_plays_at_its_row_position() {
        QFETCH(bool, own_field);
        QFETCH(QString, token);
        QFETCH(qreal, dx);
        QFETCH(int, index);
        Placing placing(hand_card(QStringLiteral("inf"), {"INFILTRAR"}, BOTH_FIELDS));
        QVERIFY(placing.controls);
        auto& [match, card, board, controls] = placing;
        // Marked by hand, without a snapshot, so that X keeps its place in the row while it no
        // longer counts for the index.
        board->_board_tokens.value("x")->is_destroying = true;
        QVERIFY(board->_offer_card_to_placement(card, 0, ORIGIN));
        press_bar_button(match, controls,
                         own_field ? QStringLiteral("Seu campo") : QStringLiteral("Campo inimigo"));
        match.step();
        QVERIFY(controls->is_placing());
        QVERIFY(!controls->bar());
        QCOMPARE(board->_pending_mode, QStringLiteral("INFILTRATE_PLACE"));
        QCOMPARE(board->_arrow_origin, ORIGIN);
        QCOMPARE(board->_prompt_banner_lbl->text(),
                 QStringLiteral("Infiltrar: toque na posição do campo escolhido"));
        QVERIFY(board->_prompt_banner_row->is_visible());
        QCOMPARE(board->_prompt_cancel_btn->text(), QStringLiteral("Cancelar"));
        // The area spans 0.18 to 0.82 of the width, from 12 px above the row.
        BoxContainer* row = own_field ? board->_player_board_row : board->_enemy_board_row;
        const QRectF row_rect = row->global_transform().mapRect(row->rect());
        // The area runs from 345.6 to 1574.4. Its height is at least 158 + 24 = 182, with 12 px
        // above and the rest below, so a low row still offers a target of useful size.
        const QRectF area(0.18 * 1920, row_rect.top() - 12, 0.64 * 1920,
                          std::max(row_rect.height(), 158.0) + 24);
        QCOMPARE(controls->_placement_rect(), area);
        QVERIFY(controls->hint()->is_visible());
        // The visible hint must cover exactly the area that accepts a release, or players would
        // aim at the wrong place.
        QCOMPARE(controls->hint()->global_transform().mapRect(controls->hint()->rect()), area);

        // Only x comes from the token; y is the middle of the row, well inside the area, so the
        // token's own height plays no part.
        const QPointF at(centre_of(board->_board_tokens.value(token)).x() + dx, row_rect.center().y());
        match.host.tree().input().pointer_press(at, Qt::LeftButton);
        QVERIFY(match.sent(QStringLiteral("PLAY_CARD")).isEmpty()); // the release places it
        match.host.tree().input().pointer_release(at, Qt::LeftButton);
        const QList<QJsonObject> plays = match.sent(QStringLiteral("PLAY_CARD"));
        QCOMPARE(plays.size(), 1);
        QCOMPARE(plays[0].value("card_uid").toString(), QStringLiteral("inf"));
        QCOMPARE(plays[0].value("insert_index").toInt(), index);
        // The viewer is player 1, so the own field is entry 1 and the enemy's is entry 0.
        QCOMPARE(plays[0].value("entry_player_index").toInt(), own_field ? 1 : 0);
        QVERIFY(!plays[0].contains("target_uid"));
        QCOMPARE(board->_last_played_card_uid, QStringLiteral("inf"));
        QCOMPARE(board->_last_played_origin_pos, ORIGIN);
        QVERIFY(!controls->is_placing());
        QVERIFY(board->_pending_mode.isEmpty());
        QVERIFY(!controls->hint()->is_visible());
    }

    // The release that pressed the field button, reported again (as a touch or as a mouse event
    // made from it), places nothing; nor does a release outside the area.
    void only_a_release_pressed_during_the_placement_places() {
        Placing placing(hand_card(QStringLiteral("inf"), {"INFILTRAR"}, BOTH_FIELDS));
        QVERIFY(placing.controls);
        auto& [match, card, board, controls] = placing;
        InputRouter& input = match.host.tree().input();
        QVERIFY(board->_offer_card_to_placement(card, 0, ORIGIN));
        press_bar_button(match, controls, QStringLiteral("Seu campo"), true);
        QVERIFY(controls->is_placing());
        const QPointF inside = controls->_placement_rect().center();
        // Neither of these two releases has a press of its own since the placement began, so both
        // are ignored even though they lie inside the area.
        input.pointer_release(inside, Qt::LeftButton, true, 0);
        input.pointer_release(inside, Qt::LeftButton);
        // The area's top edge is 12 px above the row, so 40 px higher is clearly outside. Here the
        // press and release do belong together, and only the position rules them out.
        const QPointF outside(inside.x(), controls->_placement_rect().top() - 40);
        input.pointer_press(outside, Qt::LeftButton, true, 0);
        input.pointer_release(outside, Qt::LeftButton, true, 0);
        match.step();
        QVERIFY(match.sent(QStringLiteral("PLAY_CARD")).isEmpty());
        // The ignored releases have not ended the placement either, so a proper press and release
        // can still follow and send the one play.
        QVERIFY(controls->is_placing());
        input.pointer_press(inside, Qt::LeftButton, true, 0);
        input.pointer_release(inside, Qt::LeftButton, true, 0);
        QCOMPARE(match.sent(QStringLiteral("PLAY_CARD")).size(), 1);
    }

    // "Voltar" reopens the bar with the first opening's insert index and origin; "Confirmar"
    // spends the mana the card names; a bar closed by its own button goes at the end of the frame.
    void the_prepare_bar_plays_or_prepares() {
        Placing placing(hand_card(QStringLiteral("prep"), {"PREPARAR"}, PREPARABLE));
        QVERIFY(placing.controls);
        auto& [match, card, board, controls] = placing;
        board->_last_played_origin_pos = QPointF(1, 1); // another card played before
        QVERIFY(board->_offer_card_to_placement(card, 2, ORIGIN));
        // A QPointer turns null when its object is destroyed, which lets the test tell a bar that
        // is only queued for deletion from one that is gone.
        QPointer<PanelContainer> first = controls->bar();
        press_bar_button(match, controls, QStringLiteral("Preparar · −2 mana"));
        // The pressed button is a child of this bar and is still handling the release, so the bar
        // must outlive the call; the next frame removes it.
        QVERIFY(first && first->is_queued_for_deletion());
        match.step();
        QVERIFY(!first);
        QCOMPARE(bar_text(controls, QStringLiteral("Title")), QStringLiteral("Preparar · Saci"));
        QCOMPARE(
            bar_text(controls, QStringLiteral("Explanation")),
            QStringLiteral("Gaste TODA a sua mana disponível: 5. Esta carta recebe desconto de 2, com custo "
                           "mínimo 1, e fica bloqueada até seu próximo turno. Uma preparação por turno."));
        QCOMPARE(bar_buttons(controls)[0]->text(), QStringLiteral("Confirmar · gastar 5 mana"));
        press_bar_button(match, controls, QStringLiteral("Voltar"));
        QCOMPARE(bar_text(controls, QStringLiteral("Title")), QStringLiteral("Saci"));
        press_bar_button(match, controls, QStringLiteral("Jogar · 4 mana"));
        QVERIFY(!controls->bar());
        QList<QJsonObject> plays = match.sent(QStringLiteral("PLAY_CARD"));
        QCOMPARE(plays.size(), 1);
        // The index given with the offer, kept through "Preparar" and "Voltar". It is neither 0
        // nor the row's length of 4, so a lost value would show.
        QCOMPARE(plays[0].value("insert_index").toInt(), 2);
        // No field is chosen for a card played from the prepare bar, and −1 says so.
        QCOMPARE(plays[0].value("entry_player_index").toInt(), -1);
        // Differs from the (1, 1) set above, so the play must have written the origin anew.
        QCOMPARE(board->_last_played_origin_pos, ORIGIN);

        QVERIFY(board->_offer_card_to_placement(card, 0, ORIGIN));
        press_bar_button(match, controls, QStringLiteral("Preparar · −2 mana"));
        press_bar_button(match, controls, QStringLiteral("Confirmar · gastar 5 mana"));
        const QList<QJsonObject> prepared = match.sent(QStringLiteral("PREPARE_CARD"));
        QCOMPARE(prepared.size(), 1);
        QCOMPARE(prepared[0].value("card_uid").toString(), QStringLiteral("prep"));
        // For this message the field carries the mana to spend: 5 is the card's prepare_mana_cost,
        // while the offer was made with index 0.
        QCOMPARE(prepared[0].value("insert_index").toInt(), 5);
        QVERIFY(!controls->bar());
        // The list holds all plays since the start, so the count of 1 is the earlier play and
        // preparing has added none.
        QCOMPARE(match.sent(QStringLiteral("PLAY_CARD")).size(), 1);
    }

    // A click on a hand card offers it to the controls; "Jogar" plays it past them, appended.
    void a_hand_click_opens_the_bar_and_jogar_plays_past_it() {
        Placing placing(hand_card(QStringLiteral("prep"), {"PREPARAR"}, PREPARABLE));
        QVERIFY(placing.controls);
        auto& [match, card, board, controls] = placing;
        QCOMPARE(board->_hand_card_uis.size(), 1);
        // Calls the click handler directly, so the board itself works out the index and origin,
        // which the other tests pass in.
        board->_on_hand_card_clicked(board->_hand_card_uis[0]);
        QVERIFY(controls->bar());
        QCOMPARE(controls->action_uid, QStringLiteral("prep"));
        press_bar_button(match, controls, QStringLiteral("Jogar · 4 mana"));
        QVERIFY(!controls->bar());
        const QList<QJsonObject> plays = match.sent(QStringLiteral("PLAY_CARD"));
        QCOMPARE(plays.size(), 1);
        // No token is dying here, so all of a, b, x and c count and the card goes after them.
        QCOMPARE(plays[0].value("insert_index").toInt(), 4); // the four tokens of the own row
        QCOMPARE(board->_last_played_card_uid, QStringLiteral("prep"));
    }

    // Escape closes an open bar and goes no further; a press outside closes it and still acts.
    void escape_and_presses_outside_close_the_bar() {
        Placing placing(hand_card(QStringLiteral("inf"), {"INFILTRAR"}, BOTH_FIELDS));
        QVERIFY(placing.controls);
        auto& [match, card, board, controls] = placing;
        QVERIFY(board->_offer_card_to_placement(card, 0, ORIGIN));
        match.key(Qt::Key_Escape);
        QVERIFY(!controls->bar());
        // The screen's own answer to Escape would be the leave question; its absence shows that
        // the bar used up the key.
        QVERIFY(!board->_leave_confirm_overlay->is_visible());

        int menu_presses = 0;
        // Counts the presses that reach the menu button, to show that closing the bar does not
        // swallow the press that caused it.
        connect(board->_match_menu_btn, &Button::pressed, this, [&] { ++menu_presses; });
        QVERIFY(board->_offer_card_to_placement(card, 0, ORIGIN));
        vd::test::click(match.host.tree(), board->_match_menu_btn);
        QVERIFY(!controls->bar());
        QCOMPARE(menu_presses, 1);
        // The press did act on the menu button, so the menu is closed again before the next offer.
        board->_set_match_menu_open(false);

        QVERIFY(board->_offer_card_to_placement(card, 0, ORIGIN));
        press_bar_button(match, controls, QStringLiteral("Cancelar"));
        QVERIFY(!controls->bar());
        QVERIFY(board->_pending_mode.isEmpty());

        // While placing, Escape is the screen's: it ends the placement, and asks nothing more.
        QVERIFY(board->_offer_card_to_placement(card, 0, ORIGIN));
        press_bar_button(match, controls, QStringLiteral("Seu campo"));
        match.key(Qt::Key_Escape);
        QVERIFY(!controls->is_placing());
        QVERIFY(board->_pending_mode.isEmpty());
        QVERIFY(!board->_leave_confirm_overlay->is_visible());
        // Another mode taking over ends the placement in the next frame.
        QVERIFY(board->_offer_card_to_placement(card, 0, ORIGIN));
        press_bar_button(match, controls, QStringLiteral("Campo inimigo"));
        // Written straight into the board without telling the controls. They notice the change
        // only when a frame runs, so the step below is needed.
        board->_pending_mode = QStringLiteral("ATTACK_TARGET");
        match.step();
        QVERIFY(!controls->is_placing());
        QVERIFY(!controls->hint()->is_visible());
        QVERIFY(match.sent(QStringLiteral("PLAY_CARD")).isEmpty());
    }

    void a_snapshot_closes_the_controls_when_the_card_is_gone_data() {
        QTest::addColumn<QVariantMap>("card_fields");
        QTest::addColumn<bool>("in_hand");
        QTest::addColumn<int>("turn");
        QTest::addColumn<bool>("viewer_missing");
        // Whether the bar should still be open after the controls alone have seen the snapshot.
        QTest::addColumn<bool>("open");
        QTest::newRow("still playable") << QVariantMap{} << true << 1 << false << true;
        // Being playable or being preparable is enough to keep the bar; the "neither" row below
        // lacks both and closes it.
        QTest::newRow("only preparable")
            << QVariantMap{{"is_playable", false}, {"can_prepare", true}} << true << 1 << false << true;
        // The card is still marked playable by default, so the lock has to win over that flag.
        QTest::newRow("locked") << QVariantMap{{"prepared_locked", true}} << true << 1 << false << false;
        QTest::newRow("neither") << QVariantMap{{"is_playable", false}} << true << 1 << false << false;
        QTest::newRow("left the hand") << QVariantMap{} << false << 1 << false << false;
        QTest::newRow("the opponent's turn") << QVariantMap{} << true << 0 << false << false;
        QTest::newRow("no viewer record") << QVariantMap{} << true << 1 << true << false;
    }
    void a_snapshot_closes_the_controls_when_the_card_is_gone() {
        QFETCH(QVariantMap, card_fields);
        QFETCH(bool, in_hand);
        QFETCH(int, turn);
        QFETCH(bool, viewer_missing);
        QFETCH(bool, open);
        Placing placing(hand_card(QStringLiteral("inf"), {"INFILTRAR"}, BOTH_FIELDS));
        QVERIFY(placing.controls);
        auto& [match, card, board, controls] = placing;
        QVERIFY(board->_offer_card_to_placement(card, 0, ORIGIN));
        QVariantMap fields = BOTH_FIELDS;
        // Inserting a map replaces values under the same key, so the row's fields win over
        // BOTH_FIELDS; hand_card then lays the result over its own defaults.
        fields.insert(card_fields);
        QJsonObject next = seen_by_second(match, in_hand ? QJsonArray{hand_card("inf", {"INFILTRAR"}, fields)}
                                                         : QJsonArray{hand_card("other", {})});
        next.insert("current_turn_player_index", turn);
        if (viewer_missing) {
            // Keeps only player 0, so index 1, the viewer's, points past the end of the list and
            // the controls must cope with finding no record.
            next.insert("players", QJsonArray{next.value("players").toArray()[0]});
        }
        // Handed to the controls directly, past the board, so that only their own decision is
        // tested. The delivery below takes the full way through the board.
        controls->on_snapshot(next);
        QCOMPARE(bool(controls->bar()), open);
        // The snapshot application ends the interaction first: the bar closes whatever it holds.
        match.deliver(QStringLiteral("STATE_UPDATE"), seen_by_second(match, {card}));
        // Says most for the rows where the bar was still open: the delivered snapshot holds the
        // same playable card, and the bar closes all the same.
        QVERIFY(!controls->bar());
    }
};

// The generated include after this line is needed because the Q_OBJECT class is declared in a
// source file; Qt Test finds the slots and their data functions through that meta-object code.
VD_TEST(TestMatchPlacement)
#include "test_match_placement.moc"
