#pragma once
// The deck the next match is played with, and the opponent and campaign stage chosen for it: the
// hand-over between the lobby, the deck studio, the story screen and the match commands. A plain
// value; the session holds the one in use and tells of its changes (deck_selection_changed).
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

class CardDatabase;

struct DeckSelection {
    static inline const QString START_HERO_CLASS = QStringLiteral("CHUPACABRA");
    static inline const QString START_HERO_ID = QStringLiteral("hero_seu_chupacabra");
    static inline const QString START_DECK_NAME = QStringLiteral("Inicial Chupacabra");
    static inline const QString STARTER_DECK_ID_PREFIX = QStringLiteral("starter_");

    QString selected_hero_id = START_HERO_ID;
    // A saved deck's server id, "starter_<class>" for a class starter deck, a ready-made or story
    // deck's id, or empty for a deck never saved.
    QString selected_deck_id = STARTER_DECK_ID_PREFIX + START_HERO_CLASS.toLower();
    QString selected_deck_name = START_DECK_NAME;
    // One entry per copy; a playable deck holds 30.
    QStringList selected_deck_cards;
    QString selected_orixa_id;
    bool selected_has_conde_quest = false;
    // The cards differ from the saved deck; never sent to the server.
    bool selected_deck_dirty = false;
    // Empty for a random computer hero, -1 for a random deck of it.
    QString selected_opponent_hero_id;
    int selected_opponent_deck_index = -1;
    QString selected_story_stage_id;
    // The story screen's last deck choice per class key, kept for it without being read here.
    QMap<QString, QJsonObject> story_deck_selection_by_class;

    // Equips the starter deck of a class: its id, name, cards, patron and Count flag, not dirty.
    // Without a catalogue, or for a class it has no starter deck for, the deck is empty.
    void use_starter_deck(const CardDatabase* catalogue, const QString& hero_class);
    // The selection the client starts with: the starter deck of CHUPACABRA.
    static DeckSelection at_start_up(const CardDatabase* catalogue);
    bool holds_full_deck() const;
    // Equips a deck record (a saved deck of the server's list): its class's hero when it names a
    // class, then its id, name, cards, patron, Count flag and session-override flag.
    void equip_deck(const QJsonObject& deck, const CardDatabase* catalogue);

    // A deck record's id as text: a text id as it stands, a whole-number id in decimal, else empty.
    static QString deck_id(const QJsonObject& deck);

    bool operator==(const DeckSelection& other) const = default;
};
