/*
 * Holds a style and has StyleBoxPainter paint it over the element's current rectangle; setting an
 * equal style keeps the stored one and queues no redraw.
 */
#include "platform/scene/style_box_element.h"

#include "platform/scene/style_box_painter.h"

StyleBoxElement::StyleBoxElement(Element* parent) : Element(parent) {}

StyleBoxElement::StyleBoxElement(const StyleBoxFlat& box, Element* parent) : Element(parent), _box(box) {}

void StyleBoxElement::set_style_box(const StyleBoxFlat& box) {
    if (!(box == _box)) {
        _box = box;
        queue_redraw();
    }
}

void StyleBoxElement::draw(QPainter& painter, const DrawState& state) {
    StyleBoxPainter::draw(painter, _box, rect(), state);
}
