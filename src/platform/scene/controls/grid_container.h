#pragma once
// A grid of a set number of columns, filled row by row: each column as wide as its widest child,
// each row as high as its highest, with separations; columns and rows holding an expanding child
// share the extra space.
#include "platform/scene/controls/container.h"

class GridContainer : public Container {
    Q_OBJECT
public:
    explicit GridContainer(int columns = 1, Element* parent = nullptr);

    int columns() const { return _columns; }
    void set_columns(int columns);
    void set_separation(qreal horizontal, qreal vertical);

protected:
    QSizeF own_minimum_size() const override;
    void layout_children() override;

private:
    LayoutMath::Grid compute(const std::vector<Control*>& controls) const;

    int _columns = 1;
    qreal _h_separation = 4.0;
    qreal _v_separation = 4.0;
};
