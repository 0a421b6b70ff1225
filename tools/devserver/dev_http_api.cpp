/*
 * Answers each HTTP request with one reply, taking it through a fixed order of gates: body size,
 * open routes, JSON parsing, registration and login, then the bearer check in front of the
 * per-account routes. Handlers read fields through text_field, answer 400 at the first bad value,
 * and call the store only once the input has passed. The store's Outcome then supplies both status
 * and body. Known card ids, the offered pack and the public base are held between requests; the
 * accounts, decks and progress live in the store.
 */
#include "devserver/dev_http_api.h"

#include "platform/json.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QUrl>

namespace {

using HttpReply = FakeGameServer::HttpReply;

// Lengths are QString sizes, so they count UTF-16 units rather than bytes or visible characters; a
// character outside the basic plane counts as two.
constexpr qsizetype MAX_USERNAME = 24;
constexpr qsizetype MIN_USERNAME = 3;
constexpr qsizetype MAX_DISPLAY_NAME = 32;
constexpr qsizetype MAX_EMAIL = 254;
constexpr qsizetype MIN_PASSWORD = 6;
constexpr qsizetype MAX_PASSWORD = 128;
constexpr qsizetype MAX_DECK_NAME = 60;
constexpr qsizetype MAX_ID = 80;

const QString DECKS_PREFIX = QStringLiteral("/api/decks/");

// The content type stays at the HttpReply default; the pack route is the one that sets its own.
HttpReply json_reply(int status, const QJsonObject& body) {
    return {status, Json::compact(body)};
}

HttpReply json_reply(int status, const QJsonArray& body) {
    return {status, Json::compact(body)};
}

HttpReply error_reply(int status, const QString& text) {
    return json_reply(status, QJsonObject{{QStringLiteral("error"), text}});
}

HttpReply bad_request(const QString& text = QStringLiteral("Requisição inválida.")) {
    return error_reply(400, text);
}

HttpReply from_outcome(const DevStore::Outcome& outcome) {
    return json_reply(outcome.status, outcome.body);
}

// A text field: absent gives the fallback when one is allowed, any other type gives nothing.
std::optional<QString> text_field(const QJsonObject& body, const QString& key, qsizetype max_length,
                                  std::optional<QString> fallback = std::nullopt) {
    // Both ways of failing, a missing required field and a wrong or overlong one, end as nullopt,
    // so callers answer them with the same 400.
    const QJsonValue value = body.value(key);
    // A JSON null is not undefined: an explicit null skips the fallback and is refused below as a
    // non-string.
    if (value.isUndefined()) {
        return fallback;
    }
    if (!value.isString() || value.toString().size() > max_length) {
        return std::nullopt;
    }
    return value.toString();
}

// Plain ASCII ranges on purpose: QChar::isLetter would also accept accented letters, which the
// registration message rules out.
bool is_username_char(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'.' || c == u'-';
}

} // namespace

DevHttpApi::DevHttpApi(DevStore& store, QSet<QString> known_cards)
    : _store(store), _known_cards(std::move(known_cards)) {}

// A missing header, another scheme and an unknown token all give nullopt, which handle turns into
// one 401. The prefix is matched case-sensitively with its space, and extra spaces around the
// token are trimmed.
std::optional<QString> DevHttpApi::_bearer(const FakeGameServer::HttpRequest& request) const {
    const QByteArray header = request.header("Authorization");
    static const QByteArray PREFIX = QByteArrayLiteral("Bearer ");
    if (!header.startsWith(PREFIX)) {
        return std::nullopt;
    }
    return _store.user_for_token(QString::fromUtf8(header.mid(PREFIX.size()).trimmed()));
}

FakeGameServer::HttpReply DevHttpApi::handle(const FakeGameServer::HttpRequest& request) {
    // Runs before routing, so it covers even routes that ignore their body. Exactly 65536 bytes
    // pass; 65537 do not.
    if (request.body.size() > MAX_BODY_BYTES) {
        return bad_request(QStringLiteral("Requisição grande demais."));
    }
    const QByteArray& method = request.method;
    const QString& path = request.path;

    if (path == u"/health") {
        return json_reply(200, QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")}});
    }
    if (path == u"/version.json") {
        return _manifest();
    }
    // Without an offered pack this falls through and the address ends in the 404 below.
    if (path == PATCH_PATH && _pack) {
        return {200, _pack->bytes, QByteArrayLiteral("application/octet-stream")};
    }

    // These are the routes that later dereference body. A new route that reads it must be added
    // here, or the optional would be empty there. Saving a deck is listed only for POST, because
    // GET on the same path lists decks and carries no body.
    const bool takes_body = path == u"/api/auth/register" || path == u"/api/auth/login" ||
                            (path == u"/api/decks" && method == "POST");
    std::optional<QJsonObject> body;
    if (takes_body) {
        if (method != "POST") {
            return error_reply(405, QStringLiteral("Método não permitido."));
        }
        // Parsing comes before the bearer check, so a malformed deck gets 400 even when the
        // request has no valid token.
        body = Json::parse_object(request.body);
        if (!body) {
            return bad_request(QStringLiteral("Requisição inválida: o corpo precisa ser um objeto JSON."));
        }
    }
    if (path == u"/api/auth/register") {
        return _register(*body);
    }
    if (path == u"/api/auth/login") {
        return _login(*body);
    }

    // Decided before the token is looked at, so an unknown address gives 404 with or without a
    // session. Deck ids are matched on the raw path, where an escaped slash is still escaped.
    const bool authenticated_route = path == u"/api/auth/me" || path == u"/api/decks" ||
                                     path == u"/api/campaign/progress" ||
                                     request.raw_path.startsWith(DECKS_PREFIX);
    if (!authenticated_route) {
        return error_reply(404, QStringLiteral("Endereço não encontrado."));
    }
    const std::optional<QString> user = _bearer(request);
    if (!user) {
        return error_reply(401, QStringLiteral("Sessão inválida ou expirada."));
    }
    // From here on the user is known. A known path with a method that no branch takes, such as PUT
    // on the deck list, drops through to the final 405.
    if (path == u"/api/auth/me" && method == "GET") {
        return json_reply(200, QJsonObject{{QStringLiteral("user"), _store.user_record(*user)}});
    }
    if (path == u"/api/campaign/progress" && method == "GET") {
        return json_reply(200, _store.progress_of(*user));
    }
    if (path == u"/api/decks" && method == "GET") {
        return json_reply(200, _store.decks_of(*user));
    }
    if (path == u"/api/decks" && method == "POST") {
        return _save_deck(*user, *body);
    }
    if (request.raw_path.startsWith(DECKS_PREFIX) && method == "DELETE") {
        const QString segment = request.raw_path.mid(DECKS_PREFIX.size());
        // The slash test must come before decoding: the segment a%2Fb holds no slash and reaches
        // the store as the id a/b, while a/b sent unescaped is two segments and gets 404.
        if (segment.isEmpty() || segment.contains(u'/')) {
            return error_reply(404, QStringLiteral("Baralho não encontrado."));
        }
        return from_outcome(_store.delete_deck(*user, QUrl::fromPercentEncoding(segment.toUtf8())));
    }
    return error_reply(405, QStringLiteral("Método não permitido."));
}

FakeGameServer::HttpReply DevHttpApi::_register(const QJsonObject& body) {
    // The limits here are four times the real ones so that a slightly long value reaches the
    // specific message below. A username of 30 characters passes 96 and is then told about the
    // range of 3 to 24; one of 97 gets the general 400.
    const auto username = text_field(body, QStringLiteral("username"), MAX_USERNAME * 4);
    const auto email = text_field(body, QStringLiteral("email"), MAX_EMAIL * 4);
    const auto password = text_field(body, QStringLiteral("password"), MAX_PASSWORD * 4);
    const auto display_name =
        text_field(body, QStringLiteral("display_name"), MAX_DISPLAY_NAME * 4, QString());
    if (!username || !email || !password || !display_name) {
        return bad_request();
    }
    // Length checks apply to the trimmed text, so 24 letters with surrounding spaces are accepted.
    // The password is not trimmed here or in _login; both must treat it alike, or a password with
    // outer spaces would stop matching.
    const QString name = username->trimmed();
    const QString mail = email->trimmed();
    const QString shown = display_name->trimmed();
    if (name.size() < MIN_USERNAME || name.size() > MAX_USERNAME ||
        !std::all_of(name.begin(), name.end(), is_username_char)) {
        return bad_request(
            QStringLiteral("O nome de usuário precisa ter de 3 a 24 caracteres: letras sem acento, "
                           "números, ponto, hífen ou sublinhado."));
    }
    // A shape check only: some @, some dot and no inner space, in any order.
    if (mail.size() > MAX_EMAIL || !mail.contains(u'@') || !mail.contains(u'.') || mail.contains(u' ')) {
        return bad_request(QStringLiteral("Informe um e-mail válido."));
    }
    if (password->size() < MIN_PASSWORD || password->size() > MAX_PASSWORD) {
        return bad_request(QStringLiteral("A senha precisa ter de 6 a 128 caracteres."));
    }
    if (shown.size() > MAX_DISPLAY_NAME) {
        return bad_request(QStringLiteral("O nome de exibição pode ter no máximo 32 caracteres."));
    }
    return from_outcome(_store.register_account(name, mail, shown, *password));
}

FakeGameServer::HttpReply DevHttpApi::_login(const QJsonObject& body) {
    // Here the limits are the real ones, measured before trimming. They equal the registration
    // maximums, so an accepted password is never too long to log in with.
    const auto identifier = text_field(body, QStringLiteral("identifier"), MAX_EMAIL);
    const auto password = text_field(body, QStringLiteral("password"), MAX_PASSWORD);
    if (!identifier || !password) {
        return bad_request();
    }
    return from_outcome(_store.login(identifier->trimmed(), *password));
}

FakeGameServer::HttpReply DevHttpApi::_save_deck(const QString& user, const QJsonObject& body) {
    // A missing id or orixa_id becomes an empty string and is passed on that way; name and
    // hero_class must be present.
    const auto id = text_field(body, QStringLiteral("id"), MAX_ID, QString());
    const auto name = text_field(body, QStringLiteral("name"), MAX_DECK_NAME);
    const auto hero_class = text_field(body, QStringLiteral("hero_class"), MAX_ID);
    const auto orixa = text_field(body, QStringLiteral("orixa_id"), MAX_ID, QString());
    // The flag may be left out, which saves it as false, but any value that is not a boolean, null
    // included, is refused.
    const QJsonValue conde = body.value(u"has_conde_quest");
    const QJsonValue cards = body.value(u"cards");
    if (!id || !name || !hero_class || !orixa || !(conde.isUndefined() || conde.isBool()) ||
        !cards.isArray()) {
        return bad_request();
    }
    // Types are settled first, then the count, then the ids, so the lookup below handles only
    // strings. Repeated ids each count towards the 30.
    QJsonArray card_ids;
    for (const QJsonValue& card : cards.toArray()) {
        if (!card.isString()) {
            return bad_request();
        }
        card_ids.append(card);
    }
    if (card_ids.size() != DECK_SIZE) {
        return bad_request(QStringLiteral("O baralho precisa ter exatamente 30 cartas."));
    }
    for (const QJsonValue& card : card_ids) {
        if (!_known_cards.contains(card.toString())) {
            // Card ids have no length limit of their own, so the one echoed in the message is cut
            // to 80 characters.
            return bad_request(
                QStringLiteral("Carta desconhecida no baralho: %1").arg(card.toString().left(MAX_ID)));
        }
    }
    // Empty means no orixa was chosen; otherwise it is looked up in the same set as the cards.
    if (!orixa->isEmpty() && !_known_cards.contains(*orixa)) {
        return bad_request(QStringLiteral("Orixá desconhecido no baralho."));
    }
    // Only the fields of a saved deck are kept, whatever else the request carried.
    const QJsonObject deck{{QStringLiteral("id"), *id},
                           {QStringLiteral("name"), *name},
                           {QStringLiteral("hero_class"), *hero_class},
                           {QStringLiteral("orixa_id"), *orixa},
                           {QStringLiteral("has_conde_quest"), conde.toBool(false)},
                           {QStringLiteral("cards"), card_ids}};
    return from_outcome(_store.save_deck(user, deck));
}

FakeGameServer::HttpReply DevHttpApi::_manifest() const {
    // Having nothing to offer is still a 200, with an empty object.
    if (!_pack) {
        return json_reply(200, QJsonObject());
    }
    // Hashed from the same bytes that PATCH_PATH serves, on every manifest request, so digest and
    // download cannot disagree.
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(_pack->bytes, QCryptographicHash::Sha256).toHex());
    // The link joins the base and path directly, so the base must have no trailing slash. The size
    // is in units of 1024 * 1024 bytes: 3145728 bytes give 3.0.
    const QJsonObject patch{{QStringLiteral("enabled"), true},
                            {QStringLiteral("direct_url"), _public_base + PATCH_PATH},
                            {QStringLiteral("from_versions"), QJsonArray{QStringLiteral("*")}},
                            {QStringLiteral("sha256"), digest},
                            {QStringLiteral("size_mb"), double(_pack->bytes.size()) / (1024.0 * 1024.0)}};
    return json_reply(200, QJsonObject{{QStringLiteral("version"), _pack->version},
                                       {QStringLiteral("version_code"), _pack->version_code},
                                       {QStringLiteral("android_patch_pck"), patch}});
}
