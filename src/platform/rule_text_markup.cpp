#include "platform/rule_text_markup.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {
constexpr qsizetype LONGEST_TAG = 13;

struct Token {
    enum Kind { Text, Open, Close } kind = Text;
    QString tag;   // "center", "b", "i" or "color"
    QString value; // the colour of an opening colour tag, or the text
};

bool is_known(const QString& tag) {
    return tag == QLatin1String("center") || tag == QLatin1String("b") || tag == QLatin1String("i") ||
           tag == QLatin1String("color");
}

// Splits the markup into text runs and tags; a bracket that opens no known tag stays text.
QList<Token> tokenize(const QString& markup) {
    static const QRegularExpression colour(QStringLiteral("^color=(#[0-9A-Fa-f]{6})$"));
    QList<Token> tokens;
    QString text;
    auto flush = [&] {
        if (!text.isEmpty()) {
            tokens.push_back({Token::Text, {}, text});
            text.clear();
        }
    };
    qsizetype i = 0;
    // The first "]" after the current position, kept between brackets: searching anew at every "["
    // makes a text of many brackets take quadratic time.
    qsizetype next_close = 0;
    while (i < markup.size()) {
        const QChar c = markup[i];
        if (c == QLatin1Char('[') && next_close >= 0 && next_close <= i) {
            next_close = markup.indexOf(QLatin1Char(']'), i + 1);
        }
        // No tag is longer than "color=#RRGGBB": a longer run is text and is never copied out.
        const qsizetype end = c == QLatin1Char('[') && next_close - i - 1 <= LONGEST_TAG ? next_close : -1;
        if (end < 0) {
            text += c;
            ++i;
            continue;
        }
        const QString inner = markup.mid(i + 1, end - i - 1);
        if (inner == QLatin1String("lb")) {
            text += QLatin1Char('[');
        } else if (inner == QLatin1String("rb")) {
            text += QLatin1Char(']');
        } else if (inner.startsWith(QLatin1Char('/')) && is_known(inner.mid(1))) {
            flush();
            tokens.push_back({Token::Close, inner.mid(1), {}});
        } else if (inner == QLatin1String("center") || inner == QLatin1String("b") ||
                   inner == QLatin1String("i")) {
            flush();
            tokens.push_back({Token::Open, inner, {}});
        } else if (const auto match = colour.match(inner); match.hasMatch()) {
            flush();
            tokens.push_back({Token::Open, QStringLiteral("color"), match.captured(1)});
        } else {
            text += c;
            ++i;
            continue;
        }
        i = end + 1;
    }
    flush();
    return tokens;
}

QString open_html(const Token& token) {
    if (token.tag == QLatin1String("center")) {
        return QStringLiteral("<div align=\"center\">");
    }
    if (token.tag == QLatin1String("color")) {
        return QStringLiteral("<span style=\"color:%1\">").arg(token.value);
    }
    return QLatin1Char('<') + token.tag + QLatin1Char('>');
}

QString close_html(const QString& tag) {
    if (tag == QLatin1String("center")) {
        return QStringLiteral("</div>");
    }
    if (tag == QLatin1String("color")) {
        return QStringLiteral("</span>");
    }
    return QStringLiteral("</") + tag + QLatin1Char('>');
}
} // namespace

QString RuleTextMarkup::to_html(const QString& markup) {
    QString html;
    QStringList open;               // tags open now, innermost last
    QHash<QString, int> open_count; // so a close tag need not search the whole list
    for (const Token& token : tokenize(markup)) {
        switch (token.kind) {
        case Token::Text:
            html += token.value.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
            break;
        case Token::Open:
            html += open_html(token);
            open << token.tag;
            ++open_count[token.tag];
            break;
        case Token::Close:
            // A closing tag with nothing to close is dropped; one that skips inner tags closes them.
            if (open_count.value(token.tag) > 0) {
                while (!open.isEmpty()) {
                    const QString tag = open.takeLast();
                    --open_count[tag];
                    html += close_html(tag);
                    if (tag == token.tag) {
                        break;
                    }
                }
            }
            break;
        }
    }
    while (!open.isEmpty()) {
        html += close_html(open.takeLast());
    }
    return html;
}

QString RuleTextMarkup::to_plain_text(const QString& markup) {
    QString text;
    for (const Token& token : tokenize(markup)) {
        if (token.kind == Token::Text) {
            text += token.value;
        }
    }
    return text;
}
