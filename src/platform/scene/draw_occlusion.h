#pragma once
// Which items of a frame lie wholly under a later item that is opaque where they draw (they need
// not be drawn at all), and whether the frame starts with a backdrop: an opaque item that covers the
// whole target under everything else that is drawn.
#include "platform/scene/draw_list.h"

#include <QRect>
#include <QSizeF>
#include <vector>

class DrawOcclusion {
public:
    // target: the target's size in the list's units; ratio: device pixels per unit.
    DrawOcclusion(const DrawList& list, const std::vector<DrawFootprint>& prints, const QSizeF& target,
                  qreal ratio);

    bool is_hidden(size_t index) const { return _hidden[index] != 0; }
    const std::vector<char>& hidden() const { return _hidden; }
    // The first item drawn when it is such a backdrop, or -1.
    int backdrop() const { return _backdrop; }
    // Where an item can change pixels on the target, in device pixels.
    QRect pixels_of(const DrawFootprint& print) const;

private:
    // The device pixels an item covers opaquely, whole pixels only.
    QRect opaque_pixels(const DrawItem& item) const;

    std::vector<char> _hidden;
    int _backdrop = -1;
    QRect _target;
    qreal _ratio = 1.0;
};
