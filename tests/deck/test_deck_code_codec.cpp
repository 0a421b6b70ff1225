// The share code: the worked example byte for byte, the reader over pasted texts of every form and
// edge, and a round trip of seeded random legal decks through the packaged catalogue.
#include "core/card_database.h"
#include "core/card_database_fixture.h"
#include "platform/json.h"
#include "platform/random_source.h"
#include "studio_rig.h"
#include "support/test_registry.h"
#include "ui/deck/deck_code_codec.h"

#include <QTest>

using namespace vd::test;

namespace {
// Wraps any bytes as a share code, which lets the tests feed the reader payloads the encoder
// wouldn't write, such as a list or an empty object.
QString code_of(const QByteArray& json) {
    return DeckCodeCodec::PREFIX + QString::fromLatin1(json.toBase64());
}
QString code_of(const QJsonObject& payload) {
    return code_of(Json::compact(payload));
}
// Empty arguments leave their key out instead of writing an empty text, so a row that omits them
// tests what the reader fills in by itself.
QJsonObject deck(const QStringList& cards, const QString& hero_class = {}, const QString& name = {},
                 const QString& orixa = {}) {
    QJsonObject o{{"cards", QJsonArray::fromStringList(cards)}, {"v", 1}};
    if (!hero_class.isEmpty()) {
        o["hero_class"] = hero_class;
    }
    if (!name.isEmpty()) {
        o["name"] = name;
    }
    if (!orixa.isEmpty()) {
        o["orixa_id"] = orixa;
    }
    return o;
}
QStringList repeat_fill(int count) {
    QStringList cards;
    for (int i = 0; cards.size() < count; ++i) {
        // Each id comes twice in a row, f01 to f15, and then the series starts again: i = 0 and 1
        // give f01, 28 and 29 give f15, 30 gives f01. So repeat_fill(30) holds exactly two copies
        // of each of the fifteen ids.
        const QString id = QStringLiteral("f%1").arg(i / 2 % 15 + 1, 2, 10, QLatin1Char('0'));
        cards << id;
    }
    return cards;
}
} // namespace

// The tests go from fixed to free input: exact bytes from the writer, difficult names through
// writer and reader, a table of pasted texts for the reader alone, then random decks through both.
// The middle two use the small fixture catalogue, whose cards are chosen for the rules, while the
// last uses the packaged one.
class TestDeckCodeCodec : public QObject {
    Q_OBJECT
private slots:
    void writes_the_worked_example() {
        DeckCodePayload payload;
        payload.cards = {"cangaco_rosa_de_ouro"};
        payload.has_conde_quest = true;
        payload.hero_class = "CAPITAO_CANGACO";
        payload.name = QString::fromUtf8("Corsários");
        payload.orixa_id = "orixa_iansa";
        const QByteArray json = payload.to_json();
        // Bytes, not characters: the text has 138 characters, and the á takes two bytes in UTF-8.
        QCOMPARE(json.size(), 139);
        // Keys stand in alphabetical order with no spaces. The share code is built from these
        // bytes, so another order or spacing would change every code.
        QCOMPARE(json, QByteArray("{\"cards\":[\"cangaco_rosa_de_ouro\"],\"has_conde_quest\":true,"
                                  "\"hero_class\":\"CAPITAO_CANGACO\",\"name\":\"Corsários\",\"orixa_id\":"
                                  "\"orixa_iansa\",\"v\":1}"));
        // The encoder trims the name and patron and upper-cases the class before writing, so this
        // untidy input gives the same payload as above. Its 139 bytes are 46 groups of three plus
        // one byte, hence the "==" at the end.
        QCOMPARE(
            DeckCodeCodec::encode_deck(QString::fromUtf8(" Corsários "), "capitao_cangaco", " orixa_iansa ",
                                       true, {"cangaco_rosa_de_ouro"}),
            QStringLiteral(
                "VTDECK1:eyJjYXJkcyI6WyJjYW5nYWNvX3Jvc2FfZGVfb3VybyJdLCJoYXNfY29uZGVfcXVlc3QiOnRydWUsImhlc"
                "m9fY2xhc3MiOiJDQVBJVEFPX0NBTkdBQ08iLCJuYW1lIjoiQ29yc8OhcmlvcyIsIm9yaXhhX2lkIjoib3JpeGFfaWFu"
                "c2EiLCJ2IjoxfQ=="));
        // Blank names, escaping and ids kept exactly as given.
        const QString code = DeckCodeCodec::encode_deck("  ", "x", "", false, {" a ", "a", "q\"\\\n"});
        // The prefix "VTDECK1:" is 8 characters long; what follows is plain Base64.
        const QByteArray back = QByteArray::fromBase64(code.mid(8).toLatin1());
        // Card ids are not tidied: " a " and "a" remain two different entries. A blank name
        // becomes "Deck Importado", while an empty patron is still written as an empty text.
        QCOMPARE(
            back,
            QByteArray(
                "{\"cards\":[\" a \",\"a\",\"q\\\"\\\\\\n\"],\"has_conde_quest\":false,\"hero_class\":\"X\","
                "\"name\":\"Deck Importado\",\"orixa_id\":\"\",\"v\":1}"));
    }

    // The second column is what the reader should return. It differs from the first only where the
    // name holds half a surrogate pair, which UTF-8 can't express.
    void names_keep_every_character_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("read_back");
        const QString pirate = QString::fromUtf8("Frota do Sertão 🏴‍☠️🦜");
        QTest::newRow("emoji with joiners") << pirate << pirate;
        // Letters and their marks are separate code points here and must stay so; normalising them
        // into single letters would change the name.
        const QString combining = QString::fromUtf8("Sa\u0303o Joa\u0303o e\u0301 n\u0303");
        QTest::newRow("combining marks") << combining << combining;
        const QString astral = QString::fromUtf8("𝔇𝔢𝔠𝔨 𓂀");
        QTest::newRow("astral letters") << astral << astral;
        QTest::newRow("lone high surrogate")
            << QStringLiteral("Deck ") + QChar(0xD83C) + QStringLiteral(" fim")
            << QStringLiteral("Deck ") + QChar(QChar::ReplacementCharacter) + QStringLiteral(" fim");
        QTest::newRow("lone low surrogate at the end")
            << QStringLiteral("Deck ") + QChar(0xDF34)
            << QStringLiteral("Deck ") + QChar(QChar::ReplacementCharacter);
        // Low half before high half is no pair, so each is replaced on its own and two replacement
        // characters come back.
        QTest::newRow("halves swapped") << QString(QChar(0xDC9C)) + QChar(0xD83D) + QStringLiteral("x")
                                        << QString(QChar(QChar::ReplacementCharacter)) +
                                               QChar(QChar::ReplacementCharacter) + QStringLiteral("x");
        QTest::newRow("control and quote") << QStringLiteral("a\x01\"b\\") << QStringLiteral("a\x01\"b\\");
    }
    void names_keep_every_character() {
        QFETCH(QString, name);
        QFETCH(QString, read_back);
        DeckCodePayload payload;
        payload.name = name;
        const QByteArray json = payload.to_json();
        // A lossy conversion to an 8-bit text would leave question marks. None of the names
        // contains one, and the bytes of a multi-byte UTF-8 character can't look like one.
        QVERIFY(!json.contains('?'));
        const auto parsed = Json::parse_object(json);
        QVERIFY(parsed.has_value());
        QCOMPARE(Json::get_string(*parsed, u"name"), read_back);
        // Whole: through the code and the reader.
        PackageDirScope scope(studio_fixture_dir());
        // Built while the scope above is in place, so it reads the fixture cards; the last test
        // has no scope and gets the packaged ones.
        CardDatabase db;
        const DecodedDeck back = DeckCodeCodec::decode_deck(
            DeckCodeCodec::encode_deck(name, "CHUPACABRA", "", false, {"f01"}), &db);
        QVERIFY2(back.ok, qPrintable(back.error));
        QCOMPARE(back.name, read_back.trimmed());
    }

    // A row with an error expects empty fields and false for the rest, so a failed read must not
    // hand back a half-filled deck. An empty error means the text is accepted.
    void reads_pasted_text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("hero_class");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("orixa");
        QTest::addColumn<bool>("conde");
        const QString chupa = "CHUPACABRA";
        // The stray blanks and the lower-case class are deliberate input: rows built on this code
        // expect "CHUPACABRA" and "Meu", so the reader tidies these fields itself.
        QJsonObject base = deck({"f01", "c_cheap", "f01"}, "chupacabra ", " Meu ", "orixa_exu");
        base["has_conde_quest"] = true;
        const QString code = code_of(base);
        const QStringList base_cards{"f01", "c_cheap", "f01"};
        // The other common Base64 form: - and _ in place of + and /, and no padding.
        QString url_safe = code;
        url_safe.replace('+', '-').replace('/', '_').remove('=');

        QTest::newRow("blanks only") << " \n\t\r\n"
                                     << DeckCodeCodec::ERROR_EMPTY << QStringList() << ""
                                     << ""
                                     << "" << false;
        QTest::newRow("bare code") << code << "" << base_cards << chupa << "Meu"
                                   << "orixa_exu" << true;
        QTest::newRow("words around the code") << "Meu deck do site\n" + code + " valeu!"
                                               << "" << base_cards << chupa << "Meu"
                                               << "orixa_exu" << true;
        QTest::newRow("url-safe and unpadded") << url_safe << "" << base_cards << chupa << "Meu"
                                               << "orixa_exu" << true;
        // The code ends at the first blank. The 40 characters before the break hold 32 of Base64,
        // that is 24 bytes, and the JSON stops inside the second card id.
        QTest::newRow("broken by a line break")
            << code.left(40) + "\n" + code.mid(40) << DeckCodeCodec::ERROR_CORRUPTED << QStringList() << ""
            << ""
            << "" << false;
        // The prefix is matched by exact case, so this counts as no code at all rather than as a
        // damaged one.
        QTest::newRow("lower-case prefix")
            << code.toLower() << DeckCodeCodec::ERROR_NO_CODE << QStringList() << ""
            << ""
            << "" << false;
        QTest::newRow("blank after the prefix")
            << "VTDECK1: " + code.mid(8) << DeckCodeCodec::ERROR_NO_CODE << QStringList() << ""
            << ""
            << "" << false;
        // Valid JSON under a valid prefix, but not an object: corrupted. The empty object in the
        // next row is readable yet reported as no code.
        QTest::newRow("code of a list")
            << code_of(QByteArray("[]")) << DeckCodeCodec::ERROR_CORRUPTED << QStringList() << ""
            << ""
            << "" << false;
        QTest::newRow("code of the empty object")
            << code_of(QByteArray("{}")) << DeckCodeCodec::ERROR_NO_CODE << QStringList() << ""
            << ""
            << "" << false;
        QTest::newRow("[]") << "[]" << DeckCodeCodec::ERROR_NO_CODE << QStringList() << ""
                            << ""
                            << "" << false;
        QTest::newRow("{}") << "{}" << DeckCodeCodec::ERROR_NO_CODE << QStringList() << ""
                            << ""
                            << "" << false;
        QTest::newRow("two codes: the first")
            << code + " " + code_of(deck({"f02"})) << "" << base_cards << chupa << "Meu"
            << "orixa_exu" << true;
        // A share code wins over an id list wherever the two stand in the text.
        QTest::newRow("a code before an id list")
            << "JSON_IDS=[\"f02\"]\n" + code << "" << base_cards << chupa << "Meu"
            << "orixa_exu" << true;
        // Blanks and a line break may separate the marker from its list, and the second list is
        // ignored. No class is given, so c_cheap settles it and cap_only, a card of another class,
        // is dropped.
        QTest::newRow("id list on the next line")
            << "titulo\nJSON_IDS=\n  [\"f01\", \"c_cheap\", \"cap_only\"]\n[\"f02\"]"
            << "" << QStringList{"f01", "c_cheap"} << chupa
            << QString::fromUtf8("Deck do Site · Seu Chupacabra") << "" << false;
        // The text is also a valid object with cards, yet it is refused: once the marker is found,
        // a bad list after it doesn't fall back to reading the object.
        QTest::newRow("id list that is no list") << "{\"cards\":[\"f01\"],\"x\":\"JSON_IDS=nope\"}"
                                                 << DeckCodeCodec::ERROR_NO_CODE << QStringList() << ""
                                                 << ""
                                                 << "" << false;
        // An object pasted without prefix is accepted and read leniently: the number and the null
        // drop out of the cards, the name 12 becomes text and the flag 1 counts as true.
        QTest::newRow("bare object with numbers")
            << "{\"cards\":[\"f01\",7,null],\"name\":12,\"has_conde_quest\":1,\"hero_class\":\"CHUPACABRA\"}"
            << "" << QStringList{"f01"} << chupa << "12"
            << "" << true;
        QTest::newRow("cards as text")
            << "{\"cards\":\"f01\"}" << DeckCodeCodec::ERROR_NO_CARDS << QStringList() << ""
            << ""
            << "" << false;
        QTest::newRow("no cards") << code_of(QJsonObject{{"name", "x"}}) << DeckCodeCodec::ERROR_NO_CARDS
                                  << QStringList() << ""
                                  << ""
                                  << "" << false;
        // Ids are compared trimmed and without regard to case. The pair refuses the whole deck;
        // neither card is quietly removed.
        QTest::newRow("rose and ship in mixed case")
            << code_of(deck({" CANGACO_Rosa_de_Ouro", " capitao_o_navio_pirata "}))
            << DeckCodeCodec::ROSA_NAVIO_ERROR << QStringList() << ""
            << ""
            << "" << false;
        // Thirty-five neutrals and a class card, 36 entries in all: the deck is cut after the
        // thirtieth and keeps its order.
        QTest::newRow("35 entries give the first 30")
            << code_of(deck(repeat_fill(35) << "c_cheap")) << "" << repeat_fill(30) << chupa
            << QString::fromUtf8("Deck do Site · Seu Chupacabra") << "" << false;
        QTest::newRow("neutrals, then the first class card sets the class")
            << code_of(deck({"f01", "cap_only", "c_cheap", "f02"})) << ""
            << QStringList{"f01", "cap_only", "f02"} << "CAPITAO_CANGACO"
            << QString::fromUtf8("Deck do Site · Capitão Cangaço") << "" << false;
        // The class is looked for in the whole list before the cut, so entry 31 decides it
        // although the card itself is not kept.
        QTest::newRow("a class card after thirty neutrals still sets the class")
            << code_of(deck(repeat_fill(30) << "cap_only")) << "" << repeat_fill(30) << "CAPITAO_CANGACO"
            << QString::fromUtf8("Deck do Site · Capitão Cangaço") << "" << false;
        // The multi-class card settles the class by itself. Were it skipped, c_cheap would come
        // next and make this a Chupacabra deck; instead c_cheap is dropped.
        QTest::newRow("a multi-class card first")
            << code_of(deck({"multi", "c_cheap", "cap_only"})) << "" << QStringList{"multi", "cap_only"}
            << "CAPITAO_CANGACO" << QString::fromUtf8("Deck do Site · Capitão Cangaço") << "" << false;
        // With no class card to go by, the class falls back to CHUPACABRA.
        QTest::newRow("only neutrals") << code_of(deck({"f03"})) << "" << QStringList{"f03"} << chupa
                                       << QString::fromUtf8("Deck do Site · Seu Chupacabra") << "" << false;
        QTest::newRow("an alias class")
            << code_of(deck({"c_cheap"}, "SEU_CHUPACABRA")) << "" << QStringList{"c_cheap"} << chupa
            << QString::fromUtf8("Deck do Site · Seu Chupacabra") << "" << false;
        // The cards are checked against the class as given, and only then does it fall back to
        // CHUPACABRA. That is why c_cheap is missing here although the final class would allow it.
        QTest::newRow("a class without a hero")
            << code_of(deck({"c_cheap", "f01"}, "ZZZ")) << "" << QStringList{"f01"} << chupa
            << QString::fromUtf8("Deck do Site · Seu Chupacabra") << "" << false;
        // Besides the entries that can't be in a deck, the second n_legend goes, being over its
        // copy limit. A normal card given as patron leaves the patron empty, and conde_o_conde
        // among the cards doesn't set the quest flag.
        QTest::newRow("extras in the list and a patron that is none")
            << code_of(
                   deck({"orixa_exu", "conde_o_conde", "dev_exu_1", "no_flag", "n_legend", "n_legend", "f01"},
                        "CHUPACABRA", "x", "f01"))
            << "" << QStringList{"n_legend", "f01"} << chupa << "x"
            << "" << false;
        // There were entries but none survived, which has its own error, apart from the one for a
        // payload without a card list.
        QTest::newRow("every entry dropped") << code_of(deck({"gone", "orixa_exu"}))
                                             << DeckCodeCodec::ERROR_NO_VALID_CARD << QStringList() << ""
                                             << ""
                                             << "" << false;
        QJsonObject v2 = deck({"f01"}, "CHUPACABRA", "v");
        // The version number is not a reason to refuse: a payload marked 2 is read like one marked
        // 1.
        v2["v"] = 2;
        QTest::newRow("another version") << code_of(v2) << "" << QStringList{"f01"} << chupa << "v"
                                         << "" << false;
    }
    void reads_pasted_text() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        PackageDirScope scope(studio_fixture_dir());
        CardDatabase db;
        const DecodedDeck result = DeckCodeCodec::decode_deck(text, &db);
        QCOMPARE(result.error, error);
        QCOMPARE(result.ok, error.isEmpty());
        QTEST(result.cards, "cards");
        QTEST(result.hero_class, "hero_class");
        QTEST(result.name, "name");
        QTEST(result.orixa_id, "orixa");
        QTEST(result.has_conde_quest, "conde");
        if (result.ok) {
            // The code carries no hero id; the reader finds it in the catalogue from the final
            // class, after alias and fallback.
            QCOMPARE(result.hero_id, Json::get_string(db.get_hero(result.hero_class), u"id"));
        }
        // Run for every row, the blank text included, so a null catalogue has to be reported
        // before the text is looked at.
        QCOMPARE(DeckCodeCodec::decode_deck(text, nullptr).error, DeckCodeCodec::ERROR_NO_CATALOGUE);
    }

    void random_legal_decks_round_trip() {
        CardDatabase db; // the packaged catalogue
        RandomSource random;
        // A fixed seed repeats the same decks on each run, so a failing round can be run again.
        random.seed(29031);
        const QList<QJsonObject> heroes = db.all_heroes();
        const QList<QJsonObject> patrons = db.get_all_orixas();
        QVERIFY(!heroes.isEmpty());
        for (int round = 0; round < 300; ++round) {
            const QJsonObject hero = heroes[random.randi_range(0, int(heroes.size()) - 1)];
            const QString hero_class = Json::get_string(hero, u"hero_class");
            QList<QJsonObject> pool;
            for (const QJsonObject& card : db.collectible_cards()) {
                // The pool must hold only cards the reader keeps, or the deck would come back
                // shorter. The flag has to be a real JSON true here; a missing value or the number
                // 1 keeps the card out.
                if (card.value("collectible") == QJsonValue(true) && !Json::get_bool(card, u"is_patron") &&
                    !Json::get_bool(card, u"is_devotion") &&
                    Json::get_string(card, u"id") != "conde_o_conde" &&
                    CardDatabase::is_card_allowed_for_hero(card, hero_class)) {
                    pool << card;
                }
            }
            QStringList cards;
            QHash<QString, int> copies;
            // At least one, because a deck without cards is an error, and at most 30, because the
            // reader cuts there.
            const int wanted = random.randi_range(1, 30);
            // Picks over a copy limit or in conflict are thrown away, so the tries are bounded; a
            // round may end with fewer cards than wanted.
            for (int tries = 0; cards.size() < wanted && tries < 500; ++tries) {
                const QJsonObject card = pool[random.randi_range(0, int(pool.size()) - 1)];
                const QString id = Json::get_string(card, u"id");
                // A new id starts at 0, as QHash inserts a default value on first access. The
                // conflict check looks at the cards picked so far, so rose and ship don't meet in
                // one deck.
                if (copies[id] < CardDatabase::copy_limit(card) &&
                    !DeckCodeCodec::has_rosa_navio_conflict(cards, id)) {
                    cards << id;
                    ++copies[id];
                }
            }
            // About three rounds in ten go without a patron, and the empty id must come back
            // empty.
            const QString orixa =
                random.randf() < 0.3
                    ? QString()
                    : Json::get_string(patrons[random.randi_range(0, int(patrons.size()) - 1)], u"id");
            const bool conde = random.randf() < 0.5;
            const QString name =
                random.randf() < 0.1 ? QStringLiteral("  ") : QStringLiteral("Deck %1 ç").arg(round);
            const DecodedDeck back = DeckCodeCodec::decode_deck(
                DeckCodeCodec::encode_deck(name, hero_class, orixa, conde, cards), &db);
            QVERIFY2(back.ok, qPrintable(back.error));
            // Order counts as well as content: the reader must neither sort the cards nor group
            // their copies.
            QCOMPARE(back.cards, cards);
            QCOMPARE(back.hero_class, hero_class);
            QCOMPARE(back.hero_id, Json::get_string(db.get_hero(hero_class), u"id"));
            QCOMPARE(back.orixa_id, orixa);
            QCOMPARE(back.has_conde_quest, conde);
            // A blank name is replaced when the code is written, so the reader finds a name and
            // doesn't make up a "Deck do Site" one as it does when the key is missing.
            QCOMPARE(back.name, name.trimmed().isEmpty() ? DeckCodeCodec::DEFAULT_NAME : name.trimmed());
        }
    }
};

VD_TEST(TestDeckCodeCodec)
#include "test_deck_code_codec.moc"
