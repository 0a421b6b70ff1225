/*
 * Exercises the mulligan overlay from the outside: a fixture carrying a mulligan record puts the
 * board into the choice, clicks go in through the scene tree, and the checks read back the
 * overlay's controls and the commands that reached the server. Deadlines are given relative to the
 * session's estimate of the server clock, so the countdown can be tested without a fixed date.
 * Tests that click bring the rig online before they enter the match, while those that only read
 * the overlay skip that step. Later records are delivered as further state updates to the same
 * board, which is how confirming, a changed hand, a rematch and the end of a match are reached.
 */
#include "match/match_rig.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/hud/mulligan_overlay.h"

#include <QJsonArray>
#include <QTest>

using namespace vd::test;

namespace {

// The opening fixture with the choice closing this many milliseconds from the session's estimate
// of the server's clock (nothing: no deadline at all).
QJsonObject mulligan_record(MatchRig& match, std::optional<double> deadline_in_ms,
                            const QJsonObject& changes = {}) {
    QJsonObject record{{"confirmed", false},
                       {"eligible_uids", QJsonArray{"c1", "c2", "c3", "c4"}},
                       {"selected_uids", QJsonArray{}}};
    // The record holds an absolute time, so the offset is added to the clock at the moment of the
    // call. A record kept in a variable and delivered again keeps its first deadline.
    if (deadline_in_ms) {
        record.insert("deadline_utc_ms", match.session().get_estimated_server_utc_ms() + *deadline_in_ms);
    }
    // Applied last so that a change wins over a default. insert() replaces the whole value:
    // passing eligible_uids with c2 and c3 leaves those two, not a merge with the four above.
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        record.insert(it.key(), it.value());
    }
    return record;
}

MulliganOverlay* overlay_of(BattleBoard* board) {
    return board->find_as<MulliganOverlay>(MulliganOverlay::TEMPLATE_NAME);
}

// Null when no card in the row has this uid, which is how a test proves that a card has left the
// row. Check it before use where the card may be missing.
Button* card_button(MulliganOverlay* overlay, const QString& uid) {
    for (const auto& card : overlay->card_buttons()) {
        if (card.uid == uid) {
            return card.button;
        }
    }
    return nullptr;
}

// An unknown uid gives an empty text instead of a crash, so the comparison at the call site is
// what fails.
QString status_of(MulliganOverlay* overlay, const QString& uid) {
    for (const auto& card : overlay->card_buttons()) {
        if (card.uid == uid) {
            return card.status->text();
        }
    }
    return {};
}

// The card_uids of every command of that action the server has received, in order.
QList<QStringList> sent(MatchRig& match, const QString& action) {
    // Commands travel over a socket, so the drive is synced before the server's frames are read;
    // otherwise a click made just before could be missed.
    match.rig.drive->sync();
    QList<QStringList> out;
    // Frames of the last connection only: a command sent before a reconnect would not be counted.
    for (const auto& frame : match.server().frames_of(match.server().last_connection())) {
        if (frame.action() == action) {
            // A command with no cards still adds an entry, an empty list. That keeps "sent with
            // nothing selected" apart from "not sent".
            out << Json::get_string_list(frame.json(), u"card_uids");
        }
    }
    return out;
}

} // namespace

class TestMulliganOverlay : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. The frame clock is a shared
    // instance, so time stepped by one test would otherwise carry into the next.
    void init() { FrameClock::instance().reset(); }

    void every_mark_sends_the_whole_selection() {
        MatchRig match;
        QVERIFY(match.rig.online());
        BattleBoard* board = match.enter_with("opening", {{"mulligan", mulligan_record(match, 20000)}});
        MulliganOverlay* overlay = overlay_of(board);
        QVERIFY(overlay && overlay->is_visible());
        QCOMPARE(overlay->title_label()->text(), MulliganOverlay::TITLE_CHOOSING);
        QCOMPARE(overlay->card_buttons().size(), 4);
        QCOMPARE(overlay->confirm_button()->text(), QStringLiteral("Manter todas"));
        QStringList texts;
        // The second click on c1 takes its mark off again. The selection goes c1, then c1 and c2,
        // then c2 alone, so the button counts 1, 2, 1.
        for (const QString uid : {"c1", "c2", "c1"}) {
            click(match.host.tree(), card_button(overlay, uid));
            texts << overlay->confirm_button()->text();
        }
        // Each command carries the full selection after the click, not the card that was toggled,
        // so the last list is c2 and not c1.
        QCOMPARE(sent(match, "SET_MULLIGAN"), (QList<QStringList>{{"c1"}, {"c1", "c2"}, {"c2"}}));
        QCOMPARE(texts, (QStringList{"Trocar 1 carta(s)", "Trocar 2 carta(s)", "Trocar 1 carta(s)"}));
        QCOMPARE(status_of(overlay, "c2"), MulliganOverlay::STATUS_RETURN);
        QCOMPARE(status_of(overlay, "c1"), MulliganOverlay::STATUS_KEEP);
        QCOMPARE(card_button(overlay, "c2")->style_box(Button::State::Hover).border_width_left, 3);

        // Confirming waits for the server; an error gives the choice back with the marks kept.
        click(match.host.tree(), overlay->confirm_button());
        QCOMPARE(sent(match, "CONFIRM_MULLIGAN"), (QList<QStringList>{{"c2"}}));
        QCOMPARE(overlay->confirm_button()->text(), MulliganOverlay::CONFIRM_SENDING);
        QVERIFY(card_button(overlay, "c1")->is_disabled());
        // A click on a disabled card must add no command: the count stays at the three sent before
        // confirming.
        click(match.host.tree(), card_button(overlay, "c1"));
        QCOMPARE(sent(match, "SET_MULLIGAN").size(), 3);
        // The packet is handed straight to the session instead of going through the socket, so its
        // effect can be checked on the next line without stepping frames.
        match.session()._handle_packet(R"({"type":"ERROR","message":"Falhou"})");
        QVERIFY(!overlay->is_sending());
        QCOMPARE(overlay->confirm_button()->text(), QStringLiteral("Trocar 1 carta(s)"));
        QVERIFY(!card_button(overlay, "c1")->is_disabled());

        // Confirmed: everything waits for the opponent and no card reads as going back.
        click(match.host.tree(), overlay->confirm_button());
        // The server's record still lists c2 as selected. Without that the loop below would prove
        // little, since it checks that even a selected card no longer reads as going back.
        match.deliver_fixture(
            "STATE_UPDATE", "opening",
            {{"mulligan",
              mulligan_record(match, 15000, {{"confirmed", true}, {"selected_uids", QJsonArray{"c2"}}})}});
        QCOMPARE(overlay->title_label()->text(), MulliganOverlay::TITLE_CONFIRMED);
        QCOMPARE(overlay->confirm_button()->text(), MulliganOverlay::CONFIRM_WAITING);
        QVERIFY(overlay->confirm_button()->is_disabled());
        for (const auto& card : overlay->card_buttons()) {
            QVERIFY(card.button->is_disabled());
            QVERIFY(card.status->text() != MulliganOverlay::STATUS_RETURN);
        }
        // This fixture is delivered without a mulligan record added to it, and the overlay must
        // close by itself.
        match.deliver_fixture("STATE_UPDATE", "midgame");
        QVERIFY(!overlay->is_visible());
    }

    void keeping_all_confirms_an_empty_list() {
        MatchRig match;
        QVERIFY(match.rig.online());
        MulliganOverlay* overlay =
            overlay_of(match.enter_with("opening", {{"mulligan", mulligan_record(match, 20000)}}));
        QCOMPARE(overlay->confirm_button()->text(), MulliganOverlay::CONFIRM_KEEP_ALL);
        click(match.host.tree(), overlay->confirm_button());
        // The expected value is one command holding an empty list. An empty outer list would mean
        // that no command was sent at all.
        QCOMPARE(sent(match, "CONFIRM_MULLIGAN"), (QList<QStringList>{QStringList()}));
    }

    // Remaining time is rounded up to whole seconds and capped at 30: 45 s shows 30, 29.2 s shows
    // 30, 29 s stays 29 and 0.4 s shows 1 in the singular. A deadline already past shows the
    // closing text instead of a negative number.
    void countdown_rounds_up_data() {
        QTest::addColumn<double>("left_ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("45 s") << 45000.0 << "30 segundos";
        QTest::newRow("29.2 s") << 29200.0 << "30 segundos";
        QTest::newRow("29 s") << 29000.0 << "29 segundos";
        QTest::newRow("1.5 s") << 1500.0 << "2 segundos";
        QTest::newRow("0.4 s") << 400.0 << "1 segundo";
        QTest::newRow("past") << -5000.0 << "Concluindo a escolha…";
    }
    void countdown_rounds_up() {
        QFETCH(double, left_ms);
        QFETCH(QString, text);
        MatchRig match;
        MulliganOverlay* overlay =
            overlay_of(match.enter_with("opening", {{"mulligan", mulligan_record(match, left_ms)}}));
        QCOMPARE(overlay->countdown_label()->text(), text);
        // Only the past row expects a disabled button; with 400 ms left the choice can still be
        // confirmed.
        QCOMPARE(overlay->confirm_button()->is_disabled(), left_ms <= 0);
    }

    void running_out_disables_everything_and_stays_open() {
        MatchRig match;
        QVERIFY(match.rig.online());
        MulliganOverlay* overlay =
            overlay_of(match.enter_with("opening", {{"mulligan", mulligan_record(match, 1500)}}));
        QCOMPARE(overlay->countdown_label()->text(), QStringLiteral("2 segundos"));
        // 1500 ms less 600 leaves 900, which rounds up to 1 second. The next full second takes it
        // about 100 ms past the deadline.
        match.run_for(0.6);
        QCOMPARE(overlay->countdown_label()->text(), QStringLiteral("1 segundo"));
        match.run_for(1.0);
        QCOMPARE(overlay->countdown_label()->text(), MulliganOverlay::COUNTDOWN_DONE);
        QVERIFY(overlay->is_visible());
        QVERIFY(overlay->confirm_button()->is_disabled());
        for (const auto& card : overlay->card_buttons()) {
            QVERIFY(card.button->is_disabled());
        }
        // Neither side may change once time is up: the overlay keeps no local mark and the server
        // receives no command.
        click(match.host.tree(), card_button(overlay, "c1"));
        QVERIFY(overlay->selection().isEmpty());
        QVERIFY(sent(match, "SET_MULLIGAN").isEmpty());
    }

    void a_record_without_deadline_opens_with_no_time() {
        MatchRig match;
        // With nullopt the deadline key is absent from the record. The overlay treats this as time
        // already run out, not as unlimited time, so it shows but accepts nothing.
        MulliganOverlay* overlay =
            overlay_of(match.enter_with("opening", {{"mulligan", mulligan_record(match, std::nullopt)}}));
        QVERIFY(overlay->is_visible());
        QCOMPARE(overlay->countdown_label()->text(), MulliganOverlay::COUNTDOWN_DONE);
        QVERIFY(overlay->confirm_button()->is_disabled());
        QVERIFY(card_button(overlay, "c1")->is_disabled());
    }

    void kept_cards_read_what_they_are() {
        MatchRig match;
        QJsonObject opening = match.fixture("opening");
        // Qt's JSON arrays and objects are values, so each level taken out here is a copy. The
        // changed card must be put back into the hand, the hand into the player and the player
        // into the list, or the delivered state would be the untouched fixture.
        QJsonArray players = opening.value("players").toArray();
        QJsonObject me = players.at(0).toObject();
        QJsonArray hand = me.value("hand").toArray();
        QJsonObject quest = hand.at(0).toObject();
        // This field alone turns the first card of the hand, c1, into a quest for the overlay. c4
        // needs no change to read as the coin. Both are also left out of the eligible uids below.
        quest.insert("quest_target", 3);
        hand.replace(0, quest);
        me.insert("hand", hand);
        players.replace(0, me);
        MulliganOverlay* overlay = overlay_of(match.enter_with(
            "opening",
            {{"players", players},
             {"mulligan", mulligan_record(match, 20000, {{"eligible_uids", QJsonArray{"c2", "c3"}}})}}));
        QCOMPARE(status_of(overlay, "c1"), MulliganOverlay::STATUS_QUEST);
        QCOMPARE(status_of(overlay, "c4"), MulliganOverlay::STATUS_COIN);
        QCOMPARE(status_of(overlay, "c2"), MulliganOverlay::STATUS_KEEP);
        QVERIFY(card_button(overlay, "c1")->is_disabled());
        QVERIFY(!card_button(overlay, "c2")->is_disabled());
    }

    void the_same_hand_rebuilds_nothing() {
        MatchRig match;
        QVERIFY(match.rig.online());
        // Kept in a variable because it is delivered twice. The second delivery still lists only
        // c3, so a re-read of the marks would lose the click on c1.
        const QJsonObject record = mulligan_record(match, 20000, {{"selected_uids", QJsonArray{"c3"}}});
        MulliganOverlay* overlay = overlay_of(match.enter_with("opening", {{"mulligan", record}}));
        QCOMPARE(overlay->selection(), QStringList{"c3"}); // a new match takes the server's marks
        click(match.host.tree(), card_button(overlay, "c1"));
        // The pointer is kept to compare identity: the same button object after the update means
        // the row was not built anew.
        Button* before = card_button(overlay, "c1");
        // Later records of the same match are not read for the marks, and the row stands.
        match.deliver_fixture("STATE_UPDATE", "opening", {{"mulligan", record}});
        QCOMPARE(card_button(overlay, "c1"), before);
        QCOMPARE(overlay->selection(), (QStringList{"c3", "c1"}));

        // New cards in the hand: the row is rebuilt and a mark on a card gone is dropped.
        QJsonObject opening = match.fixture("opening");
        QJsonArray players = opening.value("players").toArray();
        QJsonObject me = players.at(0).toObject();
        QJsonArray hand = me.value("hand").toArray();
        // The copy differs from c1 only in its uid, so the uid alone must make it count as a new
        // card.
        QJsonObject replacement = hand.at(0).toObject();
        replacement.insert("uid", "c9");
        hand.replace(0, replacement);
        me.insert("hand", hand);
        players.replace(0, me);
        match.deliver_fixture(
            "STATE_UPDATE", "opening",
            {{"players", players},
             {"mulligan",
              mulligan_record(match, 20000, {{"eligible_uids", QJsonArray{"c9", "c2", "c3", "c4"}}})}});
        QVERIFY(card_button(overlay, "c9"));
        QVERIFY(!card_button(overlay, "c1"));
        // The delivered record selects nothing, so c3 can only come from the marks held by the
        // overlay. c1 is dropped because its card is gone.
        QCOMPARE(overlay->selection(), QStringList{"c3"});
        QCOMPARE(overlay->confirm_button()->text(), QStringLiteral("Trocar 1 carta(s)"));

        // A rematch takes the server's marks again.
        match.deliver_fixture(
            "STATE_UPDATE", "opening",
            {{"match_id", "fx_other"},
             {"mulligan", mulligan_record(match, 20000, {{"selected_uids", QJsonArray{"c4"}}})}});
        QCOMPARE(overlay->selection(), QStringList{"c4"});
    }

    void over_or_without_record_it_hides() {
        MatchRig match;
        MulliganOverlay* overlay =
            overlay_of(match.enter_with("opening", {{"mulligan", mulligan_record(match, 20000)}}));
        QVERIFY(overlay->is_visible());
        // The record is still there with 20 seconds left, so the hiding has to come from
        // is_game_over.
        match.deliver_fixture("STATE_UPDATE", "opening",
                              {{"is_game_over", true}, {"mulligan", mulligan_record(match, 20000)}});
        QVERIFY(!overlay->is_visible());
    }

    void screenshots_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("pc") << false << QSizeF(1920, 1080);
        QTest::newRow("phone") << true << QSizeF(2400, 1080);
    }
    void screenshots() {
        QFETCH(bool, phone);
        QFETCH(QSizeF, size);
        MatchRig match(size, phone);
        QVERIFY(match.rig.online());
        MulliganOverlay* overlay =
            overlay_of(match.enter_with("opening", {{"mulligan", mulligan_record(match, 24500)}}));
        click(match.host.tree(), card_button(overlay, "c2"));
        match.settle();
        const QSizeF button = card_button(overlay, "c2")->size();
        QCOMPARE(button, phone ? QSizeF(292, 456) : QSizeF(238, 374));
        // The button's own rect is mapped through its global transform, which turns it into screen
        // coordinates; only then can its lower edge be compared with the screen height.
        QVERIFY(overlay->confirm_button()
                    ->global_transform()
                    .mapRect(overlay->confirm_button()->rect())
                    .bottom() <= size.height());
        QVERIFY(!match.screenshot(phone ? "mulligan_phone" : "mulligan_pc").isEmpty());
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class has no meta-object code to link.
VD_TEST(TestMulliganOverlay)
#include "test_mulligan_overlay.moc"
