/*
 * Makes the elements of a figure's template and adds them to their parent under a name. The
 * picture builders share sprite_of and differ in which point of the picture lands on the element's
 * origin, the point it turns about.
 */
#include "ui/rigs/frame/figure_template_kit.h"

namespace {

SpriteElement* sprite_of(Element* parent, const QString& name, const QString& picture, int z) {
    auto* sprite = new SpriteElement();
    sprite->set_picture_path(picture, true);
    sprite->set_smooth(true);
    sprite->set_z_index(z);
    parent->add_child(sprite, name);
    return sprite;
}

} // namespace

Element* FigureTemplateKit::group(Element* parent, const QString& name, int z) {
    auto* element = new Element();
    element->set_z_index(z);
    parent->add_child(element, name);
    return element;
}

SpriteElement* FigureTemplateKit::sprite(Element* parent, const QString& name, const QString& picture,
                                         int z) {
    SpriteElement* sprite = sprite_of(parent, name, picture, z);
    sprite->set_centered(true);
    return sprite;
}

SpriteElement* FigureTemplateKit::limb(Element* parent, const QString& name, const QString& picture, int z) {
    SpriteElement* sprite = sprite_of(parent, name, picture, z);
    // The size is known here because sprite_of has already set the picture; one of 40 by 100 gets
    // the offset (-20, -100).
    sprite->set_offset(QPointF(-sprite->size().width() / 2, -sprite->size().height()));
    return sprite;
}

SpriteElement* FigureTemplateKit::jointed(Element* parent, const QString& name, const QString& picture,
                                          const QPointF& joint, int z) {
    SpriteElement* sprite = sprite_of(parent, name, picture, z);
    // Negating the joint moves that pixel onto the origin: for (40, 20) the picture starts at
    // (-40, -20).
    sprite->set_offset(-joint);
    return sprite;
}
