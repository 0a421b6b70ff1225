#pragma once
// The packaged "GingaHeroPower" template: medallion, golden aura, shadow, and the turning figure
// with its standing rig (torso, arms at the shoulders, head at the neck) and its hidden backflip
// poses, pictures from assets/hero_power/ginga/.
class Element;

class GingaHeroPowerTemplate {
public:
    static Element* build();
    static void register_template();
};
