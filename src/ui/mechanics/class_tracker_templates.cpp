#include "ui/mechanics/class_tracker_templates.h"

#include "ui/mechanics/conde_quest_controller.h"
#include "ui/mechanics/mycelium_network_controller.h"
#include "ui/mechanics/oxumare_magic_controller.h"

void ClassTrackerTemplates::register_all() {
    CondeQuestController::register_template();
    MyceliumNetworkController::register_template();
    OxumareMagicController::register_template();
}
