/*
 * Runs the template registration of seven tracker classes, one call each; a new tracker that is to
 * be made by name needs its include and its call added here, or its name stays unknown to the
 * templates.
 */
#include "ui/mechanics/class_tracker_templates.h"

#include "ui/board/pirate_fleet_controller.h"
#include "ui/mechanics/alchemy_elixir_controller.h"
#include "ui/mechanics/conde_quest_controller.h"
#include "ui/mechanics/incubate_quest_controller.h"
#include "ui/mechanics/mycelium_network_controller.h"
#include "ui/mechanics/oxumare_magic_controller.h"
#include "ui/mechanics/turn_timer_controller.h"

void ClassTrackerTemplates::register_all() {
    CondeQuestController::register_template();
    MyceliumNetworkController::register_template();
    OxumareMagicController::register_template();
    TurnTimerController::register_template();
    IncubateQuestController::register_template();
    AlchemyElixirController::register_template();
    PirateFleetController::register_template();
}
