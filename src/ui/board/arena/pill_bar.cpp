/*
 * Paints a rounded track and a fill over it, and avoids repaints that would not show. set_ratio
 * keeps the exact ratio but passes it on to the drawn one only when the difference is visible;
 * draw uses the drawn one. The repaint test and the painting share filled_width, so both agree on
 * where the fill ends.
 */
#include "ui/board/arena/pill_bar.h"

#include "platform/scene/scene_tree.h"
#include "ui/board/arena/arena_layout.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

PillBar::PillBar(int h, Element* parent)
    : Element(parent), _h(h), _fill_a(ArenaLayout::TEAL), _fill_b(ArenaLayout::TEAL) {
    _track.setAlphaF(0.16);
    set_size(10, h);
    connect(this, &Element::resized, this, [this] { _drawn_ratio = _ratio; }); // redrawn anyway
}

qreal PillBar::fill_pixels(qreal ratio) const {
    const SceneTree* t = tree();
    const qreal device = SceneTree::device_pixels_per_unit(t);
    return filled_width(size().width(), size().height(), ratio) * device * std::abs(global_scale().x());
}

void PillBar::set_ratio(qreal ratio) {
    // NaN is turned into 0 first, because clamp would let it through and it never compares equal
    // to the stored ratio.
    const qreal r = std::isnan(ratio) ? 0.0 : std::clamp(ratio, 0.0, 1.0);
    if (r == _ratio) {
        return;
    }
    _ratio = r;
    const qreal now = fill_pixels(r);
    const qreal drawn = fill_pixels(_drawn_ratio);
    // Measured against the last drawn ratio, so small steps add up: on a bar 200 device pixels
    // wide, going from 0.500 to 0.503 moves 0.6 and waits, then 0.506 makes 1.2 and repaints. A
    // fill that appears or vanishes, and the exact ends 0 and 1, repaint at once.
    if (std::abs(now - drawn) >= 1.0 || (now > 0.0) != (drawn > 0.0) || r == 0.0 || r == 1.0) {
        _drawn_ratio = r;
        queue_redraw();
    }
}

void PillBar::set_colors(const QColor& a, const QColor& b) {
    if (a != _fill_a || b != _fill_b) {
        _fill_a = a;
        _fill_b = b;
        queue_redraw();
    }
}

QPolygonF PillBar::outline(qreal x, qreal h) {
    // A pill narrower than its height gets half its width as horizontal radius, so its ends become
    // half ellipses: x 6 and h 10 give radii 3 and 5.
    const qreal r = x < h ? x / 2.0 : h / 2.0;
    const qreal ry = h / 2.0;
    QPolygonF points;
    points.reserve(18);
    // Angles measured from straight down, turning through the leftmost point to straight up.
    for (int i = 0; i <= 8; ++i) {
        const qreal a = M_PI / 2.0 + M_PI * i / 8.0; // 90° (down) to 270° (up), y downward
        points << QPointF(r + r * std::cos(a), ry + ry * std::sin(a));
    }
    for (int i = 0; i <= 8; ++i) {
        const qreal a = -M_PI / 2.0 + M_PI * i / 8.0; // up, through the rightmost point, to down
        points << QPointF(x - r + r * std::cos(a), ry + ry * std::sin(a));
    }
    return points;
}

qreal PillBar::filled_width(qreal w, qreal h, qreal ratio) {
    const qreal fw = w * ratio;
    if (fw < 1.0) {
        return 0.0;
    }
    // With w 100 and h 10, ratio 0.005 gives 0, 0.03 is raised from 3 to 10, and 0.5 gives 50. The
    // inner min keeps the fill inside a bar narrower than it is high.
    return std::max(fw, std::min(h, w));
}

void PillBar::draw(QPainter& painter, const DrawState& state) {
    const qreal w = size().width();
    const qreal h = size().height();
    if (w <= 0 || h <= 0) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(state.apply(_track));
    painter.drawPolygon(outline(w, h));
    const qreal fill = filled_width(w, h, _drawn_ratio);
    if (fill > 0) {
        // The colour runs with x from the left edge to the end of the fill.
        QLinearGradient gradient(0, 0, w * _drawn_ratio, 0);
        gradient.setColorAt(0, state.apply(_fill_a));
        gradient.setColorAt(1, state.apply(_fill_b));
        painter.setBrush(gradient);
        painter.drawPolygon(outline(fill, h));
    }
    painter.restore();
}
