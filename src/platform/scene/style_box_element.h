#pragma once
// A style box (rounded panel with border and shadow) filling the element's rectangle.
#include "platform/scene/element.h"
#include "platform/scene/style_box.h"

class StyleBoxElement : public Element {
    Q_OBJECT
public:
    explicit StyleBoxElement(Element* parent = nullptr);
    StyleBoxElement(const StyleBox& box, Element* parent = nullptr);

    const StyleBox& style_box() const { return _box; }
    void set_style_box(const StyleBox& box);
    void draw(QPainter& painter, const DrawState& state) override;

private:
    StyleBox _box;
};
