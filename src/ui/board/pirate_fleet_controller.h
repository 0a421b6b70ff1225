#pragma once
// The pirate fleet's client-side rules: which records are pirates or ships, and which frame of the
// nautical sheet a minion token shows (a ship, a cursed, corroded or cursed-gold pirate). Copies of
// what the server reports; they decide nothing in a match and need no instance. The tracker that
// shows the fleet on the match screen is this class as a class tracker.
#include "ui/board/class_tracker.h"

#include <QJsonObject>
#include <QString>

class PirateFleetController : public ClassTracker {
public:
    using ClassTracker::ClassTracker;

    static constexpr const char* TEX_NAUTICAL_SHEET =
        "assets/tokens/15_SpriteSheet_Estados_Nauticos_e_Canhoes_4x2.png";
    static constexpr double CANNON_FPS = 12.0;

    // Not empty, and tribe PIRATA or NAVIO (any case), or the status PIRATA_TEMP (exactly).
    static bool is_pirate_or_ship(const QJsonObject& card_data);
    // Tribe NAVIO (any case).
    static bool is_ship(const QJsonObject& card_data);
    // The nautical overlay frame of a minion record (0 ship, 1 cursed, 2 corroded pirate, 3 cursed
    // gold), or -1 for none. Keywords and statuses are compared exactly as the record gives them.
    static int get_nautical_state_frame(const QJsonObject& card_data);
};
