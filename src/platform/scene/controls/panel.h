#pragma once
// A control that draws a style box over its rectangle (a backdrop, a frame, a divider).
#include "platform/scene/controls/control.h"
#include "platform/style_box_flat.h"

class Panel : public Control {
    Q_OBJECT
public:
    explicit Panel(Element* parent = nullptr);
    Panel(const StyleBoxFlat& box, Element* parent = nullptr);

    const StyleBoxFlat& style_box() const { return _box; }
    void set_style_box(const StyleBoxFlat& box);
    void draw(QPainter& painter, const DrawState& state) override;

private:
    StyleBoxFlat _box;
};
