/*
 * Lays out and paints one or two rows of diamonds. set_counts stores the counts and sizes the
 * element; draw later works out the layout again from the same total, gem and gap and asks diamond
 * for the corners of each index. Both go through the static layout function, so the room the
 * element takes and the places of the diamonds agree.
 */
#include "ui/board/arena/mana_gems.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

ManaGems::ManaGems(qreal gem_size, qreal gem_gap, Element* parent)
    : Element(parent), gem(gem_size), gap(gem_gap) {}

ManaGems::Layout ManaGems::layout(int total, qreal gem, qreal gap) {
    Layout l;
    if (total <= 0) {
        return l;
    }
    qreal side = gem;
    qreal g = gap;
    if (total > 5) {
        l.rows = 2;
        // Rounded up, so an odd total leaves the lower row one short: 7 gives 4 above and 3 below,
        // both rows starting at the same left edge.
        l.per_row = (total + 1) / 2;
        side = gem * 0.62;
        g = gap * 0.55;
    } else {
        l.rows = 1;
        l.per_row = total;
    }
    l.diagonal = side * 1.4142;
    l.step = l.diagonal + 0.6 * g;
    // The 4.0 between rows must match the one in diamond. Five gems of 23 with gap 14 have a
    // diagonal of 32.5 and a step of 40.9, so the row is 196.2 wide.
    l.size = QSizeF((l.per_row - 1) * l.step + l.diagonal, l.rows * l.diagonal + (l.rows - 1) * 4.0);
    return l;
}

QPolygonF ManaGems::diamond(const Layout& l, int i, qreal element_height) {
    // Needs per_row above 0, which an empty layout lacks; draw returns before it gets here.
    const int row = i / l.per_row;
    const int col = i % l.per_row;
    const qreal top = (element_height - l.size.height()) / 2.0;
    const qreal half = l.diagonal / 2.0;
    const QPointF c(col * l.step + half, top + row * (l.diagonal + 4.0) + half);
    return QPolygonF(
        {c + QPointF(0, -half), c + QPointF(half, 0), c + QPointF(0, half), c + QPointF(-half, 0)});
}

void ManaGems::set_counts(int cur, int mx) {
    full = cur;
    // A count above the maximum widens the total, so 6 of 5 shows six lit diamonds.
    total = std::max(cur, mx);
    _min_size = layout(total, gem, gap).size;
    // Without a container to lay it out, the element takes its least size; an owner may enlarge it.
    set_size(_min_size);
    queue_redraw();
}

void ManaGems::draw(QPainter& painter, const DrawState& state) {
    const Layout l = layout(total, gem, gap);
    if (l.rows == 0) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QColor unlit(0x2F, 0x86, 0xD6);
    unlit.setAlphaF(0.18);
    QPen pen(state.apply(QColor(0xBF, 0xEF, 0xFF)), 2.0);
    pen.setJoinStyle(Qt::MiterJoin);
    for (int i = 0; i < total; ++i) {
        const QPolygonF d = diamond(l, i, size().height());
        if (i < full) {
            // Top, sides and bottom colours blend across the face: along the vertical axis.
            QLinearGradient g(d[0], d[2]);
            g.setColorAt(0.0, state.apply(QColor(0x9E, 0xE7, 0xFF)));
            g.setColorAt(0.5, state.apply(QColor(0x66, 0xB6, 0xEA)));
            g.setColorAt(1.0, state.apply(QColor(0x2F, 0x86, 0xD6)));
            painter.setBrush(g);
        } else {
            painter.setBrush(state.apply(unlit));
        }
        painter.setPen(pen);
        painter.drawPolygon(d);
    }
    painter.restore();
}
