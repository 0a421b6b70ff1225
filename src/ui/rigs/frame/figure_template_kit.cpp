#include "ui/rigs/frame/figure_template_kit.h"

Element* FigureTemplateKit::group(Element* parent, const QString& name, int z) {
    auto* element = new Element();
    element->set_z_index(z);
    parent->add_child(element, name);
    return element;
}

SpriteElement* FigureTemplateKit::sprite(Element* parent, const QString& name, const QString& picture,
                                         int z) {
    auto* sprite = new SpriteElement();
    sprite->set_picture_path(picture, true);
    sprite->set_centered(true);
    sprite->set_smooth(true);
    sprite->set_z_index(z);
    parent->add_child(sprite, name);
    return sprite;
}

SpriteElement* FigureTemplateKit::limb(Element* parent, const QString& name, const QString& picture, int z) {
    auto* sprite = new SpriteElement();
    sprite->set_picture_path(picture, true);
    sprite->set_smooth(true);
    sprite->set_offset(QPointF(-sprite->size().width() / 2, -sprite->size().height()));
    sprite->set_z_index(z);
    parent->add_child(sprite, name);
    return sprite;
}
