#pragma once
// A picture as a control: drawn in its rectangle with a stretch mode; its minimum size is the
// picture's unless it is set to shrink.
#include "platform/scene/controls/control.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/picture_opacity.h"

#include <QImage>

class PictureRect : public Control {
    Q_OBJECT
public:
    explicit PictureRect(Element* parent = nullptr);

    const QImage& picture() const { return _picture; }
    void set_picture(const QImage& picture);
    // A packaged picture ("assets/..."); false (and no picture) when it cannot be read.
    bool set_picture_path(const QString& packaged_path);
    void set_stretch(StretchMode mode);
    // Whether the picture's size is the minimum (off: the layout decides alone).
    void set_expand_to_picture(bool expand);

    void draw(QPainter& painter, const DrawState& state) override;
    QRectF opaque_area() const override;

protected:
    QSizeF own_minimum_size() const override;

private:
    QImage _picture;
    StretchMode _stretch = StretchMode::KeepAspectCentered;
    bool _expand_to_picture = false;
    PictureOpacity _opacity;
};
