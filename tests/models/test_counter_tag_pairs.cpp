/*
 * Checks which label and value pairs a player record yields, and how they are squeezed into a
 * limited number of tags. A data row supplies JSON for the record and a flag for the player's own
 * side; pairs() turns these into an ordered list, and the folding test hands that list to fold()
 * with a room limit. Both results are flattened into one string, so a single comparison covers
 * labels, values and order. Qt Test runs a test slot once per row of the slot with the same name
 * plus _data.
 */
#include "models/counter_tag_pairs.h"
#include "support/test_registry.h"

#include <QJsonDocument>
#include <QTest>

using Pair = CounterTagPairs::Pair;
using Pairs = QList<Pair>;

class TestCounterTagPairs : public QObject {
    Q_OBJECT

    static QJsonObject record(const char* json) { return QJsonDocument::fromJson(json).object(); }
    // A pair with an empty value still prints its equals sign, which is how the expected strings
    // tell a bare label such as "Imortal no turno=" from one with a value.
    static QString describe(const Pairs& pairs) {
        QStringList parts;
        for (const Pair& pair : pairs) {
            parts << pair.label + u'=' + pair.value;
        }
        return parts.join(u'|');
    }

private slots:
    void pairs_of_a_record_data() {
        QTest::addColumn<QJsonObject>("player");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("pairs");
        // Seven deaths give level II, while the ten in the next row give III. Pairs follow a fixed
        // order: class counters first, then Presságio, then secrets.
        QTest::newRow("necromancer") << record(R"({"hero_class":"NECROMANTE","secrets_count":1,
                          "counters":{"NEC_DEATHS":7,"PRESSAGIO":2}})")
                                     << false << "Mortos=7|Necromancia=II|Presságio=2/4|Segredos=1";
        QTest::newRow("necromancy III")
            << record(R"({"hero_class":"NECROMANTE","counters":{"NEC_DEATHS":10}})") << false
            << "Mortos=10|Necromancia=III";
        // The counter keeps growing but is shown modulo two: 3 % 2 = 1, hence 1/2.
        QTest::newRow("hunger modulo two")
            << record(R"({"hero_class":"CHUPACABRA","counters":{"TURNOS_FOME":3}})") << false
            << "Fome Noturna=1/2";
        QTest::newRow("factor default")
            << record(R"({"hero_class":"ARITMANTE"})") << false << "Fator Constante=2";
        // An explicit stone_forged of false beats the STONE_FORGED counter of 1, so elixir
        // progress is shown. Without the field, as in the next row, the counter decides.
        QTest::newRow("stone field wins") << record(R"({"hero_class":"O_ALQUIMISTA","stone_forged":false,
                          "counters":{"STONE_FORGED":1,"ELIXIRES_DISTINTOS":3}})")
                                          << false << "Elixires distintos=3/5";
        QTest::newRow("stone from counter")
            << record(R"({"hero_class":"O_ALQUIMISTA","counters":{"STONE_FORGED":1}})") << false
            << "Pedra Filosofal=forjada";
        QTest::newRow("spores") << record(R"({"hero_class":"SOBERANO_DOS_ESPOROS"})") << false
                                << "Parasitados=0|Sequestros=0";
        // The level fills both sides of the slash, so level 4 reads 4/4 and not progress towards a
        // fixed maximum.
        QTest::newRow("golem twice") << record(R"({"counters":{"EMERALD_GOLEM_LEVEL":4}})") << false
                                     << "Golem=4/4";
        QTest::newRow("no class pairs") << record(R"({"hero_class":"MESTRE_GINGA"})") << true << "";
        // These fields produce pairs only when the own flag is true; the next row sets most of
        // them with the flag on.
        QTest::newRow("enemy statuses stay off")
            << record(R"({"hero_immortal":true,"hero_in_sombra":true,"hero_shield":true,
                          "spells_played_this_turn":1,"cards_played_this_turn":1})")
            << false << "";
        // Ritual and Cadência share one pair with the plural "ativas" when both apply. With a
        // single card played and no spell, the last row expects the singular "ativa".
        QTest::newRow("own Tibirica")
            << record(R"({"hero_class":"TIBIRICA","secrets_count":2,"hero_immortal":true,
                          "hero_shield":true,"spells_played_this_turn":1,"cards_played_this_turn":2})")
            << true
            << "Presas marcadas=+1 dano|Segredos=2|Imortal no turno=|Corpo Fechado=|"
               "Ritual · Cadência=ativas";
        QTest::newRow("one played") << record(R"({"cards_played_this_turn":1})") << true << "Cadência=ativa";
    }
    void pairs_of_a_record() {
        QFETCH(QJsonObject, player);
        QFETCH(bool, own);
        QFETCH(QString, pairs);
        QCOMPARE(describe(CounterTagPairs::pairs(player, own)), pairs);
    }

    void folding_data() {
        QTest::addColumn<QJsonObject>("player");
        QTest::addColumn<bool>("own");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("tags");
        // Four pairs must fit three tags: the first two stay, and the rest merge into the last tag
        // as "label value" joined by a dot, with an empty value.
        QTest::newRow("necromancer in three")
            << record(
                   R"({"hero_class":"NECROMANTE","secrets_count":1,"counters":{"NEC_DEATHS":7,"PRESSAGIO":2}})")
            << false << 3 << "Mortos=7|Necromancia=II|Presságio 2/4 · Segredos 1=";
        // Five pairs into two tags leaves one intact and merges four. Pairs without a value
        // contribute only their label, with no trailing space.
        QTest::newRow("Tibirica beside a weapon")
            << record(R"({"hero_class":"TIBIRICA","secrets_count":2,"hero_immortal":true,"hero_shield":true,
                          "spells_played_this_turn":1,"cards_played_this_turn":2})")
            << true << 2
            << "Presas marcadas=+1 dano|Segredos 2 · Imortal no turno · Corpo Fechado · Ritual · Cadência "
               "ativas=";
        QTest::newRow("fits") << record(R"({"hero_class":"O_BISPO"})") << false << 3 << "Curas=0|Silêncios=0";
        QTest::newRow("no room") << record(R"({"hero_class":"O_BISPO"})") << false << 0 << "";
    }
    void folding() {
        QFETCH(QJsonObject, player);
        QFETCH(bool, own);
        QFETCH(int, room);
        QFETCH(QString, tags);
        QCOMPARE(describe(CounterTagPairs::fold(CounterTagPairs::pairs(player, own), room)), tags);
    }
};

VD_TEST(TestCounterTagPairs)
#include "test_counter_tag_pairs.moc"
