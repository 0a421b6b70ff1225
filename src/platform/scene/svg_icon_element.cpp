#include "platform/scene/svg_icon_element.h"

#include "platform/scene/svg_icons.h"

#include <cmath>

SvgIconElement::SvgIconElement(Element* parent) : Element(parent) {}

void SvgIconElement::set_svg(const QString& svg) {
    _svg = svg;
    queue_redraw();
}

void SvgIconElement::set_stretch(StretchMode mode) {
    _stretch = mode;
    queue_redraw();
}

void SvgIconElement::draw(QPainter& painter, const DrawState& state) {
    const QImage unit = SvgIcons::rasterise(_svg, 1.0);
    if (unit.isNull() || rect().isEmpty()) {
        return;
    }
    // Rasterised near the size it lands on screen, in quarter steps, so it stays sharp.
    const qreal fit = std::max(rect().width() / unit.width(), rect().height() / unit.height());
    const qreal scale = std::ceil(std::max(0.25, fit * state.pixel_scale) * 4.0) / 4.0;
    const QImage picture = scale == 1.0 ? unit : SvgIcons::rasterise(_svg, scale);
    // The stretch modes work on the drawing's declared size.
    const auto p = PictureDrawing::place(_stretch, QRectF(unit.rect()), rect());
    const QRectF source(p.source.x() * scale, p.source.y() * scale, p.source.width() * scale,
                        p.source.height() * scale);
    painter.drawImage(p.target, PictureDrawing::for_state(picture, state), source);
}
