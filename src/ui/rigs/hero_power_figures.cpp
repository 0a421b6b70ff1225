/*
 * Registers eleven figure templates by calling register_template() on one class after another. A
 * figure takes part through two entries here, its include and its call, and both lists run in the
 * same alphabetical order.
 */
#include "ui/rigs/hero_power_figures.h"

#include "ui/rigs/alchemist/alchemist_hero_power_template.h"
#include "ui/rigs/bishop/bishop_hero_power_template.h"
#include "ui/rigs/deck_cannon/deck_cannon_hero_power_template.h"
#include "ui/rigs/dragon/dragon_hero_power_template.h"
#include "ui/rigs/ginga/ginga_hero_power_template.h"
#include "ui/rigs/hunter/hunter_hero_power_template.h"
#include "ui/rigs/invader/invader_hero_power_template.h"
#include "ui/rigs/necromancer/necromancer_hero_power_template.h"
#include "ui/rigs/spore_sovereign/spore_sovereign_hero_power_template.h"
#include "ui/rigs/tactical_master/tactical_master_hero_power_template.h"
#include "ui/rigs/warlock/warlock_hero_power_template.h"

// The calls pass nothing to each other and hand nothing back, so a figure left out of this list
// goes unregistered here without any error from this function.
void HeroPowerFigures::register_all() {
    AlchemistHeroPowerTemplate::register_template();
    BishopHeroPowerTemplate::register_template();
    DeckCannonHeroPowerTemplate::register_template();
    DragonHeroPowerTemplate::register_template();
    GingaHeroPowerTemplate::register_template();
    HunterHeroPowerTemplate::register_template();
    InvaderHeroPowerTemplate::register_template();
    NecromancerHeroPowerTemplate::register_template();
    SporeSovereignHeroPowerTemplate::register_template();
    TacticalMasterHeroPowerTemplate::register_template();
    WarlockHeroPowerTemplate::register_template();
}
