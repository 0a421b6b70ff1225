// Writes the packaged catalogue (the five JSON files of data/) into the folder given as argument.
// The output depends on nothing but this program, so it is reproducible byte for byte.
#include "catalogue_types.h"
#include "platform/json.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// A JSON string literal for an object key.
QByteArray key_text(const QString& key) {
    // Wrapping the key in a one-element array leaves the quoting and escaping to the JSON writer;
    // cutting off the two brackets then leaves just the string literal.
    const QByteArray wrapped = Json::compact(QJsonArray{key});
    return wrapped.mid(1, wrapped.size() - 2);
}

// One record per line keeps the files readable and their diffs small.
QByteArray list_text(const QJsonArray& records, const QByteArray& indent = {}) {
    // The indent shifts the records and the closing bracket but not the opening one, which follows
    // a key on the same line. No newline is added at the end, so callers add their own.
    QByteArray out = "[\n";
    for (qsizetype i = 0; i < records.size(); ++i) {
        out += indent + "  " + Json::compact(records[i].toObject());
        out += i + 1 < records.size() ? ",\n" : "\n";
    }
    return out + indent + "]";
}

bool write_file(const QDir& dir, const char* name, const QByteArray& text) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    // A short write counts as a failure, just like a file that cannot be opened.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

} // namespace

// Returns 2 for wrong usage, 1 when the catalogue has problems or the output cannot be written,
// and 0 on success. The whole catalogue is built and checked before the folder is touched, so a
// faulty one leaves existing files as they were.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const GenCatalogue catalogue = gen_build_catalogue();
    const QStringList problems = gen_check_catalogue(catalogue);
    // Prints every problem before giving up, so that one run shows them all.
    for (const QString& problem : problems) {
        std::fprintf(stderr, "catalogue: %s\n", qPrintable(problem));
    }
    if (!problems.isEmpty()) {
        return 1;
    }

    QJsonArray cards;
    for (const GenCard& c : catalogue.cards) {
        cards.append(c.to_json());
    }
    QJsonArray heroes;
    for (const GenHero& h : catalogue.heroes) {
        heroes.append(h.to_json());
    }
    QByteArray starters = "{\n";
    for (auto it = catalogue.starter_decks.begin(); it != catalogue.starter_decks.end(); ++it) {
        starters += "  " + key_text(it.key()) + ": " + Json::compact(it.value().toObject());
        // JSON allows no comma after the last entry, hence the look ahead with std::next.
        starters += std::next(it) != catalogue.starter_decks.end() ? ",\n" : "\n";
    }
    starters += "}\n";
    QByteArray bots = "{\n";
    for (auto it = catalogue.bot_decks.begin(); it != catalogue.bot_decks.end(); ++it) {
        // The two-space indent puts each deck's records four spaces in, one level below their key.
        bots += "  " + key_text(it.key()) + ": " + list_text(it.value().toArray(), "  ");
        bots += std::next(it) != catalogue.bot_decks.end() ? ",\n" : "\n";
    }
    bots += "}\n";

    QDir dir(QString::fromLocal8Bit(argv[1]));
    // Creates the folder with any missing parents, and also succeeds when it exists already.
    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // The chain stops at the first failure: later files are not written, and those already written
    // stay.
    const bool ok = write_file(dir, "cards.json", list_text(cards) + "\n") &&
                    write_file(dir, "heroes.json", list_text(heroes) + "\n") &&
                    write_file(dir, "starter_decks.json", starters) &&
                    write_file(dir, "bot_decks.json", bots) &&
                    write_file(dir, "campaign_stages.json", list_text(catalogue.stages) + "\n");
    return ok ? 0 : 1;
}
