/*
 * Loads match fixtures into a MatchRig and checks what the board shows. Two of the tests take
 * their rows from SceneAudit::add_window_rows, run the fixture for six seconds and fail with the
 * audit's own fault lines; one of them also opens a reading aid or message first. The third test
 * leaves the audit out and measures message fonts at three window sizes. A row builds its own rig,
 * so nothing opened in one row reaches the next.
 */
#include "match_rig.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/token/board_minion.h"

#include <QTest>

using vd::test::MatchRig;
using vd::test::SceneAudit;

// Every match fixture, at the default window, at full HD and in the phone layout, and with each
// reading aid and message open: the scene audit finds nothing a player would see go wrong.
class TestMatchSceneAudit : public QObject {
    Q_OBJECT

private slots:
    void every_fixture_holds_up_data() {
        SceneAudit::add_window_rows("fixture",
                                    {"opening", "midgame", "field_choice", "window_choice", "leniency",
                                     "no_winner", "story_win", "story_loss", "ai_loss", "pvp_loss"});
    }
    void every_fixture_holds_up() {
        QFETCH(QString, fixture);
        QFETCH(SceneAudit::Window, window);
        MatchRig match(window);
        match.enter_with(fixture);
        match.run_for(6.0); // the intro, the flights and the effects have played
        const QStringList faults = match.audit();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void the_reading_aids_and_messages_hold_up_data() {
        SceneAudit::add_window_rows("aid",
                                    {"card detail", "token detail", "effects panel", "toast", "banner"});
    }
    void the_reading_aids_and_messages_hold_up() {
        QFETCH(QString, aid);
        QFETCH(SceneAudit::Window, window);
        MatchRig match(window);
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        match.run_for(6.0);
        // The branches below index the first hand card and use token c2, so a fixture without them
        // has to stop here instead of crashing.
        QVERIFY(!board->_hand_card_uis.isEmpty());
        BoardMinion* token = board->_board_tokens.value(QStringLiteral("c2"));
        QVERIFY(token);
        Element* shown = nullptr;
        // The card and token signals are emitted directly, so the board's own handlers open the
        // panels without any gesture timing. A row name not listed here falls through to the
        // banner branch.
        if (aid == u"card detail") {
            emit board->_hand_card_uis[0]->card_long_pressed(board->_hand_card_uis[0], true);
            shown = board->_long_press_detail_panel;
        } else if (aid == u"token detail") {
            emit token->token_long_pressed(token->card_data, true);
            shown = board->_board_effects_tooltip;
        } else if (aid == u"effects panel") {
            emit token->token_hovered(token->card_data, true);
            shown = board->_board_effects_tooltip;
        } else if (aid == u"toast") {
            board->_show_toast(QStringLiteral("Mana insuficiente para jogar esta carta."));
            shown = board->_toast_lbl;
        } else {
            board->_show_prompt_banner(QStringLiteral("Escolha um alvo para a carta"));
            // The cancel button is shown by hand so that the audit also covers the row with the
            // button in it.
            board->_prompt_cancel_btn->show();
            shown = board->_prompt_banner_row;
        }
        match.settle();
        QVERIFY(shown->is_visible_in_tree());
        // The cast gives null for anything that is not a PanelContainer, and the size check is
        // then skipped.
        if (auto* panel = qobject_cast<PanelContainer*>(shown)) {
            // The frame holds its content: nothing of the panel lies outside its own rectangle.
            QCOMPARE(panel->size(), panel->minimum_size());
        }
        const QStringList faults = match.audit();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void messages_keep_13_px_at_any_window_data() {
        QTest::addColumn<QSizeF>("window");
        QTest::newRow("the default window") << QSizeF(1280, 720);
        QTest::newRow("a laptop's") << QSizeF(1664, 936);
        QTest::newRow("full hd") << QSizeF(1920, 1080);
    }
    void messages_keep_13_px_at_any_window() {
        QFETCH(QSizeF, window);
        MatchRig match(window);
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        match.settle();
        const qreal scale = match.host.tree().content_scale();
        // Converts a font's size in the scene to pixels in the window. At a scale of 0.9 a 14 px
        // font shows at 12.6 and fails the limit, while 15 px shows at 13.5 and passes. A font set
        // in points reports -1 and fails too.
        const auto px = [scale](const QFont& font) { return font.pixelSize() * scale; };
        for (const qreal shown :
             {px(board->_toast_lbl->style().font), px(board->_prompt_banner_lbl->style().font),
              px(board->_prompt_cancel_btn->text_style().font), px(board->_story_rule_lbl->style().font)}) {
            QVERIFY2(shown >= 13.0, qPrintable(QString::number(shown)));
        }
        if (window.width() >= 1920) { // a window that shows the screen whole keeps the sizes as drawn
            QCOMPARE(board->_toast_lbl->style().font.pixelSize(), 14);
            QCOMPARE(board->_prompt_banner_lbl->style().font.pixelSize(), 18);
            QCOMPARE(board->_prompt_cancel_btn->text_style().font.pixelSize(), 13);
        }
        // The toast's line is as tall as its text needs.
        QVERIFY(board->_toast_lbl->size().height() >= board->_toast_lbl->minimum_size().height());
    }
};

VD_TEST(TestMatchSceneAudit)
#include "test_match_scene_audit.moc"
