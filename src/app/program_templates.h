#pragma once
// Every template and satellite the program registers at start (the hero power figures and their
// panels, the battle effects, the match screen's satellites, the class trackers, the card
// showcase), in one place: the program and the benchmarks of its real screens call the same.
class ProgramTemplates {
public:
    static void register_all();
};
