/*
 * Checks how HeroPowerRigSelection maps a player's JSON record to one Kind, and what it tells
 * about a Kind afterwards. select_data builds a table of raw JSON bytes and expected kinds, and Qt
 * Test runs select() once per row, which parses the bytes and asks for the kind. Several rows
 * repeat a record with one field changed, so together they pin down the order of the decisions and
 * the conditions that rule a kind out. The remaining slots use no table and share no state with
 * it.
 */
#include "models/hero_power_rig_selection.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using Kind = HeroPowerRigSelection::Kind;
// The column of type Kind travels through QVariant, both in addColumn and in QFETCH, so the enum
// has to be known to the meta-type system. The macro belongs at global scope, ahead of the class
// that uses it.
Q_DECLARE_METATYPE(HeroPowerRigSelection::Kind)

class TestHeroPowerRigSelection : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds this function by name, as the slot's name plus "_data", and the column names
    // must match those fetched in select(). Each record needs at least one field, because select()
    // refuses an empty object.
    void select_data() {
        QTest::addColumn<QByteArray>("player");
        QTest::addColumn<Kind>("kind");
        // The record satisfies two kinds at once, as AP_SOPRO alone would give the dragon. The
        // cannon has to be decided first.
        QTest::newRow("deck cannon") << QByteArray(
                                            R"({"hero_class":"CAPITAO_CANGACO","hero_power_type":"PASSIVE",
            "counters":{"DECK_CANNON":1,"AP_SOPRO":1}})")
                                     << Kind::DeckCannon;
        // The counter is not enough without hero_power_type "PASSIVE", and this class has no
        // figure to fall back on.
        QTest::newRow("deck cannon needs a passive power")
            << QByteArray(R"({"hero_class":"CAPITAO_CANGACO","counters":{"DECK_CANNON":1}})") << Kind::None;
        // No class is given, so once corruption rules the cannon out nothing else can match.
        QTest::newRow("deck cannon not corrupted")
            << QByteArray(R"({"hero_power_type":"PASSIVE","is_corrupted":true,
            "counters":{"DECK_CANNON":1}})")
            << Kind::None;
        // The cannon also outranks a Count record that would otherwise be chosen, and it needs no
        // hero_class.
        QTest::newRow("deck cannon before the Count") << QByteArray(R"({"hero_power_type":"PASSIVE",
            "counters":{"DECK_CANNON":1},"conde_progress":{"rules_version":2}})")
                                                      << Kind::DeckCannon;
        QTest::newRow("dragon") << QByteArray(R"({"hero_class":"ANHANGA","hero_power_type":"PASSIVE",
            "counters":{"AP_SOPRO":1}})")
                                << Kind::Dragon;
        // The CONDE_SOVEREIGN counter does not stop the dragon, though the same counter rules out
        // the warlock further down.
        QTest::newRow("dragon beside sovereignty") << QByteArray(R"({"hero_power_type":"PASSIVE",
            "counters":{"AP_SOPRO":1,"CONDE_SOVEREIGN":1}})")
                                                   << Kind::Dragon;
        // Together with the cannon rows this fixes the order: cannon, then Count, then dragon.
        QTest::newRow("Count before the dragon") << QByteArray(R"({"hero_power_type":"PASSIVE",
            "counters":{"AP_SOPRO":1},"conde_progress":{"rules_version":2}})")
                                                 << Kind::Count;
        QTest::newRow("hunter") << QByteArray(R"({"hero_class":"TIBIRICA"})") << Kind::Hunter;
        QTest::newRow("hunter corrupted")
            << QByteArray(R"({"hero_class":"TIBIRICA","is_corrupted":true})") << Kind::None;
        // No case folding takes place, so the lower-case id matches no class.
        QTest::newRow("class compared as received")
            << QByteArray(R"({"hero_class":"tibirica"})") << Kind::None;
        QTest::newRow("tactical master") << QByteArray(R"({"hero_class":"MESTRE_TATICO"})") << Kind::Tactical;
        QTest::newRow("bishop passive")
            << QByteArray(R"({"hero_class":"O_BISPO","hero_power_type":"PASSIVE"})") << Kind::Bishop;
        // The same class with "PASSIVE" gives the bishop, so it is the power's type that decides
        // here.
        QTest::newRow("bishop sealed")
            << QByteArray(R"({"hero_class":"O_BISPO","hero_power_type":"LOCKED"})") << Kind::None;
        QTest::newRow("ginga") << QByteArray(
                                      R"({"hero_class":"MESTRE_GINGA","hero_power_name":"Passo de Ginga"})")
                               << Kind::Ginga;
        // For this class the power's name is a condition too: the class matches, but "x" does not.
        QTest::newRow("ginga needs its name")
            << QByteArray(R"({"hero_class":"MESTRE_GINGA","hero_power_name":"x"})") << Kind::None;
        // Corruption leaves the warlock in place, unlike the hunter and the alchemist.
        QTest::newRow("warlock corrupted")
            << QByteArray(R"({"hero_class":"CIPRIANO","is_corrupted":true})") << Kind::Warlock;
        // Sovereignty has two independent signs, the counter here and the art key in the next row.
        // Either one is enough to rule out the warlock.
        QTest::newRow("warlock under sovereignty")
            << QByteArray(R"({"hero_class":"CIPRIANO","counters":{"CONDE_SOVEREIGN":1}})") << Kind::None;
        QTest::newRow("warlock under sovereignty art")
            << QByteArray(R"({"hero_class":"CIPRIANO","hero_power_art_key":"conde_hp_soberania"})")
            << Kind::None;
        QTest::newRow("invader") << QByteArray(
                                        R"({"hero_class":"INVASOR_MARCIANO","hero_power_name":"Colheita"})")
                                 << Kind::Invader;
        QTest::newRow("alchemist") << QByteArray(R"({"hero_class":"O_ALQUIMISTA"})") << Kind::Alchemist;
        // The opposite of the bishop: a passive power takes the alchemist's figure away.
        QTest::newRow("alchemist passive")
            << QByteArray(R"({"hero_class":"O_ALQUIMISTA","hero_power_type":"PASSIVE"})") << Kind::None;
        QTest::newRow("alchemist corrupted")
            << QByteArray(R"({"hero_class":"O_ALQUIMISTA","is_corrupted":true})") << Kind::None;
        QTest::newRow("spores corrupted")
            << QByteArray(R"({"hero_class":"SOBERANO_DOS_ESPOROS","is_corrupted":true,
            "hero_power_name":"Esporos"})")
            << Kind::Spore;
        QTest::newRow("necromancer") << QByteArray(R"({"hero_class":"NECROMANTE"})") << Kind::Necro;
        // The Count record is decided before the class, so a necromancer holding one does not show
        // the class's own figure.
        QTest::newRow("necromancer with a Count record")
            << QByteArray(R"({"hero_class":"NECROMANTE","conde_progress":{"rules_version":2}})")
            << Kind::Count;
        // With is_corrupted the record is passed over and the decision falls through to the class,
        // which itself survives corruption.
        QTest::newRow("corrupted necromancer ignores the Count record")
            << QByteArray(
                   R"({"hero_class":"NECROMANTE","is_corrupted":true,"conde_progress":{"rules_version":2}})")
            << Kind::Necro;
        // An empty record carries no rules_version, so it does not select the Count and the class
        // decides.
        QTest::newRow("Count record of old rules")
            << QByteArray(R"({"hero_class":"NECROMANTE","conde_progress":{}})") << Kind::Necro;
        // An array in place of the object counts as no record, even though it holds the number 2.
        QTest::newRow("Count record not a record")
            << QByteArray(R"({"hero_class":"NECROMANTE","conde_progress":[2]})") << Kind::Necro;
        // "LOCKED" does not hide the Count, while it does hide the bishop. Version 3 is accepted
        // as well as 2.
        QTest::newRow("sealed Count medallion") << QByteArray(R"({"hero_class":"NECROMANTE",
            "hero_power_type":"LOCKED","conde_progress":{"rules_version":3}})")
                                                << Kind::Count;
        QTest::newRow("none") << QByteArray(R"({"hero_class":"CHUPACABRA"})") << Kind::None;
    }
    void select() {
        QFETCH(QByteArray, player);
        QFETCH(Kind, kind);
        const QJsonObject object = QJsonDocument::fromJson(player).object();
        // Malformed JSON yields an empty object instead of an error. Without this check a typing
        // slip in a row that expects None could pass unnoticed.
        QVERIFY(!object.isEmpty());
        QCOMPARE(HeroPowerRigSelection::select(object), kind);
    }

    void figure_traits() {
        QCOMPARE(HeroPowerRigSelection::template_name(Kind::Tactical),
                 QStringLiteral("TacticalMasterHeroPower"));
        QCOMPARE(HeroPowerRigSelection::template_name(Kind::Spore),
                 QStringLiteral("SporeSovereignHeroPower"));
        // None has no template, and an empty name is how a caller can tell.
        QVERIFY(HeroPowerRigSelection::template_name(Kind::None).isEmpty());
        QVERIFY(!HeroPowerRigSelection::keeps_cost_gem(Kind::DeckCannon));
        QVERIFY(!HeroPowerRigSelection::keeps_cost_gem(Kind::Dragon));
        QVERIFY(HeroPowerRigSelection::keeps_cost_gem(Kind::Count));
        // Counts the kinds in decision_order() that carry a sync flag. The total of 5 changes when
        // a flag is added or removed, or when a flagged kind drops out of the order or is listed
        // twice.
        int synced = 0;
        for (const Kind kind : HeroPowerRigSelection::decision_order()) {
            synced += HeroPowerRigSelection::has_sync_flag(kind) ? 1 : 0;
        }
        QCOMPARE(synced, 5);
    }

    // Four of the six entries are records, and the text and the number must be skipped without
    // disturbing the count. The total of 3 means that one of the four records does not count; the
    // check fixes the total, not which record that is.
    void red_weed() {
        const QJsonArray board = QJsonDocument::fromJson(R"([
            {"card_id":"xx_erva_vermelha_2"},
            {"card_id":"other","name":"Erva Vermelha Antiga"},
            {"id":"ERVA_VERMELHA"},
            "not a record",
            {"card_id":"erva","name":"erva vermelha"},
            7
        ])")
                                     .array();
        QCOMPARE(HeroPowerRigSelection::count_red_weed(board), 3);
        QCOMPARE(HeroPowerRigSelection::count_red_weed(QJsonArray()), 0);
    }
};

VD_TEST(TestHeroPowerRigSelection)
#include "test_hero_power_rig_selection.moc"
