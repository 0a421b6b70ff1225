/*
 * Paints a style box over its rectangle and, through inner_margins(), insets its children by it,
 * so a changed box asks for a new minimum size and layout as well as a redraw.
 */
#include "platform/scene/controls/panel_container.h"

#include "platform/scene/style_box_painter.h"

PanelContainer::PanelContainer(Element* parent) : MarginContainer(QMarginsF(), parent) {}

PanelContainer::PanelContainer(const StyleBoxFlat& box, Element* parent)
    : MarginContainer(QMarginsF(), parent), _box(box) {}

void PanelContainer::set_style_box(const StyleBoxFlat& box) {
    if (!(box == _box)) {
        _box = box;
        update_minimum_size();
        queue_sort();
        queue_redraw();
    }
}

void PanelContainer::draw(QPainter& painter, const DrawState& state) {
    StyleBoxPainter::draw(painter, _box, rect(), state);
}
