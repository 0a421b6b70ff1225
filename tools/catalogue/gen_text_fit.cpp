/*
 * Decides whether names, type lines and rule texts fit the card face, using the estimated widths
 * of GenGlyphWidths. Names and type lines are one width compared with one limit. A rule text is
 * first broken into lines by rule_lines, then lines_fit checks their total height and each line's
 * ends against the box and the two round icons. The safety margin is applied by the callers of
 * lines_fit, not inside it.
 */
#include "gen_text_fit.h"

#include "gen_glyph_widths.h"

#include <QRegularExpression>
#include <cmath>

namespace {

bool joining_word(const QString& word) {
    static const QStringList words{"de", "do", "da", "dos", "das", "e", "a", "o", "em", "no", "na", "com"};
    return words.contains(word.toLower());
}

} // namespace

bool GenTextFit::name_fits(const QString& name) {
    return GenGlyphWidths::width(name, TITLE_PX, true) * MARGIN <= TITLE_WIDTH;
}

bool GenTextFit::type_line_fits(const QString& type_line) {
    return GenGlyphWidths::width(type_line, TYPE_LINE_PX, false) * MARGIN <= TYPE_LINE_WIDTH;
}

// Cuts at least one word before it tests anything, so callers should try name_fits on the whole
// name first. "Espírito Ancestral da Mata" loses "Mata", then the joining word "da", and "Espírito
// Ancestral" fits at about 112.5 px with the margin.
QString GenTextFit::shortened_name(const QString& name) {
    QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    while (words.size() > 1) {
        words.removeLast();
        while (words.size() > 1 && joining_word(words.last())) {
            words.removeLast();
        }
        QString candidate = words.join(u' ');
        while (candidate.endsWith(u',')) {
            candidate.chop(1);
        }
        if (name_fits(candidate)) {
            return candidate;
        }
    }
    // Also covers a name made of spaces alone: the word list is empty and the name comes back as
    // given.
    return words.value(0, name);
}

QList<qreal> GenTextFit::rule_lines(const QString& markup) {
    // Words with their widths: a word may change face in its middle ("<b>Eco:</b>").
    QList<qreal> words;
    bool bold = false;
    // Kept outside add_text so that a tag in the middle of a word does not split it; only a space
    // ends a word.
    bool in_word = false;
    static const QRegularExpression tags(QStringLiteral("(</?[bi]>)"));
    qsizetype at = 0;
    const auto add_text = [&](const QString& text) {
        for (const QChar c : text) {
            if (c == u' ') {
                in_word = false;
                continue;
            }
            if (!in_word) {
                words.append(0.0);
                in_word = true;
            }
            words.last() += GenGlyphWidths::advance(c, bold) * RULE_PX;
        }
    };
    for (auto it = tags.globalMatch(markup); it.hasNext();) {
        const auto match = it.next();
        add_text(markup.mid(at, match.capturedStart() - at));
        const QString tag = match.captured(1);
        if (tag == u"<b>") {
            bold = true;
        } else if (tag == u"</b>") {
            bold = false;
        }
        at = match.capturedEnd();
    }
    add_text(markup.mid(at));

    const qreal space = GenGlyphWidths::advance(u' ', false) * RULE_PX;
    QList<qreal> lines;
    for (const qreal word : words) {
        // The first word of a line is placed without a test, so a word wider than the box gets a
        // line of its own, which lines_fit then rejects. Stored widths leave the margin out.
        if (!lines.isEmpty() && (lines.last() + space + word) * MARGIN <= RULE_WIDTH) {
            lines.last() += space + word;
        } else {
            lines.append(word);
        }
    }
    return lines;
}

bool GenTextFit::rule_text_fits(const QString& markup) {
    QList<qreal> lines = rule_lines(markup);
    for (qreal& width : lines) {
        width *= MARGIN;
    }
    return lines_fit(lines, RULE_LINE_HEIGHT);
}

bool GenTextFit::lines_fit(const QList<qreal>& widths, qreal line_height) {
    const qreal height = widths.size() * line_height;
    // At 11.6 px a line, five lines take 58 px and fit, while six take 69.6 px and do not.
    if (height > RULE_HEIGHT) {
        return false;
    }
    // The face centres the text in its box.
    const qreal top = RULE_TOP + (RULE_HEIGHT - height) / 2.0;
    for (int i = 0; i < widths.size(); ++i) {
        const qreal half = widths[i] / 2.0;
        // Only descenders reach the line's last pixels.
        const qreal bottom = top + (i + 1) * line_height - RULE_DESCENT;
        // For five lines the last bottom is 165.5 + 58 - 2 = 221.5. The attack icon then reaches
        // 22.8 px sideways, to x = 41.8, so that line may be about 96 px wide.
        const qreal attack = icon_reach(ATTACK_ICON_Y, ATTACK_ICON_RADIUS, bottom);
        const qreal health = icon_reach(HEALTH_ICON_Y, HEALTH_ICON_RADIUS, bottom);
        if (2.0 * half > RULE_WIDTH || (attack >= 0.0 && RULE_CENTRE_X - half < ATTACK_ICON_X + attack) ||
            (health >= 0.0 && RULE_CENTRE_X + half > HEALTH_ICON_X - health)) {
            return false;
        }
    }
    return true;
}

qreal GenTextFit::icon_reach(qreal icon_y, qreal radius, qreal line_bottom) {
    const qreal dy = icon_y - line_bottom;
    // Half the chord of the circle at that height, by Pythagoras. Lines inside the box end at 227
    // at the lowest, above both icon centres, so the root is never taken of a negative number.
    return dy >= radius ? -1.0 : std::sqrt(radius * radius - dy * dy);
}
