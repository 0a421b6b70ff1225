#pragma once
// The game server's addresses for the account's saved decks, shared by every screen that lists,
// saves or deletes them.
#include <QString>

class SavedDecksApi {
public:
    static inline const QString DECKS_PATH = QStringLiteral("/api/decks");
    static constexpr int MAX_CUSTOM_DECKS = 10;

    SavedDecksApi() = delete;

    // The DELETE path of a deck: its id percent-encoded as one path segment; empty for an id that
    // cannot name one deck ("", "." or "..").
    static QString deck_delete_path(const QString& deck_id);
};
