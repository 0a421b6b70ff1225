#pragma once
// The packaged "NecromancerHeroPower" template: the four stage auras, the medallion, the three
// gem sockets, the turning figure with the ossuary slab (glows, seam point) in front of it, its
// torso, head, arms, needle and thread, and the hover label; pictures from
// assets/hero_power/necromancer/.
class Element;

class NecromancerHeroPowerTemplate {
public:
    static Element* build();
    static void register_template();
};
