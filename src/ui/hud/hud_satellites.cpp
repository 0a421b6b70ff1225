#include "ui/hud/hud_satellites.h"

#include "ui/hud/chess_clock_controller.h"
#include "ui/hud/chess_clock_hud.h"

void HudSatellites::register_all() {
    ChessClockController::register_template();
    ChessClockHUD::register_template();
}
