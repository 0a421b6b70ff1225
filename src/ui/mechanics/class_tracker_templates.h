#pragma once
// Registers the template of every class tracker under its class name, so that the match screen
// makes them by name; the app calls it once at start.
class ClassTrackerTemplates {
public:
    static void register_all();
};
