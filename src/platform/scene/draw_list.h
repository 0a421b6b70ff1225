#pragma once
// The elements of a tree flattened in drawing order: each with its transform to the target, its
// tint, its drawing order and the clip it is drawn under. Built each painted frame (and for
// hit-testing); sorted by drawing order, ties in tree order.
#include <QPainterPath>
#include <QTransform>
#include <QVector4D>
#include <vector>

class Element;

struct DrawClip {
    QTransform transform; // from the clipping element's coordinates to the target
    QPainterPath path;    // in the clipping element's coordinates
    int parent = -1;      // the clip this one lies inside
};

struct DrawItem {
    Element* element = nullptr;
    QTransform transform;
    QVector4D tint{1, 1, 1, 1}; // the element's drawing tint; alpha is its opacity
    int layer = 0;
    int z = 0;
    int clip = -1;
    bool cached_picture = false; // draw the element's cached subtree picture
    bool inside_cache = false;   // part of an ancestor's cached picture (hit-testing only)
    bool stepped = false;        // drawn in visible steps (Element::is_drawn_in_steps)

    // The tint it is drawn with: drawn in steps, its red, green and blue in steps of 1/128.
    QVector4D drawn_tint() const;
};

// Where one item changes pixels on the target, and what its pixels depend on: two items of one
// element with the same footprint draw the same pixels.
struct DrawFootprint {
    QTransform transform;
    QVector4D tint;
    QRectF bounds;
    QRectF clip; // what its clips let through
    QPainterPath clip_path;
    QTransform clip_transform;
    QRectF area; // where it can change pixels: its bounds inside its clip
    int layer = 0;
    int z = 0;
    quint32 serial = 0;
    bool unbounded = false;
    bool clipped = false;
    bool everywhere = false;    // unbounded and unclipped: it may draw anywhere
    bool content_stale = false; // a cached subtree whose picture is to be made again
    // Whether this item draws what an earlier footprint of its element drew.
    bool draws_as(const DrawFootprint& before) const;
};

class DrawList {
public:
    enum class Mode {
        Render,       // cached subtrees become one item each
        HitTest,      // every element, caches expanded
        CacheContent, // the subtree of a cached root, without its top-level descendants
    };

    void build(Element* root, const QTransform& base, Mode mode);
    void clear();

    std::vector<DrawItem> items;
    std::vector<DrawClip> clips;

    // Whether a point of the target lies inside the clip (and all clips around it).
    bool clip_contains(int clip, const QPointF& target_point) const;
    // Where the clip and every clip around it let drawing through, on the target.
    QRectF clip_bounds(int clip) const;
    // Where an item's drawing lands on the target; unbounded when its element draws without a size
    // of its own (points, custom drawing) and says nothing of where, so nothing can be said of it.
    static QRectF bounds_of(const DrawItem& item, bool* unbounded);
    DrawFootprint footprint(size_t index) const;
    // Works out every item's footprint once, after the items are final (built, small moves held),
    // for the change test and the paint that follows to share.
    void take_footprints();

    std::vector<DrawFootprint> footprints; // by item, after take_footprints()

private:
    void visit(Element* e, const QTransform& parent_global, const QVector4D& parent_tint, int parent_z,
               int parent_layer, int clip, bool inside_cache, bool is_root, bool stepped);

    struct SortKey {
        int layer;
        int z;
        quint32 index; // in tree order
    };

    QTransform _base;
    Mode _mode = Mode::Render;
    std::vector<SortKey> _keys;
    std::vector<DrawItem> _sorted;
    size_t _order = 0;
};
