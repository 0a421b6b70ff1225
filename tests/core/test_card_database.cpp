/*
 * Checks the card catalogue against small folders of JSON files: lookups, class rules, decks,
 * stages, broken files and reloading. Each test points the process-wide file resolver at a folder
 * through PackageDirScope and then creates its own CardDatabase, in that order, because the
 * database reads from whatever folder is in force. Most tests share the checked-in fixture; those
 * that change files or need special cards write to a temporary folder. Results are mostly compared
 * as lists of ids, which checks order and duplicates as well as content.
 */
#include "card_database_fixture.h"
#include "core/card_database.h"
#include "models/card_data.h"
#include "platform/json.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// Keeps order and repeats, so a test can see a card that is listed twice.
QStringList ids_of(const QList<QJsonObject>& records) {
    QStringList ids;
    for (const QJsonObject& record : records) {
        ids.append(Json::get_string(record, u"id"));
    }
    return ids;
}

// The same for the parts of the catalogue that are handed out as JSON arrays.
QStringList ids_of(const QJsonArray& records) {
    QStringList ids;
    for (const QJsonValue& record : records) {
        ids.append(Json::get_string(record.toObject(), u"id"));
    }
    return ids;
}

// Opening a file does not create its folder, so the path is made first. WriteOnly empties an
// existing file, which lets the reload test overwrite a copied one.
void write_json(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestCardDatabase : public QObject {
    Q_OBJECT
private:
    QString _fixture;

private slots:
    void initTestCase() {
        // QFINDTESTDATA returns an empty string when nothing is found; stopping here avoids a row
        // of misleading failures later.
        _fixture = QFINDTESTDATA("fixtures/catalogue_fixture");
        QVERIFY(!_fixture.isEmpty());
    }

    void cards_are_listed_in_file_order_and_indexed_by_id() {
        // Declared before the database, so the folder is set when the database is created and, as
        // locals are destroyed in reverse order, stays set until it is gone.
        PackageDirScope scope(_fixture);
        CardDatabase db;
        // The entry that is not an object is not a card; both records with the same id stay in the list.
        QCOMPARE(db.all_cards().size(), 15);
        QCOMPARE(ids_of(db.all_cards()).count("f_dup"), 2);
        // The index keeps the later of two records with the same id, while the list above keeps
        // both.
        QCOMPARE(Json::get_string(db.get_card("f_dup"), u"name"), QStringLiteral("Segunda"));
        QVERIFY(db.get_card("").isEmpty());
        QVERIFY(db.get_card("nope").isEmpty());
        // Without the flag a card counts as collectible here; with false it does not.
        const QStringList collectible = ids_of(db.collectible_cards());
        QVERIFY(collectible.contains("f_no_class"));
        // The collection shows the doubled id once, although all_cards has it twice.
        QCOMPARE(collectible.count("f_dup"), 1);
        QVERIFY(!collectible.contains("f_alias"));
        QVERIFY(!collectible.contains("m8_hidden"));
    }

    void hero_lookup_by_id_class_and_fallback() {
        PackageDirScope scope(_fixture);
        CardDatabase db;
        // A hero is found by its id or by its class, and both lead to the same record.
        QCOMPARE(db.get_hero("hero_seu_chupacabra"), db.get_hero("CHUPACABRA"));
        QCOMPARE(Json::get_string(db.get_hero("CALISTO"), u"id"), QStringLiteral("hero_b")); // later one wins
        QCOMPARE(Json::get_string(db.get_hero(""), u"id"), QStringLiteral("hero_a"));
        // Lower case does not match, so the answer is the fallback hero_a. A match on the class
        // would have given hero_b, as two lines above.
        QCOMPARE(Json::get_string(db.get_hero("calisto"), u"id"),
                 QStringLiteral("hero_a")); // exact keys only
    }

    void class_permission_data() {
        QTest::addColumn<QString>("card_id");
        QTest::addColumn<QString>("hero_class");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("allowed list, first") << "f_allowed"
                                             << "PAJE_ARAQUEM" << true;
        QTest::newRow("allowed list, second") << "f_allowed"
                                              << "ARITMANTE" << true;
        // Trimming and the alias turn this into ARITMANTE, which the row above shows to be on the
        // card's list.
        QTest::newRow("alias trimmed and lower case") << "f_allowed"
                                                      << "  valerius " << true;
        // The list replaces the card's own class instead of adding to it, so that class is refused
        // unless it is listed too.
        QTest::newRow("own class ignored when listed") << "f_allowed"
                                                       << "O_BISPO" << false;
        QTest::newRow("NEUTRO entry admits all") << "f_neutral_entry"
                                                 << "TIBIRICA" << true;
        QTest::newRow("no class is neutral") << "f_no_class"
                                             << "NECROMANTE" << true;
        // Here the alias is on the card's side, and the hero class given in lower case still has
        // to match it.
        QTest::newRow("card class alias") << "f_alias"
                                          << "chupacabra" << true;
        QTest::newRow("card class alias, other class") << "f_alias"
                                                       << "CALISTO" << false;
    }
    void class_permission() {
        QFETCH(QString, card_id);
        QFETCH(QString, hero_class);
        QFETCH(bool, allowed);
        PackageDirScope scope(_fixture);
        CardDatabase db;
        // The raw text goes in, spaces and case included: this function normalizes the hero class
        // itself.
        QCOMPARE(CardDatabase::is_card_allowed_for_hero(db.get_card(card_id), hero_class), allowed);
        // A collectible card's rule, read at load for the studio, agrees.
        const QList<CardListing>& listings = db.collectible_listings();
        const auto listing = std::find_if(listings.cbegin(), listings.cend(), [&](const CardListing& entry) {
            return entry.card.value(u"id").toString() == card_id;
        });
        // Listings exist only for collectible cards, so a row such as f_alias must have none. A
        // missing flag counts as true here too.
        QCOMPARE(listing != listings.cend(), Json::get_bool(db.get_card(card_id), u"collectible", true));
        if (listing != listings.cend()) {
            // Unlike the function above, allows() is given a class that has already been
            // normalized.
            QCOMPARE(listing->classes.allows(CardData::normalize_hero_class(hero_class)), allowed);
        }
    }

    void class_aliases_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        // The tab is trimmed like a space, and the case is raised before the alias is looked up.
        QTest::newRow("valerius") << " Valerius\t"
                                  << "ARITMANTE";
        QTest::newRow("spores") << "soberano_esporos"
                                << "SOBERANO_DOS_ESPOROS";
        QTest::newRow("chupacabra") << "SEU_CHUPACABRA"
                                    << "CHUPACABRA";
        // Text without an alias is still trimmed and put in upper case, but otherwise kept.
        QTest::newRow("other text") << " o_bispo "
                                    << "O_BISPO";
    }
    void class_aliases() {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QCOMPARE(CardDatabase::normalize_hero_class_alias(given), expected);
    }

    void starter_and_computer_decks() {
        PackageDirScope scope(_fixture);
        CardDatabase db;
        QStringList cards = db.get_starter_deck_cards("CALISTO");
        QCOMPARE(cards, (QStringList{"m8", "f_no_class"}));
        // Changing the returned list must not reach the stored deck, which still has two cards
        // when asked again.
        cards.append("changed");
        QCOMPARE(db.get_starter_deck_cards("CALISTO").size(), 2);
        QCOMPARE(db.get_starter_deck_orixa("CALISTO"), QStringLiteral("orixa_a"));
        QVERIFY(db.get_starter_deck_has_conde("CALISTO"));
        // Unknown classes and classes without a patron give empty answers instead of another
        // class's deck; starter decks have no fallback.
        QVERIFY(db.get_starter_deck_orixa("TIBIRICA").isEmpty());
        QVERIFY(!db.get_starter_deck_has_conde("NONE"));
        QVERIFY(db.get_starter_deck_cards("NONE").isEmpty());

        // A single record is a list of one; a hero id finds its class's decks.
        QCOMPARE(ids_of(db.get_bot_decks_for_hero("hero_b")), QStringList{"solo"});
        // The hero id is first turned into its class, then the decks of that class are returned in
        // file order.
        QCOMPARE(ids_of(db.get_bot_decks_for_hero("hero_seu_chupacabra")), (QStringList{"b1", "b2"}));
        QVERIFY(db.get_bot_decks_for_hero("TIBIRICA").isEmpty());
        // An unknown argument falls back to the first hero, whose class has one deck.
        QCOMPARE(ids_of(db.get_bot_decks_for_hero("unknown")), QStringList{"solo"});
    }

    void patrons_devotions_and_minions_by_cost() {
        PackageDirScope scope(_fixture);
        CardDatabase db;
        QCOMPARE(ids_of(db.get_all_orixas()), QStringList{"orixa_a"});
        QCOMPARE(ids_of(db.get_all_devotion_cards()), (QStringList{"dev_a", "dev_b", "dev_a_other"}));
        // Both the class and the patron have to match, so only one of the three devotion cards
        // remains. An empty patron matches nothing, and the class is compared with its case.
        QCOMPARE(ids_of(db.get_devotion_cards_for("CALISTO", "orixa_a")), QStringList{"dev_a"});
        QVERIFY(db.get_devotion_cards_for("CALISTO", "").isEmpty());
        QVERIFY(db.get_devotion_cards_for("calisto", "orixa_a").isEmpty());
        // No patron, no spell, no card outside the collection; a fractional cost is cut to its whole part.
        QCOMPARE(ids_of(db.get_minions_by_cost(8)), (QStringList{"m8", "m8_fraction"}));
        // A card without a cost must not pass for one that costs 0.
        QVERIFY(!ids_of(db.get_minions_by_cost(0)).contains("no_cost"));
    }

    void stages_are_sorted_and_filtered_by_season() {
        PackageDirScope scope(_fixture);
        CardDatabase db;
        // The class may be given in lower case here, unlike in the devotion lookup. Without a
        // season the second season's stage is left out, and asking for season 2 returns that stage
        // alone.
        QCOMPARE(ids_of(db.get_stages_for_hero_class("calisto")), (QStringList{"st_1", "st_2", "st_3"}));
        QCOMPARE(ids_of(db.get_stages_for_hero_class("CALISTO", 2)), QStringList{"st_s2"});
        QCOMPARE(db.campaign_stages().size(), 6);
        QCOMPARE(Json::get_string(db.get_story_stage("st_2"), u"id"), QStringLiteral("st_2"));
        // A stage can also be asked for by a plain number given as text.
        QCOMPARE(Json::get_string(db.get_story_stage("7"), u"hero_class"), QStringLiteral("TIBIRICA"));
        QVERIFY(db.get_story_stage("").isEmpty());
        QVERIFY(db.get_story_stage("story_none").isEmpty());
    }

    void broken_files_leave_their_parts_empty() {
        const QString broken = QFINDTESTDATA("fixtures/catalogue_broken");
        QVERIFY(!broken.isEmpty());
        PackageDirScope scope(broken);
        // Announced before the database is created, since the warning comes while it loads. Qt
        // Test also fails the test if the message never arrives, so this checks that the missing
        // file is reported.
        QTest::ignoreMessage(QtWarningMsg, "CardDatabase: missing file data/bot_decks.json");
        CardDatabase db;
        QVERIFY(db.all_cards().isEmpty());     // does not parse
        QVERIFY(db.all_heroes().isEmpty());    // an object where a list belongs
        QVERIFY(db.starter_decks().isEmpty()); // a list where an object belongs
        QVERIFY(db.bot_decks().isEmpty());     // missing
        QVERIFY(db.campaign_stages().isEmpty());
        // Lookups on empty parts return empty records and lists; even the fallback to a first hero
        // has nothing to return.
        QVERIFY(db.get_hero("hero_a").isEmpty());
        QVERIFY(db.get_bot_decks_for_hero("CALISTO").isEmpty());
        QVERIFY(db.get_iroko_tempo_deck_cards("CALISTO").isEmpty());
    }

    void reload_reads_changed_files_and_forgets_failed_ones() {
        QTemporaryDir dir;
        const QString data = dir.filePath("data/");
        QVERIFY(QDir().mkpath(data));
        // The fixture is copied because the test rewrites one file and removes another, and the
        // shared folder must stay as it is for the other tests.
        for (const QString& name : QDir(_fixture + "/data").entryList(QDir::Files)) {
            QVERIFY(QFile::copy(_fixture + "/data/" + name, data + name));
        }
        PackageDirScope scope(dir.path());
        CardDatabase db;
        const QJsonObject before = db.get_card("m8");
        QCOMPARE(db.all_cards().size(), 15);

        write_json(data + "cards.json", R"([{"id": "m8", "cost": 3}])");
        // A file that has gone must empty its part on reload; keeping the old heroes would hide
        // the failure. The untouched starter decks are read again and still number two.
        QVERIFY(QFile::remove(data + "heroes.json"));
        QTest::ignoreMessage(QtWarningMsg, "CardDatabase: missing file data/heroes.json");
        db.reload_all_data();
        QCOMPARE(db.all_cards().size(), 1);
        QCOMPARE(Json::get_int(db.get_card("m8"), u"cost"), 3);
        // The new file says cost 3, but the record taken before the reload still says 8.
        QCOMPARE(Json::get_int(before, u"cost"), 8); // records handed out earlier stay as they were
        QVERIFY(db.all_heroes().isEmpty());
        QVERIFY(db.get_hero("").isEmpty());
        QCOMPARE(db.starter_decks().size(), 2);
    }

    void answers_however_early_it_is_asked() {
        PackageDirScope scope(_fixture);
        {
            // Destroyed without a single question, so the destructor has to cope with reading that
            // may not have finished.
            CardDatabase unasked; // gone while its large files may still be being read
        }
        CardDatabase db;
        // The reload meets a first read whose result nobody has used. The count must be 15:
        // neither empty nor the same file taken in twice.
        db.reload_all_data(); // before the first read was ever taken
        QCOMPARE(db.all_cards().size(), 15);
        QVERIFY(!db.get_card("m8").isEmpty());
        QVERIFY(!db.bot_decks().isEmpty());
        QVERIFY(!db.campaign_stages().isEmpty());
        QCOMPARE(db.starter_decks().size(), 2);
    }

    void tempo_deck_passes_and_copy_limits() {
        // Tempo cards in file order (legendary once), then the starter deck's acceptable ids, then class
        // cards.
        QTemporaryDir dir;
        // Most cards here differ from an accepted one in a single point, such as the class, the
        // flag, or being a patron or devotion, so a wrong entry in the result shows which rule
        // failed.
        write_json(dir.filePath("data/cards.json"), R"([
            {"id": "t_legend", "hero_class": "CALISTO", "archetype": "SENHORES_DO_TEMPO", "rarity": "LENDARIA", "collectible": true},
            {"id": "t_common", "hero_class": "CALISTO", "archetype": "SENHORES_DO_TEMPO", "collectible": true},
            {"id": "t_other_class", "hero_class": "TIBIRICA", "archetype": "SENHORES_DO_TEMPO", "collectible": true},
            {"id": "t_hidden", "hero_class": "CALISTO", "archetype": "SENHORES_DO_TEMPO", "collectible": false},
            {"id": "conde_x", "hero_class": "CALISTO", "collectible": true},
            {"id": "flag_missing", "hero_class": "NEUTRO"},
            {"id": "neutral", "hero_class": "NEUTRO", "collectible": true},
            {"id": "patron", "hero_class": "CALISTO", "is_patron": true, "collectible": true},
            {"id": "devotion", "hero_class": "CALISTO", "is_devotion": true, "collectible": true},
            {"id": "conde_o_conde", "hero_class": "CALISTO", "collectible": true},
            {"id": "class_a", "hero_class": "CALISTO"},
            {"id": "class_legend", "hero_class": "CALISTO", "rarity": "LENDARIA"},
            {"id": "class_b", "hero_class": "CALISTO", "collectible": true}
        ])");
        // neutral is listed three times to run into the limit of two copies, and t_common already
        // has its two from the tempo pass. flag_missing is refused because it lacks the
        // collectible flag, which this pass wants to see.
        write_json(dir.filePath("data/starter_decks.json"), R"({"CALISTO": {"cards":
            ["conde_x", "flag_missing", "unknown", "patron", "devotion", "t_common", "neutral", "neutral", "neutral"]}})");
        PackageDirScope scope(dir.path());
        // Only two files exist in this folder, so each of the other three gives one warning while
        // loading.
        QTest::ignoreMessage(QtWarningMsg, "CardDatabase: missing file data/heroes.json");
        QTest::ignoreMessage(QtWarningMsg, "CardDatabase: missing file data/bot_decks.json");
        QTest::ignoreMessage(QtWarningMsg, "CardDatabase: missing file data/campaign_stages.json");
        CardDatabase db;
        // Tempo pass: t_legend once, t_common twice. Starter pass: only neutral, cut from three to
        // two; conde_x comes first in that deck but is passed over. Class pass in file order:
        // conde_x twice, class_a twice although it has no flag, class_legend once as a legendary,
        // class_b twice. That makes twelve cards, and conde_o_conde is not among them even though
        // it is a collectible CALISTO card.
        QCOMPARE(db.get_iroko_tempo_deck_cards("CALISTO"),
                 (QStringList{"t_legend", "t_common", "t_common", "neutral", "neutral", "conde_x", "conde_x",
                              "class_a", "class_a", "class_legend", "class_b", "class_b"}));
        QVERIFY(db.get_iroko_tempo_deck_cards("calisto").isEmpty()); // classes compared exactly
    }
};

VD_TEST(TestCardDatabase)
#include "test_card_database.moc"
