#pragma once
// The packaged "HunterHeroPower" template: base, glow and shadow, and the turning archer with its
// torso, head, bow arm (bow, tips, release flash), string, nocked arrow and drawing arm, pictures
// from assets/hero_power/hunter/.
class Element;

class HunterHeroPowerTemplate {
public:
    static Element* build();
    static void register_template();
};
