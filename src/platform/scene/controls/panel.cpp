/*
 * Paints one style box over the control's whole rectangle; setting a box equal to the current one
 * does nothing, so it costs no redraw.
 */
#include "platform/scene/controls/panel.h"

#include "platform/scene/style_box_painter.h"

Panel::Panel(Element* parent) : Control(parent) {}

Panel::Panel(const StyleBoxFlat& box, Element* parent) : Control(parent), _box(box) {}

void Panel::set_style_box(const StyleBoxFlat& box) {
    if (!(box == _box)) {
        _box = box;
        queue_redraw();
    }
}

void Panel::draw(QPainter& painter, const DrawState& state) {
    StyleBoxPainter::draw(painter, _box, rect(), state);
}
