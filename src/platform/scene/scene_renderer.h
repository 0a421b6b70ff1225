#pragma once
// Paints a scene tree with QPainter (on the raster engine or OpenGL, whichever the painter's device
// uses): every element in drawing order with its transform, clip, tint, opacity and blending, and
// cached subtrees as one picture each; on the raster engine what held still over an opaque backdrop
// comes from one kept picture of the frame, and nothing hidden under an opaque picture is drawn.
// Also renders a tree into a picture (tests, screenshots).
#include "platform/scene/draw_list.h"
#include "platform/scene/layer_cache.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <unordered_map>
#include <vector>

class SceneTree;
class Element;

class SceneRenderer {
public:
    // Paints the whole tree; the caller has cleared the target. Marks the tree clean. scale maps
    // window units to the painter's (the tree's content scale maps its units to the window's first);
    // device_pixel_ratio is what the painter's device adds on its own
    // (a high-DPI widget), so that cached pictures are made at the pixels they land on.
    void paint(SceneTree& tree, QPainter& painter, qreal scale = 1.0, qreal device_pixel_ratio = 1.0);
    // Paints only what lies in `area` (target units, the painter untransformed): the part a window
    // repaints. Marks the tree clean once the whole target shows the tree as it is.
    void paint_area(SceneTree& tree, QPainter& painter, const QRegion& area, qreal device_pixel_ratio = 1.0);
    // The part of a target of `size` (window units) whose pixels differ from what paint_area last
    // left on it: every element whose placement, tint, order, clip or drawing changed, where it was
    // and where it is, and what a paint of only a part left out. All of it the first time, after a
    // change of size, after a paint(), or when an element that draws without a size of its own,
    // and says nothing of where it draws (Element::drawn_area), changed. Asking changes nothing:
    // only painting does.
    QRegion damage(SceneTree& tree, const QSize& size);
    // Paints only when something changed since the last paint; says whether it painted.
    bool paint_if_changed(SceneTree& tree, QPainter& painter, qreal scale = 1.0,
                          qreal device_pixel_ratio = 1.0);

    // The tree shown in a window of `size` (which the tree takes as its window size).
    static QImage render(SceneTree& tree, const QSize& size, qreal device_pixel_ratio = 1.0,
                         const QColor& background = Qt::black);

    int last_item_count() const { return _last_items; }
    // How many of them the last paint drew one by one: the others were hidden under an opaque
    // picture, drew nothing or came from the kept picture of what held still.
    int last_drawn_count() const { return _last_drawn; }

    // Qt's raster engine splits large drawings over its thread pool: up to two threads that pays,
    // beyond that (and on virtual machines) the wake-ups cost more than they save.
    static void configure_raster_threads();

private:
    // A frame's list: what is hidden is left out, what held still comes from the kept picture.
    void paint_frame(const DrawList& list, QPainter& painter, const QRegion* area);
    // The items of a list not marked in `skip` (nothing: all of them).
    void paint_list(const DrawList& list, QPainter& painter, int depth, const QRegion* area = nullptr,
                    const std::vector<char>* skip = nullptr);
    void paint_cached(Element* element, const QTransform& transform, QPainter& painter, int depth);
    // Draws a cached picture from its pose picture (made again when its look, turn or scale
    // changes); false when it is to be drawn transformed instead.
    bool draw_posed(Element* element, const QImage& picture, const QRectF& bounds,
                    const QTransform& transform, QPainter& painter);

    struct Shown {
        DrawFootprint print;
        quint64 seen = 0; // the last pass that found it
        int order = 0;    // its place in the drawing order
    };
    // An element shown before and now.
    struct Kept {
        int order = 0; // its place in the drawing order before
        bool moved = false;
        QRectF before;
        bool before_everywhere = false;
        QRectF now;
        bool now_everywhere = false;
    };
    // Elements drawn in visible steps that moved by less than a device pixel and changed their tint
    // by less than 1/128 since they were shown are drawn as they were shown.
    void hold_small_moves(DrawList& list) const;
    // Where `list` draws otherwise than what was shown on a target of `size`. Remembers what it
    // found of each item, for take_changes().
    QRegion changes(const DrawList& list, const QSize& size);
    // `list`, which the last changes() compared, is what is shown from now on.
    void take_changes(const DrawList& list, const QSize& size);
    // The elements kept by the last pass that are drawn in another order against the others.
    std::vector<Kept> reordered() const;
    DrawList _list;
    DrawList _damage_list;
    // The tree's change count and scale when _damage_list was built: a paint right after reuses it.
    quint64 _damage_list_changes = 0;
    qreal _damage_list_scale = 0.0;
    qreal _damage_list_ratio = 0.0;            // the device pixel ratio its small moves were held at
    std::unordered_map<quint64, Shown> _shown; // what the target shows, by element
    std::vector<Shown*> _found; // by item of the list changes() compared: what was shown of it, or null
    QRegion _damage_changed;    // what changes() found for _damage_list
    QSize _damage_size;
    std::vector<Kept> _kept;
    QSize _shown_size;
    QRegion _stale; // where the target shows something older than what was shown
    quint64 _pass = 0;
    int _last_items = 0;
    int _last_drawn = 0;
    qreal _pixel_ratio = 1.0;
    QSizeF _target_size; // of the frame being painted, in the painter's units
    LayerCache _layers;
};
