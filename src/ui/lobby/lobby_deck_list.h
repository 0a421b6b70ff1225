#pragma once
// The lobby's saved decks on the game server: the list (GET "/api/decks", one request at a time)
// and the deletion of a deck, both with the session's address and bearer header. It keeps the last
// list exactly as received and reports arrivals and outcomes; the lobby shows them.
#include "core/saved_decks_api.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class GameSession;
class ScreenHttpRequest;

class LobbyDeckList : public QObject {
    Q_OBJECT
public:
    static inline const QString& DECKS_PATH = SavedDecksApi::DECKS_PATH;
    static constexpr double DECKS_TIMEOUT_SEC = 15.0;
    // Deletion has no time limit of its own in the game; this one only keeps a lost answer from
    // leaving the drawer waiting for good.
    static constexpr double DELETE_TIMEOUT_SEC = 30.0;

    static inline const QString TEXT_DELETE_NO_CONNECTION =
        QStringLiteral("Sem conexão para excluir o baralho.");
    static inline const QString TEXT_DELETE_FAILED =
        QStringLiteral("Não foi possível excluir. Tente novamente.");
    static inline const QString TEXT_DELETED =
        QStringLiteral("Baralho excluído. Espaço liberado para criar outro.");

    LobbyDeckList(GameSession* session, QObject* parent);

    static QString deck_delete_path(const QString& deck_id) {
        return SavedDecksApi::deck_delete_path(deck_id);
    }

    // Asks for the list unless a request is under way (nothing happens when it cannot start).
    void fetch();
    // Deletes a saved deck (not a starter); reports deleted or delete_failed.
    void delete_deck(const QJsonObject& deck);

    bool is_loaded() const { return _loaded; }
    bool is_fetching() const { return _fetching; }
    const QJsonArray& decks() const { return _decks; }

signals:
    // A 200 answer holding a JSON array; the list is replaced.
    void list_arrived();
    void session_expired();
    // A deletion that could not start, or whose answer was not 200, with its text.
    void delete_failed(const QString& text);
    void deleted(const QString& deck_id);

private:
    GameSession* _session;
    QJsonArray _decks;
    bool _loaded = false;
    bool _fetching = false;
    QPointer<ScreenHttpRequest> _request;
};
