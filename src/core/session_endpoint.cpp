/*
 * Turns host, port and encryption flag into the HTTP and socket addresses, and rewrites these
 * fields for a retired host or command-line arguments. Addresses are built from the current fields
 * at each call, so one fetched before such a change keeps the old endpoint.
 */
#include "core/session_endpoint.h"

#include <QRegularExpression>
#include <QUrl>

#ifndef VARANDEL_LEGACY_SERVER_HOSTS
#define VARANDEL_LEGACY_SERVER_HOSTS ""
#endif

const QStringList SessionEndpoint::LEGACY_HOSTS = [] {
    QStringList hosts;
    // The build setting is a comma-separated list. Spaces around each name are trimmed because
    // migrate_legacy() compares whole names exactly.
    for (const QString& host : QStringLiteral(VARANDEL_LEGACY_SERVER_HOSTS).split(u',', Qt::SkipEmptyParts)) {
        hosts << host.trimmed();
    }
    return hosts;
}();

namespace {
QString port_suffix(int port, int default_port) {
    // The default depends on the scheme: 443 is left out under https but written as ":443" under
    // plain http.
    return port == default_port ? QString() : QStringLiteral(":%1").arg(port);
}
} // namespace

QString SessionEndpoint::http_base_url() const {
    return (use_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + host +
           port_suffix(port, use_tls ? 443 : 80);
}

QString SessionEndpoint::ws_url(const QString& token, int version_code) const {
    QString url = (use_tls ? QStringLiteral("wss://") : QStringLiteral("ws://")) + host +
                  port_suffix(port, use_tls ? 443 : 80) + QStringLiteral("/ws?cv=%1").arg(version_code);
    if (!token.isEmpty()) {
        // Everything but the unreserved characters is encoded, byte by byte, in upper-case hex.
        url += QStringLiteral("&token=") + QString::fromLatin1(QUrl::toPercentEncoding(token));
    }
    return url;
}

void SessionEndpoint::migrate_legacy() {
    if (!LEGACY_HOSTS.contains(host)) {
        return;
    }
    host = DEFAULT_HOST;
    port = DEFAULT_PORT;
    use_tls = true;
}

void SessionEndpoint::apply_cli_overrides(const QStringList& args) {
    static const QString HOST_PREFIX = QStringLiteral("--server-host=");
    static const QString PORT_PREFIX = QStringLiteral("--server-port=");
    static const QString TLS_FLAG = QStringLiteral("--tls");
    static const QRegularExpression WHOLE_NUMBER(QStringLiteral("^[+-]?[0-9]+$"));

    // Looked up before the first pass, since the flag may stand after the host it applies to.
    const bool tls_asked = args.contains(TLS_FLAG);
    for (const QString& arg : args) {
        if (arg.startsWith(HOST_PREFIX)) {
            // Naming a host discards the former port and encryption: alone it means an unencrypted
            // connection on port 80, with "--tls" an encrypted one on 443. If the argument is
            // repeated, the last one wins.
            host = arg.mid(HOST_PREFIX.size()).trimmed();
            use_tls = tls_asked;
            port = tls_asked ? 443 : 80;
        }
    }
    // A second pass, so an explicit port wins over the one the host implies in any order.
    for (const QString& arg : args) {
        if (arg.startsWith(HOST_PREFIX)) {
            continue;
        }
        if (arg.startsWith(PORT_PREFIX)) {
            const QString value = arg.mid(PORT_PREFIX.size()).trimmed();
            bool ok = false;
            const int number = value.toInt(&ok);
            // A value such as "80a", or one too large for an int, is ignored and the port stays as
            // it was.
            if (ok && WHOLE_NUMBER.match(value).hasMatch()) {
                port = number;
            }
        } else if (arg == TLS_FLAG) {
            // Without a host argument this changes the encryption alone; the port is kept.
            use_tls = true;
        }
    }
}
