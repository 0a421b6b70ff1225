#include "ui/rigs/hero_power_figures.h"

#include "ui/rigs/alchemist/alchemist_hero_power_template.h"
#include "ui/rigs/bishop/bishop_hero_power_template.h"
#include "ui/rigs/deck_cannon/deck_cannon_hero_power_template.h"
#include "ui/rigs/dragon/dragon_hero_power_template.h"
#include "ui/rigs/ginga/ginga_hero_power_template.h"

void HeroPowerFigures::register_all() {
    AlchemistHeroPowerTemplate::register_template();
    BishopHeroPowerTemplate::register_template();
    DeckCannonHeroPowerTemplate::register_template();
    DragonHeroPowerTemplate::register_template();
    GingaHeroPowerTemplate::register_template();
}
