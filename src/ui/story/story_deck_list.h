#pragma once
// The decks of one class the story screen offers, in order: the class starter, the Iroko tempo deck,
// the computer's strategies, the player's saved decks of the class and the wanted deck (the class's
// deck in use, else the one last chosen for the class), each once by id; only 30-card decks are
// offered. Building the list writes nothing.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

class CardDatabase;
struct DeckSelection;

class StoryDeckList {
public:
    struct Result {
        QList<QJsonObject> entries;
        // The entry to show as chosen: the wanted one, else the starter, else the first; -1 when empty.
        int selected = -1;
    };

    static Result build(const CardDatabase* catalogue, const DeckSelection& selection,
                        const QString& hero_class, const QJsonArray& saved_decks);
    // The "Em uso" entry of the class from the selection.
    static QJsonObject in_use_entry(const DeckSelection& selection, const QString& hero_class);
};
