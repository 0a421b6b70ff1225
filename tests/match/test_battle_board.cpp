/*
 * Drives the match screen headlessly and checks what it shows after snapshots, input and frames.
 * Apart from the plain table of token factors, the tests build a MatchRig of their own, hand the
 * session packets, enter the board and then read its underscored members directly. Snapshots reach
 * the board through the session, or in one test straight through _apply_state, while clicks,
 * touches and keys go through the tree's input router. Layout, the targeting arrow and screen
 * switches take effect in a frame, so a test has to step the clock between causing such a change
 * and checking it.
 */
#include "match_rig.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/margin_container.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/polyline_element.h"
#include "platform/scene/shape_element.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/token/board_minion.h"

#include <QPointer>
#include <QTest>

using vd::test::MatchRig;

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once per row and reads its
// columns with QFETCH. The two names must therefore be changed together, and so must the column
// names and the QFETCH variables.
class TestBattleBoard : public QObject {
    Q_OBJECT

    static QList<int> band_heights(BattleBoard* board) {
        // Heights come back in the order of _bands, rounded to whole pixels, so the expected lists
        // must follow that same order.
        QList<int> heights;
        for (Control* band : board->_bands) {
            heights << qRound(band->size().height());
        }
        return heights;
    }

private slots:
    // Both rows add up to 1064 of the window's 1080 pixels. The phone gives 14 more to the second
    // band and 26 more to the fourth, taking 27 from the third and 13 from the fifth.
    void bands_share_the_height_by_stretch_and_minimum_data() {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QList<int>>("heights");
        QTest::newRow("pc") << false << QList<int>{76, 150, 426, 208, 204};
        QTest::newRow("phone") << true << QList<int>{76, 164, 399, 234, 191};
    }
    void bands_share_the_height_by_stretch_and_minimum() {
        QFETCH(bool, phone);
        QFETCH(QList<int>, heights);
        // The phone flag reaches the board as a program argument that the rig passes at launch,
        // which is why _arena_mobile is checked before any of the sizes.
        MatchRig match(QSizeF(1920, 1080), phone);
        BattleBoard* board = match.enter();
        QVERIFY(board);
        // Four frames let the bands reach their final sizes before they are measured.
        match.settle();
        QCOMPARE(board->_arena_mobile, phone);
        const QList<int> got = band_heights(board);
        // The count is checked first because the loop indexes the list up to 4, and reading past
        // the end of a QList is an error.
        QCOMPARE(got.size(), 5);
        for (int i = 0; i < 5; ++i) {
            // One pixel of tolerance absorbs the rounding in band_heights, so 425 to 427 passes
            // for an expected 426.
            QVERIFY2(qAbs(got[i] - heights[i]) <= 1,
                     qPrintable(QStringLiteral("band %1: %2").arg(i + 1).arg(got[i])));
        }
        // The rows are a token high at the factor of the building moment; the slot a token big.
        const qreal factor = BattleBoard::board_token_factor_for(1920, phone);
        // At 1920 the factor is 1156 / 868, about 1.332, so the row's minimum height is about
        // 186.5 and the slot about 165.1 by 186.5.
        QCOMPARE(board->_player_board_row->custom_minimum_size().height(), 140 * factor);
        QCOMPARE(board->_drop_preview_slot->custom_minimum_size(), QSizeF(124 * factor, 140 * factor));
        // The slot starts without a parent, so no element would free it along with its children;
        // leaving_frees_a_detached_drop_slot_once covers that case.
        QVERIFY(!board->_drop_preview_slot->parent_element());
        // On the phone the hand is the screen's own child, drawn over the HUD layer.
        if (phone) {
            // The parent is checked before the index, since comparing positions only tells the
            // drawing order among children of the same element.
            QCOMPARE(board->_player_hand_container->parent_element(), board);
            QVERIFY(board->_player_hand_container->index_in_parent() > board->_arena_hud->index_in_parent());
            // The hand lies outside the column of bands here, so its height on the screen has to
            // match the slot that keeps its place there.
            QCOMPARE(board->_player_hand_container->global_position().y(),
                     board->_mobile_hand_slot->global_position().y());
            // 0.46 × 1920 is 883.2, so the cap of 860 wins and the expected width is 1720.
            QCOMPARE(board->_choice_overlay->custom_minimum_size().width(), 2 * qMin(860.0, 0.46 * 1920));
        } else {
            QCOMPARE(board->_player_hand_container->parent_element(), board->_main_vbox);
        }
    }

    // The rows fit (width − 764) / 868, held between 1.0 and an upper limit of 1.4 on the PC or
    // 1.6 on the phone. At 1632 this gives exactly 1.0, at 1920 it gives 1156 / 868 on both, and
    // at 2400 it would give about 1.88, which the phone cuts to 1.6.
    void token_factor_follows_the_width_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<qreal>("factor");
        QTest::newRow("narrow") << 1280.0 << false << 1.0;
        QTest::newRow("1632") << 1632.0 << true << 1.0;
        QTest::newRow("1920 pc") << 1920.0 << false << 1156.0 / 868;
        QTest::newRow("1920 phone") << 1920.0 << true << 1156.0 / 868;
        QTest::newRow("2280 pc") << 2280.0 << false << 1.4;
        QTest::newRow("2400 phone") << 2400.0 << true << 1.6;
        QTest::newRow("2560 pc") << 2560.0 << false << 1.4;
        QTest::newRow("2560 phone") << 2560.0 << true << 1.6;
    }
    void token_factor_follows_the_width() {
        QFETCH(qreal, width);
        QFETCH(bool, phone);
        QFETCH(qreal, factor);
        QCOMPARE(BattleBoard::board_token_factor_for(width, phone), factor);
    }

    void off_the_tree_the_factor_assumes_1920() {
        MatchRig match;
        // This board never becomes the host's screen, so it has no window width to read. It is
        // declared after the rig and so destroyed before it, while the session is still registered
        // as a service.
        BattleBoard detached;
        QCOMPARE(detached.board_token_factor(), 1156.0 / 868);
    }

    void the_tree_has_its_names_and_drawing_orders() {
        MatchRig match;
        BattleBoard* board = match.enter();
        QCOMPARE(board->find("ArenaHUD"), board->_arena_hud);
        QCOMPARE(board->find("VFXOverlayLayer"), board->_vfx_overlay_layer);
        QVERIFY(board->_arena_hud->index_in_parent() > board->_main_vbox->index_in_parent());
        QCOMPARE(board->child_at(0), board->_sfx);
        QCOMPARE(board->find("BattleSfx"), board->_sfx);
        // The checks return from the lambda, not from the test: a null element is recorded as a
        // failure and left before it is dereferenced, and the calls below still run. The last
        // argument is the expected hidden state, false for the layers that stay visible from the
        // start.
        const auto order = [](Element* element, int z, bool hidden = true) {
            QVERIFY(element);
            QCOMPARE(element->effective_z(), z);
            QCOMPARE(!element->is_visible(), hidden);
        };
        order(board->_targeting_arrow, BattleBoard::Z_ARROW);
        order(board->_targeting_arrow_head, BattleBoard::Z_ARROW_HEAD);
        order(board->_vfx_layer, BattleBoard::Z_VFX, false);
        order(board->_board_effects_tooltip, BattleBoard::Z_EFFECTS_PANEL);
        order(board->_choice_overlay, BattleBoard::Z_CHOICE);
        order(board->_hover_inspector, BattleBoard::Z_INSPECTOR);
        order(board->_game_over_overlay, BattleBoard::Z_GAME_OVER);
        order(board->_long_press_detail_panel, BattleBoard::Z_LONG_PRESS_PANEL);
        order(board->_match_menu_panel, BattleBoard::Z_MENU_PANEL);
        order(board->_prompt_banner_row, BattleBoard::Z_PROMPT_BANNER);
        order(board->_toast_lbl, BattleBoard::Z_TOAST, false);
        // The effects (their own orders reach 53 above their layer) stay under every window and
        // reading aid, and the messages over the HUD's parts.
        int hud_top = 0;
        // The highest effective order among the HUD's direct children is measured rather than
        // written down, so a new HUD part raised above the messages makes the check below fail.
        for (const Element* part : board->_arena_hud->children()) {
            hud_top = std::max(hud_top, part->effective_z());
        }
        QVERIFY(BattleBoard::Z_PROMPT_BANNER > hud_top && BattleBoard::Z_TOAST > hud_top);
        for (const Element* overlay : std::initializer_list<const Element*>{
                 board->_game_over_overlay, board->_choice_overlay, board->_intro_overlay,
                 board->_intro_backdrop, board->_leave_confirm_overlay, board->_mulligan_overlay.data(),
                 board->_long_press_detail_panel, board->_board_effects_tooltip, board->_prompt_banner_row,
                 board->_toast_lbl}) {
            // Some of these overlays may not exist at this point, and only those that do are
            // compared.
            if (overlay) {
                QVERIFY2(overlay->effective_z() > BattleBoard::Z_EFFECTS_TOP, qPrintable(overlay->name()));
            }
        }
        QVERIFY(BattleBoard::Z_TOAST > BattleBoard::Z_MULLIGAN); // a refusal shows over the opening swap
        QCOMPARE(board->_room_lbl->text(), QStringLiteral("Turno 1"));
        QCOMPARE(board->_match_menu_btn->text(), QStringLiteral("☰  Menu"));
        QVERIFY(board->_toast_lbl->is_visible());
        QCOMPARE(board->_prompt_banner_row->position(), QPointF(540, 64));
    }

    void leaving_frees_a_detached_drop_slot_once_data() {
        QTest::addColumn<bool>("in_row");
        QTest::newRow("detached") << false;
        QTest::newRow("in the row") << true;
    }
    void leaving_frees_a_detached_drop_slot_once() {
        QFETCH(bool, in_row);
        // The guarded pointer is declared outside the rig's block and turns null when the slot is
        // destroyed, so it can be tested without touching freed memory.
        QPointer<PanelContainer> slot;
        {
            MatchRig match;
            BattleBoard* board = match.enter();
            slot = board->_drop_preview_slot.data();
            if (in_row) {
                // In this case the row is the slot's parent and frees it with its children, so the
                // board must not delete it a second time.
                board->_player_board_row->add_child(slot);
            }
            // The switch is applied in the next frame, hence the step. The checks follow while the
            // rig is still alive, so they prove that leaving the screen frees the slot, not the
            // rig's teardown.
            match.host.change_screen(BattleBoard::LOBBY_SCREEN);
            match.step();
            // The lobby registered by the rig is a plain Element, so the cast in board() gives
            // null once the match screen has gone.
            QVERIFY(!match.board());
            QVERIFY(!slot);
        }
    }

    void entering_applies_the_current_snapshot_at_once() {
        MatchRig match;
        // enter_with hands over the packet before the board exists, so the board has to take the
        // state from the session on entering. Nothing may remain queued afterwards.
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        QCOMPARE(board->_room_lbl->text(), QStringLiteral("Turno 5"));
        QCOMPARE(board->_state, match.session().current_state());
        QVERIFY(board->_pending_states.isEmpty());
    }

    void entering_empty_waits_for_the_first_snapshot() {
        MatchRig match;
        BattleBoard* board = match.enter();
        QVERIFY(board->_state.isEmpty());
        QCOMPARE(board->_room_lbl->text(), QStringLiteral("Turno 1"));
        // No frame is stepped between the packet and the check: with nothing holding it back, a
        // snapshot is applied while the session handles the packet.
        match.deliver_fixture(QStringLiteral("MATCH_STARTED"), QStringLiteral("midgame"),
                              {{"global_turn_number", 2}});
        QCOMPARE(board->_room_lbl->text(), QStringLiteral("Turno 2"));
        // Snapshots are applied in arrival order, a rematch's start included.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"),
                              {{"global_turn_number", 3}});
        // The turn goes from 3 back to 1 here, so a snapshot cannot be turned away for having a
        // lower turn number than the one on show.
        match.deliver_fixture(QStringLiteral("MATCH_STARTED"), QStringLiteral("opening"),
                              {{"match_id", "fx_next"}});
        QCOMPARE(board->_room_lbl->text(), QStringLiteral("Turno 1"));
        QCOMPARE(Json::get_string(board->_state, u"match_id"), QStringLiteral("fx_next"));
    }

    // The room code is trimmed before use: "  K7Q2 " appears as "Sala K7Q2", and a code of spaces
    // alone counts as no room, leaving just the turn. An empty banner column means the story
    // banner must be hidden.
    void header_and_banner_texts_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QString>("turn_banner");
        QTest::newRow("plain") << "midgame"
                               << ""
                               << "Turno 5"
                               << ""
                               << "SEU TURNO";
        QTest::newRow("room") << "midgame"
                              << "  K7Q2 "
                              << "Sala K7Q2 · Turno 5"
                              << ""
                              << "SEU TURNO";
        QTest::newRow("blank room") << "midgame"
                                    << "   "
                                    << "Turno 5"
                                    << ""
                                    << "SEU TURNO";
        QTest::newRow("story")
            << "story_win"
            << ""
            << "Turno 5"
            << "MODO HISTÓRIA · A Noite do Sertão ★ CHEFE vs Lobisomem do Cerrado — Regra (Lua "
               "Cheia): Lacaios inimigos começam com +1 de Ataque."
            << "TURNO DO OPONENTE";
    }
    void header_and_banner_texts() {
        QFETCH(QString, fixture);
        QFETCH(QString, room);
        QFETCH(QString, header);
        QFETCH(QString, banner);
        QFETCH(QString, turn_banner);
        MatchRig match;
        // The packet is delivered by hand because enter_with has no way to pass a room code, which
        // the rig adds only to MATCH_STARTED.
        match.deliver(QStringLiteral("MATCH_STARTED"), match.fixture(fixture), room);
        BattleBoard* board = match.enter();
        QCOMPARE(board->_room_lbl->text(), header);
        QCOMPARE(board->_story_rule_banner->is_visible(), !banner.isEmpty());
        if (!banner.isEmpty()) {
            QCOMPARE(board->_story_rule_lbl->text(), banner);
            QCOMPARE(board->_last_story_stage_id, QStringLiteral("chupacabra_1_1"));
        }
        QCOMPARE(board->_turn_banner_lbl->text(), turn_banner);
        // The turn text is set even while its label is hidden, so text and visibility are checked
        // apart.
        QVERIFY(!board->_turn_banner_lbl->is_visible());
        // The rule text comes from the snapshot and must be shown literally, without its
        // characters being read as markup.
        QVERIFY(!board->_story_rule_lbl->is_markup());
    }

    // The readout has an order of its own: immortality is written last in the override but comes
    // second in the text. The override gives fields for one player only, and since the board
    // refuses a snapshot with fewer than two, the fixture's other player has to survive the merge.
    void the_synergy_readout_lists_the_marks_in_order() {
        MatchRig match;
        BattleBoard* board = match.enter_with(
            QStringLiteral("midgame"),
            {{"players", QJsonArray{QJsonObject{
                             {"spells_played_this_turn", 1}, {"hero_shield", true}, {"hero_immortal", 1}}}}});
        QCOMPARE(board->_player_synergy_lbl->text(),
                 QStringLiteral("Ritual Pronta · Imortal no Turno · Corpo Fechado"));
    }

    // Each row breaks one need of the board: there must be two players, the viewer's index must
    // fall within the list, and every player must be an object.
    void records_that_cannot_be_drawn_change_nothing_data() {
        QTest::addColumn<QJsonObject>("snapshot");
        QTest::newRow("empty") << QJsonObject();
        QTest::newRow("one player") << QJsonObject{{"match_id", "x"}, {"players", QJsonArray{QJsonObject()}}};
        QTest::newRow("viewer index 3")
            << QJsonObject{{"viewer_player_index", 3}, {"players", QJsonArray{QJsonObject(), QJsonObject()}}};
        QTest::newRow("record not an object") << QJsonObject{{"players", QJsonArray{QJsonObject(), 4}}};
    }
    void records_that_cannot_be_drawn_change_nothing() {
        QFETCH(QJsonObject, snapshot);
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        const QJsonObject before = board->_state;
        // A pending mode is set so that the test also notices a refusal that comes too late, after
        // the interaction has already been cancelled.
        board->_pending_mode = QStringLiteral("ATTACK_TARGET");
        // Calling _apply_state directly puts the refusal to the board itself, with no session in
        // between.
        board->_apply_state(snapshot);
        QCOMPARE(board->_state, before);
        QCOMPARE(board->_pending_mode, QStringLiteral("ATTACK_TARGET"));
        QCOMPARE(board->_room_lbl->text(), QStringLiteral("Turno 5"));
    }

    // One Escape or Back undoes one thing at a time. The test walks down that order, so each press
    // depends on the state the press before it left behind.
    void escape_back_and_right_press() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        auto* confirm = new Element(board); // the leave confirmation's place
        confirm->hide();
        board->_leave_confirm_overlay = confirm;
        auto* intro = new Element(board);
        board->_intro_overlay = intro;

        // The intro first, then the pending mode, then the leave request.
        board->_pending_mode = QStringLiteral("PLAY_CARD_TARGET");
        match.key(Qt::Key_Escape);
        QCOMPARE(board->_pending_mode, QStringLiteral("PLAY_CARD_TARGET"));
        QVERIFY(!confirm->is_visible());
        // While the intro was visible it took the key and the pending mode survived; only with it
        // hidden does the next Escape reach the mode.
        intro->hide();
        match.key(Qt::Key_Escape);
        QVERIFY(board->_pending_mode.isEmpty());
        QVERIFY(!confirm->is_visible());
        match.key(Qt::Key_Escape);
        QVERIFY(confirm->is_visible());
        // The back key follows the same path as Escape: with the confirmation open, it closes it
        // instead of asking again.
        match.key(Qt::Key_Back);
        QVERIFY(!confirm->is_visible());

        // A right press ends the interaction and still reaches the elements.
        board->_pending_mode = QStringLiteral("ATTACK_TARGET");
        int presses = 0;
        // The overlay is shown to have an element under the pointer that can report the press; the
        // frame stepped below lets it be laid out before its centre is read.
        board->_game_over_overlay->show();
        connect(board->_game_over_overlay, &Element::pointer_input, this,
                [&](PointerEvent* e) { presses += e->type == PointerEvent::Type::Press; });
        match.step();
        const QPointF centre =
            board->_game_over_overlay->to_global(board->_game_over_overlay->rect().center());
        match.host.tree().input().pointer_press(centre, Qt::RightButton);
        match.host.tree().input().pointer_release(centre, Qt::RightButton);
        QVERIFY(board->_pending_mode.isEmpty());
        QCOMPARE(presses, 1);

        // A board choice without a pass option cannot be dismissed; with one, it is answered.
        board->_pending_mode = QStringLiteral("CHOICE_TARGET");
        // An index of −1 means that the choice offers no pass, so Escape must leave the mode
        // pending and the match on screen.
        board->_choice_target_pass_index = -1;
        match.key(Qt::Key_Escape);
        QCOMPARE(board->_pending_mode, QStringLiteral("CHOICE_TARGET"));
        QCOMPARE(match.host.current_name(), BattleBoard::SCREEN_NAME);
    }

    // With the match over there is nothing to confirm: a single back request goes to the lobby and
    // also empties the session's state, so a later entry does not start from the finished match.
    void the_back_request_after_the_end_leaves_at_once() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("ai_loss"));
        QVERIFY(board->_game_over_overlay->is_visible());
        match.key(Qt::Key_Back);
        match.step();
        QCOMPARE(match.host.current_name(), BattleBoard::LOBBY_SCREEN);
        QVERIFY(match.session().current_state().isEmpty());
    }

    // On the phone, a touch outside the expanded hand or the preview only closes them when it lifts;
    // the next touch at the same place reaches the element there.
    void the_phone_captures_touches_around_the_hand_and_preview() {
        MatchRig match(QSizeF(1920, 1080), true);
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        match.settle();
        InputRouter& input = match.host.tree().input();
        Button* beneath = board->_match_menu_btn;
        const QPointF on_button = beneath->to_global(beneath->rect().center());
        int presses = 0;
        connect(beneath, &Button::pressed, this, [&] { ++presses; });

        // The flag is set directly, without playing the gesture that expands the hand. The press,
        // the small move and the release then form one captured touch, none of which may reach the
        // button.
        board->_android_hand_expanded = true;
        input.pointer_press(on_button, Qt::LeftButton, true);
        input.pointer_move(on_button + QPointF(3, 0), Qt::LeftButton, true);
        QVERIFY(board->_android_hand_expanded); // closes only when the finger lifts
        input.pointer_release(on_button, Qt::LeftButton, true);
        QVERIFY(!board->_android_hand_expanded);
        QCOMPARE(presses, 0);
        vd::test::click(match.host.tree(), beneath);
        QCOMPARE(presses, 1);
        match.step();
        // The click went to the real menu button, so the menu is put back to closed before the
        // next touches.
        board->_set_match_menu_open(false);

        // A touch on the enlarged card stays on it: nothing closes, nothing beneath is pressed.
        board->_long_press_active = true;
        board->_hover_inspector->show();
        const QPointF on_card = board->_hover_inspector->to_global(QPointF(100, 100));
        input.pointer_press(on_card, Qt::LeftButton, true);
        input.pointer_release(on_card, Qt::LeftButton, true);
        QVERIFY(board->_long_press_active);
        // Touches taken by the overlay are kept by their id, 0 for this one. A touch that starts
        // on the card must not be added, or lifting it would dismiss the preview.
        QVERIFY(!board->_card_overlay_touches.contains(0));
        QVERIFY(!board->_dismiss_card_overlay);
        // The mouse is a pointer of its own: its press outside is taken and dismisses on release.
        input.pointer_press(on_button, Qt::LeftButton);
        // The mouse has a flag of its own instead of an entry among the touch ids, and it is
        // cleared on release. The press count stays at 1 because the button beneath never sees
        // this click.
        QVERIFY(board->_card_overlay_mouse);
        input.pointer_release(on_button, Qt::LeftButton);
        QVERIFY(!board->_card_overlay_mouse);
        QCOMPARE(presses, 1);
    }

    void the_arrow_follows_the_pointer_while_a_mode_is_pending() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        board->_pending_mode = QStringLiteral("ATTACK_TARGET");
        board->_arrow_origin = QPointF(800, 600);
        // The pointer is only about 14 pixels from the origin, too short for a direction, so the
        // arrow ends 120 above it: 600 − 120 = 480. The next point is about 360 away and is
        // followed exactly.
        match.host.tree().input().pointer_move(QPointF(810, 590), Qt::NoButton);
        match.step();
        QVERIFY(board->_targeting_arrow->is_visible());
        QCOMPARE(board->_targeting_arrow->points().last(), QPointF(800, 480)); // too near: straight up
        match.host.tree().input().pointer_move(QPointF(1000, 300), Qt::NoButton);
        match.step();
        QCOMPARE(board->_targeting_arrow_head->position(), QPointF(1000, 300));
        // Cancelling clears the mode, and the arrow and its head are hidden by the frame that
        // follows.
        board->_cancel_pending_interaction();
        match.step();
        QVERIFY(!board->_targeting_arrow->is_visible());
        QVERIFY(!board->_targeting_arrow_head->is_visible());
    }

    void a_settled_idle_frame_leaves_the_tree_clean() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        match.settle(6);
        match.run_for(2.0);           // the turn flash has played and the tokens' summons ended
        board->push_animation_lock(); // and the running clock stands still
        match.step();
        // The frame before this one absorbs whatever the lock itself changed, so any mark found
        // later comes from the two idle frames. A screen that marks itself dirty while idle would
        // be redrawn without end.
        match.host.tree().clear_dirty();
        const int passes = board->_layout_passes;
        match.step();
        match.step();
        QVERIFY(!match.host.tree().is_dirty());
        QCOMPARE(board->_layout_passes, passes);
    }

    void layout_requests_of_one_frame_give_one_pass() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        match.run_for(2.0); // the tokens' summons end
        // Passes are compared with this count, not with zero, because entering and the summons
        // have already caused some.
        const int passes = board->_layout_passes;
        board->_queue_arena_layout();
        board->_queue_arena_layout();
        // Together with the two calls above, the snapshot asks for a layout again before any frame
        // has run, and the single step must serve them all in one pass.
        match.deliver_fixture(QStringLiteral("STATE_UPDATE"), QStringLiteral("midgame"));
        match.step();
        QCOMPARE(board->_layout_passes, passes + 1);
        match.host.tree().set_size(QSizeF(2400, 1200));
        match.settle();
        QCOMPARE(board->_match_menu_btn->position(), QPointF(16, 14));
        // The chip is anchored by its right edge, 16 from the window's side, so its position plus
        // its width must be 2384 whatever the length of its text.
        QCOMPARE(board->_room_chip->position().x() + board->_room_chip->size().width(), 2400.0 - 16);
        // A window smaller than 1920 × 1080 shows the screen at that size, scaled down.
        match.host.tree().set_size(QSizeF(1600, 900));
        match.settle();
        // 1600 × 900 is 1920 × 1080 scaled by 5/6. The board keeps its own coordinates, so the
        // chip's right edge is expected at 1904 and not at 1584.
        QCOMPARE(board->size(), QSizeF(1920, 1080));
        QCOMPARE(board->_room_chip->position().x() + board->_room_chip->size().width(), 1920.0 - 16);
    }
};

VD_TEST(TestBattleBoard)
#include "test_battle_board.moc"
