#include "ui/rigs/hero_power_figures.h"

#include "ui/rigs/alchemist/alchemist_hero_power_template.h"
#include "ui/rigs/ginga/ginga_hero_power_template.h"

void HeroPowerFigures::register_all() {
    AlchemistHeroPowerTemplate::register_template();
    GingaHeroPowerTemplate::register_template();
}
