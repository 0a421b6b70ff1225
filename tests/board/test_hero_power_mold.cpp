/*
 * Checks the static functions of HeroPowerButtonMold that turn a hero and its state into a
 * canonical id, a sprite sheet cell and a list of portrait keys. Table-driven tests stream rows in
 * a _data slot, and the slot of the same name without that suffix runs once per row, fetching the
 * columns by name. The special cases vary one or two state flags at a time, so the rows together
 * fix which state wins when several apply. No fixture or state is shared between tests; each
 * builds its own request.
 */
#include "support/test_registry.h"
#include "ui/board/hero_power/hero_power_button_mold.h"

#include <QTest>

using Mold = HeroPowerButtonMold;

// Q_OBJECT lets QTest find the private slots by reflection. Because the class is declared in a
// source file, its moc output has to be included at the end of that same file.
class TestHeroPowerMold : public QObject {
    Q_OBJECT
private slots:
    // The rows fix an order of precedence: a necromancer class first, then a known hero id or
    // alias, then the class, and finally the default seu_chupacabra.
    void normalize_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("hero_class");
        QTest::addColumn<QString>("canonical");
        QTest::newRow("alias valerius") << "hero_valerius"
                                        << ""
                                        << "valerius_aritmante";
        // Surrounding spaces and letter case are dropped before the alias lookup, so "
        // Hero_O_Bispo " is looked up like "hero_o_bispo".
        QTest::newRow("alias trimmed and cased") << "  Hero_O_Bispo "
                                                 << ""
                                                 << "o_bispo";
        // A recognised id decides the result even when the class names another hero: o_bispo comes
        // out, not calisto.
        QTest::newRow("alias beats class") << "hero_o_bispo"
                                           << "CALISTO"
                                           << "o_bispo";
        // The exception to the row above: NECROMANTE overrides an id that would otherwise resolve
        // to o_bispo.
        QTest::newRow("necromancer class wins") << "hero_o_bispo"
                                                << "NECROMANTE"
                                                << "necromante";
        QTest::newRow("necromancer placeholder") << "necromante_placeholder"
                                                 << ""
                                                 << "necromante";
        QTest::newRow("own hero id") << "hero_tibirica"
                                     << ""
                                     << "tibirica";
        // "x" matches no hero, so the class decides. Together with the next row this shows that
        // CIPRIANO has to match letter for letter.
        QTest::newRow("own class exact") << "x"
                                         << "CIPRIANO"
                                         << "cipriano";
        // Mixed case misses the exact class match and ends at the default hero, so folding the
        // case for every class would change this result.
        QTest::newRow("own class other case") << "x"
                                              << "Cipriano"
                                              << "seu_chupacabra";
        // Unlike CIPRIANO, this class is accepted in lower case and with spaces around it; the
        // alchemist row accepts its class in upper case.
        QTest::newRow("class key trimmed") << ""
                                           << " mestre_ginga "
                                           << "mestre_ginga";
        QTest::newRow("class key alchemist") << "unknown"
                                             << "O_ALQUIMISTA"
                                             << "o_alquimista";
        QTest::newRow("guardian alias") << "guardiao_mata"
                                        << ""
                                        << "anhanga";
        // With neither input recognised, the result is a valid default hero rather than an empty
        // string.
        QTest::newRow("nothing fits") << "zzz"
                                      << "ZZZ"
                                      << "seu_chupacabra";
    }
    void normalize() {
        QFETCH(QString, raw);
        QFETCH(QString, hero_class);
        QFETCH(QString, canonical);
        QCOMPARE(Mold::normalize_hero_id(raw, hero_class), canonical);
    }

    void class_molds_data() {
        QTest::addColumn<QString>("hero");
        QTest::addColumn<int>("frame");
        // Nine heroes take frames 0 to 8. The alias hero_valerius repeats frame 6 to show that
        // choose accepts raw ids as well as canonical ones.
        const std::pair<const char*, int> rows[] = {
            {"seu_chupacabra", 0},   {"mestre_tatico", 1}, {"guerreiro_imortal", 2},  {"capitao_cangaco", 3},
            {"paje_araquem", 4},     {"mestre_ginga", 5},  {"valerius_aritmante", 6}, {"hero_valerius", 6},
            {"invasor_marciano", 7}, {"o_bispo", 8},
        };
        for (const auto& [hero, frame] : rows) {
            QTest::newRow(hero) << QString::fromLatin1(hero) << frame;
        }
    }
    void class_molds() {
        QFETCH(QString, hero);
        QFETCH(int, frame);
        // Corruption swaps the sheet but keeps the cell, so one expected frame serves both passes.
        // A failed QCOMPARE leaves the function, so the corrupted pass runs only after the normal
        // one has passed.
        for (const bool corrupted : {false, true}) {
            Mold::Request request;
            request.hero_id = hero;
            request.is_corrupted = corrupted;
            const Mold::Choice choice = Mold::choose(request);
            QCOMPARE(choice.sheet, QString::fromLatin1(corrupted ? Mold::CORRUPTED_SHEET : Mold::BASE_SHEET));
            // Five columns by two rows give ten cells, 0 to 9. The class frames end at 8, and the
            // special cases use cell 9.
            QCOMPARE(choice.columns, 5);
            QCOMPARE(choice.rows, 2);
            QCOMPARE(choice.frame, frame);
            QVERIFY(!choice.hides_cost_gem);
        }
    }

    // The values in a row are streamed by position, so their order must follow these addColumn
    // calls. Several neighbouring columns share a type, and swapping two of those would still
    // compile and run with the wrong meaning.
    void special_molds_data() {
        QTest::addColumn<QString>("hero");
        QTest::addColumn<bool>("corrupted");
        QTest::addColumn<bool>("sovereignty");
        QTest::addColumn<bool>("ossain");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("awakening");
        QTest::addColumn<int>("necro_stage");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("frame");
        QTest::addColumn<bool>("gem_hidden");
        const QString base = Mold::BASE_SHEET, corrupted = Mold::CORRUPTED_SHEET;
        const QString awakening = Mold::AWAKENING_SHEET, necro = Mold::NECROMANCY_SHEET;
        // A locked power leaves the hero's own cell (8 for o_bispo) for cell 9 and hides the cost
        // gem.
        QTest::newRow("sealed") << "o_bispo" << false << false << false << true << 0 << 0 << base << 5 << 9
                                << true;
        // Corruption beats the lock here: mestre_tatico keeps its own cell 1, taken from the
        // corrupted sheet, and the gem stays visible.
        QTest::newRow("sealed corrupted falls through")
            << "mestre_tatico" << true << false << false << true << 0 << 0 << corrupted << 5 << 1 << false;
        // Uses the same sheet and cell as the sealed row; only the visible gem tells the two
        // apart.
        QTest::newRow("sovereignty keeps the gem")
            << "capitao_cangaco" << false << true << false << false << 0 << 0 << base << 5 << 9 << false;
        // The corrupted sheet is chosen although is_corrupted is false, so the sheet alone doesn't
        // tell whether a hero is corrupted.
        QTest::newRow("ossain bishop")
            << "o_bispo" << false << false << true << false << 0 << 0 << corrupted << 5 << 9 << true;
        // The same flag on another hero has no effect: mestre_tatico keeps base cell 1 and its
        // gem.
        QTest::newRow("ossain only for the bishop")
            << "mestre_tatico" << false << false << true << false << 0 << 0 << base << 5 << 1 << false;
        // The awakening sheet has four columns and each of these heroes has its own row, so the
        // frame is the row start plus the level: level 2 gives 2 for paje_araquem, 4 + 2 = 6 for
        // calisto and 8 + 2 = 10 for the bishop.
        for (int level = 1; level <= 3; ++level) {
            QTest::addRow("paje awakened %d", level) << "paje_araquem" << false << false << false << false
                                                     << level << 0 << awakening << 4 << level << false;
            QTest::addRow("calisto awakened %d", level) << "calisto" << false << false << false << false
                                                        << level << 0 << awakening << 4 << 4 + level << false;
            QTest::addRow("bishop awakened %d", level) << "hero_o_bispo" << false << false << false << false
                                                       << level << 0 << awakening << 4 << 8 + level << false;
        }
        // Level 7 is cut to 3, giving 8 + 3 = 11. Without the cap it would be 15, outside the
        // bishop's row.
        QTest::newRow("awakening capped at 3")
            << "o_bispo" << false << false << false << false << 7 << 0 << awakening << 4 << 11 << false;
        // Corruption also beats awakening: level 2 is ignored and the hero falls back to its class
        // cell 4 on the corrupted sheet.
        QTest::newRow("awakened but corrupted")
            << "paje_araquem" << true << false << false << false << 2 << 0 << corrupted << 5 << 4 << false;
        // Before awakening, calisto has no sheet at all. An empty name with one column and frame 0
        // is the result for "no sheet".
        QTest::newRow("calisto not awakened")
            << "calisto" << false << false << false << false << 0 << 0 << "" << 1 << 0 << false;
        // This sheet has two columns and holds both states, so corruption moves the frame from 0
        // to 1 instead of changing the sheet. The anhanga rows follow the same pattern.
        QTest::newRow("spores") << "hero_soberano_dos_esporos" << false << false << false << false << 0 << 0
                                << QString(Mold::ESPOROS_SHEET) << 2 << 0 << false;
        QTest::newRow("spores corrupted") << "hero_soberano_dos_esporos" << true << false << false << false
                                          << 0 << 0 << QString(Mold::ESPOROS_SHEET) << 2 << 1 << false;
        QTest::newRow("anhanga") << "hero_anhanga" << false << false << false << false << 0 << 0
                                 << QString(Mold::ANHANGA_SHEET) << 2 << 0 << false;
        QTest::newRow("anhanga corrupted") << "hero_anhanga" << true << false << false << false << 0 << 0
                                           << QString(Mold::ANHANGA_SHEET) << 2 << 1 << false;
        // For the necromancer the stage is the frame: 0, 1 and 2 map straight across, and 9 is
        // clamped to 2 so that it can't reach cell 3, which is kept for corruption.
        QTest::newRow("necro start") << "necromante" << false << false << false << false << 0 << 0 << necro
                                     << 4 << 0 << false;
        QTest::newRow("necro five") << "necromante" << false << false << false << false << 0 << 1 << necro
                                    << 4 << 1 << false;
        QTest::newRow("necro ten") << "necromante" << false << false << false << false << 0 << 2 << necro << 4
                                   << 2 << false;
        QTest::newRow("necro clamped")
            << "necromante" << false << false << false << false << 0 << 9 << necro << 4 << 2 << false;
        QTest::newRow("necro corrupted")
            << "necromante" << true << false << false << false << 0 << 0 << necro << 4 << 3 << false;
        // Corruption replaces the alchemist's elixir sheet, checked further down, with cell 0 of
        // the common corrupted sheet.
        QTest::newRow("alchemist corrupted: corrupted sheet frame 0")
            << "o_alquimista" << true << false << false << false << 0 << 0 << corrupted << 5 << 0 << false;
    }
    void special_molds() {
        QFETCH(QString, hero);
        QFETCH(bool, corrupted);
        QFETCH(bool, sovereignty);
        QFETCH(bool, ossain);
        QFETCH(bool, locked);
        QFETCH(int, awakening);
        QFETCH(int, necro_stage);
        QFETCH(QString, sheet);
        QFETCH(int, columns);
        QFETCH(int, frame);
        QFETCH(bool, gem_hidden);
        Mold::Request request;
        request.hero_id = hero;
        request.is_corrupted = corrupted;
        request.is_conde_equipped = sovereignty;
        request.has_ossain = ossain;
        request.is_locked = locked;
        request.awakening_level = awakening;
        request.necromancy_stage = necro_stage;
        const Mold::Choice choice = Mold::choose(request);
        QCOMPARE(choice.sheet, sheet);
        QCOMPARE(choice.columns, columns);
        QCOMPARE(choice.frame, frame);
        QCOMPARE(choice.hides_cost_gem, gem_hidden);
        // The awakening flag must be true exactly when the awakening sheet was chosen, so it is
        // derived from the expected sheet instead of having its own column.
        QCOMPARE(choice.awakening, sheet == QLatin1String(Mold::AWAKENING_SHEET));
    }

    // Covers heroes whose result needs request or choice fields that the tables above leave out.
    void own_frame_and_elixir_molds() {
        Mold::Request cipriano;
        cipriano.hero_id = "cipriano";
        Mold::Choice choice = Mold::choose(cipriano);
        // An empty sheet here means that the picture comes from frame_picture_class. Without a
        // hero_class the name is the id in upper case; a given hero_class replaces it unchanged.
        QVERIFY(choice.sheet.isEmpty());
        QCOMPARE(choice.frame_picture_class, QStringLiteral("CIPRIANO"));
        cipriano.hero_class = "SOMETHING";
        QCOMPARE(Mold::choose(cipriano).frame_picture_class, QStringLiteral("SOMETHING"));

        Mold::Request alchemist;
        alchemist.hero_id = "o_alquimista";
        alchemist.active_elixir_index = 2;
        choice = Mold::choose(alchemist);
        QCOMPARE(choice.sheet, QString(Mold::ELIXIR_GEMS_SHEET));
        QCOMPARE(choice.frame, 2);
        QVERIFY(choice.alchemist);
        // An index past the end is clamped to the last gem, so 9 gives frame 4.
        alchemist.active_elixir_index = 9;
        QCOMPARE(Mold::choose(alchemist).frame, 4);

        // Bits 0, 1, 2 and 4 are set, and four set bits give frame 8. The 0xFF case below keeps
        // five and gives 9, though both have the same highest counted bit, so the highest bit
        // alone can't decide the frame. With no counted bit the result is -1.
        QCOMPARE(Mold::gem_overlay_frame(0b10111), 8);
        QCOMPARE(Mold::gem_overlay_frame(0), -1);
        QCOMPARE(Mold::gem_overlay_frame(0b1100000), -1); // only the low five bits count
        QCOMPARE(Mold::gem_overlay_frame(0xFF), 9);
    }

    // The whole list is compared, so the order of the keys matters as much as their presence.
    void portrait_chain_data() {
        QTest::addColumn<QString>("hero");
        QTest::addColumn<bool>("sealed");
        QTest::addColumn<bool>("sovereignty");
        QTest::addColumn<bool>("corrupted");
        QTest::addColumn<bool>("ossain");
        QTest::addColumn<QString>("art_key");
        QTest::addColumn<int>("stage");
        QTest::addColumn<QStringList>("keys");
        // The fixed seal keys come before the power's own art_key, which stands last.
        QTest::newRow("sealed") << "mestre_tatico" << true << false << false << false << "hp_x" << 0
                                << QStringList{"conde_selo_devotos", "conde_hp_sombra", "hp_x"};
        // An empty art_key adds no entry; an empty string in the list would fail the comparison.
        QTest::newRow("sovereignty") << "mestre_tatico" << false << true << false << false << "" << 0
                                     << QStringList{"conde_hp_soberania"};
        // With corruption added, the sovereignty key gives way to a key for the hero, and the list
        // still holds one entry.
        QTest::newRow("sovereignty corrupted")
            << "mestre_tatico" << false << true << true << false << "" << 0 << QStringList{"inv_hero_tatico"};
        QTest::newRow("ossain bishop") << "o_bispo" << false << false << false << true << "" << 0
                                       << QStringList{"hp_feixe_luz_purificadora"};
        // For the necromancer the power's own art comes first and the key for the stage follows,
        // the reverse of the sealed order.
        QTest::newRow("necro stage") << "necromante" << false << false << false << false << "nec_art" << 2
                                     << QStringList{"nec_art", "nec_hp_anatomia"};
        // Corruption alone doesn't change this list: the key still follows from the stage, here 3.
        QTest::newRow("necro corrupted has no corrupted art")
            << "necromante" << false << false << true << false << "" << 3 << QStringList{"nec_hp_soberana"};
        QTest::newRow("plain") << "cipriano" << false << false << false << false << "" << 0 << QStringList{};
    }
    void portrait_chain() {
        QFETCH(QString, hero);
        QFETCH(bool, sealed);
        QFETCH(bool, sovereignty);
        QFETCH(bool, corrupted);
        QFETCH(bool, ossain);
        QFETCH(QString, art_key);
        QFETCH(int, stage);
        QFETCH(QStringList, keys);
        Mold::PortraitRequest request;
        request.canonical_id = hero;
        request.sealed = sealed;
        request.sovereignty = sovereignty;
        request.is_corrupted = corrupted;
        request.has_ossain = ossain;
        request.art_key = art_key;
        request.necromancy_stage = stage;
        QCOMPARE(Mold::portrait_keys(request), keys);
    }

    // A given class is returned as it is and the id is ignored. Without one, a known id is put in
    // upper case, and an unknown id gives NEUTRO.
    void frame_class() {
        QCOMPARE(Mold::frame_class("ANHANGA", "o_bispo"), QStringLiteral("ANHANGA"));
        QCOMPARE(Mold::frame_class("", "o_bispo"), QStringLiteral("O_BISPO"));
        QCOMPARE(Mold::frame_class("", "nobody"), QStringLiteral("NEUTRO"));
    }
};

VD_TEST(TestHeroPowerMold)
#include "test_hero_power_mold.moc"
