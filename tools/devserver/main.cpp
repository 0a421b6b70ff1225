// The development server: lets a person try the client without the real game server. Accounts,
// saved decks and campaign progress are kept in a data folder; matches are scripted.
//   varandel_devserver [--host=127.0.0.1] [--port=0] [--data-dir=DIR] [--matches-dir=DIR]
//                      [--fixtures-dir=DIR] [--match=NAME] [--port-file=FILE]
//                      [--offer-pack=FILE --offer-version=V --offer-version-code=N]
//                      [--seed-progress=FILE]
#include "devserver/dev_server.h"
#include "platform/time/frame_clock.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdio>

namespace {

// Messages go to stderr, which leaves standard output unused.
void say(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

// Reads the options, starts the server, reports its port and then runs the event loop. Exit code 2
// means unusable option values, 1 a failed start or port file; otherwise the code is the event
// loop's.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Both names become part of the AppDataLocation path, so they have to be set before the
    // default of --data-dir is computed below.
    QCoreApplication::setOrganizationName(QStringLiteral("varandel"));
    QCoreApplication::setApplicationName(QStringLiteral("varandel-devserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Development game server for trying the client"));
    parser.addHelpOption();
    const QCommandLineOption host({QStringLiteral("host")}, QStringLiteral("Address to listen on."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port({QStringLiteral("port")}, QStringLiteral("Port (0 picks a free one)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption data_dir(
        {QStringLiteral("data-dir")}, QStringLiteral("Folder of the server's state."), QStringLiteral("dir"),
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath());
    // The default is a macro that the build must define as a string literal, because
    // QStringLiteral accepts nothing else.
    const QCommandLineOption matches_dir({QStringLiteral("matches-dir")},
                                         QStringLiteral("Folder of match scripts."), QStringLiteral("dir"),
                                         QStringLiteral(VD_DEVSERVER_MATCHES_DIR));
    const QCommandLineOption fixtures_dir(
        {QStringLiteral("fixtures-dir")},
        QStringLiteral("Folder of the snapshot fixtures that script steps name."), QStringLiteral("dir"),
        MatchFixtures::source_folder());
    const QCommandLineOption match({QStringLiteral("match")},
                                   QStringLiteral("Plays this match script in every match."),
                                   QStringLiteral("name"));
    // Useful together with --port=0, where the caller cannot know the port beforehand.
    const QCommandLineOption port_file({QStringLiteral("port-file")},
                                       QStringLiteral("File to write the port into once listening."),
                                       QStringLiteral("file"));
    const QCommandLineOption offer_pack({QStringLiteral("offer-pack")},
                                        QStringLiteral("Content pack that the update manifest offers."),
                                        QStringLiteral("file"));
    const QCommandLineOption offer_version({QStringLiteral("offer-version")},
                                           QStringLiteral("Version name of the offered pack."),
                                           QStringLiteral("name"), QStringLiteral("1.36.15"));
    const QCommandLineOption offer_code({QStringLiteral("offer-version-code")},
                                        QStringLiteral("Version code of the offered pack."),
                                        QStringLiteral("code"), QStringLiteral("72"));
    const QCommandLineOption seed_progress(
        {QStringLiteral("seed-progress")},
        QStringLiteral("Campaign progress record each new account starts with."), QStringLiteral("file"));
    parser.addOptions({host, port, data_dir, matches_dir, fixtures_dir, match, port_file, offer_pack,
                       offer_version, offer_code, seed_progress});
    // Ends the process by itself for --help and for unknown options, so the code below sees only
    // options that were declared.
    parser.process(app);

    DevServer::Options options;
    const QString host_text = parser.value(host);
    // QHostAddress parses numeric addresses and does no name lookup, so "localhost" is translated
    // by hand. Any other host name gives a null address and is refused below.
    options.address =
        host_text == u"localhost" ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(host_text);
    bool port_ok = false;
    // The conversion fails for empty, negative or non-numeric text, and port_ok tells that apart
    // from a real 0, which asks for a free port.
    const uint port_value = parser.value(port).toUInt(&port_ok);
    bool code_ok = false;
    options.offer_version_code = parser.value(offer_code).toInt(&code_ok);
    // The upper limit has to be tested before the value is narrowed to 16 bits: 65537 would
    // otherwise turn into port 1 unnoticed. The version code must be a number even when no pack is
    // offered; its default satisfies that.
    if (options.address.isNull() || !port_ok || port_value > 65535 || !code_ok) {
        say(QStringLiteral("devserver: --host needs an IP address, --port and --offer-version-code numbers"));
        return 2;
    }
    options.port = quint16(port_value);
    options.data_dir = parser.value(data_dir);
    options.matches_dir = parser.value(matches_dir);
    options.fixtures_dir = parser.value(fixtures_dir);
    options.match = parser.value(match);
    options.offer_pack = parser.value(offer_pack);
    options.offer_version = parser.value(offer_version);
    options.seed_progress = parser.value(seed_progress);
    if (!options.address.isLoopback()) {
        say(QStringLiteral(
                "devserver: warning: listening on %1, reachable from other machines over plain HTTP")
                .arg(options.address.toString()));
    }

    // Clock answers and their timing follow real time here.
    FrameClock::instance().start_realtime();
    // Created after the application object and therefore destroyed before it, as objects with
    // sockets and timers need.
    DevServer server;
    QString error;
    // Everything below relies on this having succeeded: the real port is known only once the
    // server listens.
    if (!server.start(options, &error)) {
        say(QStringLiteral("devserver: %1").arg(error));
        return 1;
    }
    // These did not prevent the start, so they are printed and the run goes on.
    for (const QString& warning : server.warnings()) {
        say(QStringLiteral("devserver: warning: %1").arg(warning));
    }
    if (parser.isSet(port_file)) {
        // A script waiting for this file can take its appearance as the sign that the server is
        // listening. QSaveFile gives it the final name only on commit(), so the reader does not
        // find it half written.
        QSaveFile file(parser.value(port_file));
        // The three steps run in order and stop at the first failure. Without commit() the file
        // would be discarded.
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(server.port()) + '\n') < 0 ||
            !file.commit()) {
            say(QStringLiteral("devserver: cannot write %1").arg(parser.value(port_file)));
            return 1;
        }
    }
    // Prints the port from the server, not from the options, which may hold 0.
    say(QStringLiteral("devserver: listening on %1:%2, data in %3")
            .arg(options.address.toString())
            .arg(server.port())
            .arg(QDir::toNativeSeparators(options.data_dir)));
    return app.exec();
}
