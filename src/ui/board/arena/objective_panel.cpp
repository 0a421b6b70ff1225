/*
 * Builds a title with either a bar and its value or a line of text below it, and places them by
 * hand. The constructor creates the parts once and measures their heights; set_content fills them
 * and switches between the two forms by visibility. _layout reads that visibility, so it has to
 * run after the switch, and it runs again when the panel is resized. A primary press is reported
 * to the owner through a signal that carries the panel.
 */
#include "ui/board/arena/objective_panel.h"

#include "platform/scene/style_box_painter.h"
#include "platform/scene/text_element.h"
#include "ui/board/arena/arena_layout.h"
#include "ui/board/arena/pill_bar.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal TITLE_GAP = 4.0;
constexpr qreal ROW_GAP = 12.0;

TextElement* panel_label(Element* parent, const QString& name, int size, bool bold, const QColor& colour,
                         bool ellipsis) {
    auto* label = new TextElement(parent);
    label->set_name(name);
    TextStyle style;
    style.font = ArenaLayout::font_at(size, bold);
    style.colour = colour;
    style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    style.ellipsis = ellipsis;
    label->set_style(style);
    return label;
}

qreal line_height(const TextElement* label) {
    return std::ceil(QFontMetricsF(label->style().font).height());
}

} // namespace

ObjectivePanel::ObjectivePanel(int font, int pad, Element* parent) : StyleBoxElement(parent), _font(font) {
    set_style_box(ArenaLayout::panel_sb(pad));
    set_pointer_mode(PointerMode::Consume);
    set_cursor_shape(CursorShape::Help);

    title_label = panel_label(this, QStringLiteral("TitleLabel"), font, true, ArenaLayout::GOLD_TEXT, true);
    line_label = panel_label(this, QStringLiteral("LineLabel"), font - 2, false, ArenaLayout::TEXT, true);
    line_label->hide();
    bar_row = new Element(this);
    bar_row->set_name(QStringLiteral("BarRow"));
    // Half the font size, cut to a whole number and at least 10: font 26 gives 13, font 18 gives
    // 10.
    bar = new PillBar(std::max(10, int(font * 0.5)), bar_row);
    bar->set_name(QStringLiteral("Bar"));
    value_label = panel_label(bar_row, QStringLiteral("ValueLabel"), font, true, ArenaLayout::TEXT, false);
    bar_row->hide();

    // The heights are measured once, from the fonts set above, and _layout relies on them; a later
    // font change would have to measure them again.
    _title_h = line_height(title_label);
    _line_h = line_height(line_label);
    _row_h = std::max<qreal>(bar->minimum_size().height(), line_height(value_label));
    connect(this, &Element::resized, this, &ObjectivePanel::_layout);
    _layout();
}

void ObjectivePanel::set_content(const QString& title, const QString& value, qreal frac, const QColor& color,
                                 const QString& line) {
    title_label->set_text(title);
    // An empty value picks the form without a bar. The line then shows unless it is empty too,
    // which leaves the title alone.
    if (!value.isEmpty()) {
        bar_row->show();
        bar->set_ratio(frac);
        bar->set_colors(color, color);
        value_label->set_text(value);
        line_label->hide();
    } else {
        bar_row->hide();
        line_label->set_text(line);
        line_label->set_visible(!line.isEmpty());
    }
    // Showing or hiding a part does not by itself resize the panel, so the column is centred again
    // here.
    _layout();
}

void ObjectivePanel::_layout() {
    // One column centred vertically; hidden parts take no place.
    const QRectF content = StyleBoxPainter::content_rect(style_box(), rect());
    qreal h = _title_h + TITLE_GAP;
    if (line_label->is_visible()) {
        h += _line_h;
    }
    if (bar_row->is_visible()) {
        h += _row_h;
    }
    // When the column is taller than the content, this offset turns negative and the column sticks
    // out equally above and below.
    qreal y = content.top() + (content.height() - h) / 2.0;
    title_label->set_position(content.left(), y);
    title_label->set_size(content.width(), _title_h);
    y += _title_h + TITLE_GAP;
    if (line_label->is_visible()) {
        line_label->set_position(content.left(), y);
        line_label->set_size(content.width(), _line_h);
        y += _line_h;
    }
    bar_row->set_position(content.left(), y);
    bar_row->set_size(content.width(), _row_h);
    const qreal value_w = std::ceil(value_label->text_width());
    // The bar takes what the value leaves: content 200 wide and a value of 50 give 200 - 50 - 12 =
    // 138. In a very narrow panel the bar keeps its least width and the value runs past the right
    // edge.
    const qreal bar_w = std::max(bar->minimum_size().width(), content.width() - value_w - ROW_GAP);
    bar->set_position(0, (_row_h - bar->minimum_size().height()) / 2.0);
    bar->set_size(bar_w, bar->minimum_size().height());
    value_label->set_position(bar_w + ROW_GAP, 0);
    value_label->set_size(value_w, _row_h);
}

void ObjectivePanel::pointer_event(PointerEvent& event) {
    StyleBoxElement::pointer_event(event);
    // Fires on the press itself, without waiting for the release.
    if (event.is_primary_press()) {
        emit tapped(this);
    }
}
