/*
 * Turns panel headings and badges into display text by cutting known prefixes, matching numbers
 * and swapping separators. Each function works from its arguments and fixed constants alone, so
 * calls may come in any order. Text that lacks the expected prefix or separator passes through
 * that step unchanged.
 */
#include "models/objective_text.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

const QRegularExpression& ratio_re() {
    static const QRegularExpression re(QStringLiteral("(\\d+)\\s*/\\s*(\\d+)"));
    return re;
}

QString without_prefix(const QString& text, const QString& prefix) {
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

bool is_small_word(const QString& word) {
    static const QStringList small{"de", "da", "do", "das", "dos", "e", "em"};
    return small.contains(word);
}

} // namespace

QString ObjectiveText::nice_title(const QString& title) {
    QString text = title.trimmed();
    // The prefixes are tried once each in this order, before lower-casing, and each must stand at
    // the very start of what is left.
    text = without_prefix(text, HOURGLASS);
    text = without_prefix(text, ALEMBIC);
    text = without_prefix(text, PIRATE_FLAG);
    text = text.toLower();
    if (text.startsWith(u"patrono: ")) {
        text = QStringLiteral("patrono ") + text.mid(9);
    } else if (text.startsWith(u"bênção: ")) {
        text = QStringLiteral("bênção de ") + text.mid(8);
    } else {
        // A heading such as "RITUAL: DE EXU" becomes "ritual · de exu" here and "Ritual · De Exu"
        // after the loop.
        text.replace(QStringLiteral(": "), QStringLiteral(" · "));
    }
    QStringList words = text.split(u' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString& word = words[i];
        // Double spaces leave empty words, which have no first letter to change. A joining word
        // keeps its lower case unless it opens the title or follows "·".
        if (word.isEmpty() || (i > 0 && words[i - 1] != u"·" && is_small_word(word))) {
            continue;
        }
        word[0] = word[0].toUpper();
    }
    return words.join(u' ');
}

QString ObjectiveText::ratio_value(const QString& badge) {
    // The pattern is not anchored, so "Total 3 / 10" also gives "3/10".
    const QRegularExpressionMatch found = ratio_re().match(badge);
    if (found.hasMatch()) {
        return found.captured(1) + u'/' + found.captured(2);
    }
    QString text = badge.trimmed().toLower();
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return text;
}

bool ObjectiveText::has_ratio(const QString& badge) {
    return ratio_re().match(badge).hasMatch();
}

qreal ObjectiveText::bar_ratio(int value, int maximum) {
    // The cast comes before the division to keep the fraction: 3 of 4 gives 0.75, while 7 of 5 is
    // held to 1.
    return maximum <= 0 ? 0.0 : std::clamp(qreal(value) / maximum, 0.0, 1.0);
}

QString ObjectiveText::mycelium_line(const QString& badge) {
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch found = leading.match(badge);
    // A count too long for a number reads as none rather than as a wrapped value.
    bool ok = false;
    const int count = found.hasMatch() ? found.captured(1).toInt(&ok) : 0;
    const int shown = ok ? count : 0;
    return QStringLiteral("%1 parasitado%2").arg(shown).arg(shown == 1 ? QString() : QStringLiteral("s"));
}

QString ObjectiveText::incubation_line(const QString& badge) {
    return badge.trimmed().replace(INCUBATION_SEPARATOR, QStringLiteral(" · "));
}

QString ObjectiveText::incubation_detail(const QString& badge) {
    return QStringLiteral("Incubação\n") +
           badge.trimmed().replace(INCUBATION_SEPARATOR, QStringLiteral("\n"));
}

QString ObjectiveText::alchemy_line(const QString& badge) {
    // Trimming comes second because the prefix ends in a space that a badge holding only the
    // symbol would otherwise lose.
    return without_prefix(badge, ALEMBIC).trimmed();
}

QString ObjectiveText::fleet_line(const QString& badge) {
    // The flag has to go first, as "Frota: " is matched only at the start of the text.
    return without_prefix(without_prefix(badge, PIRATE_FLAG), QStringLiteral("Frota: "));
}
