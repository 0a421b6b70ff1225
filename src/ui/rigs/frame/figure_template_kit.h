#pragma once
// Small builders the figures' templates are made of: named groups and sprites at a drawing order
// relative to their parent, centred pictures, and limbs drawn pointing up from their joint (the
// picture's bottom centre sits on the element's origin).
#include "platform/scene/sprite_element.h"

#include <QString>

class FigureTemplateKit {
public:
    static Element* group(Element* parent, const QString& name, int z);
    // A picture centred on the element's origin; left empty when the file is missing.
    static SpriteElement* sprite(Element* parent, const QString& name, const QString& picture, int z);
    // A picture whose point `joint` (in its pixels) sits on the element's origin (wing roots,
    // shoulders, the start of a jet).
    static SpriteElement* jointed(Element* parent, const QString& name, const QString& picture,
                                  const QPointF& joint, int z);
    // A picture whose bottom centre is the element's origin.
    static SpriteElement* limb(Element* parent, const QString& name, const QString& picture, int z);
};
