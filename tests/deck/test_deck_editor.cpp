// The studio's deck over the fixture catalogue: the add rules with their messages, the Sem Orixá
// lock, the patron controls, undo, presets, the class change and the side panel's counts and rows.
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/text_field.h"
#include "studio_rig.h"
#include "support/test_registry.h"
#include "ui/board/card/card_ui.h"
#include "ui/deck/deck_code_codec.h"
#include "ui/deck/deck_mana_curve.h"
#include "ui/deck/orixa_picker_modal.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace vd::test;

// Exercises the deck being edited and what the studio shows for it. Tests enter with a known deck,
// call the editor's handlers directly, then compare the card list, patron, undo stack and toast
// text. An accepted edit leaves one undo step, while a refused one leaves deck, patron and stack
// as they were. Patrons and the Count are kept outside the regular card list, so they do not use
// up any of its 30 places. The rows and presets come from the fixture catalogue, so ids and counts
// here depend on it.
class TestDeckEditor : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a deck and patron, the card to add, and the state expected afterwards. The
    // size and undo columns tell the outcomes apart: a refusal keeps the size and records 0 steps,
    // while a patron or Count change records 1 step with the size unchanged.
    void adding_follows_the_rules_in_order_data() {
        QTest::addColumn<QStringList>("deck");
        QTest::addColumn<QString>("orixa");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("undo");
        QTest::addColumn<QString>("orixa_after");
        const QStringList full = full_fixture_deck();
        const QString lock =
            QString::fromUtf8("🔒 Sem Orixá: O Navio Pirata não permite Patrono Orixá. Remova-o do "
                              "baralho para equipar um Orixá.");
        QTest::newRow("ship next to the rose")
            << QStringList{"cangaco_rosa_de_ouro"} << ""
            << "capitao_o_navio_pirata" << DeckCodeCodec::ROSA_NAVIO_ERROR << 1 << 0 << "";
        // The deck also holds the ship, which would by itself refuse a patron with the lock text.
        // Getting the rose message instead shows that the conflict is checked before the patron
        // rules.
        QTest::newRow("both held refuse even a patron")
            << QStringList{"cangaco_rosa_de_ouro", "capitao_o_navio_pirata"} << ""
            << "orixa_ogum" << DeckCodeCodec::ROSA_NAVIO_ERROR << 2 << 0 << "";
        QTest::newRow("campaign reward") << QStringList() << ""
                                         << "s2_reward"
                                         << QString::fromUtf8("Conclua as 300 fases da Season 2 para liberar "
                                                              "Guardião das Eras.")
                                         << 0 << 0 << "";
        QTest::newRow("patron under the ship") << QStringList{"capitao_o_navio_pirata"} << ""
                                               << "orixa_ogum" << lock << 1 << 0 << "";
        // Patrons are handled before the size check, so a deck of 30 still accepts one. Ogum
        // replaces Exu directly in a single undo step.
        QTest::newRow("patron on a full deck")
            << full << "orixa_exu"
            << "orixa_ogum" << QString::fromUtf8("Patrono Único: Ogum") << 30 << 1 << "orixa_ogum";
        // Adding the patron that is already active takes it off, and this too can be undone.
        QTest::newRow("active patron removed")
            << QStringList() << "orixa_exu"
            << "orixa_exu" << QString::fromUtf8("Patrono Único: Removido") << 0 << 1 << "";
        // A devotion is never placed in the list by hand: the add is answered with an explanation,
        // and nothing is changed or recorded.
        QTest::newRow("devotion card")
            << QStringList() << ""
            << "dev_exu_2"
            << QString::fromUtf8("Devoção vinculada automaticamente ao equipar o Patrono "
                                 "Exu!")
            << 0 << 0 << "";
        // The size stays at 30 because the Count is held apart from the card list. Only the undo
        // step shows in these columns that something changed.
        QTest::newRow("the Count on a full deck")
            << full << ""
            << "conde_o_conde"
            << "O Conde adicionado com seus 9 Devotos, fora das 30 cartas." << 30 << 1 << "";
        QTest::newRow("full") << full << ""
                              << "c_cheap" << QString::fromUtf8("Baralho já possui 30 cartas regulares.")
                              << 30 << 0 << "";
        QTest::newRow("second legend")
            << QStringList{"n_legend"} << ""
            << "n_legend" << QString::fromUtf8("Limite de 1 cópia(s) atingido para Lenda.") << 1 << 0 << "";
        // The limit counts copies of the same card. Two of f01 are held, so the third is refused
        // even though the deck is far from full.
        QTest::newRow("third common")
            << QStringList{"f01", "f01"} << ""
            << "f01" << QString::fromUtf8("Limite de 2 cópia(s) atingido para Recruta 01.") << 2 << 0 << "";
        QTest::newRow("accepted") << QStringList() << "orixa_exu"
                                  << "c_cheap"
                                  << "Adicionada: Aranha" << 1 << 1 << "orixa_exu";
    }

    // The deck and patron are written straight into the editor after entering. This records no
    // undo step, and it allows states the add rules would refuse, such as the rose together with
    // the ship.
    void adding_follows_the_rules_in_order() {
        QFETCH(QStringList, deck);
        QFETCH(QString, orixa);
        QFETCH(QString, card);
        StudioRig rig;
        rig.session().selected_orixa_id = orixa;
        DeckBuilder* studio = rig.enter_with(QStringList{"f01"});
        studio->_editor->_deck_cards = deck;
        studio->_editor->_active_orixa_id = orixa;
        // Brings the collection in line with the deck that was just written in, since that write
        // bypassed the editor's own handlers.
        studio->_browser->_refresh_collection();
        const bool dirty_before = studio->_editor->_deck_dirty;
        studio->_editor->_add_card_to_deck(rig.db().get_card(card));
        QTEST(studio->_toast_lbl->text(), "message");
        QTEST(int(studio->_editor->_deck_cards.size()), "size");
        QTEST(int(studio->_editor->_undo_stack.size()), "undo");
        QTEST(studio->_editor->_active_orixa_id, "orixa_after");
        // A refusal must leave the unsaved mark exactly as it was, whether set or not. An accepted
        // add must set it.
        QCOMPARE(studio->_editor->_deck_dirty, studio->_editor->_undo_stack.isEmpty() ? dirty_before : true);
    }

    // Follows one ship through adding, undoing, adding again and removing. The lock exists only
    // while the ship is in the deck, and the dropped patron returns through undo but not through
    // removal.
    void the_ship_drops_the_patron_and_locks_it_until_removed() {
        StudioRig rig;
        rig.session().selected_orixa_id = QStringLiteral("orixa_exu");
        DeckBuilder* studio = rig.enter_with(QStringList{"f01"});
        const QJsonObject ship = rig.db().get_card(QStringLiteral("capitao_o_navio_pirata"));
        studio->_editor->_add_card_to_deck(ship);
        QCOMPARE(studio->_toast_lbl->text(),
                 QStringLiteral("Adicionada: O Navio Pirata · ") + DeckEditor::SEM_ORIXA_MSG);
        QVERIFY(studio->_editor->_active_orixa_id.isEmpty());
        // Adding the ship and dropping Exu form one step. With two steps, a single undo would
        // bring back only half of the earlier state.
        QCOMPARE(studio->_editor->_undo_stack.size(), 1);
        QVERIFY(studio->_editor->_orixa_option->is_disabled());
        QVERIFY(studio->_editor->_view_patrons_btn->is_disabled());
        QCOMPARE(studio->_editor->_view_patrons_btn->text(), DeckEditor::PATRONS_LOCKED);
        const QString lock = studio->_editor->_sem_orixa_block_text();
        QCOMPARE(studio->_editor->_view_patrons_btn->tooltip_text(), lock);

        // Every way to a patron is refused with the lock text.
        studio->_toast_lbl->set_text(QString());
        // The toast is blanked before each attempt. Otherwise the text left by the previous
        // refusal would let this check pass without a new message.
        studio->_editor->_on_orixa_chosen(QStringLiteral("orixa_ogum"));
        QCOMPARE(studio->_toast_lbl->text(), lock);
        studio->_toast_lbl->set_text(QString());
        studio->_editor->_on_orixa_option_picked(
            index_of(studio->_editor->_orixa_option, QStringLiteral("orixa_ogum")));
        QCOMPARE(studio->_toast_lbl->text(), lock);
        // The pick is put back to entry 0, so the drop-down does not show a patron that the deck
        // does not have.
        QCOMPARE(studio->_editor->_orixa_option->selected(), 0);
        QVERIFY(studio->_editor->_active_orixa_id.isEmpty());
        // Refused attempts add nothing to the stack, so the next undo still reaches the state
        // before the ship.
        QCOMPARE(studio->_editor->_undo_stack.size(), 1);

        // One undo restores the deck before the ship, patron included.
        studio->_editor->_undo_deck_edit();
        QCOMPARE(studio->_editor->_deck_cards, QStringList{"f01"});
        QCOMPARE(studio->_editor->_active_orixa_id, QStringLiteral("orixa_exu"));
        QVERIFY(studio->_editor->_orixa_option->is_enabled());
        QCOMPARE(studio->_editor->_view_patrons_btn->text(), DeckEditor::VIEW_PATRONS);

        // Removing the ship lifts the lock but brings no patron back.
        studio->_editor->_add_card_to_deck(ship);
        // Exu was dropped again when the ship was added a second time. Removal only enables the
        // controls and clears the tooltip, leaving the choice of patron to the player.
        studio->_editor->_remove_card_from_deck(QStringLiteral("capitao_o_navio_pirata"));
        QVERIFY(studio->_editor->_active_orixa_id.isEmpty());
        QVERIFY(studio->_editor->_orixa_option->is_enabled());
        QVERIFY(studio->_editor->_view_patrons_btn->tooltip_text().isEmpty());
    }

    // Both ways of choosing must end in the same state: a choice in the picker also moves the
    // drop-down, and entry 0 of the drop-down means no patron.
    void patron_by_picker_and_dropdown() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with(QStringList{"f01"});
        studio->_editor->_on_view_patrons_pressed();
        QVERIFY(studio->_editor->_orixa_picker->is_visible());
        studio->_editor->_orixa_picker->choose(QStringLiteral("orixa_ogum"));
        QCOMPARE(studio->_editor->_active_orixa_id, QStringLiteral("orixa_ogum"));
        QCOMPARE(studio->_editor->_orixa_option->selected(),
                 index_of(studio->_editor->_orixa_option, QStringLiteral("orixa_ogum")));
        studio->_editor->_orixa_picker->choose(
            QStringLiteral("orixa_ogum")); // the same again still records a step
        // The steps counted are Ogum and Ogum again. Clearing the patron below makes the third.
        QCOMPARE(studio->_editor->_undo_stack.size(), 2);
        studio->_editor->_on_orixa_option_picked(0);
        QVERIFY(studio->_editor->_active_orixa_id.isEmpty());
        QVERIFY(studio->_editor->_deck_dirty);
        QCOMPARE(studio->_editor->_undo_stack.size(), 3);
    }

    // Clearing the deck and 20 adds make 21 edits, one more than the stack holds. The oldest step,
    // the full deck before clearing, is therefore dropped.
    void twenty_undos_of_twenty_one_edits() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with(full_fixture_deck());
        studio->_editor->_clear_deck(); // edit 1
        QVERIFY(studio->_editor->_deck_cards.isEmpty());
        for (int i = 0; i < 20; ++i) {
            // Taking the first 20 cards of a complete deck keeps every add within the copy limits,
            // so each one is accepted and recorded.
            studio->_editor->_add_card_to_deck(rig.db().get_card(full_fixture_deck()[i]));
        }
        QCOMPARE(studio->_editor->_deck_cards.size(), 20);
        QCOMPARE(studio->_editor->_undo_stack.size(), DeckEditor::UNDO_LIMIT);
        for (int i = 0; i < 20; ++i) {
            studio->_editor->_undo_deck_edit();
        }
        // Twenty undos lead back to the cleared deck and not to the 30 cards it held at the start,
        // because that step has been pushed out.
        QVERIFY(studio->_editor->_deck_cards.isEmpty());
        QVERIFY(studio->_editor->_undo_btn->is_disabled());
        // Undo on an empty stack must do nothing, even when it is called past the disabled button.
        studio->_editor->_undo_deck_edit(); // nothing left
        QVERIFY(studio->_editor->_deck_cards.isEmpty());
    }

    // Loading a preset replaces the deck, its name and the id being edited, but it can be undone.
    // Changing the class starts afresh, and nothing before it can be undone.
    void presets_and_class_change() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with(QStringList{"f01"}, QStringLiteral("d1"));
        studio->_editor->_add_card_to_deck(rig.db().get_card(QStringLiteral("c_cheap")));
        studio->_editor->_load_iroko_studio();
        QCOMPARE(studio->_editor->_active_orixa_id, QStringLiteral("orixa_iroko"));
        QCOMPARE(studio->_editor->_editing_deck_id, QStringLiteral("preset_iroko_chupacabra"));
        QCOMPARE(studio->_editor->_deck_name_edit->text(), QString::fromUtf8("Senhores do Tempo · Irokô"));
        // A preset counts as unmodified when it is loaded, even though the c_cheap edit before it
        // had not been saved.
        QVERIFY(!studio->_editor->_deck_dirty);
        QCOMPARE(studio->_saved->_save_btn->text(), QStringLiteral("SALVAR BARALHO"));
        studio->_editor->_load_starter_studio();
        QCOMPARE(studio->_editor->_deck_cards, full_fixture_deck());
        QCOMPARE(studio->_editor->_editing_deck_id, QStringLiteral("starter_chupacabra"));
        QCOMPARE(studio->_editor->_deck_name_edit->text(),
                 QString::fromUtf8("Baralho inicial · Seu Chupacabra"));
        // The three steps are the c_cheap add, the Iroko preset and the starter preset.
        QCOMPARE(studio->_editor->_undo_stack.size(), 3);
        studio->_editor->_undo_deck_edit();
        studio->_editor->_undo_deck_edit();
        // Two undos take back both presets and restore the id of the deck opened first. The
        // c_cheap add is still in place, so the deck remains unsaved.
        QCOMPARE(studio->_editor->_editing_deck_id, QStringLiteral("d1"));
        QVERIFY(studio->_editor->_deck_dirty);

        // A class change discards the deck and the undo steps.
        studio->_browser->_page_index = 1;
        // The page index was set to 1 just before, so that its return to 0 after the class change
        // can be seen.
        studio->_editor->_on_hero_changed(
            index_of(studio->_editor->_hero_option, QStringLiteral("hero_capitao")));
        QCOMPARE(studio->_editor->_active_hero_class, QStringLiteral("CAPITAO_CANGACO"));
        QCOMPARE(studio->_editor->_editing_deck_id, QStringLiteral("starter_capitao_cangaco"));
        QCOMPARE(studio->_editor->_deck_cards.size(), 10);
        QVERIFY(studio->_editor->_undo_stack.isEmpty());
        QVERIFY(studio->_editor->_undo_btn->is_disabled());
        QCOMPARE(studio->_browser->_page_index, 0);
        QCOMPARE(studio->_editor->_deck_name_edit->text(), QString::fromUtf8("Meu Baralho Capitão Cangaço"));
        // A class may also come up with nothing: this one starts with no cards, no patron and no
        // Count.
        studio->_editor->_on_hero_changed(
            index_of(studio->_editor->_hero_option, QStringLiteral("hero_bispo")));
        QVERIFY(studio->_editor->_deck_cards.isEmpty());
        QVERIFY(studio->_editor->_active_orixa_id.isEmpty());
        QVERIFY(!studio->_editor->_has_conde_quest);
    }

    // Each row pairs a session with the texts expected in the side panel. The counter covers
    // regular cards only, and the extras line reports what the patron and the Count bring on top.
    void side_panel_counts_extras_and_rows_data() {
        QTest::addColumn<QStringList>("deck");
        QTest::addColumn<QString>("orixa");
        QTest::addColumn<bool>("conde");
        QTest::addColumn<QString>("count_line");
        QTest::addColumn<QString>("extras");
        QTest::addColumn<QString>("tip");
        const QString optional =
            QString::fromUtf8("Patrono e pacote são opcionais. As 30 cartas regulares vêm primeiro.");
        // The 14 extras are the patron, three devotions and the Count's package of 10, which is
        // the Count and 9 followers. With the 30 regular cards this makes 44.
        QTest::newRow("patron with three devotions and the Count")
            << full_fixture_deck() << "orixa_exu" << true
            << QString::fromUtf8("30 / 30 cartas  ·  Pronto para jogar")
            << QString::fromUtf8("14 extras vinculadas · 44 cartas ao iniciar a partida")
            << QString::fromUtf8(
                   "✦ Patrono: Exu + Devoções: Devoção de Exu 1, Devoção de Exu 2, Devoção de Exu 3\n"
                   "👑 O Conde (+10): O Conde (10M 5/15) + 9 Devotos (1..9M) no baralho");
        // Iroko goes to the hand and is not counted as an extra. The line therefore falls back to
        // the optional text, while the tooltip still names the patron.
        QTest::newRow("Iroko alone adds nothing")
            << QStringList{"f01"} << "orixa_iroko" << false
            << QString::fromUtf8("1 / 30 cartas  ·  Faltam 29") << optional
            << QString::fromUtf8("✦ Patrono: Irokô (Ritual Temporal -> vai à mão)");
        // The parentheses append the card to the deck first. Without them c_cheap would be
        // streamed as the next column, the patron.
        QTest::newRow("more than thirty")
            << (full_fixture_deck() << "c_cheap") << "" << false
            << QString::fromUtf8("31 / 30 cartas  ·  Sobram 1") << optional << "";
    }

    void side_panel_counts_extras_and_rows() {
        QFETCH(QStringList, deck);
        QFETCH(QString, orixa);
        QFETCH(bool, conde);
        StudioRig rig;
        rig.session().selected_orixa_id = orixa;
        rig.session().selected_has_conde_quest = conde;
        DeckBuilder* studio = rig.enter_with(deck);
        QTEST(studio->_editor->_count_lbl->text(), "count_line");
        // Only exactly 30 gives the first colour. Too many cards are shown in the same colour as
        // too few.
        QCOMPARE(studio->_editor->_count_lbl->colour(),
                 deck.size() == 30 ? QColor(0x7B, 0xFF, 0x95) : QColor(0xFF, 0xD1, 0x66));
        QTEST(studio->_editor->_extras_lbl->text(), "extras");
        QTEST(studio->_editor->_extras_lbl->tooltip_text(), "tip");
        // Saving needs exactly 30 regular cards, so a deck of 31 is blocked just like a deck of
        // one.
        QCOMPARE(studio->_saved->_save_btn->is_disabled(), deck.size() != 30);
        // Copies share a row, so rows are counted by distinct id. The Count is not in the card
        // list and adds a row of its own.
        QCOMPARE(studio->_editor->_rows.size(),
                 QSet<QString>(deck.begin(), deck.end()).size() + (conde ? 1 : 0));
        if (conde) {
            QCOMPARE(studio->_editor->_rows.first().id, QStringLiteral("conde_o_conde"));
            QVERIFY(studio->_editor->_rows.first().plus->is_disabled());
        }
    }

    // An id the catalogue does not know is kept and not dropped: it sorts first and shows the raw
    // id as its name.
    void rows_order_by_cost_then_name_and_edit_by_one() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with({"n_legend", "f03", "f01", "unknown_id", "f01", "c_cheap"});
        QCOMPARE(row_ids(studio), (QStringList{"unknown_id", "c_cheap", "f01", "f03", "n_legend"}));
        QCOMPARE(studio->_editor->_rows[0].name->text(), QStringLiteral("unknown_id"));
        // Six entries give five minions and no spells, because the unknown id belongs to neither
        // group.
        QCOMPARE(studio->_editor->_composition_lbl->text(),
                 QString::fromUtf8("5 lacaios  ·  0 magias  ·  Mana média 1.8"));
        // The row is copied out of the list, so it does not refer into a list that an edit may
        // rebuild.
        const DeckEditor::Row f01 = studio->_editor->_rows[2];
        QVERIFY(f01.plus->is_disabled());                       // two copies
        QVERIFY(studio->_editor->_rows[4].plus->is_disabled()); // one legend
        QVERIFY(studio->_editor->_rows[1].plus->is_enabled());
        f01.minus->pressed();
        QCOMPARE(studio->_editor->_deck_cards.count(QStringLiteral("f01")), 1);
        QCOMPARE(studio->_toast_lbl->text(), QString()); // removal shows nothing
        // The row is read from the list again after the removal. Index 1 is still c_cheap, because
        // one copy of f01 remains and the order has not changed.
        studio->_editor->_rows[1].plus->pressed();
        QCOMPARE(studio->_editor->_deck_cards.count(QStringLiteral("c_cheap")), 2);
    }
};

VD_TEST(TestDeckEditor)
#include "test_deck_editor.moc"
