#pragma once
// The armour number on a steel shield with a gold rim and a shadow below. s wide and int(s × 1.1)
// high; takes no pointer input.
#include "platform/scene/element.h"

class SpriteElement;
class TextElement;

class ArmorShield : public Element {
    Q_OBJECT
public:
    explicit ArmorShield(int s, Element* parent = nullptr);

    // The number, written by the owner.
    TextElement* label = nullptr;

    SpriteElement* picture_element() const { return _picture; }
    // The shield's picture, (s + 20) × (h + 26) with the shield 10 in from its top-left corner.
    static QString shield_svg(int s);
    // The shield's outline in the picture's coordinates.
    static QString shield_path(int s);

private:
    SpriteElement* _picture = nullptr;
};
