#pragma once
// A horizontal progress bar with fully rounded ends: an empty track and a fill that runs from one
// colour at the left to another at the end of the fill. Takes no pointer input.
#include "platform/scene/element.h"

#include <QColor>
#include <QPolygonF>

class PillBar : public Element {
    Q_OBJECT
public:
    explicit PillBar(int h, Element* parent = nullptr);

    qreal ratio() const { return _ratio; }
    // Clamped to 0..1. The bar is drawn anew only when its fill's end moves by a device pixel (a
    // clock's bar that runs down every frame repaints a few times a second).
    void set_ratio(qreal ratio);
    // The ratio the bar is drawn with.
    qreal drawn_ratio() const { return _drawn_ratio; }
    QColor fill_a() const { return _fill_a; }
    QColor fill_b() const { return _fill_b; }
    QColor track() const { return _track; }
    void set_colors(const QColor& a, const QColor& b);
    QSizeF minimum_size() const { return QSizeF(10, _h); }

    // The pill of width x and height h as 18 points: the left end from the bottom through its
    // leftmost point to the top, then the right end from the top to the bottom.
    static QPolygonF outline(qreal x, qreal h);
    // The width drawn filled for a fill of fw: none below 1, never less than a whole rounded end.
    static qreal filled_width(qreal w, qreal h, qreal ratio);

    void draw(QPainter& painter, const DrawState& state) override;

private:
    int _h;
    // The fill's end in device pixels for a ratio.
    qreal fill_pixels(qreal ratio) const;

    qreal _ratio = 0.0;
    qreal _drawn_ratio = 0.0;
    QColor _fill_a;
    QColor _fill_b;
    QColor _track{255, 255, 255, 41};
};
