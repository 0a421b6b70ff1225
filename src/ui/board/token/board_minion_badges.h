#pragma once
// The board token's badges: the hourglass of its turn counters and charges, the cocoon's incubation
// progress and the prisoner's plate. Each is made the first time the token's look needs it and then
// shown, hidden and filled from the look's state.
#include "models/board_minion_state.h"

class BoardMinion;
class StyleBoxElement;
class TextElement;

class BoardMinionBadges {
public:
    explicit BoardMinionBadges(BoardMinion& token);

    // The hourglass badge exists from the token's entry on, hidden.
    void ensure_hourglass();
    void refresh(const BoardMinionState& state);

private:
    void _ensure_cocoon();
    void _ensure_prison();

    BoardMinion& _token;
    StyleBoxElement* _hourglass = nullptr;
    TextElement* _hourglass_label = nullptr;
    StyleBoxElement* _cocoon = nullptr;
    TextElement* _cocoon_label = nullptr;
    StyleBoxElement* _prison = nullptr;
};
