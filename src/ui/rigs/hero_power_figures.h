#pragma once
// Registers the template of every animated class figure under its name, so that the hero power
// buttons make them; the app calls it once at start.
class HeroPowerFigures {
public:
    static void register_all();
};
