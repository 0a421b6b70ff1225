/*
 * Builds and draws the text tip. The constructor measures the wrapped text and sets the panel's
 * size from it; draw() then paints the panel first and the text over it, inside the content
 * rectangle. TooltipLayer keeps track of the tip shown, so current() and hide_current() ask there.
 */
#include "platform/scene/tooltip.h"

#include "platform/scene/fonts.h"
#include "platform/scene/style_box_painter.h"
#include "platform/scene/text_drawing.h"
#include "platform/scene/tooltip_layer.h"

#include <QFontMetricsF>
#include <cmath>

StyleBoxFlat Tooltip::default_style_box() {
    StyleBoxFlat box;
    box.bg_color = QColor(0x14, 0x17, 0x1E, 0xF0);
    box.border_color = QColor("#C6A15B");
    box.set_border_width_all(1);
    box.set_corner_radius_all(6);
    box.shadow_color = QColor(0, 0, 0, 0x80);
    box.shadow_size = 6;
    box.content_margin_left = 10;
    box.content_margin_top = 6;
    box.content_margin_right = 10;
    box.content_margin_bottom = 6;
    return box;
}

Tooltip* Tooltip::current() {
    return qobject_cast<Tooltip*>(TooltipLayer::shown());
}

// Takes away a built tip too, for which current() gives null.
void Tooltip::hide_current() {
    TooltipLayer::hide_shown();
}

Tooltip::Tooltip(const QString& text) : Element(nullptr), _text(text), _box(default_style_box()) {
    _style.font = Fonts::font(14);
    _style.colour = QColor("#F2EBDD");
    _style.wrap = true;
    _style.alignment = Qt::AlignLeft | Qt::AlignTop;
    const QFontMetricsF metrics(_style.font);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, MAX_WIDTH, 1e6), Qt::TextWordWrap, text);
    // A 100 × 100 sample shows how much the box takes off: if 80 of the width is left, text 200.4
    // wide gives 221.4 and a panel 222 wide. The extra 1 leaves slack for the line breaking done
    // in drawing.
    const QRectF content = StyleBoxPainter::content_rect(_box, QRectF(0, 0, 100, 100));
    set_size(std::ceil(bounds.width() + 100 - content.width() + 1),
             std::ceil(bounds.height() + 100 - content.height()));
    set_name(QStringLiteral("Tooltip"));
}

void Tooltip::draw(QPainter& painter, const DrawState& state) {
    StyleBoxPainter::draw(painter, _box, rect(), state);
    TextDrawing::draw(painter, StyleBoxPainter::content_rect(_box, rect()), _text, _style, state);
}
