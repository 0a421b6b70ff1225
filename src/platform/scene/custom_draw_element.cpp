/*
 * Runs a replaceable callback as the element's drawing; an empty one draws nothing.
 */
#include "platform/scene/custom_draw_element.h"

CustomDrawElement::CustomDrawElement(Element* parent) : Element(parent) {}

CustomDrawElement::CustomDrawElement(Painter painter, Element* parent)
    : Element(parent), _painter(std::move(painter)) {}

void CustomDrawElement::set_painter(Painter painter) {
    _painter = std::move(painter);
    queue_redraw();
}

void CustomDrawElement::draw(QPainter& painter, const DrawState& state) {
    if (_painter) {
        // The callback may change pen, transform or clip; restoring keeps that from later drawing.
        painter.save();
        _painter(painter, state, *this);
        painter.restore();
    }
}
