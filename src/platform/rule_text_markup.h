#pragma once
// The rule-text markup of cards: plain text with the tags [center], [b], [i], [color=#RRGGBB] (each
// closed by its [/...] tag) and the escapes [lb] and [rb] for literal square brackets. Anything
// else, a bracket that opens no known tag included, is text. This turns it into Qt rich text for a
// label to draw, with every text character escaped, so markup from outside never becomes HTML.
#include <QString>

class RuleTextMarkup {
public:
    static QString to_html(const QString& markup);
    // The text a reader sees, without any tag.
    static QString to_plain_text(const QString& markup);
};
