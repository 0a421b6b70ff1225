/*
 * Checks how RuleTextMarkup turns square-bracket markup into HTML and into plain text. The table
 * feeds each markup through both routes, to_html() read back by a QTextDocument and
 * to_plain_text(), and expects the same text from both. The other tests compare the HTML itself,
 * where tag nesting shows.
 */
#include "platform/rule_text_markup.h"
#include "support/test_registry.h"

#include <QTest>
#include <QTextDocument>

class TestRuleTextMarkup : public QObject {
    Q_OBJECT

    static QString shown(const QString& markup) {
        // Letting Qt parse the HTML proves the escaping: an unescaped <img> or <b> would vanish
        // from the plain text.
        QTextDocument document;
        document.setHtml(RuleTextMarkup::to_html(markup));
        return document.toPlainText();
    }

private slots:
    void tags_become_rich_text() {
        const QString html =
            RuleTextMarkup::to_html("[center][b][color=#FFAE3D]Grito[/color][/b]: 2[/center]");
        QCOMPARE(html,
                 QString("<div align=\"center\"><b><span style=\"color:#FFAE3D\">Grito</span></b>: 2</div>"));
    }

    void everything_else_is_shown_as_text_data() {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("text");
        QTest::newRow("html") << "<img src=x> & <b>"
                              << "<img src=x> & <b>";
        QTest::newRow("escaped brackets") << "[lb]b[rb]x[lb]/b[rb]"
                                          << "[b]x[/b]";
        QTest::newRow("unknown tag") << "[url=http://x]y[/url]"
                                     << "[url=http://x]y[/url]";
        // The colour is no # with six hex digits, so the opening tag stays as text, while its
        // closing tag, matching nothing open, is dropped.
        QTest::newRow("bad colour") << "[color=red]y[/color]"
                                    << "[color=red]y";
        QTest::newRow("lone bracket") << "a [ b ] c ["
                                      << "a [ b ] c [";
        QTest::newRow("unbalanced") << "[b]x[/i]y"
                                    << "xy";
        QTest::newRow("brackets before tags") << "[[[b]x[/b] [a[color=#A1B2C3]y[/color]"
                                              << "[[x [ay";
    }
    void everything_else_is_shown_as_text() {
        QFETCH(QString, markup);
        QFETCH(QString, text);
        QCOMPARE(shown(markup), text);
        QCOMPARE(RuleTextMarkup::to_plain_text(markup), text);
    }

    void open_tags_are_closed() {
        QCOMPARE(RuleTextMarkup::to_html("[b][i]x"), QString("<b><i>x</i></b>"));
        // Closing the outer tag closes the inner one first, so the HTML stays properly nested and
        // y is plain.
        QCOMPARE(RuleTextMarkup::to_html("[b][i]x[/b]y"), QString("<b><i>x</i></b>y"));
        QCOMPARE(RuleTextMarkup::to_html("x[/b]\ny"), QString("x<br>y"));
    }
};

VD_TEST(TestRuleTextMarkup)
#include "test_rule_text_markup.moc"
