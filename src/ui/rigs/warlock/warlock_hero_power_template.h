#pragma once
// The packaged "WarlockHeroPower" template: base, blood pact circle, five soul slots, and the
// turning figure with torso, head, the casting arm and its grimoire, and the staff arm with its
// crystal; pictures from assets/hero_power/warlock/.
class Element;

class WarlockHeroPowerTemplate {
public:
    static Element* build();
    static void register_template();
};
