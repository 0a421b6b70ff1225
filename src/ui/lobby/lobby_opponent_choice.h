#pragma once
// The lobby's choice of the computer opponent: the hero drop-down ("Herói Aleatório" and every
// hero) and the deck drop-down of that hero's computer decks (a random synergy first). Both read
// their choice from the session's deck selection on building and write every pick back into it; a
// remembered deck index survives a change of hero only when the new hero offers it.
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class BoxContainer;
class CardDatabase;
class DropDown;
class GameSession;

class LobbyOpponentChoice : public QObject {
    Q_OBJECT
public:
    // The items of the opponent deck drop-down: (text, value) pairs, the random choice first.
    static QList<QPair<QString, int>> opponent_deck_items(const CardDatabase* catalogue,
                                                          const QString& hero_id);

    // Adds the two drop-downs to the box (font size and minimum height as given).
    LobbyOpponentChoice(GameSession* session, CardDatabase* catalogue, BoxContainer* box, int font_size,
                        qreal height, QObject* parent);

    DropDown* hero_option() const { return _opp_option; }
    DropDown* deck_option() const { return _opp_deck_option; }

private:
    void _build_opponent_dropdown();
    void _refresh_opponent_deck_dropdown();

    GameSession* _session;
    CardDatabase* _catalogue;
    DropDown* _opp_option = nullptr;
    DropDown* _opp_deck_option = nullptr;
};
