/*
 * Checks the wording rules that turn upper-case titles, badges and status lines into display text,
 * and the fill ratio of a progress bar. Each table pairs a raw text with its shaped form, and a
 * small slot compares the two. In lines_data the functions already run while the rows are built,
 * so one slot serves several of them.
 */
#include "models/objective_text.h"
#include "support/test_registry.h"

#include <QTest>

class TestObjectiveText : public QObject {
    Q_OBJECT

private slots:
    void titles_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shaped");
        // The colon is treated in three ways: dropped after "PATRONO", turned into "de" after
        // "BÊNÇÃO", and made a middle dot elsewhere.
        QTest::newRow("patron") << "PATRONO: OXUM"
                                << "Patrono Oxum";
        QTest::newRow("blessing") << "BÊNÇÃO: IEMANJÁ"
                                  << "Bênção de Iemanjá";
        QTest::newRow("colon") << "SELO PRONTO: O CONDE"
                               << "Selo Pronto · O Conde";
        QTest::newRow("hourglass") << "⏳ RITUAL DE IROKÔ"
                                   << "Ritual de Irokô";
        // A word in brackets stays in lower case.
        QTest::newRow("brackets") << "GEADA FÚNGICA (MICÉLIO)"
                                  << "Geada Fúngica (micélio)";
        // "e" and "em" stay small inside the title, but the leading "De" keeps its capital.
        QTest::newRow("small word first") << "DE VOLTA E EM FRENTE"
                                          << "De Volta e em Frente";
        // The middle dot starts a new part, so the small word after it is capitalised again.
        QTest::newRow("small word after dot") << "FASE: DE NOVO"
                                              << "Fase · De Novo";
        QTest::newRow("flag") << ObjectiveText::PIRATE_FLAG + "FROTA"
                              << "Frota";
        // Blanks alone shape to an empty title.
        QTest::newRow("blank") << "  "
                               << "";
    }
    void titles() {
        QFETCH(QString, title);
        QFETCH(QString, shaped);
        QCOMPARE(ObjectiveText::nice_title(title), shaped);
    }

    void values_data() {
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ratio");
        QTest::newRow("spaced ratio") << "4 / 6"
                                      << "4/6" << true;
        // Only the ratio is kept and the noun after it is dropped.
        QTest::newRow("ratio and noun") << "3/9 Devotos"
                                        << "3/9" << true;
        QTest::newRow("state") << "DESTRAVADA"
                               << "Destravada" << false;
        // The text begins with a digit, so no letter gets a capital. A number alone does not make
        // a ratio.
        QTest::newRow("count") << "2 ATIVAS"
                               << "2 ativas" << false;
        // Only the first letter stays a capital, and accented letters are lowered too.
        QTest::newRow("phrase") << "IROKÔ NA MÃO"
                                << "Irokô na mão" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }
    void values() {
        QFETCH(QString, badge);
        QFETCH(QString, value);
        QFETCH(bool, ratio);
        QCOMPARE(ObjectiveText::ratio_value(badge), value);
        QCOMPARE(ObjectiveText::has_ratio(badge), ratio);
    }

    void lines_data() {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("line");
        QTest::newRow("one parasited") << ObjectiveText::mycelium_line("1 Parasitados") << "1 parasitado";
        // The singular is for exactly 1; zero takes the plural.
        QTest::newRow("none parasited") << ObjectiveText::mycelium_line("0 Parasitados") << "0 parasitados";
        QTest::newRow("no number") << ObjectiveText::mycelium_line("REDE") << "0 parasitados";
        // The number does not fit an int and reads as 0, the same as a badge without a number.
        QTest::newRow("huge number") << ObjectiveText::mycelium_line("99999999999999 P") << "0 parasitados";
        // Parts are split at the bar and trimmed before the dot joins them; the detail form puts
        // each on its own line under a heading.
        QTest::newRow("incubation") << ObjectiveText::incubation_line(" Ovo 1/2  |  Larva ")
                                    << "Ovo 1/2 · Larva";
        QTest::newRow("incubation detail")
            << ObjectiveText::incubation_detail("Ovo  |  Larva") << "Incubação\nOvo\nLarva";
        QTest::newRow("alchemy") << ObjectiveText::alchemy_line("⚗ Elixir da Fúria ") << "Elixir da Fúria";
        // Both the flag and the "Frota:" label are removed.
        QTest::newRow("fleet") << ObjectiveText::fleet_line(ObjectiveText::PIRATE_FLAG +
                                                            "Frota: 3/10 tripulantes")
                               << "3/10 tripulantes";
    }
    void lines() {
        QFETCH(QString, made);
        QFETCH(QString, line);
        QCOMPARE(made, line);
    }

    void bar_ratio_is_held() {
        // QCOMPARE allows a tiny relative difference between doubles, so 2/6 need not equal 1.0 /
        // 3 bit for bit.
        QCOMPARE(ObjectiveText::bar_ratio(2, 6), 1.0 / 3);
        // The ratio is held between 0 and 1: 9 of 6 fills the bar and -1 of 6 leaves it empty.
        QCOMPARE(ObjectiveText::bar_ratio(9, 6), 1.0);
        QCOMPARE(ObjectiveText::bar_ratio(-1, 6), 0.0);
        // A goal of 0 gives an empty bar instead of a division by zero.
        QCOMPARE(ObjectiveText::bar_ratio(3, 0), 0.0);
    }
};

VD_TEST(TestObjectiveText)
#include "test_objective_text.moc"
