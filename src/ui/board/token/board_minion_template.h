#pragma once
// The packaged "BoardMinion" template: a board token with its named children (highlight ring,
// portrait clip and art, base frame, special overlay, stats with their two labels, effect frames)
// laid out in the 124 x 140 design box.
class Element;

class BoardMinionTemplate {
public:
    static Element* build();
    // Registers the builder under BoardMinion::TEMPLATE_NAME (again, when a test took it away).
    static void register_template();
};
