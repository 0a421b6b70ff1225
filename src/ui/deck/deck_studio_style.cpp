/*
 * Builds the style boxes, buttons and labels of the deck studio and applies its look to
 * drop-downs, text fields and scroll boxes. The functions are static and hold no state: each one
 * derives its boxes from the colours passed in or from fixed ones. flat_box sets the geometry, and
 * control_box and _sb choose the radius and margins on top of it. Drop-downs and text fields use
 * the same colours, written as QColor values for the first and as a Qt style sheet for the second,
 * so a change to one has to be made in the other too.
 */
#include "ui/deck/deck_studio_style.h"

#include "platform/scene/controls/button.h"
#include "platform/scene/controls/drop_down.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/modal_layer.h"
#include "platform/scene/controls/scroll_bar.h"
#include "platform/scene/controls/scroll_box.h"
#include "platform/scene/controls/text_field.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <cmath>

namespace {
// Multiplies the colour channels and keeps alpha. Factors below 1 darken: 0.8 turns a channel of
// 71 into 57. A factor that pushed a channel past 255 would give an invalid QColor, so callers
// stay below 1.
QColor scaled(const QColor& c, qreal factor) {
    return QColor(qRound(c.red() * factor), qRound(c.green() * factor), qRound(c.blue() * factor), c.alpha());
}

// A flat box with a 2 px border.
StyleBoxFlat flat_box(const QColor& fill, const QColor& border, int radius, qreal margin_x, qreal margin_y) {
    StyleBoxFlat s;
    s.bg_color = fill;
    s.border_color = border;
    s.set_border_width_all(2);
    s.set_corner_radius_all(radius);
    s.content_margin_left = s.content_margin_right = margin_x;
    s.content_margin_top = s.content_margin_bottom = margin_y;
    return s;
}

// The box of a button or a field: corner radius 8.
StyleBoxFlat control_box(const QColor& fill, const QColor& border, bool draw_fill = true) {
    StyleBoxFlat s = flat_box(fill, border, 8, 10, 4);
    s.draw_center = draw_fill;
    return s;
}
} // namespace

// Covers the given share of each channel's distance to 255, so dark channels rise most: with 0.15,
// 31 becomes 31 + 224 * 0.15 = 64.6, rounded to 65. Keep the amount between 0 (unchanged) and 1
// (white).
QColor DeckStudioStyle::towards_white(const QColor& c, qreal amount) {
    auto lift = [amount](int v) { return qRound(v + (255 - v) * amount); };
    return QColor(lift(c.red()), lift(c.green()), lift(c.blue()), c.alpha());
}

StyleBoxFlat DeckStudioStyle::_sb(const QColor& fill, const QColor& border) {
    return flat_box(fill, border, 10, 12, 10);
}

// Derives the hover, pressed and disabled boxes from the one fill, so a caller picks only two
// colours. The button is created without a parent; the caller has to add it to a container.
Button* DeckStudioStyle::_btn(const QString& text, const QColor& fill, const QColor& border, int font_size,
                              int min_height) {
    auto* button = new Button(text);
    button->set_font_size(font_size, true);
    button->set_style_box(Button::State::Normal, control_box(fill, border));
    button->set_style_box(Button::State::Hover, control_box(towards_white(fill, 0.15), border));
    button->set_style_box(Button::State::Pressed, control_box(scaled(fill, 0.8), border));
    button->set_style_box(Button::State::Disabled, control_box(scaled(fill, 0.75), scaled(border, 0.6)));
    button->set_style_box(Button::State::Focused, control_box(fill, border));
    for (auto state :
         {Button::State::Normal, Button::State::Hover, Button::State::Pressed, Button::State::Focused}) {
        button->set_font_colour(state, QColor(0xFF, 0xF6, 0xE5));
    }
    button->set_font_colour(Button::State::Disabled, QColor(0x7f, 0x98, 0x8c));
    button->set_custom_minimum_size(QSizeF(0, min_height));
    return button;
}

Label* DeckStudioStyle::_studio_label(const QString& text, int size, const QColor& colour) {
    auto* label = new Label(text, size);
    label->set_colour(colour);
    return label;
}

// Measures the label's current font, so set the size and weight first. The height is rounded up so
// the last line is not cut: 3 lines of 17.2 reserve 52. The minimum width stays as it was.
void DeckStudioStyle::reserve_lines(Label* label, int lines) {
    const qreal line = QFontMetricsF(label->style().font).height();
    label->set_custom_minimum_size(QSizeF(label->custom_minimum_size().width(), std::ceil(line * lines)));
}

void DeckStudioStyle::theme_drop_down(DropDown* drop) {
    const QColor fill(0x18, 0x33, 0x32);
    const QColor border(0x49, 0x6b, 0x5b);
    const QColor hover_fill(0x25, 0x46, 0x40);
    const QColor hover_border(0x94, 0xb1, 0x98);
    drop->set_style_box(Button::State::Normal, control_box(fill, border));
    drop->set_style_box(Button::State::Disabled, control_box(fill, border));
    drop->set_style_box(Button::State::Hover, control_box(hover_fill, hover_border));
    drop->set_style_box(Button::State::Pressed, control_box(hover_fill, hover_border));
    // Only the border marks focus: with the centre switched off, the fill passed here is not
    // painted.
    drop->set_style_box(Button::State::Focused, control_box(fill, QColor(0xd6, 0xb8, 0x75), false));
    for (auto state :
         {Button::State::Normal, Button::State::Hover, Button::State::Pressed, Button::State::Focused}) {
        drop->set_font_colour(state, TEXT);
    }
    // Starts from the default look so that fields not set below keep their usual values.
    DropDown::PopupLook menu = DropDown::default_popup_look();
    menu.panel.bg_color = QColor(0x15, 0x2c, 0x2b);
    menu.panel.border_color = QColor(0x9e, 0x8a, 0x59);
    menu.text = QColor(0xe4, 0xed, 0xdf);
    menu.font_size = 17;
    drop->set_popup_look(menu);
}

void DeckStudioStyle::theme_text_field(TextField* field) {
    // The order of the rules matters: where selectors are equally specific, Qt lets the later one
    // win. The read-only and disabled rule comes last so that such a field shows no hover or focus
    // colours.
    field->line_edit()->setStyleSheet(QStringLiteral(
        "QLineEdit { background: #183332; color: #e3e9d8; border: 2px solid #496b5b; border-radius: 8px;"
        " padding: 4px 8px; } QLineEdit:hover { background: #254640; border-color: #94b198; }"
        " QLineEdit:focus { background: transparent; border-color: #d6b875; }"
        " QLineEdit:read-only, QLineEdit:disabled { background: #183332; border-color: #496b5b; }"));
}

void DeckStudioStyle::theme_scroll(ScrollBox* scroll) {
    StyleBoxFlat grabber;
    grabber.bg_color = QColor(0x5e, 0x8b, 0x77);
    grabber.set_corner_radius_all(5);
    grabber.set_content_margin_all(3.5);
    // Margins of 3.5 on both sides add up to the bar's minimum width of 7.
    if (ScrollBar* bar = scroll->bar(Qt::Vertical)) {
        bar->set_grabber_style(grabber, grabber);
        bar->set_custom_minimum_size(QSizeF(7, 0));
    }
}
