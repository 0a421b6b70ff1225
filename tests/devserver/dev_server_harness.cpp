/*
 * Drives a DevServer living in the test's own process over loopback, by HTTP and by WebSocket.
 * start() has to succeed before base(), http(), post() or register_user() are used, since they
 * read the port of the running server. Requests and sockets wait through pump_until, so a call
 * such as http() reads like a blocking one. SocketClient collects packets as they arrive, and
 * take() walks through them with a cursor. match_command builds what such a socket sends, and
 * run_frames_until advances the shared FrameClock while waiting.
 */
#include "dev_server_harness.h"

#include "platform/json.h"
#include "platform/time/frame_clock.h"
#include "support/network_pump.h"

#include <QElapsedTimer>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

using vd::test::pump_until;

QJsonObject DevServerHarness::Reply::object() const {
    // A body that is not a JSON object reads as an empty one, so a test that cares about the
    // difference also checks status.
    return Json::parse_object(body).value_or(QJsonObject());
}

QJsonArray DevServerHarness::Reply::array() const {
    return Json::parse_array(body).value_or(QJsonArray());
}

QString DevServerHarness::Reply::error() const {
    return Json::get_string(object(), u"error");
}

DevServerHarness::DevServerHarness() = default;
DevServerHarness::~DevServerHarness() = default;

bool DevServerHarness::start(const QString& offer_pack, const QString& matches_dir, const QString& match) {
    // The old server goes before the new one is built, so two never work on the same folder. _data
    // belongs to the harness and is untouched here, which lets a second start() find the first
    // one's state.
    _server.reset();
    _server = std::make_unique<DevServer>();
    DevServer::Options options;
    options.data_dir = _data.path();
    options.matches_dir = matches_dir.isEmpty() ? QStringLiteral(VD_DEVSERVER_MATCHES_DIR) : matches_dir;
    options.match = match;
    options.pbkdf2_iterations = 1000; // the digest's strength is not under test; its use is
    options.offer_pack = offer_pack;
    options.offer_version = QStringLiteral("1.36.15");
    options.offer_version_code = 72;
    options.seed_progress = seed_progress;
    QString error;
    const bool started = _server->start(options, &error);
    if (!started) {
        qWarning("dev server did not start: %s", qPrintable(error));
    }
    return started;
}

QString DevServerHarness::base() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(_server->port());
}

DevServerHarness::Reply DevServerHarness::http(const QByteArray& method, const QString& path,
                                               const QByteArray& body, const QString& token) {
    QNetworkRequest request{QUrl(base() + path)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    if (!token.isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    }
    // Shorter than the 10000 ms wait below, so a stalled transfer is aborted, and thus finished,
    // before the wait gives up.
    request.setTransferTimeout(5000);
    std::unique_ptr<QNetworkReply> reply(_http.sendCustomRequest(request, method, body));
    pump_until([&] { return reply->isFinished(); }, 10000);
    // Without an HTTP answer the attribute is an invalid QVariant and toInt() gives 0, so status 0
    // means that no response came. The body is read here because the reply is deleted on return.
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

DevServerHarness::Reply DevServerHarness::post(const QString& path, const QJsonObject& body,
                                               const QString& token) {
    return http("POST", path, Json::compact(body), token);
}

QString DevServerHarness::register_user(const QString& name) {
    const Reply reply = post(QStringLiteral("/api/auth/register"),
                             {{QStringLiteral("username"), name},
                              {QStringLiteral("email"), name + QStringLiteral("@example.com")},
                              {QStringLiteral("password"), QStringLiteral("segredo1")},
                              {QStringLiteral("display_name"), QString()}});
    return Json::get_string(reply.object(), u"token");
}

SocketClient::SocketClient(quint16 port, const QString& token) : _socket(std::make_unique<QWebSocket>()) {
    QObject::connect(_socket.get(), &QWebSocket::textMessageReceived, _socket.get(),
                     [this](const QString& text) {
                         // Text that is not a JSON object is kept as an empty object, so packets
                         // still grows by one for each message.
                         packets.append(Json::parse_object(text.toUtf8()).value_or(QJsonObject()));
                     });
    QString url = QStringLiteral("ws://127.0.0.1:%1/ws?cv=71").arg(port);
    if (!token.isEmpty()) {
        // Percent-encoding keeps characters such as & or + in the token from changing the query.
        url += QStringLiteral("&token=") + QString::fromLatin1(QUrl::toPercentEncoding(token));
    }
    _socket->open(QUrl(url));
}

SocketClient::~SocketClient() {
    // Dropping the connections first keeps signals raised by abort() from reaching the lambda,
    // which captures this.
    _socket->disconnect();
    _socket->abort();
}

bool SocketClient::wait_open() {
    return pump_until([this] { return is_open(); });
}

bool SocketClient::wait_closed() {
    // A connection that was refused also ends in this state, so true does not prove that the
    // socket was ever open.
    return pump_until([this] { return _socket->state() == QAbstractSocket::UnconnectedState; });
}

void SocketClient::send(const QJsonObject& command) {
    _socket->sendTextMessage(QString::fromUtf8(Json::compact(command)));
}

QJsonObject SocketClient::take(const QString& type, int timeout_ms) {
    QJsonObject found;
    pump_until(
        [&] {
            // Packets passed over on the way to a match are not returned by later calls. With A,
            // B, A received, take("B") moves _taken from 0 to 2 and take("A") then gives the third
            // packet. A timeout leaves _taken where it was.
            for (int i = _taken; i < packets.size(); ++i) {
                if (Json::get_string(packets[i], u"type") == type) {
                    found = packets[i];
                    _taken = i + 1;
                    return true;
                }
            }
            return false;
        },
        timeout_ms);
    return found;
}

int SocketClient::count(const QString& type) const {
    int n = 0;
    for (const QJsonObject& packet : packets) {
        n += Json::get_string(packet, u"type") == type ? 1 : 0;
    }
    return n;
}

QJsonObject match_command(const QString& action, const QString& token, const QJsonObject& extra) {
    QJsonArray deck;
    // 15 rounds of two cards make the 30 cards.
    for (int i = 0; i < 15; ++i) {
        deck.append(QStringLiteral("neutro_papagaio_falador"));
        deck.append(QStringLiteral("neutro_marujo_da_baia_de_todos_os_santos"));
    }
    QJsonObject command{{QStringLiteral("action"), action},
                        {QStringLiteral("token"), token},
                        {QStringLiteral("player_name"), QStringLiteral("Jogador")},
                        {QStringLiteral("hero_id"), QStringLiteral("hero_seu_chupacabra")},
                        {QStringLiteral("deck_cards"), deck},
                        {QStringLiteral("orixa_id"), QString()},
                        {QStringLiteral("has_conde_quest"), false}};
    // insert() replaces an existing key, so extra can override the defaults above, deck_cards
    // included, as well as add fields.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        command.insert(it.key(), it.value());
    }
    return command;
}

bool run_frames_until(const std::function<bool()>& condition, int timeout_ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeout_ms) {
        // One frame is about 16.7 ms of clock time against up to 16 ms of pumping, which keeps the
        // two close. The timeout counts real time, not frames.
        FrameClock::instance().step(1.0 / 60.0);
        if (vd::test::pump_until(condition, 16)) {
            return true;
        }
    }
    return false;
}
