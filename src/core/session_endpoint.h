#pragma once
// Where the game server is: host, port and whether the connection is encrypted, with the addresses
// the socket and the HTTP requests use, the move from a retired host to the default one, and the
// command-line overrides of a run.
#include <QString>
#include <QStringList>

struct SessionEndpoint {
    static inline const QString DEFAULT_HOST = QStringLiteral(VARANDEL_DEFAULT_SERVER_HOST);
    static constexpr int DEFAULT_PORT = VARANDEL_DEFAULT_SERVER_PORT;
    // Hosts the game server no longer answers on; a remembered one gives way to the default.
    static const QStringList LEGACY_HOSTS;

    QString host = DEFAULT_HOST;
    int port = DEFAULT_PORT;
    bool use_tls = true;

    // "https://host" or "http://host", then ":port" unless it is the scheme's default; no slash.
    QString http_base_url() const;
    // The socket's address: "/ws?cv=<version code>", then "&token=" with the token percent-encoded.
    QString ws_url(const QString& token, int version_code) const;
    // A retired host becomes the default endpoint, whatever port and encryption it had.
    void migrate_legacy();
    // "--server-host=", "--server-port=" and "--tls" of the run's user arguments: an explicit port
    // wins over the one a host implies, in any order; "--tls" alone switches encryption on.
    void apply_cli_overrides(const QStringList& args);
};
