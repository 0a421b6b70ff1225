#pragma once
// Registers the template of every satellite of the match screen built in this area under its
// name, so that the screen makes them; the app calls it once at start.
class HudSatellites {
public:
    static void register_all();
};
