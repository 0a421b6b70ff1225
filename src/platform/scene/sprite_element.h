#pragma once
// A picture in the element's rectangle: a stretch mode, a region or a grid frame of a sprite sheet,
// or nine-slice margins that keep the picture's edges their size.
#include "platform/scene/element.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/picture_edges.h"
#include "platform/scene/picture_opacity.h"

#include <QImage>
#include <QMarginsF>

class SpriteElement : public Element {
    Q_OBJECT
    Q_PROPERTY(int frame READ frame WRITE set_frame)

public:
    explicit SpriteElement(Element* parent = nullptr);

    const QImage& picture() const { return _picture; }
    // Sets the picture; with size_to_picture the element takes the size of the picture (or of one
    // grid frame).
    void set_picture(const QImage& picture, bool size_to_picture = false);
    bool set_picture_path(const QString& packaged_path, bool size_to_picture = false);
    StretchMode stretch() const { return _stretch; }
    void set_stretch(StretchMode mode);
    // A part of the picture only (empty: the whole picture).
    void set_region(const QRectF& source);
    void set_grid(int columns, int rows);
    int frame() const { return _frame; }
    void set_frame(int frame);
    int frame_count() const { return _columns * _rows; }
    void set_nine_slice(const QMarginsF& margins);
    // The rectangle centred on the element's origin (sprites of figures turn about their centre).
    void set_centered(bool centered);
    void set_smooth(bool smooth);

    QRectF source_rect() const;
    void draw(QPainter& painter, const DrawState& state) override;
    QRectF opaque_area() const override;
    // Where its picture lands: its rectangle, or the picture's own size where it is kept unscaled.
    std::optional<QRectF> drawn_area() const override;

private:
    void fit_size();
    // Drawn whole (not cropped, tiled or sliced) from a part that fades out before its edges.
    bool clear_edged() const;

    QImage _picture;
    StretchMode _stretch = StretchMode::Scale;
    QRectF _region;
    int _columns = 1;
    int _rows = 1;
    int _frame = 0;
    QMarginsF _nine_slice;
    bool _nine = false;
    bool _centered = false;
    bool _smooth = true;
    PictureOpacity _opacity;
    PictureEdges _edges;
};
