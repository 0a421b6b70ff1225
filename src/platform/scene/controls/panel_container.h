#pragma once
// A panel drawn with a style box whose content margins keep the children inside it.
#include "platform/scene/controls/margin_container.h"
#include "platform/style_box_flat.h"

class PanelContainer : public MarginContainer {
    Q_OBJECT
public:
    explicit PanelContainer(Element* parent = nullptr);
    PanelContainer(const StyleBoxFlat& box, Element* parent = nullptr);

    const StyleBoxFlat& style_box() const { return _box; }
    void set_style_box(const StyleBoxFlat& box);
    void draw(QPainter& painter, const DrawState& state) override;

protected:
    QMarginsF inner_margins() const override { return Control::content_margins(_box) + margins(); }

private:
    StyleBoxFlat _box;
};
