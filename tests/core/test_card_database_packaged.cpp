/*
 * Loads the packaged card data and checks it against exact totals, named cards and deck rules, so
 * a data edit that drops a card, breaks a link between records or makes a deck illegal shows up
 * here. One database is loaded before the first test and shared; the test for an absent deck file
 * builds its own over a temporary copy. A single list of class keys drives the hero, deck and
 * stage loops, and one helper judges starter, computer and tempo decks alike. The fixed totals
 * have to change together with the data.
 */
#include "card_database_fixture.h"
#include "core/card_database.h"
#include "platform/json.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The order matters: heroes_one_per_class pairs each entry with the hero id at the same index, so
// index 6, ARITMANTE, belongs to hero_valerius. A new class also shifts the totals derived from
// this list, such as the number of computer decks.
const QStringList CLASSES{
    "CHUPACABRA",   "MESTRE_TATICO", "GUERREIRO_IMORTAL", "CAPITAO_CANGACO", "PAJE_ARAQUEM",
    "MESTRE_GINGA", "ARITMANTE",     "INVASOR_MARCIANO",  "O_BISPO",         "SOBERANO_DOS_ESPOROS",
    "O_ALQUIMISTA", "ANHANGA",       "CIPRIANO",          "CALISTO",         "TIBIRICA",
    "NECROMANTE"};

// Checks a deck against the rules every ready-made deck keeps; gives the first fault or empty.
QString deck_fault(const CardDatabase& db, const QString& hero_class, const QStringList& cards) {
    // Starts at zero for an id not seen before, because operator[] inserts a default value.
    QHash<QString, int> counts;
    for (const QString& id : cards) {
        // An unknown id comes back as an empty object, so this test has to precede the rule checks
        // that read the card's fields.
        const QJsonObject card = db.get_card(id);
        if (card.isEmpty()) {
            return "unknown card " + id;
        }
        if (!CardDatabase::is_card_allowed_for_hero(card, hero_class)) {
            return id + " not allowed for " + hero_class;
        }
        // Patrons and devotions are recognised by a flag on the card, while conde_o_conde is
        // excluded by its id.
        if (Json::get_bool(card, u"is_patron") || Json::get_bool(card, u"is_devotion") ||
            id == u"conde_o_conde") {
            return id + " is not a regular card";
        }
        // Counts first and compares afterwards: with a limit of 2, the second copy gives 2 > 2 and
        // passes, the third gives 3 > 2 and is reported.
        if (++counts[id] > CardDatabase::copy_limit(card)) {
            return id + " above its copy limit";
        }
    }
    // This pair is judged after the loop because the two cards may stand in either order in the
    // deck.
    if (counts.contains("cangaco_rosa_de_ouro") && counts.contains("capitao_o_navio_pirata")) {
        return "Rosa de Ouro with O Navio Pirata";
    }
    // A null string means no fault. Callers compare the result with QString(), so a failing
    // comparison prints the fault text itself.
    return {};
}

} // namespace

// Qt Test runs the slots in declaration order on one object. In a full run counts_and_reload comes
// first, so the later slots read _db as the reload left it; apart from that reload, the tests here
// just query it.
class TestCardDatabasePackaged : public QObject {
    Q_OBJECT
private:
    // Filled in initTestCase and not at construction, so that the warning rule is in place before
    // the data is read.
    std::unique_ptr<CardDatabase> _db;

private slots:
    void initTestCase() {
        // Must come before the load: a warning that mentions CardDatabase while the files are
        // parsed then counts as a test failure instead of passing unnoticed in the log.
        QTest::failOnWarning(QRegularExpression("CardDatabase"));
        _db = std::make_unique<CardDatabase>();
    }

    void counts_and_reload() {
        QCOMPARE(_db->all_cards().size(), 2508);
        QCOMPARE(_db->collectible_cards().size(), 1977);
        QCOMPARE(_db->all_heroes().size(), 16);
        QCOMPARE(_db->campaign_stages().size(), 380);
        QCOMPARE(_db->get_all_orixas().size(), 13);
        QCOMPARE(_db->get_all_devotion_cards().size(), 258);
        QVERIFY(!_db->get_minions_by_cost(8).isEmpty());
        // Equal totals after a second load show that the old lists are replaced; if the reload
        // appended to them, 2508 cards would become 5016.
        _db->reload_all_data();
        QCOMPARE(_db->all_cards().size(), 2508);
        QCOMPARE(_db->collectible_cards().size(), 1977);
    }

    void missing_computer_decks_leave_the_rest_loaded() {
        // Declared before the scope and the database, so it is destroyed last and the directory
        // outlives both users of it.
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("data")));
        // Taken before the scope below redirects the package directory, because the files still
        // have to be copied from the real one.
        const QString packaged = PackagedFiles::instance().package_dir() + "/data/";
        // Copies the data files except bot_decks, whose absence is the case under test.
        for (const char* name : {"cards", "heroes", "starter_decks", "campaign_stages"}) {
            const QString file = QStringLiteral("%1.json").arg(name);
            QVERIFY(QFile::copy(packaged + file, dir.filePath("data/" + file)));
        }
        PackageDirScope scope(dir.path());
        // Has to be registered before the constructor runs, since loading emits the warning. The
        // test also fails if the message does not appear, so its text must match exactly.
        QTest::ignoreMessage(QtWarningMsg, "CardDatabase: missing file data/bot_decks.json");
        CardDatabase db;
        QCOMPARE(db.all_cards().size(), 2508);
        QCOMPARE(db.all_heroes().size(), 16);
        QCOMPARE(db.starter_decks().size(), 16);
        QCOMPARE(db.campaign_stages().size(), 380);
        // A class without loaded decks gives an empty list, while cards, heroes, starter decks and
        // stages keep their full totals.
        for (const QString& hero_class : CLASSES) {
            QVERIFY(db.get_bot_decks_for_hero(hero_class).isEmpty());
        }
    }

    void heroes_one_per_class() {
        const QStringList ids{"hero_seu_chupacabra",    "hero_mestre_tatico",
                              "hero_guerreiro_imortal", "hero_capitao_cangaco",
                              "hero_paje_araquem",      "hero_mestre_ginga",
                              "hero_valerius",          "hero_invasor_marciano",
                              "hero_o_bispo",           "hero_soberano_dos_esporos",
                              "hero_o_alquimista",      "hero_anhanga",
                              "hero_cipriano",          "hero_calisto",
                              "hero_tibirica",          "hero_necromante"};
        for (int i = 0; i < CLASSES.size(); ++i) {
            const QJsonObject hero = _db->get_hero(CLASSES[i]);
            QCOMPARE(Json::get_string(hero, u"id"), ids[i]);
            // The class key and the hero id are both accepted and must lead to the same record.
            QCOMPARE(_db->get_hero(ids[i]), hero);
            QVERIFY(!Json::get_string(hero, u"name").isEmpty());
        }
        // An empty key does not give an empty object: it resolves to the hero of the first class
        // in the list.
        QCOMPARE(Json::get_string(_db->get_hero(""), u"id"), QStringLiteral("hero_seu_chupacabra"));
    }

    void named_cards_have_the_properties_relied_on() {
        const QJsonObject conde = _db->get_card("conde_o_conde");
        QCOMPARE(Json::get_int(conde, u"cost"), 10);
        QCOMPARE(Json::get_int(conde, u"attack"), 5);
        QCOMPARE(Json::get_int(conde, u"health"), 15);
        const QStringList devotees{"conde_peca_01_anel_rubi",         "conde_peca_02_capa_veludo",
                                   "conde_peca_03_calice_prata",      "conde_peca_04_medalhao_lua",
                                   "conde_peca_05_adaga_cerimonial",  "conde_peca_06_coroa_espinhos",
                                   "conde_peca_07_grimorio_proibido", "conde_peca_08_ampulheta_eternidade",
                                   "conde_peca_09_coracao_imortal"};
        // The pieces are listed by rising cost, so index 0 must cost 1 and index 8 must cost 9.
        // Reordering the list breaks the check.
        for (int i = 0; i < devotees.size(); ++i) {
            QCOMPARE(Json::get_int(_db->get_card(devotees[i]), u"cost"), i + 1);
        }
        const QStringList patrons{"orixa_exu",      "orixa_ogum",  "orixa_oxossi",  "orixa_xango",
                                  "orixa_iansa",    "orixa_oxum",  "orixa_iemanja", "orixa_nana_buruque",
                                  "orixa_obaluaie", "orixa_oxala", "orixa_ossain",  "orixa_oxumare",
                                  "orixa_iroko"};
        QStringList listed;
        for (const QJsonObject& card : _db->get_all_orixas()) {
            listed.append(Json::get_string(card, u"id"));
        }
        // Compares whole lists, so the order in which the patrons are handed out is checked as
        // well as their ids.
        QCOMPARE(listed, patrons);

        const QJsonObject ship = _db->get_card("capitao_o_navio_pirata");
        QVERIFY(Json::get_bool(ship, u"forbids_orixa"));
        QCOMPARE(Json::get_string(ship, u"tribe"), QStringLiteral("NAVIO"));
        QVERIFY(!_db->get_card("cangaco_rosa_de_ouro").isEmpty());

        const QJsonObject guardian = _db->get_card("s2_guardiao_das_eras");
        QCOMPARE(Json::get_int(guardian, u"required_campaign_season"), 2);
        // This card is tied to season 2 but to no class, unlike the quest cards, which must name
        // one.
        QVERIFY(Json::get_string(guardian, u"required_campaign_class").isEmpty());

        for (const char* id : {"token_ouro_saqueado", "token_ouro_esmeralda", "token_ouro_polvora",
                               "token_ouro_misterios", "token_golem_esmeralda_t1", "token_golem_esmeralda_t2",
                               "token_golem_esmeralda_6_6", "token_colosso_esmeralda_10_10",
                               "token_pepita_ouro_alquimico", "erva_vermelha", "vr_prefeito_ze_bambu",
                               "vr_lobo_caca_forjado", "vr_golem_carvao_vivo", "bispo_acolito_da_luz"}) {
            // The id is passed as the message, so a failure tells which card of the list is
            // absent.
            QVERIFY2(!_db->get_card(id).isEmpty(), id);
        }

        int pirates = 0;
        int other_pirates = 0;
        for (const QJsonObject& card : _db->all_cards()) {
            if (Json::get_string(card, u"archetype") == u"PIRATAS_SETE_MARES") {
                (Json::get_bool(card, u"collectible") ? pirates : other_pirates)++;
            }
            // Follows the link from a devotion card to its patron; an id that leads to a card
            // without the patron flag fails.
            if (Json::get_bool(card, u"is_devotion")) {
                const QJsonObject patron = _db->get_card(Json::get_string(card, u"devotion_orixa"));
                QVERIFY(Json::get_bool(patron, u"is_patron"));
            }
        }
        QCOMPARE(pirates, 62);
        QCOMPARE(other_pirates, 10);
    }

    void every_season2_class_has_one_quest() {
        QSet<QString> season2;
        for (const QJsonValue& value : _db->campaign_stages()) {
            // A stage without a season field is read as season 1, so it stays out of the set.
            if (Json::get_int(value.toObject(), u"season", 1) == 2) {
                season2.insert(Json::get_string(value.toObject(), u"hero_class"));
            }
        }
        // One fewer than the 16 classes, because NECROMANTE has no season 2 stages, as
        // stages_of_both_seasons expects.
        QCOMPARE(season2.size(), 15);
        int quests = 0;
        for (const QJsonObject& card : _db->collectible_cards()) {
            // A positive quest_target is what marks a card as a quest. Its class must have season
            // 2 stages and its reward id must lead to an existing card.
            if (Json::get_int(card, u"quest_target") > 0) {
                ++quests;
                const QString hero_class = Json::get_string(card, u"required_campaign_class");
                QVERIFY(season2.contains(hero_class));
                QCOMPARE(Json::get_int(card, u"required_campaign_season"), 2);
                const QJsonObject reward = _db->get_card(Json::get_string(card, u"quest_reward_card_id"));
                QVERIFY(!reward.isEmpty());
                QVERIFY(!Json::get_string(card, u"quest_objective").isEmpty());
            }
        }
        QCOMPARE(quests, 15);
    }

    void decks_are_complete_and_valid() {
        // Holds the classes with their own number of computer decks; those not listed fall back to
        // 9 below. The listed ones add up to 62 and the other nine classes give 9 * 9 = 81, which
        // makes the 143 checked at the end.
        const QHash<QString, int> bot_counts{{"CAPITAO_CANGACO", 11}, {"PAJE_ARAQUEM", 10}, {"ANHANGA", 10},
                                             {"CALISTO", 9},          {"CIPRIANO", 8},      {"TIBIRICA", 8},
                                             {"NECROMANTE", 6}};
        int bots = 0;
        for (const QString& hero_class : CLASSES) {
            const QStringList starter = _db->get_starter_deck_cards(hero_class);
            QCOMPARE(starter.size(), 30);
            QCOMPARE(deck_fault(*_db, hero_class, starter), QString());
            const QJsonArray decks = _db->get_bot_decks_for_hero(hero_class);
            QCOMPARE(decks.size(), bot_counts.value(hero_class, 9));
            // Looks the decks up again by hero id, which must give the same array as the class
            // key.
            QCOMPARE(_db->get_bot_decks_for_hero(Json::get_string(_db->get_hero(hero_class), u"id")), decks);
            for (const QJsonValue& value : decks) {
                const QJsonObject deck = value.toObject();
                const QStringList cards = Json::get_string_list(deck, u"cards");
                QCOMPARE(cards.size(), 30);
                QCOMPARE(Json::get_string(deck, u"hero_class"), hero_class);
                QCOMPARE(deck_fault(*_db, hero_class, cards), QString());
                // The ship card carries forbids_orixa, so a deck that contains it may not name a
                // patron.
                if (cards.contains("capitao_o_navio_pirata")) {
                    QVERIFY(Json::get_string(deck, u"orixa_id").isEmpty());
                }
                ++bots;
            }
        }
        QCOMPARE(bots, 143);
    }

    void tempo_deck_reaches_thirty_for_every_class() {
        for (const QString& hero_class : CLASSES) {
            const QStringList deck = _db->get_iroko_tempo_deck_cards(hero_class);
            QCOMPARE(deck.size(), 30);
            QCOMPARE(deck_fault(*_db, hero_class, deck), QString());
            // Reading the first card relies on the size check above, which leaves the test early
            // if the deck is not 30 cards long.
            QCOMPARE(Json::get_string(_db->get_card(deck.first()), u"archetype"),
                     QStringLiteral("SENHORES_DO_TEMPO"));
        }
    }

    void stages_of_both_seasons() {
        // A lower-case key without a season gives the ten season 1 stages alone; the twenty of
        // season 2 need the explicit argument used below.
        const QList<QJsonObject> chupacabra = _db->get_stages_for_hero_class("chupacabra");
        QCOMPARE(chupacabra.size(), 10);
        QCOMPARE(Json::get_string(chupacabra.first(), u"id"), QStringLiteral("story_chupacabra_01"));
        for (int i = 0; i < chupacabra.size(); ++i) {
            QCOMPARE(Json::get_int(chupacabra[i], u"stage_number"), i + 1);
        }
        int season1 = 0;
        for (const QString& hero_class : CLASSES) {
            season1 += _db->get_stages_for_hero_class(hero_class, 1).size();
            const QList<QJsonObject> season2 = _db->get_stages_for_hero_class(hero_class, 2);
            QCOMPARE(season2.size(), hero_class == u"NECROMANTE" ? 0 : 20);
            for (const QJsonObject& stage : season2) {
                // Five stages make an act: stage 5 gives 4 / 5 + 1 = 1, stage 6 gives 5 / 5 + 1 =
                // 2, and stage 20 ends act 4.
                QCOMPARE(Json::get_int(stage, u"act"), (Json::get_int(stage, u"stage_number") - 1) / 5 + 1);
                QVERIFY(!Json::get_string(stage, u"portrait_sheet").isEmpty());
                QVERIFY(!_db->get_card(Json::get_string(stage, u"fallback_art_key")).isEmpty());
            }
        }
        // Together with 15 classes * 20 season 2 stages this makes the 380 stages that
        // counts_and_reload expects.
        QCOMPARE(season1, 80);
        QVERIFY(!_db->get_story_stage("story_s2_chupacabra_01").isEmpty());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output is included below, after the
// definition.
VD_TEST(TestCardDatabasePackaged)
#include "test_card_database_packaged.moc"
