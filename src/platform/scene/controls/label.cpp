/*
 * Holds a text with its style, reports the room they need and paints them through TextDrawing.
 * Setters that can alter the measure go through changed, which asks for a redraw and a new minimum
 * size; colour and alignment only redraw. The height of a wrapping or markup label depends on its
 * width, so own_minimum_size stores the width it found and the resize handler compares against it.
 */
#include "platform/scene/controls/label.h"

#include "platform/rule_text_markup.h"
#include "platform/scene/fonts.h"
#include "platform/scene/text_drawing.h"

#include <QFontMetricsF>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

Label::Label(Element* parent) : Label(QString(), 16, parent) {}

Label::Label(const QString& text, qreal pixel_size, Element* parent) : Control(parent), _text(text) {
    _style.font = Fonts::font(pixel_size);
    _style.clip = false;
    connect(this, &Element::resized, this, [this] {
        // A wrapping label's height follows its width.
        if ((_style.wrap || _markup) && size().width() != _measured_width) {
            // Only a changed width gets here. A container that answers the new minimum by altering
            // just the height causes a resize with the same width, which ends the cycle.
            update_minimum_size();
        }
    });
}

void Label::changed() {
    queue_redraw();
    update_minimum_size();
}

void Label::set_text(const QString& text) {
    if (text != _text) {
        _text = text;
        changed();
    }
}

void Label::set_markup(bool markup) {
    if (markup != _markup) {
        _markup = markup;
        changed();
    }
}

void Label::set_font_size(qreal pixel_size, bool bold) {
    set_font(Fonts::font(pixel_size, bold));
}

void Label::set_font(const QFont& font) {
    if (font == _style.font) {
        return;
    }
    _style.font = font;
    changed();
}

void Label::set_colour(const QColor& colour) {
    if (colour != _style.colour) {
        _style.colour = colour;
        queue_redraw();
    }
}

void Label::set_outline(int size, const QColor& colour) {
    if (size == _style.outline_size && colour == _style.outline_colour) {
        return;
    }
    _style.outline_size = size;
    _style.outline_colour = colour;
    changed();
}

void Label::set_alignment(Qt::Alignment alignment) {
    if (alignment == _style.alignment) {
        return;
    }
    _style.alignment = alignment;
    queue_redraw();
}

void Label::set_autowrap(bool wrap) {
    if (wrap == _style.wrap) {
        return;
    }
    _style.wrap = wrap;
    changed();
}

// Eliding and clipping go on and off together. While they are on, a label that does not wrap
// reports no minimum width, so a container may make it narrower than its text.
void Label::set_ellipsis(bool ellipsis) {
    if (ellipsis == _style.ellipsis && ellipsis == _style.clip) {
        return;
    }
    _style.ellipsis = ellipsis;
    _style.clip = ellipsis;
    changed();
}

qreal Label::wrapped_height(qreal width) const {
    if (_markup) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(_style.font);
        document.setHtml(RuleTextMarkup::to_html(_text));
        // The width is kept at 1 or more because QTextDocument takes a width of -1 as no limit and
        // would not wrap at all.
        document.setTextWidth(std::max<qreal>(1.0, width));
        return document.size().height();
    }
    // Measured as it is drawn: wrapped at word boundaries, inside a word only where one is too long.
    return TextDrawing::wrapped_height(_text, _style, width);
}

QSizeF Label::own_minimum_size() const {
    const qreal outline = 2.0 * _style.outline_size;
    const QFontMetricsF metrics(_style.font);
    if (_style.wrap || _markup) {
        // Measured at the width the label will be given: never less than its least width, so a
        // label not laid out yet does not report one word a line.
        _measured_width = size().width();
        const qreal width = std::max(size().width(), custom_minimum_size().width());
        qreal height = wrapped_height(width);
        if (_max_lines > 0 && !_markup) {
            // The limit applies before the outline is added: with a line height of 20, a limit of
            // 2 and an outline of 1, three wrapped lines give min(60, 40) + 2 = 42.
            height = std::min(height, metrics.height() * _max_lines);
        }
        return QSizeF(0, std::ceil(height + outline));
    }
    const QStringList lines = _text.split(u'\n');
    qreal width = 0.0;
    for (const QString& line : lines) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    // Splitting an empty text still yields one empty line, so an empty label keeps the height of
    // one line.
    const qreal height = metrics.height() * qreal(std::max<qsizetype>(1, lines.size()));
    return QSizeF(_style.ellipsis ? 0.0 : std::ceil(width + outline), std::ceil(height + outline));
}

void Label::set_max_lines(int lines) {
    _max_lines = std::max(0, lines);
    changed();
}

void Label::draw(QPainter& painter, const DrawState& state) {
    if (_text.isEmpty()) {
        return;
    }
    if (_markup) {
        TextDrawing::draw_markup(painter, rect(), _text, _style, state);
    } else if (_max_lines > 0) {
        // Never more lines than allowed, whatever box the container gives; the last one is cut.
        TextStyle capped = _style;
        // The ellipsis is set on a copy, so the label's own style, and with it the minimum width
        // it reports, stays as it was set.
        capped.ellipsis = true;
        QRectF box = rect();
        box.setHeight(std::min(box.height(),
                               QFontMetricsF(_style.font).height() * _max_lines + 2.0 * _style.outline_size));
        TextDrawing::draw(painter, box, _text, capped, state);
    } else {
        TextDrawing::draw(painter, rect(), _text, _style, state);
    }
}
