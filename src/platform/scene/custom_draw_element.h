#pragma once
// An element drawn by a callback, in its own coordinates, with the tint state to apply.
#include "platform/scene/element.h"

#include <functional>

class CustomDrawElement : public Element {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const DrawState&, const CustomDrawElement&)>;

    explicit CustomDrawElement(Element* parent = nullptr);
    CustomDrawElement(Painter painter, Element* parent = nullptr);

    void set_painter(Painter painter);
    void draw(QPainter& painter, const DrawState& state) override;

private:
    Painter _painter;
};
