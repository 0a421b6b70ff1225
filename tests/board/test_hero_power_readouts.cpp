/*
 * Checks the texts shown around the hero power: the death and devotee counters from
 * HeroPowerSealCounter, and the status tag and detail lines from HeroPowerHoverTip. The tested
 * functions return plain strings, which are compared whole, so spaces, line breaks and punctuation
 * count. The status rows often set several flags at once to fix which one wins.
 */
#include "support/test_registry.h"
#include "ui/board/hero_power/hero_power_hover_tip.h"
#include "ui/board/hero_power/hero_power_seal_counter.h"

#include <QTest>

class TestHeroPowerReadouts : public QObject {
    Q_OBJECT
private slots:
    // The goal after the slash depends on the count and changes at uneven edges: 4 still aims at
    // 5, while 5 already aims at 10, yet 10 stays at "10 / 10".
    void death_counter_data() {
        QTest::addColumn<int>("deaths");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0 / 5";
        QTest::newRow("4") << 4 << "4 / 5";
        QTest::newRow("5") << 5 << "5 / 10";
        QTest::newRow("9") << 9 << "9 / 10";
        QTest::newRow("10") << 10 << "10 / 10";
        QTest::newRow("20") << 20 << "20 / 20";
    }
    void death_counter() {
        QFETCH(int, deaths);
        QFETCH(QString, text);
        QCOMPARE(HeroPowerSealCounter::deaths_text(deaths), text);
    }

    void status_tag_data() {
        // The number picks a case in the switch of status_tag, so a new row needs its own case;
        // without one it falls to default and tests an untouched status.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("tag");
        QTest::newRow("sealed") << 0 << "[Selo Trancado · 4/9 Devotos]";
        QTest::newRow("cannon") << 1 << "[Passiva · 3 de dano · tiro duplo]";
        QTest::newRow("cannon with crew") << 2 << "[Passiva · 1 de dano] [Reúna a Tripulação — 3/10]";
        QTest::newRow("dragon") << 3 << "[Passiva · sopra no fim do seu turno]";
        QTest::newRow("passive") << 4 << "[Passiva]";
        QTest::newRow("used") << 5 << "[Já utilizado neste turno]";
        QTest::newRow("usable opponent") << 6 << "[Pronto para usar (2 Mana)]";
        QTest::newRow("unavailable") << 7 << "[Indisponível — aguarde turno ou mana]";
        QTest::newRow("opponent idle") << 8 << "";
    }
    void status_tag() {
        QFETCH(int, row);
        QFETCH(QString, tag);
        HeroPowerHoverTip::Status s;
        // Set for all rows, though only the usable tag prints the cost and only the sealed tag
        // prints the 4 of 4/9.
        s.cost = 2;
        s.conde_pecas = 4;
        switch (row) {
        // The seal wins over the passive flag.
        case 0:
            s.sealed = true;
            s.passive = true;
            break;
        // The cannon text replaces the plain passive tag, and two shots add the "tiro duplo" part.
        case 1:
            s.deck_cannon_shown = true;
            s.cannon_damage = 3;
            s.cannon_shots = 2;
            s.passive = true;
            break;
        // Damage is left at its default, which reads as 1, and the crew text goes into a second
        // pair of brackets.
        case 2:
            s.deck_cannon_shown = true;
            s.has_crew_goal = true;
            s.crew_text = QStringLiteral("Reúna a Tripulação — 3/10");
            break;
        case 3:
            s.dragon_shown = true;
            s.passive = true;
            break;
        // Passive wins over used, so a passive power isn't reported as spent.
        case 4:
            s.passive = true;
            s.used = true;
            break;
        // Used wins over usable, even on an interactive button.
        case 5:
            s.used = true;
            s.usable = true;
            s.interactive = true;
            break;
        // Usable is enough for the ready tag; interactive stays unset.
        case 6:
            s.usable = true;
            break;
        // Interactive but not usable gives the waiting text. With neither flag, as in default, the
        // tag is empty.
        case 7:
            s.interactive = true;
            break;
        default:
            break;
        }
        QCOMPARE(HeroPowerHoverTip::status_tag(s), tag);
    }

    void lines() {
        // The empty middle argument still leaves its separating space before the line break.
        QCOMPARE(HeroPowerHoverTip::text("Raio", "", "Causa 1."), QStringLiteral("Raio \nCausa 1."));
        QCOMPARE(HeroPowerHoverTip::soul_line(3), QStringLiteral("\nAlmas: 3/5"));
        // Two runes collected read as 2/3, and the second argument names the next one.
        QCOMPARE(HeroPowerHoverTip::rune_line({"FOGO", "GELO"}, "RAIO"),
                 QStringLiteral("\nRunas: 2/3 · Próxima: RAIO"));
        QCOMPARE(HeroPowerSealCounter::devotees_text(4), QStringLiteral("4/9"));
    }
};

VD_TEST(TestHeroPowerReadouts)
#include "test_hero_power_readouts.moc"
