/*
 * Keeps a text, its style and a markup flag, and paints them through TextDrawing. The setters
 * change the stored state and queue a redraw; the drawing itself waits for draw(), which picks
 * plain or markup by the flag. set_text and set_colour skip the redraw when the value is
 * unchanged.
 */
#include "platform/scene/text_element.h"

#include "platform/scene/fonts.h"
#include "platform/scene/text_drawing.h"

TextElement::TextElement(Element* parent) : Element(parent) {
    _style.font = Fonts::font(14);
}

TextElement::TextElement(const QString& text, qreal pixel_size, Element* parent)
    : Element(parent), _text(text) {
    _style.font = Fonts::font(pixel_size);
}

void TextElement::set_text(const QString& text) {
    if (text != _text) {
        _text = text;
        queue_redraw();
    }
}

void TextElement::set_markup(bool markup) {
    _markup = markup;
    queue_redraw();
}

// Replaces the whole style, font included, so a font or colour set earlier is lost.
void TextElement::set_style(const TextStyle& style) {
    _style = style;
    queue_redraw();
}

void TextElement::set_font(const QFont& font) {
    _style.font = font;
    queue_redraw();
}

// The font is built anew, so a call with the size alone also turns bold off.
void TextElement::set_font_size(qreal pixel_size, bool bold) {
    set_font(Fonts::font(pixel_size, bold));
}

void TextElement::set_colour(const QColor& colour) {
    if (colour != _style.colour) {
        _style.colour = colour;
        queue_redraw();
    }
}

void TextElement::set_outline(int size, const QColor& colour) {
    _style.outline_size = size;
    _style.outline_colour = colour;
    queue_redraw();
}

void TextElement::set_alignment(Qt::Alignment alignment) {
    _style.alignment = alignment;
    queue_redraw();
}

void TextElement::set_wrap(bool wrap) {
    _style.wrap = wrap;
    queue_redraw();
}

void TextElement::set_ellipsis(bool ellipsis) {
    _style.ellipsis = ellipsis;
    queue_redraw();
}

void TextElement::set_clip_text(bool clip) {
    _style.clip = clip;
    queue_redraw();
}

// Measures the stored string as it is, without regard to wrapping, ellipsis or outline.
qreal TextElement::text_width() const {
    return Fonts::text_width(_text, _style.font);
}

void TextElement::draw(QPainter& painter, const DrawState& state) {
    if (_markup) {
        TextDrawing::draw_markup(painter, rect(), _text, _style, state);
    } else {
        TextDrawing::draw(painter, rect(), _text, _style, state);
    }
}
