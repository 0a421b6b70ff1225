#pragma once
// An SVG drawing rasterised at the scale it is shown (cached by its text), drawn in the element's
// rectangle with a stretch mode.
#include "platform/scene/element.h"
#include "platform/scene/picture_drawing.h"

class SvgIconElement : public Element {
    Q_OBJECT
public:
    explicit SvgIconElement(Element* parent = nullptr);

    QString svg() const { return _svg; }
    void set_svg(const QString& svg);
    void set_stretch(StretchMode mode);
    void draw(QPainter& painter, const DrawState& state) override;

private:
    QString _svg;
    StretchMode _stretch = StretchMode::KeepAspectCentered;
};
