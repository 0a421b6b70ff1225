/*
 * Covers the screen with a shade and accepts the pointer events that reach it. It follows the
 * tree's size from entering the screen until leaving it, and open fits it once more before showing
 * it. A press outside the panel emits outside_pressed first and only then may close the layer.
 */
#include "platform/scene/controls/modal_layer.h"

#include "platform/scene/scene_tree.h"

ModalLayer::ModalLayer(Element* parent) : Control(parent) {
    set_top_level(true);
    set_z_relative(false);
    set_z_index(Z_MODAL);
    set_pointer_mode(PointerMode::Consume);
}

void ModalLayer::set_shade(const QColor& colour) {
    _shade = colour;
    queue_redraw();
}

void ModalLayer::open() {
    fit_screen();
    show();
}

// Closing a layer that is already hidden does nothing, so closed is not sent twice.
void ModalLayer::close() {
    if (is_visible()) {
        hide();
        emit closed();
    }
}

void ModalLayer::on_enter_screen() {
    _size_connection = connect(tree(), &SceneTree::size_changed, this, &ModalLayer::fit_screen);
    fit_screen();
}

void ModalLayer::on_leave_screen() {
    disconnect(_size_connection);
}

void ModalLayer::fit_screen() {
    set_position(QPointF(0, 0));
    if (tree()) {
        set_size(tree()->size());
    }
}

bool ModalLayer::has_point(const QPointF&) const {
    return true; // the whole screen, whatever its size
}

void ModalLayer::pointer_event(PointerEvent& event) {
    Element::pointer_event(event);
    event.accepted = true; // nothing below hears it, wheels included
    if (!event.is_primary_press()) {
        return;
    }
    // The press is converted to the panel's own coordinates before the test. Without a panel, or
    // with a hidden one, any primary press counts as outside.
    if (_panel && _panel->is_visible_in_tree() && _panel->rect().contains(_panel->to_local(event.position))) {
        return;
    }
    emit outside_pressed();
    if (_close_on_outside) {
        close();
    }
}

void ModalLayer::draw(QPainter& painter, const DrawState& state) {
    if (_shade.alpha() > 0) {
        painter.fillRect(rect(), state.apply(_shade));
    }
}
