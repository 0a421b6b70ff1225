#pragma once
// The packaged "CountHeroPower" template: the medallion's face, the stage auras, the portal with its
// particles, the layer that takes the relic sockets, the Count's body, hands and whisper cards, and
// the hover text. The medallion's code moves, tints and shows these parts.
class Element;

class CountHeroPowerTemplate {
public:
    static constexpr const char* ART_DIR = "assets/hero_power/count/";

    static Element* build();
    // Registers the builder under the medallion's template name.
    static void register_template();
};
