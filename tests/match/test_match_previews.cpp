/*
 * Checks the enlarged card and the panels beside it: where they stand, at what scale, what they
 * say and what is left after they close. Snapshots with a chosen hand or board are delivered to a
 * MatchRig, then a preview is opened through the board's own handlers or by emitting a token's
 * signals. Hover and long press share one zoomed card, _hover_inspector, and _long_press_active
 * decides which of them may change it. A long press therefore has to end before hover works again,
 * and ending it must put the card back to its resting scale and position.
 */
#include "match_rig.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/token/board_minion.h"

#include <QTest>

using vd::test::MatchRig;

namespace {

// Replaces the hand and board of player 0 in the midgame fixture. toArray() and toObject() return
// copies, so each changed level is written back into the one above it; without that the snapshot
// would keep the fixture's cards.
QJsonObject with_own(MatchRig& match, const QJsonArray& hand, const QJsonArray& board) {
    QJsonObject snapshot = match.fixture(QStringLiteral("midgame"));
    QJsonArray players = snapshot.value("players").toArray();
    QJsonObject me = players[0].toObject();
    me.insert("hand", hand);
    me.insert("board", board);
    players[0] = me;
    snapshot.insert("players", players);
    return snapshot;
}

// Cards h0, h1 and so on, alike except for the uid. The tags in the name show whether a title is
// taken as markup, the underscores in the tribe whether it is turned into words, and the lack of a
// description brings up the fallback text.
QJsonArray hand_of(int count) {
    QJsonArray hand;
    for (int i = 0; i < count; ++i) {
        hand.append(QJsonObject{{"uid", QStringLiteral("h%1").arg(i)},
                                {"card_id", "neutro_marujo"},
                                {"name", "<b>Marujo</b>"},
                                {"cost", 3},
                                {"attack", 2},
                                {"health", 4},
                                {"tribe", "PIRATA_DO_MAR"}});
    }
    return hand;
}

} // namespace

class TestMatchPreviews : public QObject {
    Q_OBJECT

private slots:
    // Of five cards, 0 lies left of the middle and 4 right of it; the pair opens in the other half
    // so that it does not cover its source.
    void a_pc_hand_card_opens_the_pair_away_from_it_data() {
        QTest::addColumn<int>("card");
        QTest::addColumn<bool>("right_half");
        QTest::newRow("left of the middle") << 0 << true;
        QTest::newRow("right of the middle") << 4 << false;
    }
    void a_pc_hand_card_opens_the_pair_away_from_it() {
        QFETCH(int, card);
        QFETCH(bool, right_half);
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), with_own(match, hand_of(5), {}));
        match.settle();
        CardUI* source = board->_hand_card_uis[card];
        board->_on_card_long_pressed(source, true);
        CardUI* zoomed = board->_hover_inspector;
        QVERIFY(board->_long_press_active);
        QVERIFY(zoomed->is_visible());
        QCOMPARE(zoomed->scale(), QPointF(1.85, 1.85));
        // The drawn size is the card's 180 by 252 times 1.85, which gives 333 by 466.2. The 333 is
        // used again below to place the pair.
        QCOMPARE(zoomed->global_transform().mapRect(zoomed->rect()).size(), QSizeF(333, 466.2));
        QCOMPARE(zoomed->position().y(), 92.0);
        // The detail panel is 360 wide unless its content needs more, so the expected width is
        // read from the panel and not fixed.
        const qreal detail_w = std::max<qreal>(360, board->_long_press_detail_panel->minimum_size().width());
        if (right_half) {
            QCOMPARE(zoomed->position().x(), 960.0);
        } else {
            // In the left half the pair ends at the middle: card 333, gap 16, then the panel. With
            // a panel of 360 that is 960 - 709, so the card starts at x 251.
            QCOMPARE(zoomed->position().x(), 960.0 - (333 + 16 + detail_w));
        }
        QCOMPARE(board->_lp_title_lbl->text(), QStringLiteral("<b>Marujo</b>"));
        // With markup off the tags stay visible as plain characters, so a name from the card data
        // cannot format the title.
        QVERIFY(!board->_lp_title_lbl->is_markup());
        QCOMPARE(board->_lp_sub_lbl->text(), QStringLiteral("Custo 3 · Lacaio 2/4 · Pirata Do Mar"));
        QVERIFY(board->_lp_desc_lbl->text().contains(QStringLiteral("Sem texto especial.")));
        // The detail panel has its frame around its lines, beside the card, from the first frame on.
        PanelContainer* detail = board->_long_press_detail_panel;
        QCOMPARE(detail->size(), detail->minimum_size());
        QVERIFY(detail->size().width() >= 360 && detail->size().height() > 80);
        match.step();
        // Measured again after a frame, because a later layout pass could still change a size that
        // was right when the panel opened.
        QCOMPARE(detail->size(), detail->minimum_size());
        const QRectF panel = detail->global_transform().mapRect(detail->rect());
        for (const Label* line : {board->_lp_title_lbl, board->_lp_sub_lbl, board->_lp_desc_lbl}) {
            QVERIFY(panel.contains(line->global_transform().mapRect(line->rect())));
        }
        board->_on_card_long_pressed(source, false);
        QVERIFY(!board->_long_press_active);
        QVERIFY(!zoomed->is_visible());
        // Closing restores the scale and place the card has for hover; otherwise the next hover
        // would show it at the size and position of the long press.
        QCOMPARE(zoomed->scale(), QPointF(1.22, 1.22));
        QCOMPARE(zoomed->position(), QPointF(22, 300));
    }

    // With a null source there is no side to avoid, and the pair takes the left half as for a card
    // right of the middle.
    void without_a_source_the_pair_ends_at_the_middle() {
        MatchRig match;
        BattleBoard* board = match.enter();
        // The data has no uid and no cost: the id stands in as _long_press_uid, and the cost is
        // shown as 0.
        board->_show_enlarged_card_preview(QJsonObject{{"id", "x"}, {"card_type", "SPELL"}}, nullptr);
        const qreal detail_w = std::max<qreal>(360, board->_long_press_detail_panel->minimum_size().width());
        QCOMPARE(board->_hover_inspector->position(), QPointF(960.0 - (333 + 16 + detail_w), 92));
        QCOMPARE(board->_long_press_uid, QStringLiteral("x"));
        QCOMPARE(board->_lp_sub_lbl->text(), QStringLiteral("Custo 0 · Feitiço"));
        QVERIFY(!board->_board_effects_tooltip->is_visible());
        // Empty data returns before anything is changed, so the uid of the preview before it is
        // still there.
        board->_show_enlarged_card_preview(QJsonObject(), nullptr);
        QCOMPARE(board->_long_press_uid, QStringLiteral("x")); // an empty card opens nothing
    }

    void the_effects_panel_of_a_token_data() {
        QTest::addColumn<QJsonObject>("minion");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<int>("least_rows");
        QTest::addColumn<QString>("first_row");
        // The two keywords and the status account for the three rows asked for; it is a lower
        // bound, as the raised attack may add more. An empty first_row means that the first line
        // is not compared.
        QTest::newRow("busy") << QJsonObject{{"uid", "m1"},
                                             {"name", "Marujo"},
                                             {"attack", 5},
                                             {"base_attack", 2},
                                             {"health", 2},
                                             {"tribe", "PIRATA"},
                                             {"keywords", QJsonArray{"PROVOCAR", "FURIA"}},
                                             {"statuses", QJsonArray{"MARCADO_PARA_MORRER"}}}
                              << "Tribo: Pirata · %1 efeito(s) ativo(s)" << 3 << "";
        // Without effects the count is 0, but the list still holds one row, the text that says so.
        QTest::newRow("plain") << QJsonObject{{"uid", "m1"}, {"attack", 1}, {"health", 1}}
                               << "0 efeito(s) ativo(s) em campo" << 1
                               << "Sem efeitos especiais aplicados no momento.";
    }
    void the_effects_panel_of_a_token() {
        QFETCH(QJsonObject, minion);
        QFETCH(QString, subtitle);
        QFETCH(int, least_rows);
        QFETCH(QString, first_row);
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), with_own(match, {}, QJsonArray{minion}));
        match.settle();
        BoardMinion* token = board->_board_tokens.value("m1");
        QVERIFY(token);
        emit token->token_hovered(token->card_data, true);
        QVERIFY(board->_hover_inspector->is_visible());
        QCOMPARE(board->_hover_inspector->position(), QPointF(22, 300));
        QVERIFY(board->_board_effects_tooltip->is_visible());
        // The expected number comes from get_active_effects, so the test checks that the subtitle
        // agrees with that function and does not fix a count of its own.
        const int effects = int(BoardMinion::get_active_effects(token->card_data).size());
        QCOMPARE(board->_tooltip_subtitle_lbl->text(),
                 subtitle.contains(u"%1") ? subtitle.arg(effects) : subtitle);
        QVERIFY(int(board->_tooltip_effects_vbox->children().size()) >= least_rows);
        if (!first_row.isEmpty()) {
            auto* line = qobject_cast<Label*>(board->_tooltip_effects_vbox->children().front());
            QVERIFY(line);
            QCOMPARE(line->text(), first_row);
        }
        // Beside the token, right of it, at the size of its content: its wrapped lines measured at
        // their width, so it is not pushed up over the opponent's hero.
        const QRectF drawn = token->global_transform().mapRect(token->rect());
        QCOMPARE(board->_board_effects_tooltip->position().x(), drawn.right() + 14);
        const QSizeF fitted = board->_board_effects_tooltip->minimum_size();
        QCOMPARE(board->_board_effects_tooltip->size(), fitted);
        QVERIFY(fitted.height() < 300);
        // The panel starts 10 above the token, but not higher than 64 and with 24 left free at the
        // bottom. At a height of 280 the lowest y is 1080 - 280 - 24 = 776. The inner max keeps
        // the upper bound from falling below 64, which std::clamp requires.
        QCOMPARE(board->_board_effects_tooltip->position().y(),
                 std::clamp(drawn.top() - 10, 64.0, std::max(64.0, 1080 - fitted.height() - 24)));
        match.settle();
        QCOMPARE(board->_board_effects_tooltip->size(), board->_board_effects_tooltip->minimum_size());
        emit token->token_hovered(token->card_data, false);
        QVERIFY(!board->_hover_inspector->is_visible());
        QVERIFY(!board->_board_effects_tooltip->is_visible());
    }

    void hover_is_ignored_while_a_preview_shows() {
        MatchRig match;
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"),
                      with_own(match, {}, QJsonArray{QJsonObject{{"uid", "m1"}, {"name", "Marujo"}}}));
        BoardMinion* token = board->_board_tokens.value("m1");
        emit token->token_long_pressed(token->card_data, true);
        QVERIFY(board->_long_press_active);
        QVERIFY(board->_board_effects_tooltip->is_visible());
        const QPointF zoomed_at = board->_hover_inspector->position();
        // The pointer leaving the token would normally hide the card. During a long press the
        // signal must change nothing, neither position nor visibility; only the end of the press
        // closes the preview.
        emit token->token_hovered(token->card_data, false);
        QCOMPARE(board->_hover_inspector->position(), zoomed_at);
        QVERIFY(board->_hover_inspector->is_visible());
        emit token->token_long_pressed(token->card_data, false);
        QVERIFY(!board->_long_press_active);
        QVERIFY(!board->_board_effects_tooltip->is_visible());
    }

    // On the phone a long press on a hand card also opens the fan and focuses that card, and the
    // zoom is 2.05 instead of 1.85. Hiding the preview gives up the focus but leaves the fan open.
    void a_phone_hand_source_takes_the_focus() {
        MatchRig match(QSizeF(1920, 1080), true);
        BattleBoard* board = match.enter();
        match.deliver(QStringLiteral("STATE_UPDATE"), with_own(match, hand_of(3), {}));
        CardUI* card = board->_hand_card_uis[2];
        board->_on_card_long_pressed(card, true);
        QVERIFY(board->_android_hand_expanded);
        QCOMPARE(board->_hand_focus_uid, QStringLiteral("h2"));
        QCOMPARE(board->_hover_inspector->scale(), QPointF(2.05, 2.05));
        board->_hide_card_preview();
        QVERIFY(board->_hand_focus_uid.isEmpty());
        QVERIFY(board->_android_hand_expanded);
    }
};

VD_TEST(TestMatchPreviews)
#include "test_match_previews.moc"
