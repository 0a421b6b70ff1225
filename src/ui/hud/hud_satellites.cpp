/*
 * Calls the static register_template of seven HUD classes in turn, so that each can be made by its
 * template name; a further satellite needs its include and its own call in register_all.
 */
#include "ui/hud/hud_satellites.h"

#include "ui/hud/chess_clock_controller.h"
#include "ui/hud/chess_clock_hud.h"
#include "ui/hud/hero_quest_secret_hud.h"
#include "ui/hud/legendary_quest_panel.h"
#include "ui/hud/match_history_panel.h"
#include "ui/hud/mulligan_overlay.h"
#include "ui/hud/quest_secret_event_router.h"

void HudSatellites::register_all() {
    ChessClockController::register_template();
    ChessClockHUD::register_template();
    HeroQuestSecretHUD::register_template();
    QuestSecretEventRouter::register_template();
    LegendaryQuestPanel::register_template();
    MatchHistoryPanel::register_template();
    MulliganOverlay::register_template();
}
