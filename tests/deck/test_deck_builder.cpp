// The deck studio over the fixture catalogue: entering, the tiles, the add rules with their
// messages, the Sem Orixá lock, undo, presets, the class change and the side panel.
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

namespace {
const DeckBuilder::Tile* find_tile(DeckBuilder* studio, const QString& id) {
    for (const auto& tile : studio->_tiles) {
        if (tile.id == id) {
            return &tile;
        }
    }
    return nullptr;
}
// Shows the collection that holds the card, by searching its name.
const DeckBuilder::Tile* show_tile(DeckBuilder* studio, CardDatabase& db, const QString& id) {
    studio->_class_filter =
        id.startsWith(QLatin1String("dev_")) ? QStringLiteral("DEVOCAO") : DeckCollectionQuery::ALL;
    studio->_search_query = Json::get_string(db.get_card(id), u"name").toLower();
    studio->_reset_collection_page();
    return find_tile(studio, id);
}
QStringList row_ids(DeckBuilder* studio) {
    QStringList ids;
    for (const auto& row : studio->_rows) {
        ids << row.id;
    }
    return ids;
}
int index_of(DropDown* drop, const QString& data) {
    for (int i = 0; i < drop->item_count(); ++i) {
        if (drop->item_data(i).toString() == data) {
            return i;
        }
    }
    return -1;
}
} // namespace

class TestDeckBuilder : public QObject {
    Q_OBJECT
private slots:
    void entering_reads_the_selection_data() {
        QTest::addColumn<QString>("hero");
        QTest::addColumn<QString>("deck_id");
        QTest::addColumn<QString>("deck_name");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("editing");
        QTest::addColumn<QString>("save_text");
        QTest::addColumn<QString>("name_field");
        QTest::addColumn<int>("deck_size");
        QTest::addColumn<QString>("orixa");
        QTest::addColumn<bool>("conde");
        QTest::newRow("no cards: the class starter with its patron and package")
            << "hero_seu_chupacabra"
            << "d1"
            << "" << 0 << "d1"
            << "ATUALIZAR BARALHO"
            << "Meu Baralho Seu Chupacabra" << 30 << "orixa_exu" << true;
        QTest::newRow("a starter id is edited as a new deck") << "hero_seu_chupacabra"
                                                              << "starter_chupacabra"
                                                              << "Inicial" << 4 << ""
                                                              << "SALVAR BARALHO"
                                                              << "Inicial" << 4 << "orixa_ogum" << false;
        QTest::newRow("an unknown hero gives the first hero")
            << "hero_gone"
            << ""
            << "" << 2 << ""
            << "SALVAR BARALHO"
            << "Meu Baralho Seu Chupacabra" << 2 << "orixa_ogum" << false;
    }
    void entering_reads_the_selection() {
        QFETCH(QString, hero);
        QFETCH(QString, deck_id);
        QFETCH(QString, deck_name);
        QFETCH(int, cards);
        StudioRig rig;
        GameSession& s = rig.session();
        s.selected_hero_id = hero;
        s.selected_deck_name = deck_name;
        s.selected_orixa_id = QStringLiteral("orixa_ogum");
        s.selected_has_conde_quest = false;
        DeckBuilder* studio = rig.enter_with(full_fixture_deck().mid(0, cards), deck_id);
        QVERIFY(studio);
        QCOMPARE(studio->_active_hero_class, QStringLiteral("CHUPACABRA"));
        QTEST(studio->_editing_deck_id, "editing");
        QTEST(studio->_save_btn->text(), "save_text");
        QCOMPARE(studio->_delete_btn->is_visible(), !studio->_editing_deck_id.isEmpty());
        QTEST(studio->_deck_name_edit->text(), "name_field");
        QTEST(int(studio->_deck_cards.size()), "deck_size");
        QTEST(studio->_active_orixa_id, "orixa");
        QTEST(studio->_has_conde_quest, "conde");
        QVERIFY(studio->_undo_btn->is_disabled());
        QCOMPARE(studio->_page_summary_lbl->text().left(2), QStringLiteral("30")); // all a class may take
    }

    void tiles_show_their_kind_and_lock_data() {
        QTest::addColumn<QStringList>("deck");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("status");
        const QStringList full = full_fixture_deck();
        QTest::newRow("active patron") << QStringList() << "orixa_exu"
                                       << "Equipar Patrono" << true << QString::fromUtf8("✦ PATRONO ATIVO");
        QTest::newRow("other patron") << QStringList() << "orixa_ogum"
                                      << "Equipar Patrono" << true << "Clique p/ Equipar Patrono";
        QTest::newRow("patron under the ship")
            << QStringList{"capitao_o_navio_pirata"} << "orixa_ogum" << QString::fromUtf8("🔒 Sem Orixá")
            << false << "Clique p/ Equipar Patrono";
        QTest::newRow("devotion of the patron")
            << QStringList() << "dev_exu_1" << QString::fromUtf8("Ver vínculo") << true
            << QString::fromUtf8("✦ ACOPLADA AO BARALHO");
        QTest::newRow("the Count on") << QStringList() << "conde_o_conde"
                                      << "Adicionado" << false << QString::fromUtf8("ADICIONADO · EXTRA");
        QTest::newRow("legend at its limit")
            << QStringList{"n_legend"} << "n_legend" << QString::fromUtf8("No deck · limite atingido")
            << false << "No Baralho: 1 / 1";
        QTest::newRow("full deck") << full << "c_cheap"
                                   << "+ Adicionar" << false << "No Baralho: 0 / 2";
        QTest::newRow("season reward")
            << QStringList() << "s2_reward" << QString::fromUtf8("Season 2 · Conclua 300 fases") << false
            << "RECOMPENSA BLOQUEADA";
        QTest::newRow("class quest") << QStringList() << "s2_quest"
                                     << QString::fromUtf8("Season 2 · Conclua 20 fases da classe") << false
                                     << "RECOMPENSA BLOQUEADA";
    }
    void tiles_show_their_kind_and_lock() {
        QFETCH(QStringList, deck);
        QFETCH(QString, card);
        StudioRig rig;
        rig.session().selected_orixa_id = QStringLiteral("orixa_exu");
        rig.session().selected_has_conde_quest = true;
        DeckBuilder* studio = rig.enter_with(deck.isEmpty() ? QStringList{"f01"} : deck);
        if (deck.isEmpty()) {
            studio->_deck_cards.clear();
        }
        const DeckBuilder::Tile* tile = show_tile(studio, rig.db(), card);
        QVERIFY(tile);
        QTEST(tile->button->text(), "button");
        QTEST(tile->button->is_enabled(), "enabled");
        QTEST(tile->status->text(), "status");
        QVERIFY(!tile->face->interactive_in_hand);
        QCOMPARE(Json::get_int(tile->face->card_data, u"base_cost"),
                 Json::get_int(rig.db().get_card(card), u"cost"));
    }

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
        QTest::newRow("patron on a full deck")
            << full << "orixa_exu"
            << "orixa_ogum" << QString::fromUtf8("Patrono Único: Ogum") << 30 << 1 << "orixa_ogum";
        QTest::newRow("active patron removed")
            << QStringList() << "orixa_exu"
            << "orixa_exu" << QString::fromUtf8("Patrono Único: Removido") << 0 << 1 << "";
        QTest::newRow("devotion card")
            << QStringList() << ""
            << "dev_exu_2"
            << QString::fromUtf8("Devoção vinculada automaticamente ao equipar o Patrono "
                                 "Exu!")
            << 0 << 0 << "";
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
        QTest::newRow("third common")
            << QStringList{"f01", "f01"} << ""
            << "f01" << QString::fromUtf8("Limite de 2 cópia(s) atingido para Recruta 01.") << 2 << 0 << "";
        QTest::newRow("accepted") << QStringList() << "orixa_exu"
                                  << "c_cheap"
                                  << "Adicionada: Aranha" << 1 << 1 << "orixa_exu";
    }
    void adding_follows_the_rules_in_order() {
        QFETCH(QStringList, deck);
        QFETCH(QString, orixa);
        QFETCH(QString, card);
        StudioRig rig;
        rig.session().selected_orixa_id = orixa;
        DeckBuilder* studio = rig.enter_with(QStringList{"f01"});
        studio->_deck_cards = deck;
        studio->_active_orixa_id = orixa;
        studio->_refresh_collection();
        const bool dirty_before = studio->_deck_dirty;
        studio->_add_card_to_deck(rig.db().get_card(card));
        QTEST(studio->_toast_lbl->text(), "message");
        QTEST(int(studio->_deck_cards.size()), "size");
        QTEST(int(studio->_undo_stack.size()), "undo");
        QTEST(studio->_active_orixa_id, "orixa_after");
        QCOMPARE(studio->_deck_dirty, studio->_undo_stack.isEmpty() ? dirty_before : true);
    }

    void the_ship_drops_the_patron_and_locks_it_until_removed() {
        StudioRig rig;
        rig.session().selected_orixa_id = QStringLiteral("orixa_exu");
        DeckBuilder* studio = rig.enter_with(QStringList{"f01"});
        const QJsonObject ship = rig.db().get_card(QStringLiteral("capitao_o_navio_pirata"));
        studio->_add_card_to_deck(ship);
        QCOMPARE(studio->_toast_lbl->text(),
                 QStringLiteral("Adicionada: O Navio Pirata · ") + DeckBuilder::SEM_ORIXA_MSG);
        QVERIFY(studio->_active_orixa_id.isEmpty());
        QCOMPARE(studio->_undo_stack.size(), 1);
        QVERIFY(studio->_orixa_option->is_disabled());
        QVERIFY(studio->_view_patrons_btn->is_disabled());
        QCOMPARE(studio->_view_patrons_btn->text(), DeckBuilder::PATRONS_LOCKED);
        const QString lock = studio->_sem_orixa_block_text();
        QCOMPARE(studio->_view_patrons_btn->tooltip_text(), lock);

        // Every way to a patron is refused with the lock text.
        studio->_toast_lbl->set_text(QString());
        studio->_on_orixa_chosen(QStringLiteral("orixa_ogum"));
        QCOMPARE(studio->_toast_lbl->text(), lock);
        studio->_toast_lbl->set_text(QString());
        studio->_on_orixa_option_picked(index_of(studio->_orixa_option, QStringLiteral("orixa_ogum")));
        QCOMPARE(studio->_toast_lbl->text(), lock);
        QCOMPARE(studio->_orixa_option->selected(), 0);
        QVERIFY(studio->_active_orixa_id.isEmpty());
        QCOMPARE(studio->_undo_stack.size(), 1);

        // One undo restores the deck before the ship, patron included.
        studio->_undo_deck_edit();
        QCOMPARE(studio->_deck_cards, QStringList{"f01"});
        QCOMPARE(studio->_active_orixa_id, QStringLiteral("orixa_exu"));
        QVERIFY(studio->_orixa_option->is_enabled());
        QCOMPARE(studio->_view_patrons_btn->text(), DeckBuilder::VIEW_PATRONS);

        // Removing the ship lifts the lock but brings no patron back.
        studio->_add_card_to_deck(ship);
        studio->_remove_card_from_deck(QStringLiteral("capitao_o_navio_pirata"));
        QVERIFY(studio->_active_orixa_id.isEmpty());
        QVERIFY(studio->_orixa_option->is_enabled());
        QVERIFY(studio->_view_patrons_btn->tooltip_text().isEmpty());
    }

    void patron_by_picker_and_dropdown() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with(QStringList{"f01"});
        studio->_on_view_patrons_pressed();
        QVERIFY(studio->_orixa_picker->is_visible());
        studio->_orixa_picker->choose(QStringLiteral("orixa_ogum"));
        QCOMPARE(studio->_active_orixa_id, QStringLiteral("orixa_ogum"));
        QCOMPARE(studio->_orixa_option->selected(),
                 index_of(studio->_orixa_option, QStringLiteral("orixa_ogum")));
        studio->_orixa_picker->choose(QStringLiteral("orixa_ogum")); // the same again still records a step
        QCOMPARE(studio->_undo_stack.size(), 2);
        studio->_on_orixa_option_picked(0);
        QVERIFY(studio->_active_orixa_id.isEmpty());
        QVERIFY(studio->_deck_dirty);
        QCOMPARE(studio->_undo_stack.size(), 3);
    }

    void twenty_undos_of_twenty_one_edits() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with(full_fixture_deck());
        studio->_clear_deck(); // edit 1
        QVERIFY(studio->_deck_cards.isEmpty());
        for (int i = 0; i < 20; ++i) {
            studio->_add_card_to_deck(rig.db().get_card(full_fixture_deck()[i]));
        }
        QCOMPARE(studio->_deck_cards.size(), 20);
        QCOMPARE(studio->_undo_stack.size(), DeckBuilder::UNDO_LIMIT);
        for (int i = 0; i < 20; ++i) {
            studio->_undo_deck_edit();
        }
        QVERIFY(studio->_deck_cards.isEmpty());
        QVERIFY(studio->_undo_btn->is_disabled());
        studio->_undo_deck_edit(); // nothing left
        QVERIFY(studio->_deck_cards.isEmpty());
    }

    void presets_and_class_change() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with(QStringList{"f01"}, QStringLiteral("d1"));
        studio->_add_card_to_deck(rig.db().get_card(QStringLiteral("c_cheap")));
        studio->_load_iroko_studio();
        QCOMPARE(studio->_active_orixa_id, QStringLiteral("orixa_iroko"));
        QCOMPARE(studio->_editing_deck_id, QStringLiteral("preset_iroko_chupacabra"));
        QCOMPARE(studio->_deck_name_edit->text(), QString::fromUtf8("Senhores do Tempo · Irokô"));
        QVERIFY(!studio->_deck_dirty);
        QCOMPARE(studio->_save_btn->text(), QStringLiteral("SALVAR BARALHO"));
        studio->_load_starter_studio();
        QCOMPARE(studio->_deck_cards, full_fixture_deck());
        QCOMPARE(studio->_editing_deck_id, QStringLiteral("starter_chupacabra"));
        QCOMPARE(studio->_deck_name_edit->text(), QString::fromUtf8("Baralho inicial · Seu Chupacabra"));
        QCOMPARE(studio->_undo_stack.size(), 3);
        studio->_undo_deck_edit();
        studio->_undo_deck_edit();
        QCOMPARE(studio->_editing_deck_id, QStringLiteral("d1"));
        QVERIFY(studio->_deck_dirty);

        // A class change discards the deck and the undo steps.
        studio->_page_index = 1;
        studio->_on_hero_changed(index_of(studio->_hero_option, QStringLiteral("hero_capitao")));
        QCOMPARE(studio->_active_hero_class, QStringLiteral("CAPITAO_CANGACO"));
        QCOMPARE(studio->_editing_deck_id, QStringLiteral("starter_capitao_cangaco"));
        QCOMPARE(studio->_deck_cards.size(), 10);
        QVERIFY(studio->_undo_stack.isEmpty());
        QVERIFY(studio->_undo_btn->is_disabled());
        QCOMPARE(studio->_page_index, 0);
        QCOMPARE(studio->_deck_name_edit->text(), QString::fromUtf8("Meu Baralho Capitão Cangaço"));
        studio->_on_hero_changed(index_of(studio->_hero_option, QStringLiteral("hero_bispo")));
        QVERIFY(studio->_deck_cards.isEmpty());
        QVERIFY(studio->_active_orixa_id.isEmpty());
        QVERIFY(!studio->_has_conde_quest);
    }

    void side_panel_counts_extras_and_rows_data() {
        QTest::addColumn<QStringList>("deck");
        QTest::addColumn<QString>("orixa");
        QTest::addColumn<bool>("conde");
        QTest::addColumn<QString>("count_line");
        QTest::addColumn<QString>("extras");
        QTest::addColumn<QString>("tip");
        const QString optional =
            QString::fromUtf8("Patrono e pacote são opcionais. As 30 cartas regulares vêm primeiro.");
        QTest::newRow("patron with three devotions and the Count")
            << full_fixture_deck() << "orixa_exu" << true
            << QString::fromUtf8("30 / 30 cartas  ·  Pronto para jogar")
            << QString::fromUtf8("14 extras vinculadas · 44 cartas ao iniciar a partida")
            << QString::fromUtf8(
                   "✦ Patrono: Exu + Devoções: Devoção de Exu 1, Devoção de Exu 2, Devoção de Exu 3\n"
                   "👑 O Conde (+10): O Conde (10M 5/15) + 9 Devotos (1..9M) no baralho");
        QTest::newRow("Iroko alone adds nothing")
            << QStringList{"f01"} << "orixa_iroko" << false
            << QString::fromUtf8("1 / 30 cartas  ·  Faltam 29") << optional
            << QString::fromUtf8("✦ Patrono: Irokô (Ritual Temporal -> vai à mão)");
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
        QTEST(studio->_count_lbl->text(), "count_line");
        QCOMPARE(studio->_count_lbl->colour(),
                 deck.size() == 30 ? QColor(0x7B, 0xFF, 0x95) : QColor(0xFF, 0xD1, 0x66));
        QTEST(studio->_extras_lbl->text(), "extras");
        QTEST(studio->_extras_lbl->tooltip_text(), "tip");
        QCOMPARE(studio->_save_btn->is_disabled(), deck.size() != 30);
        QCOMPARE(studio->_rows.size(), QSet<QString>(deck.begin(), deck.end()).size() + (conde ? 1 : 0));
        if (conde) {
            QCOMPARE(studio->_rows.first().id, QStringLiteral("conde_o_conde"));
            QVERIFY(studio->_rows.first().plus->is_disabled());
        }
    }

    void rows_order_by_cost_then_name_and_edit_by_one() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with({"n_legend", "f03", "f01", "unknown_id", "f01", "c_cheap"});
        QCOMPARE(row_ids(studio), (QStringList{"unknown_id", "c_cheap", "f01", "f03", "n_legend"}));
        QCOMPARE(studio->_rows[0].name->text(), QStringLiteral("unknown_id"));
        QCOMPARE(studio->_composition_lbl->text(),
                 QString::fromUtf8("5 lacaios  ·  0 magias  ·  Mana média 1.8"));
        const DeckBuilder::Row f01 = studio->_rows[2];
        QVERIFY(f01.plus->is_disabled());              // two copies
        QVERIFY(studio->_rows[4].plus->is_disabled()); // one legend
        QVERIFY(studio->_rows[1].plus->is_enabled());
        f01.minus->pressed();
        QCOMPARE(studio->_deck_cards.count(QStringLiteral("f01")), 1);
        QCOMPARE(studio->_toast_lbl->text(), QString()); // removal shows nothing
        studio->_rows[1].plus->pressed();
        QCOMPARE(studio->_deck_cards.count(QStringLiteral("c_cheap")), 2);
    }

    void filters_buttons_and_curve_toggle_the_mana() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with({"f01"});
        studio->_mana_buttons[4]->pressed(); // "3"
        QCOMPARE(studio->_mana_filter, 3);
        QCOMPARE(studio->_mana_curve->selected, 3);
        studio->_mana_buttons[4]->pressed();
        QCOMPARE(studio->_mana_filter, -1);
        studio->_mana_curve->mana_selected(2);
        QCOMPARE(studio->_mana_filter, 2);
        studio->_mana_curve->mana_selected(2);
        QCOMPARE(studio->_mana_filter, -1);
        studio->_mana_buttons[0]->pressed(); // "Todas"
        QCOMPARE(studio->_mana_filter, -1);

        studio->_collection_option->pick(index_of(studio->_collection_option, QStringLiteral("ORIXAS")));
        QCOMPARE(studio->_tiles.first().id, QStringLiteral("orixa_iroko"));
        studio->_mana_buttons[7]->pressed(); // "6+"
        QCOMPARE(studio->_tiles.size(), 2);
        studio->_clear_filters_btn->pressed();
        QCOMPARE(studio->_class_filter, DeckCollectionQuery::ALL);
        QCOMPARE(studio->_mana_filter, -1);
        QCOMPARE(studio->_collection_option->selected(), 0);
        QCOMPARE(studio->_tiles.size(), 30);

        studio->_search_edit->set_text(QStringLiteral("zzz"));
        studio->_on_search_changed(QStringLiteral("  ZZZ "));
        QCOMPARE(studio->_search_query, QStringLiteral("zzz"));
        QVERIFY(studio->_tiles.isEmpty());
        QVERIFY(studio->_empty_lbl);
        QVERIFY(studio->_prev_page_btn->is_disabled() && studio->_next_page_btn->is_disabled());
    }

    void tapping_a_face_adds_and_campaign_progress_unlocks() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with({"f01"});
        const DeckBuilder::Tile* tile = show_tile(studio, rig.db(), QStringLiteral("s2_reward"));
        QVERIFY(tile);
        tile->face->card_clicked(tile->face); // the face still runs the add, which explains
        QCOMPARE(studio->_toast_lbl->text(),
                 QString::fromUtf8("Conclua as 300 fases da Season 2 para liberar Guardião das Eras."));
        rig.session().campaign_progress[QStringLiteral("unlocked_cards")] = QJsonArray{"s2_reward"};
        rig.session().campaign_progress[QStringLiteral("completed_stages")] = QJsonArray{"s2_chupa_1"};
        rig.session().campaign_progress_changed();
        tile = find_tile(studio, QStringLiteral("s2_reward"));
        QVERIFY(tile && tile->button->is_enabled());
        tile->face->card_clicked(tile->face);
        QCOMPARE(studio->_deck_cards.count(QStringLiteral("s2_reward")), 1);
    }

    void back_buttons_go_to_the_lobby() {
        StudioRig rig;
        DeckBuilder* studio = rig.enter_with({"f01"});
        studio->_back_btn->pressed();
        rig.step();
        QCOMPARE(rig.switched.last(), QStringLiteral("MainMenu"));
    }

    void screenshots_pc_phone_and_picker() {
        for (const bool phone : {false, true}) {
            StudioRig rig(phone ? QSizeF(2400, 1080) : QSizeF(1920, 1080),
                          phone ? QStringList{"--android-layout-test"} : QStringList{}, true);
            rig.session().selected_hero_id = QStringLiteral("hero_seu_chupacabra");
            DeckBuilder* studio =
                rig.enter_with(rig.db().get_starter_deck_cards(QStringLiteral("CHUPACABRA")));
            QVERIFY(studio);
            QCOMPARE(studio->_mobile, phone);
            QCOMPARE(studio->_tiles.size(), 30);
            QVERIFY(QFileInfo::exists(rig.screenshot(phone ? "deck_studio_phone" : "deck_studio_pc")));
            if (!phone) {
                studio->_on_view_patrons_pressed();
                QVERIFY(QFileInfo::exists(rig.screenshot("deck_studio_orixa_picker")));
            }
        }
    }
};

VD_TEST(TestDeckBuilder)
#include "test_deck_builder.moc"
