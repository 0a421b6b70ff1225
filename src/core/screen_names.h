#pragma once
// The names the screen host knows the client's screens by: every screen switches to another by
// one of these, so each screen area can name the others without including them.
#include <QString>

struct ScreenNames {
    static inline const QString ACCOUNT = QStringLiteral("AuthScreen");
    static inline const QString LOBBY = QStringLiteral("MainMenu");
    static inline const QString DECK_STUDIO = QStringLiteral("DeckBuilder");
    static inline const QString STORY = QStringLiteral("StoryMode");
    static inline const QString MATCH = QStringLiteral("BattleBoard");
};
