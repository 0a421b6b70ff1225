#pragma once
// The packaged "HeroPowerButton" template: the medallion with its named parts (mold sprite, cost
// gem with its number, ready glow, portrait window, back face with its seal, armed ring). The
// button's code shapes and places them; their colours and drawing order are the template's.
class Element;

class HeroPowerButtonTemplate {
public:
    static Element* build();
    // Registers the builder under the button's template name (again, when a test took it away).
    static void register_template();
};
