#pragma once
// The development server's HTTP API: accounts, saved decks, campaign progress, health and the
// update manifest. Every body is size-limited and type-checked; a bad request gets 400 and changes
// nothing, and only the bearer's own decks and progress are reachable.
#include "devserver/dev_store.h"
#include "fakeserver/fake_game_server.h"

#include <QByteArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

class DevHttpApi {
public:
    static constexpr qsizetype MAX_BODY_BYTES = 64 * 1024;
    static constexpr int DECK_SIZE = 30;

    // A pack the manifest offers: the file's bytes, served at PATCH_PATH, and its version.
    struct OfferedPack {
        QByteArray bytes;
        QString version;
        int version_code = 0;
    };
    static inline const QString PATCH_PATH = QStringLiteral("/updates/patch.pck");

    DevHttpApi(DevStore& store, QSet<QString> known_cards);

    void set_offered_pack(const OfferedPack& pack) { _pack = pack; }
    // The address clients reach this server at, for the pack's link in the manifest.
    void set_public_base(const QString& base) { _public_base = base; }

    FakeGameServer::HttpReply handle(const FakeGameServer::HttpRequest& request);

private:
    FakeGameServer::HttpReply _register(const QJsonObject& body);
    FakeGameServer::HttpReply _login(const QJsonObject& body);
    FakeGameServer::HttpReply _save_deck(const QString& user, const QJsonObject& body);
    FakeGameServer::HttpReply _manifest() const;
    std::optional<QString> _bearer(const FakeGameServer::HttpRequest& request) const;

    DevStore& _store;
    QSet<QString> _known_cards;
    std::optional<OfferedPack> _pack;
    QString _public_base;
};
