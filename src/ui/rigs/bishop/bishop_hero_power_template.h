#pragma once
// The packaged "BishopHeroPower" template: the base layer with the bases of each level, the Ossain
// base and the glow, the shadow, and the turning figure with its back aura, wings of light, arms,
// tome, staff with its orb, torso and head; pictures from assets/hero_power/bishop/.
class Element;

class BishopHeroPowerTemplate {
public:
    static Element* build();
    static void register_template();
};
