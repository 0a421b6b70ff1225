/*
 * Checks the path of a card from JSON to the board. CardData::from_dict reads a record and fills
 * in defaults for what is missing or of the wrong type; CardInstance wraps that shared, constant
 * data with an owner, a uid and hand bonuses; MinionInstance takes over the resulting stats. The
 * class rules are checked beside it: hero class keys are normalised first, and a card's allowed
 * list, when it has entries, decides before the card's own class.
 */
#include "models/card_data.h"
#include "models/card_instance.h"
#include "models/minion_instance.h"
#include "platform/json.h"
#include "support/test_registry.h"

#include <QTest>

class TestCardModels : public QObject {
    Q_OBJECT

    static QJsonObject record(const char* json) { return Json::parse_object(json).value_or(QJsonObject()); }
    // record() above turns text that does not parse into an empty object, so a typo in the JSON
    // shows up as default values and not as a parse error.
    static std::shared_ptr<const CardData> card(const char* json) {
        return std::make_shared<const CardData>(CardData::from_dict(record(json)));
    }

private slots:
    void a_full_record_fills_every_field() {
        const CardData data =
            CardData::from_dict(record(R"({"id": "c1", "name": "Curupira", "card_type": "SPELL",
            "hero_class": "ANHANGA", "allowed_classes": ["ANHANGA", "CIPRIANO"], "tribe": "FERA", "rarity": "EPICA",
            "collectible": false, "cost": 3.7, "attack": 2, "health": 5, "art_key": "curupira",
            "description": "<b>Grito</b>", "keywords": ["GUARDIAO"], "archetype": "SENHORES_DO_TEMPO"})"));
        QCOMPARE(data.id, QString("c1"));
        QCOMPARE(data.card_name, QString("Curupira"));
        QCOMPARE(data.card_type, QString("SPELL"));
        QCOMPARE(data.hero_class, QString("ANHANGA"));
        QCOMPARE(data.allowed_classes, (QStringList{"ANHANGA", "CIPRIANO"}));
        QCOMPARE(data.tribe, QString("FERA"));
        QCOMPARE(data.rarity, QString("EPICA"));
        QVERIFY(!data.collectible);
        QCOMPARE(data.cost, 3);
        QCOMPARE(data.attack, 2);
        QCOMPARE(data.health, 5);
        QCOMPARE(data.art_key, QString("curupira"));
        QCOMPARE(data.description, QString("<b>Grito</b>"));
        QCOMPARE(data.keywords, QStringList{"GUARDIAO"});
        QCOMPARE(data.archetype, QString("SENHORES_DO_TEMPO"));
    }

    void missing_or_mistyped_values_keep_the_defaults() {
        const CardData data = CardData::from_dict(record(R"({"card_id": "c2", "keywords": "GUARDIAO",
            "allowed_classes": {"a": 1}, "cost": "3", "collectible": 0, "name": null})"));
        // card_id stands in for both the missing id and the missing art_key.
        QCOMPARE(data.id, QString("c2"));
        QCOMPARE(data.art_key, QString("c2"));
        QCOMPARE(data.tribe, QString("VARANDEL"));
        QCOMPARE(data.card_type, QString("MINION"));
        QCOMPARE(data.hero_class, QString("NEUTRO"));
        QCOMPARE(data.rarity, QString("COMUM"));
        QCOMPARE(data.archetype, QString("BASE"));
        QVERIFY(data.keywords.isEmpty());
        QVERIFY(data.allowed_classes.isEmpty());
        // The text "3" is not converted: a cost of the wrong type counts as missing and gives 0.
        QCOMPARE(data.cost, 0);
        QVERIFY(!data.collectible); // a number reads as a flag
        QVERIFY(data.card_name.isEmpty());

        QVERIFY(CardData::from_dict(record(R"({"id": "c3"})")).collectible);
        QCOMPARE(CardData::from_dict(record(R"({"id": "c4", "card_id": "other"})")).id, QString("c4"));
        QVERIFY(CardData::from_dict({}).id.isEmpty());
    }

    void class_keys_are_normalised_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        // Blanks are trimmed and letters raised before the known aliases are looked up, so mixed
        // case such as Seu_Chupacabra still maps to CHUPACABRA. A key with no alias, such as
        // DESCONHECIDO, passes through.
        QTest::newRow("blanks and case") << "  cipriano \t"
                                         << "CIPRIANO";
        QTest::newRow("valerius") << "valerius"
                                  << "ARITMANTE";
        QTest::newRow("spores") << " SOBERANO_ESPOROS"
                                << "SOBERANO_DOS_ESPOROS";
        QTest::newRow("chupacabra") << "Seu_Chupacabra"
                                    << "CHUPACABRA";
        QTest::newRow("other") << "DESCONHECIDO"
                               << "DESCONHECIDO";
        QTest::newRow("empty") << ""
                               << "";
    }
    void class_keys_are_normalised() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QCOMPARE(CardData::normalize_hero_class(text), key);
    }

    void class_permission_data() {
        // The rows wrap their JSON in QByteArray because Qt Test stores a bare string literal as a
        // QString, which would not match this column's type.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("neutral anywhere") << QByteArray(R"({"hero_class": "NEUTRO"})") << "CIPRIANO" << true;
        QTest::newRow("missing class is neutral") << QByteArray(R"({})") << "CALISTO" << true;
        // Both sides are normalised: "aritmante " loses its blank and " valerius" maps to
        // ARITMANTE, so they match.
        QTest::newRow("own class") << QByteArray(R"({"hero_class": "aritmante "})") << " valerius" << true;
        QTest::newRow("other class") << QByteArray(R"({"hero_class": "CIPRIANO"})") << "CALISTO" << false;
        // A list with entries overrides the card's own class, so even a neutral card is refused to
        // a class the list does not name.
        QTest::newRow("list decides")
            << QByteArray(R"({"hero_class": "NEUTRO", "allowed_classes": ["CALISTO"]})") << "CIPRIANO"
            << false;
        QTest::newRow("list names the class")
            << QByteArray(R"({"hero_class": "CIPRIANO", "allowed_classes": ["seu_chupacabra"]})")
            << "CHUPACABRA" << true;
        QTest::newRow("list with neutral")
            << QByteArray(R"({"allowed_classes": [" neutro"]})") << "ANHANGA" << true;
        // Entries that are not text are dropped, as the catalogue drops them.
        QTest::newRow("list of numbers is empty")
            << QByteArray(R"({"allowed_classes": [5]})") << "ANHANGA" << true;
        QTest::newRow("number beside a class")
            << QByteArray(R"({"allowed_classes": [5, "CALISTO"]})") << "CIPRIANO" << false;
        QTest::newRow("empty list falls back")
            << QByteArray(R"({"hero_class": "ANHANGA", "allowed_classes": []})") << "anhanga" << true;
    }
    void class_permission() {
        QFETCH(QByteArray, json);
        QFETCH(QString, asked);
        QFETCH(bool, allowed);
        QCOMPARE(CardData::from_dict(record(json.constData())).is_allowed_for_hero_class(asked), allowed);
    }

    void a_card_gathers_its_bonus_in_the_hand_and_takes_it_to_the_board() {
        const auto data =
            card(R"({"id": "saci", "cost": 2, "attack": 2, "health": 2, "keywords": ["INVESTIDA"]})");
        CardInstance in_hand(data, 1, "uid-7");
        QCOMPARE(in_hand.card_id, QString("saci"));
        QCOMPARE(in_hand.owner_player_id, 1);
        QCOMPARE(in_hand.max_health, 2);
        QCOMPARE(in_hand.data, data); // shared, not copied
        // The bonus stays apart from the base 2/2 in the shared data; the display getters add the
        // two, 2 + 4 = 6.
        in_hand.add_hand_bonus(4, 4);
        QCOMPARE(in_hand.get_display_attack(), 6);
        QCOMPARE(in_hand.get_display_health(), 6);
        QCOMPARE(in_hand.get_display_max_health(), 6);
        in_hand.statuses << "AMALDICOADO";

        MinionInstance minion = MinionInstance::from_card_instance(in_hand, "uid-99");
        QCOMPARE(minion.uid, QString("uid-99"));
        QCOMPARE(minion.card_id, QString("saci"));
        QCOMPARE(minion.owner_player_id, 1);
        QCOMPARE(minion.cost, 2);
        QCOMPARE(minion.attack, 6);
        QCOMPARE(minion.health, 6);
        QCOMPARE(minion.max_health, 6);
        // The minion's stats already include the bonus: attack is 6 while hand_bonus_attack still
        // says 4, so adding them again would count it twice.
        QCOMPARE(minion.hand_bonus_attack, 4);
        QCOMPARE(minion.hand_bonus_health, 4);
        QCOMPARE(minion.statuses, QStringList{"AMALDICOADO"});
        QVERIFY(minion.summoned_this_turn);
        QVERIFY(!minion.is_silenced);

        // Changing the minion's keywords must not reach back to the card in hand or to the
        // CardData that instances share.
        minion.keywords << "GUARDIAO";
        QCOMPARE(in_hand.keywords, QStringList{"INVESTIDA"});
        QCOMPARE(data->keywords, QStringList{"INVESTIDA"});
        // Without a second argument the minion keeps the card's own uid.
        QCOMPARE(MinionInstance::from_card_instance(in_hand).uid, QString("uid-7"));
    }

    void negative_bonuses_have_no_bound() {
        CardInstance copy(card(R"({"id": "x", "attack": 1, "health": 3})"));
        // Bonuses add up and may take a stat below zero: 1 - 5 + 0 = -4 attack, and 3 - 1 - 1 = 1
        // health.
        copy.add_hand_bonus(-5, -1);
        copy.add_hand_bonus(0, -1);
        QCOMPARE(copy.get_display_attack(), -4);
        QCOMPARE(copy.get_display_health(), 1);
    }

    void a_transfer_keeps_the_minions_own_state() {
        CardInstance copy(card(R"({"id": "boto", "attack": 3, "health": 4})"), 0, "card-uid");
        MinionInstance minion;
        minion.uid = "board-uid";
        // These two flags are set opposite to what from_card_instance gives, so an overwrite by
        // transfer_to_minion would show. The keywords, by contrast, are replaced: the card has
        // none, so OLD must go.
        minion.summoned_this_turn = false;
        minion.is_silenced = true;
        minion.keywords << "OLD";
        copy.transfer_to_minion(minion);
        QCOMPARE(minion.uid, QString("board-uid"));
        QVERIFY(!minion.summoned_this_turn);
        QVERIFY(minion.is_silenced);
        QVERIFY(minion.keywords.isEmpty());
        QCOMPARE(minion.attack, 3);

        // A card without data must still answer: its id is empty and its displayed health 0, with
        // no read through the null pointer.
        const CardInstance bare;
        QVERIFY(!bare.data);
        QVERIFY(bare.card_id.isEmpty());
        QCOMPARE(bare.get_display_health(), 0);
    }
};

VD_TEST(TestCardModels)
#include "test_card_models.moc"
