// The studio's share-code side: the paste window, importing a code into the deck and the
// selection, and copying the deck's code to the clipboard.
#include "platform/platform_identity.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/text_area.h"
#include "platform/scene/controls/text_field.h"
#include "studio_rig.h"
#include "support/test_registry.h"
#include "ui/deck/deck_code_codec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace vd::test;

namespace {
// A display for the clipboard reader while the object lives.
struct ClipboardShown {
    // Members are initialised before the constructor's body runs, so this holds the old driver
    // name before "xcb" replaces it.
    QString before = PlatformIdentity::instance().display_driver_name();
    // The driver name is what lets the studio's clipboard reader see the text. Under the headless
    // name it reads the clipboard as empty, whatever was put there.
    explicit ClipboardShown(const QString& text) {
        PlatformIdentity::instance().set_display_driver_name(QStringLiteral("xcb"));
        QGuiApplication::clipboard()->setText(text);
    }
    // Only the driver name is put back; the text stays on the clipboard. A test that depends on
    // the clipboard's content has to set it itself.
    ~ClipboardShown() { PlatformIdentity::instance().set_display_driver_name(before); }
};
// Builds the code of a deck named "Colado" without the quest flag. It also encodes locked or
// conflicting cards without complaint, which is how the refusal rows get codes that fail only on
// import.
QString code(const QStringList& cards, const QString& hero_class = QStringLiteral("CHUPACABRA"),
             const QString& orixa = {}) {
    return DeckCodeCodec::encode_deck(QStringLiteral("Colado"), hero_class, orixa, false, cards);
}
} // namespace

// Each test enters the studio through a StudioRig and drives the paste window by its buttons or by
// the handlers behind them. It then checks three places that must agree after an import: the
// editor's deck, the session's selection and the toast. A refused import has to leave the first
// two alone.
class TestDeckShareCodeWindow : public QObject {
    Q_OBJECT
private slots:
    void a_twelve_card_import_is_equipped_at_once() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with(full_fixture_deck(), QStringLiteral("d1"));
        // An attempt to add a patron to the open deck d1 comes first, so the checks for an empty
        // id, undo stack and patron are not made on a freshly opened deck.
        studio->_editor->_add_card_to_deck(rig.db().get_card("orixa_ogum"));
        // The code sits between other words, as when a whole message is copied. The import has to
        // find it in the text.
        ClipboardShown clipboard("titulo\n" + code(full_fixture_deck().mid(0, 12)) + " fim");
        studio->_paste_site_btn->pressed();
        QVERIFY(studio->_share->_paste_modal->is_visible());
        QVERIFY(studio->_share->_paste_error_lbl->text().isEmpty());
        studio->_share->_paste_import_btn->pressed();
        QVERIFY(!studio->_share->_paste_modal->is_visible());
        QCOMPARE(
            studio->_toast_lbl->text(),
            QString::fromUtf8(
                "✓ Deck 'Colado' (Seu Chupacabra · 12/30) colado! Clique em SALVAR BARALHO para guardar."));
        QCOMPARE(studio->_editor->_deck_cards.size(), 12);
        // 12 of 30 cards are enough to equip the deck but not to save it.
        QVERIFY(studio->_saved->_save_btn->is_disabled());
        // The import lets go of d1. If the id stayed, a later save would overwrite that deck with
        // the pasted cards.
        QVERIFY(studio->_editor->_editing_deck_id.isEmpty());
        QVERIFY(studio->_editor->_deck_dirty);
        QVERIFY(studio->_editor->_undo_stack.isEmpty());
        QVERIFY(studio->_editor->_active_orixa_id.isEmpty());
        // The session is changed by the import itself, without leaving the studio. The empty id
        // with the dirty flag marks a selection that matches no saved deck.
        const GameSession& s = rig.session();
        QCOMPARE(s.selected_deck_cards.size(), 12);
        QVERIFY(s.selected_deck_id.isEmpty());
        QCOMPARE(s.selected_deck_name, QStringLiteral("Colado"));
        QVERIFY(s.selected_deck_dirty);
    }

    // A player's name is never a format string: each placeholder-like text is shown as it came.
    void an_imported_name_is_shown_as_typed_data() { add_outside_name_rows(); }
    void an_imported_name_is_shown_as_typed() {
        QFETCH(QString, name);
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with(full_fixture_deck());
        studio->_share->_on_paste_deck_pressed();
        // The text is set straight into the field, so this test needs no clipboard. The expected
        // toast is joined with + rather than arg(), which would itself replace a "%1" in the name.
        studio->_share->_paste_text->set_text(DeckCodeCodec::encode_deck(
            name, QStringLiteral("CHUPACABRA"), QString(), false, full_fixture_deck().mid(0, 12)));
        studio->_share->_import_pasted_code();
        QCOMPARE(studio->_toast_lbl->text(),
                 QString::fromUtf8("✓ Deck '") + name +
                     QString::fromUtf8(
                         "' (Seu Chupacabra · 12/30) colado! Clique em SALVAR BARALHO para guardar."));
    }

    void another_class_switches_both_dropdowns() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with({"f01"});
        // The saved list is planted directly, as no server answers here. Its only deck belongs to
        // the class the code will switch to, so it can show up only if the drop-down is rebuilt
        // for the new class.
        studio->_saved->_saved_decks = {QJsonObject{{"id", "c1"},
                                                    {"name", "Cap"},
                                                    {"hero_class", "CAPITAO_CANGACO"},
                                                    {"cards", QJsonArray{"cap_only"}}}};
        // Leaves one step to undo. The import must drop it, or an undo would bring cards of the
        // old class into the new deck.
        studio->_editor->_add_card_to_deck(rig.db().get_card("f02"));
        ClipboardShown clipboard(code({"cap_only", "f01"}, "CAPITAO_CANGACO"));
        studio->_share->_on_paste_deck_pressed();
        studio->_share->_import_pasted_code();
        QCOMPARE(studio->_editor->_active_hero_class, QStringLiteral("CAPITAO_CANGACO"));
        // The two values name the same class differently: the editor holds the class key, the
        // drop-down's data holds the hero's id.
        QCOMPARE(studio->_editor->_hero_option->selected_data().toString(), QStringLiteral("hero_capitao"));
        // The entry for a new deck plus "Cap".
        QCOMPARE(studio->_saved->_saved_deck_option->item_count(), 2);
        QCOMPARE(studio->_saved->_saved_deck_option->items().item_text(1), QString::fromUtf8("✎ Cap (1)"));
        QVERIFY(studio->_editor->_undo_btn->is_disabled());
        QCOMPARE(studio->_browser->_tiles.first().id,
                 QStringLiteral("f07")); // the new class's collection (cost 0)
    }

    void the_ship_drops_an_imported_patron() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with({"f01"});
        // The code itself carries both the ship and a patron, which may not go together. The
        // import is accepted and the patron gives way, unlike rose and ship, which are refused.
        ClipboardShown clipboard(code({"capitao_o_navio_pirata", "f01"}, "CHUPACABRA", "orixa_exu"));
        studio->_share->_on_paste_deck_pressed();
        studio->_share->_import_pasted_code();
        QVERIFY(studio->_editor->_active_orixa_id.isEmpty());
        // The notice about the patron is added after the usual success text, so the player reads
        // both in one toast.
        QVERIFY(studio->_toast_lbl->text().endsWith(QStringLiteral("guardar. ") + DeckEditor::SEM_ORIXA_MSG));
        QVERIFY(rig.session().selected_orixa_id.isEmpty());
        // The patron choice stays locked while the ship is in the deck.
        QVERIFY(studio->_editor->_orixa_option->is_disabled());
    }

    void refusals_change_nothing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("a locked card")
            << code({"f01", "s2_reward"})
            << QString::fromUtf8("Conclua as 300 fases da Season 2 para liberar Guardião das Eras.");
        // A line break inside the code, at index 20, is treated as damage; the reader does not
        // join the two halves.
        QString damaged = code({"f01", "f02"});
        damaged.insert(20, u'\n');
        QTest::newRow("a damaged code") << damaged << DeckCodeCodec::ERROR_CORRUPTED;
        QTest::newRow("rose and ship")
            << code({"cangaco_rosa_de_ouro", "capitao_o_navio_pirata"}) << DeckCodeCodec::ROSA_NAVIO_ERROR;
    }
    void refusals_change_nothing() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        StudioRig rig;
        rig.session().selected_deck_name = QStringLiteral("Antes");
        // The studio gets a deck id, a session name and, on the next line, one edit. Each is
        // compared after the refusal, so a partly applied import would show up.
        DeckBuilder* studio = rig.enter_with({"f01", "f03"}, QStringLiteral("d1"));
        studio->_editor->_add_card_to_deck(rig.db().get_card("f04"));
        // Emptied so that a toast that is still empty afterwards proves the refusal wrote nothing
        // there.
        studio->_toast_lbl->set_text(QString());
        ClipboardShown clipboard(text);
        studio->_share->_on_paste_deck_pressed();
        studio->_share->_paste_import_btn->pressed();
        // The window stays open with the text in it, so the player can correct the code instead of
        // pasting it again.
        QVERIFY(studio->_share->_paste_modal->is_visible());
        QCOMPARE(studio->_share->_paste_error_lbl->text(), error);
        QCOMPARE(studio->_share->_paste_text->text(), text);
        QCOMPARE(studio->_editor->_deck_cards, (QStringList{"f01", "f03", "f04"}));
        QCOMPARE(studio->_editor->_editing_deck_id, QStringLiteral("d1"));
        // Still the one step from adding f04: a refusal neither adds to the undo stack nor clears
        // it.
        QCOMPARE(studio->_editor->_undo_stack.size(), 1);
        QCOMPARE(rig.session().selected_deck_name, QStringLiteral("Antes"));
        // A locked card puts its text in both lines; a reading error only in the window.
        QCOMPARE(studio->_toast_lbl->text(), error.startsWith(QStringLiteral("Conclua")) ? error : QString());
    }

    void paste_window_buttons() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with({"f01"});
        studio->_share->_import_btn->pressed(); // headless: the clipboard reads empty
        QVERIFY(studio->_share->_paste_modal->is_visible());
        QVERIFY(studio->_share->_paste_text->text().isEmpty());
        // Text typed by hand must survive a clipboard read that finds nothing; only the error line
        // changes.
        studio->_share->_paste_text->set_text(QStringLiteral("escrito"));
        studio->_share->_paste_clipboard_btn->pressed();
        QCOMPARE(studio->_share->_paste_error_lbl->text(), DeckShareCodeWindow::TEXT_PASTE_EMPTY);
        QCOMPARE(studio->_share->_paste_text->text(), QStringLiteral("escrito"));
        {
            // The block limits how long the reader sees a clipboard. A successful read replaces
            // the typed text and clears the earlier error.
            ClipboardShown clipboard(QStringLiteral("VTDECK1:abc"));
            studio->_share->_paste_clipboard_btn->pressed();
            QVERIFY(studio->_share->_paste_error_lbl->text().isEmpty());
            QCOMPARE(studio->_share->_paste_text->text(), QStringLiteral("VTDECK1:abc"));
        }
        QCOMPARE(studio->_share->_paste_text->max_length(), DeckCodeCodec::MAX_TEXT_LENGTH);
        QVERIFY(studio->_share->_paste_panel->minimum_size().height() >= 520);
        // Cancelling closes the window without importing, though the field holds text at this
        // point.
        studio->_share->_paste_cancel_btn->pressed();
        QVERIFY(!studio->_share->_paste_modal->is_visible());
        QCOMPARE(studio->_editor->_deck_cards, QStringList{"f01"});
    }

    void copying_writes_a_code_that_reads_back() {
        StudioRig rig;
        // The patron and the quest flag are set before entering, because the studio takes them
        // from the session when it opens.
        rig.session().selected_orixa_id = QStringLiteral("orixa_ogum");
        rig.session().selected_has_conde_quest = true;
        DeckBuilder* studio = rig.enter_with({"f01", "f02", "f02", "c_cheap", "n_legend"});
        studio->_editor->_deck_name_edit->set_text(QStringLiteral(" Cinco "));
        // Emptied first, so what is decoded below can only be what the copy button wrote.
        QGuiApplication::clipboard()->setText(QString());
        studio->_share->_copy_btn->pressed();
        QCOMPARE(studio->_toast_lbl->text(),
                 QString::fromUtf8("✓ Código VTDECK1 copiado para a área de transferência!"));
        const DecodedDeck back = DeckCodeCodec::decode_deck(QGuiApplication::clipboard()->text(), &rig.db());
        QVERIFY(back.ok);
        // Order and the second "f02" both survive the round trip; the code keeps a list, not a
        // set.
        QCOMPARE(back.cards, (QStringList{"f01", "f02", "f02", "c_cheap", "n_legend"}));
        QCOMPARE(back.orixa_id, QStringLiteral("orixa_ogum"));
        QVERIFY(back.has_conde_quest);
        // The blanks around the typed name are trimmed in the code.
        QCOMPARE(back.name, QStringLiteral("Cinco"));

        // An empty deck is refused with a message instead of giving a code with no cards.
        studio->_editor->_clear_deck();
        studio->_share->_copy_btn->pressed();
        QCOMPARE(studio->_toast_lbl->text(),
                 QStringLiteral("Adicione cartas ao baralho antes de copiar o código."));
    }
};

VD_TEST(TestDeckShareCodeWindow)
#include "test_deck_share_code_window.moc"
