/*
 * Assembles the development server from its options: match scripts, card catalogue, store, HTTP
 * API and game hub, and then starts listening. Each part is built after those it refers to, since
 * the API holds a reference to the store and the hub refers to the server, store, scripts and
 * catalogue. Problems that leave the server usable are collected as warnings, while the others end
 * start with false and a reason.
 */
#include "devserver/dev_server.h"

#include "core/card_database.h"
#include "core/deck_selection.h"
#include "platform/json.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSet>

namespace {
// The saved deck a new account gets: the starter deck of the hero the client starts with.
QJsonObject first_deck(const CardDatabase& catalogue) {
    const QString hero_class = DeckSelection::START_HERO_CLASS;
    const QStringList cards = catalogue.get_starter_deck_cards(hero_class);
    // An empty object stands for having no starter deck to give.
    if (cards.isEmpty()) {
        return {};
    }
    QString name = Json::get_string(Json::get_object(catalogue.starter_decks(), hero_class), u"name");
    return {{QStringLiteral("name"), name.isEmpty() ? DeckSelection::START_DECK_NAME : name},
            {QStringLiteral("hero_class"), hero_class},
            {QStringLiteral("orixa_id"), catalogue.get_starter_deck_orixa(hero_class)},
            {QStringLiteral("has_conde_quest"), catalogue.get_starter_deck_has_conde(hero_class)},
            {QStringLiteral("cards"), QJsonArray::fromStringList(cards)}};
}
} // namespace

DevServer::DevServer(QObject* parent) : QObject(parent) {
    // A server that runs for hours keeps no traffic records.
    _server.set_recording(false);
    _server.set_max_message_bytes(MAX_MESSAGE_BYTES);
}

DevServer::~DevServer() = default;

bool DevServer::start(const Options& options, QString* error) {
    // The error pointer may be null; the caller then learns only that the start failed.
    auto fail = [error](const QString& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    // mkpath creates missing parent folders and also succeeds when the folder already exists.
    if (options.data_dir.isEmpty() || !QDir().mkpath(options.data_dir)) {
        return fail(QStringLiteral("cannot use the data folder \"%1\"").arg(options.data_dir));
    }
    if (!_scripts.load(options.matches_dir, &_warnings, options.fixtures_dir)) {
        return fail(QStringLiteral("no \"%1.json\" match script in \"%2\"")
                        .arg(MatchScripts::DEFAULT_NAME, options.matches_dir));
    }
    // An empty match option leaves the choice of script unforced.
    if (!options.match.isEmpty() && !_scripts.force(options.match)) {
        return fail(QStringLiteral("no playable match script \"%1\" in \"%2\"")
                        .arg(options.match, options.matches_dir));
    }
    _catalogue = std::make_unique<CardDatabase>();
    QSet<QString> known_cards;
    for (const QJsonObject& card : _catalogue->all_cards()) {
        known_cards.insert(Json::get_string(card, u"id"));
    }
    // With no known ids every deck save would be refused, so an unreadable catalogue stops the
    // start.
    if (known_cards.isEmpty()) {
        return fail(QStringLiteral("the card catalogue could not be read"));
    }
    // A script naming an unknown card is still kept; the mismatch is only reported.
    for (const QString& name : _scripts.names()) {
        for (const QString& card : _scripts.script_for(name)->card_ids()) {
            if (!known_cards.contains(card)) {
                _warnings.append(QStringLiteral("%1.json: unknown card id %2").arg(name, card));
            }
        }
    }

    _store =
        std::make_unique<DevStore>(QDir(options.data_dir).filePath(STATE_FILE), options.pbkdf2_iterations);
    // A state file that fails to load does not stop the start; the store's own message is passed
    // on as a warning.
    if (!_store->load()) {
        _warnings.append(_store->error());
    }
    _store->set_first_deck(first_deck(*_catalogue));
    if (!options.seed_progress.isEmpty()) {
        QFile seed(options.seed_progress);
        const auto record =
            seed.open(QIODevice::ReadOnly) ? Json::parse_object(seed.readAll()) : std::nullopt;
        // A file that cannot be opened and one that is not a JSON object end in the same failure.
        if (!record) {
            return fail(
                QStringLiteral("cannot read a progress record from \"%1\"").arg(options.seed_progress));
        }
        _store->set_seed_progress(*record);
    }
    _api = std::make_unique<DevHttpApi>(*_store, known_cards);
    if (!options.offer_pack.isEmpty()) {
        QFile pack(options.offer_pack);
        if (!pack.open(QIODevice::ReadOnly)) {
            return fail(QStringLiteral("cannot read the pack \"%1\"").arg(options.offer_pack));
        }
        // The whole file is read into memory once, so replacing it on disk does not change what
        // this running server offers.
        _api->set_offered_pack({pack.readAll(), options.offer_version, options.offer_version_code});
    }
    // The handler uses _api through this, so _api has to exist before a request arrives; that is
    // why listening starts last.
    _server.set_http_handler(
        [this](const FakeGameServer::HttpRequest& request) { return _api->handle(request); });
    _hub = std::make_unique<DevGameHub>(_server, *_store, _scripts, *_catalogue);

    if (!_server.start(options.port, options.address)) {
        return fail(
            QStringLiteral("cannot listen on %1:%2").arg(options.address.toString()).arg(options.port));
    }
    // An IPv6 address needs brackets in a URL, otherwise its colons would run into the one before
    // the port.
    const QString host = options.address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(options.address.toString())
                             : options.address.toString();
    // Uses the port the server reports, not the one in the options, so it has to follow a
    // successful start. The manifest reads the base at each request and so picks it up.
    _api->set_public_base(QStringLiteral("http://%1:%2").arg(host).arg(_server.port()));
    return true;
}
