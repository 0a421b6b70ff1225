/*
 * Checks the text shown for a hero: the counters line, the full name and the short ribbon label.
 * Each row feeds a player record, parsed from JSON or left empty, to HeroDisplayText and compares
 * the exact string, so separators, spacing and order count too. The name and ribbon rows share one
 * record and a story flag, because both texts depend on that flag.
 */
#include "models/hero_display_text.h"
#include "support/test_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

class TestHeroDisplayText : public QObject {
    Q_OBJECT

    static QJsonObject record(const char* json) { return QJsonDocument::fromJson(json).object(); }

private slots:
    void counters_line_data() {
        QTest::addColumn<QJsonObject>("player");
        QTest::addColumn<QString>("text");
        // The class counter leads and the general extras follow it; the golem level is written on
        // both sides of the slash.
        QTest::newRow("tactical with extras") << record(R"({"hero_class":"MESTRE_TATICO","secrets_count":1,
                          "counters":{"TIROS":2,"EMERALD_GOLEM_LEVEL":3}})")
                                              << "Tiros Acumulados: 2 · Segredos: 1 · Golem: 3/3";
        // The shown number is the counter modulo two, so 3 appears as 1/2.
        QTest::newRow("hunger wraps")
            << record(R"({"hero_class":"CHUPACABRA","counters":{"TURNOS_FOME":3}})") << "Fome Noturna: 1/2";
        // Five deaths are enough for level II, and the next row reaches III at ten.
        QTest::newRow("necromancy II") << record(R"({"hero_class":"NECROMANTE","counters":{"NEC_DEATHS":5}})")
                                       << "Mortos: 5 · Necromancia II";
        QTest::newRow("necromancy III")
            << record(R"({"hero_class":"NECROMANTE","counters":{"NEC_DEATHS":10}})")
            << "Mortos: 10 · Necromancia III";
        QTest::newRow("constant factor default")
            << record(R"({"hero_class":"ARITMANTE"})") << "Fator Constante: 2";
        // With no stone_forged field the counter decides, and the forged message then replaces the
        // elixir count instead of joining it.
        QTest::newRow("stone from the counter")
            << record(R"({"hero_class":"O_ALQUIMISTA","counters":{"STONE_FORGED":1,"ELIXIRES_DISTINTOS":4}})")
            << "♦ Grande Obra: Pedra Forjada!";
        // The number is the count of entries in rune_ring, out of three; their content plays no
        // part.
        QTest::newRow("runes counted")
            << record(R"({"hero_class":"CALISTO","rune_ring":["a","b"]})") << "Runas: 2/3";
        // There is no hero_class here, so the line opens with the same fallback as the last row.
        // The extras come in a fixed order, independent of where the fields stand in the JSON.
        QTest::newRow("every extra in order")
            << record(R"({"hero_frozen":true,"secrets_count":2,
                          "counters":{"MAYOR_ZE_BAMBU_ACTIVE":1,"HERO_POWER_PERM_ZERO":1,"PRESSAGIO":3}})")
            << "Estilo: Ginga · Presságio: 3/4 · Segredos: 2 · Paralisado · PH 0 · Zé-Bambu!";
        QTest::newRow("unknown class") << record(R"({"hero_class":"MESTRE_GINGA"})") << "Estilo: Ginga";
    }
    void counters_line() {
        QFETCH(QJsonObject, player);
        QFETCH(QString, text);
        QCOMPARE(HeroDisplayText::counters_text(player), text);
    }

    void names_and_ribbon_data() {
        QTest::addColumn<QJsonObject>("player");
        QTest::addColumn<bool>("story");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ribbon");
        // The full name keeps the hero name exactly as stored, spaces included. The ribbon takes
        // only the part before the first comma and trims it.
        QTest::newRow("comma") << record(R"({"name":"Ana","hero_name":"  Saci ,  o Travesso, de novo"})")
                               << false << "Ana ·   Saci ,  o Travesso, de novo"
                               << "Saci";
        // Without a player name the separator disappears as well, leaving the hero name alone.
        QTest::newRow("no name") << record(R"({"hero_name":"Iara"})") << false << "Iara"
                                 << "Iara";
        QTest::newRow("defaults") << QJsonObject() << false << "Herói"
                                  << "Herói";
        // In story mode the ribbon comes from the player name instead of the shortened hero name.
        QTest::newRow("story enemy") << record(R"({"name":"Lobisomem","hero_name":"Fera, da Lua"})") << true
                                     << "Lobisomem · Fera, da Lua"
                                     << "Lobisomem";
        // The story flag also supplies a default player name, so an empty record gets both parts,
        // unlike the plain "Herói" above.
        QTest::newRow("story enemy defaults") << QJsonObject() << true << "Inimigo · Herói"
                                              << "Inimigo";
    }
    void names_and_ribbon() {
        QFETCH(QJsonObject, player);
        QFETCH(bool, story);
        QFETCH(QString, name);
        QFETCH(QString, ribbon);
        QCOMPARE(HeroDisplayText::hero_name(player, story), name);
        QCOMPARE(HeroDisplayText::ribbon_text(player, story), ribbon);
    }
};

VD_TEST(TestHeroDisplayText)
#include "test_hero_display_text.moc"
