#pragma once
// The packaged "DragonHeroPower" template: the medallion, the shadow group and the turning dragon
// (tail, wings, torso, and the head with its resting and open-jawed pictures and the mouth where
// the jet and the cone of fire start), pictures from assets/hero_power/dragon/.
class Element;

class DragonHeroPowerTemplate {
public:
    static Element* build();
    static void register_template();
};
