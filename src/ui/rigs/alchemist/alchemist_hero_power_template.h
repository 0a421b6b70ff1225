#pragma once
// The packaged "AlchemistHeroPower" template: the alchemist's medallion with its named parts (base,
// level auras, gem sockets, and the turning figure with cauldron, body, head, arms, flask and
// ladle), pictures from assets/hero_power/alchemist/.
class Element;

class AlchemistHeroPowerTemplate {
public:
    static Element* build();
    static void register_template();
};
