#pragma once
// The packaged "DeckCannonHeroPower" template: the base, the turning turret with its firing sheet
// and muzzle point, and the tier badge. The pictures come from assets/tokens/navio_pirata/, given
// by the figure itself.
class Element;

class DeckCannonHeroPowerTemplate {
public:
    static Element* build();
    static void register_template();
};
