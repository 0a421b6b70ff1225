/*
 * Lays out a name and an optional value pill inside a rounded panel. set_pair stores the texts,
 * picks the pill's least size, margin and font, and then runs _layout, which also runs on every
 * resize. The value panel's visibility is the shared switch: full_text, needed_width and _layout
 * count the value only while it shows. The tag does not widen itself; the owner can ask
 * needed_width.
 */
#include "ui/board/arena/counter_tag.h"

#include "platform/scene/fonts.h"
#include "platform/scene/style_box_painter.h"
#include "platform/scene/text_element.h"
#include "ui/board/arena/arena_layout.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal ROW_GAP = 12.0;
}

CounterTag::CounterTag(int h, int font, Element* parent)
    : StyleBoxElement(parent), _h(h), _font(font), _value_font(font) {
    StyleBoxFlat box = ArenaLayout::panel_sb(0, 99, 3, ArenaLayout::TEAL, ArenaLayout::PANEL_BG);
    // Whole-number division: a height of 54 gives 18 on the left and 10 on the right.
    box.content_margin_left = int(h / 3);
    box.content_margin_right = int(h / 5);
    set_style_box(box);
    set_pointer_mode(PointerMode::Consume);
    set_cursor_shape(CursorShape::Help);
    set_size(h * 4, h);

    name_label = new TextElement(this);
    name_label->set_name(QStringLiteral("NameLabel"));
    TextStyle name_style;
    name_style.font = ArenaLayout::font_at(font);
    name_style.colour = ArenaLayout::TAG_TEXT;
    name_style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    name_style.ellipsis = true;
    name_label->set_style(name_style);

    value_panel = new StyleBoxElement(ArenaLayout::flat_sb(ArenaLayout::TEAL, 99), this);
    value_panel->set_name(QStringLiteral("ValuePanel"));
    value_panel->hide();

    value_label = new TextElement(value_panel);
    value_label->set_name(QStringLiteral("ValueLabel"));
    TextStyle value_style;
    value_style.font = ArenaLayout::font_at(font);
    value_style.colour = ArenaLayout::TAG_VALUE_TEXT;
    value_style.alignment = Qt::AlignCenter;
    value_style.clip = false;
    value_label->set_style(value_style);

    connect(this, &Element::resized, this, &CounterTag::_layout);
    // The first set_size came before the connection, so the children are placed here once by hand.
    _layout();
}

// One or two characters get a square pill, 40 × 40 for a height of 54, with a font 4 larger.
// Longer values get a height of 38 and a margin of 14 at each end. The font must be set before
// _layout, which measures the value with it.
void CounterTag::set_pair(const QString& label_text, const QString& value_text) {
    name_label->set_text(label_text);
    value_label->set_text(value_text);
    value_panel->set_visible(!value_text.isEmpty());
    if (value_text.size() <= 2) {
        _value_min = QSizeF(_h - 14, _h - 14);
        _value_margin = 0.0;
        _value_font = _font + 4;
    } else {
        _value_min = QSizeF(0, _h - 16);
        _value_margin = 14.0;
        _value_font = _font;
    }
    value_label->set_font(ArenaLayout::font_at(_value_font));
    _layout();
    set_tooltip_text(full_text());
}

QString CounterTag::full_text() const {
    QString text = name_label->text();
    text.replace(QStringLiteral(" · "), QStringLiteral("\n"));
    if (value_panel->is_visible()) {
        text += QStringLiteral("  ") + value_label->text();
    }
    return text;
}

// The 28 is twice the long value's margin of 14, but short values get it too: a 40-wide circle
// reserves 80 with the gap, where _layout uses 52. The final 6 is slack against rounding.
int CounterTag::needed_width() const {
    qreal w = style_box().content_margin_left + style_box().content_margin_right +
              Fonts::text_width(name_label->text(), ArenaLayout::font_at(_font));
    if (value_panel->is_visible()) {
        const qreal vw = Fonts::text_width(value_label->text(), ArenaLayout::font_at(_value_font));
        w += ROW_GAP + std::max(_value_min.width(), vw) + 28;
    }
    return int(std::ceil(w)) + 6;
}

// The pill is fixed to the right end and centred vertically. The name takes what is left after a
// gap of 12, never below 0, and is set to end in an ellipsis when that is too narrow.
void CounterTag::_layout() {
    const QRectF content = StyleBoxPainter::content_rect(style_box(), rect());
    qreal name_w = content.width();
    if (value_panel->is_visible()) {
        const qreal vw = value_label->text_width() + 2 * _value_margin;
        const QSizeF pill(std::max(_value_min.width(), vw), _value_min.height());
        value_panel->set_size(pill);
        value_panel->set_position(content.right() - pill.width(),
                                  content.top() + (content.height() - pill.height()) / 2.0);
        value_label->set_position(_value_margin, 0);
        value_label->set_size(std::max(0.0, pill.width() - 2 * _value_margin), pill.height());
        name_w = std::max(0.0, content.width() - pill.width() - ROW_GAP);
    }
    name_label->set_position(content.topLeft());
    name_label->set_size(name_w, content.height());
}

void CounterTag::pointer_event(PointerEvent& event) {
    StyleBoxElement::pointer_event(event);
    // Fires on the press, not the release, after the base class has handled the event.
    if (event.is_primary_press()) {
        emit tapped(this);
    }
}
