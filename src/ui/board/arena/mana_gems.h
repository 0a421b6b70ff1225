#pragma once
// The mana diamonds: one row of up to five, or two rows of smaller ones, the first `full` lit.
// Takes no room and draws nothing while the total is 0. Takes no pointer input.
#include "platform/scene/element.h"

#include <QPolygonF>
#include <vector>

class ManaGems : public Element {
    Q_OBJECT
public:
    ManaGems(qreal gem_size = 23, qreal gem_gap = 14, Element* parent = nullptr);

    int full = 0;
    int total = 0;
    qreal gem = 23;
    qreal gap = 14;

    void set_counts(int cur, int mx);
    QSizeF minimum_size() const { return _min_size; }

    struct Layout {
        int per_row = 0;
        int rows = 0;
        qreal diagonal = 0; // a diamond's width and height
        qreal step = 0;     // from one diamond's centre to the next along a row
        QSizeF size{0, 0};
    };
    static Layout layout(int total, qreal gem, qreal gap);
    // Diamond i of the total as four points (top, right, bottom, left), in an element of that height.
    static QPolygonF diamond(const Layout& layout, int i, qreal element_height);

    void draw(QPainter& painter, const DrawState& state) override;

private:
    QSizeF _min_size{0, 0};
};
