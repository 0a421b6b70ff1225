#pragma once
// Drawing of pictures into a rectangle: the stretch modes, a region of a sprite sheet (a grid
// frame), nine-slice pictures, all with the element's tint applied exactly.
#include "platform/scene/draw_state.h"

#include <QImage>
#include <QMarginsF>
#include <QPainter>
#include <QRectF>

enum class StretchMode { Scale, Tile, Keep, KeepCentered, KeepAspect, KeepAspectCentered, KeepAspectCovered };

class PictureDrawing {
public:
    // Where the source rectangle of a picture lands inside `rect` for a stretch mode; Tile gives the
    // whole rect (drawn tiled). Covered crops the source, so the picture keeps its aspect.
    struct Placement {
        QRectF target;
        QRectF source;
    };
    static Placement place(StretchMode mode, const QRectF& source, const QRectF& rect);
    // The part of `rect` that a picture drawn into it with a stretch mode covers.
    static QRectF covered(StretchMode mode, const QRectF& source, const QRectF& rect);

    // The frame of a sprite sheet cut into columns × rows, counted row by row from 0.
    static QRectF grid_frame(const QSizeF& sheet, int columns, int rows, int frame);

    static void draw(QPainter& painter, const QImage& picture, const QRectF& rect, StretchMode mode,
                     const DrawState& state, const QRectF& source = QRectF());
    // Nine-slice: the margins (in source pixels) keep their size, the edges and the middle stretch.
    static void draw_nine_slice(QPainter& painter, const QImage& picture, const QRectF& rect,
                                const QMarginsF& margins, const DrawState& state,
                                const QRectF& source = QRectF());
    // A packaged picture ("assets/..."), read once and shared while it is among the most recently
    // used within a bound of bytes; null when missing, unreadable or
    // when the path would leave the packaged folders.
    static QImage load(const QString& packaged_path);
    // The picture the state asks for: tinted when the tint is not plain white.
    static QImage for_state(const QImage& picture, const DrawState& state);
};
