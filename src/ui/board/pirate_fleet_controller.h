#pragma once
// The pirate fleet's client-side rules: which records are pirates or ships, and which frame of the
// nautical sheet a minion token shows (a ship, a cursed, corroded or cursed-gold pirate). Copies of
// what the server reports; they decide nothing in a match and need no instance. As a class tracker
// it gives the viewer's line for the match screen's objective panel: the pirates and ships on the
// board and whether boarding is active; it also keeps the once-per-match trigger of each player.
#include "models/anti_loop_guard.h"
#include "ui/board/class_tracker.h"

#include <QJsonObject>
#include <QString>

class PirateFleetController : public ClassTracker {
public:
    using ClassTracker::ClassTracker;

    static constexpr const char* TEX_NAUTICAL_SHEET =
        "assets/tokens/15_SpriteSheet_Estados_Nauticos_e_Canhoes_4x2.png";
    static constexpr double CANNON_FPS = 12.0;
    static constexpr const char* TEMPLATE_NAME = "PirateFleetController";
    // The pirate flag that leads the fleet line.
    static inline const QString PIRATE_FLAG = QStringLiteral("\U0001F3F4\u200D\u2620\uFE0F");

    static void register_template();

    // Not empty, and tribe PIRATA or NAVIO (any case), or the status PIRATA_TEMP (exactly).
    static bool is_pirate_or_ship(const QJsonObject& card_data);
    // Tribe NAVIO (any case).
    static bool is_ship(const QJsonObject& card_data);
    // The nautical overlay frame of a minion record (0 ship, 1 cursed, 2 corroded pirate, 3 cursed
    // gold), or -1 for none. Keywords and statuses are compared exactly as the record gives them.
    static int get_nautical_state_frame(const QJsonObject& card_data);
    // Boarding: the hero attacked this turn (or has attack it can no longer use), or a pirate or
    // ship that is not a cocoon stands on the board; with an entering uid, that minion is left out.
    static bool is_abordagem_active(const QJsonObject& player_snap, const QString& entering_uid = QString());

    // True the first time for a player since the last reset, false afterwards.
    bool try_trigger_once_per_match(int player_id) {
        return _once_per_match.try_trigger_once_per_match(player_id);
    }
    // Remembers the match and forgets every player's trigger.
    void reset_for_match(const QString& match_id = QString());
    QString last_match_id() const { return _match_id; }

    void sync_from_snapshot(const QJsonObject& snapshot, int player_index) override;
    TrackerReadout get_readout(const QString& kind = QString()) const override;

private:
    QString _match_id;
    AntiLoopGuard _once_per_match;
    TrackerReadout _readout;
};
