// Which cards the studio's collection lists, in which order, and the page line, over the small
// fixture catalogue.
#include "core/card_database.h"
#include "core/card_database_fixture.h"
#include "platform/json.h"
#include "studio_rig.h"
#include "support/test_registry.h"
#include "ui/deck/deck_collection_query.h"

#include <QTest>

// Checks the collection's query without opening the studio. The first table fills the five inputs
// of a query, runs it over the fixture catalogue and compares the returned ids, order included.
// The second calls the static paging function with plain counts and needs no catalogue. An input
// that should not restrict the list is given as ALL, as -1 for mana or as an empty search text.
class TestDeckCollectionQuery : public QObject {
    Q_OBJECT
private slots:
    void lists_by_class_collection_type_mana_and_search_data() {
        QTest::addColumn<QString>("hero_class");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("mana");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        const QString all = DeckCollectionQuery::ALL;
        const QString chupa = QStringLiteral("CHUPACABRA");
        // Iroko and Oxumare come first although both cost six or more. The other three patrons
        // follow by cost and then by name.
        QTest::newRow("patrons: Iroko, Oxumare, then cost and name")
            << chupa << "ORIXAS" << all << -1 << QString()
            << QStringList{"orixa_iroko", "orixa_oxumare", "orixa_novo", "orixa_exu", "orixa_ogum"};
        QTest::newRow("time lords: Iroko first despite its cost")
            << chupa << "SENHORES_DO_TEMPO" << all << -1 << QString()
            << QStringList{"orixa_iroko", "tempo_clock"};
        QTest::newRow("pirates by tribe, ship included")
            << chupa << "PIRATAS_SETE_MARES" << all << -1 << QString()
            << QStringList{"n_pirate", "capitao_o_navio_pirata"};
        // The word matches through the tribe, so the ship is found too, and in the same order as
        // under the pirate collection.
        QTest::newRow("a tribe typed in lower case")
            << chupa << all << all << -1 << "pirata" << QStringList{"n_pirate", "capitao_o_navio_pirata"};
        QTest::newRow("accented query matches accented text only")
            << chupa << all << all << -1 << QString::fromUtf8("poção") << QStringList{"n_potion"};
        // Together with the row above this fixes that accents are compared as typed: "poção" finds
        // the potion and "pocao" does not.
        QTest::newRow("query without the accent finds nothing")
            << chupa << all << all << -1 << "pocao" << QStringList{};
        // The phrase begins in the name and ends in the rule text, so it matches only if both are
        // joined into one string before searching.
        QTest::newRow("name and rule text read as one line")
            << chupa << all << all << -1 << QString::fromUtf8("poção cura") << QStringList{"n_potion"};
        // Markup is part of the searched text. Stripping the tags before matching would make this
        // row fail.
        QTest::newRow("raw rule text with its tags")
            << chupa << all << all << -1 << "<b>3</b>" << QStringList{"n_potion"};
        QTest::newRow("devotions of the class only, collectible or not")
            << chupa << "DEVOCAO" << all << -1 << QString()
            << QStringList{"dev_exu_1", "dev_exu_2", "dev_exu_3"};
        QTest::newRow("devotions of another class")
            << "CAPITAO_CANGACO"
            << "DEVOCAO" << all << -1 << QString() << QStringList{"dev_exu_cap"};
        // The class is given with a leading space, in lower case and under another name, yet must
        // give the same three cards as CHUPACABRA in the next row.
        QTest::newRow("class cards for the class's older spelling")
            << " seu_chupacabra"
            << "CLASS" << all << -1 << QString() << QStringList{"c_cheap", "s2_quest", "tempo_clock"};
        QTest::newRow("class cards") << chupa << "CLASS" << all << -1 << QString()
                                     << QStringList{"c_cheap", "s2_quest", "tempo_clock"};
        QTest::newRow("quests of the ages")
            << chupa << "MISSOES_DAS_ERAS" << all << -1 << QString() << QStringList{"s2_quest"};
        // Filters narrow each other: only a card that is both legendary and of cost 1 remains.
        QTest::newRow("legendary cards of cost 1")
            << chupa << all << "LENDARIA" << 1 << QString() << QStringList{"s2_quest"};
        // Six is a lower bound and not an exact cost, so the Count at 10 mana is listed too. Iroko
        // comes after Oxumare here, so its lead in the patron and time lord lists does not hold
        // when all collections are shown.
        QTest::newRow("six and more")
            << chupa << all << all << 6 << QString()
            << QStringList{"capitao_o_navio_pirata", "f06",         "f13",
                           "orixa_oxumare",          "orixa_iroko", "conde_o_conde"};
        QTest::newRow("another class's card never listed")
            << chupa << all << all << -1 << "bucaneiro" << QStringList{};
    }
    void lists_by_class_collection_type_mana_and_search() {
        QFETCH(QString, hero_class);
        QFETCH(QString, collection);
        QFETCH(QString, type);
        QFETCH(int, mana);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        // The scope is declared before the database, so it is in force when the database is
        // created and is destroyed after it.
        PackageDirScope scope(vd::test::studio_fixture_dir());
        CardDatabase db;
        DeckCollectionQuery q;
        q.hero_class = hero_class;
        q.class_filter = collection;
        q.type_filter = type;
        q.mana_filter = mana;
        q.search_query = query;
        QStringList ids;
        for (const QJsonObject& card : q.list(db)) {
            ids << Json::get_string(card, u"id");
        }
        // The whole lists are compared, so a wrong order, a missing id or an extra one each fails
        // the row.
        QCOMPARE(ids, expected);
    }

    void pages_clamp_and_summarise_data() {
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("31 on page 0")
            << 31 << 0 << 0 << QString::fromUtf8("31 cartas disponíveis · 1–30") << false << true;
        QTest::newRow("31 on page 1")
            << 31 << 1 << 1 << QString::fromUtf8("31 cartas disponíveis · 31–31") << true << false;
        // A request past the end is clamped to the last page. With 31 cards in pages of 30 the
        // last index is 1, so asking for 7 gives page 1, which holds card 31 alone.
        QTest::newRow("31 asked beyond the end")
            << 31 << 7 << 1 << QString::fromUtf8("31 cartas disponíveis · 31–31") << true << false;
        // An empty list still has page 0, and its range reads 0–0 instead of starting at 1.
        QTest::newRow("none") << 0 << 3 << 0 << QString::fromUtf8("0 cartas disponíveis · 0–0") << false
                              << false;
        // Exactly 30 cards fill one page, and no empty second page may be offered.
        QTest::newRow("exactly 30") << 30 << 0 << 0 << QString::fromUtf8("30 cartas disponíveis · 1–30")
                                    << false << false;
    }
    void pages_clamp_and_summarise() {
        QFETCH(int, listed);
        QFETCH(int, asked);
        QFETCH(int, index);
        QFETCH(QString, summary);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        const auto page = DeckCollectionQuery::page(listed, asked);
        QCOMPARE(page.index, index);
        QCOMPARE(page.summary, summary);
        QCOMPARE(page.has_previous, previous);
        QCOMPARE(page.has_next, next);
    }
};

VD_TEST(TestDeckCollectionQuery)
#include "test_deck_collection_query.moc"
