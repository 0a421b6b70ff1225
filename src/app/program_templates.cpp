#include "app/program_templates.h"

#include "ui/effects/battle_effects.h"
#include "ui/effects/card_showcase_overlay.h"
#include "ui/hud/hud_satellites.h"
#include "ui/mechanics/class_tracker_templates.h"
#include "ui/mechanics/emerald_golem_controller.h"
#include "ui/rigs/count/conde_progress_panel.h"
#include "ui/rigs/count/count_hero_power_template.h"
#include "ui/rigs/hero_power_figures.h"

void ProgramTemplates::register_all() {
    // The hero power figures and their panels, which the hero power button makes by name.
    CountHeroPowerTemplate::register_template();
    CondeProgressPanel::register_template();
    HeroPowerFigures::register_all();
    // The battle effects, which the match screen makes by name.
    BattleEffects::register_template();
    // The satellites of the match screen, which the screen makes by name.
    HudSatellites::register_all();
    // The class trackers, which the match screen makes by name.
    ClassTrackerTemplates::register_all();
    EmeraldGolemController::register_template();
    // The card showcase, which the match screen makes by name.
    CardShowcaseOverlay::register_template();
}
