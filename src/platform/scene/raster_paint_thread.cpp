/*
 * Chooses the thread for a repaint by engine, current thread and area, and returns only after the
 * paint has run.
 */
#include "platform/scene/raster_paint_thread.h"

#include <QPaintEngine>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

bool RasterPaintThread::goes_to_pool(const QPainter& painter, const QRegion& area, const QSize& size) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || area.isEmpty() || size.isEmpty()) {
        return false;
    }
    if (QThreadPool::globalInstance()->contains(QThread::currentThread())) {
        return false; // already there: its fills run in line
    }
    // The rectangles of a region don't overlap, so their sum is its area. On 1920 × 1080 the limit
    // is 103680 pixels: 320 × 320 goes to the pool, 330 × 330 does not.
    qint64 pixels = 0;
    for (const QRect& r : area) {
        pixels += qint64(r.width()) * r.height();
    }
    return double(pixels) <= MOST_SHARE * double(size.width()) * double(size.height());
}

bool RasterPaintThread::paint(const QPainter& painter, const QRegion& area, const QSize& size,
                              const std::function<void()>& paint) {
    if (goes_to_pool(painter, area, size)) {
        QSemaphore done;
        // With no free thread tryStart queues nothing and returns false, so the paint below runs
        // instead, never twice. The captured references stay valid because this function waits for
        // the release.
        if (QThreadPool::globalInstance()->tryStart([&paint, &done] {
                paint();
                done.release();
            })) {
            done.acquire(); // the caller's state is the painter's until the paint is over
            return true;
        }
    }
    paint();
    return false;
}
