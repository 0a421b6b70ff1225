/*
 * Lays out a dot and a label in a row inside a pill, and recolours and rewrites them as the
 * connection changes. The constructor takes the first state, so the chip is right before any
 * set_status call.
 */
#include "ui/lobby/lobby_status_chip.h"

#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel.h"
#include "ui/lobby/lobby_style.h"

LobbyStatusChip::LobbyStatusChip(bool connected, const QString& status, bool mobile, Element* parent)
    : PanelContainer(LobbyStyle::pill(QColor(0x10, 0x16, 0x1A, 220), QColor(0x3A, 0x4A, 0x44)), parent) {
    auto* chip_row = BoxContainer::row(this, 8);
    StyleBoxFlat dot = LobbyStyle::flat(connected ? LobbyStyle::GREEN : LobbyStyle::AMBER);
    dot.set_corner_radius_all(2);
    _status_dot = new Panel(dot);
    // The dot grows by the same factor of 1.3 as the lobby's phone fonts.
    const int dot_size = mobile ? 13 : 10;
    _status_dot->set_custom_minimum_size(QSizeF(dot_size, dot_size));
    _status_dot->set_v_size_flags(SIZE_SHRINK_CENTER);
    chip_row->add_child(_status_dot);
    _status_label = new Label(status, LobbyStyle::font_size(15, mobile));
    _status_label->set_colour(LobbyStyle::TEXT);
    _status_label->set_v_size_flags(SIZE_SHRINK_CENTER);
    chip_row->add_child(_status_label);
}

void LobbyStatusChip::set_status(bool connected, const QString& status) {
    _status_label->set_text(status);
    // A copy of the dot's present box is changed and set back, which keeps its corner radius.
    StyleBoxFlat dot = _status_dot->style_box();
    dot.bg_color = connected ? LobbyStyle::GREEN : LobbyStyle::AMBER;
    _status_dot->set_style_box(dot);
}
