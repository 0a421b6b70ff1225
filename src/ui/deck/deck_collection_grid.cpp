/*
 * With tiles 150 and 180 wide, the minimum width is 180 whatever the column count; the minimum
 * height stays the base grid's.
 */
#include "ui/deck/deck_collection_grid.h"

#include <algorithm>

DeckCollectionGrid::DeckCollectionGrid(int columns, Element* parent) : GridContainer(columns, parent) {}

QSizeF DeckCollectionGrid::own_minimum_size() const {
    qreal widest = 0.0;
    for (Control* child : laid_out_children()) {
        widest = std::max(widest, child->minimum_size().width());
    }
    return QSizeF(widest, GridContainer::own_minimum_size().height());
}
