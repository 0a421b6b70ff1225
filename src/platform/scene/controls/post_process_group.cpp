/*
 * Rewrites the group's cached picture pixel by pixel with a supplied program; a new program or a
 * changed parameter marks the cache dirty, so the picture is processed again.
 */
#include "platform/scene/controls/post_process_group.h"

PostProcessGroup::PostProcessGroup(Element* parent, qreal margin) : CompositingGroup(parent, margin) {}

void PostProcessGroup::set_program(PixelProgram program) {
    _program = std::move(program);
    _mark_cache_dirty();
    queue_redraw();
}

void PostProcessGroup::set_parameter(const QString& name, const QVariant& value) {
    // value() gives an invalid QVariant for a missing name, so contains() tells a first set to an
    // invalid value from no change.
    if (_parameters.value(name) == value && _parameters.contains(name)) {
        return;
    }
    _parameters.insert(name, value);
    _mark_cache_dirty();
    queue_redraw();
}

void PostProcessGroup::process_cache_picture(QImage& picture) {
    if (!_program || picture.isNull()) {
        return;
    }
    if (picture.format() != QImage::Format_ARGB32_Premultiplied) {
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    const int w = picture.width();
    const int h = picture.height();
    // Dividing by w - 1 puts the last column at 1: a width of 5 steps by 0.25. A side of one pixel
    // stays at 0.
    const qreal sx = w > 1 ? 1.0 / (w - 1) : 0.0;
    const qreal sy = h > 1 ? 1.0 / (h - 1) : 0.0;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            line[x] = _program(line[x], QPointF(x * sx, y * sy), _parameters);
        }
    }
}
