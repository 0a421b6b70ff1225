#pragma once
// The commands the client sends over the socket, built from their arguments and the state they
// carry (the token, the player's name, the deck selection, the newest snapshot). Building sends
// nothing; the session sends what is built.
#include "core/deck_selection.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

class CardDatabase;

class MatchCommands {
public:
    static inline const QString CANCEL_MATCHMAKING = QStringLiteral("CANCEL_MATCHMAKING");
    // The commands that start a match or a search; a cancel still queued when one is issued is stale.
    static const QStringList MATCH_START_ACTIONS;

    // Who sends a match start, and with what deck.
    struct Player {
        QString token;
        QString name;
        const DeckSelection* selection = nullptr;
        const CardDatabase* catalogue = nullptr;
    };

    // The match-start fields (token, player, hero, deck, patron, Count flag) with the action and
    // its extra fields; the starter deck of the hero's class stands in for a deck not of 30 cards.
    static QJsonObject match_start(const Player& player, const QString& action,
                                   const QJsonObject& extra = {});
    // CREATE_STORY for a stage: the hero of the stage's class, and the selected deck only when it
    // holds 30 cards of that class's hero, else the class's starter deck with its patron and flag.
    static QJsonObject story_match(const Player& player, const QString& stage_id);
    static QJsonObject pve_match(const Player& player);
    static QJsonObject join_room(const Player& player, const QString& room_code);

    static QJsonObject cancel_matchmaking();
    static QJsonObject leave_match();
    static QJsonObject play_card(const QString& card_uid, int insert_index, const QString& target_uid,
                                 const QString& secondary_target_uid, int entry_player_index);
    static QJsonObject prepare_card(const QString& card_uid, int mana);
    static QJsonObject use_hero_power(const QString& target_uid);
    static QJsonObject use_primordial_power(const QString& minion_uid, int power_index);
    static QJsonObject attack_target(const QString& attacker_uid, const QString& target_uid);
    static QJsonObject query_targets(const QString& mode, int insert_index, const QString& card_uid);
    static QJsonObject query_attack_targets(const QString& attacker_uid);
    // Answers the snapshot's pending choice.
    static QJsonObject resolve_choice(const QString& choice_key, int option_index);
    // The seconds are sent only when 0 or more (the client runs the chess clock itself).
    static QJsonObject end_turn(double reported_clock_seconds);
    static QJsonObject report_clock_timeout();
    static QJsonObject clock_ping(qint64 client_send_ms);
};
