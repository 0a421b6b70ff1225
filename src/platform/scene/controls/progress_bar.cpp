/*
 * Paints a background box, a fill box as wide as the share of the range reached and, if asked, the
 * rounded percentage. The fill and the text come from the same ratio(), so they agree.
 */
#include "platform/scene/controls/progress_bar.h"

#include "platform/scene/fonts.h"
#include "platform/scene/style_box_painter.h"
#include "platform/scene/text_drawing.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

ProgressBar::ProgressBar(Element* parent) : Control(parent) {
    _background.bg_color = QColor("#1B1F27");
    _background.border_color = QColor("#4A5163");
    _background.set_border_width_all(1);
    _background.set_corner_radius_all(6);
    _fill.bg_color = QColor("#C6A15B");
    _fill.set_corner_radius_all(6);
    _text_style.font = Fonts::font(13, true);
    _text_style.alignment = Qt::AlignCenter;
    _text_style.outline_size = 2;
}

void ProgressBar::set_value(qreal value) {
    // std::clamp needs its low limit first, while set_range() takes the limits in any order. NaN
    // and infinity fall back to the minimum.
    value = std::isfinite(value) ? std::clamp(value, std::min(_min, _max), std::max(_min, _max)) : _min;
    if (value != _value) {
        _value = value;
        queue_redraw();
    }
}

void ProgressBar::set_range(qreal minimum, qreal maximum) {
    _min = minimum;
    _max = maximum;
    // Fits the old value into the new range: 80 becomes 50 when the maximum drops to 50. The
    // redraw after it is needed even if the value stands, since the ratio may differ.
    set_value(_value);
    queue_redraw();
}

qreal ProgressBar::ratio() const {
    const qreal span = _max - _min;
    // A zero or reversed span gives 0 and avoids the division. A range of 20 to 120 with value 45
    // gives 0.25.
    return span > 0.0 ? std::clamp((_value - _min) / span, 0.0, 1.0) : 0.0;
}

void ProgressBar::set_show_percentage(bool show) {
    _show_percentage = show;
    queue_redraw();
    update_minimum_size();
}

void ProgressBar::set_background(const StyleBoxFlat& box) {
    _background = box;
    queue_redraw();
}

void ProgressBar::set_fill(const StyleBoxFlat& box) {
    _fill = box;
    queue_redraw();
}

QSizeF ProgressBar::own_minimum_size() const {
    return QSizeF(0, _show_percentage ? std::ceil(QFontMetricsF(_text_style.font).height()) : 6.0);
}

void ProgressBar::draw(QPainter& painter, const DrawState& state) {
    StyleBoxPainter::draw(painter, _background, rect(), state);
    const qreal r = ratio();
    if (r > 0.0) {
        QRectF filled = rect();
        filled.setWidth(filled.width() * r);
        StyleBoxPainter::draw(painter, _fill, filled, state);
    }
    if (_show_percentage) {
        TextDrawing::draw(painter, rect(), QString::number(std::lround(r * 100)) + u'%', _text_style, state);
    }
}
