#include "platform/scene/style_box_element.h"

StyleBoxElement::StyleBoxElement(Element* parent) : Element(parent) {}

StyleBoxElement::StyleBoxElement(const StyleBox& box, Element* parent) : Element(parent), _box(box) {}

void StyleBoxElement::set_style_box(const StyleBox& box) {
    if (!(box == _box)) {
        _box = box;
        queue_redraw();
    }
}

void StyleBoxElement::draw(QPainter& painter, const DrawState& state) {
    _box.draw(painter, rect(), state);
}
