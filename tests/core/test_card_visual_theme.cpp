/*
 * Checks how card text, class colours, rarity colours and pill boxes are turned into display
 * values. Rule text is followed from its raw form through the formatter into markup, and from
 * there into plain text and HTML, to show that brackets and tags typed in a card stay visible
 * text. The colour lookups take exact keys and answer an unknown key with a default instead of
 * failing. No state is shared between the tests: the theme functions are called on the class
 * itself.
 */
#include "core/card_visual_theme.h"
#include "platform/rule_text_markup.h"
#include "support/test_registry.h"

#include <QTest>

class TestCardVisualTheme : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a raw text with its full markup. The rows show that just the exact lower-case
    // b and i tags are converted; a tag with an attribute, a blank or an upper-case letter stays
    // as typed. The center pair is added even around an empty text.
    void rule_text_tags_become_markup_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("markup");
        QTest::newRow("bold and italic") << "<b>Grito</b>: causa 2 <i>dano</i>"
                                         << "[center][b][color=#FFAE3D]Grito[/color][/b]: causa 2 "
                                            "[i][color=#D9E8FF]dano[/color][/i][/center]";
        QTest::newRow("empty") << ""
                               << "[center][/center]";
        QTest::newRow("upper case stays") << "<B>x</B>"
                                          << "[center]<B>x</B>[/center]";
        QTest::newRow("attribute stays") << "<b class=\"a\">x"
                                         << "[center]<b class=\"a\">x[/center]";
        QTest::newRow("blank stays") << "< b>x</b >"
                                     << "[center]< b>x</b >[/center]";
        // Tags are replaced one by one without matching pairs. Here the i tag opens italic and its
        // colour, nothing closes them, and the closing b tag still yields its own two closing
        // tags.
        QTest::newRow("unbalanced one by one")
            << "<b>a<i>b</b>"
            << "[center][b][color=#FFAE3D]a[i][color=#D9E8FF]b[/color][/b][/center]";
        QTest::newRow("html stays text") << "<img src=x>"
                                         << "[center]<img src=x>[/center]";
        // Typed brackets become [lb] and [rb], so that they cannot be mistaken for the brackets
        // the formatter adds itself.
        QTest::newRow("brackets escaped") << "[b]x[/b] [url=y]"
                                          << "[center][lb]b[rb]x[lb]/b[rb] [lb]url=y[rb][/center]";
    }
    void rule_text_tags_become_markup() {
        QFETCH(QString, text);
        QFETCH(QString, markup);
        // The same markup is expected for two different classes, so the class key must not change
        // the colours used in rule text.
        QCOMPARE(CardVisualTheme::format_description_bbcode(text, "NEUTRO"), markup);
        QCOMPARE(CardVisualTheme::format_description_bbcode(text, "CIPRIANO"), markup);
    }

    void only_the_formatters_own_tags_reach_the_screen() {
        const QString markup = CardVisualTheme::format_description_bbcode(
            "<b>Grito</b>: [i]não[/i] <img src=x> [color=#FF0000]&amp;", "NEUTRO");
        // Only the b tags disappear. The typed [i] and [color] come back as they were written, and
        // &amp; is not decoded to a single character.
        QCOMPARE(RuleTextMarkup::to_plain_text(markup),
                 QString("Grito: [i]não[/i] <img src=x> [color=#FF0000]&amp;"));
        const QString html = RuleTextMarkup::to_html(markup);
        QVERIFY(html.contains("<b><span style=\"color:#FFAE3D\">Grito</span></b>"));
        QVERIFY(html.contains("&lt;img src=x&gt;"));
        // The closing quote matters: the typed colour may appear in the HTML as text, where a
        // bracket follows it, but not as the value of a style attribute.
        QVERIFY(!html.contains("#FF0000\""));
        QVERIFY(!html.contains("<i>"));
    }

    // Keys are neither trimmed nor converted to upper case, and other names are not resolved: the
    // last four rows all get the same default label and border.
    void class_themes_by_exact_key_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("border");
        QTest::newRow("own") << "CIPRIANO"
                             << "Cipriano"
                             << "#b985e2";
        QTest::newRow("accented label") << "TIBIRICA"
                                        << "Tibiriçá"
                                        << "#b9cd73";
        QTest::newRow("lower case") << "cipriano"
                                    << "Varandel Brasileiro"
                                    << "#d49b3b";
        QTest::newRow("alias") << "VALERIUS"
                               << "Varandel Brasileiro"
                               << "#d49b3b";
        QTest::newRow("blank around") << " CIPRIANO"
                                      << "Varandel Brasileiro"
                                      << "#d49b3b";
        QTest::newRow("empty") << ""
                               << "Varandel Brasileiro"
                               << "#d49b3b";
    }
    void class_themes_by_exact_key() {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QFETCH(QString, border);
        const ClassTheme theme = CardVisualTheme::get_theme_for_class(key);
        QCOMPARE(theme.label, label);
        // QColor::name() gives lower-case #rrggbb, so the expected values in the rows have to be
        // written in lower case too.
        QCOMPARE(theme.border.name(), border);
    }

    void every_class_has_a_complete_theme() {
        const QStringList classes{"NEUTRO",
                                  "CHUPACABRA",
                                  "MESTRE_TATICO",
                                  "GUERREIRO_IMORTAL",
                                  "CAPITAO_CANGACO",
                                  "PAJE_ARAQUEM",
                                  "MESTRE_GINGA",
                                  "ARITMANTE",
                                  "INVASOR_MARCIANO",
                                  "O_BISPO",
                                  "SOBERANO_DOS_ESPOROS",
                                  "O_ALQUIMISTA",
                                  "ANHANGA",
                                  "CIPRIANO",
                                  "CALISTO",
                                  "TIBIRICA",
                                  "NECROMANTE"};
        // The size check and the lookups below together fix the exact set of keys: the 16 classes
        // and NEUTRO. A new theme needs both this number and the list changed.
        QCOMPARE(CardVisualTheme::CLASS_THEMES.keys().size(), 17);
        for (const QString& key : classes) {
            // Checked before the key is used as an index, and the key is passed as the message so
            // that a failure names the class.
            QVERIFY2(CardVisualTheme::CLASS_THEMES.contains(key), qPrintable(key));
            const ClassTheme& theme = CardVisualTheme::CLASS_THEMES[key];
            for (const QColor& colour : {theme.frame_bg, theme.border, theme.inner_panel, theme.text_color,
                                         theme.accent, theme.header_bg}) {
                // Opacity needs its own check, because the names compared elsewhere in these tests
                // leave out the alpha value.
                QVERIFY2(colour.isValid() && colour.alpha() == 255, qPrintable(key));
            }
        }
        const ClassTheme neutral = CardVisualTheme::get_theme_for_class("NEUTRO");
        QCOMPARE(neutral.accent.name(), QString("#2bc47d"));
        QVERIFY(!neutral.dark_text_box);
        QVERIFY(CardVisualTheme::get_theme_for_class("CHUPACABRA").dark_text_box);
        QCOMPARE(CardVisualTheme::get_theme_for_class("O_BISPO").inner_panel.name(), QString("#f7f0df"));
    }

    // Unknown keys get the same grey as COMUM. The misspelt row differs from the valid RARA in its
    // last letter alone, so a lookup that accepted near matches would fail it.
    void rarity_colours_by_exact_key_data() {
        QTest::addColumn<QString>("rarity");
        QTest::addColumn<QString>("colour");
        QTest::newRow("common") << "COMUM"
                                << "#9ca3af";
        QTest::newRow("rare") << "RARA"
                              << "#38a7ff";
        QTest::newRow("epic") << "EPICA"
                              << "#b455f2";
        QTest::newRow("legendary") << "LENDARIA"
                                   << "#ff9d26";
        QTest::newRow("misspelt") << "RARO"
                                  << "#9ca3af";
        QTest::newRow("lower case") << "lendaria"
                                    << "#9ca3af";
        QTest::newRow("empty") << ""
                               << "#9ca3af";
    }
    void rarity_colours_by_exact_key() {
        QFETCH(QString, rarity);
        QFETCH(QString, colour);
        QCOMPARE(CardVisualTheme::get_rarity_color(rarity).name(), colour);
    }

    void pill_style_boxes() {
        // Leaves out the third argument to pin the defaults: a border of 2 on the four sides and a
        // radius of 999 at the four corners.
        const StyleBoxFlat pill = CardVisualTheme::build_pill_stylebox(QColor("#6F5328"), QColor("#FFE082"));
        QCOMPARE(pill.bg_color, QColor("#6F5328"));
        QCOMPARE(pill.border_color, QColor("#FFE082"));
        for (int width : {pill.border_width_left, pill.border_width_top, pill.border_width_right,
                          pill.border_width_bottom}) {
            QCOMPARE(width, 2);
        }
        for (int radius : {pill.corner_radius_top_left, pill.corner_radius_top_right,
                           pill.corner_radius_bottom_right, pill.corner_radius_bottom_left}) {
            QCOMPARE(radius, 999);
        }
        // The optional argument replaces the corner radius and nothing else, so the border must
        // still be 2 wide.
        const StyleBoxFlat badge =
            CardVisualTheme::build_pill_stylebox(QColor("#6F5328"), QColor("#FFE082"), 6);
        QCOMPARE(badge.corner_radius_top_left, 6);
        QCOMPARE(badge.corner_radius_bottom_right, 6);
        QCOMPARE(badge.border_width_bottom, 2);
        // The background colour is of use only if the box fills its middle, so that flag is
        // checked as well.
        QVERIFY(badge.draw_center);
    }
};

VD_TEST(TestCardVisualTheme)
#include "test_card_visual_theme.moc"
