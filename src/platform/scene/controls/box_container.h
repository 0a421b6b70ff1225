#pragma once
// A column or a row: children one after another with a separation, sharing the length by their
// size flags and stretch ratios; across, each child fills the container or sits at its minimum.
#include "platform/scene/controls/container.h"

class BoxContainer : public Container {
    Q_OBJECT
public:
    enum class Orientation { Vertical, Horizontal };

    explicit BoxContainer(Orientation orientation = Orientation::Vertical, Element* parent = nullptr);
    static BoxContainer* column(Element* parent = nullptr, qreal separation = 4.0);
    static BoxContainer* row(Element* parent = nullptr, qreal separation = 4.0);

    bool is_vertical() const { return _orientation == Orientation::Vertical; }
    qreal separation() const { return _separation; }
    void set_separation(qreal separation);
    BoxAlignment alignment() const { return _alignment; }
    void set_alignment(BoxAlignment alignment);

protected:
    QSizeF own_minimum_size() const override;
    void layout_children() override;

private:
    Orientation _orientation;
    qreal _separation = 4.0;
    BoxAlignment _alignment = BoxAlignment::Begin;
};
