#include "ui/hud/hud_satellites.h"

#include "ui/hud/chess_clock_controller.h"
#include "ui/hud/chess_clock_hud.h"
#include "ui/hud/match_history_panel.h"
#include "ui/hud/mulligan_overlay.h"

void HudSatellites::register_all() {
    ChessClockController::register_template();
    ChessClockHUD::register_template();
    MatchHistoryPanel::register_template();
    MulliganOverlay::register_template();
}
