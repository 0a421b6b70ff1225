#pragma once
// The part of a frame that did not change, kept as one picture of the whole target: an opaque
// backdrop covering the target and the items drawn over it that held still, each of them drawn
// under nothing that changes. A frame copies the picture and draws only the other items over it,
// which gives the same pixels as drawing every item in order. The picture is made once the same
// items have held still for two frames in a row, so that a frame of changes costs no more than it
// did without the picture; while its items hold still and lie over nothing drawn over it, it stands
// for them whatever else comes to hold still or starts to move.
#include "platform/scene/draw_list.h"
#include "platform/scene/draw_occlusion.h"

#include <QImage>
#include <unordered_map>
#include <vector>

class LayerCache {
public:
    enum class Use {
        None, // draw every item
        Make, // draw the kept items into picture(), then as Copy
        Copy, // copy picture() and draw only the items not kept
    };

    // What the frame about to paint `list` does: prints are the items' footprints, occlusion says
    // which are hidden and where; pixels, ratio and format are those of the target.
    Use plan(const DrawList& list, const std::vector<DrawFootprint>& prints, const DrawOcclusion& occlusion,
             const QSize& pixels, qreal ratio, QImage::Format format);
    // Which items the picture holds (after a plan that is not None).
    bool is_kept(size_t index) const { return _kept[index] != 0; }
    // The picture to draw the kept items into (Make, ready with the target's pixels, ratio and
    // format) or to copy (Copy).
    QImage& picture() { return _picture; }
    // The picture now holds the kept items.
    void made();
    // Forgets everything, the picture's pixels too.
    void clear();

private:
    // How many more items than the picture holds must hold still before a picture that still
    // stands is made again: making it costs about a frame drawn in full.
    static constexpr size_t REMAKE_GAIN = 24;

    struct Seen {
        DrawFootprint print;
        quint64 pass = 0;
        quint64 pictured = 0; // the picture's generation it is drawn in (0: none)
        quint64 changed = 0;  // the last pass it changed, came or went (0: never since it came)
        QRect reach;          // the pixels it changed while it kept changing
    };

    std::unordered_map<quint64, Seen> _seen; // each element's footprint the last frame it was drawn
    std::vector<char> _kept;
    std::vector<quint64> _held;     // the elements kept by the frame before, in order
    std::vector<quint64> _pictured; // the elements the picture holds, in order
    quint64 _generation = 0;        // of the picture; it holds nothing while _pictured is empty
    quint64 _pass = 0;
    bool _stood = false; // the frame before was drawn over the picture
    QImage _picture;
    QSize _pixels;
    qreal _ratio = 0.0;
    QImage::Format _format = QImage::Format_Invalid;
};
