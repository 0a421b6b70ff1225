#pragma once
// The board token's reading layers: the ground shadow, the rarity gem, the pulsing shield bubble,
// the effect icon and the bobbing sleep label, made once when the token enters the screen and shown
// from the look's state.
#include "models/board_minion_state.h"

#include <QString>

class BoardMinion;
class Element;
class MinionEffectIcon;
class SpriteElement;
class TextElement;

class BoardMinionReadingLayers {
public:
    explicit BoardMinionReadingLayers(BoardMinion& token);

    void create();
    bool is_made() const { return _made; }
    // rarity is the record's rarity text, for the gem's colour.
    void refresh(const BoardMinionState& state, const QString& rarity);
    // Hidden for good while the token is destroyed; their loops stop.
    void hide_all();

    Element* shield_bubble() const { return _shield_bubble; }
    // Whether a looping layer (the pulsing bubble, the bobbing sleep label) is shown.
    bool loops() const;
    TextElement* sleep_label() const { return _sleep_label; }

private:
    void _start_loop_bubble();
    void _start_loop_sleep();

    BoardMinion& _token;
    bool _made = false;
    SpriteElement* _ground_shadow = nullptr;
    Element* _shield_bubble = nullptr;
    Element* _rarity_gem = nullptr;
    MinionEffectIcon* _effect_icon = nullptr;
    TextElement* _sleep_label = nullptr;
};
