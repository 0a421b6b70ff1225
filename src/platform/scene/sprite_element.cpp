/*
 * Shows a picture, or one cell of a sprite sheet, in the element's rectangle. Setters store the
 * state that draw() reads later; source_rect() turns region, grid and frame into the part of the
 * picture to show, and sizing, drawing and the area queries work from it. Sizing to the picture
 * uses the region and grid in force at that moment, so set those first.
 */
#include "platform/scene/sprite_element.h"

#include <algorithm>

SpriteElement::SpriteElement(Element* parent) : Element(parent) {}

void SpriteElement::set_picture(const QImage& picture, bool size_to_picture) {
    _picture = picture;
    if (size_to_picture) {
        fit_size();
    }
    queue_redraw();
}

bool SpriteElement::set_picture_path(const QString& packaged_path, bool size_to_picture) {
    set_picture(PictureDrawing::load(packaged_path), size_to_picture);
    return !_picture.isNull();
}

void SpriteElement::fit_size() {
    // With no grid, a 100 by 50 picture gives that size, and a centred sprite gets the offset
    // (-50, -25).
    const QSizeF s = source_rect().size();
    set_size(s);
    if (_centered) {
        set_offset(QPointF(-s.width() / 2, -s.height() / 2));
    }
}

void SpriteElement::set_stretch(StretchMode mode) {
    _stretch = mode;
    queue_redraw();
}

void SpriteElement::set_region(const QRectF& source) {
    _region = source;
    queue_redraw();
}

void SpriteElement::set_grid(int columns, int rows) {
    _columns = std::max(1, columns);
    _rows = std::max(1, rows);
    // Frame 7 of a 4 by 2 grid becomes 3 when the grid shrinks to 2 by 2. Both counts are at least
    // 1, so the upper bound never falls below 0, as std::clamp requires.
    _frame = std::clamp(_frame, 0, frame_count() - 1);
    queue_redraw();
}

void SpriteElement::set_frame(int frame) {
    frame = std::clamp(frame, 0, frame_count() - 1);
    if (frame != _frame) {
        _frame = frame;
        queue_redraw();
    }
}

void SpriteElement::set_nine_slice(const QMarginsF& margins) {
    _nine_slice = margins;
    _nine = !margins.isNull();
    queue_redraw();
}

void SpriteElement::set_centered(bool centered) {
    _centered = centered;
    set_offset(centered ? QPointF(-size().width() / 2, -size().height() / 2) : QPointF(0, 0));
}

void SpriteElement::set_smooth(bool smooth) {
    _smooth = smooth;
    queue_redraw();
}

QRectF SpriteElement::source_rect() const {
    // A region of zero width and height, wherever it lies, stands for the whole picture.
    const QRectF base = _region.isNull() ? QRectF(_picture.rect()) : _region;
    if (_columns == 1 && _rows == 1) {
        return base;
    }
    // The cell is worked out from (0, 0) and then moved to the region's corner, so the grid
    // divides the region and not the whole picture.
    return PictureDrawing::grid_frame(base.size(), _columns, _rows, _frame).translated(base.topLeft());
}

void SpriteElement::draw(QPainter& painter, const DrawState& state) {
    if (_picture.isNull()) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, _smooth);
    // A rectangle whose edges show nothing is drawn without antialiasing them: the same look.
    const bool plain_edges = painter.testRenderHint(QPainter::Antialiasing) && clear_edged();
    if (plain_edges) {
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    if (_nine) {
        PictureDrawing::draw_nine_slice(painter, _picture, rect(), _nine_slice, state, source_rect());
    } else {
        PictureDrawing::draw(painter, _picture, rect(), _stretch, state, source_rect());
    }
    // The painter belongs to the caller, so the hint switched off above is put back.
    if (plain_edges) {
        painter.setRenderHint(QPainter::Antialiasing, true);
    }
    if (!_smooth) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
}

bool SpriteElement::clear_edged() const {
    // Nine slices and tiles meet inside the rectangle, and a covering crop's edges lie inside the
    // picture.
    if (_nine || _stretch == StretchMode::Tile || _stretch == StretchMode::KeepAspectCovered) {
        return false;
    }
    return _edges.of(_picture, source_rect());
}

std::optional<QRectF> SpriteElement::drawn_area() const {
    if (_picture.isNull()) {
        return QRectF();
    }
    // Slices and tiles fill the whole rectangle, so no placement is needed.
    if (_nine || _stretch == StretchMode::Tile) {
        return rect();
    }
    return PictureDrawing::place(_stretch, source_rect(), rect()).target;
}

QRectF SpriteElement::opaque_area() const {
    // Nine slices meet on fractional edges, where antialiasing lets a little through.
    if (_nine || !_opacity.of(_picture)) {
        return QRectF();
    }
    return PictureDrawing::covered(_stretch, source_rect(), rect());
}
