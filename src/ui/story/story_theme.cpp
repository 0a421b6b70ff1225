/*
 * Builds styled controls for the story screen from a few shared recipes. Box styles come from
 * box(), button states from style_button() and text from label(), while push_button() and
 * dialog_line() add the phone's sizes on top. The class keeps no state, so each call configures
 * just the control it is handed or creates.
 */
#include "ui/story/story_theme.h"

#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/scroll_box.h"

StyleBoxFlat StoryTheme::box(const QColor& background, const QColor& border, int border_width, int radius,
                             double margin) {
    StyleBoxFlat box;
    box.bg_color = background;
    box.border_color = border;
    box.set_border_width_all(border_width);
    box.set_corner_radius_all(radius);
    box.set_content_margin_all(margin);
    return box;
}

void StoryTheme::style_button(Button* button, const QColor& background, const QColor& border,
                              int border_width) {
    // Buttons take a tighter corner radius of 8 instead of box()'s default 10. The copies below
    // start from this box, so a change here reaches the other states too.
    const StyleBoxFlat normal = box(background, border, border_width, 8, 8.0);
    StyleBoxFlat hover = normal;
    // lighter(115) multiplies the HSV value by 1.15: ACTION_BG, whose strongest channel is 92,
    // goes to about 105.
    hover.bg_color = background.lighter(115);
    StyleBoxFlat disabled = normal;
    disabled.bg_color = DISABLED_BG;
    button->set_style_box(Button::State::Normal, normal);
    button->set_style_box(Button::State::Hover, hover);
    // Pressed and Focused reuse the normal box, so neither state is told apart by its background.
    button->set_style_box(Button::State::Pressed, normal);
    button->set_style_box(Button::State::Focused, normal);
    button->set_style_box(Button::State::Disabled, disabled);
    for (int state = 0; state < Button::STATE_COUNT; ++state) {
        button->set_font_colour(Button::State(state), TEXT);
    }
}

Label* StoryTheme::label(const QString& text, int size, const QColor& colour, bool wrap, Element* parent) {
    auto* label = new Label(text, size, parent);
    label->set_colour(colour);
    label->set_autowrap(wrap);
    return label;
}

Button* StoryTheme::push_button(const QString& text, int font_size, const QColor& background,
                                const QColor& border, bool mobile, Element* parent) {
    auto* button = new Button(text, parent);
    button->set_font_size(font_size, true);
    button->set_custom_minimum_size(QSizeF(0, mobile ? 48 : 36));
    style_button(button, background, border);
    button->set_pass_drags(mobile);
    return button;
}

Label* StoryTheme::dialog_line(BoxContainer* column, const QString& text, int size, const QColor& colour,
                               bool mobile) {
    // A size of 16 becomes 20 on the phone.
    auto* line = label(text, mobile ? size + 4 : size, colour, true, column);
    line->set_pointer_mode(PointerMode::Ignore);
    return line;
}

ScrollBox* StoryTheme::vertical_scroll(Element* parent, bool mobile) {
    auto* scroll = new ScrollBox(parent);
    scroll->set_horizontal(false);
    scroll->set_vertical(true);
    scroll->set_dead_zone(ScrollBox::DEFAULT_DEAD_ZONE);
    scroll->set_drag_with_mouse(mobile);
    return scroll;
}
