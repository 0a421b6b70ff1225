/*
 * Draws one picture in the control's rectangle by a stretch mode, and reports the picture's size
 * as its minimum when asked to.
 */
#include "platform/scene/controls/picture_rect.h"

PictureRect::PictureRect(Element* parent) : Control(parent) {}

void PictureRect::set_picture(const QImage& picture) {
    _picture = picture;
    queue_redraw();
    update_minimum_size();
}

bool PictureRect::set_picture_path(const QString& packaged_path) {
    // A failed load also replaces the picture shown before, after which draw() paints nothing.
    set_picture(PictureDrawing::load(packaged_path));
    return !_picture.isNull();
}

void PictureRect::set_stretch(StretchMode mode) {
    _stretch = mode;
    queue_redraw();
}

void PictureRect::set_expand_to_picture(bool expand) {
    _expand_to_picture = expand;
    update_minimum_size();
}

QSizeF PictureRect::own_minimum_size() const {
    return _expand_to_picture ? QSizeF(_picture.size()) : QSizeF(0, 0);
}

void PictureRect::draw(QPainter& painter, const DrawState& state) {
    if (!_picture.isNull()) {
        PictureDrawing::draw(painter, _picture, rect(), _stretch, state);
    }
}

QRectF PictureRect::opaque_area() const {
    // An area is claimed only if _opacity accepts the picture, and then only the part the stretch
    // mode covers.
    return _opacity.of(_picture) ? PictureDrawing::covered(_stretch, QRectF(_picture.rect()), rect())
                                 : QRectF();
}
