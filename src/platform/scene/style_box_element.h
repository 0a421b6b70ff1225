#pragma once
// A flat panel style (rounded panel with border and shadow) filling the element's rectangle.
#include "platform/scene/element.h"
#include "platform/style_box_flat.h"

class StyleBoxElement : public Element {
    Q_OBJECT
public:
    explicit StyleBoxElement(Element* parent = nullptr);
    StyleBoxElement(const StyleBoxFlat& box, Element* parent = nullptr);

    const StyleBoxFlat& style_box() const { return _box; }
    void set_style_box(const StyleBoxFlat& box);
    void draw(QPainter& painter, const DrawState& state) override;

private:
    StyleBoxFlat _box;
};
