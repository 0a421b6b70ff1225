/*
 * Builds the lobby's style boxes from a few base shapes. pill starts from panel and the button
 * looks are variations of one fill, so a change to panel's margins or border reaches them too.
 */
#include "ui/lobby/lobby_style.h"

#include "platform/scene/controls/button.h"

#include <cmath>

StyleBoxFlat LobbyStyle::panel(const QColor& fill, const QColor& border, int radius) {
    StyleBoxFlat box;
    box.bg_color = fill;
    box.border_color = border;
    box.set_border_width_all(2);
    box.set_corner_radius_all(radius);
    box.content_margin_left = box.content_margin_right = 14;
    box.content_margin_top = box.content_margin_bottom = 12;
    return box;
}

StyleBoxFlat LobbyStyle::pill(const QColor& fill, const QColor& border) {
    // The radius is far beyond half the height of a lobby pill, so the ends come out round
    // whatever the text size.
    StyleBoxFlat box = panel(fill, border, 999);
    box.set_border_width_all(1);
    return box;
}

StyleBoxFlat LobbyStyle::flat(const QColor& fill) {
    StyleBoxFlat box;
    box.bg_color = fill;
    box.set_corner_radius_all(10);
    box.set_content_margin_all(8);
    return box;
}

void LobbyStyle::make_button(Button* button, const QColor& fill, const QColor& border) {
    button->set_style_box(Button::State::Normal, panel(fill, border, 12));
    // The factors are percentages: lighter(130) raises the brightness by 30 %, and darker(140) in
    // the pressed look divides it by 1.4.
    button->set_style_box(Button::State::Hover, panel(fill.lighter(130), border.lighter(120), 12));
    button->set_style_box(Button::State::Pressed, panel(fill.darker(140), border, 12));
    button->set_style_box(Button::State::Disabled, panel(fill.darker(170), border.darker(170), 12));
    for (auto state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed}) {
        button->set_font_colour(state, TEXT);
    }
}

void LobbyStyle::gold_button(Button* button) {
    StyleBoxFlat box = panel(QColor(0xC8, 0x92, 0x2A), QColor(0xFF, 0xE0, 0x8A), 16);
    box.shadow_color = QColor(0xF2, 0xC0, 0x4A, 0x70);
    box.shadow_size = 14;
    button->set_style_box(Button::State::Normal, box);
    // Hover and pressed start as copies of the normal box, so the border and the glow stay the
    // same and only the fill changes.
    StyleBoxFlat hover = box;
    hover.bg_color = box.bg_color.lighter(115);
    button->set_style_box(Button::State::Hover, hover);
    StyleBoxFlat pressed = box;
    pressed.bg_color = box.bg_color.darker(125);
    button->set_style_box(Button::State::Pressed, pressed);
    for (auto state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed}) {
        button->set_font_colour(state, QColor(0x22, 0x16, 0x04));
    }
}

// On the phone 14 becomes 18.2 and so 18, and 36 becomes 46.8 and so 47.
int LobbyStyle::font_size(int size, bool mobile) {
    return mobile ? int(std::lround(size * 1.3)) : size;
}
