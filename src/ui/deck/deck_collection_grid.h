#pragma once
// The studio's grid of collection tiles. It asks for the width of its widest tile only, not of all
// its columns, so the scroll area around it takes the width the window leaves and the studio sets
// the columns from the width the area gets.
#include "platform/scene/controls/grid_container.h"

class DeckCollectionGrid : public GridContainer {
    Q_OBJECT
public:
    explicit DeckCollectionGrid(int columns, Element* parent = nullptr);

protected:
    QSizeF own_minimum_size() const override;
};
