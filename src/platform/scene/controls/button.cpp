/*
 * Turns pointer and key input into presses and toggles, and draws the caption and icon in the look
 * of the current state. Input changes a few flags and asks for a redraw; draw_state then works out
 * the look from those flags at drawing time, so no look is stored. A press by pointer or key ends
 * in activate, the one place that emits pressed. Measuring and placing the content use the Normal
 * style's margins, whatever the state.
 */
#include "platform/scene/controls/button.h"

#include "platform/scene/controls/button_group.h"
#include "platform/scene/fonts.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/style_box_painter.h"
#include "platform/scene/text_drawing.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

// Used for measuring and for drawing alike; the two must agree or the caption would not fit the
// space reserved for it.
constexpr qreal ICON_GAP = 6.0;

} // namespace

// The margins are the same for every state. Focused is Normal's fill with Pressed's border colour,
// and Disabled is Normal's colours made partly transparent.
StyleBoxFlat Button::default_style_box(State state) {
    StyleBoxFlat box;
    box.set_corner_radius_all(8);
    box.set_border_width_all(2);
    Control::set_content_margins(box, QMarginsF(14, 8, 14, 8));
    switch (state) {
    case State::Normal:
        box.bg_color = QColor("#2A2F3A");
        box.border_color = QColor("#5A6275");
        break;
    case State::Hover:
        box.bg_color = QColor("#363D4C");
        box.border_color = QColor("#7C86A0");
        break;
    case State::Pressed:
        box.bg_color = QColor("#1E222B");
        box.border_color = QColor("#C6A15B");
        break;
    case State::Disabled:
        box.bg_color = QColor(0x2A, 0x2F, 0x3A, 0x80);
        box.border_color = QColor(0x5A, 0x62, 0x75, 0x60);
        break;
    case State::Focused:
        box.bg_color = QColor("#2A2F3A");
        box.border_color = QColor("#C6A15B");
        break;
    }
    return box;
}

Button::Button(Element* parent) : Button(QString(), parent) {}

Button::Button(const QString& text, Element* parent) : Control(parent), _text(text) {
    set_pointer_mode(PointerMode::Consume);
    _text_style.font = Fonts::font(18, true);
    _text_style.alignment = Qt::AlignCenter;
    _text_style.ellipsis = true;
    // Fills every state first; the Disabled and Pressed font colours set after the loop replace
    // the common one, so they must stay below it.
    for (int i = 0; i < STATE_COUNT; ++i) {
        _styles[i] = default_style_box(State(i));
        _has_style[i] = true;
        _font_colours[i] = QColor("#F2EBDD");
    }
    _font_colours[int(State::Disabled)] = QColor(0xF2, 0xEB, 0xDD, 0x70);
    _font_colours[int(State::Pressed)] = QColor("#E8D3A2");
    connect(this, &Element::pointer_entered, this, [this] { queue_redraw(); });
    connect(this, &Element::pointer_exited, this, [this] { queue_redraw(); });
    // The height of a wrapped caption depends on the width, so a new width needs a new
    // measurement. Comparing with the width last measured ends the cycle of measuring, layout and
    // resizing once the width settles.
    connect(this, &Element::resized, this, [this] {
        if (_text_style.wrap && size().width() != _measured_width) {
            update_minimum_size();
        }
    });
}

void Button::set_autowrap(bool wrap) {
    if (wrap != _text_style.wrap) {
        _text_style.wrap = wrap;
        queue_redraw();
        update_minimum_size();
    }
}

void Button::set_text(const QString& text) {
    if (text != _text) {
        _text = text;
        queue_redraw();
        update_minimum_size();
    }
}

void Button::set_font_size(qreal pixel_size, bool bold) {
    const QFont font = Fonts::font(pixel_size, bold);
    if (font == _text_style.font) {
        return;
    }
    _text_style.font = font;
    queue_redraw();
    update_minimum_size();
}

// A size with a zero or negative side counts as not given, and the image's own pixel size is used.
void Button::set_icon(const QImage& icon, const QSizeF& size) {
    _icon = icon;
    _icon_size = size.isEmpty() ? QSizeF(icon.size()) : size;
    queue_redraw();
    update_minimum_size();
}

void Button::set_style_box(State state, const StyleBoxFlat& box) {
    if (_has_style[int(state)] && _styles[int(state)] == box) {
        return;
    }
    _styles[int(state)] = box;
    _has_style[int(state)] = true;
    queue_redraw();
    update_minimum_size();
}

// Pictures play no part in own_minimum_size, so a redraw is enough.
void Button::set_picture_style(State state, const QImage& picture, const QMarginsF& margins) {
    _pictures[int(state)] = picture;
    _picture_margins[int(state)] = margins;
    queue_redraw();
}

void Button::set_font_colour(State state, const QColor& colour) {
    _font_colours[int(state)] = colour;
    queue_redraw();
}

void Button::set_alignment(Qt::Alignment alignment) {
    _text_style.alignment = alignment;
    queue_redraw();
}

// Leaving toggle mode turns the button off through set_on, so listeners get toggled(false) if it
// was on.
void Button::set_toggle_mode(bool toggle) {
    _toggle_mode = toggle;
    if (!toggle) {
        set_on(false);
    }
}

// The new value is stored before the group and the listeners hear of it, so a nested call with the
// same value returns at the first check. The group is told only about turning on.
void Button::set_on(bool on) {
    if (on == _on) {
        return;
    }
    _on = on;
    queue_redraw();
    if (on && _group) {
        _group->_button_turned_on(this);
    }
    emit toggled(on);
}

ButtonGroup* Button::group() const {
    return _group;
}

// The new group is stored before either group is called, so a call back with that same group stops
// at the first check. Joining a group switches toggle mode on; leaving one does not switch it off.
void Button::set_group(ButtonGroup* group) {
    if (group == _group) {
        return;
    }
    ButtonGroup* old = _group;
    _group = group;
    if (old) {
        old->remove(this);
    }
    if (group) {
        _toggle_mode = true;
        group->add(this);
    }
}

void Button::set_focused(bool focused) {
    if (focused != _focused) {
        _focused = focused;
        set_wants_keys(focused);
        queue_redraw();
    }
}

void Button::set_pass_drags(bool pass) {
    set_pointer_mode(pass ? PointerMode::ConsumeAndPass : PointerMode::Consume);
}

// The order of the tests is the priority. A held button shows Pressed only while the pointer is
// over it, and a toggle that is on shows Pressed even when hovered. Focus shows only when nothing
// else applies.
Button::State Button::draw_state() const {
    if (is_disabled()) {
        return State::Disabled;
    }
    if ((_pressing && is_hovered()) || (_toggle_mode && _on)) {
        return State::Pressed;
    }
    if (is_hovered()) {
        return State::Hover;
    }
    return _focused ? State::Focused : State::Normal;
}

// Disabling in mid-press ends the press here, because pointer_event ignores a disabled button and
// would not send the button_up that pairs with button_down. No pressed follows.
void Button::on_disabled_changed() {
    if (is_disabled() && _pressing) {
        _pressing = false;
        emit button_up();
    }
}

// Forgets the press, so a release arriving later cannot activate the button.
void Button::on_leave_screen() {
    _pressing = false;
}

// A toggle changes first, so listeners of pressed already see the new state. A grouped button that
// is already on still emits pressed, but not toggled.
void Button::activate() {
    if (_toggle_mode) {
        // In a group the button that is on stays on.
        if (!(_group && _on)) {
            set_on(!_on);
        }
    }
    emit pressed();
}

void Button::pointer_event(PointerEvent& event) {
    Element::pointer_event(event); // listeners (tooltips) hear every event
    if (is_disabled()) {
        return;
    }
    switch (event.type) {
    case PointerEvent::Type::Press:
        if (event.button == Qt::LeftButton) {
            _pressing = true;
            queue_redraw();
            emit button_down();
        }
        break;
    case PointerEvent::Type::Release:
        // A release counts only if the press began on this button.
        if (event.button == Qt::LeftButton && _pressing) {
            // Cleared before any signal goes out, so a listener that disables the button does not
            // cause a second button_up.
            _pressing = false;
            queue_redraw();
            emit button_up();
            // Letting go outside the button calls the click off: button_up is sent, pressed is
            // not.
            if (has_point(event.local)) {
                activate();
            }
        }
        break;
    case PointerEvent::Type::Cancel:
        if (_pressing) {
            _pressing = false;
            queue_redraw();
            emit button_up();
        }
        break;
    case PointerEvent::Type::Move:
    case PointerEvent::Type::Wheel:
        break;
    }
}

// Only the key going down counts, so letting it go does not activate a second time. Keys go
// straight to activate, without button_down or button_up.
void Button::key_event(KeyEvent& event) {
    if (!_focused || is_disabled() || !event.pressed) {
        return;
    }
    if (event.key == Qt::Key_Return || event.key == Qt::Key_Enter || event.key == Qt::Key_Space) {
        event.accepted = true;
        activate();
    }
}

QSizeF Button::own_minimum_size() const {
    const QMarginsF margins = content_margins(_styles[int(State::Normal)]);
    const QFontMetricsF metrics(_text_style.font);
    const bool wraps = _text_style.wrap && !_text.isEmpty();
    // Remembered for the resized handler in the constructor, which measures again only when the
    // width differs from this one.
    if (wraps) {
        _measured_width = size().width();
    }
    // The width left for a wrapped caption: a button 200 wide with side margins of 14 and an icon
    // 24 wide leaves 200 - 28 - 30 = 142.
    const qreal text_width = size().width() - margins.left() - margins.right() -
                             (_icon.isNull() ? 0.0 : _icon_size.width() + ICON_GAP);
    // A caption that does not wrap is drawn one line per line break: as wide as its widest line.
    qreal width = 0.0;
    // A wrapped caption has no lines here and so adds nothing to the minimum width; it takes the
    // width it is given and only its height counts.
    const QStringList lines = _text.isEmpty() || wraps ? QStringList() : _text.split(u'\n');
    for (const QString& line : lines) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    qreal height = _text.isEmpty() ? 0.0
                                   : (wraps ? TextDrawing::wrapped_height(_text, _text_style, text_width)
                                            : metrics.height() * qreal(lines.size()));
    if (!_icon.isNull()) {
        width += _icon_size.width() + (_text.isEmpty() ? 0.0 : ICON_GAP);
        height = std::max(height, _icon_size.height());
    }
    // Rounded up so that a fraction of a pixel does not cost the caption its end, which would be
    // drawn as an ellipsis.
    QSizeF result(std::ceil(width + margins.left() + margins.right()),
                  std::ceil(height + margins.top() + margins.bottom()));
    if (is_phone_layout()) {
        result = result.expandedTo(QSizeF(TOUCH_MINIMUM, TOUCH_MINIMUM));
    }
    return result;
}

// Uses Normal's margins for every state, so the caption does not shift when the look changes.
QRectF Button::text_rect() const {
    return StyleBoxPainter::content_rect(_styles[int(State::Normal)], rect());
}

void Button::draw(QPainter& painter, const DrawState& state) {
    const State look = draw_state();
    // The state's own picture comes first, then Normal's, and only then a style box. A picture for
    // Normal alone therefore covers the style boxes of all states.
    const int picture = !_pictures[int(look)].isNull()            ? int(look)
                        : !_pictures[int(State::Normal)].isNull() ? int(State::Normal)
                                                                  : -1;
    if (picture >= 0) {
        // The margins go with the picture chosen, which may be Normal's rather than that of the
        // current look.
        PictureDrawing::draw_nine_slice(painter, _pictures[picture], rect(), _picture_margins[picture],
                                        state);
    } else {
        const StyleBoxFlat& box = _has_style[int(look)] ? _styles[int(look)] : _styles[int(State::Normal)];
        StyleBoxPainter::draw(painter, box, rect(), state);
    }
    QRectF content = text_rect();
    if (!_icon.isNull()) {
        QRectF icon_rect(QPointF(0, 0), _icon_size);
        if (_text.isEmpty()) {
            icon_rect.moveCenter(content.center());
        } else {
            icon_rect.moveTopLeft(QPointF(content.left(), content.center().y() - _icon_size.height() / 2));
            // Moves only the left edge, so the caption is aligned within the space to the right of
            // the icon.
            content.setLeft(icon_rect.right() + ICON_GAP);
        }
        PictureDrawing::draw(painter, _icon, icon_rect, StretchMode::KeepAspectCentered, state);
    }
    if (!_text.isEmpty()) {
        // The colour depends on the state, so it is set on a copy and the shared style stays as it
        // was measured.
        TextStyle style = _text_style;
        style.colour = _font_colours[int(look)];
        TextDrawing::draw(painter, content, _text, style, state);
    }
}
