#pragma once
// A second of a screen as the raster window shows it: 60 frames of the stepped clock, each painting
// only what changed into a picture of the tree's size, as the window does at the end of every
// frame, on the thread the window paints such a part on. Tells the CPU the second cost the whole process
// (every thread) and how many frames painted.
#include "platform/scene/element.h"
#include "platform/scene/raster_paint_thread.h"
#include "platform/scene/scene_renderer.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"

#include <QImage>
#include <QPainter>
#include <ctime>

class WindowFrames {
public:
    static constexpr int FRAMES_PER_SECOND = 60;

    explicit WindowFrames(SceneTree& tree)
        : _tree(tree), _target(tree.size().toSize(), QImage::Format_ARGB32_Premultiplied) {}

    static double process_cpu_seconds() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    }

    // One frame: the clock's step, then the repaint of what it changed (of the whole window when
    // `whole`, changed or not). Says whether it painted.
    bool frame(bool whole = false) {
        FrameClock::instance().step(1.0 / FRAMES_PER_SECOND);
        if (!whole && !_tree.is_dirty()) {
            return false;
        }
        const QRegion part = whole ? QRegion(_target.rect()) : _renderer.damage(_tree, _target.size());
        if (part.isEmpty()) {
            _tree.clear_dirty();
            return false;
        }
        QPainter painter(&_target);
        Element::_deliver_entering();
        RasterPaintThread::paint(painter, part, _target.size(), [&] {
            for (const QRect& r : part) {
                painter.fillRect(r, Qt::black);
            }
            _renderer.paint_area(_tree, painter, part);
        });
        ++_paints;
        _painted_pixels += area_of(part);
        return true;
    }

    // A second of frames; returns its CPU seconds.
    double second() {
        const double start = process_cpu_seconds();
        for (int i = 0; i < FRAMES_PER_SECOND; ++i) {
            frame();
        }
        return process_cpu_seconds() - start;
    }

    int paints() const { return _paints; }
    // The share of the window the paints covered, on average per paint.
    double painted_share() const {
        return _paints ? double(_painted_pixels) / _paints / (double(_target.width()) * _target.height())
                       : 0.0;
    }
    void reset_counts() {
        _paints = 0;
        _painted_pixels = 0;
    }

private:
    static qint64 area_of(const QRegion& region) {
        qint64 total = 0;
        for (const QRect& r : region) {
            total += qint64(r.width()) * r.height();
        }
        return total;
    }

    SceneTree& _tree;
    SceneRenderer _renderer;
    QImage _target;
    int _paints = 0;
    qint64 _painted_pixels = 0;
};
