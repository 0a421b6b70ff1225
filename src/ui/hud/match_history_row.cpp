/*
 * Stacks wrapped text lines between up to two portraits and reports the height they need. Adding a
 * line or setting the hint drops the cached measurement and asks for a new minimum size. Measuring
 * stores a height in each line, and drawing walks those same heights to place the text, so both
 * must work from the same row width.
 */
#include "ui/hud/match_history_row.h"

#include "platform/scene/controls/button.h"
#include "platform/scene/fonts.h"
#include "platform/scene/style_box_painter.h"
#include "platform/scene/text_drawing.h"

#include <QFontMetricsF>
#include <cmath>

namespace {

const QColor ROW_BG{0x14, 0x1E, 0x1B, 0xE6};

qreal portrait_width(const Button* portrait) {
    return portrait ? portrait->custom_minimum_size().width() + MatchHistoryRow::SEPARATION : 0.0;
}

qreal portrait_height(const Button* portrait) {
    return portrait ? portrait->custom_minimum_size().height() : 0.0;
}

} // namespace

MatchHistoryRow::MatchHistoryRow(const QColor& border, Button* source, Button* target, Element* parent)
    : Control(parent), _source(source), _target(target) {
    _box.bg_color = ROW_BG;
    _box.border_color = border;
    _box.set_border_width_all(1);
    _box.set_corner_radius_all(8);
    set_pointer_mode(PointerMode::ConsumeAndPass);
    for (Button* portrait : {_source, _target}) {
        if (portrait) {
            add_child(portrait);
            static_cast<Control*>(portrait)->set_size(portrait->custom_minimum_size());
        }
    }
    connect(this, &Element::resized, this, [this] {
        // The height depends on the width through wrapping, so only a new width needs measuring
        // again. A resize that merely applies the new height stops here instead of asking for
        // another one.
        if (size().width() != _measured_width) {
            update_minimum_size();
        }
        _place_portraits();
    });
}

void MatchHistoryRow::add_line(const QString& text, qreal pixel_size, bool bold, const QColor& colour) {
    Line line;
    line.text = text;
    line.style.font = Fonts::font(pixel_size, bold);
    line.style.colour = colour;
    line.style.wrap = true;
    line.style.alignment = Qt::AlignLeft | Qt::AlignTop;
    line.style.clip = false;
    _lines.append(line);
    // No row width equals -1, so the next _measure call recomputes instead of returning the old
    // height.
    _measured_width = -1;
    update_minimum_size();
    queue_redraw();
}

QStringList MatchHistoryRow::texts() const {
    QStringList out;
    for (const Line& line : _lines) {
        out << line.text;
    }
    return out;
}

void MatchHistoryRow::set_width_hint(qreal width) {
    _width_hint = width;
    _measured_width = -1;
    update_minimum_size();
}

qreal MatchHistoryRow::_text_width(qreal row_width) const {
    // A row 300 wide with two portraits of 40 leaves 300 - 12 - 48 - 48 = 192 for text. The floor
    // of 1 keeps the wrap width positive in a row narrower than its portraits.
    return std::max(1.0, row_width - 2 * MARGIN - portrait_width(_source) - portrait_width(_target));
}

qreal MatchHistoryRow::_measure(qreal row_width) const {
    if (row_width == _measured_width) {
        return _text_height;
    }
    _measured_width = row_width;
    const qreal width = _text_width(row_width);
    _text_height = 0;
    for (const Line& line : _lines) {
        const QFontMetricsF metrics(line.style.font);
        line.height = metrics.height();
        // Most lines fit on one: only a longer one is broken into lines to be measured.
        if (line.text.contains(u'\n') || metrics.horizontalAdvance(line.text) > width) {
            // Measured by the drawing's own line breaking, so a wrapped detail never runs past its row.
            line.height = std::max(line.height, TextDrawing::wrapped_height(line.text, line.style, width));
        }
        line.height = std::ceil(line.height);
        _text_height += line.height;
    }
    // Gaps lie only between lines: three lines add 2 * 2 = 4, and an empty row adds 0 rather than
    // -2.
    _text_height += LINE_GAP * std::max<qsizetype>(0, _lines.size() - 1);
    return _text_height;
}

QSizeF MatchHistoryRow::own_minimum_size() const {
    const qreal width = size().width() > 0 ? size().width() : _width_hint;
    const qreal content = std::max({_measure(width), portrait_height(_source), portrait_height(_target)});
    return QSizeF(0, content + 2 * MARGIN);
}

void MatchHistoryRow::_place_portraits() {
    if (_source) {
        _source->set_position(MARGIN, MARGIN);
    }
    if (_target) {
        _target->set_position(size().width() - MARGIN - _target->custom_minimum_size().width(), MARGIN);
    }
}

void MatchHistoryRow::draw(QPainter& painter, const DrawState& state) {
    StyleBoxPainter::draw(painter, _box, rect(), state);
    const qreal width = size().width();
    // The last measurement may have been for the hint, so the line heights are brought to the
    // actual width before they are used.
    _measure(width);
    qreal y = MARGIN;
    const qreal x = MARGIN + portrait_width(_source);
    const qreal text_width = _text_width(width);
    for (const Line& line : _lines) {
        // An empty line draws nothing but still moves y on, which keeps the drawing in step with
        // the measured total.
        if (!line.text.isEmpty()) {
            TextDrawing::draw(painter, QRectF(x, y, text_width, line.height), line.text, line.style, state);
        }
        y += line.height + LINE_GAP;
    }
}
