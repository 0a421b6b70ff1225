/*
 * Loads the packaged cards.json once and runs every card through the same steps as the card face:
 * the record becomes a CardFace, its texts are measured with the interface fonts, and the results
 * are compared with the limits in GenTextFit. A second pass over the same cards looks for
 * collectible cards that share a name. The last test feeds GenTextFit texts with known answers, so
 * that a check which accepts everything would be noticed. Fonts have to be loaded before anything
 * is measured, which initTestCase does.
 */
#include "core/card_visual_theme.h"
#include "gen_text_fit.h"
#include "models/card_face.h"
#include "platform/packaged_files.h"
#include "platform/rule_text_markup.h"
#include "platform/scene/fonts.h"
#include "platform/scene/text_drawing.h"
#include "support/test_registry.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

// The packaged catalogue, measured with the interface fonts: every name, type line and rule text
// shows whole on the card face.
class TestCatalogueFitsTheFace : public QObject {
    Q_OBJECT
    QJsonArray _cards;

    // With the ellipsis on, text wider than the given width comes back shortened, so getting the
    // same string back means that it fits.
    static bool shows_whole(const QString& text, qreal px, bool bold, qreal width) {
        TextStyle style;
        style.font = Fonts::font(px, bold);
        style.ellipsis = true;
        return TextDrawing::fitted(text, style, width) == text;
    }
    // The widths of the rule text's lines as the face lays it out, and their height.
    static QList<qreal> rule_lines(const QJsonObject& card, qreal* line_height) {
        const CardFace face = CardFace::for_record(card, false);
        QTextDocument doc;
        // A QTextDocument has a margin of its own by default, which would narrow the lines and
        // make them wrap earlier than on the face.
        doc.setDocumentMargin(0);
        doc.setDefaultFont(Fonts::font(GenTextFit::RULE_PX));
        QTextOption option;
        // A single word wider than the box is broken instead of running over the edge, so it shows
        // up as an extra line.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setAlignment(Qt::AlignHCenter);
        doc.setDefaultTextOption(option);
        doc.setHtml(RuleTextMarkup::to_html(
            CardVisualTheme::format_description_bbcode(face.rule_text, face.hero_class)));
        doc.setTextWidth(GenTextFit::RULE_WIDTH);
        QList<qreal> widths;
        *line_height = GenTextFit::RULE_LINE_HEIGHT;
        // The height reported is that of the last line laid out; with no line at all the standard
        // rule line height stays.
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (int i = 0; layout && i < layout->lineCount(); ++i) {
                // The natural width is what the text takes up, not the full wrap width. The fit
                // check needs it line by line, because a short line can pass where a full one
                // meets the stat icons.
                widths.append(layout->lineAt(i).naturalTextWidth());
                *line_height = layout->lineAt(i).height();
            }
        }
        return widths;
    }

private slots:
    void initTestCase() {
        Fonts::load();
        QFile file(PackagedFiles::instance().package_dir() + "/data/cards.json");
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        _cards = QJsonDocument::fromJson(file.readAll()).array();
        // Text that does not parse gives an empty array, and the loops below would then pass
        // without checking a card. The exact count rules that out.
        QCOMPARE(_cards.size(), 2508);
    }

    void names_type_lines_and_rule_texts_show_whole() {
        // Failures are gathered over the whole catalogue, so one run reports up to twelve cards
        // instead of stopping at the first.
        QStringList cut;
        for (const QJsonValue& value : std::as_const(_cards)) {
            const QJsonObject card = value.toObject();
            const QString id = card.value("id").toString();
            const CardFace face = CardFace::for_record(card, false);
            if (!shows_whole(face.title, GenTextFit::TITLE_PX, true, GenTextFit::TITLE_WIDTH)) {
                cut << id + ": name";
            }
            // A hero card's type line is the face's own text, not the catalogue's.
            if (face.kind != CardFace::Kind::Hero &&
                !shows_whole(face.type_line, GenTextFit::TYPE_LINE_PX, false, GenTextFit::TYPE_LINE_WIDTH)) {
                cut << id + ": type line";
            }
            qreal line_height = 0;
            const QList<qreal> lines = rule_lines(card, &line_height);
            if (!GenTextFit::lines_fit(lines, line_height)) {
                cut << id + ": rule text";
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.mid(0, 12).join("; ")));
    }

    // The collection and its search tell every card apart; the named cards keep their names.
    void every_collectible_card_has_its_own_name() {
        QHash<QString, QString> shown_by;
        QStringList twice;
        QHash<QString, QString> names;
        for (const QJsonValue& value : std::as_const(_cards)) {
            const QJsonObject card = value.toObject();
            const QString id = card.value("id").toString();
            const QString name = card.value("name").toString();
            // Stored before the collectible test, so the lookups by id at the end also work for
            // cards outside the collection.
            names.insert(id, name);
            if (!card.value("collectible").toBool(true)) {
                continue; // a card without the flag is listed as collectible
            }
            if (shown_by.contains(name)) {
                twice << QStringLiteral("%1 and %2: %3").arg(shown_by.value(name), id, name);
            }
            // Replaces the earlier id, so a third card with the same name would be reported
            // against the second.
            shown_by.insert(name, id);
        }
        QVERIFY2(twice.isEmpty(), qPrintable(twice.mid(0, 12).join("; ")));
        // The keys are names, so this counts different names; with no duplicates it is also the
        // number of collectible cards.
        QCOMPARE(shown_by.size(), 1977);
        QCOMPARE(names.value("conde_o_conde"), QString("O Conde"));
        QCOMPARE(names.value("capitao_o_navio_pirata"), QString("O Navio Pirata"));
        QCOMPARE(names.value("orixa_iroko"), QString("Irokô do Tempo"));
    }

    void the_check_catches_what_the_face_would_cut() {
        QVERIFY(!GenTextFit::name_fits("Mestre-d'Armas da Baía de Todos os Santos"));
        QCOMPARE(GenTextFit::shortened_name("Mestre-d'Armas da Baía de Todos os Santos"),
                 QString("Mestre-d'Armas"));
        // Shortening ends at a whole word and leaves no loose connecting word: the result is "Exu,
        // Senhor", not "Exu, Senhor dos".
        QCOMPARE(GenTextFit::shortened_name("Exu, Senhor dos Caminhos"), QString("Exu, Senhor"));
        QVERIFY(!GenTextFit::type_line_fits("Guardiao Do Tempo"));
        QVERIFY(GenTextFit::rule_text_fits("<b>Aparição:</b> cause 2 de dano."));
        // Five full lines run into the stat icons.
        QVERIFY(!GenTextFit::rule_text_fits(
            "<b>Patrono.</b> Ritual: jogue 4 cartas de custo 0 ou 1. <i>Bênção:</i> sua 1ª carta por turno "
            "custa 2 a menos e ativa <b>Aparição</b> 2 vezes."));
    }
};

VD_TEST(TestCatalogueFitsTheFace)
#include "test_catalogue_fits_the_face.moc"
