#pragma once
// The emerald golem progression of both players, as the server applies it: each golem a player
// summons stands one level above the previous one, up to level 30, and yields a token record. The
// match screen writes both players' levels and flags into it with every snapshot; nothing on the
// screen reads them back, and it decides nothing in a match.
#include "ui/match/golem_holder_satellite.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class EmeraldGolemController : public GolemHolderSatellite {
    Q_OBJECT
public:
    using GolemHolderSatellite::GolemHolderSatellite;

    static constexpr int MAX_LEVEL = 30;
    static constexpr int MAX_COST = 10;
    static constexpr int BOARD_SIZE = 7;

    static void register_template();

    static QString get_art_for_level(int lvl);
    static QString get_name_for_level(int lvl);

    // Levels of players 0 and 1 back to 0 and their flags off; other players dropped.
    void reset_match();
    // The level of the player's next golem; changes nothing.
    int get_next_level(int player_id) const;
    // Makes the player's next golem token and appends it to the board; an empty record, with the
    // level kept, when the board is full.
    QJsonObject summon_emerald_golem(int player_id, QJsonArray& board, bool grant_guardiao = false);

signals:
    void golem_summoned(int player_id, int level, const QString& art_key);
};
