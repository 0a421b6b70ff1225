#pragma once
// The packaged "SporeSovereignHeroPower" template: the medallion and the turning sovereign with
// its tendrils, clawed arms, torso, spore sac (glow, launch point) and head, pictures from
// assets/hero_power/spore_sovereign/.
class Element;

class SporeSovereignHeroPowerTemplate {
public:
    static Element* build();
    static void register_template();
};
