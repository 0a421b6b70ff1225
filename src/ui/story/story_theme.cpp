#include "ui/story/story_theme.h"

#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"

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
    const StyleBoxFlat normal = box(background, border, border_width, 8, 8.0);
    StyleBoxFlat hover = normal;
    hover.bg_color = background.lighter(115);
    StyleBoxFlat disabled = normal;
    disabled.bg_color = DISABLED_BG;
    button->set_style_box(Button::State::Normal, normal);
    button->set_style_box(Button::State::Hover, hover);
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
