// The names the cards show: each one whole on the face's title and, among the collectible cards,
// shown by no other card, so the collection and its search tell every card apart. The cards are
// named in file order, so the hand-written cards, which come first, keep their names.
#include "catalogue_types.h"
#include "gen_text_fit.h"

#include <QSet>
#include <algorithm>

namespace {

bool joining_word(const QString& word) {
    static const QStringList words{"de", "do", "da", "dos", "das"};
    return words.contains(word);
}

// A name as its head and the phrases after it, each starting at a joining word:
// "Vigia do Relógio do Sertão" is "Vigia", "do Relógio" and "do Sertão".
QStringList name_parts(const QString& name) {
    QStringList parts;
    for (const QString& word : name.split(u' ', Qt::SkipEmptyParts)) {
        if (parts.isEmpty() || (joining_word(word) && !joining_word(parts.last().section(u' ', -1)))) {
            parts.append(word);
        } else {
            parts.last() += u' ' + word;
        }
    }
    return parts;
}

// Shorter forms of a name made of a head and phrases: the head with its last phrase, with each
// earlier one, and the head's first word with each phrase, last first.
QStringList name_variants(const QString& name) {
    const QStringList parts = name_parts(name);
    QStringList variants;
    if (parts.size() < 2) {
        return variants;
    }
    const QString head = parts.first();
    const QString first_word = head.section(u' ', 0, 0);
    for (qsizetype i = parts.size() - 1; i >= 1; --i) {
        variants.append(head + u' ' + parts[i]);
    }
    if (first_word != head) {
        for (qsizetype i = parts.size() - 1; i >= 1; --i) {
            variants.append(first_word + u' ' + parts[i]);
        }
    }
    return variants;
}

// The name's head, then its first word, with each of the short places after it.
QStringList short_place_names(const QString& name) {
    static const QStringList places{"do Rio",   "da Lua",   "do Sol",   "do Mar",   "da Mata",
                                    "do Vale",  "da Ilha",  "do Céu",   "da Vila",  "do Fogo",
                                    "da Noite", "do Ermo",  "da Gruta", "do Brejo", "da Duna",
                                    "do Poço",  "da Serra", "do Luar",  "da Névoa", "do Breu"};
    const QString head = name_parts(name).value(0);
    QString first_word = head.section(u' ', 0, 0);
    // A word joined by hyphens stands for itself by its main part: the first before a joining word
    // ("Mãe-do-Mato"), the last otherwise ("Franco-atiradora").
    const QStringList pieces = first_word.split(u'-');
    if (pieces.size() > 1 && first_word == head) {
        const bool joined = std::any_of(pieces.begin() + 1, pieces.end() - 1, [](const QString& piece) {
            return joining_word(piece) || piece.startsWith(u"d'");
        });
        const QString main = joined ? pieces.first() : pieces.last();
        first_word = main.left(1).toUpper() + main.mid(1);
    }
    QStringList names;
    for (const QString& front : first_word == head ? QStringList{head} : QStringList{head, first_word}) {
        for (const QString& place : places) {
            names.append(front + u' ' + place);
        }
    }
    return names;
}

// The front of the name with a number after it ("Contramestre 2"), cut after a whole word that is
// not a joining one so that it fits.
QString numbered_name(const QString& name, int number) {
    const QString tail = QStringLiteral(" %1").arg(number);
    QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    while (words.size() > 1 &&
           (joining_word(words.last()) || !GenTextFit::name_fits(words.join(u' ') + tail))) {
        words.removeLast();
    }
    return words.join(u' ') + tail;
}

// The first of the names that fits and is not shown yet; empty when none is.
QString first_free(const QStringList& names, const QSet<QString>& shown) {
    for (const QString& name : names) {
        if (GenTextFit::name_fits(name) && !shown.contains(name)) {
            return name;
        }
    }
    return {};
}

} // namespace

void gen_name_cards(QList<GenCard>& cards) {
    // A collectible card whose own name fits keeps it: no other card takes that name as its option.
    QSet<QString> shown;
    for (const GenCard& c : cards) {
        if (c.collectible && GenTextFit::name_fits(c.name)) {
            shown.insert(c.name);
        }
    }
    QSet<QString> kept;
    for (GenCard& c : cards) {
        if (!c.collectible) {
            // Tokens are never browsed: the front of their name that fits is enough.
            if (!GenTextFit::name_fits(c.name)) {
                c.name = GenTextFit::shortened_name(c.name);
            }
            continue;
        }
        if (GenTextFit::name_fits(c.name) && !kept.contains(c.name)) {
            kept.insert(c.name);
            continue;
        }
        // An option; the front of its name that fits; its head with a short place; the front of an
        // option; and last the front of its name with a number.
        QStringList candidates = c.name_options;
        candidates += name_variants(c.name);
        candidates.append(GenTextFit::shortened_name(c.name));
        candidates += short_place_names(c.name);
        for (const QString& option : c.name_options) {
            candidates.append(GenTextFit::shortened_name(option));
        }
        QString name = first_free(candidates, shown);
        for (int n = 2; name.isEmpty() && n < 1000; ++n) {
            name = first_free({numbered_name(c.name, n)}, shown);
        }
        if (name.isEmpty()) {
            name = GenTextFit::shortened_name(c.name); // the catalogue check reports it
        }
        c.name = name;
        shown.insert(name);
        kept.insert(name);
    }
}
