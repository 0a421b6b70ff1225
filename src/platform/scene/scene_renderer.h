#pragma once
// Paints a scene tree with QPainter (on the raster engine or OpenGL, whichever the painter's device
// uses): every element in drawing order with its transform, clip, tint, opacity and blending, and
// cached subtrees as one picture each. Also renders a tree into a picture (tests, screenshots).
#include "platform/scene/draw_list.h"

#include <QColor>
#include <QImage>
#include <QPainter>

class SceneTree;
class Element;

class SceneRenderer {
public:
    // Paints the whole tree; the caller has cleared the target. Marks the tree clean. scale maps
    // tree units to the painter's; device_pixel_ratio is what the painter's device adds on its own
    // (a high-DPI widget), so that cached pictures are made at the pixels they land on.
    void paint(SceneTree& tree, QPainter& painter, qreal scale = 1.0, qreal device_pixel_ratio = 1.0);
    // Paints only when something changed since the last paint; says whether it painted.
    bool paint_if_changed(SceneTree& tree, QPainter& painter, qreal scale = 1.0,
                          qreal device_pixel_ratio = 1.0);

    static QImage render(SceneTree& tree, const QSize& size, qreal device_pixel_ratio = 1.0,
                         const QColor& background = Qt::black);

    int last_item_count() const { return _last_items; }

private:
    void paint_list(const DrawList& list, QPainter& painter, int depth);
    void paint_cached(Element* element, const QTransform& transform, QPainter& painter, int depth);

    DrawList _list;
    int _last_items = 0;
    qreal _pixel_ratio = 1.0;
};
