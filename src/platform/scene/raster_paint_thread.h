#pragma once
// Runs a small repaint of the raster engine on one of the threads of the engine's own pool while
// the caller waits. Qt's raster engine hands every fill of more than a few dozen lines to that pool
// and waits for it, unless it already runs on one of its threads; for a repaint of a small part of
// the window those hand-offs cost more than the fills themselves. A large repaint (the pool's fills
// in parallel pay there), a painter of another engine, or a pool with no free thread paints on the
// calling thread. The repaint must not make objects, timers or notifications: the caller delivers
// those before.
#include <QRegion>
#include <QSize>
#include <functional>

class QPainter;

class RasterPaintThread {
public:
    // The share of the target's pixels up to which a repaint is run on the pool: a figure's idle
    // motion repaints about 1 % of a 1080p window; the lobby's larger parts keep the parallel fills.
    static constexpr double MOST_SHARE = 0.05;

    // Whether a repaint of `area` of a target of `size` through `painter` goes to the pool.
    static bool goes_to_pool(const QPainter& painter, const QRegion& area, const QSize& size);
    // Runs `paint` (which paints `area` through `painter`) where it costs least, and returns once it
    // has run. Says whether it ran on the pool.
    static bool paint(const QPainter& painter, const QRegion& area, const QSize& size,
                      const std::function<void()>& paint);
};
