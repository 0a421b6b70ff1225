#pragma once
// Pictures that are only moved and scaled, drawn on a raster target from copies already scaled to
// the whole device pixels they cover and copied untransformed: Qt's smooth transformed drawing costs
// several times a plain copy, for a token's frame as much as for a backdrop. A copy is made again
// only when its size in pixels changes. Small and large copies are kept within bounds of their own,
// so that hundreds of small ones never push out a backdrop, and a picture whose size changes every
// frame (a pulse) keeps only a few sizes, made in the memory of the ones it no longer shows.
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <functional>

class ScaledCopies {
public:
    // What a copy shows: the `source` part of the picture with that cache key, as prepared from its
    // `part` (a frame of a sheet, tinted alone) with a look (tint) of the caller's, 0 for the picture
    // as it is. A look that costs its preparing is kept even at the picture's own size: a tinted
    // backdrop is tinted once, not again whenever other tints have pushed it out of theirs.
    struct Look {
        qint64 picture = 0;
        QRectF part;
        QRectF source;
        quint64 look = 0;
    };
    // The picture to scale, made only when no copy is kept: `source` names the part to scale.
    struct Source {
        QImage picture;
        QRectF source;
    };

    // Draws what `look` shows into `target` (in the painter's coordinates) from its copy, made from
    // `make` when missing; false when it is to be drawn as it is: larger than a bound, not on a raster
    // target, or turned or mirrored. With `turned`, a turned picture too is drawn from a copy made
    // through its turn (for pictures that mostly hold their turn, as a fanned hand's backs do).
    static bool draw(QPainter& painter, const QRectF& target, const Look& look,
                     const std::function<Source()>& make, bool turned = false);
    // Puts `copy` (its `part`, all of it when null) untransformed with its corner at the device
    // pixel `at` (whole pixels) of a target with `dpr` device pixels per unit, without smoothing,
    // which only slows the painter: with it, even a plain copy takes its general path, several times
    // slower. The painter's transform and smoothing are given back.
    static void put(QPainter& painter, const QPointF& at, const QImage& copy, qreal dpr,
                    const QRectF& part = {});
    // The whole device pixels that something of `size` drawn through `linear` (a turn and scale
    // without a move) reaches, with a pixel to spare on every side: where a copy made through it
    // lies relative to where it is put.
    static QRect reach_of(const QTransform& linear, const QSizeF& size);
    static void clear();
    static qint64 kept_bytes();
    static int count();
};
