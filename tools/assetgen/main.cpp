// assetgen: writes every packaged picture and sound into a packaged folder.
//   assetgen --out build/package --data data [--contact-sheet sheet.png] [--threads N]
#include "asset_catalogue.h"
#include "asset_generator.h"
#include "asset_manifest.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QGuiApplication is constructed, so the variable has to be
    // set before that line. With "offscreen" the tool runs on a machine without a display; a value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Writes the packaged pictures and sounds.");
    parser.addHelpOption();
    const QCommandLineOption out({"o", "out"}, "Packaged folder to write into.", "dir");
    const QCommandLineOption data({"d", "data"}, "Folder of the catalogue (cards.json, heroes.json, ...).",
                                  "dir");
    const QCommandLineOption contact("contact-sheet", "Also write a contact sheet of a sample here.", "png");
    const QCommandLineOption threads("threads", "Worker threads (default: one per core).", "n", "0");
    parser.addOptions({out, data, contact, threads});
    parser.process(app);
    QTextStream err(stderr);
    // process() has already ended the program for --help or an unknown option. Exit code 2 marks a
    // wrong call, as against 1 for files that could not be written.
    if (!parser.isSet(out)) {
        err << "assetgen: --out is required\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const AssetCatalogue catalogue = AssetCatalogue::load(parser.value(data));
    // A catalogue without cards does not stop the run: the entries are still built from it, and
    // the exit code depends on failed writes alone.
    if (!catalogue.has_cards()) {
        err << "assetgen: no catalogue in '" << parser.value(data) << "': card and hero pictures skipped\n";
    }
    const QList<AssetEntry> entries = AssetManifest::build(catalogue);
    // toInt() gives 0 for text that is not a number, the same value as the option's default.
    const AssetGenerator::Result result =
        AssetGenerator::run(entries, parser.value(out), parser.value(threads).toInt());
    for (const QString& path : result.failed) {
        err << "assetgen: could not write " << path << "\n";
    }
    if (parser.isSet(contact)) {
        AssetGenerator::contact_sheet(entries, parser.value(out)).save(parser.value(contact));
    }
    err << "assetgen: " << entries.size() << " files (" << result.written << " written, " << result.unchanged
        << " unchanged) in " << timer.elapsed() << " ms\n";
    return result.failed.isEmpty() ? 0 : 1;
}
