#pragma once
// The packaged "InvaderHeroPower" template: base, red weed wreath, shadow, the turning tripod
// with its three legs, two tentacles and the dome with its lens, and the hover reticle, pictures
// from assets/hero_power/invader/.
class Element;

class InvaderHeroPowerTemplate {
public:
    static Element* build();
    static void register_template();
};
