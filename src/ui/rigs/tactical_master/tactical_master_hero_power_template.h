#pragma once
// The packaged "TacticalMasterHeroPower" template: base, glow, shadow, the counter badge with its
// label, and the turning soldier with two torsos, two arms (a magazine in the left hand), the three
// weapons with muzzle, flash and casing emitter, and the head; pictures from
// assets/hero_power/tactical_master/.
class Element;

class TacticalMasterHeroPowerTemplate {
public:
    static Element* build();
    static void register_template();
};
